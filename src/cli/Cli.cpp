/*
 * Turns the program's arguments into one subcommand run. run() answers general help, looks the
 * command up in the table built once by commands(), and answers per-command --help before any
 * parsing. Otherwise it parses the rest with Args::parse using the command's options plus --user
 * and --password, then calls the command with a Context of streams and report catalogue. Context
 * supplies connection settings, session opening and the error translation that commands use.
 */
#include "cli/Cli.h"
#include "cli/DatabaseFiles.h"

#include "platform/db/DbError.h"
#include "platform/db/Refusal.h"
#include "reports/ReportCatalog.h"

#include <QProcessEnvironment>

namespace cli {

// Words not starting with "--" are positional, so "-h" after the command name is positional. A
// flag is stored as "1". A valued option takes the next word even if it begins with "--". options_
// keeps the last value while repeated_ keeps all of them: "--param A=1 --param B=2" gives value
// "B=2" and values ["A=1", "B=2"]. error is written only on failure.
std::optional<Args> Args::parse(const QStringList& argv, const QStringList& valued, const QStringList& flags,
                                QString* error) {
    Args a;
    for (int i = 0; i < argv.size(); ++i) {
        const QString& word = argv[i];
        if (!word.startsWith(QLatin1String("--"))) {
            a.positional_ << word;
            continue;
        }
        const QString name = word.mid(2);
        if (flags.contains(name)) {
            a.options_.insert(name, QStringLiteral("1"));
        } else if (valued.contains(name)) {
            // An option that is the last word has no value and fails the whole parse.
            if (i + 1 >= argv.size()) {
                *error = QStringLiteral("Falta el valor de la opción --%1").arg(name);
                return std::nullopt;
            }
            a.options_.insert(name, argv[++i]);
            a.repeated_[name] << argv[i];
        } else {
            *error = QStringLiteral("Opción desconocida: %1").arg(word);
            return std::nullopt;
        }
    }
    return a;
}

// An absent option returns fallback and leaves error untouched. "0", "-3" or "abc" set error and
// also return fallback; "--repeat 5" returns 5.
qint64 Args::number(const QString& name, qint64 fallback, QString* error) const {
    if (!has(name)) return fallback;
    bool ok = false;
    const qint64 v = value(name).toLongLong(&ok);
    if (!ok || v <= 0) {
        *error =
            QStringLiteral("La opción --%1 debe ser un número entero positivo: %2").arg(name, value(name));
        return fallback;
    }
    return v;
}

// Checks for the database first, so a wrong path gets a message instead of a connection error.
std::unique_ptr<db::Session> Context::attachExisting(const QString& database, const Args& args) const {
    const auto params = connection(database, args);
    if (!databaseExists(params)) {
        err << "No existe la base de datos: " << params.database << "\n";
        return nullptr;
    }
    return db::Session::attach(params);
}

// Attaches when the database exists, otherwise creates it. It then refuses any database that
// already holds the company.
std::unique_ptr<db::Session> Context::benchDatabase(const QString& database, const Args& args,
                                                    const QString& company) const {
    const auto params = connection(database, args);
    auto s = databaseExists(params) ? db::Session::attach(params) : createDatabase(params);
    if (s->first(QStringLiteral("SELECT EMPRESA FROM EMPRESAS WHERE EMPRESA = ?"), {company})) {
        err << "La base ya tiene la empresa " << company << " de una medición anterior: use una base nueva\n";
        return nullptr;
    }
    return s;
}

// Catches only Refusal and DbError; any other exception reaches the caller.
int Context::guarded(const std::function<int()>& work) const {
    try {
        return work();
    } catch (const db::Refusal& e) {
        err << e.text() << "\n";
    } catch (const db::DbError& e) {
        err << e.userText() << "\n";
    }
    return kFailed;
}

// Precedence is option, then environment variable, then the default in ConnectionParams. For
// example, --user given wins over ALMACEN_DB_USER.
db::ConnectionParams Context::connection(const QString& database, const Args& args) const {
    db::ConnectionParams p;
    p.database = database;
    const auto env = QProcessEnvironment::systemEnvironment();
    p.user = args.value(QStringLiteral("user"), env.value(QStringLiteral("ALMACEN_DB_USER"), p.user));
    p.password =
        args.value(QStringLiteral("password"), env.value(QStringLiteral("ALMACEN_DB_PASSWORD"), p.password));
    return p;
}

const CommandTable& commands() {
    // A function-local static, so the table is built on the first call only. Assigning through
    // operator[] means a later registration of the same name replaces an earlier one.
    static const CommandTable table = [] {
        CommandTable t;
        registerDatabaseCommands(t);
        registerBenchCommands(t);
        registerReportCommands(t);
        registerDocumentCommands(t);
        registerLedgerCommands(t);
        registerInvoiceCommands(t);
        registerStockCommands(t);
        registerUserCommands(t);
        registerMasterCommands(t);
        registerOperationsCommands(t);
        registerCountCommands(t);
        registerBudgetCommands(t);
        registerPurchasingCommands(t);
        registerBudgetBench(t);
        registerOrderFollowUpCommands(t);
        registerPendingOrdersBench(t);
        registerOrderBench(t);
        registerBudgetReportBench(t);
        registerConsoleCommands(t);
        registerItemSheetCommands(t);
        registerSummaryBench(t);
        registerSheetBridgeCommands(t);
        registerPosCommands(t);
        registerSheetBench(t);
        registerExchangeCommands(t);
        return t;
    }();
    return table;
}

namespace {

// Names shorter than 12 characters are padded; longer ones are not cut and push their summary to
// the right.
void printHelp(QTextStream& out) {
    out << "Uso: almacen-cli COMANDO [argumentos] [opciones]\n\n"
           "Comandos:\n";
    for (const auto& [name, cmd] : commands())
        out << "  " << name.leftJustified(12) << cmd.summary << "\n";
    out << "\nOpciones de conexión (todas las órdenes): --user USUARIO --password CLAVE\n"
           "  (o las variables ALMACEN_DB_USER y ALMACEN_DB_PASSWORD).\n"
           "Una base de datos es una ruta de archivo (motor embebido) o servidor:/ruta.\n"
           "\"almacen-cli COMANDO --help\" muestra el uso de cada comando.\n";
}

} // namespace

// Builds a fresh catalogue of every subsystem's reports on each call.
int run(const QStringList& arguments, QTextStream& out, QTextStream& err) {
    report::Registry reports;
    reports::registerAll(reports);
    return run(arguments, out, err, reports);
}

// No arguments prints help and returns kUsage; an explicit help request returns kOk.
int run(const QStringList& arguments, QTextStream& out, QTextStream& err, const report::Registry& reports) {
    if (arguments.isEmpty() || arguments[0] == QLatin1String("--help") ||
        arguments[0] == QLatin1String("-h") || arguments[0] == QLatin1String("help")) {
        printHelp(out);
        return arguments.isEmpty() ? kUsage : kOk;
    }
    const auto it = commands().find(arguments[0]);
    if (it == commands().end()) {
        err << "Comando desconocido: " << arguments[0] << "\n";
        printHelp(err);
        return kUsage;
    }
    const Command& cmd = it->second;
    const QStringList rest = arguments.mid(1);
    // A --help anywhere after the command name wins before parsing, so unknown options beside it
    // do not matter.
    if (rest.contains(QLatin1String("--help"))) {
        out << "Uso: almacen-cli " << it->first << " " << cmd.usage << "\n" << cmd.summary << "\n";
        return kOk;
    }
    QString error;
    // Every command also accepts --user and --password with a value.
    QStringList valued = cmd.valued;
    valued << QStringLiteral("user") << QStringLiteral("password");
    const auto args = Args::parse(rest, valued, cmd.flags, &error);
    if (!args) {
        err << error << "\nUso: almacen-cli " << it->first << " " << cmd.usage << "\n";
        return kUsage;
    }
    Context ctx{out, err, reports};
    // DbError is caught before std::exception so it gets the database wording.
    try {
        return cmd.run(*args, ctx);
    } catch (const db::DbError& e) {
        err << "Error de la base de datos: " << e.userText() << "\n";
        return kFailed;
    } catch (const std::exception& e) {
        err << "Error: " << QString::fromUtf8(e.what()) << "\n";
        return kFailed;
    }
}

} // namespace cli
