// The layout both pending-order lists share.

#include "purchasing/reports/PendingOrdersLayout.h"
#include "platform/numbers/Rounding.h"
#include "platform/report/ReportData.h"
#include "purchasing/reports/OrderReportParts.h"

namespace purchasing::orderReports {

using namespace report;
namespace parts = orderReports;

namespace {

// The received value, and what is still pending of the quantity and the value.
void pendingValues(HookContext& ctx) {
    // Values are computed only for detail rows. Header and summary events leave the row's fields
    // untouched.
    if (ctx.event() != HookContext::Event::Detail) return;
    const double recibida = ctx.number(QStringLiteral("RECIBIDA"));
    // The received value is quantity × unit price, rounded to cents. For example, RECIBIDA 3 at
    // PRECIOUNIDAD 1234.567 gives 3703.70. With SUBTOTAL 12345.67, VALORPENDIENTE is then 8641.97.
    const double recibido = numbers::roundTo(recibida * ctx.number(QStringLiteral("PRECIOUNIDAD")), 2);
    ctx.set(QStringLiteral("VALORRECIBIDO"), recibido);
    // The SQL turns a null RECIBIDA into 0, so a line with nothing received shows its whole
    // quantity and SUBTOTAL as pending.
    ctx.set(QStringLiteral("CANTIDADPENDIENTE"), ctx.number(QStringLiteral("CANTIDAD")) - recibida);
    ctx.set(QStringLiteral("VALORPENDIENTE"), ctx.number(QStringLiteral("SUBTOTAL")) - recibido);
}

} // namespace

// The page is landscape at font 7 to fit sixteen columns. The parameters are company, period and
// ORDEN, with no supplier or item range.
ReportDefinition pendingOrdersLayout(const QString& name, const QString& title, bool directConsumption) {
    ReportDefinition def;
    def.name = name;
    def.title = title;
    def.orientation = QPageLayout::Landscape;
    def.fontSize = 7;
    def.parameters = {parts::company()};
    for (Parameter& p : parts::period())
        def.parameters.push_back(std::move(p));
    // The default "O" orders by order number and line.
    def.parameters.push_back({QStringLiteral("ORDEN"), Parameter::Type::Text, QStringLiteral("Tipo de orden"),
                              QStringLiteral("O")});
    def.orderParameter = QStringLiteral("ORDEN");
    // These ordering texts use V.-qualified columns because the query is not wrapped in a derived
    // table.
    def.orderings = {
        {QStringLiteral("O"), QStringLiteral("Orden de Compra"), QStringLiteral("V.CONSECUTIVO, V.LINEA")},
        {QStringLiteral("P"), QStringLiteral("Producto"),
         QStringLiteral("V.PRODUCTO, V.CONSECUTIVO, V.LINEA")},
        {QStringLiteral("N"), QStringLiteral("Proveedor"),
         QStringLiteral("V.PROVEEDOR, V.CONSECUTIVO, V.LINEA")}};
    // The <> keeps every line whose received quantity differs from the ordered one, over-receipt
    // included. The equality V.GRUPO = 'Q' drops lines with a null group, while the COALESCE in
    // the other branch counts a null group as not 'Q'.
    def.sql =
        QStringLiteral("SELECT V.CONSECUTIVO, V.LINEA, V.FECHA, V.PROVEEDOR, T.NOMBRE NOMBREPROVEEDOR, "
                       "V.PRODUCTO, V.NOMBRE, V.REFERENCIA, V.UNIDADCOMPRA, V.OBSERVACIONES, V.CANTIDAD, "
                       "V.SUBTOTAL, COALESCE(V.RECIBIDA, 0) RECIBIDA, V.PRECIOUNIDAD "
                       "FROM MOVIMIENTOORDENCOMPRA V LEFT JOIN PROVEEDORES T ON T.NIT = V.PROVEEDOR "
                       "WHERE V.EMPRESA = :EMPRESA AND ") +
        parts::periodCondition(QStringLiteral("V.FECHA")) +
        QStringLiteral(" AND COALESCE(V.CANTIDAD, 0) <> COALESCE(V.RECIBIDA, 0) AND ") +
        (directConsumption ? QStringLiteral("V.GRUPO = 'Q'")
                           : QStringLiteral("COALESCE(V.GRUPO, '') <> 'Q'"));
    def.lookups = {parts::headingLookup(true)};
    // TOTALRECIBIDO and TOTALPENDIENTE sum fields that exist only because this hook sets them.
    def.hook = pendingValues;
    def.totals = {{QStringLiteral("TOTALSOLICITADO"), Total::Kind::Sum, QStringLiteral("SUBTOTAL"), {}},
                  {QStringLiteral("TOTALRECIBIDO"), Total::Kind::Sum, QStringLiteral("VALORRECIBIDO"), {}},
                  {QStringLiteral("TOTALPENDIENTE"), Total::Kind::Sum, QStringLiteral("VALORPENDIENTE"), {}}};

    const double width = def.contentSize().width();
    const QString whole = QString::fromLatin1(parts::kWhole);
    def.pageHeader = parts::pageHeader(width, title, {computed(0, 0, [](const BandValues& b) {
                                           return parts::rangeText(b, QStringLiteral("dd/mm/yyyy"));
                                       })});

    // x, width, title, value, mask (numbers are right-aligned)
    struct Col {
        double x, w;
        const char* title;
        const char* name;
        const char* mask;
    };
    const double n = 15.5; // each number column
    // Six number columns fill the right edge, so q0 = width − 93. If width were 260, q0 would be
    // 167 and Observaciones would get 19.5.
    const double q0 = width - 6 * n;
    const Col cols[] = {{0, 10, "Orden", "CONSECUTIVO", nullptr},
                        {10.5, 5, "Lin", "LINEA", nullptr},
                        {16, 15, "Fecha", "FECHA", "yyyy mm dd"},
                        {31.5, 17, "Nit", "PROVEEDOR", parts::kWhole},
                        {49.5, 30, "Proveedor", "NOMBREPROVEEDOR", nullptr},
                        {80, 12, "Producto", "PRODUCTO", nullptr},
                        {92.5, 32, "Nombre", "NOMBRE", nullptr},
                        {125, 15, "Referencia", "REFERENCIA", nullptr},
                        {140.5, 6, "Und", "UNIDADCOMPRA", nullptr},
                        {147, q0 - 147.5, "Observaciones", "OBSERVACIONES", nullptr},
                        {q0, n, "Cantidad", "CANTIDAD", parts::kQuantity},
                        {q0 + n, n, "Valor", "SUBTOTAL", parts::kWhole},
                        {q0 + 2 * n, n, "Cantidad", "RECIBIDA", parts::kQuantity},
                        {q0 + 3 * n, n, "Valor", "VALORRECIBIDO", parts::kWhole},
                        {q0 + 4 * n, n, "Cantidad", "CANTIDADPENDIENTE", parts::kQuantity},
                        {q0 + 5 * n, n, "Valor", "VALORPENDIENTE", parts::kWhole}};
    // The height of 10 holds the group titles at the top, the column titles at 4.5 and the rule at
    // 9.
    def.columnHeader.height = 10;
    def.columnHeader.elements = {
        text(q0, 2 * n, QStringLiteral("S O L I C I T A D O S")).centered().strong(),
        text(q0 + 2 * n, 2 * n, QStringLiteral("R E C I B I D O S")).centered().strong(),
        text(q0 + 4 * n, 2 * n, QStringLiteral("P E N D I E N T E S")).centered().strong()};
    for (const Col& c : cols) {
        // Fecha has a mask but sits at x 16, so the x ≥ 31 test keeps the date left-aligned. Nit,
        // at 31.5, and every quantity and value go right.
        const bool number = c.mask && c.x >= 31;
        Element title = text(c.x, c.w, QString::fromUtf8(c.title)).strong().at(4.5);
        def.columnHeader.elements.push_back(number ? std::move(title).right() : std::move(title));
        Element value = field(c.x, c.w, QLatin1String(c.name), c.mask ? QLatin1String(c.mask) : QString());
        def.detail.elements.push_back(number ? std::move(value).right() : std::move(value));
    }
    def.columnHeader.elements.push_back(line(0, width).at(9));
    def.detail.height = 4;

    def.summary.height = 16;
    // cols[11], cols[13] and cols[15] are the SUBTOTAL, VALORRECIBIDO and VALORPENDIENTE columns.
    // Reordering cols moves these totals.
    def.summary.elements = {
        line(q0, width - q0).at(0.5),
        text(0, 80, QStringLiteral("Totales  GENERAL .................")).strong().at(1.5),
        field(cols[11].x, n, QStringLiteral("TOTALSOLICITADO"), whole).strong().right().at(1.5),
        field(cols[13].x, n, QStringLiteral("TOTALRECIBIDO"), whole).strong().right().at(1.5),
        field(cols[15].x, n, QStringLiteral("TOTALPENDIENTE"), whole).strong().right().at(1.5),
        text(0, width, QStringLiteral("* * * * *  FIN DEL REPORTE  * * * * * ")).centered().at(8)};
    return def;
}

} // namespace purchasing::orderReports
