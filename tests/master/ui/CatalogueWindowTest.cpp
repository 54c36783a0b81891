// The catalogue and the item report window offscreen: the company box, the item's purchases and the
// supplier chosen from them, "Borrar Pedido" asking with the count, the selection "Validar" shows; the
// spreadsheet bridge's "Importar" loading items and showing each row's result.

#include "master/reports/MasterReports.h"
#include "master/ui/TFrmALM007Reportes.h"
#include "master/ui/TFrmProductos.h"
#include "master/ui/TFrmVentasAlmExcel.h"
#include "platform/report/Registry.h"
#include "platform/report/ReportData.h"
#include "platform/sheet/Workbook.h"
#include "platform/sheet/XlsxReader.h"
#include "platform/ui/Messages.h"
#include "support/TestDatabase.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// The fixture has a fresh database, a registry of the master reports, and recorded messages. The
// messages capture each shown text and hand back scripted answers, in order.
class CatalogueWindowTest : public ::testing::Test {
  protected:
    test::TestDatabase tdb;
    // Initialised from tdb, which is declared before it; members are built in declaration order,
    // so moving tdb below this line would bind a dangling session.
    db::Session& s = tdb.session();
    report::Registry registry;
    ui::ScopedRecordingMessages messages;

    // Company 02 is inserted before 01. Item 7 has a pending order of 3, and company 01 takes in 5
    // units of it from supplier 800.
    void SetUp() override {
        master::registerReports(registry);
        s.execute("INSERT INTO EMPRESAS (EMPRESA, NOMBRE) VALUES ('02', 'DOS')");
        s.execute("INSERT INTO EMPRESAS (EMPRESA, NOMBRE) VALUES ('01', 'UNO')");
        s.execute("INSERT INTO PROVEEDORES (NIT, DV, NOMBRE) VALUES (800, '1', 'FERRETERIA')");
        s.execute("INSERT INTO PRODUCTOS (PRODUCTO, CODIGO, GRUPO, SUBGRUPO, NOMBRE, UNIDAD, SOLICITAR) "
                  "VALUES (7, 'C-7', 'FE', 1, 'TORNILLO', 'UN', 3)");
        s.execute("INSERT INTO MOVIMIENTO (EMPRESA, DOCUMENTO, CONSECUTIVO, BODEGA, FECHA, CLIENTE) "
                  "VALUES ('01', 'EA', 1, 1, CURRENT_DATE, 800)");
        s.execute(
            "INSERT INTO MOVIMIENTODETALLE (EMPRESA, DOCUMENTO, CONSECUTIVO, LINEA, PRODUCTO, CANTIDAD, "
            "SUBTOTAL, BODEGA) VALUES ('01', 'EA', 1, 1, 7, 5, 50, 1)");
    }
    // Each window receives the same session and registry.
    ui::WindowContext context() { return {s, registry}; }
};

TEST_F(CatalogueWindowTest, TheCatalogueWorksOnTheChosenCompany) {
    master::TFrmProductos w(context());
    EXPECT_EQ(QStringLiteral("CATALOGO DE PRODUCTOS"), w.windowTitle());
    // The box starts on company 01 although 02 was inserted first. Index 1 is company 02, as the
    // end of the test shows.
    EXPECT_EQ(QStringLiteral("01"),
              w.findChild<QComboBox*>(QStringLiteral("cmbEmpresa"))->currentData().toString());
    ASSERT_EQ(1, w.model().rowCount());
    // The balance of 5 comes from the single entry seeded for company 01.
    EXPECT_EQ(5.0, w.model().at(0).saldo);
    w.showItem(0);
    auto* purchases = w.findChild<QTableWidget*>(QStringLiteral("grdCompras"));
    ASSERT_EQ(1, purchases->rowCount());
    // Choosing the purchase row stores that purchase's supplier NIT, 800, as the one the item is
    // ordered from.
    w.chooseSupplier(0);
    EXPECT_EQ(800.0, s.scalar("SELECT SOLICITARAQUIEN FROM PRODUCTOS WHERE PRODUCTO = 7").toDouble());

    // The first click answers No: the question names the count of items with an order, and
    // SOLICITAR stays set. The second answers Yes, and SOLICITAR becomes NULL.
    messages->answers = {false};
    QTest::mouseClick(w.findChild<QPushButton*>(QStringLiteral("btnBorrarPedido")), Qt::LeftButton);
    EXPECT_EQ((QStringList{QStringLiteral("1 producto con pedido. ¿Borra el pedido?")}), messages->shown);
    EXPECT_TRUE(s.scalar("SELECT SOLICITAR FROM PRODUCTOS WHERE PRODUCTO = 7").isValid());
    messages->answers = {true};
    QTest::mouseClick(w.findChild<QPushButton*>(QStringLiteral("btnBorrarPedido")), Qt::LeftButton);
    EXPECT_FALSE(s.scalar("SELECT SOLICITAR FROM PRODUCTOS WHERE PRODUCTO = 7").isValid());

    // Switching to company 02 recomputes the balance; 02 has no movement, so it is 0.
    w.findChild<QComboBox*>(QStringLiteral("cmbEmpresa"))->setCurrentIndex(1); // company 02: no stock
    EXPECT_EQ(0.0, w.model().at(0).saldo);
}

