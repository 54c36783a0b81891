// The output dialog driven as a user would: choose the medium, type the file name, press "&IMPRIMIR".

#include "platform/report/ui/TFrmInforme.h"
#include "platform/report/Paginator.h"
#include "platform/report/TextExport.h"
#include "platform/report/ui/Preview.h"
#include "platform/ui/Messages.h"
#include "support/SalesFixture.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLineEdit>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

using report::TFrmInforme;

// Each test starts with a dialog already shown on the fixture's report data. The dialog is
// declared after data and fixture, so it is destroyed before them. Messages the dialog would show
// are recorded, and written files go to a temporary directory that is removed with the fixture.
class OutputDialog : public ::testing::Test {
  protected:
    void SetUp() override { open(); }
    void open() {
        data = fixture.prepare();
        // Assigning a new dialog destroys the previous one. This lets open() be called again
        // within one test for a fresh dialog.
        dialog = std::make_unique<TFrmInforme>(data);
        dialog->show();
    }

    // Finds a child by object name. A missing widget records a failure and returns null.
    template <class W> W* child(const char* name) {
        W* w = dialog->findChild<W*>(QString::fromLatin1(name));
        EXPECT_NE(nullptr, w) << name;
        return w;
    }
    // On the round indicator: a radio button takes clicks on its indicator and its text only.
    void choose(const char* medium) {
        QRadioButton* b = child<QRadioButton>(medium);
        // Clicks x = 6 at mid height, which lands on the round indicator at the left edge of the
        // button.
        QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(6, b->height() / 2));
        // An ASSERT in a void helper leaves only choose(), not the calling test.
        ASSERT_TRUE(b->isChecked()) << medium;
    }
    void typeFileName(const QString& path) {
        QLineEdit* edit = child<QLineEdit>("salvarComo");
        // Clearing first replaces the dialog's proposed name instead of appending to it.
        edit->clear();
        QTest::keyClicks(edit, path);
    }
    void pressPrint() { QTest::mouseClick(child<QPushButton>("imprimir"), Qt::LeftButton); }
    QByteArray read(const QString& path) {
        QFile f(path);
        // A file that cannot be opened reads as empty, so the startsWith check fails instead of
        // throwing.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    test::SalesFixture fixture;
    std::shared_ptr<const report::ReportData> data;
    std::unique_ptr<TFrmInforme> dialog;
    ui::ScopedRecordingMessages messages;
    QTemporaryDir dir;
};

TEST_F(OutputDialog, OpensOnTheScreenMediumWithTheReportsName) {
    EXPECT_EQ(QStringLiteral("VENTAS"), dialog->windowTitle());
    EXPECT_EQ(QStringLiteral("Medio de Salida"), dialog->findChild<QGroupBox*>()->title());
    EXPECT_TRUE(child<QRadioButton>("medioPantalla")->isChecked());
    EXPECT_EQ(QStringLiteral("Archivo"), child<QRadioButton>("medioArchivo")->text());
    EXPECT_EQ(QStringLiteral("Excel"), child<QRadioButton>("medioExcel")->text());
    EXPECT_FALSE(child<QLineEdit>("salvarComo")->isEnabled());
    // The proposed file name is built from the report's name, VENTAS, with the spreadsheet
    // extension, even while the screen medium keeps it disabled.
    EXPECT_TRUE(child<QLineEdit>("salvarComo")->text().endsWith(QStringLiteral("VENTAS.xlsx")));
    EXPECT_EQ(QStringLiteral("&IMPRIMIR"), child<QPushButton>("imprimir")->text());
    EXPECT_EQ(QStringLiteral("&Cancelar"), child<QPushButton>("cancelar")->text());
    EXPECT_EQ(QStringLiteral("Hoja Excel (*.xlsx);;Archivo de Internet (*.html);;Archivo de texto (*.txt)"),
              TFrmInforme::filters());
    choose("medioArchivo");
    // Choosing the file medium enables both the name and the browse button.
    EXPECT_TRUE(child<QLineEdit>("salvarComo")->isEnabled());
    EXPECT_TRUE(child<QPushButton>("explorar")->isEnabled());
}

