// The layout both comparisons of the consultations share.

#include "purchasing/reports/ComparisonLayout.h"
#include "platform/numbers/Format.h"
#include "platform/report/ReportData.h"
#include "purchasing/reports/OrderReportParts.h"

namespace purchasing::orderReports {

using namespace report;
namespace parts = orderReports;

// Builds the shared comparison layout: one row per line, the compared column named by `against`,
// and a computed balance in the last column, which takes the remaining width.
ReportDefinition comparisonLayout(const QString& name, const QString& title, const QString& sql,
                                  const char* against, const char* againstTitle) {
    ReportDefinition def;
    def.name = name;
    def.title = title;
    def.parameters = {parts::company()};
    def.sql = sql;
    def.lookups = {parts::headingLookup(false)};
    const double width = def.contentSize().width();
    def.pageHeader = parts::pageHeader(width, title, {});
    // Copied into a QString so the balance lambda owns its own copy of the column name after this
    // function returns.
    const QString other = QLatin1String(against);
    struct Col {
        double x, w;
        const char* title;
        bool right;
    };
    const Col cols[] = {
        {0, 14, "Numero", true},    {16, 20, "Fecha", false},      {37, 7, "Lin", true},
        {46, 14, "Producto", true}, {62, 58, "Nombre", false},     {121, 20, "Cantidad", true},
        {142, 22, "Valor", true},   {165, 16, againstTitle, true}, {182, width - 182, "Saldo", true}};
    def.columnHeader.height = 6;
    // Each title takes its column's alignment flag, so the headings line up with the values below
    // them.
    for (const Col& c : cols) {
        Element t = text(c.x, c.w, QString::fromUtf8(c.title)).strong();
        def.columnHeader.elements.push_back(c.right ? std::move(t).right() : std::move(t));
    }
    def.columnHeader.elements.push_back(line(0, width).at(5));
    def.detail.height = 4.5;
    def.detail.elements = {
        field(cols[0].x, cols[0].w, QStringLiteral("CONSECUTIVO")).right(),
        field(cols[1].x, cols[1].w, QStringLiteral("FECHA"), QStringLiteral("dd/mm/yyyy")),
        field(cols[2].x, cols[2].w, QStringLiteral("LINEA")).right(),
        field(cols[3].x, cols[3].w, QStringLiteral("PRODUCTO")).right(),
        field(cols[4].x, cols[4].w, QStringLiteral("NOMBRE")),
        field(cols[5].x, cols[5].w, QStringLiteral("CANTIDAD")).right(),
        field(cols[6].x, cols[6].w, QStringLiteral("SUBTOTAL"), QStringLiteral("###,###.00")).right(),
        field(cols[7].x, cols[7].w, other).right(),
        computed(cols[8].x, cols[8].w, [other](const BandValues& b) -> QVariant {
            // The balance is the line quantity minus the compared column: a CANTIDAD of 10 against
            // 4 prints 6.
            return numbers::formatValue(b.number(QStringLiteral("CANTIDAD")) - b.number(other));
        }).right()};
    return def;
}

} // namespace purchasing::orderReports
