/*
 * Turns a ReportData into spreadsheet cells. fill defers entirely to the declaration's own sheet
 * function when it has one. Otherwise it takes the detail band's elements as the sheet's columns
 * (or all elements of the flat layout when the detail band has none), sets their widths, and walks
 * the FlatLayout lines, writing one sheet row per line that has something to show. numberFormat
 * and dateFormat translate layout masks into the formats of typed cells.
 */
#include "platform/report/XlsxExport.h"

#include "platform/numbers/Format.h"
#include "platform/report/FlatLayout.h"
#include "platform/sheet/Worksheet.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace report {

namespace {

// Only numeric types count: a numeric string or a bool goes in as text.
bool isNumber(const QVariant& v) {
    switch (v.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
        return true;
    default:
        return false;
    }
}

} // namespace

// Only a comma in the whole part matters there (it turns on grouping). In the fraction every '#'
// or '0' adds a decimal, and required becomes the count up to the last '0': "###,###.0#" gives
// "#,##0.0#", and "###,###." gives "#,##0".
QString XlsxExport::numberFormat(const QString& mask) {
    if (mask.isEmpty() || numbers::isDateMask(mask)) return {};
    const qsizetype point = mask.indexOf(QLatin1Char('.'));
    const QString whole = point < 0 ? mask : mask.left(point);
    const QString fraction = point < 0 ? QString() : mask.mid(point + 1);
    int decimals = 0, required = 0;
    for (const QChar c : fraction) {
        if (c == QLatin1Char('#')) ++decimals;
        if (c == QLatin1Char('0')) required = ++decimals;
    }
    // A sheet shows 0 as "0.00" rather than the printed ".00": a cell must read as a number.
    QString out = whole.contains(QLatin1Char(',')) ? QStringLiteral("#,##0") : QStringLiteral("0");
    if (decimals > 0)
        out += QLatin1Char('.') + QString(required, QLatin1Char('0')) +
               QString(decimals - required, QLatin1Char('#'));
    return out;
}

// A date mask is lower-cased and its "nn" becomes "mm", the spreadsheet's minutes after hours; any
// other mask falls back to day/month/year, with time for a QDateTime.
QString XlsxExport::dateFormat(const QString& mask, bool withTime) {
    QString m = numbers::isDateMask(mask)
                    ? mask.toLower()
                    : (withTime ? QStringLiteral("dd/mm/yyyy hh:nn:ss") : QStringLiteral("dd/mm/yyyy"));
    m.replace(QLatin1String("nn"), QLatin1String("mm"));
    // Month names in Spanish whatever the language of the spreadsheet program.
    if (m.contains(QLatin1String("mmm"))) m.prepend(QLatin1String("[$-C0A]"));
    return m;
}

void XlsxExport::fill(const ReportData& data, sheet::Worksheet& sheet) {
    if (data.definition().sheet) {
        data.definition().sheet(data, sheet);
        return;
    }
    const FlatLayout flat(data);
    const ReportDefinition& def = data.definition();
    // The detail band's columns are the sheet's columns, so the data lies in adjacent cells that can
    // be sorted and summed. Every other element goes to the nearest of them: by its right edge when
    // it is right-aligned (totals under their amounts), else by its left edge.
    std::vector<const Element*> columns;
    // Lines and pictures have no cell value, so they never become columns.
    for (const Element& e : def.detail.elements)
        if (e.kind != Element::Kind::Line && e.kind != Element::Kind::Picture) columns.push_back(&e);
    if (columns.empty())
        for (const Element* e : flat.elements())
            if (e->kind != Element::Kind::Line && e->kind != Element::Kind::Picture) columns.push_back(e);
    // Stable sort keeps declaration order among equal edges. unique compares each element with the
    // last one kept, so edges at 0, 0.2 and 0.4 mm give columns at 0 and 0.4.
    std::stable_sort(columns.begin(), columns.end(),
                     [](const Element* a, const Element* b) { return a->x < b->x; });
    // Lines of one detail band stacked at the same left edge share their column.
    columns.erase(
        std::unique(columns.begin(), columns.end(),
                    [](const Element* a, const Element* b) { return std::fabs(a->x - b->x) < 0.25; }),
        columns.end());
    // Returns a 1-based sheet column. A tie keeps the leftmost, since only a distance smaller by
    // more than 1e-9 replaces the best. A right-aligned total ending at 175 mm goes to the column
    // whose element ends nearest 175.
    auto columnOf = [&](const Element& e) {
        int best = 0;
        double distance = 1e300;
        for (int i = 0; i < int(columns.size()); ++i) {
            const double d =
                e.align == Align::Right
                    ? std::fabs((e.x + e.width) - (columns[size_t(i)]->x + columns[size_t(i)]->width))
                    : std::fabs(e.x - columns[size_t(i)]->x);
            if (d < distance - 1e-9) distance = d, best = i;
        }
        return best + 1;
    };
    for (int i = 0; i < int(columns.size()); ++i) {
        // Half the element's width in millimetres plus 1, widened for column-header labels mapped
        // to it: a 30 mm column gives 16, and an 11-character header needs 13.1, so 16 stays.
        double width = columns[size_t(i)]->width / 2.0 + 1;
        for (const Element& e : def.columnHeader.elements)
            if (e.kind == Element::Kind::Text && columnOf(e) == i + 1)
                width = std::max(width, e.text.size() * 1.1 + 1);
        sheet.setColumnWidth(i + 1, width);
    }

    // Counts written rows from 0 and rises only when a line writes its first cell, so lines with
    // nothing to show leave no empty row.
    int row = 0;
    flat.forEach([&](const std::vector<FlatLayout::Line>& lines, int values) {
        for (const auto& line : lines) {
            // What each column of this line already holds. A second element on the same column
            // appends its printed text and rewrites the cell as text, so the cell loses its
            // numeric type.
            std::map<int, QString> texts; // cells that two elements share become text
            bool wrote = false;
            for (const Element* e : line) {
                if (e->kind == Element::Kind::Line || e->kind == Element::Kind::Picture) continue;
                const int column = columnOf(*e);
                QVariant value;
                // Only fields and computed labels yield a typed value; every other kind stays
                // invalid and is written as text. Page 1 is passed throughout, so page numbers and
                // page sums read as the first page.
                if (e->kind == Element::Kind::Field)
                    value = data.value(values, e->name);
                else if (e->kind == Element::Kind::Computed && e->compute)
                    value = e->compute(BandValues(data, values));
                const QString text = data.text(*e, values, 1);
                if (text.isEmpty() && !isNumber(value)) continue; // zero under "###,###." is still a number
                if (!wrote) ++row;
                wrote = true;
                if (texts.count(column)) {
                    texts[column] += QLatin1Char(' ') + text;
                    sheet.setCell(row, column, texts[column]);
                } else if (isNumber(value)) {
                    sheet.setCell(row, column, value.toDouble(), numberFormat(e->mask));
                    texts[column] = text;
                } else if (value.typeId() == QMetaType::QDate || value.typeId() == QMetaType::QDateTime) {
                    sheet.setCell(row, column, value,
                                  dateFormat(e->mask, value.typeId() == QMetaType::QDateTime));
                    texts[column] = text;
                } else {
                    // Bold is applied only to text cells; typed numbers and dates ignore the
                    // element's bold flag.
                    if (e->bold)
                        sheet.setBold(row, column, text);
                    else
                        sheet.setCell(row, column, text);
                    texts[column] = text;
                }
            }
        }
    });
}

} // namespace report
