// The inventory report windows offscreen: what they print, what they refuse, and the copy that
// cannot be written.

#include "platform/report/Registry.h"
#include "platform/ui/Messages.h"
#include "reports/InventoryReports.h"
#include "reports/ui/TFrmInformeKardex.h"
#include "reports/ui/TFrmInformeKardexCostos.h"
#include "reports/ui/TFrmInformesSaldos.h"
#include "support/TestDatabase.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

class InventoryReportWindowsTest : public ::testing::Test {
  protected:
    test::TestDatabase tdb;
    db::Session& s = tdb.session();
    report::Registry registry;
    reports::InventoryReportServices services;
    ui::ScopedRecordingMessages messages;
    std::vector<std::shared_ptr<const report::ReportData>> printed;

    void SetUp() override {
        reports::registerInventoryReports(registry);
        // Company 01 gets a cut-off of 2026-03-31, and item 5 gets one entry of 10 units worth
        // 1000 on 2026-02-10. That single detail line is what every detailCount of 1 below counts,
        // and it is what the average-cost test divides: 1000 / 10 = 100.
        s.execute("INSERT INTO EMPRESAS (EMPRESA, NOMBRE, FECHACORTE) VALUES ('01', 'UNO', '2026-03-31')");
        s.execute("INSERT INTO PRODUCTOS (PRODUCTO, CODIGO, GRUPO, SUBGRUPO, NOMBRE, UNIDAD) "
                  "VALUES (5, 'C-5', 'FE', 1, 'TORNILLO', 'UN')");
        s.execute("INSERT INTO MOVIMIENTO (EMPRESA, DOCUMENTO, CONSECUTIVO, BODEGA, FECHA) "
                  "VALUES ('01', 'EA', 1, 1, '2026-02-10')");
        s.execute(
            "INSERT INTO MOVIMIENTODETALLE (EMPRESA, DOCUMENTO, CONSECUTIVO, LINEA, PRODUCTO, CANTIDAD, "
            "SUBTOTAL, BODEGA) VALUES ('01', 'EA', 1, 1, 5, 10, 1000, 1)");
    }
    ui::WindowContext context() { return {s, registry}; }
    // Each print appends its data to printed and ignores the parent widget, so the tests count
    // prints by printed.size() and read the parameters from the stored data.
    reports::ReportOutput capture() {
        return [this](std::shared_ptr<const report::ReportData> data, QWidget*) { printed.push_back(data); };
    }
    // A missing widget is recorded as a non-fatal failure naming it, and the pointer is returned
    // as found.
    template <typename T> static T* child(QWidget& w, const char* name) {
        T* c = w.findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(nullptr, c) << name;
        return c;
    }
};

