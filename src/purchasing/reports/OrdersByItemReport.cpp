// "ORDENES DE COMPRA" "POR PRODUCTOS": every order line of a company in the date, supplier and item
// ranges, by item, with each item's quantity and value. A line whose item is gone, or whose order's
// supplier is not registered, still lists.

#include "platform/report/ReportData.h"
#include "purchasing/reports/OrderReportParts.h"
#include "purchasing/reports/PurchasingReports.h"

namespace purchasing {

using namespace report;
namespace parts = orderReports;

// One query lists the order lines. The "producto" group then breaks them by item with subtotals,
// and the summary carries the grand total and record count.
ReportDefinition ordersByItemReport() {
    ReportDefinition def;
    def.name = reportNames::kOrdersByItem;
    def.title = QStringLiteral("ORDENES DE COMPRA");
    def.parameters = parts::listingParameters();
    // A line's TOTAL is subtotal + VAT − discount, with any null counted as 0. The LEFT JOINs keep
    // lines that lack a supplier or item row; NOMBRE or NOMBREPRODUCTO is then null. D.PRODUCTO
    // leads the ORDER BY so each item's lines arrive together for the group. The bound types
    // DOUBLE PRECISION and INTEGER match the Number and Integer types that listingParameters gives
    // PROVEEDOR and PRODUCTO.
    def.sql =
        QStringLiteral("SELECT D.PRODUCTO, I.NOMBRE NOMBREPRODUCTO, I.REFERENCIA, O.FECHA, O.CONSECUTIVO, "
                       "D.LINEA, O.PROVEEDOR, P.NOMBRE, D.UNIDADCOMPRA, D.CANTIDAD, D.PRECIOUNIDAD, "
                       "COALESCE(D.SUBTOTAL, 0) + COALESCE(D.VALORIVA, 0) - COALESCE(D.VALORDESCUENTO, 0) "
                       "TOTAL FROM ORDENCOMPRA O JOIN ORDENCOMPRADETALLE D ON D.EMPRESA = O.EMPRESA AND "
                       "D.CONSECUTIVO = O.CONSECUTIVO LEFT JOIN PROVEEDORES P ON P.NIT = O.PROVEEDOR "
                       "LEFT JOIN PRODUCTOS I ON I.PRODUCTO = D.PRODUCTO WHERE O.EMPRESA = :EMPRESA AND ") +
        parts::periodCondition(QStringLiteral("O.FECHA")) + QStringLiteral(" AND ") +
        parts::rangeCondition(QStringLiteral("O.PROVEEDOR"), "PROVEEDOR", "DOUBLE PRECISION") +
        QStringLiteral(" AND ") + parts::rangeCondition(QStringLiteral("D.PRODUCTO"), "PRODUCTO", "INTEGER") +
        QStringLiteral(" ORDER BY D.PRODUCTO, P.NOMBRE, O.CONSECUTIVO, D.LINEA");
    def.lookups = {parts::headingLookup(true)};
    // A fourth field of "producto" ties a total to the group named below, while {} spans the whole
    // report. That name must stay equal to item.name.
    def.totals = {{QStringLiteral("CANTIDADPRODUCTO"), Total::Kind::Sum, QStringLiteral("CANTIDAD"),
                   QStringLiteral("producto")},
                  {QStringLiteral("TOTALPRODUCTO"), Total::Kind::Sum, QStringLiteral("TOTAL"),
                   QStringLiteral("producto")},
                  {QStringLiteral("REGISTROSPRODUCTO"), Total::Kind::Count, {}, QStringLiteral("producto")},
                  {QStringLiteral("TOTALGENERAL"), Total::Kind::Sum, QStringLiteral("TOTAL"), {}},
                  {QStringLiteral("REGISTROS"), Total::Kind::Count, {}, {}}};

    // The last column stretches to this width, so it absorbs any change in page size.
    const double width = def.contentSize().width();
    const QString whole = QString::fromLatin1(parts::kWhole);
    const QString quantity = QString::fromLatin1(parts::kQuantity);
    def.pageHeader = parts::pageHeader(
        width, def.title,
        {text(0, 0, QStringLiteral("POR PRODUCTOS")).strong(), computed(0, 0, [](const BandValues& b) {
             return parts::rangeText(b, QStringLiteral("dd/mm/yyyy"));
         })});
    struct Col {
        double x, w;
        const char* title;
        const char* name;
        const char* mask;
        bool right;
    };
    // The x values leave a small gap between columns. The price column uses the same two-decimal
    // mask as kQuantity, written out.
    const Col cols[] = {{0, 18, "Fecha", "FECHA", "dd/mm/yyyy", false},
                        {19, 13, "Orden", "CONSECUTIVO", nullptr, true},
                        {34, 20, "Nit", "PROVEEDOR", parts::kWhole, true},
                        {56, 52, "Proveedor", "NOMBRE", nullptr, false},
                        {109, 8, "Und", "UNIDADCOMPRA", nullptr, false},
                        {118, 22, "Cantidad", "CANTIDAD", parts::kQuantity, true},
                        {141, 24, "V/r Unitario", "PRECIOUNIDAD", "###,###.00", true},
                        {166, width - 166, "V/r Total", "TOTAL", parts::kWhole, true}};
    def.columnHeader.height = 6;
    for (const Col& c : cols) {
        Element title = text(c.x, c.w, QString::fromUtf8(c.title)).strong();
        // A null mask becomes an empty QString, so the field gets no mask.
        Element value = field(c.x, c.w, QLatin1String(c.name), c.mask ? QLatin1String(c.mask) : QString());
        def.columnHeader.elements.push_back(c.right ? std::move(title).right() : std::move(title));
        def.detail.elements.push_back(c.right ? std::move(value).right() : std::move(value));
    }
    // The rule at y 5 sits just under the titles, inside the 6-high header.
    def.columnHeader.elements.push_back(line(0, width).at(5));
    def.detail.height = 4.5;

    Group item;
    item.name = QStringLiteral("producto");
    item.columns = {QStringLiteral("PRODUCTO")};
    item.header.height = 6;
    // The group header shows the item code, name and reference once per item, before its lines.
    item.header.elements = {field(0, 18, QStringLiteral("PRODUCTO")).strong(),
                            field(19, 100, QStringLiteral("NOMBREPRODUCTO")).strong(),
                            field(120, 40, QStringLiteral("REFERENCIA"))};
    item.footer.height = 10;
    // The footer subtotals sit under the Cantidad column (x 118) and V/r Total column (x 166), so
    // those x values must follow the column table.
    item.footer.elements = {
        line(118, width - 118).at(0.5), text(56, 50, QStringLiteral("SubTotal por Producto")).strong().at(1),
        field(118, 22, QStringLiteral("CANTIDADPRODUCTO"), quantity).right().at(1),
        field(166, width - 166, QStringLiteral("TOTALPRODUCTO"), whole).right().at(1),
        computed(56, 80, [](const BandValues& b) {
            // REGISTROSPRODUCTO is read as text, so a count is shown unformatted after the label.
            return QStringLiteral("Total Registros       :  ") + b.text(QStringLiteral("REGISTROSPRODUCTO"));
        }).at(5)};
    def.groups = {item};
    def.summary.height = 12;
    // Each label and value pair shares a y: 1.5 for the grand total and 6.5 for the record count.
    def.summary.elements = {
        line(118, width - 118).at(0.5), text(56, 40, QStringLiteral("Total GENERAL")).strong().at(1.5),
        field(166, width - 166, QStringLiteral("TOTALGENERAL"), whole).strong().right().at(1.5),
        text(56, 40, QStringLiteral("Total Registros :")).at(6.5),
        field(118, 22, QStringLiteral("REGISTROS")).right().at(6.5)};
    return def;
}

} // namespace purchasing
