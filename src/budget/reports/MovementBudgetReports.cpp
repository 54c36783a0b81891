// Consumption against the valued budget, for one period of a budget year and for the year up to it:
// by cost centre, by item, by item within cost centre and by item sub-group within cost centre; and
// purchases (order lines) against the same budget, by item.
//
// Every figure of a report comes from one grouped query: the budget of the company's year and its
// consumption (or orders) from 1 January to the period's last day, summed by the report's key and put
// side by side. The keys are those budgeted in the year (whatever their quantity) and those consumed
// (or ordered) up to the period's end, so nothing is dropped and each total is the sum of its sources. The
// period's dates are worked out once (a weekly period from the company's calendar) and bound; nothing
// is read from or written to rows another workstation shares.

#include "budget/ReportPeriod.h"
#include "budget/reports/BudgetReports.h"
#include "platform/numbers/Format.h"
#include "platform/report/ReportData.h"
#include "platform/report/ReportError.h"
#include "reports/ReportHeadings.h"

#include <QDate>
#include <QDateTime>

namespace budget {

namespace {

using namespace report;
namespace h = reports::headings;

const QString kAmount = QStringLiteral("###,###.00");
const QString kPercent = QStringLiteral("###.00");

// A budget line counts in the periods whose calendar items (bit ITEM - 1) the hook bound in
// :PERIODOS and :ACUMULADO (ReportPeriod::budgetItems), so the budget is summed by its lines alone.
QString inItems(const char* parameter) {
    return QStringLiteral(
               "BIN_AND(CAST(:%1 AS BIGINT), BIN_SHL(CAST(1 AS BIGINT), CASE WHEN P.ITEM BETWEEN 1 "
               "AND 53 THEN P.ITEM - 1 ELSE 63 END)) <> 0")
        .arg(QLatin1String(parameter));
}

// Where a report's real figures come from: the lines (`from`) with their company and date columns,
// the alias of the line's own columns (SUBTOTAL, CANTIDAD, PRODUCTO, CENTROCOSTOS), what else a line
// must meet, how its quantities print, the figures' names, and the plan that reads a period: headers
// (or orders) by company and date, then their lines by key. The plan is fixed because, left to itself,
// the engine walks all of a company's lines in the order of the grouped column's index.
struct Source {
    QString from;
    QString empresa, fecha, line;
    QString condition;
    QString sign;   // "-" when quantities print with their sign inverted
    QString prefix; // CONSUMO, CONSUMOCANT, CONSUMOACUM, CONSUMOACUMCANT
    QString plan;
};

// Consumption: issues, printed positive; 'DP' lines are never consumption.
const Source kConsumption{QStringLiteral("GENERALCOSTOS G"),
                          QStringLiteral("G.EMPRESA"),
                          QStringLiteral("G.FECHA"),
                          QStringLiteral("G"),
                          QStringLiteral("AND G.DOCUMENTO <> 'DP' "),
                          QStringLiteral("-"),
                          QStringLiteral("CONSUMO"),
                          QStringLiteral("PLAN SORT (JOIN (G T NATURAL, G M INDEX (IX_MOV_EMP_DOC_FECHA), "
                                         "G D INDEX (PK_MOVIMIENTODETALLE)))")};
// Purchases: order lines with a quantity (an annulled line has none), printed with their sign. They are
// the rows of MOVIMIENTOORDENCOMPRA, read from its two tables: through the view's outer join to the
// item the engine does not keep a given plan, and reads the lines first.
const Source kPurchases{
    QStringLiteral("ORDENCOMPRA O JOIN ORDENCOMPRADETALLE D ON D.EMPRESA = O.EMPRESA AND D.CONSECUTIVO = "
                   "O.CONSECUTIVO"),
    QStringLiteral("O.EMPRESA"),
    QStringLiteral("O.FECHA"),
    QStringLiteral("D"),
    QStringLiteral("AND D.CANTIDAD <> 0 "),
    QString(),
    QStringLiteral("COMPRAS"),
    QStringLiteral("PLAN SORT (JOIN (O INDEX (IX_ORDENCOMPRA_EMP_FECHA), D INDEX (PK_ORDENCOMPRADETALLE)))")};

// One key of a report, as the budget side (P: PRESUPUESTO, I: its item by CODIGO) and the real side
// name it. The real side sums its lines by `line` (a column of the line view) first and names the
// key from those sums (R, and I: the item by PRODUCTO), so the item is joined once per item, not
// once per line.
struct Key {
    QString name;
    QString budget;
    QString real;
    QString line;
};

// The figures of every key: budget and real figures of the period and of the year to date, values and
// quantities, grouped by the keys. Budget values count the lines with a quantity.
QString figures(const std::vector<Key>& keys, const Source& source) {
    QStringList names, budgetKeys, realKeys, budgetGroup, lineColumns;
    bool budgetItem = false, realItem = false;
    for (const Key& k : keys) {
        names << k.name;
        budgetKeys << QStringLiteral("%1 %2").arg(k.budget, k.name);
        realKeys << QStringLiteral("%1 %2").arg(k.real, k.name);
        budgetGroup << k.budget;
        if (!lineColumns.contains(k.line)) lineColumns << k.line;
        budgetItem = budgetItem || k.budget.contains(QStringLiteral("I."));
        realItem = realItem || k.real.contains(QStringLiteral("I."));
    }
    QStringList lineKeys;
    for (const QString& c : lineColumns)
        lineKeys << source.line + QLatin1Char('.') + c;
    const QString period = inItems("PERIODOS"), year = inItems("ACUMULADO");
    const QString zero = QStringLiteral("CAST(0 AS DOUBLE PRECISION)");
    const QString budget =
        QStringLiteral("SELECT %1, "
                       "SUM(CASE WHEN P.CANTIDAD <> 0 AND %2 THEN P.VALORINCREMENTADO ELSE 0 END) PPTO, "
                       "SUM(CASE WHEN %2 THEN P.CANTIDAD ELSE 0 END) PPTOCANT, "
                       "SUM(CASE WHEN P.CANTIDAD <> 0 AND %3 THEN P.VALORINCREMENTADO ELSE 0 END) PPTOACUM, "
                       "SUM(CASE WHEN %3 THEN P.CANTIDAD ELSE 0 END) PPTOACUMCANT, "
                       "%4 R1, %4 R2, %4 R3, %4 R4 FROM PRESUPUESTO P %5"
                       "WHERE P.EMPRESA = :EMPRESA AND P.ANO = :ANO GROUP BY %6")
            .arg(budgetKeys.join(QStringLiteral(", ")), period, year, zero,
                 budgetItem ? QStringLiteral("LEFT JOIN PRODUCTOS I ON I.CODIGO = P.CODIGO ") : QString(),
                 budgetGroup.join(QStringLiteral(", ")));
    // The lines from 1 January to the period's end, read by company and date, summed by their own
    // columns; the key's names are joined to the sums.
    const QString l = source.line + QLatin1Char('.');
    const QString sums =
        QStringLiteral("SELECT %1, SUM(CASE WHEN %7 >= :DESDE THEN %8SUBTOTAL ELSE 0 END) R1, "
                       "%2SUM(CASE WHEN %7 >= :DESDE THEN %8CANTIDAD ELSE 0 END) R2, "
                       "SUM(%8SUBTOTAL) R3, %2SUM(%8CANTIDAD) R4 FROM %3 "
                       "WHERE %6 = :EMPRESA AND %7 >= :ENERO AND %7 < :HASTA %4"
                       "GROUP BY %1 %5")
            .arg(lineKeys.join(QStringLiteral(", ")), source.sign, source.from, source.condition, source.plan,
                 source.empresa, source.fecha, l);
    const QString real =
        QStringLiteral("SELECT %1, %2, %2, %2, %2, R.R1, R.R2, R.R3, R.R4 FROM (%3) R %4")
            .arg(realKeys.join(QStringLiteral(", ")), zero, sums,
                 realItem ? QStringLiteral("LEFT JOIN PRODUCTOS I ON I.PRODUCTO = R.PRODUCTO") : QString());
    QStringList totals;
    const QString p = source.prefix;
    const std::pair<QString, QString> columns[] = {
        {QStringLiteral("PPTO"), QStringLiteral("PPTO")},
        {QStringLiteral("PPTOCANT"), QStringLiteral("PPTOCANT")},
        {QStringLiteral("PPTOACUM"), QStringLiteral("PPTOACUM")},
        {QStringLiteral("PPTOACUMCANT"), QStringLiteral("PPTOACUMCANT")},
        {QStringLiteral("R1"), p},
        {QStringLiteral("R2"), p + QStringLiteral("CANT")},
        {QStringLiteral("R3"), p + QStringLiteral("ACUM")},
        {QStringLiteral("R4"), p + QStringLiteral("ACUMCANT")}};
    for (const auto& [from, to] : columns)
        totals << QStringLiteral("COALESCE(SUM(X.%1), 0) %2").arg(from, to);
    QStringList grouped;
    for (const QString& n : names)
        grouped << QStringLiteral("X.") + n;
    return QStringLiteral("(SELECT %1, %2 FROM (%3 UNION ALL %4) X GROUP BY %1)")
        .arg(grouped.join(QStringLiteral(", ")), totals.join(QStringLiteral(", ")), budget, real);
}

const Key kCentre{QStringLiteral("CENTROCOSTO"), QStringLiteral("P.CENTROCOSTO"),
                  QStringLiteral("R.CENTROCOSTOS"), QStringLiteral("CENTROCOSTOS")};
// An item moved without its row is reported by its number.
const Key kItem{QStringLiteral("CODIGO"), QStringLiteral("TRIM(P.CODIGO)"),
                QStringLiteral("COALESCE(TRIM(I.CODIGO), CAST(R.PRODUCTO AS VARCHAR(12)))"),
                QStringLiteral("PRODUCTO")};

std::vector<Parameter> parameters(bool pageBreak) {
    using T = Parameter::Type;
    std::vector<Parameter> p = {
        h::parameter("EMPRESA", T::Text, "Empresa"),
        h::parameter("ANO", T::Integer, "Vigencia", QDate::currentDate().year()),
        h::parameter("TIPO", T::Text, "Tipo de informe: M Mensual, Q Quincenal, S Semanal",
                     QStringLiteral("M")),
        h::parameter("PERIODO", T::Integer, "Número de periodo a listar", 1),
    };
    if (pageBreak)
        p.push_back(h::parameter("ROMPIMIENTO", T::Text, "Rompimiento de página por centro de costos: S o N",
                                 QStringLiteral("N")));
    return p;
}

void checkParameters(const QVariantMap& p) {
    const QString kind = p.value(QStringLiteral("TIPO")).toString();
    try {
        ReportPeriod::check(kind.size() == 1 ? kind.at(0) : QChar(),
                            p.value(QStringLiteral("PERIODO")).toInt());
    } catch (const db::Refusal& r) {
        throw ReportError(r.text());
    }
    if (p.contains(QStringLiteral("ROMPIMIENTO"))) {
        const QString b = p.value(QStringLiteral("ROMPIMIENTO")).toString();
        if (b != QLatin1String("S") && b != QLatin1String("N"))
            throw ReportError(QStringLiteral("ROMPIMIENTO debe ser S o N"));
    }
}

// Works out the period's dates and binds them: :DESDE its first day, :HASTA the day after its last
// (a line at any hour of the last day counts), :ENERO the year's first day. PERIODOTEXTO is the
// heading.
void beginPeriod(HookContext& ctx, const QString& dateMask) {
    if (ctx.event() != HookContext::Event::Begin) return;
    const QString kind = ctx.text(QStringLiteral(":TIPO"));
    ReportPeriod p;
    try {
        p = ReportPeriod::of(ctx.session(), ctx.text(QStringLiteral(":EMPRESA")),
                             ctx.value(QStringLiteral(":ANO")).toInt(), kind.isEmpty() ? QChar() : kind.at(0),
                             ctx.value(QStringLiteral(":PERIODO")).toInt());
    } catch (const ReportError&) {
        throw;
    } catch (const db::Refusal& r) {
        throw ReportError(r.text());
    }
    ctx.set(QStringLiteral(":DESDE"), QDateTime(p.first, QTime(0, 0)));
    ctx.set(QStringLiteral(":HASTA"), QDateTime(p.last.addDays(1), QTime(0, 0)));
    ctx.set(QStringLiteral(":ENERO"), QDateTime(p.yearStart(), QTime(0, 0)));
    const ReportPeriod::BudgetItems items =
        ReportPeriod::budgetItems(ctx.session(), ctx.text(QStringLiteral(":EMPRESA")),
                                  ctx.value(QStringLiteral(":ANO")).toInt(), p.kind, p.number);
    ctx.set(QStringLiteral(":PERIODOS"), items.period);
    ctx.set(QStringLiteral(":ACUMULADO"), items.yearToDate);
    ctx.set(QStringLiteral("PERIODOTEXTO"), numbers::formatDate(p.first, dateMask) + QStringLiteral(" al ") +
                                                numbers::formatDate(p.last, QStringLiteral(" ") + dateMask));
}

Element variationOf(double x, double w, const char* real, const char* budget) {
    const QString r = QString::fromLatin1(real), b = QString::fromLatin1(budget);
    return computed(
               x, w, [r, b](const BandValues& v) { return variation(v.number(r), v.number(b)); }, kPercent)
        .right();
}

// A figure column: where it prints and the value it shows on rows, group footers and the total.
struct Figure {
    double x, w;
    QString row;   // the row's value
    QString total; // prefix of the group and report totals ("" when not totalled)
};

void addTotals(ReportDefinition& def, const std::vector<Figure>& figs, const QStringList& groups) {
    for (const Figure& f : figs) {
        if (f.total.isEmpty()) continue;
        for (const QString& g : groups)
            def.totals.push_back({f.total + QLatin1Char('_') + g, Total::Kind::Sum, f.row, g});
        def.totals.push_back({f.total + QStringLiteral("_T"), Total::Kind::Sum, f.row, {}});
    }
}

// The totals of the value columns on a footer of group `g` ("T" for the report), with `caption`.
std::vector<Element> totalLine(const std::vector<Figure>& figs, const QString& g, Element caption) {
    std::vector<Element> e = {std::move(caption).strong().at(1)};
    for (const Figure& f : figs)
        if (!f.total.isEmpty())
            e.push_back(field(f.x, f.w, f.total + QLatin1Char('_') + g, kAmount).right().strong().at(1));
    double from = 1e9, to = 0;
    for (const Figure& f : figs)
        if (!f.total.isEmpty()) from = std::min(from, f.x), to = std::max(to, f.x + f.w);
    e.push_back(line(from, to - from).at(0.5));
    return e;
}

Band pageHeader(const ReportDefinition& def) {
    return h::pageHeader(def.contentSize().width(),
                         {text(0, 0, def.title).strong(), computed(0, 0, [](const BandValues& b) {
                              return QStringLiteral("Periodo ") + b.text(QStringLiteral("PERIODOTEXTO"));
                          })});
}

ReportDefinition base(const QString& name, const QString& title, bool pageBreak, const QString& dateMask) {
    ReportDefinition def;
    def.name = name;
    def.title = title;
    def.orientation = QPageLayout::Landscape;
    def.fontSize = 7;
    def.parameters = parameters(pageBreak);
    def.check = checkParameters;
    def.lookups = {h::companyLookup(false)};
    def.hook = [dateMask](HookContext& ctx) { beginPeriod(ctx, dateMask); };
    def.pageHeader = pageHeader(def);
    return def;
}

// The group that starts a new page per cost centre when ROMPIMIENTO is S: its key is the cost centre
// then, one constant otherwise.
Group pageBreakGroup() {
    Group g;
    g.name = QStringLiteral("pagina");
    g.columns = {QStringLiteral("PAGINA")};
    g.newPage = true;
    g.header.height = 0.1; // a header of nothing, but a header: the engine breaks the page before it
    return g;
}

// The figure columns of the item reports: quantity and value under each heading, two variations.
struct ItemColumns {
    std::vector<Figure> figs;
    Band header;
};

// What the item reports call their real figures: the headings over them, the figures' names and the
// caption of the period's variation.
struct RealHeadings {
    const char* period;
    const char* year;
    const char* prefix;
    const char* variation;
};
const RealHeadings kConsumed{"Consumo Real", "Acumulado Real", "CONSUMO", "Variación"};
const RealHeadings kBought{"Compras Realizadas", "Acumulado Compras", "COMPRAS", "Variaciòn"};

ItemColumns itemColumns(double left, double width, const RealHeadings& real) {
    const double q = 17, v = 21, p = 15, gap = 1;
    ItemColumns c;
    double x = left;
    const auto pair = [&](const char* heading, const QString& qty, const QString& value, const char* total) {
        c.header.elements.push_back(text(x, q + gap + v, QString::fromUtf8(heading)).strong().centered());
        c.header.elements.push_back(text(x, q, QStringLiteral("Cantidad")).strong().right().at(4));
        c.header.elements.push_back(text(x + q + gap, v, QStringLiteral("Valor")).strong().right().at(4));
        c.figs.push_back({x, q, qty, {}});
        c.figs.push_back({x + q + gap, v, value, QString::fromLatin1(total)});
        x += q + gap + v + gap;
    };
    const auto var = [&](const char* caption, const QString& realValue, const char* budget) {
        c.header.elements.push_back(text(x, p, QString::fromUtf8(caption)).strong().right().at(4));
        c.figs.push_back({x, p, QStringLiteral("%1/%2").arg(realValue, QLatin1String(budget)), {}});
        x += p + gap;
    };
    const QString r = QString::fromLatin1(real.prefix);
    pair(real.period, r + QStringLiteral("CANT"), r, "TR");
    pair("Presupuesto", QStringLiteral("PPTOCANT"), QStringLiteral("PPTO"), "TP");
    var(real.variation, r, "PPTO");
    pair(real.year, r + QStringLiteral("ACUMCANT"), r + QStringLiteral("ACUM"), "TRA");
    pair("Acumulado PPTO", QStringLiteral("PPTOACUMCANT"), QStringLiteral("PPTOACUM"), "TPA");
    var("Variación", r + QStringLiteral("ACUM"), "PPTOACUM");
    c.header.elements.push_back(line(0, width).at(8.5));
    c.header.height = 10;
    return c;
}

// A figure's element on a row: variations ("CONSUMO/PPTO") are worked out, the rest shown.
Element rowFigure(const Figure& f) {
    const qsizetype slash = f.row.indexOf(QLatin1Char('/'));
    if (slash < 0) return field(f.x, f.w, f.row, kAmount).right();
    return variationOf(f.x, f.w, f.row.left(slash).toLatin1().constData(),
                       f.row.mid(slash + 1).toLatin1().constData());
}

} // namespace

ReportDefinition costsReport() {
    ReportDefinition def = base(reportNames::kCosts, QStringLiteral("RESUMEN POR CENTRO DE COSTOS"), false,
                                QStringLiteral("dd mmm yyyy"));
    def.sql = QStringLiteral("SELECT F.CENTROCOSTO, SUBSTRING(F.CENTROCOSTO FROM 1 FOR 4) AREA, "
                             "CC.NOMBRE NOMBRECOSTO, F.CONSUMO, F.PPTO, F.CONSUMOACUM, F.PPTOACUM FROM %1 F "
                             "LEFT JOIN CENTROCOSTOS CC ON CC.CENTROCOSTO = F.CENTROCOSTO "
                             "ORDER BY F.CENTROCOSTO")
                  .arg(figures({kCentre}, kConsumption));
    const double width = def.contentSize().width();
    const double w = 28, p = 16;
    const std::vector<Figure> figs = {{80, w, QStringLiteral("CONSUMO"), QStringLiteral("TR")},
                                      {109, w, QStringLiteral("PPTO"), QStringLiteral("TP")},
                                      {138, p, QStringLiteral("CONSUMO/PPTO"), {}},
                                      {155, w, QStringLiteral("CONSUMOACUM"), QStringLiteral("TRA")},
                                      {184, w, QStringLiteral("PPTOACUM"), QStringLiteral("TPA")},
                                      {213, p, QStringLiteral("CONSUMOACUM/PPTOACUM"), {}}};
    const char* titles[] = {"Consumo Real",   "Presupuesto",    "Variación",
                            "Acumulado Real", "Acumulado PPTO", "Variación"};
    def.columnHeader.height = 6;
    def.columnHeader.elements = {text(0, 60, QStringLiteral("C de C")).strong()};
    for (size_t i = 0; i < figs.size(); ++i)
        def.columnHeader.elements.push_back(
            text(figs[i].x, figs[i].w, QString::fromUtf8(titles[i])).strong().right());
    def.columnHeader.elements.push_back(line(0, width).at(4.5));
    def.detail.height = 4;
    def.detail.elements = {field(0, 14, QStringLiteral("CENTROCOSTO")),
                           field(15, 64, QStringLiteral("NOMBRECOSTO"))};
    for (const Figure& f : figs)
        def.detail.elements.push_back(rowFigure(f));
    Group area;
    area.name = QStringLiteral("A");
    area.columns = {QStringLiteral("AREA")};
    area.footer.height = 7;
    area.footer.elements =
        totalLine(figs, area.name, text(15, 64, QStringLiteral("TOTAL AREA --------------------   >")));
    def.groups = {area};
    addTotals(def, figs, {area.name});
    def.summary.height = 8;
    def.summary.elements =
        totalLine(figs, QStringLiteral("T"), text(15, 64, QStringLiteral("TOTAL GENERAL")));
    return def;
}

namespace {

// The item reports share their columns: code, name, unit and the figure pairs.
void itemRows(ReportDefinition& def, std::vector<Figure>& figs, const RealHeadings& real = kConsumed) {
    const double width = def.contentSize().width();
    ItemColumns c = itemColumns(66, width, real);
    figs = c.figs;
    def.columnHeader = c.header;
    def.columnHeader.elements.push_back(text(0, 64, QStringLiteral("P R O D U C T O")).strong().at(4));
    def.detail.height = 4;
    def.detail.elements = {field(0, 18, QStringLiteral("CODIGO")), field(19, 38, QStringLiteral("NOMBRE")),
                           field(58, 7, QStringLiteral("UNIDAD"))};
    for (const Figure& f : figs)
        def.detail.elements.push_back(rowFigure(f));
}

} // namespace

namespace {

// A report by item, its items grouped by the first character of their code and the group named after
// the first item's group: consumption or purchases against the budget.
ReportDefinition byItem(const QString& name, const QString& title, const Source& source,
                        const RealHeadings& headings, const QString& totalCaption) {
    ReportDefinition def = base(name, title, false, QStringLiteral("dd mmm yyyy"));
    const QString r = source.prefix;
    def.sql = QStringLiteral(
                  "SELECT F.CODIGO, SUBSTRING(F.CODIGO FROM 1 FOR 1) INICIAL, I.NOMBRE, I.UNIDAD, "
                  "FIRST_VALUE(GR.NOMBRE) OVER (PARTITION BY SUBSTRING(F.CODIGO FROM 1 FOR 1) "
                  "ORDER BY F.CODIGO) NOMBREGRUPO, F.%2, F.%2CANT, F.PPTO, F.PPTOCANT, "
                  "F.%2ACUM, F.%2ACUMCANT, F.PPTOACUM, F.PPTOACUMCANT FROM %1 F "
                  "LEFT JOIN PRODUCTOS I ON I.CODIGO = F.CODIGO LEFT JOIN GRUPOS GR ON GR.GRUPO = I.GRUPO "
                  "ORDER BY F.CODIGO")
                  .arg(figures({kItem}, source), r);
    std::vector<Figure> figs;
    itemRows(def, figs, headings);
    Group initial;
    initial.name = QStringLiteral("G");
    initial.columns = {QStringLiteral("INICIAL")};
    initial.footer.height = 7;
    initial.footer.elements = totalLine(figs, initial.name, computed(0, 64, [](const BandValues& b) {
                                            return QStringLiteral("Total Grupo : ") +
                                                   b.text(QStringLiteral("NOMBREGRUPO")).trimmed();
                                        }));
    def.groups = {initial};
    addTotals(def, figs, {initial.name});
    def.summary.height = 8;
    def.summary.elements = totalLine(figs, QStringLiteral("T"), text(0, 64, totalCaption));
    return def;
}

} // namespace

ReportDefinition itemsReport() {
    return byItem(reportNames::kItems, QStringLiteral("RESUMEN POR PRODUCTOS"), kConsumption, kConsumed,
                  QStringLiteral("TOTAL GENERAL"));
}

// What was ordered from suppliers against the budget, item by item.
ReportDefinition purchasesReport() {
    return byItem(reportNames::kPurchases, QStringLiteral("INFORME COMPRAS VS PRESUPUESTO"), kPurchases,
                  kBought, QStringLiteral("TOTAL GENERAL ---------- >"));
}

ReportDefinition itemsByCentreReport() {
    ReportDefinition def = base(reportNames::kItemsByCentre, QStringLiteral("PRODUCTOS POR CENTROS DE COSTO"),
                                true, QStringLiteral("dd mmm yyyy"));
    def.sql = QStringLiteral(
                  "SELECT CASE WHEN CAST(:ROMPIMIENTO AS CHAR(1)) = 'S' THEN F.CENTROCOSTO "
                  "ELSE '' END PAGINA, F.CENTROCOSTO, CC.NOMBRE NOMBRECOSTO, F.CODIGO, I.NOMBRE, "
                  "I.UNIDAD, F.CONSUMO, F.CONSUMOCANT, F.PPTO, F.PPTOCANT, F.CONSUMOACUM, F.CONSUMOACUMCANT, "
                  "F.PPTOACUM, F.PPTOACUMCANT FROM %1 F "
                  "LEFT JOIN CENTROCOSTOS CC ON CC.CENTROCOSTO = F.CENTROCOSTO "
                  "LEFT JOIN PRODUCTOS I ON I.CODIGO = F.CODIGO ORDER BY F.CENTROCOSTO, F.CODIGO")
                  .arg(figures({kCentre, kItem}, kConsumption));
    std::vector<Figure> figs;
    itemRows(def, figs);
    Group centre;
    centre.name = QStringLiteral("C");
    centre.columns = {QStringLiteral("CENTROCOSTO")};
    centre.header.height = 6;
    centre.header.elements = {field(0, 18, QStringLiteral("CENTROCOSTO")).strong().at(1),
                              field(19, 80, QStringLiteral("NOMBRECOSTO")).strong().at(1)};
    centre.footer.height = 7;
    centre.footer.elements =
        totalLine(figs, centre.name, text(0, 64, QStringLiteral("Total C.Costo -------  >")));
    def.groups = {pageBreakGroup(), centre};
    addTotals(def, figs, {centre.name});
    def.summary.height = 8;
    def.summary.elements = totalLine(figs, QStringLiteral("T"), text(0, 64, QStringLiteral("TOTAL GENERAL")));
    return def;
}

ReportDefinition subgroupsByCentreReport() {
    ReportDefinition def =
        base(reportNames::kSubgroupsByCentre, QStringLiteral("SUBGRUPOS POR CENTROS DE COSTO"), true,
             QStringLiteral("dd mmmm yyyy"));
    const Key group{QStringLiteral("GRUPO"), QStringLiteral("I.GRUPO"), QStringLiteral("I.GRUPO"),
                    QStringLiteral("PRODUCTO")};
    const Key subgroup{QStringLiteral("SUBGRUPO"), QStringLiteral("I.SUBGRUPO"), QStringLiteral("I.SUBGRUPO"),
                       QStringLiteral("PRODUCTO")};
    def.sql = QStringLiteral("SELECT CASE WHEN CAST(:ROMPIMIENTO AS CHAR(1)) = 'S' THEN F.CENTROCOSTO "
                             "ELSE '' END PAGINA, F.CENTROCOSTO, CC.NOMBRE NOMBRECOSTO, F.GRUPO, "
                             "GR.NOMBRE NOMBREGRUPO, F.SUBGRUPO, SG.NOMBRE NOMBRESUBGRUPO, F.CONSUMO, F.PPTO "
                             "FROM %1 F LEFT JOIN CENTROCOSTOS CC ON CC.CENTROCOSTO = F.CENTROCOSTO "
                             "LEFT JOIN GRUPOS GR ON GR.GRUPO = F.GRUPO "
                             "LEFT JOIN SUBGRUPOS SG ON SG.SUBGRUPO = F.SUBGRUPO "
                             "ORDER BY F.CENTROCOSTO, F.GRUPO, F.SUBGRUPO")
                  .arg(figures({kCentre, group, subgroup}, kConsumption));
    const double width = def.contentSize().width();
    const std::vector<Figure> figs = {{100, 28, QStringLiteral("CONSUMO"), QStringLiteral("TR")},
                                      {129, 28, QStringLiteral("PPTO"), QStringLiteral("TP")},
                                      {158, 16, QStringLiteral("CONSUMO/PPTO"), {}}};
    def.columnHeader.height = 6;
    def.columnHeader.elements = {text(0, 90, QStringLiteral("S U B G R U P O")).strong(),
                                 text(100, 28, QStringLiteral("Consumo Real")).strong().right(),
                                 text(129, 28, QStringLiteral("Presupuesto")).strong().right(),
                                 text(158, 16, QStringLiteral("Variación")).strong().right(),
                                 line(0, width).at(4.5)};
    def.detail.height = 4;
    def.detail.elements = {field(10, 12, QStringLiteral("SUBGRUPO")),
                           field(23, 76, QStringLiteral("NOMBRESUBGRUPO"))};
    for (const Figure& f : figs)
        def.detail.elements.push_back(rowFigure(f));
    Group centre;
    centre.name = QStringLiteral("C");
    centre.columns = {QStringLiteral("CENTROCOSTO")};
    centre.header.height = 6;
    centre.header.elements = {field(0, 18, QStringLiteral("CENTROCOSTO")).strong().at(1),
                              field(19, 80, QStringLiteral("NOMBRECOSTO")).strong().at(1)};
    centre.footer.height = 7;
    centre.footer.elements = totalLine(figs, centre.name, computed(0, 99, [](const BandValues& b) {
                                           return QStringLiteral("Total C.Costo ") +
                                                  b.text(QStringLiteral("NOMBRECOSTO")).trimmed();
                                       }));
    Group group_;
    group_.name = QStringLiteral("G");
    group_.columns = {QStringLiteral("GRUPO")};
    group_.header.height = 5;
    group_.header.elements = {field(5, 10, QStringLiteral("GRUPO")).strong(),
                              field(16, 80, QStringLiteral("NOMBREGRUPO")).strong()};
    group_.footer.height = 6;
    group_.footer.elements =
        totalLine(figs, group_.name, computed(5, 94, [](const BandValues& b) {
                      return QStringLiteral("Total Grupo : ") + b.text(QStringLiteral("GRUPO")).trimmed() +
                             QLatin1Char(' ') + b.text(QStringLiteral("NOMBREGRUPO")).trimmed();
                  }));
    def.groups = {pageBreakGroup(), centre, group_};
    addTotals(def, figs, {centre.name, group_.name});
    def.summary.height = 8;
    def.summary.elements = totalLine(figs, QStringLiteral("T"), text(0, 99, QStringLiteral("TOTAL GENERAL")));
    return def;
}

} // namespace budget
