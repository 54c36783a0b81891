// The order follow-up windows driven offscreen as a buyer drives them: what each print asks of the
// report for the shown company, the annulment asked Yes/No before anything changes, the reactivation
// windows, and the programs registered.

#include "platform/ui/Messages.h"
#include "platform/ui/ProgramDispatcher.h"
#include "purchasing/ui/PurchasingPrograms.h"
#include "purchasing/ui/TFrmActivarDocumento.h"
#include "purchasing/ui/TFrmActivarOrdenCompra.h"
#include "purchasing/ui/TFrmConsultasRO.h"
#include "purchasing/ui/TFrmInformesComiteVsOrden.h"
#include "purchasing/ui/TFrmInformesOCompra.h"
#include "purchasing/ui/TFrmORD002.h"
#include "purchasing/ui/TFrmOrdenCompraAnular.h"
#include "support/ProgramContext.h"
#include "support/RowsAsText.h"
#include "support/TestDatabase.h"
#include "support/Widgets.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

using namespace purchasing;

// Companies 01 and 02 each with an order 1 dated 10/03/2026: 01's has two lines, one half received;
// 02's one line. Document type EN and a requisition 5 of 01.
class FollowUpWindows : public ::testing::Test {
  protected:
    void SetUp() override {
        for (const char* sql : {
                 "INSERT INTO EMPRESAS (EMPRESA, NOMBRE) VALUES ('01', 'OBRAS DEL NORTE')",
                 "INSERT INTO EMPRESAS (EMPRESA, NOMBRE) VALUES ('02', 'OBRAS DEL SUR')",
                 "INSERT INTO PROVEEDORES (NIT, NOMBRE) VALUES (860, 'ACEROS')",
                 "INSERT INTO PRODUCTOS (CODIGO, GRUPO, SUBGRUPO, PRODUCTO, UNIDAD, NOMBRE) "
                 "VALUES ('A', 'G1', 1, 5, 'UN', 'CEMENTO')",
                 "INSERT INTO DOCUMENTOS (DOCUMENTO, NOMBRE, ORDENCOMPRA) VALUES ('EN', 'ENTRADA ORDEN', "
                 "'S')",
                 "INSERT INTO MOVIMIENTO (EMPRESA, DOCUMENTO, CONSECUTIVO, BODEGA, STATUS) "
                 "VALUES ('01', 'EN', 3, 1, 'C')",
                 "INSERT INTO COMITECOMPRAS (EMPRESA, CONSECUTIVO, STATUS) VALUES ('01', 5, 'C')",
                 "INSERT INTO ORDENCOMPRA (EMPRESA, CONSECUTIVO, PROVEEDOR, FECHA, SUBTOTAL, NETO, FLETES) "
                 "VALUES ('01', 1, 860, '2026-03-10', 1300, 1350, 50)",
                 "INSERT INTO ORDENCOMPRADETALLE (EMPRESA, CONSECUTIVO, LINEA, PRODUCTO, CANTIDAD, RECIBIDA, "
                 "PRECIOUNIDAD, SUBTOTAL) VALUES ('01', 1, 1, 5, 10, 5, 100, 1000)",
                 "INSERT INTO ORDENCOMPRADETALLE (EMPRESA, CONSECUTIVO, LINEA, PRODUCTO, CANTIDAD, RECIBIDA, "
                 "PRECIOUNIDAD, SUBTOTAL) VALUES ('01', 1, 2, 5, 3, 0, 100, 300)",
                 "INSERT INTO ORDENCOMPRA (EMPRESA, CONSECUTIVO, PROVEEDOR, FECHA, SUBTOTAL) "
                 "VALUES ('02', 1, 860, '2026-03-10', 70)",
                 "INSERT INTO ORDENCOMPRADETALLE (EMPRESA, CONSECUTIVO, LINEA, PRODUCTO, CANTIDAD, RECIBIDA, "
                 "PRECIOUNIDAD, SUBTOTAL) VALUES ('02', 1, 1, 5, 7, 0, 10, 70)",
             })
            s.execute(QString::fromLatin1(sql));
    }
    // Finds a child widget by object name; a missing one is recorded as a failure that names it,
    // and the null pointer is still returned.
    template <typename T> T* child(QWidget& w, const char* name) {
        auto* c = w.findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(nullptr, c) << name;
        return c;
    }
    void setText(QWidget& w, const char* name, const QString& text) {
        child<QLineEdit>(w, name)->setText(text);
    }
    QStringList rows(const char* sql) { return test::rowsAsText(s, QString::fromLatin1(sql)); }

