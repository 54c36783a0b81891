// The order follow-up from the command line: "reactivar", the annulment ("orden anular") asked to
// confirm, and a document that receives an order ("documento --orden"), partly and then in full.

#include "support/CliRun.h"
#include "support/RowsAsText.h"
#include "support/TestDatabase.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using test::runCli;

// Order 1 of company 01: item 7 x 10 at 500 and item 8 x 2 at 100. Company 02 has an order 1 of item 7
// too. EN receives against orders.
class OrderCommands : public ::testing::Test {
  protected:
    // Order 1 of company 01 starts in STATUS 'C' with SUBTOTAL and NETO of 5200 (5000 + 200) and
    // nothing received. The order of company 02 has no STATUS or NETO.
    void SetUp() override {
        for (const char* sql : {
                 "INSERT INTO EMPRESAS (EMPRESA, NOMBRE) VALUES ('01', 'CONSTRUCTORA')",
                 "INSERT INTO EMPRESAS (EMPRESA, NOMBRE) VALUES ('02', 'SUCURSAL')",
                 "INSERT INTO BODEGAS (BODEGA, NOMBRE) VALUES (1, 'PRINCIPAL')",
                 "INSERT INTO PROVEEDORES (NIT, NOMBRE, DIRECCION) VALUES (900, 'ACEROS', 'CALLE 1')",
                 "INSERT INTO DOCUMENTOS (DOCUMENTO, NOMBRE, OPERADOR, ENTRA, CONTROLASALDO, ORDENCOMPRA) "
                 "VALUES ('EN', 'ENTRADA ORDEN', 'S', 'I', 'N', 'S')",
                 "INSERT INTO PRODUCTOS (CODIGO, GRUPO, SUBGRUPO, PRODUCTO, UNIDAD, UNIDADS, NOMBRE) "
                 "VALUES ('01-1-7', '01', 1, 7, 'UN', 'UN', 'VARILLA')",
                 "INSERT INTO PRODUCTOS (CODIGO, GRUPO, SUBGRUPO, PRODUCTO, UNIDAD, UNIDADS, NOMBRE) "
                 "VALUES ('01-1-8', '01', 1, 8, 'UN', 'UN', 'ALAMBRE')",
                 "INSERT INTO ORDENCOMPRA (EMPRESA, CONSECUTIVO, PROVEEDOR, FECHA, SUBTOTAL, NETO, STATUS) "
                 "VALUES ('01', 1, 900, '2026-03-01', 5200, 5200, 'C')",
                 "INSERT INTO ORDENCOMPRADETALLE (EMPRESA, CONSECUTIVO, LINEA, PRODUCTO, CANTIDAD, RECIBIDA, "
                 "PRECIOUNIDAD, SUBTOTAL, UNIDADCOMPRA) VALUES ('01', 1, 1, 7, 10, 0, 500, 5000, 'UN')",
                 "INSERT INTO ORDENCOMPRADETALLE (EMPRESA, CONSECUTIVO, LINEA, PRODUCTO, CANTIDAD, RECIBIDA, "
                 "PRECIOUNIDAD, SUBTOTAL, UNIDADCOMPRA) VALUES ('01', 1, 2, 8, 2, 0, 100, 200, 'UN')",
                 "INSERT INTO ORDENCOMPRA (EMPRESA, CONSECUTIVO, PROVEEDOR, SUBTOTAL) VALUES ('02', 1, 900, "
                 "70)",
                 "INSERT INTO ORDENCOMPRADETALLE (EMPRESA, CONSECUTIVO, LINEA, PRODUCTO, CANTIDAD, RECIBIDA, "
                 "SUBTOTAL) VALUES ('02', 1, 1, 7, 7, 0, 70)",
             })
            s.execute(QString::fromLatin1(sql));
    }
    // Returns each row of the query as one string with its columns joined by '|', as in "01|A".
    QStringList rows(const char* sql) { return test::rowsAsText(s, QString::fromLatin1(sql)); }
    // Writes text to a file in the temporary directory and returns its full path for --lineas. The
    // EXPECT flags a file that cannot be opened.
    QString write(const char* name, const QByteArray& text) {
        QFile f(dir.filePath(QString::fromLatin1(name)));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
        return f.fileName();
    }
    // Builds the "documento" arguments for an EN receipt of company 01 into warehouse 1, dated
    // 2026-03-05, from supplier 900, with more appended.
    QStringList receipt(const QStringList& more) {
        return QStringList{QStringLiteral("documento"),   tdb.path(),
                           QStringLiteral("--empresa"),   QStringLiteral("01"),
                           QStringLiteral("--documento"), QStringLiteral("EN"),
                           QStringLiteral("--bodega"),    QStringLiteral("1"),
                           QStringLiteral("--fecha"),     QStringLiteral("2026-03-05"),
                           QStringLiteral("--tercero"),   QStringLiteral("900")} +
               more;
    }

