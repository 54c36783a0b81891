// The data console window offscreen: read-only at every opening, the waiting transaction with its
// line, what closing asks, the grid paging from its cursor and a failing statement that keeps it.

#include "console/ui/ResultModel.h"
#include "console/ui/TFrmConsola.h"
#include "platform/sheet/Workbook.h"
#include "platform/ui/Messages.h"
#include "support/TestDatabase.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

class ConsoleWindowTest : public ::testing::Test {
  protected:
    test::TestDatabase tdb;
    db::Session& s = tdb.session();
    // Records each message shown and answers dialogs from its choices list.
    ui::ScopedRecordingMessages messages;

    // 450 companies coded 00001 to 00450 and named E1 to E450, more than one page of the grid.
    void SetUp() override {
        for (int i = 1; i <= 450; ++i)
            s.execute("INSERT INTO EMPRESAS (EMPRESA, NOMBRE) VALUES (?, ?)",
                      {QStringLiteral("%1").arg(i, 5, 10, QLatin1Char('0')), QStringLiteral("E%1").arg(i)});
    }
    // Finds a child by object name and records a failure when none exists.
    template <typename T> static T* child(QWidget& w, const char* name) {
        T* c = w.findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(nullptr, c) << name;
        return c;
    }
    // Types the SQL into the memo and clicks execute.
    static void run(console::TFrmConsola& w, const QString& sql) {
        child<QPlainTextEdit>(w, "memSql")->setPlainText(sql);
        QTest::mouseClick(child<QPushButton>(w, "btnEjecutar"), Qt::LeftButton);
    }
    QString name() {
        return s.scalar("SELECT NOMBRE FROM EMPRESAS WHERE EMPRESA = '00001'").toString().trimmed();
    }
};

TEST_F(ConsoleWindowTest, ReadsUntilChangesAreAllowedAndThenWaitsForConfirm) {
    console::TFrmConsola w(s);
    EXPECT_EQ(QStringLiteral("Consola de Datos"), w.windowTitle());
    QCheckBox* allow = child<QCheckBox>(w, "chkPermitirCambios");
    QLabel* line = child<QLabel>(w, "lblTransaccion");
    EXPECT_FALSE(allow->isChecked());
    EXPECT_EQ(QStringLiteral("Transacción: solo lectura"), line->text());

    // In read-only mode the update only shows a message; the row keeps E1.
    run(w, QStringLiteral("UPDATE EMPRESAS SET NOMBRE = 'X' WHERE EMPRESA = '00001'"));
    EXPECT_EQ((QStringList{QStringLiteral("La consola está en solo lectura: marque \"Permitir cambios\"")}),
              messages->shown);
    EXPECT_EQ(QStringLiteral("E1"), name());

    // After allowing changes the update leaves the transaction waiting and disables the checkbox,
    // so the mode cannot be switched with changes pending; Deshacer restores E1.
    allow->setChecked(true);
    run(w, QStringLiteral("UPDATE EMPRESAS SET NOMBRE = 'X' WHERE EMPRESA = '00001';"));
    EXPECT_EQ(QStringLiteral("1 fila afectada"), child<QLabel>(w, "lblEstado")->text());
    EXPECT_EQ(QStringLiteral("Transacción: escritura (cambios sin confirmar)"), line->text());
    EXPECT_FALSE(allow->isEnabled());
    QTest::mouseClick(child<QPushButton>(w, "btnDeshacer"), Qt::LeftButton);
    EXPECT_EQ(QStringLiteral("E1"), name());
    run(w, QStringLiteral("UPDATE EMPRESAS SET NOMBRE = 'X' WHERE EMPRESA = '00001'"));
    // Confirmar commits X and the line drops "cambios sin confirmar".
    QTest::mouseClick(child<QPushButton>(w, "btnConfirmar"), Qt::LeftButton);
    EXPECT_EQ(QStringLiteral("X"), name());
    EXPECT_EQ(QStringLiteral("Transacción: escritura"), line->text());

    // Closing with changes waiting asks; "Cancelar" stays, "Deshacer" undoes and closes.
    run(w, QStringLiteral("UPDATE EMPRESAS SET NOMBRE = 'Y' WHERE EMPRESA = '00001'"));
    // Choice 2 keeps the window and the pending change; choice 1 undoes it, leaving X from the
    // earlier commit.
    messages->choices = {2};
    w.reject();
    EXPECT_TRUE(w.console().pending());
    messages->choices = {1};
    w.reject();
    EXPECT_FALSE(w.console().pending());
    EXPECT_EQ(QStringLiteral("X"), name());

    // A new window opens read-only again.
    console::TFrmConsola again(s);
    EXPECT_FALSE(child<QCheckBox>(again, "chkPermitirCambios")->isChecked());
}

TEST_F(ConsoleWindowTest, TheGridPagesFromItsCursorAndKeepsItOnAnError) {
    int copied = 0;
    // The export callback receives the workbook and title; the test records the sheet count.
    console::TFrmConsola w(s, nullptr, [&](sheet::Workbook& book, const QString& title) {
        copied = book.sheetCount();
        EXPECT_EQ(QStringLiteral("EMPRESAS"), title);
    });
    child<QComboBox>(w, "cmbTabla")->setCurrentText(QStringLiteral("EMPRESAS"));
    QTest::mouseClick(child<QPushButton>(w, "btnAbrir"), Qt::LeftButton);
    // Opening shows one page; two fetchMore calls reach all 450 rows, then no more.
    EXPECT_EQ(console::ResultModel::kPage, w.model().rowCount());
    EXPECT_TRUE(w.model().canFetchMore({}));
    w.model().fetchMore({});
    w.model().fetchMore({});
    EXPECT_EQ(450, w.model().rowCount());
    EXPECT_FALSE(w.model().canFetchMore({}));

    // The status label shows the statement the filter ran, with the table name quoted.
    child<QLineEdit>(w, "edtFiltro")->setText(QStringLiteral("NOMBRE STARTING WITH 'E4'"));
    QTest::mouseClick(child<QPushButton>(w, "btnFiltrar"), Qt::LeftButton);
    EXPECT_EQ(QStringLiteral("SELECT * FROM \"EMPRESAS\" WHERE NOMBRE STARTING WITH 'E4'"),
              child<QLabel>(w, "lblEstado")->text());
    // 1 + 10 + 51 = 62 names start with E4.
    EXPECT_EQ(62, w.model().rowCount()); // E4, E40-E49, E400-E450

    // A failing statement shows one message and leaves the filtered 62 rows, which export still
    // uses as one sheet.
    run(w, QStringLiteral("SELECT * FROM NOEXISTE"));
    EXPECT_EQ(1, messages->shown.size());
    EXPECT_EQ(62, w.model().rowCount());
    QTest::mouseClick(child<QPushButton>(w, "btnExportar"), Qt::LeftButton);
    EXPECT_EQ(1, copied);

    // Opening a table after a filter shows it unfiltered.
    QTest::mouseClick(child<QPushButton>(w, "btnAbrir"), Qt::LeftButton);
    // Reopening clears the filter and returns to the first page.
    EXPECT_TRUE(child<QLineEdit>(w, "edtFiltro")->text().isEmpty());
    EXPECT_EQ(console::ResultModel::kPage, w.model().rowCount());
}

} // namespace
