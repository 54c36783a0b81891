/*
 * Copies a report's data into the first sheet of a new workbook, saves it under `fileName` in the
 * temporary folder and opens it, then tells the user it finished. Only sheet::SheetError is
 * caught; it becomes a warning and a false result. sheetCopy wraps copyToSheet as a ReportOutput
 * and drops that result.
 */
#include "reports/ui/SheetCopy.h"

#include "platform/report/XlsxExport.h"
#include "platform/sheet/SheetError.h"
#include "platform/sheet/Workbook.h"
#include "platform/ui/Messages.h"

#include <QDir>

namespace reports {

bool copyToSheet(const report::ReportData& data, const QString& fileName, QWidget* parent) {
    try {
        sheet::Workbook book;
        report::XlsxExport::fill(data, book.firstSheet());
        sheet::saveAndShow(book, QDir::temp().filePath(fileName));
    } catch (const sheet::SheetError& e) {
        ui::Messages::current().warning(parent, QString::fromUtf8(e.what()));
        return false;
    }
    ui::Messages::current().information(parent, QStringLiteral("Termino la Preparacion"));
    return true;
}

ReportOutput sheetCopy(const QString& fileName) {
    return [fileName](std::shared_ptr<const report::ReportData> data, QWidget* parent) {
        copyToSheet(*data, fileName, parent);
    };
}

} // namespace reports