    test::TestDatabase tdb;
    db::Session& s = tdb.session();
    QTemporaryDir dir;
};

TEST_F(OrderCommands, ReactivarPrintsTheLogTextAndRefusesWhatIsNotThere) {
    // Reactivating order 1 of company 01 sets its STATUS to 'A', while order 1 of company 02 keeps
    // its empty status. The company is therefore part of the key.
    const auto ok = runCli({"reactivar", "orden", tdb.path(), "--empresa", "01", "--numero", "1"});
    ASSERT_EQ(ok.rc, 0) << ok.err.toStdString();
    EXPECT_EQ(ok.out, QStringLiteral("Activo Orden Compra 01   Numero 1\n"));
    EXPECT_EQ(rows("SELECT EMPRESA, STATUS FROM ORDENCOMPRA ORDER BY EMPRESA"), QStringList({"01|A", "02|"}));

    // A non-numeric number, a missing requisition and a missing document are refused with rc 1 and
    // exact texts. "documento" without --documento and the unknown kind "factura" are usage errors
    // (rc 2) whose text is not checked.
    const struct {
        QStringList args;
        int rc;
        const char* message;
    } cases[] = {
        {{"reactivar", "orden", tdb.path(), "--empresa", "01", "--numero", "uno"},
         1,
         "Numero invalido : uno\n"},
        {{"reactivar", "requisicion", tdb.path(), "--empresa", "01", "--numero", "4"},
         1,
         "Requisicion 01   Numero 4 no existe\n"},
        {{"reactivar", "documento", tdb.path(), "--empresa", "01", "--numero", "4", "--documento", "EN"},
         1,
         "Documento 01 EN  Numero 4 no existe\n"},
        {{"reactivar", "documento", tdb.path(), "--empresa", "01", "--numero", "4"}, 2, nullptr},
        {{"reactivar", "factura", tdb.path(), "--empresa", "01", "--numero", "4"}, 2, nullptr},
    };
    for (const auto& c : cases) {
        const auto r = runCli(c.args);
        EXPECT_EQ(r.rc, c.rc) << c.args.join(' ').toStdString();
        if (c.message) {
            EXPECT_EQ(r.err, QString::fromLatin1(c.message));
        }
    }
}