    // Declared before s, so tdb is constructed first and s can bind to its session; members
    // initialise in declaration order.
    test::TestDatabase tdb;
    db::Session& s = tdb.session();
    // Records each message a window shows in shown and feeds queued answers to its Yes/No
    // questions; with none queued, the annulment test below sees the question answered No.
    ui::ScopedRecordingMessages messages;
    std::vector<std::shared_ptr<const report::ReportData>> printed;
    // Takes the place of showing a report: each report the windows produce is kept in printed for
    // the test to inspect.
    ReportOutput output = [this](std::shared_ptr<const report::ReportData> data, QWidget*) {
        printed.push_back(std::move(data));
    };
    // Parameter of the last report printed, as text; printed must not be empty.
    QString printedParameter(const char* name) const {
        return printed.back()->parameters().value(QString::fromLatin1(name)).toString();
    }
};

// TFrmORD002 opens on today's date and on company 01. With the supplier option chosen the report
// gets ORDEN "N". btnSiguiente moves the window to company 02, whose print then finds only its one
// line.
TEST_F(FollowUpWindows, ThePendingListPrintsTheShownCompanysLinesInTheChosenOrder) {
    TFrmORD002 w(test::windowContext(s), nullptr, output);
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Listar Ordenes de Compra Pendientes"));
    EXPECT_EQ(child<QDateEdit>(w, "edtFechaInicial")->date(), QDate::currentDate());
    child<QDateEdit>(w, "edtFechaInicial")->setDate(QDate(2026, 3, 1));
    child<QDateEdit>(w, "edtFechaFinal")->setDate(QDate(2026, 3, 10));
    child<QRadioButton>(w, "rbProveedor")->setChecked(true);
    test::click(w, "btnImprimir");
    ASSERT_EQ(printed.size(), 1u);
    EXPECT_EQ(printed.back()->definition().name, QStringLiteral("ordenes-pendientes"));
    EXPECT_EQ(printedParameter("EMPRESA"), QStringLiteral("01"));
    EXPECT_EQ(printedParameter("ORDEN"), QStringLiteral("N"));
    // Both of 01's lines are pending, the whole of the last day counted; 02's line is not there.
    EXPECT_EQ(printed.back()->detailCount(), 2);
    // The next company; the items of direct consumption have their own list (none here).
    test::click(w, "btnSiguiente");
    test::click(w, "btnImprimir");
    EXPECT_EQ(printedParameter("EMPRESA"), QStringLiteral("02"));
    EXPECT_EQ(printed.back()->detailCount(), 1);
    test::click(w, "btnImprimirConsumo");
    EXPECT_EQ(printed.back()->definition().name, QStringLiteral("ordenes-pendientes-consumo"));
    EXPECT_EQ(printed.back()->detailCount(), 0);
    EXPECT_TRUE(messages->shown.isEmpty()) << messages->shown.join(QLatin1Char('\n')).toStdString();
}

// TFrmInformesOCompra sends ORDEN "F" by default. Clearing the final supplier sends PROVEEDORF as
// a null parameter, so the range stays open above 860 instead of matching nothing; company 01's
// order of 10 March then gives one detail, or two when listed by item.
TEST_F(FollowUpWindows, TheOrdersListingReadsItsRangesAndLeavesAnEmptyBoxOpen) {
    TFrmInformesOCompra w(test::windowContext(s), nullptr, output);
    EXPECT_EQ(w.windowTitle(), QStringLiteral("CONSECUTIVO O. COMPRA"));
    // The ranges start at the lowest and highest supplier and item.
    EXPECT_EQ(child<QLineEdit>(w, "edtProveedorInicial")->text(), QStringLiteral("860"));
    EXPECT_EQ(child<QLineEdit>(w, "edtProductoFinal")->text(), QStringLiteral("5"));
    child<QDateEdit>(w, "edtFechaInicial")->setDate(QDate(2026, 3, 10));
    child<QDateEdit>(w, "edtFechaFinal")->setDate(QDate(2026, 3, 10));
    setText(w, "edtProveedorFinal", QString());
    test::click(w, "btnImprimir");
    ASSERT_EQ(printed.size(), 1u);
    EXPECT_EQ(printed.back()->definition().name, QStringLiteral("ordenes-compra"));
    EXPECT_EQ(printedParameter("ORDEN"), QStringLiteral("F"));
    EXPECT_TRUE(printed.back()->parameters().value(QStringLiteral("PROVEEDORF")).isNull());
    EXPECT_EQ(printedParameter("PROVEEDORI"), QStringLiteral("860"));
    EXPECT_EQ(printed.back()->detailCount(), 1);
    test::click(w, "btnProducto");
    EXPECT_EQ(printed.back()->definition().name, QStringLiteral("ordenes-compra-producto"));
    EXPECT_EQ(printed.back()->detailCount(), 2);
    // A supplier range above every order lists nothing.
    setText(w, "edtProveedorInicial", QStringLiteral("900"));
    // Raising the start to 900, above the only supplier 860, lists nothing even though the end is
    // still open.
    test::click(w, "btnImprimir");
    EXPECT_EQ(printed.back()->detailCount(), 0);
}

