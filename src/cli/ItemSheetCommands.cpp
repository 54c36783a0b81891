// The item master on the command line: "hoja-productos" copies the chosen item columns with the sale
// prices into a sheet, as the item report window's "Copiar a Excel" does.

#include "cli/Cli.h"
#include "master/Catalogue.h"
#include "master/ItemSelection.h"
#include "platform/db/DbError.h"
#include "platform/db/Refusal.h"
#include "platform/numbers/Format.h"
#include "platform/sheet/SheetError.h"
#include "platform/sheet/Workbook.h"

#include <QDate>
#include <limits>

namespace cli {

namespace {

// The same text is printed by usage() after every argument error and is registered whole as this
// command's usage text in registerItemSheetCommands.
const QString kItemsUsage = QStringLiteral("hoja-productos BASE --xlsx F [--columnas Grupo,Codigo,...] "
                                           "[--precios] [--desde N] [--hasta N] [--orden A|#]");

// Writes the reason only when one is given, then the usage line, and returns kUsage so a caller
// can end with `return usage(...)`; an empty `why` prints just the usage line, as when the
// database or --xlsx is missing.
int usage(Context& ctx, const QString& why, const QString& text) {
    if (!why.isEmpty()) ctx.err << why << "\n";
    ctx.err << "Uso: almacen-cli " << text << "\n";
    return kUsage;
}

// Checks every option, and lets ItemSelection::sql vet the request, before connecting. Only then
// does it run the selection, load prices for the same range if asked, fill the first sheet, save
// it and report the row count. It returns kUsage for bad arguments and kFailed for database or
// sheet errors.
int hojaProductos(const Args& args, Context& ctx) {
    // Exactly one positional argument (the database) is accepted, and --xlsx is required.
    if (args.positional().size() != 1 || !args.has(QStringLiteral("xlsx")))
        return usage(ctx, {}, kItemsUsage);
    master::ItemSelectionRequest request;
    QString error;
    // --desde defaults to 1 and --hasta to 999999999; --hasta is parsed only if --desde parsed
    // cleanly, so `error` holds the first failure.
    request.from = args.number(QStringLiteral("desde"), 1, &error);
    if (error.isEmpty()) request.to = args.number(QStringLiteral("hasta"), 999999999, &error);
    if (!error.isEmpty()) return usage(ctx, error, kItemsUsage);
    // --orden defaults to "#"; any value other than "A" or "#" is a usage error, and only "A" sets
    // alphabetic order.
    const QString order = args.value(QStringLiteral("orden"), QStringLiteral("#"));
    if (order != QLatin1String("A") && order != QLatin1String("#"))
        return usage(ctx, QStringLiteral("--orden es A o #."), kItemsUsage);
    request.alphabetic = order == QLatin1String("A");
    // Empty pieces are dropped before trimming, so "Grupo,,Codigo" yields the two captions "Grupo"
    // and "Codigo".
    for (const QString& caption :
         args.value(QStringLiteral("columnas")).split(QLatin1Char(','), Qt::SkipEmptyParts))
        request.captions << caption.trimmed();
    // The built statement is discarded: sql() is called only so that a db::Refusal over the
    // request surfaces as a usage error before any session is opened.
    try {
        master::ItemSelection::sql(request);
    } catch (const db::Refusal& r) {
        return usage(ctx, r.text(), kItemsUsage);
    }
    // A null session ends the command with kFailed and no further message here.
    auto session = ctx.attachExisting(args.positional()[0], args);
    if (!session) return kFailed;
    try {
        const auto selection = master::ItemSelection::run(*session, request);
        // Prices are loaded only with --precios and use the request's from/to, so they cover the
        // same item range as the selection.
        std::map<qint64, std::vector<master::SalePrice>> prices;
        const bool withPrices = args.has(QStringLiteral("precios"));
        if (withPrices) prices = master::ItemSelection::prices(*session, request.from, request.to);
        sheet::Workbook book;
        // fill receives a null pointer, not an empty map, when --precios is absent.
        master::ItemSelection::fill(selection, withPrices ? &prices : nullptr, book.firstSheet());
        const QString path = args.value(QStringLiteral("xlsx"));
        book.saveAs(path);
        // Only exactly one row prints the singular "fila"; zero rows print "0 filas".
        ctx.out << selection.rows.size() << (selection.rows.size() == 1 ? " fila" : " filas") << " en "
                << path << "\n";
        return kOk;
    } catch (const db::DbError& e) {
        ctx.err << e.userText() << "\n";
    } catch (const sheet::SheetError& e) {
        ctx.err << QString::fromUtf8(e.what()) << "\n";
    }
    return kFailed;
}

const QString kCatalogueUsage = QStringLiteral("catalogo BASE --empresa E [--nombre T | --producto N] [--hoy "
                                               "AAAA-MM-DD] [--xlsx F] [--compras N | --kardex N "
                                               "| --borrar-pedido [--confirmar]]");

// Formats with the shared number formatter and trims the padding, so the semicolon-separated
// output has no surrounding spaces.
QString plain(const QVariant& v) {
    return numbers::formatValue(v).trimmed();
}

// Runs one mode per call, chosen in this order: --borrar-pedido, then --compras N, then --kardex
// N, each returning early. Otherwise it lists every catalogue row, saves them to --xlsx if given,
// and always prints them as semicolon lines.
int catalogo(const Args& args, Context& ctx) {
    if (args.positional().size() != 1 || !args.has(QStringLiteral("empresa")))
        return usage(ctx, {}, kCatalogueUsage);
    // --hoy replaces the current date as the catalogue's day and must be an ISO date; an invalid
    // one is a usage error.
    QDate today = QDate::currentDate();
    if (args.has(QStringLiteral("hoy"))) {
        today = QDate::fromString(args.value(QStringLiteral("hoy")), Qt::ISODate);
        if (!today.isValid())
            return usage(ctx, QStringLiteral("--hoy se escribe AAAA-MM-DD."), kCatalogueUsage);
    }
    master::CatalogueSearch search;
    search.nameStart = args.value(QStringLiteral("nombre"));
    QString error;
    // --producto is parsed only when given. --compras and --kardex default to 0, and only a value
    // above 0 selects their mode. All three share one error string, checked once afterwards.
    if (args.has(QStringLiteral("producto")))
        search.product = args.number(QStringLiteral("producto"), 0, &error);
    qint64 purchases = args.number(QStringLiteral("compras"), 0, &error);
    qint64 kardex = args.number(QStringLiteral("kardex"), 0, &error);
    if (!error.isEmpty()) return usage(ctx, error, kCatalogueUsage);
    auto session = ctx.attachExisting(args.positional()[0], args);
    if (!session) return kFailed;
    try {
        master::Catalogue catalogue(*session, args.value(QStringLiteral("empresa")).trimmed(), today);
        // Without --confirmar this only shows the pending orders, a preview that changes nothing;
        // with it the orders are cleared. Both paths return kOk and skip the listing.
        if (args.has(QStringLiteral("borrar-pedido"))) {
            ctx.out << master::Catalogue::pendingText(catalogue.pendingOrders()) << "\n";
            if (args.has(QStringLiteral("confirmar"))) {
                catalogue.clearOrders();
                ctx.out << "Pedido borrado\n";
            }
            return kOk;
        }
        // One line per purchase under the header; numeric fields go through plain() so they carry
        // no padding.
        if (purchases > 0) {
            ctx.out << "Producto;Descripcion;Iva;Valor Compra;Nit;Proveedor;Direccion;Telefono\n";
            for (const master::PurchaseRow& p : catalogue.lastPurchases(purchases))
                ctx.out << p.producto << ';' << p.descripcion << ';' << plain(p.iva) << ';'
                        << plain(p.valorCompra) << ';' << plain(p.nit) << ';' << p.proveedor << ';'
                        << p.direccion << ';' << p.telefono << "\n";
            return kOk;
        }
        if (kardex > 0) {
            ctx.out << "Documento;Numero Documento;Fecha;Linea;Cantidad;Valor\n";
            // Only the date part of the kardex timestamp is printed, in ISO form.
            for (const master::KardexLine& k : catalogue.kardex(kardex))
                ctx.out << k.documento << ';' << k.consecutivo << ';' << k.fecha.date().toString(Qt::ISODate)
                        << ';' << k.linea << ';' << plain(k.cantidad) << ';' << plain(k.valor) << "\n";
            return kOk;
        }
        std::vector<master::CatalogueRow> rows;
        // Keyset paging: the cursor starts at the smallest int, and each page of up to 500 rows
        // starts after it. The last row's producto becomes the next cursor; e.g. a page ending at
        // item 1234 makes the next call ask for items after 1234. The loop stops at the first
        // empty page.
        for (qint64 after = qint64(std::numeric_limits<int>::min());;) {
            auto page = catalogue.page(search, after, 500);
            if (page.empty()) break;
            after = page.back().producto;
            for (auto& r : page)
                rows.push_back(std::move(r));
        }
        // Sheet coordinates are 1-based: the labels go in bold on row 1, and row data starts on
        // row 2, one column per value.
        if (args.has(QStringLiteral("xlsx"))) {
            sheet::Workbook book;
            sheet::Worksheet& sheet = book.firstSheet();
            const QStringList labels = master::Catalogue::labels();
            for (int c = 0; c < labels.size(); ++c)
                sheet.setBold(1, c + 1, labels[c]);
            int r = 2;
            for (const auto& row : rows) {
                const QVariantList values = row.values();
                for (int c = 0; c < values.size(); ++c)
                    sheet.setCell(r, c + 1, values[c]);
                ++r;
            }
            // The workbook is saved before anything is printed; the semicolon listing below is
            // still written with --xlsx.
            book.saveAs(args.value(QStringLiteral("xlsx")));
        }
        ctx.out << master::Catalogue::labels().join(QLatin1Char(';')) << "\n";
        for (const auto& row : rows) {
            QStringList cells;
            for (const QVariant& v : row.values())
                cells << plain(v);
            ctx.out << cells.join(QLatin1Char(';')) << "\n";
        }
        return kOk;
    } catch (const db::DbError& e) {
        ctx.err << e.userText() << "\n";
    } catch (const sheet::SheetError& e) {
        ctx.err << QString::fromUtf8(e.what()) << "\n";
    }
    return kFailed;
}

} // namespace

// Options read with value() or number() go in the first list and those only tested with has() in
// the second; the last member is the handler.
void registerItemSheetCommands(CommandTable& table) {
    table[QStringLiteral("hoja-productos")] = {
        QStringLiteral("Copia columnas de los productos, con sus precios, a una hoja .xlsx"),
        kItemsUsage,
        {QStringLiteral("xlsx"), QStringLiteral("columnas"), QStringLiteral("desde"), QStringLiteral("hasta"),
         QStringLiteral("orden")},
        {QStringLiteral("precios")},
        hojaProductos};
    table[QStringLiteral("catalogo")] = {
        QStringLiteral("Catálogo de productos de una empresa: saldo, ventas de hoy, pedir; compras y kardex"),
        kCatalogueUsage,
        {QStringLiteral("empresa"), QStringLiteral("nombre"), QStringLiteral("producto"),
         QStringLiteral("hoy"), QStringLiteral("xlsx"), QStringLiteral("compras"), QStringLiteral("kardex")},
        {QStringLiteral("borrar-pedido"), QStringLiteral("confirmar")},
        catalogo};
}

} // namespace cli
