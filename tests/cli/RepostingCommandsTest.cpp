// "recontabilizar", "costo-ventas-diarias", "costo-ventas" and "ajuste-inflacion", run in process:
// what they print and how they exit.

#include "accounting/LedgerFixture.h"
#include "platform/db/Session.h"
#include "support/CliRun.h"

#include <gtest/gtest.h>

namespace {

using test::runCli;

// Each test starts from ZFV documents 2 and 3, one FV sale of 4 units of item 1 at cost 2.5, an
// adjustment document type ZAI, and every product with average value 1250.4 marked for inflation
// adjustment.
class BatchCommands : public ::testing::Test {
  protected:
    void SetUp() override {
        for (int n : {2, 3}) {
            test::DocHeader h;
            h.documento = QStringLiteral("ZFV");
            h.numero = n;
            h.fecha = QDate(2026, 3, 31);
            // Each ZFV document has a single line with subtotal 2000 and IVA 380, which give the
            // 2380.00 debits and credits "recontabilizar" reports for it.
            f.document(h, {{.producto = 1, .subtotal = 2000, .valorIva = 380, .cantidad = -2, .costo = 700}});
        }
        auto& s = f.inventory();
        s.execute(
            "INSERT INTO DOCUMENTOS (DOCUMENTO, NOMBRE, ENTRA, OPERADOR) VALUES ('FV', 'VENTA', 'V', 'R')");
        s.execute("INSERT INTO DOCUMENTOS (DOCUMENTO, NOMBRE, ENTRA, OPERADOR) VALUES ('ZAI', 'AJUSTES', "
                  "'E', 'S')");
        s.execute("UPDATE PRODUCTOS SET VALORPROMEDIO = 1250.4, AJUSTAINFLACION = 'S'");
        s.execute("INSERT INTO MOVIMIENTO (EMPRESA, DOCUMENTO, CONSECUTIVO, BODEGA, FECHA, CLIENTE) "
                  "VALUES ('ZC', 'FV', 1, 1, '2026-03-31 15:30', 900)");
        s.execute(
            "INSERT INTO MOVIMIENTODETALLE (EMPRESA, DOCUMENTO, CONSECUTIVO, LINEA, PRODUCTO, CANTIDAD, "
            "SUBTOTAL, COSTO, BODEGA) VALUES ('ZC', 'FV', 1, 1, 1, 4, 1000000, 2.5, 1)");
    }
    // Puts the inventory and ledger database paths right after the command name, ahead of the
    // options.
    test::CliRun ledgerCommand(const char* command, QStringList more) {
        return runCli(QStringList{QString::fromLatin1(command), f.inventoryDb().path(), f.ledgerDb().path()} +
                      more);
    }
    test::LedgerFixture f;
};

TEST_F(BatchCommands, RecontabilizarPrintsEachDocumentAndExitsOneWhenAnyFailed) {
    // The range 1 to 9 finds only documents 2 and 3; each prints its rule, 3 voucher lines and
    // balanced totals.
    auto r = ledgerCommand("recontabilizar", {"--documento", "ZFV", "--desde", "1", "--hasta", "9"});
    ASSERT_EQ(cli::kOk, r.rc) << r.err.toStdString();
    EXPECT_EQ("EMPRESA;DOCUMENTO;NUMERO;REGLA;LINEAS;DEBITOS;CREDITOS;RESULTADO\n"
              "ZC;ZFV;2;RecontabilizarDetallado;3;2380.00;2380.00;Ok!\n"
              "ZC;ZFV;3;RecontabilizarDetallado;3;2380.00;2380.00;Ok!\n"
              "Documentos 2: contabilizados 2, con error 0\n",
              r.out);

    // An abono row for consecutive 2 makes document 2 post with a notice that the receivable is
    // kept, while pointing document 3 at the absent item 99 makes it fail; one failure is enough
    // for exit kFailed even though document 2 is still posted.
    f.ledger().execute("INSERT INTO CXCABONOS (CODIGOCOMPANIA, CONSECUTIVO) VALUES ('ZC', 2)");
    f.inventory().execute(
        "UPDATE MOVIMIENTODETALLE SET PRODUCTO = 99 WHERE DOCUMENTO = 'ZFV' AND CONSECUTIVO = 3");
    r = ledgerCommand("recontabilizar",
                      {"--documento", "ZFV", "--desde", "2", "--hasta", "3", "--empresa", "ZC"});
    EXPECT_EQ(cli::kFailed, r.rc);
    EXPECT_EQ(
        "EMPRESA;DOCUMENTO;NUMERO;REGLA;LINEAS;DEBITOS;CREDITOS;RESULTADO\n"
        "ZC;ZFV;2;RecontabilizarDetallado;3;2380.00;2380.00;Ok! Aviso: la cuenta por cobrar tiene abonos: "
        "se conserva\n"
        "ZC;ZFV;3;;0;0.00;0.00;Error: El producto 99 de la línea 1 no existe\n"
        "Documentos 2: contabilizados 1, con error 1\n",
        r.out);

    // A range with no documents is an error on standard error, not an empty table.
    r = ledgerCommand("recontabilizar", {"--documento", "ZFV", "--desde", "7", "--hasta", "8"});
    EXPECT_EQ(cli::kFailed, r.rc);
    EXPECT_EQ("No hay documentos ZFV del 7 al 8\n", r.err);
    // A bound that is not a whole number is a usage error.
    r = ledgerCommand("recontabilizar", {"--documento", "ZFV", "--desde", "1", "--hasta", "2.5"});
    EXPECT_EQ(cli::kUsage, r.rc);
    EXPECT_TRUE(r.err.startsWith("--hasta debe ser un número entero")) << r.err.toStdString();
}

TEST_F(BatchCommands, TheCostVouchersArePrintedByAccountAndReplacedOnlyWhenConfirmed) {
    // The 5002.00 matches the FV sale's 4 units at the average 1250.4 (5001.6 shown rounded),
    // credited to 143505 and debited to 61352801.
    auto r = ledgerCommand("costo-ventas-diarias", {"--desde", "2026-03-01", "--hasta", "2026-03-31"});
    ASSERT_EQ(cli::kOk, r.rc) << r.err.toStdString();
    EXPECT_EQ("Comprobante CI 20260331 empresa ZC fecha 2026-03-31: 2 líneas, Debitos 5002.00 Creditos "
              "5002.00 Ok!\n"
              "CUENTA;TIPO;VALOR\n"
              "143505;C;5002.00\n"
              "61352801;D;5002.00\n",
              r.out);
    // A second run for the same period finds voucher CI 20260331, writes nothing and exits
    // kFailed; with --confirmar the same run replaces it and exits kOk.
    r = ledgerCommand("costo-ventas-diarias", {"--desde", "2026-03-01", "--hasta", "2026-03-31"});
    EXPECT_EQ(cli::kFailed, r.rc);
    EXPECT_EQ("El comprobante CI 20260331 de la empresa ZC ya existe (2 líneas). ¿Reemplazarlo?\n"
              "No se escribió nada: use --confirmar para reemplazarlo.\n",
              r.err);
    r = ledgerCommand("costo-ventas-diarias",
                      {"--desde", "2026-03-01", "--hasta", "2026-03-31", "--confirmar"});
    EXPECT_EQ(cli::kOk, r.rc) << r.err.toStdString();
    // February has no FV sales, so no voucher is written and the command fails.
    r = ledgerCommand("costo-ventas-diarias", {"--desde", "2026-02-01", "--hasta", "2026-02-28"});
    EXPECT_EQ(cli::kFailed, r.rc);
    EXPECT_EQ("No hay ventas FV del 01/02/2026 al 28/02/2026: no se escribió comprobante\n", r.err);

    // "costo-ventas" gives 10.00, matching the FV line's 4 units at cost 2.5, and debits the
    // account given by --cuenta-db.
    r = ledgerCommand("costo-ventas", {"--empresa", "ZC", "--documento", "FV", "--desde", "2026-03-01",
                                       "--hasta", "2026-03-31", "--cuenta-db", "613528"});
    ASSERT_EQ(cli::kOk, r.rc) << r.err.toStdString();
    EXPECT_EQ(
        "Comprobante CV1 202603 empresa ZC fecha 2026-03-31: 2 líneas, Debitos 10.00 Creditos 10.00 Ok!\n"
        "CUENTA;TIPO;VALOR\n"
        "14350101;C;10.00\n"
        "613528;D;10.00\n",
        r.out);
    // Missing --hasta and --cuenta-db is a usage error.
    r = ledgerCommand("costo-ventas", {"--empresa", "ZC", "--documento", "FV", "--desde", "2026-03-01"});
    EXPECT_EQ(cli::kUsage, r.rc);
}

TEST_F(BatchCommands, AjusteInflacionWritesTheDocumentOrSaysWhyNot) {
    // "ajuste-inflacion" takes only the inventory database, without the ledger.
    const QStringList base{
        "ajuste-inflacion", f.inventoryDb().path(), "--empresa", "ZC", "--documento", "ZAI"};
    // The document is dated 2026-04-01, the day after --fecha, with one line for item 1.
    auto r = runCli(base + QStringList{"--fecha", "2026-03-31"});
    ASSERT_EQ(cli::kOk, r.rc) << r.err.toStdString();
    EXPECT_EQ("Documento ZAI 1 empresa ZC fecha 2026-04-01\nLINEA;PRODUCTO;VALOR\n1;1;9972.00\nTermino "
              "Correctamente\n",
              r.out);
    // Repeating the date asks whether to adjust again and fails without --confirmar; confirming
    // with percentage 0.5 writes the next number, ZAI 2.
    r = runCli(base + QStringList{"--fecha", "2026-03-31"});
    EXPECT_EQ(cli::kFailed, r.rc);
    EXPECT_TRUE(r.err.startsWith("Ya existe el ajuste ZAI 1 del 31/03/2026. ¿Ajustar de nuevo?"))
        << r.err.toStdString();
    r = runCli(base + QStringList{"--fecha", "2026-03-31", "--confirmar", "--porcentaje", "0.5"});
    EXPECT_EQ(cli::kOk, r.rc) << r.err.toStdString();
    EXPECT_TRUE(r.out.startsWith("Documento ZAI 2 ")) << r.out.toStdString();
    // For 2025-01-01 no product qualifies: the command still exits kOk but writes no document.
    r = runCli(base + QStringList{"--fecha", "2025-01-01"});
    EXPECT_EQ(cli::kOk, r.rc);
    EXPECT_EQ("Ningún producto para ajustar: no se escribió documento\n", r.out);
    // A percentage that is not a number is a usage error.
    r = runCli(base + QStringList{"--fecha", "2026-03-31", "--porcentaje", "cero"});
    EXPECT_EQ(cli::kUsage, r.rc);
}

} // namespace
