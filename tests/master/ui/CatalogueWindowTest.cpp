// The catalogue and the item report window offscreen: the company box, the item's purchases and the
// supplier chosen from them, "Borrar Pedido" asking with the count, the selection "Validar" shows.

#include "master/reports/MasterReports.h"
#include "master/ui/TFrmALM007Reportes.h"
#include "master/ui/TFrmProductos.h"
#include "platform/report/Registry.h"
#include "platform/report/ReportData.h"
#include "platform/ui/Messages.h"
#include "support/TestDatabase.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <gtest/gtest.h>

namespace {

class CatalogueWindowTest : public ::testing::Test {
  protected:
    test::TestDatabase tdb;
    db::Session& s = tdb.session();
    report::Registry registry;
    ui::ScopedRecordingMessages messages;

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
    ui::WindowContext context() { return {s, registry}; }
};

TEST_F(CatalogueWindowTest, TheCatalogueWorksOnTheChosenCompany) {
    master::TFrmProductos w(context());
    EXPECT_EQ(QStringLiteral("CATALOGO DE PRODUCTOS"), w.windowTitle());
    EXPECT_EQ(QStringLiteral("01"),
              w.findChild<QComboBox*>(QStringLiteral("cmbEmpresa"))->currentData().toString());
    ASSERT_EQ(1, w.model().rowCount());
    EXPECT_EQ(5.0, w.model().at(0).saldo);
    w.showItem(0);
    auto* purchases = w.findChild<QTableWidget*>(QStringLiteral("grdCompras"));
    ASSERT_EQ(1, purchases->rowCount());
    w.chooseSupplier(0);
    EXPECT_EQ(800.0, s.scalar("SELECT SOLICITARAQUIEN FROM PRODUCTOS WHERE PRODUCTO = 7").toDouble());

    messages->answers = {false};
    QTest::mouseClick(w.findChild<QPushButton*>(QStringLiteral("btnBorrarPedido")), Qt::LeftButton);
    EXPECT_EQ((QStringList{QStringLiteral("1 producto con pedido. ¿Borra el pedido?")}), messages->shown);
    EXPECT_TRUE(s.scalar("SELECT SOLICITAR FROM PRODUCTOS WHERE PRODUCTO = 7").isValid());
    messages->answers = {true};
    QTest::mouseClick(w.findChild<QPushButton*>(QStringLiteral("btnBorrarPedido")), Qt::LeftButton);
    EXPECT_FALSE(s.scalar("SELECT SOLICITAR FROM PRODUCTOS WHERE PRODUCTO = 7").isValid());

    w.findChild<QComboBox*>(QStringLiteral("cmbEmpresa"))->setCurrentIndex(1); // company 02: no stock
    EXPECT_EQ(0.0, w.model().at(0).saldo);
}

TEST_F(CatalogueWindowTest, TheItemReportWindowValidatesItsSelection) {
    master::TFrmALM007Reportes w(context());
    EXPECT_EQ(QStringLiteral("Excel Movimiento"), w.windowTitle());
    w.findChild<QCheckBox*>(QStringLiteral("chkNombre"))->setChecked(true);
    QTest::mouseClick(w.findChild<QPushButton*>(QStringLiteral("btnValidar")), Qt::LeftButton);
    EXPECT_EQ((QStringList{"PRODUCTO", "NOMBRE", "."}), w.selection().columns);
    ASSERT_EQ(1u, w.selection().rows.size());
    std::vector<QString> printed;
    master::TFrmALM007Reportes lists(context(), nullptr,
                                     [&](std::shared_ptr<const report::ReportData> data, QWidget*) {
                                         printed.push_back(data->definition().name);
                                     });
    messages->answers = {true};
    QTest::mouseClick(lists.findChild<QPushButton*>(QStringLiteral("btnGrupo")), Qt::LeftButton);
    EXPECT_EQ(std::vector<QString>{QStringLiteral("productos-grupo")}, printed);
}

} // namespace
