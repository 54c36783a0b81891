// The item and third-party commands as an administrator runs them: what each prints, that a refusal
// exits non-zero and writes nothing, and that the counting forms change nothing without --confirmar.

#include "support/CliRun.h"
#include "support/TestDatabase.h"
#include "support/TestLedger.h"

#include <gtest/gtest.h>

namespace {

// Fixture giving each test a fresh inventory database and ledger. The commands take their database
// paths right after the command word, and the helpers insert them there.
class MasterCommandsTest : public ::testing::Test {
  protected:
    test::TestDatabase tdb;
    test::TestLedger ledger;
    db::Session& s = tdb.session();

    // Inserts the inventory path at index 1, just after the command name, so callers pass only the
    // command and its options.
    test::CliRun run(QStringList args) {
        args.insert(1, tdb.path());
        return test::runCli(args);
    }
    // Inserts the inventory path at index 1 and the ledger path at index 2, giving "command
    // inventory ledger options".
    test::CliRun runWithLedger(QStringList args) {
        args.insert(1, tdb.path());
        args.insert(2, ledger.path());
        return test::runCli(args);
    }
    // Reads the single value of the query as an int. Tests use it to check what a command wrote,
    // or that it wrote nothing.
    int count(const char* sql) { return s.scalar(QString::fromLatin1(sql)).toInt(); }
};

TEST_F(MasterCommandsTest, ItemsPricesAndAccounts) {
    auto r = run({"producto", "--grupo", "01", "--subgrupo", "3", "--producto", "7", "--nombre",
                  "TUERCA 1/2' ZINC", "--precio-compra", "580", "--iva", "16", "--empacada", "12"});
    ASSERT_EQ(r.rc, 0) << r.err.toStdString();
    EXPECT_EQ(r.out, QStringLiteral("Producto 01-3-7 creado\n"));
    // A second item with the same name is refused with rc 1 and the exact message, and PRODUCTOS
    // still holds only the first item.
    r = run(
        {"producto", "--grupo", "01", "--subgrupo", "3", "--producto", "8", "--nombre", "TUERCA 1/2' ZINC"});
    EXPECT_EQ(r.rc, 1);
    EXPECT_EQ(r.err, QStringLiteral("Nombre del Producto Ya Existe [TUERCA 1/2' ZINC]\n"));
    EXPECT_EQ(count("SELECT COUNT(*) FROM PRODUCTOS"), 1);

    // The item carries IVA 16, so a counter price of 1000 prints as 1160 (1000 plus 16%).
    // --recalcular then reprints the same three values.
    r = run({"producto-precio", "--producto", "7", "--unidad", "UN", "--mostrador", "1000"});
    ASSERT_EQ(r.rc, 0) << r.err.toStdString();
    EXPECT_EQ(r.out, QStringLiteral("Mostrador 1160  Indice 0.5  Empresa 1201\n"));
    r = run({"producto-precio", "--producto", "7", "--unidad", "UN", "--recalcular"});
    EXPECT_EQ(r.out, QStringLiteral("Mostrador 1160  Indice 0.5  Empresa 1201\n"));
    // An index of 0 is refused with rc 1 and the stored counter price stays 1160. Giving --indice
    // together with --recalcular is a usage error (rc 2).
    r = run({"producto-precio", "--producto", "7", "--unidad", "UN", "--indice", "0"});
    EXPECT_EQ(r.rc, 1);
    EXPECT_EQ(r.err, QStringLiteral("El Indice Utilidad no puede ser cero\n"));
    EXPECT_EQ(s.scalar(QStringLiteral("SELECT VALORVENTAMOSTRADOR FROM PRODUCTOSVALORVENTA")).toDouble(),
              1160);
    EXPECT_EQ(
        run({"producto-precio", "--producto", "7", "--unidad", "UN", "--indice", "1", "--recalcular"}).rc, 2);

    // Adds a second item in the same group and subgroup. producto-cuenta for item 7 is then
    // expected to count 2 items.
    run({"producto", "--grupo", "01", "--subgrupo", "3", "--producto", "9", "--nombre", "OTRO"});
    // Without --confirmar the command only counts: it prints 2 and leaves the column unchanged.
    // The column name is given in lower case here and in upper case below, and both forms are
    // accepted.
    r = run({"producto-cuenta", "--producto", "7", "--columna", "cuentacontablec", "--nueva", "143599"});
    EXPECT_EQ(r.out, QStringLiteral("2 productos\n"));
    EXPECT_EQ(count("SELECT COUNT(*) FROM PRODUCTOS WHERE CUENTACONTABLEC = '143599'"), 0);
    // With --confirmar, both counted items get the new account.
    r = run({"producto-cuenta", "--producto", "7", "--columna", "CUENTACONTABLEC", "--nueva", "143599",
             "--confirmar"});
    EXPECT_EQ(r.out, QStringLiteral("2 productos\n2 productos cambiados\n"));
    EXPECT_EQ(count("SELECT COUNT(*) FROM PRODUCTOS WHERE CUENTACONTABLEC = '143599'"), 2);
    // The column CUENTACONTABLECOSTO is rejected as a usage error (rc 2).
    EXPECT_EQ(
        run({"producto-cuenta", "--producto", "7", "--columna", "CUENTACONTABLECOSTO", "--nueva", "1"}).rc,
        2);
}

TEST_F(MasterCommandsTest, ThirdPartiesTheLedgerAndTheNitCorrection) {
    // Creating a third party with the ledger path also registers it in the ledger. A second call
    // for the same Nit modifies it and reports that the ledger already had it.
    auto r = runWithLedger({"tercero", "--nit", "900", "--nombre", "Nueve Cientos", "--ciudad", "BOGOTA"});
    ASSERT_EQ(r.rc, 0) << r.err.toStdString();
    EXPECT_EQ(r.out, QStringLiteral("Tercero 900 creado\nRegistrado en contabilidad\n"));
    r = runWithLedger({"tercero", "--nit", "900", "--telefono", "555"});
    EXPECT_EQ(r.out, QStringLiteral("Tercero 900 modificado\nYa estaba en contabilidad\n"));
    // A third party with this seller Nit is refused with rc 1 and nothing is written, so
    // PROVEEDORES still holds only Nit 900.
    r = runWithLedger({"tercero", "--nit", "901", "--nombre", "X", "--vendedor", "800100200"});
    EXPECT_EQ(r.rc, 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM PROVEEDORES"), 1);

    // Inserts a third party straight into the ledger. The sync that follows is expected to report
    // one added and one that already existed.
    ledger.session().execute(
        QStringLiteral("INSERT INTO TERCEROS (NIT, RAZONSOCIAL) VALUES (5, 'DE CONTABILIDAD')"));
    r = runWithLedger({"terceros-contabilidad"});
    EXPECT_EQ(r.rc, 0) << r.err.toStdString();
    EXPECT_EQ(r.out, QStringLiteral("1 terceros agregados, 1 ya existían\n"));

    // Two FV documents of company 01, numbered 1 and 2, both on client 999. This is the wrong Nit
    // the next commands correct.
    for (int i = 1; i <= 2; ++i)
        s.execute(
            QStringLiteral("INSERT INTO MOVIMIENTO (EMPRESA, DOCUMENTO, CONSECUTIVO, BODEGA, CLIENTE) VALUES "
                           "('01', 'FV', ?, 1, 999)"),
            {i});
    // Without --confirmar, tercero-cambiar only counts the documents and leaves CLIENTE at 999.
    r = run({"tercero-cambiar", "--errado", "999", "--correcto", "900"});
    EXPECT_EQ(r.out, QStringLiteral("2 documentos con el Nit 999\n"));
    EXPECT_EQ(count("SELECT COUNT(*) FROM MOVIMIENTO WHERE CLIENTE = 999"), 2);
    r = run({"tercero-cambiar", "--errado", "999", "--correcto", "900", "--confirmar"});
    EXPECT_EQ(r.out, QStringLiteral("2 documentos con el Nit 999\n2 documentos cambiados\n"));
    // A non-numeric wrong Nit is refused with rc 1 before anything changes, and both documents
    // stay on 900.
    r = run({"tercero-cambiar", "--errado", "9x", "--correcto", "900", "--confirmar"});
    EXPECT_EQ(r.rc, 1);
    EXPECT_EQ(r.err, QStringLiteral("El Nit Errado [9x] no es un número\n"));
    EXPECT_EQ(count("SELECT COUNT(*) FROM MOVIMIENTO WHERE CLIENTE = 900"), 2);
}

} // namespace