TEST_F(CatalogueWindowTest, TheItemReportWindowValidatesItsSelection) {
    master::TFrmALM007Reportes w(context());
    EXPECT_EQ(QStringLiteral("Excel Movimiento"), w.windowTitle());
    // Checking chkNombre adds NOMBRE to the columns that Validar builds; the one seeded item makes
    // the single row.
    w.findChild<QCheckBox*>(QStringLiteral("chkNombre"))->setChecked(true);
    QTest::mouseClick(w.findChild<QPushButton*>(QStringLiteral("btnValidar")), Qt::LeftButton);
    EXPECT_EQ((QStringList{"PRODUCTO", "NOMBRE", "."}), w.selection().columns);
    ASSERT_EQ(1u, w.selection().rows.size());
    std::vector<QString> printed;
    // This second window is given a print callback, so pressing a list button records the report
    // definition's name instead of showing the report.
    master::TFrmALM007Reportes lists(context(), nullptr,
                                     [&](std::shared_ptr<const report::ReportData> data, QWidget*) {
                                         printed.push_back(data->definition().name);
                                     });
    messages->answers = {true};
    QTest::mouseClick(lists.findChild<QPushButton*>(QStringLiteral("btnGrupo")), Qt::LeftButton);
    EXPECT_EQ(std::vector<QString>{QStringLiteral("productos-grupo")}, printed);
}

TEST_F(CatalogueWindowTest, TheBridgeImportsItemsAndShowsEachRowsResult) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("productos.xlsx"));
    sheet::Workbook book;
    // Rows 1 and 2 hold a name in column 2 and a value in column 3. TORNILLO already exists as
    // item 7.
    book.firstSheet().setCell(1, 2, QStringLiteral("ARANDELA"));
    book.firstSheet().setCell(1, 3, 250.0);
    book.firstSheet().setCell(2, 2, QStringLiteral("TORNILLO"));
    book.firstSheet().setCell(2, 3, 10.0);
    book.saveAs(path);
    // This vector grows across both imports: entries 0 and 1 come from the first, 2 and 3 from the
    // second.
    std::vector<QVariant> shown; // column 8 of rows 1 and 2 of each sheet shown
    master::TFrmVentasAlmExcel w(
        context(), nullptr, [&](QWidget*) { return path; },
        [&](sheet::Workbook& result, const QString&) {
            const QString saved = dir.filePath(QStringLiteral("resultado.xlsx"));
            result.saveAs(saved);
            const sheet::XlsxReader read(saved);
            shown.push_back(read.cell(0, 1, 8));
            shown.push_back(read.cell(0, 2, 8));
        });
    auto* import = w.findChild<QPushButton*>(QStringLiteral("btnImportar"));
    QTest::mouseClick(import, Qt::LeftButton);
    ASSERT_EQ(2u, shown.size());
    // Row 1 gets no result even though ARANDELA is new. The sheet is refused as a whole, nothing
    // loads, and the item count stays 1.
    EXPECT_FALSE(shown[0].isValid());
    EXPECT_EQ(QStringLiteral("Nombre del Producto Ya Existe [TORNILLO]"), shown[1].toString());
    ASSERT_FALSE(messages->shown.isEmpty());
    EXPECT_TRUE(messages->shown.last().endsWith(QStringLiteral("Hoja rechazada: no se cargó nada")));
    EXPECT_EQ(1, s.scalar("SELECT COUNT(*) FROM PRODUCTOS").toInt());

    // With the duplicate name replaced, both rows load and each row gets its own Ok result.
    book.firstSheet().setCell(2, 2, QStringLiteral("PERNO"));
    book.saveAs(path);
    QTest::mouseClick(import, Qt::LeftButton);
    ASSERT_EQ(4u, shown.size());
    EXPECT_EQ(QStringLiteral("Ok producto 10"), shown[2].toString());
    EXPECT_EQ(QStringLiteral("Ok producto 13"), shown[3].toString());
    EXPECT_EQ(QStringLiteral("2 productos cargados"), messages->shown.last());
}

} // namespace