// The consultation window stores the cut-off date only on the shown company: 01 gets 31 March and
// 02 stays NULL. A requisition number that is not a whole number shows "Numero invalido" and
// prints nothing; a valid 5 is passed on as CONSECUTIVO.
TEST_F(FollowUpWindows, CommitteeAndConsultationsPrintForTheShownCompany) {
    TFrmInformesComiteVsOrden committee(test::windowContext(s), nullptr, output);
    EXPECT_EQ(committee.windowTitle(), QStringLiteral("Comite (Productos Sin Orden de Compra)"));
    test::click(committee, "btnImprimir");
    ASSERT_EQ(printed.size(), 1u);
    EXPECT_EQ(printed.back()->definition().name, QStringLiteral("comite-sin-orden"));

    TFrmConsultasRO w(test::windowContext(s), nullptr, output);
    child<QDateEdit>(w, "edtFechaCorte")->setDate(QDate(2026, 3, 31));
    test::click(w, "btnCostoPromedio");
    EXPECT_EQ(printed.back()->definition().name, QStringLiteral("costo-promedio-fecha"));
    // The date is the company's cut-off date before the report prints.
    EXPECT_EQ(rows("SELECT EMPRESA, CAST(FECHACORTE AS DATE) FROM EMPRESAS ORDER BY EMPRESA"),
              QStringList({"01|2026-03-31", "02|"}));
    test::click(w, "btnOrdenesEntradas");
    EXPECT_EQ(printed.back()->definition().name, QStringLiteral("ordenes-vs-entradas"));
    EXPECT_EQ(printed.back()->detailCount(), 2);
    setText(w, "edtRequisicion", QStringLiteral("cinco"));
    // Count taken so a refused print can be seen to add no report.
    const size_t before = printed.size();
    test::click(w, "btnRequisicion");
    EXPECT_EQ(printed.size(), before);
    EXPECT_EQ(messages->shown, QStringList({"Numero invalido : cinco"}));
    setText(w, "edtRequisicion", QStringLiteral("5"));
    test::click(w, "btnRequisicion");
    EXPECT_EQ(printed.back()->definition().name, QStringLiteral("requisicion"));
    EXPECT_EQ(printedParameter("CONSECUTIVO"), QStringLiteral("5"));
}

