/*
 * Turns a prepared report into a file, with the format chosen from the path's suffix or given
 * directly. PDF output goes to Renderer::writePdf, which honours copies and returns the page
 * count. XLSX is filled into a sheet::Workbook and saved. HTML and text are streamed into a
 * QSaveFile, so an existing file is replaced only once the whole output has been written.
 */
#include "platform/report/Output.h"

#include "platform/report/HtmlExport.h"
#include "platform/report/Renderer.h"
#include "platform/report/ReportError.h"
#include "platform/report/TextExport.h"
#include "platform/report/XlsxExport.h"
#include "platform/sheet/Workbook.h"

#include <QFileInfo>
#include <QSaveFile>

namespace report {

std::optional<OutputFormat> Output::formatForFile(const QString& path) {
    // The suffix is the part after the last dot, lower-cased, so "Ventas.PDF" gives Pdf and
    // "a.tar.txt" gives Text; a name with no dot gives an empty suffix and so nullopt.
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == QLatin1String("pdf")) return OutputFormat::Pdf;
    if (suffix == QLatin1String("xlsx")) return OutputFormat::Xlsx;
    if (suffix == QLatin1String("html") || suffix == QLatin1String("htm")) return OutputFormat::Html;
    if (suffix == QLatin1String("txt")) return OutputFormat::Text;
    return std::nullopt;
}

QString Output::extension(OutputFormat format) {
    switch (format) {
    case OutputFormat::Pdf:
        return QStringLiteral("pdf");
    case OutputFormat::Xlsx:
        return QStringLiteral("xlsx");
    case OutputFormat::Html:
        return QStringLiteral("html");
    case OutputFormat::Text:
        return QStringLiteral("txt");
    }
    // Reached only for a value outside the enumeration; the caller then gets an empty extension.
    return {};
}

int Output::write(const ReportData& data, OutputFormat format, const QString& path,
                  const ProgressFn& progress, int copies) {
    if (format == OutputFormat::Pdf) return Renderer::writePdf(data, path, progress, copies);
    if (format == OutputFormat::Xlsx) {
        try {
            sheet::Workbook book;
            XlsxExport::fill(data, book.firstSheet());
            book.saveAs(path);
        } catch (const sheet::SheetError& e) {
            // A workbook failure is rethrown as ReportError, so a caller of write() only has to
            // catch the report's own error types.
            throw ReportError(QStringLiteral("No se pudo escribir el archivo %1: %2")
                                  .arg(path, QString::fromUtf8(e.what())));
        }
        return 1;
    }
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        throw ReportError(QStringLiteral("No se pudo crear el archivo %1: %2").arg(path, file.errorString()));
    if (format == OutputFormat::Html)
        HtmlExport::write(data, file);
    else
        TextExport::write(data, file);
    // Nothing reaches the path until commit; if commit fails, the temporary file is dropped and an
    // existing file keeps its content.
    if (!file.commit())
        throw ReportError(
            QStringLiteral("No se pudo escribir el archivo %1: %2").arg(path, file.errorString()));
    return 1;
}

} // namespace report
