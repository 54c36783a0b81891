// "ORDENES DE COMPRA": one row per order of a company in the date and supplier ranges with a line in
// the item range, and its total (lines' subtotal, VAT, freight and insurance, less the discounts). An
// order whose supplier is not registered still lists, without a name.

#include "platform/report/ReportData.h"
#include "purchasing/reports/OrderReportParts.h"
#include "purchasing/reports/PurchasingReports.h"

namespace purchasing {

using namespace report;
namespace parts = orderReports;

// The result has one row per order. The query is wrapped as derived table X so the ordering texts
// can name its output columns, such as NOMBRE and PRODUCTO, without qualification.
ReportDefinition ordersListingReport() {
    ReportDefinition def;
    def.name = reportNames::kOrdersListing;
    def.title = QStringLiteral("ORDENES DE COMPRA");
    def.parameters = parts::listingParameters();
    // The default "F" picks the Fecha ordering. The values map to the keys in def.orderings.
    def.parameters.push_back(
        {QStringLiteral("ORDEN"), Parameter::Type::Text, QStringLiteral("Orden"), QStringLiteral("F")});
    def.orderParameter = QStringLiteral("ORDEN");
    def.orderings = {
        {QStringLiteral("F"), QStringLiteral("Fecha"), QStringLiteral("FECHA, CONSECUTIVO")},
        {QStringLiteral("N"), QStringLiteral("Proveedor"), QStringLiteral("NOMBRE, CONSECUTIVO")},
        {QStringLiteral("P"), QStringLiteral("Producto"), QStringLiteral("PRODUCTO, NOMBRE, CONSECUTIVO")}};
    // PRODUCTO: the order's lowest item in the range, by which the item ordering places the order once.
    const QString lines = QStringLiteral("FROM ORDENCOMPRADETALLE D WHERE D.EMPRESA = O.EMPRESA AND "
                                         "D.CONSECUTIVO = O.CONSECUTIVO");
    // The item range is used twice: in the MIN that sets PRODUCTO and in the EXISTS that admits
    // the order.
    const QString itemRange = parts::rangeCondition(QStringLiteral("D.PRODUCTO"), "PRODUCTO", "INTEGER");
    // `lines` starts with FROM, so each %1 completes a subquery over the order's lines;
    // multi-argument arg fills every %1. TOTAL sums all the order's lines, not only those in the
    // item range, then adds freight and insurance. COALESCE turns a SUM over no lines into 0.
    // EXISTS drops orders with no line in the item range, so with no item bounds an order without
    // lines is still dropped.
    def.sql =
        QStringLiteral("SELECT * FROM (SELECT O.EMPRESA, O.CONSECUTIVO, O.FECHA, O.PROVEEDOR NIT, P.NOMBRE, "
                       "O.NETO, O.FLETES, O.SEGUROS, (SELECT MIN(D.PRODUCTO) %1 AND %2) PRODUCTO, "
                       "(SELECT COALESCE(SUM(D.SUBTOTAL), 0) + COALESCE(SUM(D.VALORIVA), 0) - "
                       "COALESCE(SUM(D.VALORDESCUENTO), 0) %1) + COALESCE(O.FLETES, 0) + "
                       "COALESCE(O.SEGUROS, 0) TOTAL "
                       "FROM ORDENCOMPRA O LEFT JOIN PROVEEDORES P ON P.NIT = O.PROVEEDOR "
                       "WHERE O.EMPRESA = :EMPRESA AND %3 AND %4 AND EXISTS (SELECT 1 %1 AND %2)) X")
            .arg(lines, itemRange, parts::periodCondition(QStringLiteral("O.FECHA")),
                 parts::rangeCondition(QStringLiteral("O.PROVEEDOR"), "PROVEEDOR", "DOUBLE PRECISION"));
    def.lookups = {parts::headingLookup(true)};
    // REGISTROS counts rows, and here each row is one order.
    def.totals = {{QStringLiteral("TOTALGENERAL"), Total::Kind::Sum, QStringLiteral("TOTAL"), {}},
                  {QStringLiteral("REGISTROS"), Total::Kind::Count, {}, {}}};

    const double width = def.contentSize().width();
    const QString whole = QString::fromLatin1(parts::kWhole);
    def.pageHeader =
        parts::pageHeader(width, def.title,
                          {computed(0, 0,
                                    [](const BandValues& b) -> QVariant {
                                        // The ORDEN value is read under the ":ORDEN" key. Any
                                        // value other than N or P shows FECHA, which agrees with
                                        // the default "F".
                                        const QString o = b.text(QStringLiteral(":ORDEN"));
                                        return o == QLatin1String("N")   ? QStringLiteral("PROVEEDOR")
                                               : o == QLatin1String("P") ? QStringLiteral("PRODUCTO")
                                                                         : QStringLiteral("FECHA");
                                    })
                               .strong(),
                           computed(0, 0, [](const BandValues& b) {
                               return parts::rangeText(b, QStringLiteral("dd/mm/yyyy"));
                           })});
    def.columnHeader.height = 6;
    // The header x positions and widths match the detail fields one to one, so change them
    // together.
    def.columnHeader.elements = {text(0, 20, QStringLiteral("Fecha")).strong(),
                                 text(21, 16, QStringLiteral("Orden")).strong().right(),
                                 text(40, 24, QStringLiteral("Nit")).strong().right(),
                                 text(67, 90, QStringLiteral("Proveedor")).strong(),
                                 text(width - 30, 30, QStringLiteral("V/r Total")).strong().right(),
                                 line(0, width).at(5)};
    def.detail.height = 4.5;
    def.detail.elements = {field(0, 20, QStringLiteral("FECHA"), QStringLiteral("dd/mm/yyyy")),
                           field(21, 16, QStringLiteral("CONSECUTIVO")).right(),
                           field(40, 24, QStringLiteral("NIT"), whole).right(),
                           field(67, 90, QStringLiteral("NOMBRE")),
                           field(width - 30, 30, QStringLiteral("TOTAL"), whole).right()};
    def.summary.height = 12;
    // TOTALGENERAL and REGISTROS are right-aligned in the same 30-wide column as TOTAL.
    def.summary.elements = {
        line(width - 60, 60).at(0.5), text(67, 40, QStringLiteral("Total GENERAL")).strong().at(1.5),
        field(width - 30, 30, QStringLiteral("TOTALGENERAL"), whole).strong().right().at(1.5),
        text(67, 40, QStringLiteral("Total Productos :")).at(6.5),
        field(width - 30, 30, QStringLiteral("REGISTROS")).right().at(6.5)};
    return def;
}

} // namespace purchasing