TEST_F(FollowUpWindows, TheAnnulmentAsksFirstAndZeroesOnlyWhatWasConfirmed) {
    // btnAnular stays disabled until an order is found; looking for order 9 shows a message and
    // leaves it disabled.
    TFrmOrdenCompraAnular w(test::windowContext(s));
    EXPECT_FALSE(child<QPushButton>(w, "btnAnular")->isEnabled());
    setText(w, "edtOrden", QStringLiteral("9"));
    test::click(w, "btnBuscar");
    EXPECT_EQ(messages->shown, QStringList({"Orden Compra no existe"}));
    EXPECT_FALSE(child<QPushButton>(w, "btnAnular")->isEnabled());

    setText(w, "edtOrden", QStringLiteral("1"));
    test::click(w, "btnBuscar");
    auto* grid = child<QTableWidget>(w, "grdLineas");
    ASSERT_EQ(grid->rowCount(), 2);
    EXPECT_EQ(grid->item(0, 3)->text(), QStringLiteral("CEMENTO"));
    // The label joins supplier code and name with two spaces.
    EXPECT_EQ(child<QLabel>(w, "lblProveedor")->text(), QStringLiteral("860  ACEROS"));
    ASSERT_TRUE(child<QPushButton>(w, "btnAnularItem")->isEnabled());

    // No to the question: nothing changes.
    const QStringList before = rows("SELECT EMPRESA, LINEA, CANTIDAD, SUBTOTAL FROM ORDENCOMPRADETALLE "
                                    "ORDER BY EMPRESA, LINEA");
    // No answer is queued, so the question reads as No and nothing is written.
    test::click(w, "btnAnular");
    EXPECT_EQ(
        rows("SELECT EMPRESA, LINEA, CANTIDAD, SUBTOTAL FROM ORDENCOMPRADETALLE ORDER BY EMPRESA, LINEA"),
        before);
    // Yes to annulling the second line: that line only, and the totals follow.
    grid->selectRow(1);
    // One Yes is queued, for the item question only.
    messages->answers = {true};
    test::click(w, "btnAnularItem");
    EXPECT_EQ(
        rows("SELECT EMPRESA, LINEA, CANTIDAD, SUBTOTAL FROM ORDENCOMPRADETALLE ORDER BY EMPRESA, LINEA"),
        QStringList({"01|1|10|1000", "01|2|0|0", "02|1|7|70"}));
    EXPECT_EQ(rows("SELECT EMPRESA, SUBTOTAL, FLETES, NETO FROM ORDENCOMPRA ORDER BY EMPRESA"),
              QStringList({"01|1000|0|1000", "02|70||"}));
    // After an item is annulled its button turns off, and the zeroed line shows ".00" in column 4
    // of the grid.
    EXPECT_FALSE(child<QPushButton>(w, "btnAnularItem")->isEnabled());
    EXPECT_EQ(grid->item(1, 4)->text(), QStringLiteral(".00"));
    // Then the whole order.
    messages->answers = {true};
    // A fresh Yes is queued because the earlier one was used by the item question.
    test::click(w, "btnAnular");
    EXPECT_EQ(rows("SELECT EMPRESA, SUBTOTAL, NETO FROM ORDENCOMPRA ORDER BY EMPRESA"),
              QStringList({"01|0|0", "02|70|"}));
    EXPECT_FALSE(child<QPushButton>(w, "btnAnular")->isEnabled());
    // Looking up the annulled order again shows the annulled message instead of loading it.
    test::click(w, "btnBuscar");
    EXPECT_EQ(messages->shown.last(), QStringLiteral("Orden de Compra  A N U L A D A !!!"));
}

// The order window starts at number 0, which has no row, so activating at once shows "no existe"
// for company 01. The document window lists document types by name, EN's being ENTRADA ORDEN, and
// activates movement EN 3, the only movement row.
TEST_F(FollowUpWindows, ReactivationWindowsTellWhatTheyDidAndRefuseWhatIsNotThere) {
    TFrmActivarOrdenCompra order(test::windowContext(s));
    EXPECT_EQ(child<QLineEdit>(order, "edtNumero")->text(), QStringLiteral("0"));
    test::click(order, "btnActivar");
    EXPECT_EQ(messages->shown, QStringList({"Orden Compra 01   Numero 0 no existe"}));
    setText(order, "edtNumero", QStringLiteral("1"));
    test::click(order, "btnActivar");
    EXPECT_EQ(child<QLabel>(order, "lblHecho")->text(), QStringLiteral("Activo Orden Compra 01   Numero 1"));
    EXPECT_EQ(rows("SELECT EMPRESA, STATUS FROM ORDENCOMPRA ORDER BY EMPRESA"), QStringList({"01|A", "02|"}));

    TFrmActivarDocumento document(test::windowContext(s));
    EXPECT_EQ(child<QComboBox>(document, "cbDocumento")->currentText(), QStringLiteral("ENTRADA ORDEN"));
    setText(document, "edtNumero", QStringLiteral("3"));
    test::click(document, "btnActivar");
    EXPECT_EQ(child<QLabel>(document, "lblHecho")->text(),
              QStringLiteral("Activo Documento 01 EN  Numero 3"));
    EXPECT_EQ(rows("SELECT STATUS FROM MOVIMIENTO"), QStringList({"A"}));
}

TEST_F(FollowUpWindows, TheFollowUpProgramsAreRegistered) {
    ui::ProgramDispatcher d;
    // Registration is given an empty third argument here; each of the seven follow-up program
    // numbers must then be known to the dispatcher.
    registerPrograms(d, test::windowContext(s), {});
    for (const int program : {203, 204, 211, 215, 220, 221, 222})
        EXPECT_TRUE(d.has(program)) << program;
}

} // namespace
