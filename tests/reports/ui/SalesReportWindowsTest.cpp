// The movement, tax and sales windows offscreen and the kardex window's call points: which report
// each button prints with which parameters, and what they refuse before printing.

#include "platform/report/Registry.h"
#include "platform/ui/Messages.h"
#include "reports/InventoryReports.h"
#include "reports/ui/KardexCallPoints.h"
#include "reports/ui/TFrmComisiones.h"
#include "reports/ui/TFrmInformeKardex.h"
#include "reports/ui/TFrmInformesMovimientoAlmacen.h"
#include "reports/ui/TFrmMovimientoExcel.h"
#include "reports/ui/TFrmMovimientoExcelP.h"
#include "reports/ui/TFrmVentasProductos.h"
#include "support/SalesReportsFixture.h"
#include "support/TestDatabase.h"
#include "support/Widgets.h"

#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <gtest/gtest.h>

namespace {

// Like the inventory fixture, but the data comes from seedSalesReports, and the windows built here
// get no services object.
class SalesReportWindowsTest : public ::testing::Test {
  protected:
    test::TestDatabase tdb;
    db::Session& s = tdb.session();
    report::Registry registry;
    ui::ScopedRecordingMessages messages;
    std::vector<std::shared_ptr<const report::ReportData>> printed;

