// "cargar-pos" and "facturas-pos", run in process on the posting fixture (company ZC, sales type ZFV,
// items 1 and 2, customer 900) with files the tests write.

#include "accounting/LedgerFixture.h"
#include "platform/db/Session.h"
#include "support/CliRun.h"
#include "support/RowsAsText.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using test::runCli;

// Each test gets a fresh posting fixture and temporary directory, so files written by one test and
// rows loaded by it never reach another.
class PosCommands : public ::testing::Test {
  protected:
    // Writes the text as UTF-8 into the temporary directory and returns the full path for the
    // command line; whether the open succeeded is not checked.
    QString file(const QString& name, const QString& text) {
        const QString path = dir.filePath(name);
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        f.write(text.toUtf8());
        return path;
    }
    // Builds a "cargar-pos" call with both database paths, company ZC, document ZFV and date
    // 2026-03-10, then appends the caller's options after them.
    QStringList load(const QStringList& more) {
        return QStringList{"cargar-pos",
                           fx.inventoryDb().path(),
                           fx.ledgerDb().path(),
                           "--empresa",
                           "ZC",
                           "--documento",
                           "ZFV",
                           "--fecha",
                           "2026-03-10"} +
               more;
    }
    QTemporaryDir dir;
    test::LedgerFixture fx;
};

TEST_F(PosCommands, LoadsSalesThenReceiptsAndListsTheBalances) {
    // The totals follow from quantity times value with the IVA taken out of it: invoice 101 is
    // 2×580 = 1160 at 16% (IVA 185.6 shown as 186, subtotal 974) plus 3×1000 at 0%, giving
    // subtotal 3,974 and net 4,160; invoice 102 is 625 at 10% (IVA 62, subtotal 563).
    const QString sales =
        file("ventas.csv", "101;900;1;2;580;;16\r\n101;555;2;3;1000;;0\r\n102;555;1;1;625;;10\r\n");
    // "1,000" is read as 1000 and "2000.50" as 2000.50, so the receipts total 3,000.50 and leave
    // 4,160 − 3,000.50 = 1,159.50 owed on invoice 101, the balance the listing shows.
    const QString receipts = file("recaudo.csv", "101;;;;;;1,000\n101;;;;;;2000.50\n");
    auto r = runCli(load({"--ventas", sales, "--recibos", receipts, "--vendedor", "77", "--cargue", "3"}));
    ASSERT_EQ(0, r.rc) << r.err.toStdString();
    // Customer 555 appears on two lines but counts once among created customers, and invoice 101
    // keeps customer 900 from its first line, as the Nit column later shows.
    EXPECT_EQ("Factura 101: 2 líneas  Subtotal 3,974.00  Iva 186.00  Neto 4,160.00  contabilizada\n"
              "Factura 102: 1 líneas  Subtotal 563.00  Iva 62.00  Neto 625.00  contabilizada\n"
              "Ventas: 2 facturas, 3 líneas, 1 clientes creados\n"
              "Abono 1 a la factura 101: 1,000.00\n"
              "Abono 2 a la factura 101: 2,000.50\n"
              "Recaudo: 2 abonos por 3,000.50\n",
              r.out);
    // Two voucher rows after both files, matching the two invoices reported as contabilizada.
    EXPECT_EQ(2, fx.ledger().scalar("SELECT COUNT(*) FROM COMPROBANTECONTABLE").toInt());

    // "facturas-pos" reads the invoice document from PARAMETROSVENTAS; without such a row it exits
    // 1, as the next test checks on its own fixture.
    fx.inventory().execute(
        "INSERT INTO PARAMETROSVENTAS (DOCUMENTOCARGUE, DOCUMENTOFACTURA) VALUES ('ZFC', 'ZFV')");
    r = runCli({"facturas-pos", fx.inventoryDb().path()});
    ASSERT_EQ(0, r.rc) << r.err.toStdString();
    // Seller 77 comes from --vendedor, and customer 555, created by the load, carries the name
    // CREADO POS.
    EXPECT_EQ("Empresa;Factura;Fecha;Factura;Valor;Saldo;Nit;Nombre;Vendedor\n"
              "ZC;101;10/03/2026;101;4,160.00;1,159.50;900;CLIENTE PRUEBA;77\n"
              "ZC;102;10/03/2026;102;625.00;625.00;555;CREADO POS;77\n",
              r.out);
}

