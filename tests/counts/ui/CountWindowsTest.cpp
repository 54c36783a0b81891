// The count windows driven as the warehouse assistant and the accountant drive them.

#include "counts/CountCards.h"
#include "counts/CountFixture.h"
#include "counts/ui/CompanyNavigator.h"
#include "counts/ui/TFrmAjustesInventarios.h"
#include "counts/ui/TFrmConteo.h"
#include "counts/ui/TFrmInvToma.h"
#include "counts/ui/TFrmPrepararTarjetas.h"
#include "platform/ui/Messages.h"
#include "support/ProgramContext.h"
#include "support/Widgets.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Drives the count windows with real key and button clicks against the count fixture's database,
// then checks focus, the messages shown, the reports sent to print and the rows written. The
// recording messages keep every message shown in order and answer questions from the queued
// `answers`. The output callback records the definition name of each report instead of showing it.
// The helpers find named children, type text into a line edit and press Return, and read the
// focused widget's object name, so each test can follow the window's Enter-driven flow step by
// step.
class CountWindowsTest : public ::testing::Test, protected test::CountFixture {
  protected:
    ui::ScopedRecordingMessages messages;
    std::vector<QString> printed;
    // Each print adds only the report definition's name, so tests compare names such as
    // "diferencias-conteo1" in the order printed.
    counts::CountOutput output = [this](std::shared_ptr<const report::ReportData> data, QWidget*) {
        printed.push_back(data->definition().name);
    };

    // A missing child fails the test with its name in the message, but null is still returned to
    // the caller.
    template <typename T> T* child(QWidget& w, const char* name) {
        auto* c = w.findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(nullptr, c) << name;
        return c;
    }
    // Select-all before typing makes the text replace whatever the field held; the closing Return
    // is what moves the window to its next step.
    void type(QWidget& w, const char* field, const QString& text) {
        auto* edit = child<QLineEdit>(w, field);
        edit->setFocus();
        edit->selectAll();
        QTest::keyClicks(edit, text);
        QTest::keyClick(edit, Qt::Key_Return);
    }
    // Gives an empty string when nothing has focus, so a comparison then fails instead of
    // crashing.
    QString focused(QWidget& w) { return w.focusWidget() ? w.focusWidget()->objectName() : QString(); }
};

TEST_F(CountWindowsTest, ASeriesOfCardsIsTypedWithTheEnterLoop) {
    // The cards must exist before the window opens; the count window writes into the cards
    // prepared for company 01.
    counts::CountCards(s).prepare("01", QDate(2025, 6, 30), false);
    // The 1 picks the first count, which decides both the title and the object name checked next.
    counts::TFrmConteo w(test::windowContext(s), 1, nullptr, output);
    EXPECT_EQ(QStringLiteral("PRIMER CONTEO"), w.windowTitle());
    EXPECT_EQ(QStringLiteral("TFrmPrimerConteo"), w.objectName());
    w.show();
    // The assistant's name is typed once, and Return sends the focus to the item field.
    type(w, "edtAuxiliar", "MARIA");
    EXPECT_EQ(QStringLiteral("edtProducto"), focused(w));
    // Card after card: item, quantity, back to the item; the assistant's name stays.
    for (const auto& [item, quantity] : std::vector<std::pair<QString, QString>>{{"1", "9"}, {"3", "4.5"}}) {
        type(w, "edtProducto", item);
        EXPECT_EQ(QStringLiteral("edtCantidad"), focused(w)) << item.toStdString();
        type(w, "edtCantidad", quantity);
        EXPECT_EQ(QStringLiteral("edtProducto"), focused(w));
        EXPECT_TRUE(child<QLineEdit>(w, "edtProducto")->text().isEmpty());
        EXPECT_TRUE(child<QLineEdit>(w, "edtCantidad")->text().isEmpty());
    }
    // A typing slip: told, the focus stays, nothing written.
    type(w, "edtProducto", "2");
    EXPECT_EQ(QStringLiteral("edtProducto"), focused(w));
    type(w, "edtProducto", "4");
    EXPECT_EQ(QStringLiteral("JUGO"), child<QLabel>(w, "lblNombre")->text());
    // A comma decimal is refused with kBadQuantity, and the focus stays on the quantity until
    // "2.5" is typed.
    type(w, "edtCantidad", "2,5");
    EXPECT_EQ(QStringLiteral("edtCantidad"), focused(w));
    type(w, "edtCantidad", "2.5");
    // The same item again: warned once, then the quantity replaces the count.
    type(w, "edtProducto", "1");
    EXPECT_EQ(QStringLiteral("edtProducto"), focused(w));
    type(w, "edtProducto", "1");
    EXPECT_EQ(QStringLiteral("edtCantidad"), focused(w));
    type(w, "edtCantidad", "10");
    EXPECT_EQ((QStringList{"Producto Invalido", counts::CountEntry::kBadQuantity.arg("2,5"),
                           "Producto Ya Digitado (conteo 1)"}),
              messages->shown);
    // Item 1 holds 10, not 9 + 10 = 19, so a repeated entry replaces the count; CONTEOS stays 1
    // because this is still the first count.
    EXPECT_EQ((QStringList{"1|MARIA|10|1", "3|MARIA|4.5|1", "4|MARIA|2.5|1"}),
              rows("SELECT PRODUCTO, RESPONSABLE1, CANTIDAD1, CONTEOS FROM TARJETASINVENTARIO "
                   "WHERE EMPRESA = '01' ORDER BY CONSECUTIVO"));
    test::click(w, "btnDiferencias");
    EXPECT_EQ(std::vector<QString>{"diferencias-conteo1"}, printed);
}

