/*
 * Builds the two kardex report definitions, each with parameters, SQL, bands and a hook. The item
 * kardex values lines at cost through movements::valueAtCost and shows a warehouse per line. The
 * sub-item kardex values lines at their own SUBTOTAL and shows a cost centre per line. Each hook
 * reacts to the engine's Begin, GroupHeader, Detail, GroupFooter and Summary events. It keeps
 * running totals in a state held by a shared_ptr the lambda captures, and writes them into the
 * named fields the bands print. Opening balances before the period are read once at Begin, each
 * group header seeds a balance from them, and each detail line adds to it.
 */
#include "reports/KardexReports.h"

#include "movements/StockBalances.h"
#include "movements/ValueAtCost.h"
#include "platform/db/Statement.h"
#include "platform/numbers/Format.h"
#include "platform/report/Layouts.h"
#include "platform/report/ReportData.h"

#include <QDate>
#include <cmath>
#include <map>
#include <memory>

namespace reports {

namespace {

using report::Element;
using report::text;

// Plain text: the declarations are built while other files are still being initialised.
constexpr const char* kMask = "###,###.00";

// A quantity with its money value. Entries and issues hold positive magnitudes, while balances
// keep their sign.
struct Amounts {
    double quantity = 0;
    double value = 0;
};

// A footer balance prints 0 only when quantity and value are both below 1: a residue, not stock.
// Negative stock keeps its sign.
QVariant footerValue(const report::BandValues& b, const QString& quantity, const QString& value) {
    const double q = b.number(quantity);
    const double v = b.number(value);
    // For example, q 0.4 with v 0.7 prints 0, but q 0.4 with v 12 prints 12. A residue needs both
    // figures below 1.
    return std::fabs(q) < 1 && std::fabs(v) < 1 ? 0.0 : v;
}

// Joins the :FECHAI and :FECHAF parameters as "start a end" in the dd mmm yyyy mask. It forms the
// first line of the column header.
QVariant periodLine(const report::BandValues& b) {
    const QString mask = QStringLiteral("dd mmm yyyy");
    return numbers::formatDate(b.value(QStringLiteral(":FECHAI")).toDate(), mask) + QStringLiteral(" a ") +
           numbers::formatDate(b.value(QStringLiteral(":FECHAF")).toDate(), mask);
}

// "dd mm yyyy DOC Nro. N"; empty for an item that has no line in the period.
QVariant lineLabel(const report::BandValues& b) {
    // The test is on the raw value, because the kardex query's opening-only row carries a typed
    // null document.
    if (b.value(QStringLiteral("DOCUMENTO")).isNull()) return {};
    return numbers::formatDate(b.value(QStringLiteral("FECHA")).toDateTime(), QStringLiteral("dd mm yyyy")) +
           QLatin1Char(' ') + b.text(QStringLiteral("DOCUMENTO")).trimmed() + QStringLiteral(" Nro. ") +
           b.text(QStringLiteral("CONSECUTIVO"));
}

// Both kardexes use these parameters. The item range defaults to 1 through 9999999. FECHAF counts
// as included because the queries compare below the day after it.
std::vector<report::Parameter> kardexParameters() {
    using P = report::Parameter;
    return {
        {QStringLiteral("EMPRESA"), P::Type::Text, QStringLiteral("Empresa")},
        {QStringLiteral("FECHAI"), P::Type::Date, QStringLiteral("Fecha Inicial Movimiento")},
        {QStringLiteral("FECHAF"), P::Type::Date, QStringLiteral("Fecha Final Movimiento (incluida)")},
        {QStringLiteral("PRODUCTOI"), P::Type::Integer, QStringLiteral("Producto Inicial"), qint64(1)},
        {QStringLiteral("PRODUCTOF"), P::Type::Integer, QStringLiteral("Producto Final"), qint64(9999999)}};
}

// Entry, issue and balance columns shared by both kardexes: x positions in millimetres.
constexpr double kLabelX = 0, kWarehouseX = 45, kEntryQ = 58, kEntryV = 78, kIssueQ = 100, kIssueV = 120,
                 kBalanceQ = 142, kBalanceV = 164, kNumber = 20, kValue = 22, kLast = 31;

// The three spanning titles sit at y 0 and reach 2 mm past the pair of columns they cover. For
// example, Entradas runs from 58 for 44 mm, covering the quantity at 58 and the value ending at
// 100. The single titles sit at 4.5 and the rule at 9.5.
std::vector<Element> columnTitles(double width, const QString& second) {
    return {text(kEntryQ, kNumber + kValue + 2, QStringLiteral("<----- Entradas ----->")).centered(),
            text(kIssueQ, kNumber + kValue + 2, QStringLiteral("<----- Salidas ----->")).centered(),
            text(kBalanceQ, kNumber + kLast + 2, QStringLiteral("<------ Saldo ------>")).centered(),
            text(kLabelX, 44, QStringLiteral("Fecha   Documento")).strong().at(4.5),
            text(kWarehouseX, 12, second).strong().at(4.5),
            text(kEntryQ, kNumber, QStringLiteral("Cantidad")).strong().right().at(4.5),
            text(kEntryV, kValue, QStringLiteral("Valor")).strong().right().at(4.5),
            text(kIssueQ, kNumber, QStringLiteral("Cantidad")).strong().right().at(4.5),
            text(kIssueV, kValue, QStringLiteral("Valor")).strong().right().at(4.5),
            text(kBalanceQ, kNumber, QStringLiteral("Cantidad")).strong().right().at(4.5),
            text(kBalanceV, kLast, QStringLiteral("Valor")).strong().right().at(4.5),
            report::line(0, width).at(9.5)};
}

// Field names are the prefix plus ENTRADA, VALORENTRADA, SALIDA and VALORSALIDA. The empty prefix
// gives the detail fields, and T, P, S and G give the totals. These names must match what
// setMovement writes for the same prefix.
std::vector<Element> movementColumns(const QString& prefix) {
    using report::field;
    return {field(kEntryQ, kNumber, prefix + QStringLiteral("ENTRADA"), kMask).right(),
            field(kEntryV, kValue, prefix + QStringLiteral("VALORENTRADA"), kMask).right(),
            field(kIssueQ, kNumber, prefix + QStringLiteral("SALIDA"), kMask).right(),
            field(kIssueV, kValue, prefix + QStringLiteral("VALORSALIDA"), kMask).right()};
}

// Draws the grand total line at y 1, then four recap lines from y 8 in 4.5 mm steps (8, 12.5, 17,
// 21.5). These fit the summary band height of 27 that kardexReport sets, and that hook fills
// RINICIAL through RACTUAL.
std::vector<Element> summaryBands(double width) {
    using report::field;
    std::vector<Element> e = {report::line(0, width)};
    e.push_back(text(kLabelX, 45, QStringLiteral("Total  GENERAL")).strong().at(1));
    for (Element& m : movementColumns(QStringLiteral("G")))
        e.push_back(std::move(m).strong().at(1));
    const std::pair<const char*, const char*> lines[] = {{"Saldo Inicial .................", "RINICIAL"},
                                                         {"Entradas    ...................", "RENTRADAS"},
                                                         {"Salidas     ....................", "RSALIDAS"},
                                                         {"Saldo Actual  ...............", "RACTUAL"}};
    double y = 8;
    for (const auto& [label, name] : lines) {
        e.push_back(text(kEntryQ, 60, QString::fromUtf8(label)).at(y));
        // Each recap value prints in the issue value column, beside its label that starts at the
        // entry quantity column.
        e.push_back(field(kIssueV, kValue, QString::fromLatin1(name), kMask).right().at(y));
        y += 4.5;
    }
    return e;
}

// Running state of one data pass; the hook starts it again at every Begin.
struct KardexState {
    // Opening quantity and value per item id, as read at Begin.
    std::map<int, Amounts> openings;
    Amounts balance, entries, issues;  // the item's
    Amounts grandEntries, grandIssues; // the report's
    // Sum of every printed item's opening value, shown as the summary's Saldo Inicial.
    double openingTotal = 0;
};

// Runs the StockBalances balances query with the cut-off date and the report's company and item
// range. It maps column 0, the item id, to columns 1 and 2, the quantity and value. If an id
// repeats in the result, the last row wins.
std::map<int, Amounts> readOpenings(report::HookContext& c, const QDate& before) {
    std::map<int, Amounts> out;
    db::Statement st(c.session(), movements::StockBalances::balancesAtSql());
    st.bind(QStringLiteral("EMPRESA"), c.value(QStringLiteral(":EMPRESA")));
    st.bind(QStringLiteral("CORTE"), before);
    st.bind(QStringLiteral("PRODUCTOI"), c.value(QStringLiteral(":PRODUCTOI")));
    st.bind(QStringLiteral("PRODUCTOF"), c.value(QStringLiteral(":PRODUCTOF")));
    st.execute();
    while (st.next())
        out[st.value(0).toInt()] = {st.value(1).toDouble(), st.value(2).toDouble()};
    return out;
}

// Writes the four movement fields under a prefix, using the same names movementColumns builds.
void setMovement(report::HookContext& c, const QString& prefix, const Amounts& in, const Amounts& out) {
    c.set(prefix + QStringLiteral("ENTRADA"), in.quantity);
    c.set(prefix + QStringLiteral("VALORENTRADA"), in.value);
    c.set(prefix + QStringLiteral("SALIDA"), out.quantity);
    c.set(prefix + QStringLiteral("VALORSALIDA"), out.value);
}

// The page heading, the period line and the column titles of both kardexes; `placeTitle` heads the
// column after the document (warehouse or cost centre). Returns the width of the page's content.
double kardexHeadings(report::ReportDefinition& def, const QString& placeTitle) {
    const double width = def.contentSize().width();
    def.pageHeader = report::companyPageHeader({def.title}, width);
    def.columnHeader.height = 15;
    // The centred period line takes the top of the 15 mm column header, so each column title below
    // is pushed down 5 mm.
    def.columnHeader.elements = {report::computed(0, width, periodLine).centered().strong()};
    for (Element& e : columnTitles(width, placeTitle))
        def.columnHeader.elements.push_back(std::move(e).at(e.y + 5));
    return width;
}

// Both kardexes break first on the item.
report::Group itemGroup() {
    // Only the break column and the header height are shared. Each report sets its own header
    // elements and footer.
    report::Group item;
    item.name = QStringLiteral("producto");
    item.columns = {QStringLiteral("PRODUCTO")};
    item.header.height = 6;
    return item;
}

} // namespace

// The item kardex shows every period line valued at cost, with opening, running and closing
// balances per item and grand totals with a value recap.
report::ReportDefinition kardexReport() {
    using namespace report;
    ReportDefinition def;
    def.name = names::kKardex;
    def.title = QStringLiteral("KARDEX");
    def.parameters = kardexParameters();
    // Every line of the period of the items that ever moved in the company, in one query; an item
    // without a line in the period comes once with empty line columns, for its opening balance.
    // (Two branches rather than one outer join: the engine reads an outer join's lines many times over.)
    def.sql = QStringLiteral(
        "SELECT L.PRODUCTO, P.CODIGO, P.NOMBRE, L.FECHAMOVIMIENTO FECHA, L.DOCUMENTO, L.CONSECUTIVO, "
        "L.LINEA, L.BODEGA, L.CANTIDAD, L.SUBTOTAL, L.VALORDESCUENTO, L.COSTO "
        "FROM MOVIMIENTODETALLE L JOIN PRODUCTOS P ON P.PRODUCTO = L.PRODUCTO "
        "WHERE L.PRODUCTO >= :PRODUCTOI AND L.PRODUCTO <= :PRODUCTOF AND L.EMPRESA = :EMPRESA "
        "AND L.FECHAMOVIMIENTO >= :FECHAI AND L.FECHAMOVIMIENTO < DATEADD(1 DAY TO CAST(:FECHAF AS DATE)) "
        "AND L.CANTIDAD <> 0 "
        "UNION ALL "
        "SELECT P.PRODUCTO, P.CODIGO, P.NOMBRE, CAST(NULL AS TIMESTAMP), CAST(NULL AS CHAR(5)), "
        "CAST(NULL AS INTEGER), CAST(NULL AS INTEGER), CAST(NULL AS INTEGER), CAST(NULL AS DOUBLE "
        "PRECISION), "
        "CAST(NULL AS DOUBLE PRECISION), CAST(NULL AS DOUBLE PRECISION), CAST(NULL AS DOUBLE PRECISION) "
        "FROM PRODUCTOS P WHERE P.PRODUCTO >= :PRODUCTOI AND P.PRODUCTO <= :PRODUCTOF "
        "AND EXISTS (SELECT 1 FROM MOVIMIENTODETALLE X WHERE X.PRODUCTO = P.PRODUCTO AND X.EMPRESA = "
        ":EMPRESA) "
        "AND NOT EXISTS (SELECT 1 FROM MOVIMIENTODETALLE X WHERE X.PRODUCTO = P.PRODUCTO AND X.EMPRESA = "
        ":EMPRESA "
        "AND X.FECHAMOVIMIENTO >= :FECHAI AND X.FECHAMOVIMIENTO < DATEADD(1 DAY TO CAST(:FECHAF AS DATE)) "
        "AND X.CANTIDAD <> 0) "
        "ORDER BY 1, 4, 5, 6, 7");
    // Bodega heads the second column, which the detail band fills from L.BODEGA.
    const double width = kardexHeadings(def, QStringLiteral("Bodega"));

    // The group breaks on PRODUCTO, which the query orders first, so all of an item's rows, its
    // opening-only row included, come together.
    Group item = itemGroup();
    // SALDOINICIAL and VALORINICIAL are not query columns; the hook sets them on GroupHeader.
    item.header.elements = {text(0, 20, QStringLiteral("Producto :")).strong().at(1),
                            field(21, 20, QStringLiteral("CODIGO")).strong().at(1),
                            field(42, 56, QStringLiteral("NOMBRE")).strong().at(1),
                            text(kIssueQ, 40, QStringLiteral("Saldo Inicial")).at(1),
                            field(kBalanceQ, kNumber, QStringLiteral("SALDOINICIAL"), kMask).right().at(1),
                            field(kBalanceV, kLast, QStringLiteral("VALORINICIAL"), kMask).right().at(1)};
    // TSALDO prints as is, while the value goes through footerValue, so a residue below 1 in both
    // figures shows 0.
    item.footer.height = 7;
    item.footer.elements = {line(kEntryQ, width - kEntryQ),
                            text(0, 40, QStringLiteral("Total  Producto")).strong().at(1.5),
                            field(kBalanceQ, kNumber, QStringLiteral("TSALDO"), kMask).right().at(1.5),
                            computed(
                                kBalanceV, kLast,
                                [](const BandValues& b) {
                                    return footerValue(b, QStringLiteral("TSALDO"), QStringLiteral("TVALOR"));
                                },
                                kMask)
                                .right()
                                .at(1.5)};
    for (Element& e : movementColumns(QStringLiteral("T")))
        item.footer.elements.push_back(std::move(e).at(1.5));
    def.groups = {item};

    // SALDO and VALORSALDO are the running balance after each line, set by the hook on Detail.
    def.detail.height = 4.5;
    def.detail.elements = {computed(kLabelX, 44, lineLabel),
                           field(kWarehouseX, 12, QStringLiteral("BODEGA")).right(),
                           field(kBalanceQ, kNumber, QStringLiteral("SALDO"), kMask).right(),
                           field(kBalanceV, kLast, QStringLiteral("VALORSALDO"), kMask).right()};
    for (Element& e : movementColumns({}))
        def.detail.elements.push_back(std::move(e));
    def.summary.height = 27;
    def.summary.elements = summaryBands(width);

    // The state is captured by pointer, so every hook call of this definition shares it. Begin
    // resets it, so totals from an earlier pass do not carry over.
    auto state = std::make_shared<KardexState>();
    def.hook = [state](HookContext& c) {
        KardexState& k = *state;
        switch (c.event()) {
        case HookContext::Event::Begin:
            k = KardexState();
            // Openings are read up to the day before FECHAI, so movement on the period's first day
            // counts as movement, not opening.
            k.openings = readOpenings(c, c.value(QStringLiteral(":FECHAI")).toDate().addDays(-1));
            break;
        case HookContext::Event::GroupHeader: {
            const auto it = k.openings.find(c.value(QStringLiteral("PRODUCTO")).toInt());
            // An item with no entry in the openings map starts at zero quantity and value.
            k.balance = it == k.openings.end() ? Amounts() : it->second;
            k.entries = k.issues = Amounts();
            // Added once per item header, so each item's opening enters the recap exactly once.
            k.openingTotal += k.balance.value;
            c.set(QStringLiteral("SALDOINICIAL"), k.balance.quantity);
            c.set(QStringLiteral("VALORINICIAL"), k.balance.value);
            break;
        }
        case HookContext::Event::Detail: {
            // This skips the opening-only row of the union, which leaves the balance as opened and
            // sets no movement fields.
            if (c.value(QStringLiteral("DOCUMENTO")).isNull()) break;
            const double q = c.number(QStringLiteral("CANTIDAD"));
            const double v = movements::valueAtCost(q, c.number(QStringLiteral("SUBTOTAL")),
                                                    c.number(QStringLiteral("VALORDESCUENTO")),
                                                    c.number(QStringLiteral("COSTO")));
            // The query drops zero quantities, so q is never 0 here. The value is added to the
            // balance as returned and negated for an issue. For example, q -3 with valueAtCost -45
            // shows an issue of 3 and 45 and lowers the balance by 3 and 45.
            Amounts in, out;
            if (q > 0)
                in = {q, v};
            else
                out = {-q, -v};
            k.entries.quantity += in.quantity;
            k.entries.value += in.value;
            k.issues.quantity += out.quantity;
            k.issues.value += out.value;
            k.balance.quantity += q;
            k.balance.value += v;
            setMovement(c, {}, in, out);
            c.set(QStringLiteral("SALDO"), k.balance.quantity);
            c.set(QStringLiteral("VALORSALDO"), k.balance.value);
            break;
        }
        case HookContext::Event::GroupFooter:
            // The item footer prints the item's accumulated movements and closing balance. The
            // item's movements are then added into the grand totals, once per item.
            setMovement(c, QStringLiteral("T"), k.entries, k.issues);
            c.set(QStringLiteral("TSALDO"), k.balance.quantity);
            c.set(QStringLiteral("TVALOR"), k.balance.value);
            k.grandEntries.quantity += k.entries.quantity;
            k.grandEntries.value += k.entries.value;
            k.grandIssues.quantity += k.issues.quantity;
            k.grandIssues.value += k.issues.value;
            break;
        case HookContext::Event::Summary:
            setMovement(c, QStringLiteral("G"), k.grandEntries, k.grandIssues);
            c.set(QStringLiteral("RINICIAL"), k.openingTotal);
            c.set(QStringLiteral("RENTRADAS"), k.grandEntries.value);
            c.set(QStringLiteral("RSALIDAS"), k.grandIssues.value);
            // The current value is the opening total plus entries minus issues, for example 1000 +
            // 400 - 250 = 1150. Quantities are not recapped because items of different units would
            // be summed.
            c.set(QStringLiteral("RACTUAL"), k.openingTotal + k.grandEntries.value - k.grandIssues.value);
            break;
        }
    };
    return def;
}

// The sub-item kardex covers only lines that carry a sub-item. It breaks by item and then by item
// and sub-item pair, values lines at SUBTOTAL, and opens each pair from a grouped read before the
// period.
report::ReportDefinition kardexSubItemsReport() {
    using namespace report;
    ReportDefinition def;
    def.name = names::kKardexSubItems;
    def.title = QStringLiteral("KARDEX SUBPRODUCTOS");
    def.parameters = kardexParameters();
    // The lines of the period that carry a sub-item, with their item and sub-item; the openings
    // before the period come in one grouped read at the start.
    def.sql = QStringLiteral(
        "SELECT L.PRODUCTO, L.SUBPRODUCTO, P.CODIGO, P.NOMBRE, P.REFERENCIA, P.UNIDAD, S.NOMBRE NOMBRESUB, "
        "L.FECHAMOVIMIENTO FECHA, L.DOCUMENTO, L.CONSECUTIVO, L.LINEA, L.CENTROCOSTOS, L.CANTIDAD, "
        "L.SUBTOTAL "
        "FROM MOVIMIENTODETALLE L LEFT JOIN PRODUCTOS P ON P.PRODUCTO = L.PRODUCTO "
        "LEFT JOIN PRODUCTOSSUB S ON S.PRODUCTO = L.PRODUCTO AND S.SUBPRODUCTO = L.SUBPRODUCTO "
        "WHERE L.EMPRESA = :EMPRESA AND L.PRODUCTO >= :PRODUCTOI AND L.PRODUCTO <= :PRODUCTOF "
        "AND L.FECHAMOVIMIENTO >= :FECHAI AND L.FECHAMOVIMIENTO < DATEADD(1 DAY TO CAST(:FECHAF AS DATE)) "
        "AND L.SUBPRODUCTO IS NOT NULL AND L.CANTIDAD <> 0 "
        "ORDER BY L.PRODUCTO, L.SUBPRODUCTO, L.FECHAMOVIMIENTO, L.DOCUMENTO, L.CONSECUTIVO, L.LINEA");
    // C.C. heads the second column, which the detail band fills from CENTROCOSTOS.
    const double width = kardexHeadings(def, QStringLiteral("C.C."));

    Group item = itemGroup();
    // The item header has no opening balance, because openings are kept per sub-item pair.
    item.header.elements = {text(0, 20, QStringLiteral("Producto :")).strong().at(1),
                            field(21, 20, QStringLiteral("CODIGO")).strong().at(1),
                            field(42, 56, QStringLiteral("NOMBRE")).strong().at(1),
                            field(kIssueQ, 40, QStringLiteral("REFERENCIA")).at(1)};
    // PSALDO and PVALOR are the sum of the item's sub-item closing balances, which each sub-item
    // footer adds in.
    item.footer.height = 7;
    item.footer.elements = {line(kEntryQ, width - kEntryQ),
                            text(0, 40, QStringLiteral("Total  Producto")).strong().at(1.5),
                            field(kBalanceQ, kNumber, QStringLiteral("PSALDO"), kMask).right().at(1.5),
                            field(kBalanceV, kLast, QStringLiteral("PVALOR"), kMask).right().at(1.5)};
    for (Element& e : movementColumns(QStringLiteral("P")))
        item.footer.elements.push_back(std::move(e).at(1.5));

    // Broken on the pair as values: item 1 sub-item 23 is not item 12 sub-item 3.
    Group sub;
    sub.name = QStringLiteral("subproducto");
    sub.columns = {QStringLiteral("PRODUCTO"), QStringLiteral("SUBPRODUCTO")};
    sub.header.height = 5;
    sub.header.elements = {text(4, 22, QStringLiteral("Subproducto :")),
                           field(27, 12, QStringLiteral("SUBPRODUCTO")),
                           field(40, 50, QStringLiteral("NOMBRESUB")),
                           field(kWarehouseX + 44, 8, QStringLiteral("UNIDAD")),
                           text(kIssueQ, 40, QStringLiteral("Saldo Inicial")),
                           field(kBalanceQ, kNumber, QStringLiteral("SALDOINICIAL"), kMask).right(),
                           field(kBalanceV, kLast, QStringLiteral("VALORINICIAL"), kMask).right()};
    sub.footer.height = 6;
    sub.footer.elements = {computed(4, 60,
                                    [](const BandValues& b) {
                                        return QStringLiteral("Total  SubProducto ") +
                                               b.text(QStringLiteral("NOMBRESUB")).trimmed();
                                    })
                               .at(1),
                           field(kBalanceQ, kNumber, QStringLiteral("SSALDO"), kMask).right().at(1),
                           field(kBalanceV, kLast, QStringLiteral("SVALOR"), kMask).right().at(1)};
    for (Element& e : movementColumns(QStringLiteral("S")))
        sub.footer.elements.push_back(std::move(e).at(1));
    // The order matters: the hook takes group 0 as the item and group 1 as the sub-item.
    def.groups = {item, sub};

    def.detail.height = 4.5;
    def.detail.elements = {computed(kLabelX, 44, lineLabel),
                           field(kWarehouseX, 12, QStringLiteral("CENTROCOSTOS")),
                           field(kBalanceQ, kNumber, QStringLiteral("SALDO"), kMask).right(),
                           field(kBalanceV, kLast, QStringLiteral("VALORSALDO"), kMask).right()};
    for (Element& e : movementColumns({}))
        def.detail.elements.push_back(std::move(e));
    // Unlike the item kardex, the summary shows only the grand movements, with no value recap.
    def.summary.height = 7;
    def.summary.elements = {line(0, width),
                            text(kLabelX, 45, QStringLiteral("Total  GENERAL")).strong().at(1)};
    for (Element& m : movementColumns(QStringLiteral("G")))
        def.summary.elements.push_back(std::move(m).strong().at(1));

    // Sub-item types carry no cost: the movement values are the lines' own (SUBTOTAL).
    struct State {
        std::map<std::pair<int, int>, Amounts> openings;
        // sub is the running balance of the current pair, and item collects the closing balances
        // of its pairs. The In and Out members total entries and issues at the pair, item and
        // report levels.
        Amounts sub, subIn, subOut, item, itemIn, itemOut, grandIn, grandOut;
    };
    auto state = std::make_shared<State>();
    def.hook = [state](HookContext& c) {
        State& k = *state;
        const auto add = [](Amounts& a, const Amounts& b) {
            a.quantity += b.quantity;
            a.value += b.value;
        };
        switch (c.event()) {
        case HookContext::Event::Begin: {
            k = State();
            // The opening per pair sums quantities, and sums SUBTOTAL positive for positive
            // quantities and negated otherwise, with null as 0. For example, an entry of 10 at 100
            // and an issue of 4 at 40 give (6, 60). Only lines before FECHAI count, matching the
            // detail query's lower bound.
            db::Statement st(c.session(),
                             QStringLiteral("SELECT D.PRODUCTO, D.SUBPRODUCTO, SUM(D.CANTIDAD), "
                                            "SUM(CASE WHEN D.CANTIDAD > 0 THEN COALESCE(D.SUBTOTAL, 0) "
                                            "ELSE -COALESCE(D.SUBTOTAL, 0) END) "
                                            "FROM MOVIMIENTODETALLE D WHERE D.EMPRESA = :EMPRESA "
                                            "AND D.PRODUCTO >= :PRODUCTOI AND D.PRODUCTO <= :PRODUCTOF "
                                            "AND D.FECHAMOVIMIENTO < :FECHAI AND D.SUBPRODUCTO IS NOT NULL "
                                            "GROUP BY D.PRODUCTO, D.SUBPRODUCTO"));
            // Each SQL parameter is bound from the report value of the same name with a leading
            // colon.
            for (const char* p : {"EMPRESA", "PRODUCTOI", "PRODUCTOF", "FECHAI"})
                st.bind(QString::fromLatin1(p), c.value(QStringLiteral(":") + QString::fromLatin1(p)));
            st.execute();
            while (st.next())
                k.openings[{st.value(0).toInt(), st.value(1).toInt()}] = {st.value(2).toDouble(),
                                                                          st.value(3).toDouble()};
            break;
        }
        case HookContext::Event::GroupHeader:
            // The item header only clears the item totals. The opening is looked up in the
            // sub-item header, where PRODUCTO and SUBPRODUCTO give the pair.
            if (c.group() == 0) {
                k.item = k.itemIn = k.itemOut = Amounts();
            } else {
                const auto it = k.openings.find({c.value(QStringLiteral("PRODUCTO")).toInt(),
                                                 c.value(QStringLiteral("SUBPRODUCTO")).toInt()});
                k.sub = it == k.openings.end() ? Amounts() : it->second;
                k.subIn = k.subOut = Amounts();
                c.set(QStringLiteral("SALDOINICIAL"), k.sub.quantity);
                c.set(QStringLiteral("VALORINICIAL"), k.sub.value);
            }
            break;
        case HookContext::Event::Detail: {
            const double q = c.number(QStringLiteral("CANTIDAD"));
            const double v = c.number(QStringLiteral("SUBTOTAL"));
            Amounts in, out;
            // An issue keeps SUBTOTAL as read, and the balance subtracts it, the same sign rule as
            // the openings query. For example, q -4 with SUBTOTAL 40 shows an issue of 4 and 40
            // and lowers the balance by 4 and 40.
            if (q > 0)
                in = {q, v};
            else
                out = {-q, v};
            add(k.subIn, in);
            add(k.subOut, out);
            k.sub.quantity += q;
            k.sub.value += q > 0 ? v : -v;
            setMovement(c, {}, in, out);
            c.set(QStringLiteral("SALDO"), k.sub.quantity);
            c.set(QStringLiteral("VALORSALDO"), k.sub.value);
            break;
        }
        case HookContext::Event::GroupFooter:
            // The sub-item footer closes before its item footer. It prints the pair's totals and
            // adds its closing balance and movements into the item. The item footer then prints
            // these and adds only its movements into the grand totals.
            if (c.group() == 1) {
                setMovement(c, QStringLiteral("S"), k.subIn, k.subOut);
                c.set(QStringLiteral("SSALDO"), k.sub.quantity);
                c.set(QStringLiteral("SVALOR"), k.sub.value);
                add(k.item, k.sub);
                add(k.itemIn, k.subIn);
                add(k.itemOut, k.subOut);
            } else {
                setMovement(c, QStringLiteral("P"), k.itemIn, k.itemOut);
                c.set(QStringLiteral("PSALDO"), k.item.quantity);
                c.set(QStringLiteral("PVALOR"), k.item.value);
                add(k.grandIn, k.itemIn);
                add(k.grandOut, k.itemOut);
            }
            break;
        case HookContext::Event::Summary:
            // Only grand entries and issues are printed, since no grand balance is kept.
            setMovement(c, QStringLiteral("G"), k.grandIn, k.grandOut);
            break;
        }
    };
    return def;
}

} // namespace reports
