// "create-ledger", "contabilizar" and "bench-posting": the stand-in ledger, the posting of one
// document into a ledger, and the measurement of postings.

#include "accounting/AutomaticPosting.h"
#include "accounting/CashReceipt.h"
#include "accounting/PostingRules.h"
#include "accounting/VoucherText.h"
#include "bench/PostingBench.h"
#include "cli/Cli.h"
#include "cli/DatabaseFiles.h"
#include "cli/LedgerFiles.h"
#include "demo/DemoLedger.h"
#include "movements/DocumentCompletion.h"
#include "movements/DocumentTypes.h"
#include "platform/db/Refusal.h"
#include "schema/LedgerSchema.h"

#include <QDate>

namespace cli {

LedgerOutcome makeLedger(const db::ConnectionParams& params, bool demoRows, db::Session* inventory) {
    const auto upgrader = schema::ledgerUpgrader();
    LedgerOutcome outcome;
    std::unique_ptr<db::Session> session;
    if (databaseExists(params)) {
        session = db::Session::attach(params);
        // Empty and StandIn fall through to the version check; the other two kinds return before
        // any upgrade runs.
        switch (schema::ledgerKind(*session)) {
        case schema::LedgerKind::Inventory:
            outcome.refusal = QStringLiteral("%1 es una base de datos de inventarios, no una contabilidad")
                                  .arg(params.database);
            return outcome;
        case schema::LedgerKind::Real:
            outcome.refusal =
                QStringLiteral("%1 es la contabilidad de otro programa; no se modifica").arg(params.database);
            return outcome;
        case schema::LedgerKind::Empty:
        case schema::LedgerKind::StandIn:
            break;
        }
        outcome.before = upgrader.versionOf(*session);
        // A newer ledger version is refused before upgrade() can touch it.
        if (outcome.before > upgrader.latestVersion()) {
            outcome.refusal =
                QStringLiteral("La contabilidad tiene la versión %1, más nueva que la de este programa (%2). "
                               "Actualice el programa.")
                    .arg(outcome.before)
                    .arg(upgrader.latestVersion());
            return outcome;
        }
    } else {
        // A new database keeps `before` at 0, which tellLedger does not print when `created` is
        // set.
        session = db::Session::create(params);
        outcome.created = true;
    }
    try {
        upgrader.upgrade(*session);
        if (demoRows) demo::DemoLedger::load(*session, inventory);
    } catch (...) {
        if (outcome.created) session->dropDatabase();
        throw;
    }
    outcome.after = upgrader.latestVersion();
    return outcome;
}

std::unique_ptr<db::Session> freshBenchLedger(const db::ConnectionParams& params, QTextStream& err) {
    if (databaseExists(params)) {
        auto old = db::Session::attach(params);
        if (schema::ledgerKind(*old) != schema::LedgerKind::StandIn) {
            err << params.database << " no es una contabilidad de prueba; no se modifica\n";
            return nullptr;
        }
        old->dropDatabase();
    }
    // No demo rows and no inventory session, so the bench starts from an empty ledger.
    const LedgerOutcome made = makeLedger(params, false);
    if (!made.refusal.isEmpty()) {
        err << made.refusal << "\n";
        return nullptr;
    }
    return db::Session::attach(params);
}

// before == after on an existing ledger means nothing was upgraded; otherwise both versions are
// printed.
void tellLedger(const LedgerOutcome& o, const QString& path, QTextStream& out) {
    if (o.created)
        out << "Contabilidad creada: " << path << " (versión " << o.after << ").\n";
    else if (o.before == o.after)
        out << "La contabilidad ya está al día (versión " << o.after << ").\n";
    else
        out << "Contabilidad actualizada de la versión " << o.before << " a la " << o.after << ".\n";
}

namespace {

int createLedger(const Args& args, Context& ctx) {
    // No positional argument reports the missing ledger and more than one reports extra arguments,
    // both with the usage line.
    if (args.positional().size() != 1) {
        ctx.err << (args.positional().isEmpty() ? "Falta la contabilidad." : "Sobran argumentos.") << "\n"
                << "Uso: almacen-cli create-ledger CONTABILIDAD [--demo]\n";
        return kUsage;
    }
    const auto params = ctx.connection(args.positional()[0], args);
    // No inventory session is passed, so the demo load gets a null inventory here.
    const LedgerOutcome o = makeLedger(params, args.has(QStringLiteral("demo")));
    if (!o.refusal.isEmpty()) {
        ctx.err << o.refusal << "\n";
        return kFailed;
    }
    tellLedger(o, params.database, ctx.out);
    return kOk;
}

// Registered below with the leading "contabilizar " cut off by mid().
const QString kPostUsage =
    QStringLiteral("contabilizar BASE CONTABILIDAD --empresa E --documento D --numero N [--costo-ventas] "
                   "[--recibo [--recibo-numero N]] [--hoy AAAA-MM-DD]");

// Checks arguments, attaches inventory then ledger, and confirms the document type exists and
// posts to accounting. It then plans without writing so the receipt checks can refuse first,
// posts, and prints the voucher, the receipt and any warnings. A db::Refusal from planning or
// posting ends in kFailed.
int contabilizar(const Args& args, Context& ctx) {
    auto usage = [&](const QString& why) {
        ctx.err << why << "\nUso: almacen-cli " << kPostUsage << "\n";
        return kUsage;
    };
    if (args.positional().size() != 2)
        return usage(args.positional().size() < 2
                         ? QStringLiteral("Faltan la base de datos y la contabilidad.")
                         : QStringLiteral("Sobran argumentos."));
    // An option given with an empty value counts as missing.
    for (const char* option : {"empresa", "documento", "numero"})
        if (args.value(QString::fromLatin1(option)).isEmpty())
            return usage(QStringLiteral("Falta la opción --%1").arg(QString::fromLatin1(option)));
    QString error;
    // Parse errors from --numero, --recibo-numero and --hoy are gathered in `error` and reported
    // together as one usage error further down.
    const int numero = int(args.number(QStringLiteral("numero"), 0, &error));
    std::optional<int> receiptNumber;
    // --recibo-numero without --recibo is refused at once.
    if (args.has(QStringLiteral("recibo-numero"))) {
        if (!args.has(QStringLiteral("recibo")))
            return usage(QStringLiteral("--recibo-numero va con --recibo"));
        receiptNumber = int(args.number(QStringLiteral("recibo-numero"), 0, &error));
    }
    QDate today = QDate::currentDate();
    if (args.has(QStringLiteral("hoy"))) {
        // --hoy must match yyyy-MM-dd exactly; an unparsable date only sets `error`, so the other
        // checks still run first.
        today = QDate::fromString(args.value(QStringLiteral("hoy")), QStringLiteral("yyyy-MM-dd"));
        if (!today.isValid()) error = QStringLiteral("La opción --hoy debe ser una fecha AAAA-MM-DD");
    }
    if (!error.isEmpty()) return usage(error);

    auto inventory = ctx.attachExisting(args.positional()[0], args);
    if (!inventory) return kFailed;
    auto ledger = ctx.attachExisting(args.positional()[1], args);
    if (!ledger) return kFailed;

    const movements::HeaderKey key{args.value(QStringLiteral("empresa")),
                                   args.value(QStringLiteral("documento")), numero};
    // The document type is looked up by its code in the inventory database, not in the ledger.
    const auto type = movements::DocumentType::byCode(*inventory, key.documento);
    if (!type) {
        ctx.err << "El tipo de documento " << key.documento << " no existe\n";
        return kFailed;
    }
    if (!movements::DocumentCompletion::postsToAccounting(*type)) {
        ctx.err << "Los documentos del tipo " << key.documento
                << " no se contabilizan (CUENTAS no es S ni I)\n";
        return kFailed;
    }
    const auto request = movements::DocumentCompletion::postingRequest(
        *inventory, key, args.has(QStringLiteral("costo-ventas")));
    try {
        // A receipt that will be refused refuses the posting before anything is written.
        const accounting::PostingPlan planned =
            accounting::AutomaticPosting::plan(*inventory, request, today);
        // Checked only with --recibo and when the plan offers a receipt. check() refuses by
        // throwing db::Refusal, caught below. An explicit receipt number already in the ledger
        // stops the command with kFailed before anything is posted.
        if (args.has(QStringLiteral("recibo")) && planned.receipt) {
            accounting::CashReceipt::check(*planned.receipt);
            if (receiptNumber && accounting::CashReceipt::exists(*ledger, *planned.receipt, *receiptNumber)) {
                ctx.err << "El recibo de caja " << *receiptNumber << " ya existe\n";
                return kFailed;
            }
        }
        accounting::PostingPlan plan =
            accounting::AutomaticPosting::post(*inventory, *ledger, request, today);
        // The voucher is printed only when the plan posts: a header line, the column line, one
        // line per entry, the totals, and the open-item text when it is not empty.
        if (plan.posts()) {
            const auto& v = plan.voucher;
            ctx.out << "Comprobante " << v.key.tipo << " " << v.key.numero << " empresa " << v.key.compania
                    << " fecha " << v.fecha.toString(QStringLiteral("yyyy-MM-dd")) << " regla " << plan.rule
                    << "\n"
                    << "ITEM;CUENTA;TIPO;VALOR;DETALLE;DOCUMENTO;DOCUMENTO1\n";
            for (const QString& line : accounting::linesText(v))
                ctx.out << line << "\n";
            ctx.out << accounting::totalsText(v) << "\n";
            if (const QString open = accounting::openItemText(plan); !open.isEmpty()) ctx.out << open << "\n";
        }
        // The receipt offer is always reported when the plan carries one. It is written only with
        // --recibo and replace=false, and write() returns the number used, which is printed.
        if (plan.receipt) {
            ctx.out << "Recibo de Caja: se ofrece\n";
            if (args.has(QStringLiteral("recibo"))) {
                const int written =
                    accounting::CashReceipt::write(*ledger, *plan.receipt, receiptNumber, /*replace=*/false);
                ctx.out << "Recibo de Caja " << plan.receipt->tipo << " " << written << " por "
                        << accounting::amountText(plan.receipt->valor) << "\n";
            }
        }
        for (const QString& w : plan.warnings)
            ctx.out << "Aviso: " << w << "\n";
    } catch (const db::Refusal& r) {
        ctx.err << r.text() << "\n";
        return kFailed;
    }
    return kOk;
}

// Milliseconds with one decimal, e.g. 12.345 prints as "12.3".
QString ms(double v) {
    return QString::number(v, 'f', 1);
}

// Documents per second is documents / seconds. E.g. 200 documents in 4.0 s prints "50.0", and a
// round with 0 seconds prints 0 instead of dividing. Each row shows first posting, replacement and
// the plain-insert floor with median and p95.
void tellRound(QTextStream& out, const QString& name, const bench::PostingRound& r, int documents) {
    auto perSecond = [&](double seconds) {
        return QString::number(seconds > 0 ? documents / seconds : 0, 'f', 1);
    };
    out << name << " (" << r.ledgerLines << " líneas en la contabilidad):\n"
        << "  primera contabilización: " << perSecond(r.firstSeconds) << " documentos/s, mediana "
        << ms(r.first.median) << " ms, percentil 95 " << ms(r.first.p95) << " ms\n"
        << "  reemplazo:               " << perSecond(r.replaceSeconds) << " documentos/s, mediana "
        << ms(r.replacement.median) << " ms, percentil 95 " << ms(r.replacement.p95) << " ms\n"
        << "  piso (inserción simple): " << perSecond(r.floorSeconds) << " documentos/s, mediana "
        << ms(r.floor.median) << " ms, percentil 95 " << ms(r.floor.p95) << " ms\n";
}

int benchPosting(const Args& args, Context& ctx) {
    const QString usageText =
        QStringLiteral("Uso: almacen-cli bench-posting BASE CONTABILIDAD [--documents N] [--per-document N] "
                       "[--ledger-lines N]\n");
    if (args.positional().size() != 2) {
        ctx.err << "Faltan la base de datos y la contabilidad.\n" << usageText;
        return kUsage;
    }
    QString error;
    bench::PostingBenchOptions o;
    // Each option starts from the PostingBenchOptions default and is parsed only while no earlier
    // option failed, so the message shown is the first failure.
    o.documents = int(args.number(QStringLiteral("documents"), o.documents, &error));
    if (error.isEmpty())
        o.linesPerDocument = int(args.number(QStringLiteral("per-document"), o.linesPerDocument, &error));
    if (error.isEmpty()) o.ledgerLines = args.number(QStringLiteral("ledger-lines"), o.ledgerLines, &error);
    if (!error.isEmpty()) {
        ctx.err << error << "\n" << usageText;
        return kUsage;
    }
    auto inventory = ctx.attachExisting(args.positional()[0], args);
    if (!inventory) return kFailed;
    auto ledger = freshBenchLedger(ctx.connection(args.positional()[1], args), ctx.err);
    if (!ledger) return kFailed;
    bench::PostingBenchResult r;
    try {
        // Each progress step is flushed as it comes, so it appears while the benchmark is still
        // running.
        r = bench::benchPosting(*inventory, *ledger, o, [&](const QString& step) {
            ctx.out << "  " << step << "\n";
            ctx.out.flush();
        });
    } catch (const std::invalid_argument& e) {
        ctx.err << QString::fromUtf8(e.what()) << "\n";
        return kFailed;
    }
    ctx.out << r.documents << " documentos de " << o.linesPerDocument << " líneas (" << r.linesPerVoucher
            << " líneas de comprobante cada uno), cada uno contabilizado y reemplazado:\n";
    tellRound(ctx.out, QStringLiteral("Contabilidad vacía"), r.empty, r.documents);
    tellRound(ctx.out, QStringLiteral("Contabilidad llena"), r.full, r.documents);
    ctx.out << "  (llenado en " << QString::number(r.fillSeconds, 'f', 1) << " s)\n";
    // Full over empty with two decimals, 0 when the denominator is 0; e.g. p95 of 6.0 ms full and
    // 4.0 ms empty prints "1.50x". The last ratio compares first posting on the full ledger with
    // its floor.
    auto ratio = [](double full, double empty) {
        return QString::number(empty > 0 ? full / empty : 0, 'f', 2);
    };
    ctx.out << "Percentil 95 llena / vacía: primera " << ratio(r.full.first.p95, r.empty.first.p95)
            << "x, reemplazo " << ratio(r.full.replacement.p95, r.empty.replacement.p95)
            << "x; contra el piso lleno: primera " << ratio(r.full.first.p95, r.full.floor.p95) << "x\n";
    return kOk;
}

} // namespace

void registerLedgerCommands(CommandTable& table) {
    table[QStringLiteral("create-ledger")] = {
        QStringLiteral("Crea una contabilidad de prueba o la actualiza"),
        QStringLiteral("CONTABILIDAD [--demo]"),
        {},
        {QStringLiteral("demo")},
        createLedger};
    // mid() strips "contabilizar " so the table holds only the arguments, without the command
    // name.
    table[QStringLiteral("contabilizar")] = {QStringLiteral("Contabiliza un documento en la contabilidad"),
                                             kPostUsage.mid(QStringLiteral("contabilizar ").size()),
                                             {QStringLiteral("empresa"), QStringLiteral("documento"),
                                              QStringLiteral("numero"), QStringLiteral("recibo-numero"),
                                              QStringLiteral("hoy")},
                                             {QStringLiteral("costo-ventas"), QStringLiteral("recibo")},
                                             contabilizar};
    table[QStringLiteral("bench-posting")] = {
        QStringLiteral(
            "Mide la contabilización automática (escribe documentos y una contabilidad de prueba)"),
        QStringLiteral("BASE CONTABILIDAD [--documents N] [--per-document N] [--ledger-lines N]"),
        {QStringLiteral("documents"), QStringLiteral("per-document"), QStringLiteral("ledger-lines")},
        {},
        benchPosting};
    // The reposting commands go into the same table, so callers register both groups through this
    // one function.
    registerRepostingCommands(table);
}

} // namespace cli
