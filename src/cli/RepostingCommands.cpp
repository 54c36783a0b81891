// "recontabilizar", "costo-ventas-diarias" and "costo-ventas": a range of documents posted again, and
// the cost of sales of a period posted as vouchers, into a ledger.

#include "accounting/CostOfSalesVoucher.h"
#include "accounting/Reposting.h"
#include "accounting/VoucherText.h"
#include "bench/BatchBench.h"
#include "cli/Cli.h"
#include "cli/DatabaseFiles.h"
#include "cli/LedgerFiles.h"
#include "platform/db/Refusal.h"
#include "schema/LedgerSchema.h"

#include <QDate>
#include <stdexcept>

namespace cli {

namespace {

// Each usage string begins with the command's name. usage() prints it whole after "almacen-cli",
// while usageTail strips the name for the command table.
const QString kRepostUsage = QStringLiteral(
    "recontabilizar BASE CONTABILIDAD --documento D --desde N --hasta N [--empresa E] [--costo-ventas]");
const QString kDailyUsage =
    QStringLiteral("costo-ventas-diarias BASE CONTABILIDAD --desde AAAA-MM-DD --hasta "
                   "AAAA-MM-DD [--tipo-comprobante T] [--confirmar]");
const QString kCostUsage = QStringLiteral(
    "costo-ventas BASE CONTABILIDAD --empresa E --documento D --desde AAAA-MM-DD --hasta AAAA-MM-DD "
    "[--tipo-comprobante T] [--cuenta-db C] [--cuenta-cr C] [--confirmar]");

// Tells why the arguments are wrong and the command's use; kUsage.
int usage(Context& ctx, const QString& why, const QString& use) {
    // Shared by the three posting commands: the reason, then the given usage line, on the error
    // stream.
    ctx.err << why << "\nUso: almacen-cli " << use << "\n";
    return kUsage;
}

// Every posting command takes exactly two positional arguments, the inventory and the ledger. An
// empty result means both are present.
QString positionalError(const Args& args) {
    if (args.positional().size() < 2) return QStringLiteral("Faltan la base de datos y la contabilidad.");
    if (args.positional().size() > 2) return QStringLiteral("Sobran argumentos.");
    return {};
}

// Checks options in the listed order and names only the first one that is missing. An option given
// with an empty value counts as missing.
QString missingOption(const Args& args, const QStringList& options) {
    for (const QString& o : options)
        if (args.value(o).isEmpty()) return QStringLiteral("Falta la opción --%1").arg(o);
    return {};
}

// Accepts only yyyy-MM-dd. A bad value gives an invalid date, and the message is stored only while
// error is still empty. With both dates bad, the message names --desde.
QDate dateOption(const Args& args, const QString& name, QString* error) {
    const QDate d = QDate::fromString(args.value(name), QStringLiteral("yyyy-MM-dd"));
    if (!d.isValid() && error->isEmpty())
        *error =
            QStringLiteral("La opción --%1 debe ser una fecha AAAA-MM-DD: %2").arg(name, args.value(name));
    return d;
}

// Arguments are checked before either database is opened. It then reposts the range and prints one
// semicolon-separated row per document and a summary. The result is kFailed when nothing matched
// or any document failed.
int recontabilizar(const Args& args, Context& ctx) {
    if (const QString e = positionalError(args); !e.isEmpty()) return usage(ctx, e, kRepostUsage);
    if (const QString e = missingOption(
            args, {QStringLiteral("documento"), QStringLiteral("desde"), QStringLiteral("hasta")});
        !e.isEmpty())
        return usage(ctx, e, kRepostUsage);
    accounting::RepostingRequest request;
    request.documento = args.value(QStringLiteral("documento"));
    request.empresa = args.value(QStringLiteral("empresa"));
    request.costOfSales = args.has(QStringLiteral("costo-ventas"));
    try {
        // Reposting::number parses each bound and throws a Refusal naming the option. That is a
        // usage mistake, so the usage line follows the message.
        request.desde =
            accounting::Reposting::number(args.value(QStringLiteral("desde")), QStringLiteral("--desde"));
        request.hasta =
            accounting::Reposting::number(args.value(QStringLiteral("hasta")), QStringLiteral("--hasta"));
    } catch (const db::Refusal& r) {
        return usage(ctx, r.text(), kRepostUsage);
    }
    auto inventory = ctx.attachExisting(args.positional()[0], args);
    if (!inventory) return kFailed;
    auto ledger = ctx.attachExisting(args.positional()[1], args);
    if (!ledger) return kFailed;

    bool header = false;
    // The callback runs for each document and always returns true. Its only job is to print the
    // column header once, before the first document. When no document matches, no header is
    // printed.
    const auto result =
        accounting::Reposting::run(*inventory, *ledger, request, [&](int, int, const movements::HeaderKey&) {
            if (!header)
                ctx.out << "EMPRESA;DOCUMENTO;NUMERO;REGLA;LINEAS;"
                           "DEBITOS;CREDITOS;RESULTADO\n";
            header = true;
            return true;
        });
    // An empty range is a failure. The explanation comes from noDocuments for the same request.
    if (result.documents.empty()) {
        ctx.err << accounting::Reposting::noDocuments(request) << "\n";
        return kFailed;
    }
    // The fields follow the header's order: company, document, number, rule, lines, debits,
    // credits, result.
    for (const auto& d : result.documents)
        ctx.out << QStringList{d.key.empresa,
                               d.key.documento,
                               QString::number(d.key.consecutivo),
                               d.rule,
                               QString::number(d.lines),
                               accounting::amountText(d.debits),
                               accounting::amountText(d.credits),
                               d.result()}
                       .join(QLatin1Char(';'))
                << "\n";
    ctx.out << result.summary() << "\n";
    return result.failures() > 0 ? kFailed : kOk;
}

// Writes the vouchers (replacing existing ones only with --confirmar) and prints each.
int postVouchers(const Args& args, Context& ctx, db::Session& ledger,
                 const std::vector<accounting::Voucher>& vouchers) {
    // write() asks a question whenever it would replace existing vouchers. Each question is
    // collected, and the answer is whether --confirmar was given. The questions are shown only
    // when write() returns false.
    QStringList declined;
    const bool written =
        accounting::CostOfSalesVoucher::write(ledger, vouchers, [&](const QString& question) {
            declined << question;
            return args.has(QStringLiteral("confirmar"));
        });
    if (!written) {
        for (const QString& q : declined)
            ctx.err << q << "\n";
        ctx.err << "No se escribió nada: use --confirmar para reemplazarlo.\n";
        return kFailed;
    }
    // After a successful write, each voucher gets a summary line that flags whether it balances,
    // followed by its totals per account.
    for (const auto& v : vouchers) {
        ctx.out << "Comprobante " << v.key.tipo << " " << v.key.numero << " empresa " << v.key.compania
                << " fecha " << v.fecha.toString(QStringLiteral("yyyy-MM-dd")) << ": " << v.lines.size()
                << " líneas, Debitos " << accounting::amountText(v.debits()) << " Creditos "
                << accounting::amountText(v.credits()) << " "
                << (v.balanced() ? QStringLiteral("Ok!") : QStringLiteral("(Revisar!)")) << "\n"
                << "CUENTA;TIPO;VALOR\n";
        for (const auto& t : accounting::CostOfSalesVoucher::byAccount(v))
            ctx.out << t.cuenta << ";" << t.tipo << ";" << accounting::amountText(t.valor) << "\n";
    }
    return kOk;
}

int costoVentasDiarias(const Args& args, Context& ctx) {
    if (const QString e = positionalError(args); !e.isEmpty()) return usage(ctx, e, kDailyUsage);
    if (const QString e = missingOption(args, {QStringLiteral("desde"), QStringLiteral("hasta")});
        !e.isEmpty())
        return usage(ctx, e, kDailyUsage);
    QString error;
    accounting::DailySalesRequest request;
    request.desde = dateOption(args, QStringLiteral("desde"), &error);
    request.hasta = dateOption(args, QStringLiteral("hasta"), &error);
    // Without --tipo-comprobante, the default already held in the request is kept.
    request.tipo = args.value(QStringLiteral("tipo-comprobante"), request.tipo);
    // Both dates are parsed before this check, so an error message comes from the first bad date.
    if (!error.isEmpty()) return usage(ctx, error, kDailyUsage);
    auto inventory = ctx.attachExisting(args.positional()[0], args);
    if (!inventory) return kFailed;
    auto ledger = ctx.attachExisting(args.positional()[1], args);
    if (!ledger) return kFailed;
    // A Refusal from building the vouchers or from writing them ends the command with kFailed.
    try {
        return postVouchers(args, ctx, *ledger, accounting::CostOfSalesVoucher::daily(*inventory, request));
    } catch (const db::Refusal& r) {
        ctx.err << r.text() << "\n";
        return kFailed;
    }
}

int costoVentas(const Args& args, Context& ctx) {
    if (const QString e = positionalError(args); !e.isEmpty()) return usage(ctx, e, kCostUsage);
    if (const QString e = missingOption(args, {QStringLiteral("empresa"), QStringLiteral("documento"),
                                               QStringLiteral("desde"), QStringLiteral("hasta")});
        !e.isEmpty())
        return usage(ctx, e, kCostUsage);
    QString error;
    accounting::CostRequest request;
    request.empresa = args.value(QStringLiteral("empresa"));
    request.documento = args.value(QStringLiteral("documento"));
    request.desde = dateOption(args, QStringLiteral("desde"), &error);
    request.hasta = dateOption(args, QStringLiteral("hasta"), &error);
    request.tipo = args.value(QStringLiteral("tipo-comprobante"), request.tipo);
    // The account options fall back to the request's own defaults when absent.
    request.cuentaDb = args.value(QStringLiteral("cuenta-db"), request.cuentaDb);
    request.cuentaCr = args.value(QStringLiteral("cuenta-cr"), request.cuentaCr);
    if (!error.isEmpty()) return usage(ctx, error, kCostUsage);
    auto inventory = ctx.attachExisting(args.positional()[0], args);
    if (!inventory) return kFailed;
    auto ledger = ctx.attachExisting(args.positional()[1], args);
    if (!ledger) return kFailed;
    try {
        return postVouchers(args, ctx, *ledger, accounting::CostOfSalesVoucher::cost(*inventory, request));
    } catch (const db::Refusal& r) {
        ctx.err << r.text() << "\n";
        return kFailed;
    }
}

// Milliseconds with one decimal.
QString ms(double v) {
    return QString::number(v, 'f', 1);
}

// Returns a/b with two decimals, or "0.00" when b is not positive. For example, a = 3 and b = 2
// gives "1.50".
QString ratio(double a, double b) {
    return QString::number(b > 0 ? a / b : 0, 'f', 2);
}

void tellRound(QTextStream& out, const QString& name, const bench::RepostingRound& r, int documents) {
    // Documents per second over a whole round. A zero duration shows 0 instead of dividing by it.
    auto perSecond = [&](double seconds) {
        return QString::number(seconds > 0 ? documents / seconds : 0, 'f', 1);
    };
    out << name << " (" << r.ledgerLines << " líneas en la contabilidad):\n"
        << "  primera contabilización: " << perSecond(r.firstSeconds) << " documentos/s, mediana "
        << ms(r.first.median) << " ms, percentil 95 " << ms(r.first.p95) << " ms\n"
        << "  recontabilización:       " << perSecond(r.repostSeconds) << " documentos/s, mediana "
        << ms(r.repost.median) << " ms, percentil 95 " << ms(r.repost.p95) << " ms (" << r.failures
        << " con error)\n"
        << "  recontabilización / primera: " << ratio(r.firstSeconds, r.repostSeconds) << "x\n";
}

int benchLotes(const Args& args, Context& ctx) {
    const QString usageText = QStringLiteral("Uso: almacen-cli bench-lotes BASE CONTABILIDAD [--documents N] "
                                             "[--per-document N] [--ledger-lines N] "
                                             "[--items N]\n");
    if (args.positional().size() != 2) {
        ctx.err << "Faltan la base de datos y la contabilidad.\n" << usageText;
        return kUsage;
    }
    QString error;
    bench::BatchBenchOptions o;
    // Each option is parsed only while no earlier one has failed, so at most one error is
    // reported. Absent options keep the defaults from BatchBenchOptions.
    o.documents = int(args.number(QStringLiteral("documents"), o.documents, &error));
    if (error.isEmpty())
        o.linesPerDocument = int(args.number(QStringLiteral("per-document"), o.linesPerDocument, &error));
    if (error.isEmpty()) o.ledgerLines = args.number(QStringLiteral("ledger-lines"), o.ledgerLines, &error);
    if (error.isEmpty()) o.adjustedItems = int(args.number(QStringLiteral("items"), o.adjustedItems, &error));
    if (!error.isEmpty()) {
        ctx.err << error << "\n" << usageText;
        return kUsage;
    }
    auto inventory = ctx.attachExisting(args.positional()[0], args);
    if (!inventory) return kFailed;
    // The ledger is not attached as it stands. freshBenchLedger builds it from the connection
    // parameters and reports its own errors on ctx.err.
    auto ledger = freshBenchLedger(ctx.connection(args.positional()[1], args), ctx.err);
    if (!ledger) return kFailed;
    bench::BatchBenchResult r;
    try {
        // Each progress step is printed and flushed at once, so it shows while the benchmark is
        // still running.
        r = bench::benchBatch(*inventory, *ledger, o, [&](const QString& step) {
            ctx.out << "  " << step << "\n";
            ctx.out.flush();
        });
    } catch (const std::invalid_argument& e) {
        ctx.err << QString::fromUtf8(e.what()) << "\n";
        return kFailed;
    } catch (const db::Refusal& e) {
        ctx.err << e.text() << "\n";
        return kFailed;
    }
    ctx.out << r.documents << " documentos de " << o.linesPerDocument << " líneas, contabilizados y luego "
            << "recontabilizados como un rango:\n";
    tellRound(ctx.out, QStringLiteral("Contabilidad vacía"), r.empty, r.documents);
    tellRound(ctx.out, QStringLiteral("Contabilidad llena"), r.full, r.documents);
    ctx.out << "  (llenado en " << QString::number(r.fillSeconds, 'f', 1) << " s)\n";
    auto s = [](double v) { return QString::number(v, 'f', 3); };
    ctx.out << "Costo de ventas FV del " << r.costFrom.toString(QStringLiteral("yyyy-MM-dd")) << " al "
            << r.costTo.toString(QStringLiteral("yyyy-MM-dd")) << " (" << r.costLines << " líneas):\n"
            << "  suma simple por cuenta: " << s(r.rawSumSeconds) << " s\n"
            << "  lectura del comprobante: " << s(r.planSeconds) << " s ("
            << ratio(r.planSeconds, r.rawSumSeconds) << "x la suma)\n"
            << "  escritura: " << s(r.writeSeconds) << " s, inserción simple " << s(r.bareSeconds) << " s ("
            << ratio(r.writeSeconds, r.bareSeconds) << "x)\n"
            << "  reemplazo confirmado: " << s(r.replaceSeconds) << " s ("
            << ratio(r.replaceSeconds, r.writeSeconds) << "x la escritura)\n";
    // The write time is not measured directly here. It is the adjustment total minus its read
    // time.
    ctx.out << "Ajuste por inflación de " << r.adjustedItems << " productos marcados (" << r.adjustmentLines
            << " líneas): " << s(r.adjustSeconds) << " s (lectura " << s(r.adjustReadSeconds)
            << " s, escritura " << s(r.adjustSeconds - r.adjustReadSeconds)
            << " s); inserción simple de sus líneas " << s(r.adjustBareSeconds) << " s\n";
    return kOk;
}

// Returns the text after the first space: "recontabilizar BASE ..." becomes "BASE ...". A string
// with no space comes back whole, because indexOf returns -1 and mid(0) keeps everything.
QString usageTail(const QString& use) {
    return use.mid(use.indexOf(QLatin1Char(' ')) + 1);
}

} // namespace

// As in the report commands, the value options come before the standalone ones, "costo-ventas" and
// "confirmar". The usage text is the constant without the command name.
void registerRepostingCommands(CommandTable& table) {
    table[QStringLiteral("recontabilizar")] = {
        QStringLiteral("Contabiliza de nuevo los documentos de un tipo en un rango de números"),
        usageTail(kRepostUsage),
        {QStringLiteral("documento"), QStringLiteral("desde"), QStringLiteral("hasta"),
         QStringLiteral("empresa")},
        {QStringLiteral("costo-ventas")},
        recontabilizar};
    table[QStringLiteral("costo-ventas-diarias")] = {
        QStringLiteral(
            "Contabiliza el costo de las ventas FV de un periodo, un comprobante por empresa contable"),
        usageTail(kDailyUsage),
        {QStringLiteral("desde"), QStringLiteral("hasta"), QStringLiteral("tipo-comprobante")},
        {QStringLiteral("confirmar")},
        costoVentasDiarias};
    table[QStringLiteral("costo-ventas")] = {
        QStringLiteral("Contabiliza el costo de las líneas de un tipo de documento en un periodo"),
        usageTail(kCostUsage),
        {QStringLiteral("empresa"), QStringLiteral("documento"), QStringLiteral("desde"),
         QStringLiteral("hasta"), QStringLiteral("tipo-comprobante"), QStringLiteral("cuenta-db"),
         QStringLiteral("cuenta-cr")},
        {QStringLiteral("confirmar")},
        costoVentas};
    table[QStringLiteral("bench-lotes")] = {
        QStringLiteral(
            "Mide la recontabilización, el costo de ventas y el ajuste por inflación (escribe datos y "
            "una contabilidad de prueba)"),
        QStringLiteral("BASE CONTABILIDAD [--documents N] [--per-document N] [--ledger-lines N] [--items N]"),
        {QStringLiteral("documents"), QStringLiteral("per-document"), QStringLiteral("ledger-lines"),
         QStringLiteral("items")},
        {},
        benchLotes};
}

} // namespace cli
