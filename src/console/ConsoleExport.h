#pragma once
// The console's spreadsheet copy: the rows of a SELECT, read by a cursor of its own (not the grid's),
// 15100 rows to a sheet; one sheet is named after the title, several are title + "_" + n; every sheet
// starts with the column titles. Numbers with decimals are written with the format "00.00" and dates
// "dd/mm/yyyy", whatever the workstation's decimal separator.

#include <QString>

namespace db {
class Session;
}
namespace sheet {
class Workbook;
}

namespace console {

inline constexpr int kRowsPerSheet = 15100;

struct ExportResult {
    qint64 rows = 0;
    int sheets = 0;
};

// Adds the sheets to `book` (none for a query without rows). Throws db::DbError for the query.
ExportResult exportQuery(db::Session& session, const QString& select, const QString& title,
                         sheet::Workbook& book, int rowsPerSheet = kRowsPerSheet);

} // namespace console