    void SetUp() override {
        reports::registerInventoryReports(registry);
        test::seedSalesReports(s);
    }
    ui::WindowContext context() { return {s, registry}; }
    reports::ReportOutput capture() {
        return [this](std::shared_ptr<const report::ReportData> data, QWidget*) { printed.push_back(data); };
    }
    template <typename T> static T* child(QWidget& w, const char* name) {
        T* c = w.findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(nullptr, c) << name;
        return c;
    }
    // Reads a parameter of the last printed report as text, or an empty string when nothing has
    // printed, so comparisons fail instead of dereferencing an empty vector.
    QString printedParameter(const char* name) const {
        return printed.empty() ? QString()
                               : printed.back()->parameters().value(QString::fromLatin1(name)).toString();
    }
};

TEST_F(SalesReportWindowsTest, MovementWindowPrintsTheChosenTypeByItsCode) {
    // Both outputs append to the same printed list, so a print through either one is counted.
    reports::TFrmInformesMovimientoAlmacen w(context(), nullptr, capture(), capture());
    EXPECT_EQ(QStringLiteral("MOVIMIENTO DE ALMACEN"), w.windowTitle());
    // Types in key order: EA, POS, VT, VT2; the last two are both "VENTAS MOSTRADOR".
    QRadioButton* second = child<QRadioButton>(w, "rbTipo3");
    ASSERT_NE(nullptr, second);
    EXPECT_EQ(QStringLiteral("VENTAS MOSTRADOR"), second->text());
    second->setChecked(true);
    child<QDateEdit>(w, "edtFechaI")->setDate(QDate(2024, 3, 1));
    child<QDateEdit>(w, "edtFechaF")->setDate(QDate(2024, 3, 31));
    child<QPushButton>(w, "btnBaseIva")->click();
    // On failure, the messages shown so far are printed to explain why nothing was printed.
    ASSERT_EQ(1u, printed.size()) << messages->shown.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(QStringLiteral("base-iva"), printed.back()->definition().name);
    EXPECT_EQ(QStringLiteral("VT2"), printedParameter("DOCUMENTO"));
    // VT2 has no detail rows in March 2024 while VT has some, which confirms that the code, not
    // the shared name, selects the lines.
    EXPECT_EQ(0, printed.back()->detailCount());

    child<QRadioButton>(w, "rbTipo2")->setChecked(true);
    child<QPushButton>(w, "btnBaseIva")->click();
    ASSERT_EQ(2u, printed.size());
    EXPECT_EQ(QStringLiteral("VT"), printedParameter("DOCUMENTO"));
    EXPECT_GT(printed.back()->detailCount(), 0);

    // A number range that does not read names its field and prints nothing.
    child<QLineEdit>(w, "edtDocI")->setText(QStringLiteral("uno"));
    // "uno" in edtDocI is refused: printed stays at two, and the message starts with the field's
    // label.
    child<QPushButton>(w, "btnContinuo")->click();
    EXPECT_EQ(2u, printed.size());
    ASSERT_FALSE(messages->shown.isEmpty());
    EXPECT_TRUE(messages->shown.back().startsWith(QStringLiteral("Doc Inicial debe ser un número")));

    // A valid range 1 to 5 is restored before Listar, which would otherwise be refused like the
    // previous button.
    child<QLineEdit>(w, "edtDocF")->setText(QStringLiteral("5"));
    child<QLineEdit>(w, "edtDocI")->setText(QStringLiteral("1"));
    // "&Listar" opens the lines' sheet window, whose "Copiar " copies them.
    test::withModal(
        [](QDialog& d) {
            EXPECT_EQ(QStringLiteral("TFrmMovimientoExcel"), d.objectName());
            test::click(d, "btnCopiar");
            d.reject();
        },
        [&] { child<QPushButton>(w, "btnListar")->click(); });
    ASSERT_EQ(3u, printed.size());
    EXPECT_EQ(QStringLiteral("movimiento-lineas"), printed.back()->definition().name);
    // ORDEN "C" is what the movement window passes to the lines report.
    EXPECT_EQ(QStringLiteral("C"), printedParameter("ORDEN"));
}

TEST_F(SalesReportWindowsTest, SheetWindowsShowTheirRowsAndCopyThem) {
    const QVariantMap period = {{QStringLiteral("EMPRESA"), QStringLiteral("01")},
                                {QStringLiteral("DOCUMENTO"), QStringLiteral("VT")},
                                {QStringLiteral("FECHAI"), QDate(2024, 3, 1)},
                                {QStringLiteral("FECHAF"), QDate(2024, 3, 31)}};
    // What the status bar said when the rows went to the sheet: the last row in work.
    QString inWork;
    // The parent passed by the sheet windows is cast to MovementSheetWindow so that its status
    // line can be read at the moment of the copy, before the window writes its final status.
    const reports::ReportOutput copied = [&](std::shared_ptr<const report::ReportData> data,
                                             QWidget* parent) {
        inWork = static_cast<reports::MovementSheetWindow*>(parent)->statusText();
        printed.push_back(data);
    };
    const auto cell = [](QTableWidget* g, int row, int column) { return g->item(row, column)->text(); };

    // Per item, filled on opening: 201, 202, 203, 204 and 299, which has no item row.
    reports::TFrmMovimientoExcelP items(context(), period, nullptr, copied);
    EXPECT_EQ(QStringLiteral("Excel Movimiento Por Producto"), items.windowTitle());
    QTableWidget* grid = items.grid();
    ASSERT_EQ(5, grid->rowCount());
    EXPECT_EQ(QStringLiteral("Sin Definir"), cell(grid, 4, 1));
    // 201: 1,000 less the 100 discount.
    EXPECT_EQ(QStringLiteral("100.00"), cell(grid, 0, 4));
    EXPECT_EQ(QStringLiteral("900.00"), cell(grid, 0, 6));

    // "Validar" reads again: a sale of a new item in the period shows.
    s.execute(QStringLiteral(
        "INSERT INTO MOVIMIENTODETALLE (EMPRESA, DOCUMENTO, CONSECUTIVO, LINEA, PRODUCTO, CANTIDAD, "
        "SUBTOTAL, BODEGA) VALUES ('01', 'VT', 5, 2, 205, -1, 700, 1)"));
    test::click(items, "btnValidar");
    EXPECT_EQ(6, grid->rowCount());
    EXPECT_EQ(QStringLiteral("Proceso: 6 filas"), items.statusText());
    test::click(items, "btnCopiar");
    ASSERT_EQ(1u, printed.size());
    EXPECT_EQ(QStringLiteral("consolidado-productos"), printed.back()->definition().name);
    // While copying, the status named the last row processed (item 299). After the copy, the
    // status reads "Termino la Preparacion".
    EXPECT_EQ(QStringLiteral("Procesando Concepto [299]"), inWork);
    EXPECT_EQ(QStringLiteral("Termino la Preparacion"), items.statusText());

    // Per third party: the customer without a row still counts, by its NIT.
    reports::TFrmMovimientoExcelPNit nits(context(), period, nullptr, copied);
    ASSERT_EQ(4, nits.grid()->rowCount());
    EXPECT_EQ(QStringLiteral("Sin Definir"), cell(nits.grid(), 3, 1));
    test::click(nits, "btnCopiar");
    ASSERT_EQ(2u, printed.size());
    EXPECT_EQ(QStringLiteral("consolidado-nit"), printed.back()->definition().name);
    EXPECT_EQ(QStringLiteral("Procesando Concepto [900999]"), inWork);

    // The lines of documents 1 to 3, no "Validar".
    reports::TFrmMovimientoExcel lines(context(),
                                       {{QStringLiteral("EMPRESA"), QStringLiteral("01")},
                                        {QStringLiteral("DOCUMENTO"), QStringLiteral("VT")},
                                        {QStringLiteral("DOCI"), 1},
                                        {QStringLiteral("DOCF"), 3},
                                        {QStringLiteral("ORDEN"), QStringLiteral("C")}},
                                       nullptr, copied);
    EXPECT_EQ(QStringLiteral("Excel Movimiento"), lines.windowTitle());
    EXPECT_EQ(nullptr, lines.findChild<QPushButton*>(QStringLiteral("btnValidar")));
    EXPECT_EQ(5, lines.grid()->rowCount());
    test::click(lines, "btnCopiar");
    ASSERT_EQ(3u, printed.size());
    EXPECT_EQ(QStringLiteral("movimiento-lineas"), printed.back()->definition().name);
    EXPECT_EQ(QStringLiteral("Procesando Producto [299]"), inWork);
    EXPECT_EQ(QStringLiteral("Termino la Preparacion"), lines.statusText());
}

// Each consolidated button must open its own sheet window, already filled for the chosen type.
// Because each dialog is rejected without copying, nothing is printed.
TEST_F(SalesReportWindowsTest, MovementWindowOpensTheConsolidatedSheetsForTheChosenType) {
    reports::TFrmInformesMovimientoAlmacen w(context(), nullptr, capture(), capture());
    child<QRadioButton>(w, "rbTipo2")->setChecked(true);
    child<QDateEdit>(w, "edtFechaI")->setDate(QDate(2024, 3, 1));
    child<QDateEdit>(w, "edtFechaF")->setDate(QDate(2024, 3, 31));
    for (const auto& [button, window] : {std::pair{"btnConsolidadoProductos", "TFrmMovimientoExcelP"},
                                         std::pair{"btnConsolidadoNit", "TFrmMovimientoExcelPNit"}}) {
        // Starts at -1, so that if no dialog opens, EXPECT_GT fails for that button.
        int rows = -1;
        test::withModal(
            [&, window = window](QDialog& d) {
                EXPECT_EQ(QString::fromLatin1(window), d.objectName());
                // Both consolidated windows carry the same title; only the object name tells them
                // apart.
                EXPECT_EQ(QStringLiteral("Excel Movimiento Por Producto"), d.windowTitle());
                rows = d.findChild<QTableWidget*>(QStringLiteral("grdDatos"))->rowCount();
                d.reject();
            },
            [&, button = button] { child<QPushButton>(w, button)->click(); });
        EXPECT_GT(rows, 0) << button;
    }
    EXPECT_TRUE(printed.empty());
}

// With no percentage typed, the window sends a commission of 7. A percentage of 150 is refused,
// and the earlier print stays the only one.
TEST_F(SalesReportWindowsTest, CommissionsWindowPrintsSalesBySeller) {
    reports::TFrmComisiones w(context(), nullptr, capture());
    EXPECT_EQ(QStringLiteral("COMISIONES POR REFERENCIAS"), w.windowTitle());
    child<QLineEdit>(w, "edtNitF")->setText(QStringLiteral("999999999"));
    child<QPushButton>(w, "btnImprimir")->click();
    ASSERT_EQ(1u, printed.size());
    EXPECT_EQ(QStringLiteral("ventas-vendedor"), printed.back()->definition().name);
    EXPECT_EQ(7.0, printed.back()->parameters().value(QStringLiteral("COMISION")).toDouble());

    child<QLineEdit>(w, "edtComision")->setText(QStringLiteral("150"));
    child<QPushButton>(w, "btnImprimir")->click();
    EXPECT_EQ(1u, printed.size());
    EXPECT_EQ(QStringLiteral("El porcentaje de comisión debe estar entre 0 y 100"), messages->shown.back());
}

// Dates are typed as dd/MM/yyyy text. An impossible day such as 32/03/2024 is refused with a
// message naming FECHAF, and nothing is copied.
TEST_F(SalesReportWindowsTest, SalesAnalysisWindowFillsItsGridAndCopies) {
    reports::TFrmVentasProductos w(context(), nullptr, capture());
    child<QLineEdit>(w, "edtFechaI")->setText(QStringLiteral("01/03/2024"));
    child<QLineEdit>(w, "edtFechaF")->setText(QStringLiteral("31/03/2024"));
    child<QPushButton>(w, "btnVentas")->click();
    EXPECT_EQ(5, child<QTableWidget>(w, "grdDatos")->rowCount());
    child<QPushButton>(w, "btnCopiarCC")->click();
    ASSERT_EQ(1u, printed.size());
    EXPECT_EQ(QStringLiteral("centros-costo"), printed.back()->definition().name);

    child<QLineEdit>(w, "edtFechaF")->setText(QStringLiteral("32/03/2024"));
    child<QPushButton>(w, "btnCopiarVentas")->click();
    EXPECT_EQ(1u, printed.size());
    EXPECT_TRUE(messages->shown.back().contains(QStringLiteral("FECHAF")))
        << messages->shown.back().toStdString();
}

TEST_F(SalesReportWindowsTest, KardexCallPointsPrintTheStatementAndNeedTheLedgerForTheTiers) {
    ui::WindowContext c = context();
    // The call points replace the services in the kardex window. Setting c.ledger after
    // construction takes effect on the next click, so the points see the context as it stands when
    // a button is pressed.
    reports::KardexCallPoints points(c, capture());
    reports::TFrmInformeKardex w(c, points, nullptr, capture());
    child<QDateEdit>(w, "edtFechaI")->setDate(QDate(2024, 3, 1));
    child<QDateEdit>(w, "edtFechaF")->setDate(QDate(2024, 3, 31));
    QLineEdit* lastNit = child<QLineEdit>(w, "edtNitF");
    // A final NIT of 0 is refused with "Ingrese Nit", and focus is moved to that field.
    lastNit->setText(QStringLiteral("0"));
    child<QPushButton>(w, "btnExtracto")->click();
    EXPECT_TRUE(printed.empty());
    EXPECT_EQ(QStringLiteral("Ingrese Nit"), messages->shown.back());
    EXPECT_EQ(lastNit, w.focusWidget());

    lastNit->setText(QStringLiteral("999999999"));
    child<QPushButton>(w, "btnExtracto")->click();
    ASSERT_EQ(1u, printed.size());
    EXPECT_EQ(QStringLiteral("comisiones-extracto"), printed.back()->definition().name);

    // No ledger in this context: nothing prints.
    child<QPushButton>(w, "btnComisiones")->click();
    EXPECT_EQ(1u, printed.size());
    EXPECT_EQ(QStringLiteral("No Existe Conexción con Contabilidad"), messages->shown.back());

    // The ledger is the same session, which is enough for the tiers report to print.
    c.ledger = [this]() -> db::Session& { return s; };
    child<QPushButton>(w, "btnComisiones")->click();
    ASSERT_EQ(2u, printed.size());
    EXPECT_EQ(QStringLiteral("comisiones-niveles"), printed.back()->definition().name);
}

} // namespace
