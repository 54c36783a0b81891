// "COSTO PROMEDIO ORDEN ALFABETICO": each item a company moved up to a date, with its stock then, its
// average cost (the value over the quantity of its entry lines of that company up to the date,
// rounded to two decimals; 0 when there is none) and the stock's value at that cost.

#include "platform/numbers/Format.h"
#include "platform/numbers/Rounding.h"
#include "platform/report/ReportData.h"
#include "purchasing/reports/OrderReportParts.h"
#include "purchasing/reports/PurchasingReports.h"

namespace purchasing {

using namespace report;
namespace parts = orderReports;

ReportDefinition averageCostAtDateReport() {
    ReportDefinition def;
    def.name = reportNames::kAverageCostAtDate;
    def.title = QStringLiteral("COSTO PROMEDIO ORDEN ALFABETICO");
    def.parameters = {
        parts::company(),
        {QStringLiteral("FECHA"), Parameter::Type::Date, QStringLiteral("Fecha de corte (incluida)"), {}}};
    // The inner query groups the company's movement lines dated up to and including FECHA by item.
    // SALDO sums every quantity, while entry value and quantity sum only positive-quantity lines
    // and are NULL for an item with none. The LEFT JOIN keeps items missing from PRODUCTOS.
    def.sql = QStringLiteral("SELECT X.PRODUCTO, P.NOMBRE, P.REFERENCIA, X.SALDO, X.ULTIMOMOVIMIENTO, "
                             "X.VALORENTRADAS, X.CANTIDADENTRADAS "
                             "FROM (SELECT D.PRODUCTO, SUM(D.CANTIDAD) SALDO, MAX(M.FECHA) ULTIMOMOVIMIENTO, "
                             "SUM(CASE WHEN D.CANTIDAD > 0 THEN D.SUBTOTAL END) VALORENTRADAS, "
                             "SUM(CASE WHEN D.CANTIDAD > 0 THEN D.CANTIDAD END) CANTIDADENTRADAS "
                             "FROM MOVIMIENTO M JOIN MOVIMIENTODETALLE D ON D.EMPRESA = M.EMPRESA AND "
                             "D.DOCUMENTO = M.DOCUMENTO AND "
                             "D.CONSECUTIVO = M.CONSECUTIVO WHERE M.EMPRESA = :EMPRESA AND M.FECHA < "
                             "DATEADD(1 DAY TO CAST(:FECHA AS "
                             "DATE)) GROUP BY D.PRODUCTO) X LEFT JOIN PRODUCTOS P ON P.PRODUCTO = X.PRODUCTO "
                             "ORDER BY P.NOMBRE, X.PRODUCTO");
    def.lookups = {parts::headingLookup(false)};
    def.hook = [](HookContext& ctx) {
        // Only detail rows carry the columns to derive from; other events are left alone.
        if (ctx.event() != HookContext::Event::Detail) return;
        const double quantity = ctx.number(QStringLiteral("CANTIDADENTRADAS"));
        // Entries of 10 units worth 125 and 20 units worth 260 give 385 / 30 = 12.8333, rounded to
        // 12.83. When the entry quantity is not positive, as for an item that only left stock, the
        // cost is 0.
        const double cost =
            quantity > 0 ? numbers::roundTo(ctx.number(QStringLiteral("VALORENTRADAS")) / quantity, 2) : 0.0;
        ctx.set(QStringLiteral("COSTOPROMEDIO"), cost);
        // VALOR uses the rounded cost, so a stock of 25 at 12.83 gives 320.75; a negative stock
        // gives a negative value.
        ctx.set(QStringLiteral("VALOR"), ctx.number(QStringLiteral("SALDO")) * cost);
    };
    def.totals = {{QStringLiteral("TOTALVALOR"), Total::Kind::Sum, QStringLiteral("VALOR"), {}}};

    // Columns are placed in the units of contentSize, with the value column ending at the right
    // edge (width − 24 plus 24).
    const double width = def.contentSize().width();
    const QString whole = QString::fromLatin1(parts::kWhole);
    // The heading shows the cut-off date taken from the :FECHA parameter.
    def.pageHeader =
        parts::pageHeader(width, def.title, {computed(0, 0, [](const BandValues& b) -> QVariant {
                              return QStringLiteral("A Fecha : ") +
                                     numbers::formatDate(b.value(QStringLiteral(":FECHA")).toDate(),
                                                         QStringLiteral("dd mmm yyyy"));
                          })});
    // The caption row is 6 high with its rule at 5, just above the 4.5-high detail rows.
    def.columnHeader.height = 6;
    def.columnHeader.elements = {text(0, 16, QStringLiteral("Producto")).strong().right(),
                                 text(18, 80, QStringLiteral("Nombre")).strong(),
                                 text(99, 28, QStringLiteral("Referencia")).strong(),
                                 text(128, 22, QStringLiteral("Costo Promedio")).strong().right(),
                                 text(151, 20, QStringLiteral("Saldo")).strong().right(),
                                 text(width - 24, 24, QStringLiteral("Valor")).strong().right(),
                                 line(0, width).at(5)};
    def.detail.height = 4.5;
    def.detail.elements = {field(0, 16, QStringLiteral("PRODUCTO")).right(),
                           field(18, 80, QStringLiteral("NOMBRE")),
                           field(99, 28, QStringLiteral("REFERENCIA")),
                           field(128, 22, QStringLiteral("COSTOPROMEDIO"), whole).right(),
                           field(151, 20, QStringLiteral("SALDO"), whole).right(),
                           field(width - 24, 24, QStringLiteral("VALOR"), whole).right()};
    def.summary.height = 7;
    def.summary.elements = {
        line(width - 50, 50).at(0.5), text(99, 40, QStringLiteral("Total")).strong().at(1.5),
        field(width - 40, 40, QStringLiteral("TOTALVALOR"), whole).strong().right().at(1.5)};
    return def;
}

} // namespace purchasing