TEST_F(CountWindowsTest, PreparingAgainAsksHowManyCountsGoAndABadRangeIsTold) {
    counts::TFrmPrepararTarjetas w(test::windowContext(s), nullptr, output);
    // The fixture's stock gives three cards for company 01 on a first prepare.
    test::click(w, "btnPreparar");
    EXPECT_EQ(3, s.scalar("SELECT COUNT(*) FROM TARJETASINVENTARIO WHERE EMPRESA = '01'").toInt());
    // Card 2 is marked as counted, so the next prepare has to ask before it throws that count
    // away.
    s.execute("UPDATE TARJETASINVENTARIO SET CANTIDAD1 = 1, CONTEOS = 1 WHERE CONSECUTIVO = 2");
    // A "no" keeps the counted card; the "yes" below discards it, leaving no card with CONTEOS =
    // 1.
    messages->answers = {false};
    test::click(w, "btnPreparar");
    EXPECT_EQ(1, s.scalar("SELECT COUNT(*) FROM TARJETASINVENTARIO WHERE CONTEOS = 1").toInt());
    messages->answers = {true};
    test::click(w, "btnPreparar");
    EXPECT_EQ(0, s.scalar("SELECT COUNT(*) FROM TARJETASINVENTARIO WHERE CONTEOS = 1").toInt());
    // "mil" is not an integer, so nothing is printed and the error names the bad text.
    child<QLineEdit>(w, "edtFinal")->setText("mil");
    test::click(w, "btnImprimir");
    EXPECT_TRUE(printed.empty());
    child<QLineEdit>(w, "edtFinal")->setText("1000");
    test::click(w, "btnImprimir");
    EXPECT_EQ(std::vector<QString>{"tarjetas-inventario"}, printed);
    const QString done = "Termino Correctamente\nProductos con saldo que no existen (sin tarjeta): 99";
    const QString question = counts::CountCards::kDiscardQuestion.arg(1).arg("01");
    // Trace: the first prepare says done, the refused one only asks, and the accepted one asks and
    // then says done, followed by the range error.
    EXPECT_EQ(
        (QStringList{done, question, question, done, "El Producto Final debe ser un número entero: mil"}),
        messages->shown);
}

TEST_F(CountWindowsTest, TheAdjustmentWindowWritesBothDocuments) {
    counts::CountCards(s).prepare("01", QDate(2025, 6, 30), false);
    // Item 1 gets a first count of 11, which the adjustment must turn into its balance.
    s.execute("UPDATE TARJETASINVENTARIO SET CANTIDAD1 = 11, CONTEOS = 1 WHERE PRODUCTO = 1");
    counts::TFrmAjustesInventarios w(test::windowContext(s), nullptr, output);
    child<QCheckBox>(w, "chkChequear")->setChecked(true);
    test::click(w, "btnPlanilla");
    EXPECT_EQ(std::vector<QString>{"planilla-ajustes"}, printed);
    // Selects each combo entry by its item data, not its visible text.
    const auto pick = [&](const char* box, const QString& code) {
        auto* c = child<QComboBox>(w, box);
        c->setCurrentIndex(c->findData(code));
    };
    pick("cmbSobrantes", "ES");
    pick("cmbFaltantes", "SA");
    pick("cmbBodega", "1");
    pick("cmbCentro", "CC1");
    test::click(w, "btnAjustarTarjetas");
    // The balance of item 1 in company 01 now equals the counted 11.
    EXPECT_EQ(11, saldo("01", 1));
    EXPECT_EQ(QStringLiteral("Termino"), child<QLabel>(w, "lblEstado1")->text());
    // A second adjustment is refused with a message, and the balance stays at 11 rather than being
    // adjusted again.
    test::click(w, "btnAjustarTarjetas");
    EXPECT_TRUE(messages->shown.last().startsWith("Las tarjetas de la empresa 01 ya fueron ajustadas"));
    EXPECT_EQ(11, saldo("01", 1));
}

TEST_F(CountWindowsTest, AScanIsEnterWithoutModifiers) {
    counts::TFrmInvToma w(test::windowContext(s), "01");
    auto* barras = child<QLineEdit>(w, "edtCodigoBarras");
    QTest::keyClicks(barras, "7703");
    // Return with Shift is not taken as a scan, so no row is written.
    QTest::keyClick(barras, Qt::Key_Return, Qt::ShiftModifier);
    EXPECT_EQ(0, s.scalar("SELECT COUNT(*) FROM TOMAINVENTARIO").toInt());
    // The plain Return records the scan, shows the item found for bar code 7703, and clears the
    // field for the next one.
    QTest::keyClick(barras, Qt::Key_Return);
    EXPECT_EQ(QStringLiteral("3  AGUA"), child<QLabel>(w, "lblUltimo")->text());
    EXPECT_TRUE(barras->text().isEmpty());
    child<QLineEdit>(w, "edtProducto")->setText("4");
    child<QLineEdit>(w, "edtCuantos")->setText("3");
    // Saving item 4 with quantity 3 writes three rows, one per unit, as the grouped count shows.
    test::click(w, "btnGrabar");
    EXPECT_EQ((QStringList{"01|3|1", "01|4|3"}),
              rows("SELECT EMPRESA, PRODUCTO, COUNT(*) FROM TOMAINVENTARIO GROUP BY 1, 2 ORDER BY 2"));
}

} // namespace
