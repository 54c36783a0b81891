// "create-ledger", "contabilizar" and the demo ledger, run in process.

#include "accounting/AutomaticPosting.h"
#include "accounting/LedgerFixture.h"
#include "movements/DocumentCompletion.h"
#include "platform/db/Refusal.h"
#include "platform/db/Session.h"
#include "schema/LedgerSchema.h"
#include "support/CliRun.h"

#include <QSet>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using test::runCli;

// Fixture that writes three ZFV sale documents into the fixture's inventory before each test. The
// header h is reused and only changed field by field, so documents 2 and 3 keep documento "ZFV"
// and every field not set again.
class Contabilizar : public ::testing::Test {
  protected:
    void SetUp() override {
        test::DocHeader h;
        h.documento = QStringLiteral("ZFV");
        // Document 1 has two lines with subtotals of 1000 and 2000, IVA of 171 and 380 (551
        // together) and a discount of 100 on the first line. The posting test expects credits of
        // 1000, 2000 and 551, a debit of 100, and a receivable of 3000 + 551 - 100 = 3451.
        f.document(h, {{.producto = 1, .subtotal = 1000, .valorIva = 171, .valorDescuento = 100},
                       {.producto = 2, .subtotal = 2000, .valorIva = 380}});
        h.numero = 2;
        // A plazo of 0 makes document 2 the cash sale. The receipt test expects a cash receipt to
        // be offered for it, for 1000 + 190 = 1190.
        h.plazo = 0;
        f.document(h, {{.producto = 1, .subtotal = 1000, .valorIva = 190}});
        h.numero = 3;
        // Document 3 adds a freight of 1000 and has no IVA on its line. The unbalanced-voucher
        // test expects its voucher to carry 2190 in debits against 2000 in credits.
        h.flete = 1000;
        h.plazo = 30;
        f.document(h, {{.producto = 1, .subtotal = 1000}});
    }
    // Runs "contabilizar" in process against the fixture's inventory and ledger files, for company
    // ZC and document type ZFV. The list in more is appended after these, so each test passes only
    // the document number and its own options.
    test::CliRun post(QStringList more) {
        return runCli(QStringList{"contabilizar", f.inventoryDb().path(), f.ledgerDb().path(), "--empresa",
                                  "ZC", "--documento", "ZFV"} +
                      more);
    }
    test::LedgerFixture f;
};

// Debits are 100 + 3451 and credits are 1000 + 2000 + 551, so both total 3551 and the line ends in
// "Ok!". The due date 2026-04-09 is thirty days after the voucher date.
TEST_F(Contabilizar, PrintsTheVoucherItsTotalsAndTheOpenItem) {
    const auto r = post({"--numero", "1"});
    ASSERT_EQ(cli::kOk, r.rc) << r.err.toStdString();
    EXPECT_EQ("Comprobante ZFV 1 empresa ZC fecha 2026-03-10 regla ContabilizarDetallado\n"
              "ITEM;CUENTA;TIPO;VALOR;DETALLE;DOCUMENTO;DOCUMENTO1\n"
              "1;41350501;C;1000.00;Venta de ITEM UNO a: CLIENTE PRUEBA;FV501;FV1\n"
              "2;53053501;D;100.00;Descuento a: CLIENTE PRUEBA;FV501;FV1\n"
              "3;41350501;C;2000.00;Venta de ITEM DOS a: CLIENTE PRUEBA;FV501;FV1\n"
              "4;24080503;C;551.00;Iva a: CLIENTE PRUEBA;FV501;FV1\n"
              "5;130505;D;3451.00;Venta a: CLIENTE PRUEBA;FV501;FV1\n"
              "Total Debitos 3551.00 Creditos 3551.00 Ok!\n"
              "Cuenta por cobrar ZFV501 3451.00 vence 2026-04-09\n",
              r.out);
}

TEST_F(Contabilizar, AnUnbalancedVoucherIsWrittenAndMarkedForReview) {
    const auto r = post({"--numero", "3"});
    ASSERT_EQ(cli::kOk, r.rc) << r.err.toStdString();
    // The totals differ by 190, yet the command still returns kOk and flags the voucher
    // "(Revisar!)" rather than refusing it.
    EXPECT_TRUE(r.out.contains("Total Debitos 2190.00 Creditos 2000.00 (Revisar!)\n")) << r.out.toStdString();
    // The unbalanced voucher is kept: after this single posting the test expects three rows in
    // MOVIMIENTOCONTABLE.
    EXPECT_EQ(3, f.ledger().scalar("SELECT COUNT(*) FROM MOVIMIENTOCONTABLE").toInt());
}

