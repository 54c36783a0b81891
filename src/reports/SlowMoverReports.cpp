/*
 * Builds the three slow-mover report definitions. Each is a ReportDefinition holding parameters,
 * one SQL text, orderings, a company lookup, a defaults hook and the bands that lay out the rows.
 * Every SQL text takes its :FECHACORTE comparisons from kCut and kAfterCut, so each report treats
 * the cut-off day as a whole day. slowParameters, slowNeeds and endLine are shared helpers. The
 * last-movement report groups its rows by item under a header band, while the other two print one
 * detail row per item. averageValue is exported and feeds the average column of the last-movement
 * item header.
 */
#include "reports/SlowMoverReports.h"

#include "movements/StockBalances.h"
#include "platform/numbers/Format.h"
#include "platform/numbers/Rounding.h"
#include "platform/report/ReportData.h"
#include "reports/BalanceReports.h"
#include "reports/ReportDefaults.h"
#include "reports/ReportHeadings.h"

#include <QDate>

namespace reports {

namespace {

using namespace report;
namespace h = headings;
using T = Parameter::Type;

constexpr const char* kTitle = "PRODUCTOS SIN MOVIMIENTO";
constexpr const char* kEndLine = "* * * * * * FIN DEL REPORTE * * * * * * *";
// The cut-off day as a date, and the day after it: "on or before the cut-off day" takes the whole day.
constexpr const char* kCut = "CAST(:FECHACORTE AS DATE)";
// A line stamped late on the cut-off day, say at 18:00, is still below midnight of the next day,
// so comparing with this keeps it in. kCut works the same way as a lower bound: a date compared
// with timestamps.
constexpr const char* kAfterCut = "DATEADD(1 DAY TO CAST(:FECHACORTE AS DATE))";

// Five parameters are shared by all three reports, in this order. Only the without-movement report
// passes withHasta and gets HASTA as a sixth, the end of its window. ORDEN takes A or # to pick
// one of each report's two orderings, and the code range defaults to 1 through 99999.
std::vector<Parameter> slowParameters(bool withHasta) {
    std::vector<Parameter> p = {
        h::parameter("EMPRESA", T::Text, "Empresa (vacía: la primera por código)", defaults::unset()),
        h::parameter("PRODUCTOI", T::Integer, "Producto inicial", qint64(1)),
        h::parameter("PRODUCTOF", T::Integer, "Producto final", qint64(99999)),
        h::parameter("FECHACORTE", T::Date, "Fecha de corte AAAA-MM-DD (vacía: la de la empresa)",
                     defaults::unset()),
        h::parameter("ORDEN", T::Text, "A alfabético, # por código", QStringLiteral("A"))};
    if (withHasta)
        p.push_back(
            h::parameter("HASTA", T::Date, "Hasta la fecha AAAA-MM-DD (vacía: hoy)", defaults::unset()));
    return p;
}

// Every report here sets cutOff. todayDates stays empty except for the without-movement report,
// which names HASTA in it.
defaults::Needs slowNeeds(QStringList todayDates = {}) {
    defaults::Needs n;
    n.cutOff = true;
    n.todayDates = std::move(todayDates);
    return n;
}

// Reads a band value as a QDate. The callers pass parameter names with their leading colon, as in
// ":FECHACORTE".
QDate day(const BandValues& b, const char* name) {
    return b.value(QString::fromLatin1(name)).toDate();
}

// Closing band of the last-movement and without-movement reports: a rule across the full width
// and, 2 below it, the bold centred end text, in a band 7 high.
Band endLine(double width) {
    Band b;
    b.height = 7;
    b.elements = {line(0, width), text(0, width, QString::fromLatin1(kEndLine)).centered().strong().at(2)};
    return b;
}

} // namespace

// The test is written as !(quantity > 0) so zero, negative and NaN quantities all give 0 instead
// of a division. With value 1000 and quantity 3, the average 333.333… is rounded to 333.33. An
// average of zero or below, from a negative value, comes back unrounded.
double averageValue(double value, double quantity) {
    if (!(quantity > 0)) return 0;
    const double average = value / quantity;
    return average > 0 ? numbers::roundTo(average, 2) : average;
}

// Lists, for each item in the code range, one row per document type whose last movement is on or
// before the cut-off day. The rows sit under an item header with the item's EA quantity and value
// from the cut-off day through :HOY. EA sums are taken per item and type, then SUM OVER PARTITION
// BY PRODUCTO copies the item total onto every type row, turning a missing EA into 0. The outer
// WHERE runs after that: if the item's EA moved after the cut-off day, its EA row is dropped, yet
// the item's other type rows still show the EA total. SI rows never print.
ReportDefinition slowLastMovementReport() {
    ReportDefinition def;
    def.name = QString::fromLatin1(names::kSlowLastMovement);
    def.title = QString::fromLatin1(kTitle);
    def.parameters = slowParameters(false);
    // One grouped pass over the company's lines: the last movement of each item and type, and beside
    // it the item's "EA" from the cut-off day to today, spread over the item's rows. The lines carry
    // their header's date (FECHAMOVIMIENTO), so no header is read; never a query per item, and no
    // grouped table joined per row.
    def.sql =
        QStringLiteral(
            "SELECT F.PRODUCTO, F.DOCUMENTO, F.ULTIMOMOVIMIENTO, PR.NOMBRE, PR.REFERENCIA, PR.UNIDAD, "
            "T.NOMBRE DOCUMENTONOMBRE, F.CANTIDADEA, F.VALOREA, "
            "DATEDIFF(DAY FROM CAST(F.ULTIMOMOVIMIENTO AS DATE) TO CAST(:HOY AS DATE)) DIAS "
            "FROM (SELECT G.PRODUCTO, G.DOCUMENTO, G.ULTIMOMOVIMIENTO, "
            "COALESCE(SUM(G.CANTIDADEA) OVER (PARTITION BY G.PRODUCTO), 0) CANTIDADEA, "
            "COALESCE(SUM(G.VALOREA) OVER (PARTITION BY G.PRODUCTO), 0) VALOREA "
            "FROM (SELECT D.PRODUCTO, D.DOCUMENTO, MAX(D.FECHAMOVIMIENTO) ULTIMOMOVIMIENTO, "
            "SUM(CASE WHEN D.DOCUMENTO = 'EA' AND D.FECHAMOVIMIENTO >= %1 "
            "AND D.FECHAMOVIMIENTO < DATEADD(1 DAY TO CAST(:HOY AS DATE)) THEN D.CANTIDAD END) CANTIDADEA, "
            "SUM(CASE WHEN D.DOCUMENTO = 'EA' AND D.FECHAMOVIMIENTO >= %1 "
            "AND D.FECHAMOVIMIENTO < DATEADD(1 DAY TO CAST(:HOY AS DATE)) THEN D.SUBTOTAL END) VALOREA "
            "FROM MOVIMIENTODETALLE D WHERE D.EMPRESA = :EMPRESA "
            "AND D.PRODUCTO >= :PRODUCTOI AND D.PRODUCTO <= :PRODUCTOF "
            "GROUP BY D.PRODUCTO, D.DOCUMENTO) G) F "
            "LEFT JOIN PRODUCTOS PR ON PR.PRODUCTO = F.PRODUCTO "
            "LEFT JOIN DOCUMENTOS T ON T.DOCUMENTO = F.DOCUMENTO "
            "WHERE F.DOCUMENTO <> 'SI' AND F.ULTIMOMOVIMIENTO < %2")
            .arg(QString::fromLatin1(kCut), QString::fromLatin1(kAfterCut));
    // Both orderings keep an item's rows together, because the name order breaks ties by code. The
    // producto group needs this to start exactly one header per item. Within an item the rows run
    // by document type.
    def.orderParameter = QStringLiteral("ORDEN");
    def.orderings = {
        {QStringLiteral("A"), QStringLiteral("Alfabetico"),
         QStringLiteral("PR.NOMBRE, F.PRODUCTO, F.DOCUMENTO")},
        {QStringLiteral("#"), QStringLiteral("Por Codigo"), QStringLiteral("F.PRODUCTO, F.DOCUMENTO")}};
    def.lookups = {h::companyLookup(false)};
    def.hook = defaults::hook(slowNeeds());
    // This width sizes the page header, the rule under the column titles and the end band. The
    // column x positions below are fixed numbers.
    const double width = def.contentSize().width();
    def.pageHeader =
        h::pageHeader(width, {text(0, 0, def.title).strong(), computed(0, 0, [](const BandValues& b) {
                                  // N is the count of days from the cut-off day to the day the
                                  // report is printed. A cut-off 45 days back prints "De mas de 45
                                  // Dias"; a cut-off after the print day gives a negative N.
                                  return QStringLiteral("De mas de %1 Dias")
                                      .arg(day(b, ":FECHACORTE").daysTo(b.data().printedAt().date()));
                              })});
    def.columnHeader.height = 10;
    // Each title is two lines at the same x, the second 4 below. The three figure columns at 136,
    // 158 and 178 line up with the right-aligned fields of the item header, not with the detail
    // band.
    def.columnHeader.elements = {text(0, 18, QStringLiteral("Código")).strong(),
                                 text(0, 18, QStringLiteral("Producto")).strong().at(4),
                                 text(20, 70, QStringLiteral("Nombre Producto")).strong(),
                                 text(92, 28, QStringLiteral("Referencia")).strong(),
                                 text(122, 12, QStringLiteral("Unidad")).strong(),
                                 text(136, 20, QStringLiteral("Cantidad")).strong().right(),
                                 text(136, 20, QStringLiteral("Movimiento")).strong().right().at(4),
                                 text(158, 18, QStringLiteral("Valor")).strong().right(),
                                 text(158, 18, QStringLiteral("Total")).strong().right().at(4),
                                 text(178, 18, QStringLiteral("Valor")).strong().right(),
                                 text(178, 18, QStringLiteral("Promedio")).strong().right().at(4),
                                 line(0, width).at(8.5)};
    // A header band starts whenever PRODUCTO changes, and its figures come from the item's first
    // row. That is enough because the window sums put the same EA totals on every row of an item.
    Group item;
    item.name = QStringLiteral("producto");
    item.columns = {QStringLiteral("PRODUCTO")};
    item.header.height = 5.5;
    item.header.elements = {
        field(0, 18, QStringLiteral("PRODUCTO")).strong().at(1),
        field(20, 70, QStringLiteral("NOMBRE")).strong().at(1),
        field(92, 28, QStringLiteral("REFERENCIA")).at(1),
        field(122, 12, QStringLiteral("UNIDAD")).at(1),
        field(136, 20, QStringLiteral("CANTIDADEA"), QString::fromLatin1(h::kAmount)).right().at(1),
        field(158, 18, QStringLiteral("VALOREA"), QString::fromLatin1(h::kAmount)).right().at(1),
        computed(
            178, 18,
            [](const BandValues& b) {
                // Average of the EA window: VALOREA over CANTIDADEA, or 0 when no EA quantity
                // above zero was counted.
                return averageValue(b.number(QStringLiteral("VALOREA")),
                                    b.number(QStringLiteral("CANTIDADEA")));
            },
            QString::fromLatin1(h::kAmount))
            .right()
            .at(1)};
    def.groups = {item};
    def.detail.height = 4.5;
    // One line per document type of the item, indented under the item header: the type code and
    // name, its last movement date and the DIAS counted from that date to :HOY.
    def.detail.elements = {
        field(20, 10, QStringLiteral("DOCUMENTO")), field(32, 58, QStringLiteral("DOCUMENTONOMBRE")),
        field(92, 28, QStringLiteral("ULTIMOMOVIMIENTO"), QStringLiteral("dd mmm yyyy")),
        computed(122, 74, [](const BandValues& b) {
            return QStringLiteral("Dias Sin Movimiento %1").arg(b.value(QStringLiteral("DIAS")).toLongLong());
        })};
    def.summary = endLine(width);
    return def;
}

// Lists the items in the code range that have no line of the company from the start of the cut-off
// day to the end of the HASTA day, including items with no lines at all. Rows come straight from
// PRODUCTOS, so neither balances nor dates are shown.
ReportDefinition slowWithoutMovementReport() {
    ReportDefinition def;
    def.name = QString::fromLatin1(names::kSlowWithoutMovement);
    def.title = QString::fromLatin1(kTitle);
    // This is the only report with the HASTA parameter, which closes the window searched for
    // movements.
    def.parameters = slowParameters(true);
    // Each item's lines of the company are read by item and date (IX_MOVDET_PRODUCTO_EMP_FECHA).
    def.sql =
        QStringLiteral("SELECT P.PRODUCTO, P.NOMBRE, P.REFERENCIA FROM PRODUCTOS P "
                       "WHERE P.PRODUCTO >= :PRODUCTOI AND P.PRODUCTO <= :PRODUCTOF "
                       "AND NOT EXISTS (SELECT 1 FROM MOVIMIENTODETALLE D WHERE D.PRODUCTO = P.PRODUCTO "
                       "AND D.EMPRESA = :EMPRESA AND D.FECHAMOVIMIENTO >= %1 "
                       "AND D.FECHAMOVIMIENTO < DATEADD(1 DAY TO CAST(:HASTA AS DATE)))")
            .arg(QString::fromLatin1(kCut));
    def.orderParameter = QStringLiteral("ORDEN");
    def.orderings = {
        {QStringLiteral("A"), QStringLiteral("Alfabetico"), QStringLiteral("P.NOMBRE, P.PRODUCTO")},
        {QStringLiteral("#"), QStringLiteral("Por Codigo"), QStringLiteral("P.PRODUCTO")}};
    def.lookups = {h::companyLookup(false)};
    // HASTA is passed as a today date, the only one in these reports.
    def.hook = defaults::hook(slowNeeds({QStringLiteral("HASTA")}));
    const double width = def.contentSize().width();
    def.pageHeader =
        h::pageHeader(width, {text(0, 0, def.title).strong(), computed(0, 0, [](const BandValues& b) {
                                  // Both ends of the searched window print with the same mask, the
                                  // cut-off day first and HASTA second.
                                  const QString mask = QStringLiteral("dd mmm yyyy");
                                  return QStringLiteral("Entre El Periodo %1 a %2")
                                      .arg(numbers::formatDate(day(b, ":FECHACORTE"), mask),
                                           numbers::formatDate(day(b, ":HASTA"), mask));
                              })});
    def.columnHeader.height = 10;
    // Código and Producto stack in the first column, 4 apart. The detail fields below use the same
    // x positions 0, 24 and 128.
    def.columnHeader.elements = {text(0, 20, QStringLiteral("Código")).strong(),
                                 text(0, 20, QStringLiteral("Producto")).strong().at(4),
                                 text(24, 100, QStringLiteral("Nombre Producto")).strong(),
                                 text(128, 50, QStringLiteral("Referencia")).strong(),
                                 line(0, width).at(8.5)};
    def.detail.height = 4.5;
    def.detail.elements = {field(0, 20, QStringLiteral("PRODUCTO")), field(24, 100, QStringLiteral("NOMBRE")),
                           field(128, 50, QStringLiteral("REFERENCIA"))};
    def.summary = endLine(width);
    return def;
}

// Lists each item whose last movement on or before the cut-off day is more than 60 days before
// that day, with its quantity and value at cost at the cut-off day. Movement rows carry a date
// with null figures, and balance rows carry a null date with the figures. The outer GROUP BY lets
// MAX keep the date and SUM keep the figures, since aggregates skip nulls. An item found only in
// the balances ends with a null date, fails the final WHERE and is not listed.
ReportDefinition slowDaysReport() {
    ReportDefinition def;
    def.name = QString::fromLatin1(names::kSlowDays);
    def.title = QStringLiteral("SALDOS DE PRODUCTOS");
    // In the SQL below, DIAS counts both ends. A last movement 61 days before the cut-off day
    // gives DATEDIFF 61 and DIAS 62, and is listed because it falls before the day 60 days back. A
    // last movement on that day itself, at any hour, is not below it and drops out.
    def.parameters = slowParameters(false);
    // Each item once: its last movement up to the cut-off day (a grouped read of the company's lines by
    // item and date) and its quantity and value at cost at that day from the stored stock periods. The
    // two grouped reads are put side by side and grouped once more by item, so each is read once: an
    // outer join to the balances would read them again for every item.
    def.sql = QStringLiteral("SELECT L.PRODUCTO, P.NOMBRE, P.REFERENCIA, P.UNIDAD, L.ULTIMOMOVIMIENTO, "
                             "DATEDIFF(DAY FROM CAST(L.ULTIMOMOVIMIENTO AS DATE) TO %1) + 1 DIAS, "
                             "COALESCE(L.CANTIDAD, 0) CANTIDAD, COALESCE(L.VALOR, 0) VALOR "
                             "FROM (SELECT X.PRODUCTO, MAX(X.ULTIMOMOVIMIENTO) ULTIMOMOVIMIENTO, "
                             "SUM(X.CANTIDAD) CANTIDAD, SUM(X.VALOR) VALOR FROM ("
                             "SELECT D.PRODUCTO, MAX(D.FECHAMOVIMIENTO) ULTIMOMOVIMIENTO, "
                             "CAST(NULL AS DOUBLE PRECISION) CANTIDAD, CAST(NULL AS DOUBLE PRECISION) VALOR "
                             "FROM MOVIMIENTODETALLE D WHERE D.EMPRESA = :EMPRESA "
                             "AND D.PRODUCTO >= :PRODUCTOI AND D.PRODUCTO <= :PRODUCTOF "
                             "AND D.FECHAMOVIMIENTO < %2 GROUP BY D.PRODUCTO "
                             "UNION ALL "
                             "SELECT B.PRODUCTO, CAST(NULL AS TIMESTAMP), B.CANTIDAD, B.VALOR FROM (%3) B"
                             ") X GROUP BY X.PRODUCTO) L "
                             "LEFT JOIN PRODUCTOS P ON P.PRODUCTO = L.PRODUCTO "
                             "WHERE L.ULTIMOMOVIMIENTO < DATEADD(-60 DAY TO %1)")
                  .arg(QString::fromLatin1(kCut), QString::fromLatin1(kAfterCut),
                       movements::StockBalances::balancesAtSql(QString::fromLatin1(kCut)));
    // The GROUP BY leaves one row per item, so the orderings only choose between name and code.
    // ORDEN also picks the wording of the page header.
    def.orderParameter = QStringLiteral("ORDEN");
    def.orderings = {
        {QStringLiteral("A"), QStringLiteral("Alfabetico"), QStringLiteral("P.NOMBRE, L.PRODUCTO")},
        {QStringLiteral("#"), QStringLiteral("Por Codigo"), QStringLiteral("L.PRODUCTO")}};
    def.lookups = {h::companyLookup(false)};
    def.hook = defaults::hook(slowNeeds());
    const double width = def.contentSize().width();
    def.pageHeader = h::pageHeader(
        width, {computed(0, 0,
                         [](const BandValues& b) {
                             // # prints NUMERICO; anything else, A included, prints ALFABETICO.
                             return QStringLiteral("SALDOS DE PRODUCTOS ") +
                                    (b.text(QStringLiteral(":ORDEN")) == QLatin1String("#")
                                         ? QStringLiteral("NUMERICO")
                                         : QStringLiteral("ALFABETICO"));
                         })
                    .strong(),
                computed(0, 0, [](const BandValues& b) {
                    return QStringLiteral("Fecha de Corte : ") +
                           numbers::formatDate(day(b, ":FECHACORTE"), QStringLiteral("dd/mm/yyyy"));
                })});
    def.columnHeader.height = 14;
    // The Saldos caption spans x 132 to 196, over Cantidad, Promedio and Valor. Every other title
    // sits 4 below it, and "Días sin" over "Mvto" stack in the same column.
    def.columnHeader.elements = {text(132, 64, QStringLiteral("<--------- Saldos ---------->")).centered(),
                                 text(0, 16, QStringLiteral("Código")).strong().at(4),
                                 text(18, 56, QStringLiteral("Producto")).strong().at(4),
                                 text(76, 26, QStringLiteral("Referencia")).strong().at(4),
                                 text(104, 12, QStringLiteral("Unidad")).strong().at(4),
                                 text(117, 15, QStringLiteral("Días sin")).strong().right().at(4),
                                 text(117, 15, QStringLiteral("Mvto")).strong().right().at(8),
                                 text(133, 19, QStringLiteral("Cantidad")).strong().right().at(4),
                                 text(154, 18, QStringLiteral("Promedio")).strong().right().at(4),
                                 text(174, 22, QStringLiteral("Valor")).strong().right().at(4),
                                 line(0, width).at(12.5)};
    def.detail.height = 4.5;
    def.detail.elements = {
        field(0, 16, QStringLiteral("PRODUCTO")),
        field(18, 56, QStringLiteral("NOMBRE")),
        field(76, 26, QStringLiteral("REFERENCIA")),
        field(104, 12, QStringLiteral("UNIDAD")),
        field(117, 15, QStringLiteral("DIAS")).right(),
        field(133, 19, QStringLiteral("CANTIDAD"), QString::fromLatin1(h::kAmount)).right(),
        computed(
            154, 18,
            [](const BandValues& b) {
                // The average here comes from balanceAverage rather than this file's averageValue.
                return balanceAverage(b.number(QStringLiteral("CANTIDAD")),
                                      b.number(QStringLiteral("VALOR")));
            },
            QString::fromLatin1(h::kAmount))
            .right(),
        field(174, 22, QStringLiteral("VALOR"), QString::fromLatin1(h::kAmount)).right()};
    // Each detail row is one item, so TPRODUCTOS counts items and TVALOR adds their values at
    // cost.
    def.totals = {{QStringLiteral("TVALOR"), Total::Kind::Sum, QStringLiteral("VALOR")},
                  {QStringLiteral("TPRODUCTOS"), Total::Kind::Count}};
    def.summary.height = 11;
    def.summary.elements = {
        line(0, width), text(18, 40, QStringLiteral("Total  GENERAL")).strong().at(1),
        field(174, 22, QStringLiteral("TVALOR"), QString::fromLatin1(h::kAmount)).right().strong().at(1),
        text(18, 40, QStringLiteral("Total  Productos :")).strong().at(5.5),
        field(60, 20, QStringLiteral("TPRODUCTOS")).strong().at(5.5)};
    return def;
}

} // namespace reports
