/*
 * Copies a prepared report's detail rows into a QTableWidget, with one column per field element of
 * the definition's detail band and one row per detail band of the data. When a callback is set, it
 * sees each row before that row's cells are written. Columns are fitted at the end, and the return
 * is the number of rows written.
 */
#include "reports/ui/ReportGrid.h"

#include "platform/ui/GridStyle.h"

#include <QTableWidget>

namespace reports {

int fillReportGrid(QTableWidget& grid, const report::ReportData& data,
                   const std::function<void(const report::BandValues&)>& eachRow) {
    // The column layouts put each title at the same position as its field.
    const report::ReportDefinition& def = data.definition();
    std::vector<const report::Element*> fields;
    QStringList titles;
    // Only Field elements become columns, but titles match by the element's index in the detail
    // band. For field, computed, field, the titles come from column header elements 0 and 2, and a
    // missing element gives an empty title.
    for (size_t i = 0; i < def.detail.elements.size(); ++i) {
        if (def.detail.elements[i].kind != report::Element::Kind::Field) continue;
        fields.push_back(&def.detail.elements[i]);
        titles << (i < def.columnHeader.elements.size() ? def.columnHeader.elements[i].text : QString());
    }
    // clear drops the old items and headers before the new shape is set.
    grid.clear();
    grid.setColumnCount(int(fields.size()));
    grid.setHorizontalHeaderLabels(titles);
    // Rows are sized from detailCount, while row advances once per Detail band.
    grid.setRowCount(data.detailCount());
    int row = 0;
    for (int b = 0; b < int(data.bands().size()); ++b) {
        if (data.bands()[size_t(b)].kind != report::BandKind::Detail) continue;
        if (eachRow) eachRow(report::BandValues(data, b));
        for (int c = 0; c < int(fields.size()); ++c) {
            auto* cell = new QTableWidgetItem(data.text(*fields[size_t(c)], b, 1));
            // Fields aligned right in the layout stay right-aligned in the grid.
            if (fields[size_t(c)]->align == report::Align::Right)
                cell->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            grid.setItem(row, c, cell);
        }
        ++row;
    }
    ui::fitGridColumns(&grid);
    return row;
}

} // namespace reports
