// Program 52 driven as the buyer and the director drive it: who may open it, a new order saved from
// the header with Enter, the requisition loaded, a line beyond the requisition refused, approval by
// the approver only, find, print and the checks of the supplier and the item.

#include "platform/db/Session.h"
#include "platform/report/ReportData.h"
#include "platform/ui/Messages.h"
#include "purchasing/ui/TFrmORD001.h"
#include "support/ProgramContext.h"
#include "support/TestDatabase.h"
#include "support/Widgets.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using purchasing::TFrmORD001;

// Column indexes of grdLineas that the tests use to reach cells directly; the arrow-key check
// expects the cursor to land on kQuantity + 1, so both must match the grid's layout.
constexpr int kQuantity = 3; // the lines grid's CANTIDAD column
constexpr int kItem = 1;     // PRODUCTO

// Every test gets a fresh database from tdb, its own recorded messages and an empty printed list,
// so message indexes such as shown.value(2) count from the start of that test.
class OrderWindow : public ::testing::Test {
  protected:
    // Requisition 1 holds 10 of item 1 at 1.25 and 2 of item 2 at 1000, the source of the 2,012.50
    // subtotal checked later. Users 1, 2 and 4 have authorisers 1001, 1002 and 1004, each with
    // CLAVE equal to the user code and NIVEL '1' or '4'.
    void SetUp() override {
        for (const char* sql : {
                 "INSERT INTO EMPRESAS (EMPRESA, NOMBRE) VALUES ('01', 'Obras del Norte')",
                 "INSERT INTO GRUPOS (GRUPO, NOMBRE) VALUES ('G1', 'Ferreteria')",
                 "INSERT INTO UNIDADES (UNIDAD, NOMBRE) VALUES ('UN', 'Unidad')",
                 "INSERT INTO PRODUCTOS (CODIGO, GRUPO, SUBGRUPO, PRODUCTO, NOMBRE, UNIDAD, VALORUNIDAD, "
                 "VALORIVA) VALUES ('T-1', 'G1', 1, 1, 'Tornillo', 'UN', 1.25, 19)",
                 "INSERT INTO PRODUCTOS (CODIGO, GRUPO, SUBGRUPO, PRODUCTO, NOMBRE, UNIDAD, VALORUNIDAD, "
                 "VALORIVA) VALUES ('C-2', 'G1', 1, 2, 'Cable', 'UN', 1000, 19)",
                 "INSERT INTO PROVEEDORES (NIT, NOMBRE) VALUES (860, 'Aceros SA')",
                 "INSERT INTO COMITECOMPRAS (EMPRESA, CONSECUTIVO, FECHA) VALUES ('01', 1, '2024-05-02')",
                 "INSERT INTO COMITECOMPRASDETALLE (EMPRESA, CONSECUTIVO, LINEA, PRODUCTO, CANTIDAD, "
                 "PRECIOUNIDAD) VALUES ('01', 1, 1, 1, 10, 1.25)",
                 "INSERT INTO COMITECOMPRASDETALLE (EMPRESA, CONSECUTIVO, LINEA, PRODUCTO, CANTIDAD, "
                 "PRECIOUNIDAD) VALUES ('01', 1, 2, 2, 2, 1000)",
                 "INSERT INTO USUARIOS (CODIGO, NOMBRE, ACTIVO) VALUES (1, 'ELABORA', '1')",
                 "INSERT INTO USUARIOS (CODIGO, NOMBRE, ACTIVO) VALUES (2, 'RESIDENTE', '2')",
                 "INSERT INTO USUARIOS (CODIGO, NOMBRE, ACTIVO) VALUES (4, 'DIRECTOR', '4')",
                 "INSERT INTO POSCAJEROS (CEDULA, NOMBRE, CLAVE, IMPRIMIR, NIVEL) VALUES (1001, 'Ana', '1', "
                 "'S', '1')",
                 "INSERT INTO POSCAJEROS (CEDULA, NOMBRE, CLAVE, IMPRIMIR, NIVEL) VALUES (1002, 'Luis', '2', "
                 "'S', '1')",
                 "INSERT INTO POSCAJEROS (CEDULA, NOMBRE, CLAVE, IMPRIMIR, NIVEL) VALUES (1004, 'Marta', "
                 "'4', "
                 "'N', '4')",
             })
            s().execute(QString::fromLatin1(sql));
    }
    db::Session& s() { return tdb.session(); }
    // The window gets an output callback that records the report's definition name instead of
    // printing, so a print is checked through printed. The window is shown so that focus, key
    // clicks and its later hiding can be observed.
    std::unique_ptr<TFrmORD001> open(int user) {
        auto w = std::make_unique<TFrmORD001>(test::windowContext(s()), user, nullptr,
                                              [this](std::shared_ptr<const report::ReportData> data,
                                                     QWidget*) { printed << data->definition().name; });
        w->show();
        return w;
    }
    // A missing widget is reported as a non-fatal failure naming it, and null is returned.
    template <typename T> T* child(QWidget& w, const char* name) {
        auto* c = w.findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(nullptr, c) << name;
        return c;
    }
    // Selecting all first makes the typed text replace what the field held. Enter, sent unless
    // enter is false, is what runs the field's own handling.
    void type(QWidget& w, const char* field, const QString& text, bool enter = true) {
        auto* edit = child<QLineEdit>(w, field);
        edit->setFocus();
        edit->selectAll();
        QTest::keyClicks(edit, text);
        if (enter) QTest::keyClick(edit, Qt::Key_Return);
    }
    // A new order of requisition 1 from supplier 860, saved by Enter in "Solicitado Por".
    int newOrder(TFrmORD001& w) {
        test::click(w, "btnNuevo");
        type(w, "edtRequisicion", QStringLiteral("1"));
        type(w, "edtProveedor", QStringLiteral("860"));
        type(w, "edtVendedor", QStringLiteral("PEDRO"));
        type(w, "edtSolicitado", QStringLiteral("OBRA"));
        // Read after Enter in edtSolicitado has saved the header, so it is the number the saved
        // order received.
        return w.numero();
    }
    QVariant scalar(const char* sql) { return s().scalar(QString::fromLatin1(sql)); }