TEST_F(Contabilizar, ACashSaleWritesTheReceiptWhenAskedAndRefusesAnExistingNumberUntouched) {
    auto r = post({"--numero", "2"});
    ASSERT_EQ(cli::kOk, r.rc);
    // Without --recibo the receipt is only offered. The next call adds --recibo and writes receipt
    // ZRC 1 for the 1190 total.
    EXPECT_TRUE(r.out.endsWith("Recibo de Caja: se ofrece\n")) << r.out.toStdString();
    r = post({"--numero", "2", "--recibo"});
    ASSERT_EQ(cli::kOk, r.rc) << r.err.toStdString();
    EXPECT_TRUE(r.out.endsWith("Recibo de Caja: se ofrece\nRecibo de Caja ZRC 1 por 1190.00\n"))
        << r.out.toStdString();
    // The snapshot is taken once receipt 1 exists. The third call asks for number 1 again, must
    // end in kFailed, and must leave every ledger row as it was.
    const QStringList before = f.ledgerState();
    r = post({"--numero", "2", "--recibo", "--recibo-numero", "1"});
    EXPECT_EQ(cli::kFailed, r.rc);
    EXPECT_EQ("El recibo de caja 1 ya existe\n", r.err);
    EXPECT_EQ(before, f.ledgerState());
}

TEST_F(Contabilizar, RefusalsAndFailuresLeaveTheLedgerUntouched) {
    // Document 1 is posted once before the snapshot, so each refusal below is checked against a
    // ledger that already holds a voucher.
    post({"--numero", "1"});
    const QStringList before = f.ledgerState();
    const struct {
        QStringList args;
        int rc;
        QString err;
    } cases[] = {
        {{"--numero", "9"}, cli::kFailed, "El documento ZC ZFV 9 no existe\n"},
        {{"--numero", "x"}, cli::kUsage, "La opción --numero debe ser un número entero positivo: x"},
        {{"--numero", "1", "--hoy", "10/03/2026"},
         cli::kUsage,
         "La opción --hoy debe ser una fecha AAAA-MM-DD"},
        {{"--numero", "1", "--recibo-numero", "3"}, cli::kUsage, "--recibo-numero va con --recibo"},
    };
    // The cases are a missing document, a non-numeric number, a date in the wrong format and
    // --recibo-numero without --recibo. SCOPED_TRACE tags any failure with the case's arguments.
    // Only the start of stderr is compared.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args.join(" ").toStdString());
        const auto r = post(c.args);
        EXPECT_EQ(c.rc, r.rc);
        EXPECT_TRUE(r.err.startsWith(c.err)) << r.err.toStdString();
    }
    f.inventory().execute(
        "UPDATE DOCUMENTOS SET CUENTACONTABLEV = '1305050000000001' WHERE DOCUMENTO = 'ZFV'");
    const auto r = post({"--numero", "1"});
    EXPECT_EQ(cli::kFailed, r.rc);
    EXPECT_TRUE(
        r.err.startsWith("No se contabilizó el documento: falló grabando la línea 5 del comprobante."))
        << r.err.toStdString();
    EXPECT_EQ(before, f.ledgerState());
    // The demo test below plans only types whose CUENTAS is 'S' or 'I'. With 'N' the test expects
    // posting document 1 to fail.
    f.inventory().execute("UPDATE DOCUMENTOS SET CUENTAS = 'N' WHERE DOCUMENTO = 'ZFV'");
    EXPECT_EQ(cli::kFailed, post({"--numero", "1"}).rc);
}

