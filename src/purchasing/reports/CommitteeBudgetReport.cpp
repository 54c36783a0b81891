// "COMITE DE COMPRAS VALORIZADO": the requisition's lines by item group set against the budget of
// the period its date falls in. The budgets come from two grouped queries run once (every group's
// budget of the period, and every requested item's over all cost centres), never a query per group
// or line; a date outside the calendar is period 0, whose budget is 0.

#include "budget/BudgetCalendar.h"
#include "platform/db/Session.h"
#include "platform/numbers/Format.h"
#include "platform/report/ReportData.h"
#include "purchasing/reports/PurchasingReports.h"

#include <QHash>
#include <memory>
#include <utility>

namespace purchasing {

namespace {

// What one run of the report reads ahead and adds up; started again at every run.
struct BudgetState {
    // Summed budget of the period per item group, keyed by the GRUPO text. GroupHeader reads it
    // with QHash::value, so a group with no budget rows reads 0.
    QHash<QString, double> groupBudget;                   // by group
    // Summed VALORINCREMENTADO (first) and CANTIDAD (second) of each requested item's budget rows
    // for the period, with no cost centre filter. A code missing here reads {0, 0} at Detail.
    QHash<QString, std::pair<double, double>> itemBudget; // by item code: value, quantity
    // Cleared at each GroupHeader, added to by each Detail with a line, and printed and rolled
    // into the report totals at GroupFooter.
    double groupValue = 0, groupDifference = 0;           // of the open group
    // value and difference grow only at GroupFooter. groups grows at every GroupHeader, so it also
    // counts the budget of groups without lines, and TOTALGRUPOS can exceed TOTALVALORPPTO.
    double value = 0, difference = 0, groups = 0;         // of the report
};

// Reads the requisition header, publishes its heading values, then fills both budget hashes with
// one grouped query each. Everything later in the run reads these hashes instead of querying.
void begin(report::HookContext& ctx, BudgetState& st) {
    // The state sits in a shared_ptr that the hook lambda keeps across runs. Clearing it here
    // stops one run's hashes and totals from leaking into the next.
    st = BudgetState{};
    db::Session& s = ctx.session();
    const QString empresa = ctx.text(QStringLiteral(":EMPRESA"));
    const int numero = ctx.value(QStringLiteral(":CONSECUTIVO")).toInt();
    // The header can be absent, for example for an unknown number. The code then leaves the
    // company name and observations empty, uses an invalid date, and takes year 0.
    const auto header =
        s.first(QStringLiteral("SELECT R.FECHA, R.OBSERVACIONES, E.NOMBRE FROM COMITECOMPRAS R "
                               "LEFT JOIN EMPRESAS E ON E.EMPRESA = R.EMPRESA "
                               "WHERE R.EMPRESA = ? AND R.CONSECUTIVO = ?"),
                {empresa, numero});
    const QDate fecha = header ? (*header)[QStringLiteral("FECHA")].toDate() : QDate();
    const int year = fecha.isValid() ? fecha.year() : 0;
    const int period = budget::BudgetCalendar::periodContaining(s, empresa, fecha);
    ctx.set(QStringLiteral("NOMBREEMPRESA"), header ? header->text(QStringLiteral("NOMBRE")) : QString());
    ctx.set(QStringLiteral("OBSERVACIONES"),
            header ? header->text(QStringLiteral("OBSERVACIONES")) : QString());
    ctx.set(QStringLiteral("SUBTITULO"), QStringLiteral("Comite Número :   %1      de   %2")
                                             .arg(numero)
                                             .arg(numbers::formatDate(fecha, QStringLiteral("d mmm yyyy"))));
    // Prints the period, two spaces, then the year. With no header row the year part is 0.
    ctx.set(QStringLiteral("SEMANA"), QStringLiteral("%1  %2").arg(period).arg(year));

    // One row per item group that has budget rows for this company, year and period (P.ITEM holds
    // the period). The sum spans every budget row of the group's items.
    for (const db::Row& r :
         s.all(QStringLiteral("SELECT I.GRUPO, SUM(P.VALORINCREMENTADO) FROM PRESUPUESTO P "
                              "JOIN PRODUCTOS I ON I.CODIGO = P.CODIGO "
                              "WHERE P.EMPRESA = ? AND P.ANO = ? AND P.ITEM = ? GROUP BY I.GRUPO"),
               {empresa, year, period}))
        st.groupBudget.insert(r.at(0).toString(), r.at(1).toDouble());
    // The DISTINCT subquery gives each requested code once, so the join does not multiply an
    // item's budget by its line count. Two lines of one item with budget rows of 100 and 50 give
    // 150, not 300. The five bound values follow the order of the five placeholders.
    for (const db::Row& r : s.all(QStringLiteral("SELECT P.CODIGO, SUM(P.VALORINCREMENTADO), SUM(P.CANTIDAD) "
                                                 "FROM (SELECT DISTINCT I.CODIGO FROM COMITECOMPRASDETALLE D "
                                                 "JOIN PRODUCTOS I ON I.PRODUCTO = D.PRODUCTO "
                                                 "WHERE D.EMPRESA = ? AND D.CONSECUTIVO = ?) X "
                                                 "JOIN PRESUPUESTO P ON P.EMPRESA = ? AND P.ANO = ? "
                                                 "AND P.CODIGO = X.CODIGO AND P.ITEM = ? GROUP BY P.CODIGO"),
                                  {empresa, numero, empresa, year, period}))
        st.itemBudget.insert(r.at(0).toString(), {r.at(1).toDouble(), r.at(2).toDouble()});
}

// Depends on each group's GroupHeader coming before its Detail rows and its GroupFooter after
// them. Otherwise the per-group sums would mix groups.
void hook(report::HookContext& ctx, BudgetState& st) {
    using Event = report::HookContext::Event;
    switch (ctx.event()) {
    case Event::Begin:
        begin(ctx, st);
        break;
    case Event::GroupHeader: {
        // A group without a budget entry gets 0. That 0 is still shown in the header and added to
        // the grand group total.
        const double budget = st.groupBudget.value(ctx.text(QStringLiteral("GRUPO")));
        ctx.set(QStringLiteral("PRESUPUESTOGRUPO"), budget);
        st.groups += budget;
        st.groupValue = st.groupDifference = 0;
        break;
    }
    case Event::Detail: {
        // The main query's outer join yields one row with a null LINEA for a group without lines.
        // Skipping that row leaves its budget cells blank and the sums untouched.
        if (!ctx.value(QStringLiteral("LINEA")).isValid()) break; // a group without lines
        const QString code = ctx.text(QStringLiteral("CODIGO"));
        // An item without budget rows gets zeros, so its DIFVALOR equals its SUBTOTAL and its
        // DIFCANTIDAD equals its quantity.
        const auto [value, quantity] = st.itemBudget.value(code, {0.0, 0.0});
        const int sub = ctx.value(QStringLiteral("SUBPRODUCTO")).toInt();
        // NULL when no variant row matches the line's item and sub-item.
        const QVariant subName = ctx.value(QStringLiteral("NOMBRESUB"));
        // A sub-item of 1 or more is appended, so code A10 with sub-item 2 gives "A10-2". A null
        // or 0 sub-item reads as 0 through toInt, giving the code plus two spaces.
        ctx.set(QStringLiteral("CODIGOSP"),
                sub >= 1 ? QStringLiteral("%1-%2").arg(code).arg(sub) : code + QStringLiteral("  "));
        ctx.set(QStringLiteral("NOMBRESP"),
                ctx.text(QStringLiteral("NOMBRE")) +
                    (subName.isValid() ? QStringLiteral(" ") + subName.toString() : QStringLiteral("  ")));
        // Requested minus budgeted. A SUBTOTAL of 1200 against a budget of 1000 gives 200, and a
        // negative result means the line is under budget.
        const double difference = ctx.number(QStringLiteral("SUBTOTAL")) - value;
        ctx.set(QStringLiteral("VALORPPTO"), value);
        ctx.set(QStringLiteral("CANTIDADPPTO"), quantity);
        ctx.set(QStringLiteral("DIFCANTIDAD"), ctx.number(QStringLiteral("CANTIDAD")) - quantity);
        ctx.set(QStringLiteral("DIFVALOR"), difference);
        st.groupValue += value;
        st.groupDifference += difference;
        break;
    }
    // GRUPOSUBTOTAL is not set here. It comes from the Sum total in def.totals, which resets on
    // the "grupo" group.
    case Event::GroupFooter:
        ctx.set(QStringLiteral("GRUPOVALORPPTO"), st.groupValue);
        ctx.set(QStringLiteral("GRUPODIFVALOR"), st.groupDifference);
        st.value += st.groupValue;
        st.difference += st.groupDifference;
        break;
    case Event::Summary:
        ctx.set(QStringLiteral("TOTALVALORPPTO"), st.value);
        ctx.set(QStringLiteral("TOTALDIFVALOR"), st.difference);
        ctx.set(QStringLiteral("TOTALGRUPOS"), st.groups);
        break;
    }
}

} // namespace

// Builds the definition: one heading read plus two budget reads at Begin, and the lines grouped by
// item group. The state is shared through the hook.
report::ReportDefinition committeeBudgetReport() {
    using namespace report;
    ReportDefinition def;
    def.name = reportNames::kCommitteeBudget;
    def.title = QStringLiteral("COMITE DE COMPRAS VALORIZADO");
    def.orientation = QPageLayout::Landscape;
    def.parameters = {
        {QStringLiteral("EMPRESA"), Parameter::Type::Text, QStringLiteral("Empresa"), {}},
        {QStringLiteral("CONSECUTIVO"), Parameter::Type::Integer, QStringLiteral("Requisicion"), {}},
    };
    // Every item group in key order, with the requisition's lines of its items (none: one empty row).
    def.sql = QStringLiteral(
        "SELECT G.GRUPO, G.NOMBRE AS NOMBREGRUPO, D.LINEA, I.CODIGO, I.SUBGRUPO, D.PRODUCTO, D.SUBPRODUCTO, "
        "I.NOMBRE, S.NOMBRE AS NOMBRESUB, I.REFERENCIA, D.UNIDADCOMPRA, D.CANTIDAD, D.PRECIOUNIDAD, "
        "D.SUBTOTAL "
        "FROM GRUPOS G "
        "LEFT JOIN (COMITECOMPRASDETALLE D JOIN PRODUCTOS I ON I.PRODUCTO = D.PRODUCTO "
        "AND D.EMPRESA = :EMPRESA AND D.CONSECUTIVO = :CONSECUTIVO) ON I.GRUPO = G.GRUPO "
        "LEFT JOIN PRODUCTOSSUB S ON S.PRODUCTO = D.PRODUCTO AND S.SUBPRODUCTO = D.SUBPRODUCTO "
        "ORDER BY G.GRUPO, I.SUBGRUPO, D.PRODUCTO, D.LINEA");
    // Copies of the definition copy the lambda and so share one BudgetState. The reset in begin is
    // what keeps runs apart.
    auto state = std::make_shared<BudgetState>();
    def.hook = [state](HookContext& ctx) { hook(ctx, *state); };
    // The "grupo" reset name must match group.name below. An empty reset name makes TOTALSUBTOTAL
    // run over the whole report.
    def.totals = {{QStringLiteral("GRUPOSUBTOTAL"), Total::Kind::Sum, QStringLiteral("SUBTOTAL"),
                   QStringLiteral("grupo")},
                  {QStringLiteral("TOTALSUBTOTAL"), Total::Kind::Sum, QStringLiteral("SUBTOTAL"), {}}};

    const double width = def.contentSize().width();
    const QString amount = QStringLiteral("###,###.00");
    def.pageHeader.height = 18;
    def.pageHeader.elements = {
        field(0, 120, QStringLiteral("NOMBREEMPRESA")).strong(),
        text(width - 45, 16, QStringLiteral("Página :")),
        pageNumber(width - 28, 28).right(),
        text(0, width, def.title).strong().size(10).centered().at(4.5),
        text(width - 45, 12, QStringLiteral("Fecha:")).at(4.5),
        printDate(width - 28, 28).right().at(4.5),
        field(0, width, QStringLiteral("SUBTITULO")).centered().at(9.5),
        text(0, 16, QStringLiteral("Semana")).at(14),
        field(17, 40, QStringLiteral("SEMANA")).at(14),
    };

    // x, width, title, value name
    struct Col {
        double x, w;
        const char* title;
        const char* name;
    };
    // Positions run left to right, with a gap of one unit after each column. The last column takes
    // whatever width remains, so it widens with the page.
    const Col cols[] = {{0, 22, "Código/Sp", "CODIGOSP"},
                        {23, 22, "Referencia", "REFERENCIA"},
                        {46, 54, "Producto", "NOMBRESP"},
                        {101, 12, "Unidad", "UNIDADCOMPRA"},
                        {114, 16, "Cantidad", "CANTIDAD"},
                        {131, 22, "Valor Unitario", "PRECIOUNIDAD"},
                        {154, 24, "Valor Total", "SUBTOTAL"},
                        {179, 16, "Cantidad", "CANTIDADPPTO"},
                        {196, 24, "Vlr Ttal Ppto", "VALORPPTO"},
                        {221, 16, "Cantidad", "DIFCANTIDAD"},
                        {238, width - 238, "Vlr Ttal Dfcias", "DIFVALOR"}};
    // These references and cols[4], cols[7] and cols[9] are chosen by index. Inserting or
    // reordering columns moves the group, footer and summary figures.
    const Col& total = cols[6];
    const Col& budget = cols[8];
    const Col& difference = cols[10];
    def.columnHeader.height = 10;
    // The two captions span the budget pair (cols 7–8) and the difference pair (cols 9–10). Each
    // width runs from the first column's x to the second column's right edge.
    def.columnHeader.elements = {
        text(cols[7].x, budget.x + budget.w - cols[7].x, QStringLiteral("<=== Presupuesto ===>"))
            .size(7)
            .centered(),
        text(cols[9].x, difference.x + difference.w - cols[9].x, QStringLiteral("<=== Diferencias ===>"))
            .size(7)
            .centered()};
    for (const Col& c : cols) {
        // Every column from Cantidad onward is numeric: right-aligned and printed with the amount
        // mask. This test relies on the x values rising through the table.
        const bool number = c.x >= cols[4].x;
        Element title = text(c.x, c.w, QString::fromUtf8(c.title)).strong().size(7).at(4);
        def.columnHeader.elements.push_back(number ? std::move(title).right() : std::move(title));
        def.detail.elements.push_back(number ? field(c.x, c.w, QLatin1String(c.name), amount).right()
                                             : field(c.x, c.w, QLatin1String(c.name)));
    }
    // The rule sits at 8.5, below the titles at 4, inside the band height of 10.
    def.columnHeader.elements.push_back(line(0, width).at(8.5));
    def.detail.height = 4.5;

    Group group;
    group.name = QStringLiteral("grupo");
    // The break is on GRUPO. The main query orders by G.GRUPO first, so each group's rows arrive
    // together.
    group.columns = {QStringLiteral("GRUPO")};
    group.header.height = 6;
    // PRESUPUESTOGRUPO is set by the hook at GroupHeader, before this band prints.
    group.header.elements = {
        field(0, 10, QStringLiteral("GRUPO")).strong(), field(11, 90, QStringLiteral("NOMBREGRUPO")).strong(),
        field(budget.x, budget.w, QStringLiteral("PRESUPUESTOGRUPO"), amount).strong().right()};
    group.footer.height = 6;
    // The rule starts at the Valor Total column and runs to the right edge, above the three group
    // sums.
    group.footer.elements = {
        line(total.x, width - total.x).at(0.5),
        field(total.x, total.w, QStringLiteral("GRUPOSUBTOTAL"), amount).right().at(1),
        field(budget.x, budget.w, QStringLiteral("GRUPOVALORPPTO"), amount).right().at(1),
        field(difference.x, difference.w, QStringLiteral("GRUPODIFVALOR"), amount).right().at(1)};
    def.groups = {group};

    def.summary.height = 24;
    // TOTALGRUPOS sits under the budget column on its own row, apart from the report's line
    // totals. It sums the group budgets, including groups without lines.
    def.summary.elements = {
        line(0, width).at(1),
        text(100, 40, QStringLiteral("TOTAL REPORTE ")).strong().at(2),
        field(total.x, total.w, QStringLiteral("TOTALSUBTOTAL"), amount).strong().right().at(2),
        field(budget.x, budget.w, QStringLiteral("TOTALVALORPPTO"), amount).strong().right().at(2),
        field(difference.x, difference.w, QStringLiteral("TOTALDIFVALOR"), amount).strong().right().at(2),
        text(0, 150, QStringLiteral("Total Presupuesto por Grupo Semanal . . . . . . . . . . . . . .")).at(8),
        field(budget.x, budget.w, QStringLiteral("TOTALGRUPOS"), amount).right().at(8),
        text(0, 30, QStringLiteral("Observaciones :")).strong().at(14),
        field(31, width - 31, QStringLiteral("OBSERVACIONES")).wrapped().tall(9).at(14),
    };
    return def;
}

} // namespace purchasing