TEST_F(OutputDialog, FileMediumWritesTheFormOfTheNameTyped) {
    struct Case {
        const char* name;
        const char* written; // the file that appears
        QByteArray starts;
    } cases[] = {
        {"ventas.txt", "ventas.txt", report::TextExport::toString(*data).toUtf8()},
        {"ventas.html", "ventas.html", "<!DOCTYPE html>"},
        {"ventas.xls", "ventas.xlsx", "PK"}, // an old spreadsheet name gets a real spreadsheet
        {"ventas", "ventas", "<!DOCTYPE html>"},
    };
    for (const auto& c : cases) {
        // A fresh dialog is needed for each case, since an accepted dialog is hidden and closed.
        open();
        choose("medioArchivo");
        typeFileName(dir.filePath(QString::fromLatin1(c.name)));
        pressPrint();
        EXPECT_EQ(QDialog::Accepted, dialog->result()) << c.name;
        EXPECT_FALSE(dialog->isVisible());
        EXPECT_TRUE(read(dir.filePath(QString::fromLatin1(c.written))).startsWith(c.starts)) << c.name;
    }
    EXPECT_TRUE(messages->shown.isEmpty()) << messages->shown.join('\n').toStdString();
}

TEST_F(OutputDialog, AFailedWriteIsShownAndLeavesNoFile) {
    choose("medioArchivo");
    // The directory no-existe is never created, so the file cannot be created there.
    const QString path = dir.filePath(QStringLiteral("no-existe/ventas.txt"));
    typeFileName(path);
    pressPrint();
    ASSERT_EQ(1, messages->shown.size());
    EXPECT_TRUE(messages->shown[0].startsWith(QStringLiteral("No se pudo crear el archivo")))
        << messages->shown[0].toStdString();
    EXPECT_FALSE(QFile::exists(path));
    EXPECT_TRUE(dialog->isVisible()); // the user may correct the name
    EXPECT_TRUE(child<QPushButton>("imprimir")->isEnabled());

    // An empty name is refused as well, adding a second message rather than writing anything.
    typeFileName(QString());
    pressPrint();
    EXPECT_EQ(2, messages->shown.size());
}

TEST_F(OutputDialog, SpreadsheetMediumNamesAnXlsxFile) {
    choose("medioArchivo");
    typeFileName(dir.filePath(QStringLiteral("ventas.txt")));
    // Switching to Excel rewrites the extension of the typed name: ventas.txt becomes ventas.xlsx.
    // fromNativeSeparators is needed because the edit may show the platform's separators while
    // filePath uses '/'.
    choose("medioExcel");
    EXPECT_EQ(dir.filePath(QStringLiteral("ventas.xlsx")),
              QDir::fromNativeSeparators(child<QLineEdit>("salvarComo")->text()));
}

TEST_F(OutputDialog, ScreenMediumPreviewsThePagesOfTheRenderer) {
    int previewPages = -1;
    // The preview is modal: look for it from inside its event loop, read its pages and close it.
    QTimer poll;
    // pressPrint blocks in the preview's modal loop, but the timer still fires inside it every 50
    // ms. Each tick looks for a visible QPrintPreviewDialog and forces updatePreview so pageCount
    // is current. It then records the count and rejects the preview to end the loop.
    QObject::connect(&poll, &QTimer::timeout, [&] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            auto* preview = qobject_cast<QPrintPreviewDialog*>(w);
            if (!preview || !preview->isVisible()) continue;
            auto* widget = preview->findChild<QPrintPreviewWidget*>();
            widget->updatePreview();
            previewPages = widget->pageCount();
            preview->reject();
            // Stops polling so later ticks do not look again after the preview has closed.
            poll.stop();
        }
    });
    poll.start(50);
    pressPrint();
    // If the preview was never found, previewPages stays -1 and this comparison fails.
    EXPECT_EQ(report::Paginator(*data).pageCount(), previewPages);
    // Closing the preview by rejecting it still leaves the output dialog accepted.
    EXPECT_EQ(QDialog::Accepted, dialog->result());
    EXPECT_TRUE(messages->shown.isEmpty());
}

// A list is read at the page's width: the preview opens so, within the screen, not on a whole
// page shrunk to fit.
TEST_F(OutputDialog, PreviewOpensAtThePageWidthWithinTheScreen) {
    bool seen = false;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            auto* preview = qobject_cast<QPrintPreviewDialog*>(w);
            if (!preview || !preview->isVisible()) continue;
            // Polling stops before the checks, so a failing expectation is reported once.
            poll.stop();
            seen = true;
            EXPECT_EQ(QPrintPreviewWidget::FitToWidth,
                      preview->findChild<QPrintPreviewWidget*>()->zoomMode());
            const auto* fitWidth = preview->findChild<QAction*>(QStringLiteral("fitWidthAction"));
            EXPECT_TRUE(fitWidth && fitWidth->isChecked());
            const QRect available = preview->screen()->availableGeometry();
            EXPECT_LE(preview->height(), available.height());
            EXPECT_LE(preview->width(), available.width());
            preview->reject();
        }
    });
    poll.start(50);
    report::Preview::exec(*data, dialog.get());
    // Fails the test if the timer never found the preview, because then none of the checks ran.
    EXPECT_TRUE(seen);
    EXPECT_TRUE(messages->shown.isEmpty());
}

} // namespace