TEST(CreateLedger, MakesAStandInLedgerAndRefusesOtherDatabases) {
    QTemporaryDir dir;
    const QString path = dir.filePath("contabilidad.fdb");
    // The first run creates the ledger at version 1. The second run on the same file reports that
    // it is up to date instead of failing.
    auto r = runCli({"create-ledger", path, "--demo"});
    ASSERT_EQ(cli::kOk, r.rc) << r.err.toStdString();
    EXPECT_EQ(QStringLiteral("Contabilidad creada: %1 (versión 1).\n").arg(path), r.out);
    r = runCli({"create-ledger", path, "--demo"});
    EXPECT_EQ("La contabilidad ya está al día (versión 1).\n", r.out);

    // An inventory database is refused with kFailed and a message naming it as inventory.
    test::TestDatabase inventory;
    r = runCli({"create-ledger", inventory.path()});
    EXPECT_EQ(cli::kFailed, r.rc);
    EXPECT_TRUE(r.err.contains("es una base de datos de inventarios")) << r.err.toStdString();

    // A ledger that already has its own COMPROBANTECONTABLE table is refused as another program's
    // ledger. The last check shows it is still classified as LedgerKind::Real after the refusal.
    test::TestLedger real(0);
    real.session().execute("CREATE TABLE COMPROBANTECONTABLE (CODIGOCOMPANIA CHAR(5))");
    r = runCli({"create-ledger", real.path()});
    EXPECT_EQ(cli::kFailed, r.rc);
    EXPECT_TRUE(r.err.contains("es la contabilidad de otro programa")) << r.err.toStdString();
    EXPECT_EQ(schema::LedgerKind::Real, schema::ledgerKind(real.session()));
}

// The demo posts on a fresh machine: every document of a type that posts plans a voucher whose
// accounts are on the demo ledger's account plan and whose voucher type the ledger knows.
TEST(DemoLedger, HoldsEveryAccountAndVoucherTypeTheDemoPostsTo) {
    QTemporaryDir dir;
    const QString base = dir.filePath("demo.fdb");
    const auto r = runCli({"demo", base});
    ASSERT_EQ(cli::kOk, r.rc) << r.err.toStdString();
    // The demo writes its ledger as contabilidad.fdb in the same directory as the inventory base.
    // Both files are then attached directly so their contents can be checked.
    ASSERT_TRUE(r.out.contains("Contabilidad de demostración: " + dir.filePath("contabilidad.fdb")));
    db::ConnectionParams p;
    p.database = base;
    auto inventory = db::Session::attach(p);
    p.database = dir.filePath("contabilidad.fdb");
    auto ledger = db::Session::attach(p);
    QSet<QString> plan, types;
    for (const auto& row : ledger->all("SELECT CUENTA FROM PLANUNICOCUENTAS"))
        plan.insert(row.at(0).toString());
    // Company and voucher-type codes are joined in SQL and every blank is removed. This lets
    // fixed-width, blank-padded CHAR values match the unpadded compania and tipo strings of a
    // planned voucher.
    for (const auto& row :
         ledger->all("SELECT CODIGOCOMPANIA || '/' || CODIGOTIPOCOMPROBANTE FROM TIPOCOMPROBANTE"))
        types.insert(row.at(0).toString().remove(' '));
    EXPECT_GT(ledger->scalar("SELECT COUNT(*) FROM TERCEROS").toInt(), 0);
    int planned = 0;
    // Only documents whose type has CUENTAS 'S' or 'I' are checked. Each one becomes a posting
    // request and is planned for its own date. plan receives only the inventory session, never the
    // ledger.
    for (const auto& doc :
         inventory->all("SELECT M.EMPRESA, M.DOCUMENTO, M.CONSECUTIVO FROM MOVIMIENTO M JOIN "
                        "DOCUMENTOS D ON D.DOCUMENTO = M.DOCUMENTO WHERE D.CUENTAS IN ('S', 'I')")) {
        const movements::HeaderKey key{doc.text("EMPRESA"), doc.text("DOCUMENTO"),
                                       doc.integer("CONSECUTIVO")};
        SCOPED_TRACE(
            QStringLiteral("%1 %2 %3").arg(key.empresa, key.documento).arg(key.consecutivo).toStdString());
        const auto request = movements::DocumentCompletion::postingRequest(*inventory, key, true);
        const auto result = accounting::AutomaticPosting::plan(*inventory, request, request.fecha.date());
        // A document that plans no posting is skipped and is not counted toward planned.
        if (!result.posts()) continue;
        ++planned;
        EXPECT_TRUE(types.contains(result.voucher.key.compania + "/" + result.voucher.key.tipo));
        for (const auto& line : result.voucher.lines)
            EXPECT_TRUE(plan.contains(line.cuenta))
                << line.cuenta.toStdString() << " " << line.detalle.toStdString();
        if (result.receipt) {
            EXPECT_TRUE(types.contains(result.receipt->compania + "/" + result.receipt->tipo));
        }
    }
    // Keeps the test from passing with nothing checked: more than 50 documents must have planned a
    // voucher.
    EXPECT_GT(planned, 50);
}

} // namespace
