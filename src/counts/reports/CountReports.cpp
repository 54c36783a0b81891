/*
 * Defines the count's printed reports and adds them to the report registry: the cards, three blind
 * recount lists, the adjustment sheet, the count sheet and the scan-difference list. Each builder
 * fills a ReportDefinition with a name from the report-name constants, parameters, a query bound
 * to :EMPRESA and bands whose elements are placed by x, width and a vertical offset. The lists
 * share one page header fed by companyLookup, and the two sheets add a group on the code's first
 * character with group and general totals.
 */
#include "counts/reports/CountReports.h"

#include "counts/CardBalances.h"
#include "counts/CountReportNames.h"
#include "platform/numbers/Format.h"
#include "platform/numbers/Rounding.h"
#include "platform/report/Registry.h"
#include "platform/report/ReportData.h"
#include "platform/report/ReportDefinition.h"

namespace counts {

namespace {

using namespace report;

// The numeric mask every figure column of the sheets and the difference list uses.
constexpr const char* kMask = "###,###.00";

QString mask() {
    return QString::fromLatin1(kMask);
}

// The company parameter every report takes; its name is what :EMPRESA refers to in the queries and
// in the lookup.
Parameter company() {
    return {QStringLiteral("EMPRESA"), Parameter::Type::Text, QStringLiteral("Empresa")};
}

// The counted company's name and phones head the count's lists, not the installation's profile.
Lookup companyLookup() {
    // The aliases EMPRESANOMBRE and EMPRESATELEFONOS are the field names countPageHeader prints.
    return {QStringLiteral("SELECT NOMBRE EMPRESANOMBRE, TELEFONOS EMPRESATELEFONOS FROM EMPRESAS "
                           "WHERE EMPRESA = :EMPRESA"),
            {}};
}

Band countPageHeader(const QString& title, double width) {
    // Name and phones sit on the left, page and print date in the right 45, the title on a third
    // line at 11; the height of 18 holds that title's 5.
    Band b;
    b.elements = {field(0, width - 50, QStringLiteral("EMPRESANOMBRE")).strong().size(10).tall(5),
                  text(width - 45, 20, QStringLiteral("Página :")).right(),
                  pageNumber(width - 24, 24).right(),
                  field(0, width - 50, QStringLiteral("EMPRESATELEFONOS")).at(5),
                  text(width - 45, 20, QStringLiteral("Fecha:")).right().at(5),
                  printDate(width - 24, 24).right().at(5),
                  text(0, width, title).centered().strong().size(10).tall(5).at(11)};
    b.height = 18;
    return b;
}

QVariant nameAndReference(const BandValues& b) {
    // Name and reference, each trimmed, joined by two spaces in one column.
    return b.text(QStringLiteral("NOMBRE")).trimmed() + QStringLiteral("  ") +
           b.text(QStringLiteral("REFERENCIA")).trimmed();
}

// The card: three identical copies side by side, one per count, to be cut apart. The balance is not
// printed, so the count is not led by it.
ReportDefinition cardsReport() {
    ReportDefinition def;
    def.name = QString::fromLatin1(names::kCards);
    def.title = QStringLiteral("TARJETAS DE INVENTARIO");
    def.parameters = {
        company(),
        {QStringLiteral("PI"), Parameter::Type::Integer, QStringLiteral("Producto Inicial"), qint64(1)},
        {QStringLiteral("PF"), Parameter::Type::Integer, QStringLiteral("Producto Final"), qint64(999999)}};
    // One row per card in card-number order; the left joins keep a card whose item or company row
    // is missing, with a null name.
    def.sql = QStringLiteral("SELECT T.CONSECUTIVO, T.FECHA, T.CODIGO, T.UNIDAD, T.PRODUCTO, P.NOMBRE, "
                             "E.NOMBRE EMPRESANOMBRE FROM TARJETASINVENTARIO T "
                             "LEFT JOIN PRODUCTOS P ON P.CODIGO = T.CODIGO "
                             "LEFT JOIN EMPRESAS E ON E.EMPRESA = T.EMPRESA "
                             "WHERE T.EMPRESA = :EMPRESA AND T.PRODUCTO >= :PI AND T.PRODUCTO <= :PF "
                             "ORDER BY T.CONSECUTIVO");
    def.orientation = QPageLayout::Landscape;
    def.margin = 8;
    const double width = def.contentSize().width();
    // Example: a content width of 280 gives copies about 93.3 wide; each starts 2 in and is 6
    // narrower, leaving 6 between copies to cut along.
    const double copy = width / 3;
    def.detail.height = 58;
    // Copy i carries count i's heading, so the three copies differ only there.
    const char* const counts[3] = {"PRIMER CONTEO", "SEGUNDO CONTEO", "TERCER CONTEO"};
    for (int i = 0; i < 3; ++i) {
        const double x = i * copy + 2;
        const double w = copy - 6;
        auto& e = def.detail.elements;
        e.push_back(line(x, w).at(1));
        e.push_back(text(x, w, QStringLiteral("TARJETA DE INVENTARIO")).centered().strong().size(9).at(2));
        e.push_back(text(x, w, QString::fromLatin1(counts[i])).centered().at(6.5));
        e.push_back(field(x, w, QStringLiteral("EMPRESANOMBRE")).centered().strong().at(11));
        e.push_back(field(x, w, QStringLiteral("FECHA"), QStringLiteral("dd      mmmm     yyyy"))
                        .centered()
                        .at(15.5));
        e.push_back(text(x, 16, QStringLiteral("Tarjeta No.")).at(21));
        e.push_back(field(x + 17, 20, QStringLiteral("CONSECUTIVO")).strong().size(10).tall(5).at(20.5));
        e.push_back(text(x, 16, QStringLiteral("Código")).at(26));
        e.push_back(field(x + 17, w - 17, QStringLiteral("CODIGO")).strong().at(26));
        e.push_back(text(x, 16, QStringLiteral("Producto")).at(30.5));
        // The name wraps in a box 8.5 tall, ending at 39, just above the Unidad line at 39.5.
        e.push_back(field(x + 17, w - 17, QStringLiteral("NOMBRE")).wrapped().tall(8.5).at(30.5));
        e.push_back(text(x, 16, QStringLiteral("Unidad")).at(39.5));
        e.push_back(field(x + 17, 20, QStringLiteral("UNIDAD")).at(39.5));
        e.push_back(text(x, 16, QStringLiteral("Cantidad")).at(45));
        // The ruled lines after Cantidad and Contó are left for the counter to fill by hand.
        e.push_back(line(x + 17, w - 17).at(49));
        e.push_back(text(x, 16, QStringLiteral("Contó")).at(51));
        e.push_back(line(x + 17, w - 17).at(55));
        e.push_back(line(x, w).at(57));
    }
    return def;
}

// The blind recount list of count k: the cards to count again, with neither balance nor count.
ReportDefinition differencesReport(int k) {
    const char* const titles[3] = {"DIFERENCIAS PRIMER CONTEO", "DIFERENCIAS SEGUNDO CONTEO",
                                   "DIFERENCIAS TERCER CONTEO"};
    ReportDefinition def;
    // k must be 1 to 3, since it indexes both the names and the titles directly.
    def.name = QString::fromLatin1(names::kDifferences[k - 1]);
    def.title = QString::fromLatin1(titles[k - 1]);
    def.parameters = {company()};
    // A first count missing keeps the card on the first list; the later lists take the cards that have
    // that count.
    const QString condition = k == 1 ? QStringLiteral("(T.SALDO <> T.CANTIDAD1 OR T.CANTIDAD1 IS NULL)")
                                     : QStringLiteral("(T.SALDO <> T.CANTIDAD%1)").arg(k);
    // The inner join on code leaves out cards whose code PRODUCTOS does not hold.
    def.sql = QStringLiteral("SELECT T.CONSECUTIVO, T.CODIGO, T.UNIDAD, P.NOMBRE, P.REFERENCIA "
                             "FROM TARJETASINVENTARIO T JOIN PRODUCTOS P ON T.CODIGO = P.CODIGO "
                             "WHERE T.EMPRESA = :EMPRESA AND %1 ORDER BY T.CONSECUTIVO")
                  .arg(condition);
    def.lookups = {companyLookup()};
    const double width = def.contentSize().width();
    def.pageHeader = countPageHeader(def.title, width);
    def.columnHeader.height = 10;
    // Two-line headings: the first line at 0, the second at 4.5, with the rule at 9 in the band of
    // 10.
    def.columnHeader.elements = {text(0, 28, QStringLiteral("Código")).strong().at(4.5),
                                 text(30, 110, QStringLiteral("Producto")).strong(),
                                 text(30, 110, QStringLiteral("Nombre Producto")).strong().at(4.5),
                                 text(145, 20, QStringLiteral("Tarjeta")).strong().right().at(4.5),
                                 text(170, 20, QStringLiteral("Unidad")).strong(),
                                 text(170, 20, QStringLiteral("Medida")).strong().at(4.5),
                                 line(0, width).at(9)};
    def.detail.height = 4.5;
    def.detail.elements = {field(0, 28, QStringLiteral("CODIGO")), computed(30, 110, nameAndReference),
                           field(145, 20, QStringLiteral("CONSECUTIVO")).right(),
                           field(170, 20, QStringLiteral("UNIDAD"))};
    def.summary.height = 8;
    def.summary.elements = {line(0, width).at(1),
                            text(0, width, QStringLiteral("Fin del Reporte")).centered().at(2.5)};
    return def;
}

// The two sheets: every card (the count sheet, with the card number) or the cards with an adjustment,
// grouped by the first character of the code. They value at the average cost, as the adjustment
// documents do, so the signed sheet and the documents tell the same amounts.
ReportDefinition sheetReport(bool adjustmentsOnly) {
    ReportDefinition def;
    def.name = QString::fromLatin1(adjustmentsOnly ? names::kAdjustmentSheet : names::kCountSheet);
    def.title = adjustmentsOnly ? QStringLiteral("PLANILLA AJUSTES DE INVENTARIO")
                                : QStringLiteral("PLANILLA PARA TOMA DE INVENTARIOS FISICOS DE MATERIALES");
    def.parameters = {company()};
    // EXISTENCIA values the balance at average cost, 0 when it has none; FISICO is the count
    // CONTEOS names; an AJUSTE of 0 shows as a surplus of 0, and a negative one as a positive
    // shortage; GRUPO1 is the code's first character, and the left join to GRUPOS keeps rows
    // without a group name.
    def.sql =
        QStringLiteral(
            "SELECT T.CONSECUTIVO, T.CODIGO, T.UNIDAD, T.SALDO, T.AJUSTE, P.NOMBRE, P.REFERENCIA, "
            "COALESCE(P.VALORPROMEDIO, 0) VALORUNITARIO, T.SALDO * COALESCE(P.VALORPROMEDIO, 0) EXISTENCIA, "
            "CASE T.CONTEOS WHEN 1 THEN T.CANTIDAD1 WHEN 2 THEN T.CANTIDAD2 WHEN 3 THEN T.CANTIDAD3 END "
            "FISICO, "
            "CASE WHEN T.AJUSTE >= 0 THEN T.AJUSTE END SOBRANTE, "
            "CASE WHEN T.AJUSTE >= 0 THEN T.AJUSTE * COALESCE(P.VALORPROMEDIO, 0) END VSOBRANTE, "
            "CASE WHEN T.AJUSTE < 0 THEN -T.AJUSTE END FALTANTE, "
            "CASE WHEN T.AJUSTE < 0 THEN -T.AJUSTE * COALESCE(P.VALORPROMEDIO, 0) END VFALTANTE, "
            "SUBSTRING(T.CODIGO FROM 1 FOR 1) GRUPO1, G.NOMBRE NOMBREGRUPO "
            "FROM TARJETASINVENTARIO T JOIN PRODUCTOS P ON T.CODIGO = P.CODIGO "
            "LEFT JOIN GRUPOS G ON G.GRUPO = SUBSTRING(T.CODIGO FROM 1 FOR 1) "
            "WHERE T.EMPRESA = :EMPRESA%1 ORDER BY T.CODIGO, T.CONSECUTIVO")
            .arg(adjustmentsOnly ? QStringLiteral(" AND T.AJUSTE <> 0") : QString());
    def.lookups = {companyLookup()};
    def.orientation = QPageLayout::Landscape;
    def.margin = 8;
    const double width = def.contentSize().width();
    def.pageHeader = countPageHeader(def.title, width);
    // The count sheet shifts every column 12 right to leave room for the card number at 0; the
    // adjustment sheet starts at 0.
    const double o = adjustmentsOnly ? 0 : 12; // the card number's column
    struct Col {
        double x, w;
        const char* top;
        const char* bottom;
    };
    // Columns 0 to 2 are text, the rest figures; the unheaded pairs at 169 and 209 are the surplus
    // and shortage quantities, titled below by headings spanning each quantity and its value.
    const std::vector<Col> cols = {
        {o + 0, 22, "", "Código"},          {o + 23, 48, "Producto", "Nombre Producto"},
        {o + 72, 12, "Unidad", "Medida"},   {o + 85, 18, adjustmentsOnly ? "Saldo En" : "Saldo", "Libros"},
        {o + 104, 20, "Valor", "Unitario"}, {o + 125, 26, "Existencia", "Valor"},
        {o + 152, 16, "", "Fisico"},        {o + 169, 14, "", ""},
        {o + 184, 24, "", "Valor"},         {o + 209, 14, "", ""},
        {o + 224, 24, "", "Valor"}};
    def.columnHeader.height = 10;
    for (size_t i = 0; i < cols.size(); ++i) {
        const Col& c = cols[i];
        // From the balance column on, headings align right over right-aligned figures.
        const bool figure = i >= 3;
        Element top = text(c.x, c.w, QString::fromUtf8(c.top)).strong();
        Element bottom = text(c.x, c.w, QString::fromUtf8(c.bottom)).strong().at(4.5);
        if (figure) {
            top.align = Align::Right;
            bottom.align = Align::Right;
        }
        def.columnHeader.elements.push_back(std::move(top));
        def.columnHeader.elements.push_back(std::move(bottom));
    }
    // Each side's heading over its quantity and its value.
    def.columnHeader.elements.push_back(text(o + 169, 39, QStringLiteral("Sobrante")).strong().centered());
    def.columnHeader.elements.push_back(text(o + 209, 39, QStringLiteral("Faltante")).strong().centered());
    if (!adjustmentsOnly) {
        def.columnHeader.elements.push_back(text(0, 10, QStringLiteral("Tarjeta")).strong());
        def.columnHeader.elements.push_back(text(0, 10, QStringLiteral("No.")).strong().at(4.5));
    }
    def.columnHeader.elements.push_back(line(0, width).at(9));
    def.detail.height = 4.5;
    def.detail.elements = {field(o + 0, 22, QStringLiteral("CODIGO")),
                           computed(o + 23, 48, nameAndReference),
                           field(o + 72, 12, QStringLiteral("UNIDAD")),
                           field(o + 85, 18, QStringLiteral("SALDO"), mask()).right(),
                           field(o + 104, 20, QStringLiteral("VALORUNITARIO"), mask()).right(),
                           field(o + 125, 26, QStringLiteral("EXISTENCIA"), mask()).right(),
                           field(o + 152, 16, QStringLiteral("FISICO"), mask()).right(),
                           field(o + 169, 14, QStringLiteral("SOBRANTE"), mask()).right(),
                           field(o + 184, 24, QStringLiteral("VSOBRANTE"), mask()).right(),
                           field(o + 209, 14, QStringLiteral("FALTANTE"), mask()).right(),
                           field(o + 224, 24, QStringLiteral("VFALTANTE"), mask()).right()};
    if (!adjustmentsOnly) def.detail.elements.push_back(field(0, 10, QStringLiteral("CONSECUTIVO")).right());
    Group group;
    group.name = QStringLiteral("GRUPO");
    group.columns = {QStringLiteral("GRUPO1")};
    group.header.height = 6;
    group.header.elements = {text(0, 18, QStringLiteral("GRUPO :")).strong().at(1),
                             field(18, 10, QStringLiteral("GRUPO1")).strong().at(1),
                             field(30, 80, QStringLiteral("NOMBREGRUPO")).strong().at(1)};
    // A totals band reads totals named by prefix, "G" for the group ones and "T" for the general
    // ones; the surplus and shortage totals are of values and sit under the value columns.
    const auto totals = [&](const QString& prefix, const QString& caption) {
        Band b;
        b.height = 7;
        b.elements = {
            line(o + 125, 123).at(0.5), text(o + 23, 60, caption).strong().at(1.5),
            field(o + 125, 26, prefix + QStringLiteral("EXISTENCIA"), mask()).right().strong().at(1.5),
            field(o + 184, 24, prefix + QStringLiteral("SOBRANTE"), mask()).right().strong().at(1.5),
            field(o + 224, 24, prefix + QStringLiteral("FALTANTE"), mask()).right().strong().at(1.5)};
        return b;
    };
    group.footer = totals(QStringLiteral("G"), QStringLiteral("Total Grupo"));
    def.groups = {group};
    // The G totals are tied to the GRUPO group and print in its footer; the T totals carry no
    // group and cover every row of the report.
    def.totals = {{QStringLiteral("GEXISTENCIA"), Total::Kind::Sum, QStringLiteral("EXISTENCIA"), group.name},
                  {QStringLiteral("GSOBRANTE"), Total::Kind::Sum, QStringLiteral("VSOBRANTE"), group.name},
                  {QStringLiteral("GFALTANTE"), Total::Kind::Sum, QStringLiteral("VFALTANTE"), group.name},
                  {QStringLiteral("TEXISTENCIA"), Total::Kind::Sum, QStringLiteral("EXISTENCIA")},
                  {QStringLiteral("TSOBRANTE"), Total::Kind::Sum, QStringLiteral("VSOBRANTE")},
                  {QStringLiteral("TFALTANTE"), Total::Kind::Sum, QStringLiteral("VFALTANTE")}};
    def.summary = totals(QStringLiteral("T"), QStringLiteral("Total General"));
    // The summary grows to 30 so the signature lines of the warehouse keeper and the accountant
    // fit at 25, below the general totals.
    def.summary.height = 30;
    def.summary.elements.push_back(line(o + 23, 60).at(25));
    def.summary.elements.push_back(text(o + 23, 60, QStringLiteral("Responsable Almacén")).centered().at(26));
    def.summary.elements.push_back(line(o + 125, 70).at(25));
    def.summary.elements.push_back(text(o + 125, 70, QStringLiteral("Contador")).centered().at(26));
    return def;
}

// The book balances against the scans since the cards were prepared, as the difference window shows
// them.
ReportDefinition scanDifferencesReport() {
    ReportDefinition def;
    def.name = QString::fromLatin1(names::kScanDifferences);
    def.title = QStringLiteral("DIFERENCIA DE INVENTARIOS");
    def.parameters = {company()};
    // B is companyStockSql(), which must give PRODUCTO and SALDO; scans count from the company's
    // latest card date, or all scans when it has no cards; an item shows when it has a balance
    // line or scans and these differ by at least 0.005, marked X when never scanned.
    def.sql = QStringLiteral(
                  "SELECT CASE WHEN S.N IS NULL THEN 'X' ELSE 'I' END INVENTARIADO, P.PRODUCTO, P.NOMBRE, "
                  "COALESCE(B.SALDO, 0) SALDO, COALESCE(S.N, 0) INVENTARIO, P.VALORPROMEDIO "
                  "FROM PRODUCTOS P LEFT JOIN (%1) B ON B.PRODUCTO = P.PRODUCTO "
                  "LEFT JOIN (SELECT PRODUCTO, CAST(COUNT(*) AS DOUBLE PRECISION) N FROM TOMAINVENTARIO "
                  "WHERE EMPRESA = :EMPRESA AND FECHA >= COALESCE((SELECT MAX(FECHA) FROM TARJETASINVENTARIO "
                  "WHERE EMPRESA = :EMPRESA), CAST('0001-01-01' AS TIMESTAMP)) GROUP BY PRODUCTO) S "
                  "ON S.PRODUCTO = P.PRODUCTO "
                  "WHERE (B.PRODUCTO IS NOT NULL OR S.PRODUCTO IS NOT NULL) "
                  "AND ABS(COALESCE(S.N, 0) - COALESCE(B.SALDO, 0)) >= 0.005 ORDER BY P.PRODUCTO")
                  .arg(companyStockSql());
    def.lookups = {companyLookup()};
    const double width = def.contentSize().width();
    def.pageHeader = countPageHeader(def.title, width);
    def.columnHeader.height = 6;
    def.columnHeader.elements = {text(0, 20, QStringLiteral("Inventariado?")).strong(),
                                 text(22, 16, QStringLiteral("Producto")).strong().right(),
                                 text(40, 62, QStringLiteral("Nombre")).strong(),
                                 text(104, 20, QStringLiteral("Saldo")).strong().right(),
                                 text(126, 20, QStringLiteral("Inventario")).strong().right(),
                                 text(148, 20, QStringLiteral("Diferencia")).strong().right(),
                                 text(170, 26, QStringLiteral("Valor Costo")).strong().right(),
                                 line(0, width).at(5)};
    def.detail.height = 4.5;
    def.detail.elements = {field(6, 10, QStringLiteral("INVENTARIADO")),
                           field(22, 16, QStringLiteral("PRODUCTO")).right(),
                           field(40, 62, QStringLiteral("NOMBRE")),
                           field(104, 20, QStringLiteral("SALDO"), mask()).right(),
                           field(126, 20, QStringLiteral("INVENTARIO"), mask()).right(),
                           computed(
                               148, 20,
                               [](const BandValues& b) {
                                   // The difference is worked out per printed row and rounded to
                                   // hundredths: 7 scanned against a balance of 10 prints -3.
                                   return numbers::roundTo(b.number(QStringLiteral("INVENTARIO")) -
                                                               b.number(QStringLiteral("SALDO")),
                                                           2);
                               },
                               mask())
                               .right(),
                           field(170, 26, QStringLiteral("VALORPROMEDIO"), mask()).right()};
    def.summary.height = 8;
    def.summary.elements = {line(0, width).at(1),
                            text(0, width, QStringLiteral("Fin del Reporte")).centered().at(2.5)};
    return def;
}

} // namespace

// Adds seven reports: the cards, the lists of counts 1 to 3, the adjustment sheet, the count sheet
// and the scan differences.
void registerReports(report::Registry& registry) {
    registry.add(cardsReport());
    for (int k = 1; k <= 3; ++k)
        registry.add(differencesReport(k));
    registry.add(sheetReport(true));
    registry.add(sheetReport(false));
    registry.add(scanDifferencesReport());
}

} // namespace counts
