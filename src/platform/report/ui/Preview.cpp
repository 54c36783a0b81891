/*
 * Shows a report in a print preview window or sends it to a printer chosen in the print dialog.
 * Both set up a high-resolution QPrinter with the definition's page layout and title, then paint
 * through renderOn. renderOn runs Renderer with the copy count and turns a ReportError into a
 * message to the user instead of letting it leave the dialog. The preview renders again whenever
 * the dialog asks for painting.
 */
#include "platform/report/ui/Preview.h"

#include "platform/report/Renderer.h"
#include "platform/report/ReportError.h"
#include "platform/ui/Messages.h"
#include "platform/ui/ScreenFit.h"

#include <QAction>
#include <QGuiApplication>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QScreen>
#include <QWidget>

namespace report {

namespace {

// Only ReportError is caught; its text is shown against the given parent window.
void renderOn(const ReportData& data, QPrinter& printer, QWidget* parent, int copies) {
    try {
        Renderer(data, copies).render(printer);
    } catch (const ReportError& e) {
        ::ui::Messages::current().error(parent, e.text());
    }
}

} // namespace

void Preview::exec(const ReportData& data, QWidget* parent, int copies) {
    QPrinter printer(QPrinter::HighResolution);
    Renderer::applyPageLayout(printer, data.definition());
    printer.setDocName(data.definition().title);
    QPrintPreviewDialog dialog(&printer, parent);
    dialog.setWindowTitle(data.definition().title);
    // data and copies are captured by reference; the dialog only uses them while exec runs inside
    // this call.
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog,
                     [&](QPrinter* p) { renderOn(data, *p, &dialog, copies); });
    // A list is read down the page: the page's width fills the window, which takes the whole screen,
    // instead of a whole page shrunk until its lines cannot be read.
    if (auto* fitWidth = dialog.findChild<QAction*>(QStringLiteral("fitWidthAction"))) fitWidth->trigger();
    // Sized to the available area of the parent's screen, or of the primary screen without a
    // parent, before fitToScreen adjusts it.
    if (const QScreen* screen = parent ? parent->screen() : QGuiApplication::primaryScreen())
        dialog.resize(screen->availableGeometry().size());
    ::ui::fitToScreen(&dialog);
    dialog.exec();
}

bool Preview::print(const ReportData& data, QWidget* parent, int copies) {
    QPrinter printer(QPrinter::HighResolution);
    Renderer::applyPageLayout(printer, data.definition());
    printer.setDocName(data.definition().title);
    QPrintDialog dialog(&printer, parent);
    // false when the dialog is cancelled and nothing printed; true after rendering, even when
    // renderOn showed an error.
    if (dialog.exec() != QDialog::Accepted) return false;
    renderOn(data, printer, parent, copies);
    return true;
}

} // namespace report