TEST_F(PosCommands, RefusalsNameTheLinesAndExitOneAndUsageExitsTwo) {
    const QString bad = file("malo.csv", "101;900;1;2;580;;16\n102;900;1;2;580;16\n");
    auto r = runCli(load({"--ventas", bad}));
    EXPECT_EQ(1, r.rc);
    EXPECT_EQ("Línea 2 del archivo de ventas: tiene 6 campos separados por \";\" y se esperan 7\n", r.err);
    EXPECT_EQ(0, fx.inventory().scalar("SELECT COUNT(*) FROM MOVIMIENTO").toInt());

    const QString good = file("bueno.csv", "101;900;1;1;100;;0\n");
    // --sin-contabilizar loads without posting; the same file loaded again is a duplicate invoice
    // and exits 1.
    ASSERT_EQ(0, runCli(load({"--ventas", good, "--sin-contabilizar"})).rc);
    r = runCli(load({"--ventas", good, "--sin-contabilizar"}));
    EXPECT_EQ(1, r.rc);
    EXPECT_EQ("La factura 101 ya existe\n", r.err);
    // --omitir-existentes turns the duplicate into a skipped invoice, exit 0 and zero counts.
    r = runCli(load({"--ventas", good, "--sin-contabilizar", "--omitir-existentes"}));
    EXPECT_EQ(0, r.rc);
    EXPECT_EQ("Factura 101: ya existe, omitida\nVentas: 0 facturas, 0 líneas, 0 clientes creados\n", r.out);

    // A receipt for an invoice never loaded is refused with its line number, company and document.
    r = runCli(load({"--recibos", file("r.csv", "109;;;;;;5\n")}));
    EXPECT_EQ(1, r.rc);
    EXPECT_EQ("Línea 1 del archivo de recaudo: la factura 109 no existe en la empresa ZC, documento ZFV\n",
              r.err);

    // Without the ledger path "cargar-pos" is a usage error; so are a call with neither --ventas
    // nor --recibos and one adding a day/month/year --fecha.
    r = runCli(
        {"cargar-pos", fx.inventoryDb().path(), "--empresa", "ZC", "--documento", "ZFV", "--ventas", good});
    EXPECT_EQ(2, r.rc);
    EXPECT_TRUE(r.err.startsWith("Falta la contabilidad")) << r.err.toStdString();
    EXPECT_EQ(2, runCli(load({})).rc);
    EXPECT_EQ(2, runCli(load({"--ventas", good, "--fecha", "10/03/2026"})).rc);
    // This fixture has no PARAMETROSVENTAS row, so the listing exits 1.
    EXPECT_EQ(1, runCli({"facturas-pos", fx.inventoryDb().path()}).rc);
}

TEST_F(PosCommands, AnUnreachableLedgerWritesNothing) {
    const QString sales = file("ventas.csv", "101;900;1;2;580;;16\n");
    // A ledger path that does not exist fails with exit 1 and leaves MOVIMIENTO empty: the
    // inventory side is not written when the ledger cannot be reached.
    const auto r = runCli({"cargar-pos", fx.inventoryDb().path(), dir.filePath("no-existe.fdb"), "--empresa",
                           "ZC", "--documento", "ZFV", "--ventas", sales});
    EXPECT_EQ(1, r.rc);
    EXPECT_EQ("No Existe Conexción con Contabilidad\n", r.err);
    EXPECT_EQ(0, fx.inventory().scalar("SELECT COUNT(*) FROM MOVIMIENTO").toInt());
}

} // namespace
