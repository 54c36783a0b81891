#pragma once
// The administrators' command line: create or upgrade a database, load the demo data, generate
// benchmark data and measure,
// render any declared report. Each subcommand prints a clear message and returns non-zero on bad input.

#include "platform/db/ConnectionParams.h"
#include "platform/db/Session.h"
#include "platform/report/Registry.h"

#include <QMap>
#include <QString>
#include <QStringList>
#include <QTextStream>
#include <functional>
#include <map>
#include <memory>
#include <optional>

namespace cli {

// Exit codes.
constexpr int kOk = 0;
constexpr int kFailed = 1; // the work could not be done (database error, file error)
constexpr int kUsage = 2;  // wrong arguments

// Positional arguments and "--name value" / "--flag" options of one subcommand.
class Args {
  public:
    // Options listed in `flags` take no value. Returns an error text for unknown or incomplete options.
    static std::optional<Args> parse(const QStringList& argv, const QStringList& valued,
                                     const QStringList& flags, QString* error);
    const QStringList& positional() const { return positional_; }
    bool has(const QString& name) const { return options_.contains(name); }
    QString value(const QString& name, const QString& fallback = {}) const {
        return options_.value(name, fallback);
    }
    // Every value of an option given more than once ("--param A=1 --param B=2"), in order.
    QStringList values(const QString& name) const { return repeated_.value(name); }
    // Parses a positive integer option; sets *error when it is not one.
    qint64 number(const QString& name, qint64 fallback, QString* error) const;

  private:
    QStringList positional_;
    QMap<QString, QString> options_;
    QMap<QString, QStringList> repeated_;
};

// What every subcommand is handed: the output streams and the catalogue of reports.
struct Context {
    QTextStream& out;
    QTextStream& err;
    const report::Registry& reports;
    // Connection settings for a database argument: user and password from --user/--password or
    // ALMACEN_DB_USER/ALMACEN_DB_PASSWORD, else the installation defaults.
    db::ConnectionParams connection(const QString& database, const Args& args) const;
    // Attaches to a database that must already exist; nullptr after telling "No existe la base de
    // datos" on err.
    std::unique_ptr<db::Session> attachExisting(const QString& database, const Args& args) const;
    // A benchmark's database, created when missing; nullptr after telling on err when it already
    // holds `company` from an earlier measurement (its figures would mix with the new ones).
    std::unique_ptr<db::Session> benchDatabase(const QString& database, const Args& args,
                                               const QString& company) const;
    // Runs a command's work: a refusal (a report's own included) or a database error is told in the
    // user's words on err and the command fails.
    int guarded(const std::function<int()>& work) const;
};

struct Command {
    QString summary;
    QString usage;
    QStringList valued;
    QStringList flags;
    std::function<int(const Args&, Context&)> run;
};

// The table of subcommands, made once; each source file of the CLI adds its own to it.
using CommandTable = std::map<QString, Command>;
const CommandTable& commands();
void registerDatabaseCommands(CommandTable& table);
void registerBenchCommands(CommandTable& table);
void registerReportCommands(CommandTable& table);
void registerDocumentCommands(CommandTable& table);
void registerLedgerCommands(CommandTable& table);
// Re-posting and the batch cost-of-sales postings, registered with the ledger commands.
void registerRepostingCommands(CommandTable& table);
void registerInvoiceCommands(CommandTable& table);
void registerStockCommands(CommandTable& table);
void registerUserCommands(CommandTable& table);
void registerMasterCommands(CommandTable& table);
void registerOperationsCommands(CommandTable& table);
void registerCountCommands(CommandTable& table);
void registerBudgetCommands(CommandTable& table);
void registerPurchasingCommands(CommandTable& table);
void registerBudgetBench(CommandTable& table);
// "reactivar"; annulOrder is "orden anular", reached through "orden".
void registerOrderFollowUpCommands(CommandTable& table);
int annulOrder(const Args& args, Context& ctx);
// "bench-pendientes": the pending-orders list against the raw SELECT of its rows.
void registerPendingOrdersBench(CommandTable& table);
// The pending list's data pass against the raw SELECT of its rows over company "BO"'s orders of 2024.
int timePendingList(db::Session& s, Context& ctx, qint64 lines);
void registerOrderBench(CommandTable& table);
void registerBudgetReportBench(CommandTable& table);
void registerConsoleCommands(CommandTable& table);
void registerItemSheetCommands(CommandTable& table);
void registerSummaryBench(CommandTable& table);
void registerSheetBridgeCommands(CommandTable& table);
// "cargar-pos" and "facturas-pos": the point-of-sale load and its sales report.
void registerPosCommands(CommandTable& table);
void registerSheetBench(CommandTable& table);
// "create-intercambio", "intercambio" and "bench-intercambio": the exchange database.
void registerExchangeCommands(CommandTable& table);

// Runs one subcommand with the catalogue of every subsystem's reports.
int run(const QStringList& arguments, QTextStream& out, QTextStream& err);
// The same with a catalogue of the caller's (tests add their own reports to it).
int run(const QStringList& arguments, QTextStream& out, QTextStream& err, const report::Registry& reports);

} // namespace cli