    test::TestDatabase tdb;
    ui::ScopedRecordingMessages messages;
    QStringList printed;
};

// User 2 has a row of type '2' and user 77 has no row at all. Both must get the refusal title and
// disabled tabs at once, and the window must hide itself within the 1.3 seconds the event loop is
// then run.
TEST_F(OrderWindow, AUserWhoMayNotOrderSeesTheWindowCloseItself) {
    for (int user : {2, 77}) {
        auto w = open(user);
        EXPECT_EQ(QStringLiteral("Usuario No Autorizado"), w->windowTitle());
        EXPECT_FALSE(child<QTabWidget>(*w, "tabs")->isEnabled());
        QTest::qWait(1300);
        EXPECT_FALSE(w->isVisible()) << user;
    }
}

TEST_F(OrderWindow, ABuyerTypesAnOrderAndLoadsTheRequisition) {
    auto w = open(1);
    EXPECT_EQ(QStringLiteral("ORDENES DE COMPRA  1"), w->windowTitle());
    const int numero = newOrder(*w);
    // On failure the recorded messages are printed, because a refused save shows up only there.
    ASSERT_EQ(1, numero) << messages->shown.join(QLatin1Char('|')).toStdString();
    // Enter in "Solicitado Por" saved the header and went to the lines.
    EXPECT_EQ(1, child<QTabWidget>(*w, "tabs")->currentIndex());
    // The order is stamped with the cedula of the authoriser whose CLAVE is '1', which is user
    // 1's.
    EXPECT_DOUBLE_EQ(1001, scalar("SELECT CEDULAELABORA FROM ORDENCOMPRA").toDouble());
    EXPECT_EQ(QStringLiteral("PEDRO"), scalar("SELECT VENDEDOR FROM ORDENCOMPRA").toString());

    test::click(*w, "btnCargaRequisicion");
    auto* grid = child<QTableWidget>(*w, "grdLineas");
    ASSERT_EQ(2, grid->rowCount());
    EXPECT_EQ(QStringLiteral("2,012.50"), child<QLabel>(*w, "lblSubtotal")->text()); // 10 x 1.25 + 2 x 1000
    // One unit more than the requisition holds is refused and the stored line shown again.
    grid->setCurrentCell(0, kQuantity);
    grid->item(0, kQuantity)->setText(QStringLiteral("11"));
    QApplication::processEvents();
    EXPECT_EQ(QStringLiteral("Cantidad excede de la Requisicion"), messages->shown.value(0));
    EXPECT_EQ(QStringLiteral("10"), grid->item(0, kQuantity)->text());
    EXPECT_DOUBLE_EQ(10, scalar("SELECT CANTIDAD FROM ORDENCOMPRADETALLE WHERE LINEA = 1").toDouble());
    // Four is within the requisition's 10, so it is stored, and the subtotal becomes 4 x 1.25 + 2
    // x 1000 = 2,005.00.
    grid->item(0, kQuantity)->setText(QStringLiteral("4"));
    QApplication::processEvents();
    EXPECT_DOUBLE_EQ(4, scalar("SELECT CANTIDAD FROM ORDENCOMPRADETALLE WHERE LINEA = 1").toDouble());
    EXPECT_EQ(QStringLiteral("2,005.00"), child<QLabel>(*w, "lblSubtotal")->text());

    // An item that does not exist, typed in a new line.
    test::click(*w, "btnMas");
    // Row 2 is the empty row that btnMas added after the two loaded lines. The line count staying
    // at 2 shows that the unknown item 99 stored nothing.
    grid->item(2, kItem)->setText(QStringLiteral("99"));
    QApplication::processEvents();
    EXPECT_EQ(QStringLiteral("Producto No Existe"), messages->shown.value(1));
    EXPECT_EQ(2, scalar("SELECT COUNT(*) FROM ORDENCOMPRADETALLE").toInt());
    // The arrows move along the line, never to another one.
    grid->setCurrentCell(0, kQuantity);
    // Starting from row 0 at kQuantity, Down must leave the row unchanged and move one column to
    // the right.
    QTest::keyClick(grid, Qt::Key_Down);
    EXPECT_EQ(0, grid->currentRow());
    EXPECT_EQ(kQuantity + 1, grid->currentColumn());

    // The buyer may not approve; the print goes out and shows the header again.
    test::click(*w, "btnOk");
    EXPECT_EQ(QStringLiteral("Usted No Puede Aprobar Ni Cerrar La Orden de Compra"),
              messages->shown.value(2));
    test::click(*w, "btnImprimir");
    EXPECT_EQ(QStringList{QStringLiteral("orden-compra")}, printed);
    // After printing, the company's order counter CSCORDEN reads 1, the number this order
    // received.
    EXPECT_EQ(1, scalar("SELECT CSCORDEN FROM EMPRESAS").toInt());
    EXPECT_EQ(0, child<QTabWidget>(*w, "tabs")->currentIndex());
    // There are exactly three messages in the whole test: the refused quantity, the unknown item
    // and the refused approval.
    EXPECT_EQ(3, messages->shown.size());
}

