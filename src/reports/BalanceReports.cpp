/*
 * Builds the report definitions for the stock balance printouts at a cut-off day and for the
 * item-by-supplier list, plus the spreadsheet copy of the grouped balance list. Every balance
 * definition takes its rows from balancesSql, which wraps the movements::StockBalances read at the
 * kCutOff day and adds columns, joins and conditions of its own. cutOffLookup evaluates the same
 * day for the headers. The VALOR parameter, tested through choice, picks which price and value the
 * grouped layout and its sheet print, while the plain list only blanks its figures for "V".
 * balanceAverage is shared by the plain list and the grouped price column.
 */
#include "reports/BalanceReports.h"

#include "movements/StockBalances.h"
#include "platform/numbers/Format.h"
#include "platform/numbers/Rounding.h"
#include "platform/report/Layouts.h"
#include "platform/report/ReportData.h"
#include "platform/sheet/Worksheet.h"

#include <QDate>
#include <memory>

namespace reports {

namespace {

using report::Element;
using report::text;

// Plain text: the declarations are built while other files are still being initialised.
constexpr const char* kMask = "###,###.00";

// The cut-off day: the one asked for, else the company's FECHACORTE.
constexpr const char* kCutOff =
    "COALESCE(CAST(NULLIF(CAST(:FECHACORTE AS VARCHAR(10)), '') AS DATE), "
    "(SELECT CAST(E.FECHACORTE AS DATE) FROM EMPRESAS E WHERE E.EMPRESA = :EMPRESA))";

// Turns the literal arguments into a report::Parameter: the name as Latin-1 and the description as
// UTF-8, since descriptions carry accented text. When no fallback is passed it is a null QVariant.
report::Parameter param(const char* name, report::Parameter::Type type, const char* description,
                        const QVariant& fallback = {}) {
    return {QString::fromLatin1(name), type, QString::fromUtf8(description), fallback};
}

// Builds the parameters shared by the plain and sub-group lists. FECHACORTE falls back to an empty
// string, which the NULLIF in kCutOff turns into the company's own FECHACORTE. Only the plain list
// asks for ORDEN, since only it has orderings.
std::vector<report::Parameter> rangeParameters(bool withOrder) {
    using T = report::Parameter::Type;
    std::vector<report::Parameter> p = {
        param("EMPRESA", T::Text, "Empresa"),
        param("FECHACORTE", T::Text, "Fecha de corte AAAA-MM-DD (vacía: la de la empresa)", QString()),
        param("PRODUCTOI", T::Integer, "Producto inicial", qint64(1)),
        param("PRODUCTOF", T::Integer, "Producto final", qint64(9999999)),
        param("VALOR", T::Text, "P Promedio, V Precio Venta, C Precio Compra, S Sin Valor",
              QStringLiteral("P"))};
    if (withOrder) p.push_back(param("ORDEN", T::Text, "A alfabético, # numérico", QStringLiteral("A")));
    return p;
}

// Reads FECHACORTE from the row that cutOffLookup adds, not from the raw parameter. The header
// therefore shows the day actually used, even when the parameter was left empty.
QVariant cutOffLine(const report::BandValues& b) {
    return QStringLiteral("Fecha de Corte : ") +
           numbers::formatDate(b.value(QStringLiteral("FECHACORTE")).toDate(), QStringLiteral("dd/mm/yyyy"));
}

// Compares the VALOR parameter after trimming and upper-casing, so " p" matches "P". Any letter
// other than V, C or S falls through to the average branches of the callers.
bool choice(const report::BandValues& b, const char* code) {
    return b.text(QStringLiteral(":VALOR")).trimmed().toUpper() == QLatin1String(code);
}

// Items of the range with their balance at the cut-off day; the lookup gives that day to the headers.
QString balancesSql(const QString& extraColumns, const QString& extraJoins, const QString& where) {
    // The placeholders are filled as follows: %1 adds columns after B.VALOR, %2 is the balance
    // read at the kCutOff day, %3 adds joins, and %4 adds conditions that must begin with " AND".
    // Balances within 0.0000001 of zero are dropped, but negative balances still print.
    return QStringLiteral(
               "SELECT P.PRODUCTO, P.CODIGO, P.NOMBRE, P.REFERENCIA, P.UNIDAD, B.CANTIDAD, B.VALOR%1 "
               "FROM (%2) B JOIN PRODUCTOS P ON P.PRODUCTO = B.PRODUCTO%3 "
               "WHERE ABS(B.CANTIDAD) > 0.0000001%4")
        .arg(extraColumns, movements::StockBalances::balancesAtSql(QString::fromLatin1(kCutOff)), extraJoins,
             where);
}

// Runs the cut-off expression once against the single-row RDB$DATABASE table. Headers get one
// FECHACORTE value whether the day was given or taken from EMPRESAS.
report::Lookup cutOffLookup() {
    return {QStringLiteral("SELECT ") + QString::fromLatin1(kCutOff) +
                QStringLiteral(" FECHACORTE FROM RDB$DATABASE"),
            {}};
}

// The price column of the grouped printout and its copy: the average, the sale or the purchase price
// by the value choice; nothing for "Sin Valor".
QVariant groupedPrice(const report::BandValues& b) {
    // Chooses the price cell from the value choice. Example for the default "P": a quantity of 4
    // and a value of 10 give 2.5 through balanceAverage; a value of 0 or below prints 0.
    if (choice(b, "S")) return {};
    if (choice(b, "V") || choice(b, "C")) return b.number(QStringLiteral("PRECIO"));
    return balanceAverage(b.number(QStringLiteral("CANTIDAD")), b.number(QStringLiteral("VALOR")));
}

// VALORTOTAL is already worked out in SQL for the choice; here "S" only blanks the printed cell.
QVariant groupedValue(const report::BandValues& b) {
    return choice(b, "S") ? QVariant() : b.value(QStringLiteral("VALORTOTAL"));
}

// The "G y S" copy: a title row, the column titles by the value choice, then a row per sub-group
// heading and one per item, figures as number cells.
void groupedSheet(const report::ReportData& data, sheet::Worksheet& sheet) {
    // This is the sheet's own number format for the figure cells, separate from kMask, which the
    // printed layout uses.
    const QString number = QStringLiteral("#,##0.00");
    // Values at band index -1, read once here to choose the column titles for the value choice.
    const report::BandValues report(data, -1);
    // Row 1 holds the title in column 1 and the trimmed REGISTRO.NOMBRE in column 2.
    sheet.setBold(1, 1, QStringLiteral("SALDO PRODUCTOS"));
    sheet.setBold(1, 2, data.value(-1, QStringLiteral("REGISTRO.NOMBRE")).toString().trimmed());
    QStringList titles = {QStringLiteral("Codigo"), QStringLiteral("Producto"), QStringLiteral("Referencia"),
                          QStringLiteral("Unidad"), QStringLiteral("Cantidad")};
    // With "S", only the five fixed titles are written, matching the empty price and value cells
    // below.
    if (choice(report, "V"))
        titles << QStringLiteral("Precio Venta") << QStringLiteral("Valor");
    else if (choice(report, "C"))
        titles << QStringLiteral("Precio Compra") << QStringLiteral("Valor");
    else if (!choice(report, "S"))
        titles << QStringLiteral("Pormedio") << QStringLiteral("Valor");
    for (int c = 0; c < titles.size(); ++c)
        sheet.setBold(2, c + 1, titles[c]);
    int row = 3;
    // Walks the bands in print order and writes a row only for headers of group index 1 (the
    // sub-group, the second entry of def.groups) and for detail bands. Outer group headers,
    // footers and other bands add no row.
    for (int i = 0; i < int(data.bands().size()); ++i) {
        const report::BandInstance& band = data.bands()[size_t(i)];
        const report::BandValues b(data, i);
        const auto text = [&](const char* name) { return b.text(QString::fromLatin1(name)).trimmed(); };
        if (band.kind == report::BandKind::GroupHeader && band.group == 1) {
            sheet.setBold(row, 1, text("NOMBREGRUPO"));
            sheet.setBold(row, 2, text("NOMBRESUBGRUPO"));
            ++row;
        } else if (band.kind == report::BandKind::Detail) {
            sheet.setCell(row, 1, text("CODIGO"));
            sheet.setCell(row, 2, text("NOMBRE"));
            sheet.setCell(row, 3, text("REFERENCIA"));
            sheet.setCell(row, 4, text("UNIDAD"));
            sheet.setCell(row, 5, b.number(QStringLiteral("CANTIDAD")), number);
            sheet.setCell(row, 6, groupedPrice(b), number);
            const QVariant value = groupedValue(b);
            // The value is rewrapped as a double so the cell holds a number; the null value from
            // "S" stays an empty cell.
            sheet.setCell(row, 7, value.isNull() ? QVariant() : QVariant(value.toDouble()), number);
            ++row;
        }
    }
    // Column 4, the unit, keeps the sheet's default width.
    for (const auto& [column, width] :
         {std::pair{1, 14.0}, {2, 40.0}, {3, 20.0}, {5, 12.0}, {6, 14.0}, {7, 16.0}})
        sheet.setColumnWidth(column, width);
}

} // namespace

// With byQuantity false only the value is checked. Examples: quantity 3 and value 10 give 3.33;
// value 0 gives 0 whatever the quantity; quantity -2 and value 10 give 0. Because the test is
// written as !(value > 0), a NaN value also gives 0.
double balanceAverage(double quantity, double value, bool byQuantity) {
    if (!(value > 0) || (byQuantity && !(quantity > 0))) return 0;
    return numbers::roundTo(value / quantity, 2);
}

// The plain list has no ORDER BY of its own. The ORDEN ordering sorts it by name then item for
// "A", or by item number for "#".
report::ReportDefinition balancesReport() {
    using namespace report;
    ReportDefinition def;
    def.name = names::kBalances;
    def.title = QStringLiteral("SALDOS DE PRODUCTOS");
    def.parameters = rangeParameters(true);
    def.sql = balancesSql({}, {}, {});
    def.orderParameter = QStringLiteral("ORDEN");
    def.orderings = {
        {QStringLiteral("A"), QStringLiteral("Alfabetico"), QStringLiteral("P.NOMBRE, P.PRODUCTO")},
        {QStringLiteral("#"), QStringLiteral("Númerico"), QStringLiteral("P.PRODUCTO")}};
    def.lookups = {cutOffLookup()};
    const double width = def.contentSize().width();
    def.pageHeader = companyPageHeader({def.title}, width);
    // Only "V" blanks the average, the value and the total. This read carries just the quantity
    // and the value at cost, so "C" and "S" still print the cost figures.
    const auto hidden = [](const BandValues& b) { return choice(b, "V"); };
    def.columnHeader.height = 15;
    def.columnHeader.elements = {
        computed(0, width,
                 [](const BandValues& b) {
                     // The heading follows ORDEN: "#" prints NUMERICO, and anything else,
                     // including the default "A", prints ALFABETICO.
                     return b.text(QStringLiteral(":ORDEN")) == QLatin1String("#")
                                ? QStringLiteral("NUMERICO")
                                : QStringLiteral("ALFABETICO");
                 })
            .centered()
            .strong(),
        computed(0, width, cutOffLine).centered().at(4),
        text(140, 55, QStringLiteral("<--------- Saldos ---------->")).centered().at(8),
        text(0, 22, QStringLiteral("Código")).strong().at(10.5),
        text(23, 55, QStringLiteral("Producto")).strong().at(10.5),
        text(79, 30, QStringLiteral("Referencia")).strong().at(10.5),
        text(110, 12, QStringLiteral("Unidad")).strong().at(10.5),
        text(123, 22, QStringLiteral("Cantidad")).strong().right().at(10.5),
        text(146, 22, QStringLiteral("Promedio")).strong().right().at(10.5),
        text(169, 26, QStringLiteral("Valor")).strong().right().at(10.5),
        line(0, width).at(14.5)};
    def.detail.height = 4.5;
    def.detail.elements = {field(0, 22, QStringLiteral("CODIGO")),
                           field(23, 55, QStringLiteral("NOMBRE")),
                           field(79, 30, QStringLiteral("REFERENCIA")),
                           field(110, 12, QStringLiteral("UNIDAD")),
                           field(123, 22, QStringLiteral("CANTIDAD"), kMask).right(),
                           computed(
                               146, 22,
                               [hidden](const BandValues& b) {
                                   return hidden(b)
                                              ? QVariant()
                                              : QVariant(balanceAverage(b.number(QStringLiteral("CANTIDAD")),
                                                                        b.number(QStringLiteral("VALOR"))));
                               },
                               kMask)
                               .right(),
                           computed(
                               169, 26,
                               [hidden](const BandValues& b) {
                                   return hidden(b) ? QVariant() : b.value(QStringLiteral("VALOR"));
                               },
                               kMask)
                               .right()};
    // TVALOR adds VALOR over every row and TPRODUCTOS counts the rows. The summary blanks TVALOR
    // under "V", just as the detail blanks its figures.
    def.totals = {{QStringLiteral("TVALOR"), Total::Kind::Sum, QStringLiteral("VALOR")},
                  {QStringLiteral("TPRODUCTOS"), Total::Kind::Count}};
    def.summary.height = 11;
    def.summary.elements = {line(0, width), text(23, 40, QStringLiteral("Total  GENERAL")).strong().at(1),
                            computed(
                                169, 26,
                                [hidden](const BandValues& b) {
                                    return hidden(b) ? QVariant() : b.value(QStringLiteral("TVALOR"));
                                },
                                kMask)
                                .right()
                                .strong()
                                .at(1),
                            text(23, 40, QStringLiteral("Total  Productos :")).at(5.5),
                            field(64, 20, QStringLiteral("TPRODUCTOS")).at(5.5)};
    return def;
}

// Builds the grouped list, always sorted by group, sub-group, name and item, with no ORDEN
// parameter. Its rows carry PRECIO and VALORTOTAL chosen by VALOR, and groupedSheet writes its
// spreadsheet copy.
report::ReportDefinition balancesBySubGroupReport() {
    using namespace report;
    ReportDefinition def;
    def.name = names::kBalancesBySubGroup;
    def.title = QStringLiteral("SALDOS DE PRODUCTOS");
    def.parameters = rangeParameters(false);
    // The value the column shows and the totals add, by the value choice; "Sin Valor" still adds the
    // value at cost.
    def.sql =
        balancesSql(QStringLiteral(
                        ", P.GRUPO, G.NOMBRE NOMBREGRUPO, P.SUBGRUPO, S.NOMBRE NOMBRESUBGRUPO, "
                        "CASE CAST(:VALOR AS CHAR(1)) WHEN 'V' THEN P.VALORUNIDAD "
                        "WHEN 'C' THEN P.PRECIOCOMPRA ELSE NULL END PRECIO, "
                        "CASE CAST(:VALOR AS CHAR(1)) WHEN 'V' THEN COALESCE(P.VALORUNIDAD, 0) * B.CANTIDAD "
                        "WHEN 'C' THEN COALESCE(P.PRECIOCOMPRA, 0) * B.CANTIDAD ELSE B.VALOR END VALORTOTAL"),
                    QStringLiteral(" LEFT JOIN GRUPOS G ON G.GRUPO = P.GRUPO LEFT JOIN SUBGRUPOS S ON "
                                   "S.SUBGRUPO = P.SUBGRUPO"),
                    {}) +
        QStringLiteral(" ORDER BY P.GRUPO, P.SUBGRUPO, P.NOMBRE, P.PRODUCTO");
    def.lookups = {cutOffLookup()};
    const double width = def.contentSize().width();
    def.pageHeader = companyPageHeader({def.title}, width);
    def.columnHeader.height = 15;
    def.columnHeader.elements = {
        text(0, width, QStringLiteral("NUMERICO")).centered().strong(),
        computed(0, width, cutOffLine).centered().at(4),
        text(140, 55, QStringLiteral("<--------- Saldos ---------->")).centered().at(8),
        text(0, 22, QStringLiteral("Código")).strong().at(10.5),
        text(23, 55, QStringLiteral("Producto")).strong().at(10.5),
        text(79, 30, QStringLiteral("Referencia")).strong().at(10.5),
        text(110, 12, QStringLiteral("Unidad")).strong().at(10.5),
        text(123, 22, QStringLiteral("Cantidad")).strong().right().at(10.5),
        computed(146, 22,
                 [](const BandValues& b) {
                     // The price heading follows the value choice: "S" leaves it blank like its
                     // column, and any other unlisted letter titles the average.
                     return choice(b, "V")   ? QStringLiteral("Precio Venta")
                            : choice(b, "C") ? QStringLiteral("Precio Compra")
                            : choice(b, "S") ? QString()
                                             : QStringLiteral("Promedio");
                 })
            .strong()
            .right()
            .at(10.5),
        text(169, 26, QStringLiteral("Valor")).strong().right().at(10.5),
        line(0, width).at(14.5)};

    // The outer group breaks on GRUPO and the inner one on GRUPO plus SUBGRUPO, so a sub-group
    // code reused under two groups still starts a new sub-group. Both columns lead the ORDER BY.
    Group group;
    group.name = QStringLiteral("grupo");
    group.columns = {QStringLiteral("GRUPO")};
    group.header.height = 5.5;
    group.header.elements = {text(0, 20, QStringLiteral("Grupo    :")).strong().at(0.5),
                             field(21, 80, QStringLiteral("NOMBREGRUPO")).strong().at(0.5)};
    group.footer.height = 6;
    group.footer.elements = {text(23, 25, QStringLiteral("Total  Grupo :")).strong().at(1),
                             field(49, 60, QStringLiteral("NOMBREGRUPO")).strong().at(1),
                             field(169, 26, QStringLiteral("TGRUPO"), kMask).right().strong().at(1)};
    Group sub;
    sub.name = QStringLiteral("subgrupo");
    sub.columns = {QStringLiteral("GRUPO"), QStringLiteral("SUBGRUPO")};
    sub.header.height = 5;
    sub.header.elements = {text(4, 22, QStringLiteral("SubGrupo    :")),
                           field(27, 80, QStringLiteral("NOMBRESUBGRUPO"))};
    sub.footer.height = 5.5;
    sub.footer.elements = {text(23, 30, QStringLiteral("Total  Subgrupos :")).at(0.5),
                           field(169, 26, QStringLiteral("TSUBGRUPO"), kMask).right().at(0.5)};
    def.groups = {group, sub};

    def.detail.height = 4.5;
    def.detail.elements = {field(0, 22, QStringLiteral("PRODUCTO")),
                           field(23, 55, QStringLiteral("NOMBRE")),
                           field(79, 30, QStringLiteral("REFERENCIA")),
                           field(110, 12, QStringLiteral("UNIDAD")),
                           field(123, 22, QStringLiteral("CANTIDAD"), kMask).right(),
                           computed(146, 22, groupedPrice, kMask).right(),
                           computed(169, 26, groupedValue, kMask).right()};
    // All three sums add VALORTOTAL, each scoped by the group named in its fourth field. TVALOR
    // and TPRODUCTOS name no group and cover the whole report.
    def.totals = {
        {QStringLiteral("TSUBGRUPO"), Total::Kind::Sum, QStringLiteral("VALORTOTAL"),
         QStringLiteral("subgrupo")},
        {QStringLiteral("TGRUPO"), Total::Kind::Sum, QStringLiteral("VALORTOTAL"), QStringLiteral("grupo")},
        {QStringLiteral("TVALOR"), Total::Kind::Sum, QStringLiteral("VALORTOTAL")},
        {QStringLiteral("TPRODUCTOS"), Total::Kind::Count}};
    def.summary.height = 11;
    def.summary.elements = {line(0, width), text(23, 40, QStringLiteral("Total  GENERAL")).strong().at(1),
                            field(169, 26, QStringLiteral("TVALOR"), kMask).right().strong().at(1),
                            text(23, 40, QStringLiteral("Total  Productos :")).at(5.5),
                            field(64, 20, QStringLiteral("TPRODUCTOS")).at(5.5)};
    def.sheet = groupedSheet;
    return def;
}

// Builds one line per group, valued at cost, for groups between GRUPOI and GRUPOF compared as
// text, so the defaults "A" to "Z" take their range from text comparison.
report::ReportDefinition balancesByGroupReport() {
    using namespace report;
    using T = Parameter::Type;
    ReportDefinition def;
    def.name = names::kBalancesByGroup;
    def.title = QStringLiteral("SALDOS POR GRUPO");
    def.parameters = {
        param("EMPRESA", T::Text, "Empresa"),
        param("FECHACORTE", T::Text, "Fecha de corte AAAA-MM-DD (vacía: la de la empresa)", QString()),
        param("GRUPOI", T::Text, "Grupo inicial", QStringLiteral("A")),
        param("GRUPOF", T::Text, "Grupo final", QStringLiteral("Z"))};
    // Every item counts with its value at cost; group Q is never printed. The item range of the
    // shared balance read is the whole catalogue.
    QString sql =
        balancesSql(QStringLiteral(", P.GRUPO, G.NOMBRE NOMBREGRUPO"),
                    QStringLiteral(" LEFT JOIN GRUPOS G ON G.GRUPO = P.GRUPO"),
                    QStringLiteral(" AND P.GRUPO >= :GRUPOI AND P.GRUPO <= :GRUPOF AND P.GRUPO <> 'Q'")) +
        QStringLiteral(" ORDER BY P.GRUPO, P.SUBGRUPO, P.PRODUCTO");
    // The balance read keeps the item-range parameter names inside its text. This report has none
    // of them, so they are replaced with literals covering items 0 to 2147483647 before the SQL is
    // stored.
    sql.replace(QStringLiteral(":PRODUCTOI"), QStringLiteral("0"))
        .replace(QStringLiteral(":PRODUCTOF"), QStringLiteral("2147483647"));
    def.sql = sql;
    def.lookups = {cutOffLookup()};
    const double width = def.contentSize().width();
    def.pageHeader = companyPageHeader({def.title}, width);
    def.columnHeader.height = 11;
    def.columnHeader.elements = {
        computed(0, width, cutOffLine).centered(), text(0, 60, QStringLiteral("G R U P O")).strong().at(5.5),
        text(150, 45, QStringLiteral("Valor")).strong().right().at(5.5), line(0, width).at(10)};
    // The group has only a footer, so each group prints as a single line: its code, its name and
    // TGRUPO.
    Group group;
    group.name = QStringLiteral("grupo");
    group.columns = {QStringLiteral("GRUPO")};
    group.footer.height = 4.5;
    group.footer.elements = {field(0, 10, QStringLiteral("GRUPO")),
                             field(12, 80, QStringLiteral("NOMBREGRUPO")),
                             field(150, 45, QStringLiteral("TGRUPO"), kMask).right()};
    def.groups = {group};
    def.totals = {
        {QStringLiteral("TGRUPO"), Total::Kind::Sum, QStringLiteral("VALOR"), QStringLiteral("grupo")},
        {QStringLiteral("TVALOR"), Total::Kind::Sum, QStringLiteral("VALOR")}};
    // The group count sits in a shared int, so every copy of the hook closure works on the same
    // counter. Begin zeroes it for each run, each group footer adds one, and Summary publishes it
    // as TGRUPOS. Example: groups A, B and D leave 3.
    auto groups = std::make_shared<int>(0);
    def.hook = [groups](HookContext& c) {
        if (c.event() == HookContext::Event::Begin) *groups = 0;
        if (c.event() == HookContext::Event::GroupFooter) ++*groups;
        if (c.event() == HookContext::Event::Summary) c.set(QStringLiteral("TGRUPOS"), *groups);
    };
    def.summary.height = 11;
    def.summary.elements = {line(0, width), text(12, 40, QStringLiteral("Total  GENERAL")).strong().at(1),
                            field(150, 45, QStringLiteral("TVALOR"), kMask).right().strong().at(1),
                            text(12, 40, QStringLiteral("Total  Grupos :")).at(5.5),
                            field(53, 20, QStringLiteral("TGRUPOS")).at(5.5)};
    return def;
}

// Lists items and the suppliers they were bought from in the 180 days before FECHAF; lines dated
// FECHAF itself are excluded.
report::ReportDefinition itemsBySupplierReport() {
    using namespace report;
    using T = Parameter::Type;
    ReportDefinition def;
    def.name = names::kItemsBySupplier;
    def.title = QStringLiteral("Productos Por Proveedor");
    // The FECHAF fallback is QDate::currentDate() taken when this definition is built, not when
    // the report is run.
    def.parameters = {param("EMPRESA", T::Text, "Empresa"),
                      param("PRODUCTOI", T::Integer, "Producto inicial", qint64(1)),
                      param("PRODUCTOF", T::Integer, "Producto final", qint64(9999999)),
                      param("FECHAF", T::Date, "Hasta el día anterior a esta fecha (hoy si se omite)",
                            QDate::currentDate())};
    // DISTINCT keeps one row per item, supplier, unit price and IVA, so repeat purchases at the
    // same price print once. Only lines with a positive quantity count, and the supplier is found
    // by the movement's CLIENTE used as its NIT.
    def.sql = QStringLiteral(
        "SELECT DISTINCT P.GRUPO, P.SUBGRUPO, P.PRODUCTO, P.PRECIOMASIVA, P.REFERENCIA, P.NOMBRE, P.UNIDAD, "
        "P.UNIDADS, T.NIT, T.DIRECCION, T.NOMBRE NOMBREPROVEEDOR, T.TELEFONO, D.PRECIOUNIDAD, D.IVA "
        "FROM MOVIMIENTO M JOIN MOVIMIENTODETALLE D ON D.EMPRESA = M.EMPRESA AND D.DOCUMENTO = M.DOCUMENTO "
        "AND D.CONSECUTIVO = M.CONSECUTIVO JOIN PRODUCTOS P ON P.PRODUCTO = D.PRODUCTO "
        "JOIN PROVEEDORES T ON T.NIT = M.CLIENTE "
        "WHERE M.EMPRESA = :EMPRESA AND D.PRODUCTO >= :PRODUCTOI AND D.PRODUCTO <= :PRODUCTOF "
        "AND M.FECHA >= DATEADD(-180 DAY TO CAST(:FECHAF AS DATE)) AND M.FECHA < CAST(:FECHAF AS DATE) "
        "AND D.CANTIDAD > 0 "
        "ORDER BY P.PRODUCTO, T.NIT, D.PRECIOUNIDAD, D.IVA");
    const double width = def.contentSize().width();
    def.pageHeader = companyPageHeader({def.title}, width);
    def.columnHeader.height = 15;
    def.columnHeader.elements = {
        computed(0, width,
                 [](const BandValues& b) {
                     // Shows the two item-range parameters as the user entered them.
                     return QStringLiteral("Rango : Producto : ") + b.text(QStringLiteral(":PRODUCTOI")) +
                            QStringLiteral("  Hasta : ") + b.text(QStringLiteral(":PRODUCTOF"));
                 })
            .centered(),
        text(0, width, QStringLiteral("ULTIMOS 6 MESES")).centered().at(4),
        text(150, 45, QStringLiteral("<------   Unidad -------->")).centered().at(6.5),
        text(0, 12, QStringLiteral("Grupo")).strong().at(10),
        text(13, 16, QStringLiteral("Subgrupo")).strong().at(10),
        text(30, 70, QStringLiteral("Producto")).strong().at(10),
        text(101, 30, QStringLiteral("Referencia")).strong().at(10),
        text(132, 18, QStringLiteral("Valor")).strong().right().at(10),
        text(155, 18, QStringLiteral("Compra")).strong().at(10),
        text(175, 18, QStringLiteral("Salida")).strong().at(10),
        line(0, width).at(14.5)};
    // The group breaks on PRODUCTO, so the item's header prints once above its supplier rows; the
    // ORDER BY keeps those rows together.
    Group item;
    item.name = QStringLiteral("producto");
    item.columns = {QStringLiteral("PRODUCTO")};
    item.header.height = 5;
    item.header.elements = {field(0, 12, QStringLiteral("GRUPO")).strong(),
                            field(13, 16, QStringLiteral("SUBGRUPO")).strong(),
                            field(30, 12, QStringLiteral("PRODUCTO")).strong(),
                            field(43, 57, QStringLiteral("NOMBRE")).strong(),
                            field(101, 30, QStringLiteral("REFERENCIA")).strong(),
                            field(155, 18, QStringLiteral("UNIDAD")).strong(),
                            field(175, 18, QStringLiteral("UNIDADS")).strong()};
    def.groups = {item};
    def.detail.height = 4.5;
    def.detail.elements = {field(13, 28, QStringLiteral("NIT"), QStringLiteral("###,###.")).right(),
                           field(43, 57, QStringLiteral("NOMBREPROVEEDOR")),
                           field(101, 30, QStringLiteral("PRECIOUNIDAD"), kMask).right(),
                           field(132, 18, QStringLiteral("IVA"), kMask).right(),
                           field(155, 18, QStringLiteral("PRECIOMASIVA"))};
    return def;
}

} // namespace reports