// The item range typed into the first field must reach the second field and the printout. A
// non-numeric final item must be refused before any report runs.
TEST_F(InventoryReportWindowsTest, TheKardexWindowPrintsItsRangeAndRefusesABadItem) {
    reports::TFrmInformeKardex w(context(), services, nullptr, capture());
    EXPECT_EQ(QStringLiteral("KARDEX"), w.windowTitle());
    child<QDateEdit>(w, "edtFechaI")->setDate(QDate(2026, 2, 1));
    child<QDateEdit>(w, "edtFechaF")->setDate(QDate(2026, 2, 28));
    QLineEdit* first = child<QLineEdit>(w, "edtProductoI");
    first->clear();
    // Key clicks, not setText, are what make the window mirror the typed text into edtProductoF.
    QTest::keyClicks(first, "5");
    EXPECT_EQ(QStringLiteral("5"), child<QLineEdit>(w, "edtProductoF")->text()); // copied as typed
    child<QPushButton>(w, "btnImprimir")->click();
    ASSERT_EQ(1u, printed.size());
    const QVariantMap& p = printed[0]->parameters();
    EXPECT_EQ(QStringLiteral("kardex"), printed[0]->definition().name);
    EXPECT_EQ(QStringLiteral("01"), p.value("EMPRESA").toString());
    EXPECT_EQ(QDate(2026, 2, 28), p.value("FECHAF").toDate());
    EXPECT_EQ(5, p.value("PRODUCTOI").toLongLong());
    EXPECT_EQ(5, p.value("PRODUCTOF").toLongLong());
    // One detail, because the only line (10 February) falls inside 1–28 February for item 5.
    EXPECT_EQ(1, printed[0]->detailCount());

    // Changing the final item to "5A" makes btnSubproductos refuse: printed stays at one, and the
    // message names the field by its label.
    child<QLineEdit>(w, "edtProductoF")->setText(QStringLiteral("5A"));
    child<QPushButton>(w, "btnSubproductos")->click();
    EXPECT_EQ(1u, printed.size());
    EXPECT_EQ((QStringList{"Producto Final debe ser un número entero: 5A"}), messages->shown);

    child<QLineEdit>(w, "edtProductoF")->setText(QStringLiteral("5"));
    // With default-constructed services, each of these three buttons shows kNotInstalled. mid(1)
    // skips the earlier refusal message, so exactly three such messages must follow it.
    for (const char* call : {"btnExtracto", "btnComisiones", "btnKardex"})
        child<QPushButton>(w, call)->click();
    EXPECT_EQ(QStringList(3, ui::kNotInstalled), messages->shown.mid(1));
}

TEST_F(InventoryReportWindowsTest, TheAverageCostWindowRewritesThePeriodAndSaysSo) {
    // Company and period go into the constructor and appear in the button text as dd/MM/yyyy.
    reports::TFrmInformeKardexCostos w(context(), services, "01", QDate(2026, 2, 1), QDate(2026, 2, 28));
    EXPECT_EQ(QStringLiteral("Actualiza Costo Desde 01/02/2026 Hasta 28/02/2026"),
              child<QPushButton>(w, "btnActualiza")->text());
    child<QPushButton>(w, "btnActualiza")->click();
    EXPECT_EQ((QStringList{"Termino Correctamente"}), messages->shown);
    // The rewritten cost is 1000 / 10 = 100 on the only detail line.
    EXPECT_DOUBLE_EQ(100, s.scalar("SELECT COSTO FROM MOVIMIENTODETALLE").toDouble());
    child<QPushButton>(w, "btnAsiento")->click();
    EXPECT_EQ(ui::kNotInstalled, messages->shown.last());
}

// The spreadsheet path points into a folder that does not exist, so the copy cannot be written.
// The test expects the Excel box cleared, one message shown, and the report printed anyway.
TEST_F(InventoryReportWindowsTest, AFailedCopyClearsExcelAndThePrintoutGoesOn) {
    reports::TFrmInformesSaldos w(context(), nullptr, capture());
    w.setSpreadsheetPath(QStringLiteral("/no/such/folder/gys.xlsx"));
    QCheckBox* excel = child<QCheckBox>(w, "chkExcel");
    excel->setChecked(true);
    child<QPushButton>(w, "btnGyS")->click();
    EXPECT_FALSE(excel->isChecked());
    ASSERT_EQ(1u, messages->shown.size());
    ASSERT_EQ(1u, printed.size());
    EXPECT_EQ(QStringLiteral("saldos-subgrupos"), printed[0]->definition().name);
    EXPECT_EQ(1, printed[0]->detailCount());

    // An unreadable initial item makes btnContinuo refuse with a message naming "producto
    // Inicial", and nothing more is printed.
    child<QLineEdit>(w, "edtInicial")->setText(QStringLiteral("uno"));
    child<QPushButton>(w, "btnContinuo")->click();
    EXPECT_EQ(QStringLiteral("El producto Inicial debe ser un número entero: uno"), messages->shown.last());
    EXPECT_EQ(1u, printed.size());
}

} // namespace
