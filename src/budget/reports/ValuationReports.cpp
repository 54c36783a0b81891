// The valued budget of a company's year spread over its months, fortnights or weeks, by item, by cost
// centre and item, by item group and by cost centre and group: the fourteen "ppto-" reports of the
// budget window's "Reportes" tree.
//
// Each report is one grouped query over the year's budget lines joined with their calendar rows: a
// column (month, fortnight or week) sums the lines whose period belongs to it, so a period without a
// month counts in no monthly column. Every value is the valued budget of the lines with a quantity;
// every key budgeted in the year prints, with all its quantities 0 or its item, group or cost centre
// gone. A weekly cell whose period the company's calendar lacks prints blank.

#include "budget/reports/BudgetReports.h"
#include "platform/db/Session.h"
#include "platform/numbers/Format.h"
#include "platform/report/ReportData.h"
#include "reports/ReportHeadings.h"

#include <QDate>
#include <QSet>

namespace budget {

namespace {

using namespace report;
namespace h = reports::headings;

// Turns each row of a fixed variant table into a complete report definition. Each variant gets one
// SQL query, a page header, a column header, a detail band, group bands with footers, and a
// summary band. `query` builds an inner grouped sum over the year's budget lines and an outer
// select that adds names and sets the print order. The layout helpers place the cells that `query`
// names ("V1", "Q1", …, "VTOTAL") by the same numbering. In weekly variants, a hook that runs when
// the report begins stores the calendar's periods under "SEMANAS", and `weekCell` reads that list
// to decide whether each cell prints.
const QString kAmount = QStringLiteral("###,###.00");

// Columns picks the period a cell sums over; Rows picks the key the query groups by and the
// captions printed for each row.
enum class Columns { Monthly, Fortnightly, Weekly };
enum class Rows { Item, CentreItem, Group, CentreGroup, Centre };

// Column captions for both monthly and fortnightly reports; fortnights print under their month,
// two lines deep.
const char* const kMonths[] = {"Enero", "Febrero", "Marzo",      "Abril",   "Mayo",      "Junio",
                               "Julio", "Agosto",  "Septiembre", "Octubre", "Noviembre", "Diciembre"};

// The number of cells per row, which is also the highest period number summed: for example,
// monthly cells are V1 to V12, and a line in period 13 counts in no cell and in no total.
int cellCount(Columns c) {
    return c == Columns::Monthly ? 12 : c == Columns::Fortnightly ? 24 : 53;
}

// The calendar column a cell selects by.
QString calendarColumn(Columns c) {
    // Weekly cells compare against the calendar row's ITEM itself; the weekly hook reads the same
    // ITEM values to decide which cells print.
    return c == Columns::Monthly       ? QStringLiteral("C.PERIODOMENSUAL")
           : c == Columns::Fortnightly ? QStringLiteral("C.PERIODOQUINCENAL")
                                       : QStringLiteral("C.ITEM");
}

// One member of the family.
struct Variant {
    const char* name;
    const char* title;
    Rows rows;
    Columns columns;
    // When true, the query also sums quantities (Q cells and QTOTAL), and the detail band prints
    // them under or between the value cells.
    bool quantities;
    // Groups, outermost first, by the query's columns: "CENTRO" (cost centre), "GRUPO" (item group),
    // "INICIAL" (first character of the item code).
    QStringList groups;
    // Null only where `groups` is empty; `build` reads `footer` for group 0 and `innerFooter` for
    // group 1.
    const char* footer;      // caption of the outermost group's footer
    const char* innerFooter; // of the inner group, when there are two
};

// Fourteen variants; `valuationReports` builds them in this order. A group named here must be a
// column that the outer query selects for that row kind. "INICIAL" only exists for item rows, and
// "GRUPO" is selected for item and group rows.
const Variant kVariants[] = {
    {"ppto-pl1",
     "INFORME VALORIZADO DE MATERIALES POR PRODUCTO",
     Rows::Item,
     Columns::Monthly,
     true,
     {QStringLiteral("INICIAL")},
     "Total Grupo",
     nullptr},
    {"ppto-pl2",
     "INFORME VALORIZADO DE MATERIALES POR PRODUCTO",
     Rows::Item,
     Columns::Fortnightly,
     true,
     {QStringLiteral("GRUPO")},
     "T.Grupo",
     nullptr},
    {"ppto-pl3",
     "INFORME VALORIZADO DE MATERIALES POR PRODUCTO",
     Rows::Item,
     Columns::Weekly,
     true,
     {QStringLiteral("GRUPO")},
     "Valor Total Grupo",
     nullptr},
    {"ppto-cl1",
     "INFORME VALORIZADO DE MATERIALES POR CENTRO DE COSTOS",
     Rows::CentreItem,
     Columns::Monthly,
     true,
     {QStringLiteral("CENTRO")},
     "Total Costos",
     nullptr},
    {"ppto-cl1r",
     "INFORME VALORIZADO DE MATERIALES POR CENTRO DE COSTOS RESUMEN",
     Rows::Centre,
     Columns::Monthly,
     true,
     {},
     nullptr,
     nullptr},
    {"ppto-cl2",
     "INFORME VALORIZADO DE MATERIALES POR CENTRO DE COSTOS",
     Rows::CentreItem,
     Columns::Fortnightly,
     true,
     {QStringLiteral("CENTRO"), QStringLiteral("GRUPO")},
     "Total Costos",
     "Total Grupo"},
    {"ppto-cl2r",
     "INFORME VALORIZADO DE MATERIALES POR CENTRO DE COSTOS RESUMEN",
     Rows::Centre,
     Columns::Fortnightly,
     true,
     {},
     nullptr,
     nullptr},
    {"ppto-cl3",
     "INFORME VALORIZADO DE MATERIALES POR PRODUCTO",
     Rows::CentreItem,
     Columns::Weekly,
     true,
     {QStringLiteral("CENTRO")},
     "Valor Total Cc",
     nullptr},
    {"ppto-cl3r",
     "INFORME VALORIZADO DE MATERIALES POR CENTROS DE COSTOS RESUMEN",
     Rows::Centre,
     Columns::Weekly,
     false,
     {},
     nullptr,
     nullptr},
    {"ppto-al1",
     "INFORME VALORIZADO DE MATERIALES POR GRUPOS DE ALMACEN",
     Rows::Group,
     Columns::Monthly,
     false,
     {},
     nullptr,
     nullptr},
    {"ppto-al2",
     "INFORME VALORIZADO DE MATERIALES POR GRUPOS DE ALMACEN",
     Rows::Group,
     Columns::Fortnightly,
     false,
     {},
     nullptr,
     nullptr},
    {"ppto-al3",
     "INFORME VALORIZADO DE MATERIALES POR GRUPOS DE ALMACEN",
     Rows::Group,
     Columns::Weekly,
     false,
     {},
     nullptr,
     nullptr},
    {"ppto-ag1",
     "INFORME VALORIZADO DE MATERIALES POR GRUPOS DE ALMACEN",
     Rows::CentreGroup,
     Columns::Monthly,
     false,
     {QStringLiteral("CENTRO")},
     "TOTAL CENTRO COSTO",
     nullptr},
    {"ppto-ag2",
     "INFORME VALORIZADO DE MATERIALES POR GRUPOS DE ALMACEN",
     Rows::CentreGroup,
     Columns::Fortnightly,
     false,
     {QStringLiteral("CENTRO")},
     "TOTAL CENTRO COSTO",
     nullptr},
};

// Produces column and field names such as "V7" or "Q24", shared by the query, the layout and the
// totals.
QString cellName(const char* prefix, int k) {
    return QStringLiteral("%1%2").arg(QLatin1String(prefix)).arg(k);
}

// The one query: the year's lines summed by the row's key and by column, then the names.
QString query(const Variant& s) {
    // The inner query's GROUP BY keys. One output row per distinct key combination among the
    // year's lines.
    QStringList keys;
    switch (s.rows) {
    case Rows::Item:
        keys = {QStringLiteral("P.CODIGO")};
        break;
    case Rows::CentreItem:
        keys = {QStringLiteral("P.CENTROCOSTO"), QStringLiteral("P.CODIGO")};
        break;
    case Rows::Group:
        keys = {QStringLiteral("I.GRUPO")};
        break;
    case Rows::CentreGroup:
        keys = {QStringLiteral("P.CENTROCOSTO"), QStringLiteral("I.GRUPO")};
        break;
    case Rows::Centre:
        keys = {QStringLiteral("P.CENTROCOSTO")};
        break;
    }
    const QString column = calendarColumn(s.columns);
    const int n = cellCount(s.columns);
    QStringList cells, outer;
    for (int k = 1; k <= n; ++k) {
        // A line adds to cell k only when its calendar period equals k and its quantity is
        // nonzero. For example, a line with quantity 5, value 100 and monthly period 3 adds 100 to
        // V3 and 5 to Q3. A line whose calendar row is missing has a null period and adds to no
        // cell.
        cells << QStringLiteral(
                     "SUM(CASE WHEN P.CANTIDAD <> 0 AND %1 = %2 THEN P.VALORINCREMENTADO ELSE 0 END) %3")
                     .arg(column)
                     .arg(k)
                     .arg(cellName("V", k));
        outer << QStringLiteral("F.") + cellName("V", k);
        if (s.quantities) {
            // No quantity test is needed here, since a zero quantity adds nothing to the sum.
            cells << QStringLiteral("SUM(CASE WHEN %1 = %2 THEN P.CANTIDAD ELSE 0 END) %3")
                         .arg(column)
                         .arg(k)
                         .arg(cellName("Q", k));
            outer << QStringLiteral("F.") + cellName("Q", k);
        }
    }
    // The row total sums the same lines as the cells, restricted to periods 1..n. So VTOTAL always
    // equals the sum of the row's V cells and leaves out lines with a period outside the columns.
    cells << QStringLiteral("SUM(CASE WHEN P.CANTIDAD <> 0 AND %1 BETWEEN 1 AND %2 THEN P.VALORINCREMENTADO "
                            "ELSE 0 END) VTOTAL")
                 .arg(column)
                 .arg(n);
    outer << QStringLiteral("F.VTOTAL");
    if (s.quantities) {
        cells << QStringLiteral("SUM(CASE WHEN %1 BETWEEN 1 AND %2 THEN P.CANTIDAD ELSE 0 END) QTOTAL")
                     .arg(column)
                     .arg(n);
        outer << QStringLiteral("F.QTOTAL");
    }
    // Aliases each key by the part after the dot, for example "P.CENTROCOSTO CENTROCOSTO". This
    // lets the outer query refer to F.CENTROCOSTO, F.CODIGO and F.GRUPO.
    QStringList keyColumns;
    for (const QString& k : keys)
        keyColumns << k + QLatin1Char(' ') + k.section(QLatin1Char('.'), 1);
    const QString figures =
        QStringLiteral(
            "SELECT %1, %2 FROM PRESUPUESTO P LEFT JOIN PRESUPUESTOCONTROL C ON C.EMPRESA = P.EMPRESA "
            "AND C.ANO = P.ANO AND C.ITEM = P.ITEM LEFT JOIN PRODUCTOS I ON I.CODIGO = P.CODIGO "
            "WHERE P.EMPRESA = :EMPRESA AND P.ANO = :ANO GROUP BY %3")
            .arg(keyColumns.join(QStringLiteral(", ")), cells.join(QStringLiteral(", ")),
                 keys.join(QStringLiteral(", ")));

    QString select, joins, order;
    switch (s.rows) {
    case Rows::Item:
    case Rows::CentreItem:
        // For each initial (and each cost centre in CentreItem rows), NOMBREINICIAL is the group
        // name of the lowest item code. It becomes the caption of the "INICIAL" group header.
        select =
            QStringLiteral("F.CODIGO, I.NOMBRE, I.REFERENCIA, I.UNIDAD, U.NOMBRE NOMBREUNIDAD, I.GRUPO, "
                           "GR.NOMBRE NOMBREGRUPO, SUBSTRING(F.CODIGO FROM 1 FOR 1) INICIAL, "
                           "FIRST_VALUE(GR.NOMBRE) OVER (PARTITION BY %1SUBSTRING(F.CODIGO FROM 1 FOR 1) "
                           "ORDER BY %1F.CODIGO) NOMBREINICIAL")
                .arg(s.rows == Rows::CentreItem ? QStringLiteral("F.CENTROCOSTO, ") : QString());
        // Left joins keep a row whose item, group or unit is missing, printing empty names.
        joins =
            QStringLiteral("LEFT JOIN PRODUCTOS I ON I.CODIGO = F.CODIGO LEFT JOIN GRUPOS GR ON GR.GRUPO = "
                           "I.GRUPO LEFT JOIN UNIDADES U ON U.UNIDAD = I.UNIDAD ");
        break;
    case Rows::Group:
    case Rows::CentreGroup:
        select = QStringLiteral("F.GRUPO, GR.NOMBRE NOMBREGRUPO");
        joins = QStringLiteral("LEFT JOIN GRUPOS GR ON GR.GRUPO = F.GRUPO ");
        break;
    case Rows::Centre:
        break;
    }
    // Centre columns come first in the select. For Centre rows they are the only name columns,
    // because the switch above left `select` empty.
    const bool centre = s.rows == Rows::CentreItem || s.rows == Rows::CentreGroup || s.rows == Rows::Centre;
    if (centre) {
        select = QStringLiteral("F.CENTROCOSTO CENTRO, CC.NOMBRE NOMBRECOSTO") +
                 (select.isEmpty() ? QString() : QStringLiteral(", ") + select);
        joins += QStringLiteral("LEFT JOIN CENTROCOSTOS CC ON CC.CENTROCOSTO = F.CENTROCOSTO ");
    }
    // Rows follow their groups, so no group prints twice.
    QStringList orderBy;
    // The ORDER BY follows the group nesting: cost centre, then item group, then the row's own
    // key. A group header is printed again whenever its key changes between rows.
    if (centre) orderBy << QStringLiteral("F.CENTROCOSTO");
    if (s.groups.contains(QStringLiteral("GRUPO"))) orderBy << QStringLiteral("I.GRUPO");
    if (s.rows == Rows::Item || s.rows == Rows::CentreItem) orderBy << QStringLiteral("F.CODIGO");
    if (s.rows == Rows::Group || s.rows == Rows::CentreGroup) orderBy << QStringLiteral("F.GRUPO");
    // The outer query renames nothing in the figures. The layout and totals therefore find the
    // cells under the same "V"/"Q"/"VTOTAL"/"QTOTAL" names.
    return QStringLiteral("SELECT %1, %2 FROM (%3) F %4ORDER BY %5")
        .arg(select, outer.join(QStringLiteral(", ")), figures, joins, orderBy.join(QStringLiteral(", ")));
}

// Geometry, in millimetres of a landscape letter page: a caption column, then the cells.
constexpr double kLabel = 25;
constexpr double kMonthCell = 17.4;
// The total column starts just past the twelfth month cell, at 25 + 12 × 17.4 + 1 = 234.8 mm.
constexpr double kTotalX = kLabel + 12 * kMonthCell + 1;
constexpr double kTotalW = 28;
// Weekly cells wrap nine to a line, so 53 weeks take six lines.
constexpr int kWeeksPerLine = 9;
constexpr double kWeekCell = 26;
constexpr double kLine = 3.4;

// Where cell k (from 1) prints: its x and its line within the block of cells.
std::pair<double, int> cellPlace(Columns c, int k) {
    switch (c) {
    case Columns::Monthly:
        // Monthly cells share one line; month k starts 17.4 mm after month k−1.
        return {kLabel + (k - 1) * kMonthCell, 0};
    case Columns::Fortnightly:
        return {kLabel + ((k - 1) / 2) * kMonthCell, (k - 1) % 2};
    case Columns::Weekly:
        return {kLabel + ((k - 1) % kWeeksPerLine) * kWeekCell, (k - 1) / kWeeksPerLine};
    }
    return {0, 0};
}

int cellLines(Columns c) {
    // Weekly: (53 + 8) / 9 = 6 lines.
    return c == Columns::Monthly       ? 1
           : c == Columns::Fortnightly ? 2
                                       : (53 + kWeeksPerLine - 1) / kWeeksPerLine;
}

double cellWidth(Columns c) {
    // A cell's width leaves a gap before the next cell: 25 mm weekly, 16.9 mm otherwise.
    return c == Columns::Weekly ? kWeekCell - 1 : kMonthCell - 0.5;
}

// A weekly cell prints only when the company's calendar has that period (SEMANAS, read once).
Element weekCell(double x, double w, const QString& name, int k) {
    // The cell returns an empty value, so it prints blank, when period k is not in the SEMANAS
    // list. Otherwise it returns the summed figure.
    Element e = computed(
                    x, w,
                    [name, k](const BandValues& b) {
                        const QVariant weeks = b.value(QStringLiteral("SEMANAS"));
                        if (!weeks.toList().contains(QVariant(k))) return QVariant();
                        return QVariant(b.number(name));
                    },
                    kAmount)
                    .right();
    e.name = name; // what the cell shows, for whoever reads the layout
    return e;
}

// The cells of one figure ("V" values, "Q" quantities, or a total prefix) from `top`, with captions on
// the label column, `stride` lines apart (2 when values and quantities interleave).
void addCells(std::vector<Element>& out, Columns c, const QString& prefix, const QString& suffix, double top,
              int stride, const QStringList& labels, bool weeklyBlanks, bool bold = false) {
    for (int k = 1; k <= cellCount(c); ++k) {
        const auto [x, line] = cellPlace(c, k);
        const QString name = prefix + QString::number(k) + suffix;
        const double y = top + line * stride * kLine;
        Element cell = weeklyBlanks ? weekCell(x, cellWidth(c), name, k).at(y)
                                    : field(x, cellWidth(c), name, kAmount).right().at(y);
        cell.bold = bold;
        out.push_back(std::move(cell));
    }
    // One caption per line, at the same stride. An empty caption leaves its line unlabelled, and
    // fewer captions than lines leave the later lines bare.
    for (int l = 0; l < labels.size(); ++l)
        if (!labels[l].isEmpty()) {
            Element label = text(0, kLabel - 1, labels[l]).at(top + l * stride * kLine);
            label.bold = bold;
            out.push_back(std::move(label));
        }
}

QStringList fortnightLabels(const QString& first, const QString& second) {
    return {first, second};
}

// The column captions: months (monthly and fortnightly) or "Semana 1" to "Semana 53".
Band columnHeader(const Variant& s, double width) {
    Band b;
    // Weekly headers fill six lines with no separate total column; the row total goes on each
    // row's caption line instead.
    if (s.columns == Columns::Weekly) {
        for (int k = 1; k <= 53; ++k) {
            const auto [x, line] = cellPlace(s.columns, k);
            b.elements.push_back(text(x, cellWidth(s.columns), QStringLiteral("Semana %1").arg(k))
                                     .strong()
                                     .right()
                                     .at(line * kLine));
        }
        // 6 × 3.4 + 1.5 = 21.9 mm; the rule below sits 1 mm above the bottom.
        b.height = cellLines(s.columns) * kLine + 1.5;
    } else {
        for (int m = 1; m <= 12; ++m)
            b.elements.push_back(
                text(kLabel + (m - 1) * kMonthCell, kMonthCell - 0.5, QLatin1String(kMonths[m - 1]))
                    .strong()
                    .right());
        b.elements.push_back(text(kTotalX, kTotalW, QStringLiteral("Total")).strong().right());
        b.height = kLine + 1.5;
    }
    b.elements.push_back(line(0, width).at(b.height - 1));
    return b;
}

// The row's own caption line (code and names) and the cells under it.
Band detail(const Variant& s, double width) {
    Band b;
    // The caption line sits at y=0, and the cells start one line below it (`top`).
    switch (s.rows) {
    case Rows::Item:
    case Rows::CentreItem:
        b.elements = {field(0, 22, QStringLiteral("CODIGO")).strong(),
                      field(23, 70, QStringLiteral("NOMBRE")), field(94, 30, QStringLiteral("NOMBREUNIDAD")),
                      field(125, 40, QStringLiteral("REFERENCIA"))};
        break;
    case Rows::Group:
    case Rows::CentreGroup:
        b.elements = {field(0, 10, QStringLiteral("GRUPO")).strong(),
                      field(11, 80, QStringLiteral("NOMBREGRUPO"))};
        break;
    case Rows::Centre: {
        // Centre rows print a leading caption only in monthly and fortnightly reports. In weekly
        // reports the centre code starts at x=0.
        const QString caption = s.columns == Columns::Monthly       ? QStringLiteral("Total Costos")
                                : s.columns == Columns::Fortnightly ? QStringLiteral("Centro de Costos:")
                                                                    : QString();
        double x = 0;
        if (!caption.isEmpty()) {
            b.elements.push_back(text(0, 26, caption).strong());
            x = 27;
        }
        b.elements.push_back(field(x, 14, QStringLiteral("CENTRO")).strong());
        b.elements.push_back(field(x + 15, 80, QStringLiteral("NOMBRECOSTO")).strong());
        break;
    }
    }
    double top = kLine;
    const bool weekly = s.columns == Columns::Weekly;
    if (weekly) {
        // The row's totals on its caption line: the year's value and, where shown, its quantity.
        b.elements.push_back(text(width - 92, 16, QStringLiteral("Valor Año ")).right());
        // Weekly rows print the year's value at the right of the caption line, because the week
        // cells leave no room for a total column.
        b.elements.push_back(field(width - 75, 28, QStringLiteral("VTOTAL"), kAmount).right().strong());
        if (s.quantities) {
            b.elements.push_back(text(width - 46, 16, QStringLiteral("Cantidad")).right());
            b.elements.push_back(field(width - 29, 29, QStringLiteral("QTOTAL"), kAmount).right());
        }
    }
    // Only weekly reports with quantities interleave value and quantity lines. Otherwise
    // quantities form their own block below the values.
    const int stride = s.quantities && weekly ? 2 : 1;
    const int lines = cellLines(s.columns);
    QStringList valueLabels, quantityLabels;
    if (s.columns == Columns::Fortnightly) {
        valueLabels = fortnightLabels(QStringLiteral("1Ra Quincenal"), QStringLiteral("2Da Quincenal"));
        quantityLabels = fortnightLabels(QStringLiteral("Cant. 1Ra Q"), QStringLiteral("Cant. 2Da Q"));
    } else if (s.quantities) {
        valueLabels = {QStringLiteral("Valor")};
        quantityLabels = {QStringLiteral("Cantidad")};
    }
    addCells(b.elements, s.columns, QStringLiteral("V"), {}, top, stride, valueLabels, weekly);
    if (!weekly)
        b.elements.push_back(field(kTotalX, kTotalW, QStringLiteral("VTOTAL"), kAmount).right().at(top));
    if (s.quantities) {
        // In monthly and fortnightly reports, quantities start below the whole value block. For
        // example, monthly: values at 3.4, quantities at 6.8; fortnightly: quantities 2 × 3.4
        // below the values. In weekly reports they start one line down, between the value lines.
        const double qtop = weekly ? top + kLine : top + lines * kLine;
        addCells(b.elements, s.columns, QStringLiteral("Q"), {}, qtop, stride, quantityLabels, weekly);
        if (!weekly)
            b.elements.push_back(field(kTotalX, kTotalW, QStringLiteral("QTOTAL"), kAmount).right().at(qtop));
        top = qtop;
    }
    // Examples: monthly with quantities 6.8 + 3.4 + 1 = 11.2 mm; monthly without 7.8 mm; weekly
    // with quantities 3.4 + 6 × 2 × 3.4 + 1 = 45.2 mm.
    b.height = (weekly ? kLine + lines * stride * kLine : top + lines * kLine) + 1;
    return b;
}

// The value totals of a group ("_" + group) or of the report ("_T"): the column totals (not in the
// weekly reports) and the row totals' sum, under `caption`.
std::vector<Element> totals(const Variant& s, const QString& suffix, const QStringList& captions,
                            double width, double top) {
    std::vector<Element> e;
    if (s.columns == Columns::Weekly) {
        // Weekly footers show only the sum of row totals, under the first caption. Column totals
        // are not registered for weekly reports either (see `addSums`).
        e.push_back(text(width - 120, 44, captions.value(0)).strong().right().at(top));
        e.push_back(
            field(width - 75, 28, QStringLiteral("VTOTAL") + suffix, kAmount).right().strong().at(top));
        return e;
    }
    // The bold cells are named like "V3_0" or "V3_T", matching the totals that `addSums`
    // registers. Fortnightly footers take two captions, one for each line of the block.
    addCells(e, s.columns, QStringLiteral("V"), suffix, top, 1, captions, false, true);
    e.push_back(field(kTotalX, kTotalW, QStringLiteral("VTOTAL") + suffix, kAmount).right().strong().at(top));
    return e;
}

Band pageHeader(const Variant& s, const ReportDefinition& def, double width) {
    const QString caption = s.columns == Columns::Monthly       ? QStringLiteral("Presupuesto Mensual")
                            : s.columns == Columns::Fortnightly ? QStringLiteral("Presupuesto Quincenal")
                                                                : QStringLiteral("Presupuesto Semanal");
    Band b;
    b.elements = {
        text(0, 120, QStringLiteral("SUBSISTEMA DE MATERALES DE ALMACEN")).strong(),
        text(width - 84, 18, QStringLiteral("Impreso :")).right(),
        printDate(width - 64, 20).right(),
        text(width - 40, 18, QStringLiteral("Pagina :")).right(),
        pageNumber(width - 20, 20).right(),
        text(0, width, def.title).strong().size(9).centered().at(4.5),
        computed(0, width,
                 [](const BandValues& v) { return v.text(QStringLiteral("EMPRESANOMBRE")).trimmed(); })
            .strong()
            .centered()
            .at(9.5),
        computed(0, width,
                 [caption](const BandValues& v) {
                     // ":ANO" is the year parameter, so the header shows the year the report was
                     // asked for.
                     return caption + QStringLiteral("   Año ") + v.text(QStringLiteral(":ANO"));
                 })
            .centered()
            .at(14),
    };
    b.height = 19.5;
    return b;
}

ReportDefinition build(const Variant& s) {
    ReportDefinition def;
    // The name is the report's key; the title is also printed in the page header.
    def.name = QLatin1String(s.name);
    def.title = QLatin1String(s.title);
    def.orientation = QPageLayout::Landscape;
    def.margin = 8;
    def.fontSize = 6.5;
    using T = Parameter::Type;
    def.parameters = {h::parameter("EMPRESA", T::Text, "Empresa"),
                      h::parameter("ANO", T::Integer, "Año del presupuesto", QDate::currentDate().year())};
    def.lookups = {h::companyLookup(false)};
    def.sql = query(s);
    // The width is read after the orientation and margin are set, and every band below is laid out
    // against it.
    const double width = def.contentSize().width();
    def.pageHeader = pageHeader(s, def, width);
    def.columnHeader = columnHeader(s, width);
    def.detail = detail(s, width);
    if (s.columns == Columns::Weekly) {
        // The periods of the company's calendar, read once: a cell prints only for those.
        def.hook = [](HookContext& ctx) {
            if (ctx.event() != HookContext::Event::Begin) return;
            QVariantList weeks;
            // Stores each period as an int so that `weekCell`'s contains check compares like with
            // like.
            for (const db::Row& r : ctx.session().all(
                     QStringLiteral(
                         "SELECT ITEM FROM PRESUPUESTOCONTROL WHERE EMPRESA = ? AND ANO = ? ORDER BY ITEM"),
                     {ctx.text(QStringLiteral(":EMPRESA")), ctx.value(QStringLiteral(":ANO")).toInt()}))
                weeks << r.at(0).toInt();
            ctx.set(QStringLiteral("SEMANAS"), weeks);
        };
    }

    // Totals: per column (monthly and fortnightly) and of the rows' totals, by group and for the report.
    QStringList suffixes;
    // Suffix g ("_0", "_1") belongs to the group at position g in `groups`. The footer fields and
    // the registered totals must use the same suffix.
    for (int g = 0; g < s.groups.size(); ++g)
        suffixes << QStringLiteral("_%1").arg(g);
    // Registers one sum per value cell (non-weekly only) plus VTOTAL, with `group` as the total's
    // group. The report-wide call passes an empty group.
    const auto addSums = [&](const QString& suffix, const QString& group) {
        if (s.columns != Columns::Weekly)
            for (int k = 1; k <= cellCount(s.columns); ++k)
                def.totals.push_back({cellName("V", k) + suffix, Total::Kind::Sum, cellName("V", k), group});
        def.totals.push_back(
            {QStringLiteral("VTOTAL") + suffix, Total::Kind::Sum, QStringLiteral("VTOTAL"), group});
    };
    QStringList captions;
    const bool fortnightly = s.columns == Columns::Fortnightly;
    for (int g = 0; g < s.groups.size(); ++g) {
        Group group;
        group.name = QStringLiteral("g%1").arg(g);
        const QString key = s.groups[g];
        group.columns = {key};
        group.header.height = 5;
        // The header captions depend on the group's key: cost centre code and name, the initial's
        // group name, or the item group code and name.
        if (key == QLatin1String("CENTRO")) {
            group.header.elements = {text(0, 26, QStringLiteral("Centro de Costos:")).strong().at(1),
                                     field(27, 14, QStringLiteral("CENTRO")).strong().at(1),
                                     field(42, 90, QStringLiteral("NOMBRECOSTO")).strong().at(1)};
        } else if (key == QLatin1String("INICIAL")) {
            group.header.elements = {text(0, 14, QStringLiteral("Grupo : ")).strong().at(1),
                                     field(15, 90, QStringLiteral("NOMBREINICIAL")).strong().at(1)};
        } else {
            group.header.elements = {text(0, 14, QStringLiteral("Grupo   :")).strong().at(1),
                                     field(15, 8, QStringLiteral("GRUPO")).strong().at(1),
                                     field(24, 90, QStringLiteral("NOMBREGRUPO")).strong().at(1)};
        }
        // The outer group (g=0) takes `footer`, and the inner group takes `innerFooter`.
        const QString caption = QLatin1String(g == 0 ? s.footer : s.innerFooter);
        QStringList lines =
            fortnightly ? QStringList{caption + QStringLiteral(" 1ra Q"), caption + QStringLiteral(" 2da Q")}
                        : QStringList{caption};
        if (s.name == QLatin1String("ppto-pl2"))
            lines = {QStringLiteral("T.Grupo 1ra Q"), QStringLiteral("T.Grupo 2da Q")};
        group.footer.elements = totals(s, suffixes[g], lines, width, 1);
        group.footer.elements.push_back(line(0, width).at(0.5));
        // For example, monthly 1 × 3.4 + 2 = 5.4 mm, fortnightly 2 × 3.4 + 2 = 8.8 mm, weekly 5.4
        // mm (one total line).
        group.footer.height = (s.columns == Columns::Weekly ? 1 : cellLines(s.columns)) * kLine + 2;
        addSums(suffixes[g], group.name);
        def.groups.push_back(group);
    }
    addSums(QStringLiteral("_T"), {});
    // REGISTROS counts the rows printed and feeds "Total Registros" in the summary.
    def.totals.push_back({QStringLiteral("REGISTROS"), Total::Kind::Count, {}, {}});

    // The report's end: the rows printed, then the column totals and the grand total.
    def.summary.elements = {line(0, width).at(0.5),
                            text(0, 60, QStringLiteral("Fin de Reporte  ***")).strong().at(1),
                            text(62, 30, QStringLiteral("Total Registros : ")).at(1),
                            field(92, 20, QStringLiteral("REGISTROS")).at(1)};
    QStringList end = {QStringLiteral("Total")};
    // Fortnightly reports need a caption for each of the two lines of report totals. ppto-cl2r
    // uses a first-line caption of its own.
    if (fortnightly)
        end = {s.name == QLatin1String("ppto-cl2r") ? QStringLiteral("1Ra Quincenl")
                                                    : QStringLiteral("1Ra Quincenal"),
               QStringLiteral("2Da Quincenal")};
    if (s.columns == Columns::Weekly) end = {QStringLiteral("Valor Año ")};
    // The report totals start one line below the end-of-report line, at 1 + 3.4 mm.
    for (Element& e : totals(s, QStringLiteral("_T"), end, width, 1 + kLine))
        def.summary.elements.push_back(std::move(e));
    // For example, monthly 2 + 3.4 + 3.4 + 1 = 9.8 mm, fortnightly 13.2 mm.
    def.summary.height = 2 + kLine + (s.columns == Columns::Weekly ? 1 : cellLines(s.columns)) * kLine + 1;
    return def;
}

} // namespace

// Returns one definition per variant, in table order; each definition is built independently.
std::vector<ReportDefinition> valuationReports() {
    std::vector<ReportDefinition> out;
    for (const Variant& s : kVariants)
        out.push_back(build(s));
    return out;
}

} // namespace budget