TEST_F(OrderWindow, TheDirectorApprovesAndFindsOrders) {
    {
        // The buyer's window lives only inside this block, so it is destroyed before the
        // director's window opens.
        auto buyer = open(1);
        newOrder(*buyer);
    }
    auto w = open(4);
    EXPECT_EQ(1, w->numero()); // the company's last order
    // Approval by user 4 shows no message, sets STATUS to 'C' and stamps approver 1004, while the
    // maker 1001 stays as it was.
    test::click(*w, "btnOk");
    EXPECT_TRUE(messages->shown.isEmpty()) << messages->shown.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(QStringLiteral("C"), scalar("SELECT STATUS FROM ORDENCOMPRA").toString());
    EXPECT_DOUBLE_EQ(1004, scalar("SELECT CEDULAAPRUEBA FROM ORDENCOMPRA").toDouble());
    EXPECT_DOUBLE_EQ(1001, scalar("SELECT CEDULAELABORA FROM ORDENCOMPRA").toDouble());
    // The director's authoriser may not print.
    EXPECT_FALSE(child<QWidget>(*w, "btnReimprimir")->isEnabled());

    // The text is typed without Enter, so only btnBuscar runs the search; order 77 was never made.
    type(*w, "edtReimprimir", QStringLiteral("77"), false);
    test::click(*w, "btnBuscar");
    EXPECT_EQ(QStringLiteral("Orden no Generada"), messages->shown.value(0));
    // NIT 5 is not among the seeded suppliers, whose only row is 860.
    type(*w, "edtProveedor", QStringLiteral("5"));
    EXPECT_EQ(QStringLiteral("  Digite NIT PROVEEDOR CORRECTO !!  "), messages->shown.value(1));
}

} // namespace
