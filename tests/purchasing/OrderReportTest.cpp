// The order form: an order without a requisition or a registered supplier still prints its lines and
// totals, and the budget left subtracts the order's requisition once, beside the earlier ones of its
// cost centre and company.

#include "platform/report/DataPass.h"
#include "platform/report/ReportData.h"
#include "purchasing/reports/PurchasingReports.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

namespace {

class OrderForm : public ::testing::Test {
  protected:
    void SetUp() override {
        for (
            const char* sql : {
                "INSERT INTO EMPRESAS (EMPRESA, NOMBRE) VALUES ('01', 'Obras')",
                "INSERT INTO EMPRESAS (EMPRESA, NOMBRE) VALUES ('02', 'Otras obras')",
                "INSERT INTO GRUPOS (GRUPO, NOMBRE) VALUES ('G1', 'Ferreteria')",
                "INSERT INTO UNIDADES (UNIDAD, NOMBRE) VALUES ('UN', 'Unidad')",
                "INSERT INTO CENTROCOSTOS (CENTROCOSTO, NOMBRE, EMPRESA, PRESUPUESTO) "
                "VALUES ('100', 'Torre', '01', 1000)",
                "INSERT INTO PRODUCTOS (CODIGO, GRUPO, SUBGRUPO, PRODUCTO, NOMBRE, UNIDAD) "
                "VALUES ('T-1', 'G1', 1, 1, 'Tornillo', 'UN')",
                // Requisition 2 asks 300 after 1 asked 100; 3 comes later; the other company's 2 is apart.
                "INSERT INTO COMITECOMPRAS (EMPRESA, CONSECUTIVO, FECHA, CENTROCOSTO) VALUES ('01', 1, "
                "'2024-01-01', '100')",
                "INSERT INTO COMITECOMPRAS (EMPRESA, CONSECUTIVO, FECHA, CENTROCOSTO) VALUES ('01', 2, "
                "'2024-01-02', '100')",
                "INSERT INTO COMITECOMPRAS (EMPRESA, CONSECUTIVO, FECHA, CENTROCOSTO) VALUES ('01', 3, "
                "'2024-01-03', '100')",
                "INSERT INTO COMITECOMPRAS (EMPRESA, CONSECUTIVO, FECHA, CENTROCOSTO) VALUES ('02', 2, "
                "'2024-01-01', '100')",
                "INSERT INTO COMITECOMPRASDETALLE (EMPRESA, CONSECUTIVO, LINEA, PRODUCTO, CANTIDAD, "
                "SUBTOTAL) "
                "VALUES ('01', 1, 1, 1, 1, 100)",
                "INSERT INTO COMITECOMPRASDETALLE (EMPRESA, CONSECUTIVO, LINEA, PRODUCTO, CANTIDAD, "
                "SUBTOTAL) "
                "VALUES ('01', 2, 1, 1, 1, 300)",
                "INSERT INTO COMITECOMPRASDETALLE (EMPRESA, CONSECUTIVO, LINEA, PRODUCTO, CANTIDAD, "
                "SUBTOTAL) "
                "VALUES ('01', 3, 1, 1, 1, 50)",
                "INSERT INTO COMITECOMPRASDETALLE (EMPRESA, CONSECUTIVO, LINEA, PRODUCTO, CANTIDAD, "
                "SUBTOTAL) "
                "VALUES ('02', 2, 1, 1, 1, 70)",
                // Order 1 serves requisition 2; order 2 names no requisition and an unknown supplier.
                "INSERT INTO ORDENCOMPRA (EMPRESA, CONSECUTIVO, REQUISICION, FLETES) VALUES ('01', 1, 2, 10)",
                "INSERT INTO ORDENCOMPRA (EMPRESA, CONSECUTIVO, PROVEEDOR, SEGUROS) VALUES ('01', 2, 555, 5)",
                "INSERT INTO ORDENCOMPRADETALLE (EMPRESA, CONSECUTIVO, LINEA, PRODUCTO, CANTIDAD, SUBTOTAL, "
                "VALORIVA, VALORDESCUENTO) VALUES ('01', 2, 1, 1, 4, 400, 76, 40)",
                "INSERT INTO ORDENCOMPRADETALLE (EMPRESA, CONSECUTIVO, LINEA, PRODUCTO, CANTIDAD, SUBTOTAL) "
                "VALUES ('01', 2, 2, 9, 1, 100)",
            })
            tdb.session().execute(QString::fromLatin1(sql));
    }
    // Runs the order report for company 01 and the given order number on the test session, and
    // returns the data the pass produced instead of printing it.
    std::shared_ptr<const report::ReportData> run(int numero) {
        report::DataPass::Options options;
        options.parameters = {{QStringLiteral("EMPRESA"), QStringLiteral("01")},
                              {QStringLiteral("CONSECUTIVO"), numero}};
        return report::DataPass::run(std::make_shared<report::ReportDefinition>(purchasing::orderReport()),
                                     tdb.session(), options);
    }
    // Counts the detail bands the pass produced.
    static int details(const report::ReportData& d) {
        int n = 0;
        for (const auto& b : d.bands())
            if (b.kind == report::BandKind::Detail) ++n;
        return n;
    }
    // The band where the totals are read: the summary.
    static int summary(const report::ReportData& d) {
        for (int b = 0; b < int(d.bands().size()); ++b)
            if (d.bands()[size_t(b)].kind == report::BandKind::Summary) return b;
        return -1;
    }
    test::TestDatabase tdb;
};

TEST_F(OrderForm, AnOrderWithoutRequisitionOrSupplierStillPrints) {
    const auto d = run(2);
    EXPECT_EQ(2, details(*d));
    EXPECT_EQ(500.0, d->value(summary(*d), QStringLiteral("SUMASUBTOTAL")).toDouble());
    EXPECT_EQ(76.0, d->value(summary(*d), QStringLiteral("SUMAIVA")).toDouble());
    EXPECT_EQ(40.0, d->value(summary(*d), QStringLiteral("SUMADESCUENTO")).toDouble());
    EXPECT_EQ(5.0, d->value(summary(*d), QStringLiteral("SEGUROS")).toDouble());
    EXPECT_FALSE(d->value(-1, QStringLiteral("SALDOFECHA")).isValid());
}

TEST_F(OrderForm, BudgetLeftSubtractsTheRequisitionOnce) {
    // Order 1 serves requisition 2 of 2 January. Requisition 3, dated later, and company 02's
    // requisition 2 are left out of the budget left, and requisition 2's own 300 is subtracted
    // only once.
    const auto d = run(1);
    EXPECT_EQ(1000.0, d->value(-1, QStringLiteral("PRESUPUESTOCENTRO")).toDouble());
    EXPECT_EQ(600.0, d->value(-1, QStringLiteral("SALDOFECHA")).toDouble()); // 1000 - (100 + 300)
    // An order without lines prints its header once.
    EXPECT_EQ(1, details(*d));
}

} // namespace