TEST_F(OrderCommands, TheAnnulmentNeedsConfirmingAndIsNotDoneTwice) {
    const QStringList base = {"orden", "anular", tdb.path(), "--empresa", "01", "--numero", "1"};
    const QStringList before = rows("SELECT EMPRESA, LINEA, CANTIDAD, SUBTOTAL FROM ORDENCOMPRADETALLE "
                                    "ORDER BY EMPRESA, LINEA");
    // Without --confirmar the command asks for it with rc 2 and leaves every line as in the
    // snapshot.
    const auto asked = runCli(base);
    EXPECT_EQ(asked.rc, 2);
    EXPECT_TRUE(asked.err.contains(QStringLiteral("use --confirmar"))) << asked.err.toStdString();
    EXPECT_EQ(
        rows("SELECT EMPRESA, LINEA, CANTIDAD, SUBTOTAL FROM ORDENCOMPRADETALLE ORDER BY EMPRESA, LINEA"),
        before);

    const auto line = runCli(base + QStringList{"--linea", "2", "--confirmar"});
    ASSERT_EQ(line.rc, 0) << line.err.toStdString();
    EXPECT_EQ(line.out, QStringLiteral("Linea 2 de la Orden de Compra 1 anulada\n"));
    EXPECT_EQ(rows("SELECT EMPRESA, SUBTOTAL, NETO FROM ORDENCOMPRA ORDER BY EMPRESA"),
              QStringList({"01|5000|5000", "02|70|"}));

    // Annulling the whole order zeroes the quantity and subtotal of both of its lines. Company
    // 02's line for item 7 keeps 7 and 70.
    const auto whole = runCli(base + QStringList{"--confirmar"});
    ASSERT_EQ(whole.rc, 0) << whole.err.toStdString();
    EXPECT_EQ(
        rows("SELECT EMPRESA, LINEA, CANTIDAD, SUBTOTAL FROM ORDENCOMPRADETALLE ORDER BY EMPRESA, LINEA"),
        QStringList({"01|1|0|0", "01|2|0|0", "02|1|7|70"}));
    const auto again = runCli(base + QStringList{"--confirmar"});
    // A second annulment of the same order is refused with rc 1.
    EXPECT_EQ(again.rc, 1);
    EXPECT_EQ(again.err, QStringLiteral("Orden de Compra  A N U L A D A !!!\n"));
    const auto missing =
        runCli({"orden", "anular", tdb.path(), "--empresa", "03", "--numero", "1", "--confirmar"});
    // Company 03 has no order 1.
    EXPECT_EQ(missing.rc, 1);
    EXPECT_EQ(missing.err, QStringLiteral("Orden Compra no existe\n"));
}

// A partial receipt typed from a file, then the rest loaded from the order: each refreshes the
// order's received quantities of its company only and closes the order.
TEST_F(OrderCommands, AReceiptAgainstTheOrderRefreshesWhatWasReceived) {
    // The file line receives 4 of item 7 at 500. RECIBIDA becomes 4 only on order 1 of company 01,
    // and company 02's line for the same item stays 0. The order keeps STATUS 'C', and the new
    // movement records order 1 in ORDENCOMPRASALIDA with STATUS 'A'.
    const auto partial = runCli(receipt({"--orden", "1", "--lineas", write("parcial.txt", "7;4;500;0\n")}));
    ASSERT_EQ(partial.rc, 0) << partial.err.toStdString();
    EXPECT_EQ(rows("SELECT EMPRESA, LINEA, RECIBIDA FROM ORDENCOMPRADETALLE ORDER BY EMPRESA, LINEA"),
              QStringList({"01|1|4", "01|2|0", "02|1|0"}));
    EXPECT_EQ(rows("SELECT EMPRESA, STATUS FROM ORDENCOMPRA ORDER BY EMPRESA"), QStringList({"01|C", "02|"}));
    EXPECT_EQ(rows("SELECT CONSECUTIVO, ORDENCOMPRASALIDA, STATUS FROM MOVIMIENTO"), QStringList({"1|1|A"}));

    // Without --lineas the receipt loads both order lines for what is still pending: 10 - 4 = 6 of
    // item 7 and all 2 of item 8. Both lines end fully received.
    const auto rest = runCli(receipt({"--orden", "1"}));
    ASSERT_EQ(rest.rc, 0) << rest.err.toStdString();
    EXPECT_TRUE(rest.out.contains(QStringLiteral("Lineas cargadas de la Orden de Compra 1: 2")))
        << rest.out.toStdString();
    EXPECT_EQ(rows("SELECT PRODUCTO, CANTIDAD FROM MOVIMIENTODETALLE WHERE CONSECUTIVO = 2 ORDER BY LINEA"),
              QStringList({"7|6", "8|2"}));
    EXPECT_EQ(rows("SELECT EMPRESA, LINEA, RECIBIDA FROM ORDENCOMPRADETALLE ORDER BY EMPRESA, LINEA"),
              QStringList({"01|1|10", "01|2|2", "02|1|0"}));

    // An order the company does not have: told, and no header written.
    const auto missing = runCli(receipt({"--orden", "5"}));
    EXPECT_EQ(missing.rc, 1);
    EXPECT_EQ(missing.err, QStringLiteral("Orden de Compra No Existe\n"));
    // The count stays at the two receipts written above.
    EXPECT_EQ(rows("SELECT COUNT(*) FROM MOVIMIENTO"), QStringList({"2"}));
}

} // namespace
