// The spreadsheet bridge on the command line: "hoja-movimientos" copies a document type's movements
// into a sheet, "hoja-cargar" loads a sheet's rows as items, document lines or third parties, every row
// checked first and all of them written in one transaction or none.

#include "cli/Cli.h"
#include "master/SheetBridge.h"
#include "platform/db/DbError.h"
#include "platform/db/Refusal.h"
#include "platform/sheet/SheetError.h"
#include "platform/sheet/Workbook.h"
#include "platform/sheet/XlsxReader.h"

#include <QDate>

namespace cli {

namespace {

// The usage texts are shared between the argument checks and the command table, so help and error
// messages stay the same.
const QString kMovementsUsage = QStringLiteral(
    "hoja-movimientos BASE --empresa E --documento D --desde AAAA-MM-DD --hasta AAAA-MM-DD --xlsx F");
const QString kLoadUsage = QStringLiteral(
    "hoja-cargar BASE --archivo HOJA.xlsx (--productos | --terceros | --inventario --empresa E --documento D "
    "--bodega B "
    "--tercero NIT [--fecha AAAA-MM-DD] [--valorizadas] [--convertir]) [--desde FILA] [--hasta FILA] "
    "[--resultado F]");

// Prints the reason, if any, then the usage line, and returns the usage code so callers can return
// it directly.
int usage(Context& ctx, const QString& why, const QString& text) {
    if (!why.isEmpty()) ctx.err << why << "\n";
    ctx.err << "Uso: almacen-cli " << text << "\n";
    return kUsage;
}

// Dates are parsed before validation: an absent or malformed date fails isValid and ends in the
// usage message.
int hojaMovimientos(const Args& args, Context& ctx) {
    const QDate desde = QDate::fromString(args.value(QStringLiteral("desde")), Qt::ISODate);
    const QDate hasta = QDate::fromString(args.value(QStringLiteral("hasta")), Qt::ISODate);
    if (args.positional().size() != 1 || !args.has(QStringLiteral("empresa")) ||
        !args.has(QStringLiteral("documento")) || !args.has(QStringLiteral("xlsx")) || !desde.isValid() ||
        !hasta.isValid())
        return usage(ctx, {}, kMovementsUsage);
    auto session = ctx.attachExisting(args.positional()[0], args);
    if (!session) return kFailed;
    try {
        sheet::Workbook book;
        // The sheet is filled first and the file is saved only after the query succeeds, so a
        // database error leaves no file behind.
        const int rows = master::SheetBridge(*session).copyMovements(
            args.value(QStringLiteral("empresa")).trimmed(),
            args.value(QStringLiteral("documento")).trimmed(), desde, hasta, book.firstSheet());
        const QString path = args.value(QStringLiteral("xlsx"));
        book.saveAs(path);
        ctx.out << rows << (rows == 1 ? " fila" : " filas") << " en " << path << "\n";
        return kOk;
    } catch (const db::DbError& e) {
        ctx.err << e.userText() << "\n";
    } catch (const sheet::SheetError& e) {
        ctx.err << QString::fromUtf8(e.what()) << "\n";
    }
    return kFailed;
}

int hojaCargar(const Args& args, Context& ctx) {
    // Exactly one mode flag is allowed: summing the three booleans catches both none and, for
    // example, --productos --terceros (sum 2).
    const bool inventory = args.has(QStringLiteral("inventario"));
    const bool parties = args.has(QStringLiteral("terceros"));
    const bool items = args.has(QStringLiteral("productos"));
    if (args.positional().size() != 1 || !args.has(QStringLiteral("archivo")) ||
        int(inventory) + int(parties) + int(items) != 1)
        return usage(ctx, {}, kLoadUsage);
    QString error;
    // --desde defaults to 1 and --hasta to 0. Both are passed on to the bridge unchanged, and
    // either failing to parse is reported through the same `error`.
    const int first = int(args.number(QStringLiteral("desde"), 1, &error));
    const int last = int(args.number(QStringLiteral("hasta"), 0, &error));
    if (!error.isEmpty()) return usage(ctx, error, kLoadUsage);
    master::InventoryLoad load;
    if (inventory) {
        // The four options are checked in this order, and only the first missing one is named.
        for (const char* required : {"empresa", "documento", "bodega", "tercero"})
            if (!args.has(QLatin1String(required)))
                return usage(ctx, QStringLiteral("Falta --%1.").arg(QLatin1String(required)), kLoadUsage);
        load.empresa = args.value(QStringLiteral("empresa")).trimmed();
        load.documento = args.value(QStringLiteral("documento")).trimmed();
        // Bodega, tercero and fecha errors all collect in `error` and are reported together by the
        // single check below.
        load.bodega = int(args.number(QStringLiteral("bodega"), 0, &error));
        load.tercero = double(args.number(QStringLiteral("tercero"), 0, &error));
        if (args.has(QStringLiteral("fecha"))) {
            load.fecha = QDate::fromString(args.value(QStringLiteral("fecha")), Qt::ISODate);
            if (!load.fecha.isValid()) error = QStringLiteral("--fecha se escribe AAAA-MM-DD.");
        }
        load.valuedIssues = args.has(QStringLiteral("valorizadas"));
        load.convert = args.has(QStringLiteral("convertir"));
        if (!error.isEmpty()) return usage(ctx, error, kLoadUsage);
    }
    auto session = ctx.attachExisting(args.positional()[0], args);
    if (!session) return kFailed;
    try {
        const sheet::XlsxReader book(args.value(QStringLiteral("archivo")));
        master::SheetBridge bridge(*session);
        master::LoadResult result;
        // Only the load call is wrapped here. A Refusal rejects the whole sheet before any result
        // exists, so no results file is written, while database and sheet errors reach the outer
        // handlers.
        try {
            result = inventory ? bridge.loadInventory(book, first, last, load)
                     : items   ? bridge.loadItems(book, first, last)
                               : bridge.loadThirdParties(book, first, last);
        } catch (const db::Refusal& r) {
            ctx.err << r.text() << "\n"
                    << "Hoja rechazada: no se cargó nada\n";
            return kFailed;
        }
        // The annotated copy is written before the loaded check, so per-row messages are saved
        // whether the sheet was accepted or rejected. The column argument differs by mode.
        if (args.has(QStringLiteral("resultado"))) {
            sheet::Workbook copy;
            master::writeResults(book, result, inventory ? 11 : items ? 8 : 7, copy.firstSheet());
            copy.saveAs(args.value(QStringLiteral("resultado")));
        }
        // On rejection the row messages go to the error stream, followed by the all-or-nothing
        // notice.
        if (!result.loaded) {
            for (const master::RowResult& r : result.rows)
                ctx.err << "Fila " << r.row << ": " << r.text << "\n";
            ctx.err << "Hoja rechazada: no se cargó nada\n";
            return kFailed;
        }
        // On success the row messages still go to standard output, then a summary for the chosen
        // mode.
        for (const master::RowResult& r : result.rows)
            ctx.out << "Fila " << r.row << ": " << r.text << "\n";
        if (inventory) {
            ctx.out << "Documento " << load.documento << " No. " << result.documentNumber << ": "
                    << result.count << (result.count == 1 ? " línea" : " líneas") << "\n";
        } else if (items) {
            ctx.out << result.count << " productos cargados\n";
        } else {
            ctx.out << result.count << " terceros cargados\n";
        }
        return kOk;
    } catch (const sheet::SheetError& e) {
        ctx.err << QString::fromUtf8(e.what()) << "\n";
    } catch (const db::DbError& e) {
        ctx.err << e.userText() << "\n";
    }
    return kFailed;
}

} // namespace

// Each entry holds the description, the usage, the options that take a value, the bare flags and
// the handler.
void registerSheetBridgeCommands(CommandTable& table) {
    table[QStringLiteral("hoja-movimientos")] = {
        QStringLiteral("Copia los movimientos de un tipo de documento a una hoja .xlsx (35 columnas)"),
        kMovementsUsage,
        {QStringLiteral("empresa"), QStringLiteral("documento"), QStringLiteral("desde"),
         QStringLiteral("hasta"), QStringLiteral("xlsx")},
        {},
        hojaMovimientos};
    table[QStringLiteral("hoja-cargar")] = {
        QStringLiteral(
            "Carga filas de una hoja como productos, líneas de un documento o terceros, todas o ninguna"),
        kLoadUsage,
        {QStringLiteral("archivo"), QStringLiteral("empresa"), QStringLiteral("documento"),
         QStringLiteral("bodega"), QStringLiteral("tercero"), QStringLiteral("fecha"),
         QStringLiteral("desde"), QStringLiteral("hasta"), QStringLiteral("resultado")},
        {QStringLiteral("inventario"), QStringLiteral("terceros"), QStringLiteral("productos"),
         QStringLiteral("valorizadas"), QStringLiteral("convertir")},
        hojaCargar};
}

} // namespace cli
