/*
 * Copies a SELECT's rows into workbook sheets of at most rowsPerSheet rows each, and every sheet
 * starts with a bold header row. The first sheet's rows are buffered so that the column widths can
 * be sized from them and the sheet names chosen. When more rows remain than fit, the names gain
 * "_1", "_2" and so on. Later rows stream from the same cursor straight into the sheets.
 */
#include "console/ConsoleExport.h"

#include "platform/db/Statement.h"
#include "platform/numbers/Format.h"
#include "platform/sheet/Workbook.h"

#include <QDate>
#include <algorithm>
#include <vector>

namespace console {

namespace {

// Only floating-point values and dates get a cell format; every other type gets an empty one.
QString formatOf(const QVariant& v) {
    switch (v.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
        return QStringLiteral("00.00");
    case QMetaType::QDate:
    case QMetaType::QDateTime:
        return QStringLiteral("dd/mm/yyyy");
    default:
        return {};
    }
}

} // namespace

ExportResult exportQuery(db::Session& session, const QString& select, const QString& title,
                         sheet::Workbook& book, int rowsPerSheet) {
    db::Statement st(session, select);
    st.execute();
    const QStringList columns = st.columnNames();
    // The first sheet's rows wait until it is known whether a second sheet follows, which decides its name.
    std::vector<std::vector<QVariant>> first;
    bool more = false;
    while (st.next()) {
        // The row read once the buffer is full is not stored here. It stays as the cursor's
        // current row and is the first one written after the buffer. With exactly 15100 rows, the
        // loop ends on next() and more stays false, giving one sheet named after the title.
        if (int(first.size()) == rowsPerSheet) {
            more = true;
            break;
        }
        first.push_back(st.row().values());
    }
    ExportResult result;
    if (first.empty()) return result;

    // Widths come only from the titles and the first sheet's formatted values. Each gets 2 added
    // and is capped at 80.
    std::vector<double> widths(size_t(columns.size()), 0);
    for (int c = 0; c < columns.size(); ++c)
        widths[size_t(c)] = columns[c].size();
    for (const auto& row : first)
        for (int c = 0; c < int(row.size()) && c < columns.size(); ++c)
            widths[size_t(c)] =
                std::max(widths[size_t(c)], double(numbers::formatValue(row[size_t(c)]).size()));

    sheet::Worksheet* current = nullptr;
    int row = 0;
    const auto newSheet = [&] {
        ++result.sheets;
        current = &book.addSheet(more ? title + QStringLiteral("_%1").arg(result.sheets) : title);
        for (int c = 0; c < columns.size(); ++c) {
            current->setBold(1, c + 1, columns[c]);
            current->setColumnWidth(c + 1, std::min(widths[size_t(c)] + 2, 80.0));
        }
        row = 1;
    };
    const auto write = [&](const std::vector<QVariant>& values) {
        // Row 1 is the header, so a sheet is full when row - 1 reaches rowsPerSheet.
        if (!current || row - 1 == rowsPerSheet) newSheet();
        ++row;
        for (int c = 0; c < int(values.size()); ++c)
            current->setCell(row, c + 1, values[size_t(c)], formatOf(values[size_t(c)]));
        ++result.rows;
    };
    for (const auto& values : first)
        write(values);
    first.clear();
    if (more) {
        write(st.row().values());
        while (st.next())
            write(st.row().values());
    }
    return result;
}

} // namespace console
