// The views the order follow-up reads: every order line once with its order's supplier and date, an
// item that is gone outer-joined (its group NULL), RECIBIDA as stored, and the company on every row.

#include "support/RowsAsText.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

namespace {

class PurchaseOrderViews : public ::testing::Test {
  protected:
    test::TestDatabase tdb;
    db::Session& s = tdb.session();

    void SetUp() override {
        for (const char* sql : {
                 "INSERT INTO PRODUCTOS (CODIGO, GRUPO, SUBGRUPO, PRODUCTO, UNIDAD, NOMBRE, REFERENCIA) "
                 "VALUES ('Q-1', 'Q', 1, 1, 'UN', 'GUANTES', 'G-1')",
                 "INSERT INTO ORDENCOMPRA (EMPRESA, CONSECUTIVO, PROVEEDOR, FECHA, REQUISICION) "
                 "VALUES ('01', 7, 800, '2026-03-02 15:30:00', 4)",
                 "INSERT INTO ORDENCOMPRA (EMPRESA, CONSECUTIVO, PROVEEDOR, FECHA) "
                 "VALUES ('02', 7, 900, '2026-03-05')",
                 "INSERT INTO ORDENCOMPRADETALLE (EMPRESA, CONSECUTIVO, LINEA, PRODUCTO, CANTIDAD, RECIBIDA, "
                 "OBESERVACIONES) VALUES ('01', 7, 1, 1, 10, 4, 'URGENTE')",
                 "INSERT INTO ORDENCOMPRADETALLE (EMPRESA, CONSECUTIVO, LINEA, PRODUCTO, CANTIDAD) "
                 "VALUES ('01', 7, 2, 99, 3)",
                 "INSERT INTO ORDENCOMPRADETALLE (EMPRESA, CONSECUTIVO, LINEA, PRODUCTO, CANTIDAD) "
                 "VALUES ('02', 7, 1, 1, 5)",
                 "INSERT INTO COMITECOMPRAS (EMPRESA, CONSECUTIVO, FECHA) VALUES ('01', 4, '2026-03-01')",
                 "INSERT INTO COMITECOMPRASDETALLE (EMPRESA, CONSECUTIVO, LINEA, PRODUCTO, CANTIDAD, STATUS) "
                 "VALUES ('01', 4, 1, 1, 10, 'X')",
                 "INSERT INTO COMITECOMPRASDETALLE (EMPRESA, CONSECUTIVO, LINEA, PRODUCTO, CANTIDAD) "
                 "VALUES ('01', 4, 2, 99, 2)",
             })
            s.execute(QString::fromLatin1(sql));
    }
};

TEST_F(PurchaseOrderViews, ListEveryLineOnceWithItsHeaderAndTheItemOuterJoined) {
    EXPECT_EQ(
        test::rowsAsText(s, "SELECT EMPRESA, CONSECUTIVO, PROVEEDOR, CAST(FECHA AS DATE), LINEA, PRODUCTO, "
                            "CANTIDAD, RECIBIDA, OBSERVACIONES, GRUPO, NOMBRE, REQUISICION "
                            "FROM MOVIMIENTOORDENCOMPRA ORDER BY EMPRESA, CONSECUTIVO, LINEA"),
        QStringList({"01|7|800|2026-03-02|1|1|10|4|URGENTE|Q|GUANTES|4", "01|7|800|2026-03-02|2|99|3|||||4",
                     "02|7|900|2026-03-05|1|1|5|||Q|GUANTES|"}));
    EXPECT_EQ(test::rowsAsText(s,
                               "SELECT EMPRESA, CONSECUTIVO, CAST(FECHA AS DATE), LINEA, PRODUCTO, CANTIDAD, "
                               "STATUS, NOMBRE FROM COMITECOMPRASFULL ORDER BY LINEA"),
              QStringList({"01|4|2026-03-01|1|1|10|X|GUANTES", "01|4|2026-03-01|2|99|2||"}));
    // Each order line appears once, carrying its header's date and requisition. Company 02's order
    // has none.
    EXPECT_EQ(
        test::rowsAsText(s, "SELECT EMPRESA, CONSECUTIVO, LINEA, PRODUCTO, CAST(FECHA AS DATE), REQUISICION "
                            "FROM ORDENCOMPRAFULL ORDER BY EMPRESA, LINEA"),
        QStringList({"01|7|1|1|2026-03-02|4", "01|7|2|99|2026-03-02|4", "02|7|1|1|2026-03-05|"}));
}

} // namespace
