// "letras", "imprimir", "trasladar-remision" and "orden-produccion": the amount in words, the printed
// invoices and remissions, and the line utilities of a document, as the movement windows run them.

#include "cli/Cli.h"
#include "movements/AmountInWords.h"
#include "movements/PrintLayout.h"
#include "movements/ProductionOrder.h"
#include "movements/RemissionTransfer.h"
#include "movements/reports/DocumentPrinting.h"
#include "platform/db/DbError.h"
#include "platform/db/Refusal.h"
#include "platform/db/Session.h"
#include "platform/numbers/Format.h"
#include "platform/report/Output.h"
#include "platform/report/Paginator.h"
#include "platform/report/ReportError.h"
#include "platform/report/TextExport.h"

#include <QFile>
#include <stdexcept>

namespace cli {

namespace {

// Registers four commands that format an amount in words, print invoices and remissions, move a
// remission's lines into a document, and add a product's components to a document. The three
// document commands share the same helpers: required checks for one database path and non-blank
// named options, whole reads integer options with a default and a lower bound, and lineOptions
// turns flags into line options. All input is checked before the database is attached. The work
// then runs inside ctx.guarded, whose result is the command's return code. letras needs no
// database and only turns each given value into words.
int letras(const Args& args, Context& ctx) {
    if (args.positional().isEmpty()) {
        ctx.err << "Falta el valor.\nUso: almacen-cli letras VALOR...\n";
        return kUsage;
    }
    // Every value is read before anything prints: a bad one prints nothing at all.
    QStringList lines;
    for (const QString& text : args.positional()) {
        const auto value = numbers::parseNumber(text);
        if (!value) {
            ctx.err << "No es un número: " << text << "\n";
            return kUsage;
        }
        try {
            // std::invalid_argument from amountInWords is reported as an out-of-range value, and
            // nothing is printed for any of the values.
            lines << movements::amountInWords(*value);
        } catch (const std::invalid_argument&) {
            ctx.err << "El valor debe ser de 0 a 999,999,999,999.99: " << text << "\n";
            return kUsage;
        }
    }
    for (const QString& line : lines)
        ctx.out << line << "\n";
    return kOk;
}

// The options every document command needs; false after telling what is missing.
bool required(const Args& args, Context& ctx, const QStringList& names, const QString& usage) {
    // Requires exactly one positional argument, the database. The named options are checked in the
    // order given; a blank or all-space value counts as missing, and only the first missing option
    // is reported before the usage line.
    if (args.positional().size() != 1) {
        ctx.err << (args.positional().isEmpty() ? "Falta la base de datos.\n" : "Sobran argumentos.\n")
                << usage;
        return false;
    }
    for (const QString& name : names)
        if (args.value(name).trimmed().isEmpty()) {
            ctx.err << "Falta --" << name << ".\n" << usage;
            return false;
        }
    return true;
}

// "--numero", "--hasta", "--remision", "--copias": whole numbers; false after telling which is not.
bool whole(const Args& args, Context& ctx, const QString& name, int* value, int fallback, int least) {
    // An absent option takes the fallback without being checked against least. A present option
    // must parse as an integer no lower than least. For example, with least 1, "--copias 0" fails
    // with "positivo"; with least 0, "--hasta 0" passes; "abc" always fails.
    if (!args.has(name)) {
        *value = fallback;
        return true;
    }
    bool ok = false;
    *value = args.value(name).trimmed().toInt(&ok);
    if (ok && *value >= least) return true;
    ctx.err << "La opción --" << name << " debe ser un número entero"
            << (least > 0 ? QStringLiteral(" positivo") : QString()) << ": " << args.value(name) << "\n";
    return false;
}

movements::LineOptions lineOptions(const Args& args) {
    movements::LineOptions options;
    options.valuedIssues = args.has(QStringLiteral("valorizadas"));
    options.vatWithDiscount = args.has(QStringLiteral("iva-con-descuento"));
    const bool convert = args.has(QStringLiteral("convertir"));
    // The conversion question is always answered with whether --convertir was given, whatever the
    // two texts passed to it.
    options.confirmConversion = [convert](const QString&, const QString&) { return convert; };
    return options;
}

void printTotals(Context& ctx, const movements::HeaderTotals& totals) {
    // Every total uses the same mask.
    const QString mask = QStringLiteral("###,###.00");
    ctx.out << "Subtotal " << numbers::formatMask(totals.subtotal, mask) << "  Descuento "
            << numbers::formatMask(totals.descuento, mask) << "  Iva "
            << numbers::formatMask(totals.iva, mask) << "  Neto " << numbers::formatMask(totals.neto, mask)
            << "\n";
}

const QString kPrintUsage = QStringLiteral(
    "Uso: almacen-cli imprimir BASE --empresa E --documento D --numero N (--pdf ARCHIVO | --txt ARCHIVO|-) "
    "[--hasta M] [--reimprimir] [--formato CLASE] [--copias K]\n");

int imprimir(const Args& args, Context& ctx) {
    if (!required(args, ctx,
                  {QStringLiteral("empresa"), QStringLiteral("documento"), QStringLiteral("numero")},
                  kPrintUsage))
        return kUsage;
    const bool pdf = args.has(QStringLiteral("pdf"));
    // The two presence flags are equal when both --pdf and --txt are given or when neither is, and
    // both cases are refused.
    if (pdf == args.has(QStringLiteral("txt"))) {
        ctx.err << "Indique --pdf o --txt (sólo uno).\n" << kPrintUsage;
        return kUsage;
    }
    const QString file = args.value(pdf ? QStringLiteral("pdf") : QStringLiteral("txt"));
    int numero = 0, hasta = 0, copias = 1;
    // --numero must be at least 1. --hasta defaults to 0 and may be 0. --copias defaults to 1 and
    // must be at least 1.
    if (!whole(args, ctx, QStringLiteral("numero"), &numero, 0, 1) ||
        !whole(args, ctx, QStringLiteral("hasta"), &hasta, 0, 0) ||
        !whole(args, ctx, QStringLiteral("copias"), &copias, 1, 1))
        return kUsage;
    const QString layout = args.value(QStringLiteral("formato")).trimmed();
    // An empty --formato passes through unchecked. A name that layoutReportName does not know is
    // refused, with every known class listed, before the database is opened.
    if (!layout.isEmpty() && movements::layoutReportName(layout).isEmpty()) {
        ctx.err << "No existe el formato " << layout
                << ". Los formatos son: " << movements::layoutClassNames().join(QStringLiteral(", ")) << "\n";
        return kUsage;
    }
    auto s = ctx.attachExisting(args.positional()[0], args);
    if (!s) return kFailed;
    movements::PrintRequest request;
    request.document = {args.value(QStringLiteral("empresa")).trimmed(),
                        args.value(QStringLiteral("documento")).trimmed(), numero};
    request.hasta = hasta;
    request.reprint = args.has(QStringLiteral("reimprimir"));
    request.layout = layout;
    return ctx.guarded([&] {
        const auto prepared = movements::DocumentPrinting::prepare(*s, ctx.reports, request);
        // Without report data, the message points to --reimprimir.
        if (!prepared.data) {
            ctx.err << "El tipo de documento " << request.document.documento
                    << " no imprime con Imprimir (INFORME 0); use --reimprimir.\n";
            return kFailed;
        }
        int pages = 0;
        if (pdf) {
            // For PDF, the copies go to Output::write, and its return value is the page count
            // shown.
            pages = report::Output::write(*prepared.data, report::OutputFormat::Pdf, file, {}, copias);
        } else {
            // For text, the page count is the Paginator's count times the copies, and the exported
            // text is repeated once per copy. For example, 3 pages and 2 copies give 6 and the
            // text twice.
            pages = report::Paginator(*prepared.data).pageCount() * copias;
            QString text;
            for (int c = 0; c < copias; ++c)
                text += report::TextExport::toString(*prepared.data);
            if (file == QLatin1String("-")) {
                ctx.out << text;
            } else {
                QFile f(file);
                // Both a failed open and a failed write end with the file's error text and
                // kFailed.
                if (!f.open(QIODevice::WriteOnly) || f.write(text.toUtf8()) < 0) {
                    ctx.err << "No se pudo escribir el archivo " << file << ": " << f.errorString() << "\n";
                    return kFailed;
                }
            }
        }
        (file == QLatin1String("-") ? ctx.err : ctx.out)
            << prepared.className << ", " << pages << " página(s): " << file << "\n";
        return kOk;
    });
}

const QString kTransferUsage = QStringLiteral(
    "Uso: almacen-cli trasladar-remision BASE --empresa E --documento D --numero N --origen TIPO "
    "--remision R [--valorizadas] [--iva-con-descuento] [--convertir]\n");

int trasladarRemision(const Args& args, Context& ctx) {
    if (!required(args, ctx,
                  {QStringLiteral("empresa"), QStringLiteral("documento"), QStringLiteral("numero"),
                   QStringLiteral("origen"), QStringLiteral("remision")},
                  kTransferUsage))
        return kUsage;
    int numero = 0, remision = 0;
    if (!whole(args, ctx, QStringLiteral("numero"), &numero, 0, 1) ||
        !whole(args, ctx, QStringLiteral("remision"), &remision, 0, 1))
        return kUsage;
    auto s = ctx.attachExisting(args.positional()[0], args);
    if (!s) return kFailed;
    const QString empresa = args.value(QStringLiteral("empresa")).trimmed();
    // Target and source share the company. The target is --documento and --numero; the source is
    // --origen and --remision.
    const movements::HeaderKey target{empresa, args.value(QStringLiteral("documento")).trimmed(), numero};
    const movements::HeaderKey source{empresa, args.value(QStringLiteral("origen")).trimmed(), remision};
    return ctx.guarded([&] {
        const auto result = movements::RemissionTransfer::run(*s, target, source, lineOptions(args));
        ctx.out << result.moved << " líneas trasladadas: líneas " << result.firstLine << " a "
                << result.lastLine << "\n";
        printTotals(ctx, result.totals);
        return kOk;
    });
}

const QString kOrderUsage = QStringLiteral(
    "Uso: almacen-cli orden-produccion BASE --empresa E --documento D --numero N --producto P --cantidad Q "
    "[--valorizadas]\n");

int ordenProduccion(const Args& args, Context& ctx) {
    if (!required(args, ctx,
                  {QStringLiteral("empresa"), QStringLiteral("documento"), QStringLiteral("numero"),
                   QStringLiteral("producto"), QStringLiteral("cantidad")},
                  kOrderUsage))
        return kUsage;
    int numero = 0, producto = 0;
    if (!whole(args, ctx, QStringLiteral("numero"), &numero, 0, 1) ||
        !whole(args, ctx, QStringLiteral("producto"), &producto, 0, 1))
        return kUsage;
    // The quantity only has to parse as a number; its sign is not checked here.
    const auto cantidad = numbers::parseNumber(args.value(QStringLiteral("cantidad")));
    if (!cantidad) {
        ctx.err << "La cantidad debe ser un número: " << args.value(QStringLiteral("cantidad")) << "\n";
        return kUsage;
    }
    auto s = ctx.attachExisting(args.positional()[0], args);
    if (!s) return kFailed;
    const movements::HeaderKey document{args.value(QStringLiteral("empresa")).trimmed(),
                                        args.value(QStringLiteral("documento")).trimmed(), numero};
    return ctx.guarded([&] {
        const auto posted =
            movements::ProductionOrder::order(*s, document, producto, *cantidad, lineOptions(args));
        const QString mask = QStringLiteral("###,###.00");
        for (const movements::PostedLine& p : posted)
            ctx.out << "Línea " << p.line.linea << ": producto " << p.line.producto << "  cantidad "
                    << numbers::formatValue(p.line.cantidad) << "  valor unidad "
                    << numbers::formatMask(p.line.precioUnidad, mask) << "  subtotal "
                    << numbers::formatMask(p.line.subtotal, mask) << "\n";
        // The totals shown are those carried by the last posted line.
        printTotals(ctx, posted.back().totals);
        return kOk;
    });
}

} // namespace

void registerInvoiceCommands(CommandTable& table) {
    table[QStringLiteral("imprimir")] = {
        QStringLiteral("Imprime un documento (o una serie) en el formato de su tipo, a PDF o texto"),
        QStringLiteral(
            "BASE --empresa E --documento D --numero N (--pdf ARCHIVO | --txt ARCHIVO|-) [--hasta M] "
            "[--reimprimir] [--formato CLASE] [--copias K]"),
        {QStringLiteral("empresa"), QStringLiteral("documento"), QStringLiteral("numero"),
         QStringLiteral("pdf"), QStringLiteral("txt"), QStringLiteral("hasta"), QStringLiteral("formato"),
         QStringLiteral("copias")},
        {QStringLiteral("reimprimir")},
        imprimir};
    table[QStringLiteral("trasladar-remision")] = {
        QStringLiteral("Traslada las líneas de una remisión a un documento (Validar y Ejecute Pasar)"),
        QStringLiteral("BASE --empresa E --documento D --numero N --origen TIPO --remision R [--valorizadas] "
                       "[--iva-con-descuento] [--convertir]"),
        {QStringLiteral("empresa"), QStringLiteral("documento"), QStringLiteral("numero"),
         QStringLiteral("origen"), QStringLiteral("remision")},
        {QStringLiteral("valorizadas"), QStringLiteral("iva-con-descuento"), QStringLiteral("convertir")},
        trasladarRemision};
    table[QStringLiteral("orden-produccion")] = {
        QStringLiteral("Agrega a un documento los componentes de un producto (Ordenar)"),
        QStringLiteral("BASE --empresa E --documento D --numero N --producto P --cantidad Q [--valorizadas]"),
        {QStringLiteral("empresa"), QStringLiteral("documento"), QStringLiteral("numero"),
         QStringLiteral("producto"), QStringLiteral("cantidad")},
        {QStringLiteral("valorizadas")},
        ordenProduccion};
    // letras takes no options, only one or more values.
    table[QStringLiteral("letras")] = {
        QStringLiteral("Escribe en letras cada valor, como lo imprimen las facturas"),
        QStringLiteral("VALOR..."),
        {},
        {},
        letras};
}

} // namespace cli
