// Writing a posting into the ledger: one transaction, only this document's rows replaced, a receivable
// with payments kept, nothing silent.

#include "accounting/LedgerWriter.h"
#include "accounting/AutomaticPosting.h"
#include "accounting/LedgerFixture.h"
#include "accounting/VoucherText.h"
#include "platform/db/Refusal.h"
#include "platform/db/Session.h"
#include "support/RowsAsText.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

using accounting::AutomaticPosting;
using accounting::LedgerWriter;
using test::DocHeader;

// Posting date for every test. With the header's 30-day term it gives the due date 2026-04-09.
const QDate kToday(2026, 3, 10);

DocHeader header(const char* documento, int numero) {
    DocHeader h;
    h.documento = QString::fromLatin1(documento);
    h.numero = numero;
    return h;
}

// A sale ZFV 1 with two lines and a purchase ZFC 1 of one unit, both for company ZC and customer
// 900. Each test posts them itself.
class Writing : public ::testing::Test {
  protected:
    void SetUp() override {
        // Sale total: 1000 + 171 + 2000 + 380 − 100 discount = 3451, the receivable's value below.
        f.document(header("ZFV", 1),
                   {{.producto = 1, .subtotal = 1000, .valorIva = 171, .valorDescuento = 100},
                    {.producto = 2, .subtotal = 2000, .valorIva = 380}});
        f.document(header("ZFC", 1), {{.producto = 1, .subtotal = 500, .cantidad = 1}});
    }
    accounting::PostingPlan post(const char* documento, int numero) {
        return AutomaticPosting::post(f.inventory(), f.ledger(), f.request("ZC", documento, numero), kToday);
    }
    int count(const char* sql) { return f.ledger().scalar(QString::fromLatin1(sql)).toInt(); }
    test::LedgerFixture f;
};

// Posting reports its steps in this order, writes a header with empty optional columns, and writes
// exactly the lines the plan holds. MIN over the 5 lines shows the columns they all share:
// customer 900, line cost centre CC1, currency 1, user 1, due date ten-to-the-term and date
// 2026-03-10.
TEST_F(Writing, TheLedgerHoldsThePlanWithTheFieldsEveryLineShares) {
    QStringList progress;
    const auto plan = AutomaticPosting::post(f.inventory(), f.ledger(), f.request("ZC", "ZFV", 1), kToday,
                                             [&](const QString& text) { progress << text; });
    EXPECT_EQ((QStringList{" Borrando Movimiento Contable ...", " Borrando Comprobante Contable ...",
                           " Refrescando Base de Datos ..."}),
              progress);
    EXPECT_EQ(QStringList{"ZC|ZFV|1|2026-03-10T00:00:00.000|||"},
              test::rowsAsText(f.ledger(), "SELECT * FROM COMPROBANTECONTABLE"));
    QStringList written;
    for (const auto& r : f.ledger().all("SELECT ITEM, CUENTA, TIPO, VALOR, DETALLE, DOCUMENTO, DOCUMENTO1 "
                                        "FROM MOVIMIENTOCONTABLE ORDER BY ITEM"))
        written << accounting::lineText({r.integer("ITEM"),
                                         r.text("CUENTA"),
                                         r.text("TIPO"),
                                         r.number("VALOR"),
                                         r.text("DETALLE"),
                                         r.text("DOCUMENTO"),
                                         r.text("DOCUMENTO1"),
                                         {},
                                         {}});
    EXPECT_EQ(accounting::linesText(plan.voucher), written);
    EXPECT_EQ(QStringList{"5|900|CC1|1|1||2026-04-09T00:00:00.000|2026-03-10T00:00:00.000"},
              test::rowsAsText(f.ledger(),
                               "SELECT COUNT(*), MIN(NIT), MIN(CODIGOCENTROCOSTO), MIN(CODIGOMONEDA), "
                               "MIN(CODIGOUSUARIO), MIN(PLACA), MIN(FECHAVENCIMIENTO), MIN(FECHA) "
                               "FROM MOVIMIENTOCONTABLE"));
    // The receivable's number joins the type and invoice 501. Its value and balance are both 3451.
    // The charged account is the customer's 130510, not the type's 130505, and salesperson 7 and
    // status G come from the stored document.
    EXPECT_EQ(QStringList{"1|ZC|ZFV|ZFV501|3451|3451|1|130510|7|900|Venta a: CLIENTE PRUEBA|S|N|1|G"},
              test::rowsAsText(f.ledger(),
                               "SELECT CONSECUTIVO, CODIGOCOMPANIA, CODIGOTIPODOCUMENTO, NUMERODOCUMENTO, "
                               "VALOR, APAGAR, NUMEROCUOTAS, CUENTACAUSADA, VENDEDOR, NITCLIENTE, "
                               "DETALLE, CAUSADO, NC, CODIGOMONEDA, STATUS FROM CXC"));
    // The third party is copied from the inventory's record of customer 900.
    EXPECT_EQ(QStringList{"900|1|CLIENTE PRUEBA|CALLE 1|555|c@x.co|S|11001"},
              test::rowsAsText(f.ledger(), "SELECT NIT, DV, RAZONSOCIAL, DIRECCION, TELEFONO, EMAIL, "
                                           "SUJETORETENCION, CODIGOCIUDAD FROM TERCEROS"));
}

// The extra rows share company or number with this document but differ in type or company, so a
// repeat posting must leave them alone. Afterwards ZC has ZFC's and ZNC's payables, CXC holds one
// ZFV and one ZDV row, and the three headers remain.
TEST_F(Writing, PostingAgainReplacesTheVoucherAndItsOpenItemsOnly) {
    post("ZFV", 1);
    post("ZFC", 1);
    // Another type's payable and receivable of the same number, and another company's voucher.
    f.ledger().execute("INSERT INTO CXP (CONSECUTIVO, CODIGOCOMPANIA, CODIGOTIPODOCUMENTO, VALOR) "
                       "VALUES (1, 'ZC', 'ZNC', 9)");
    f.ledger().execute("INSERT INTO CXC (CONSECUTIVO, CODIGOCOMPANIA, CODIGOTIPODOCUMENTO, VALOR) "
                       "VALUES (1, 'ZC', 'ZDV', 9)");
    f.ledger().execute(
        "INSERT INTO COMPROBANTECONTABLE (CODIGOCOMPANIA, CODIGOTIPOCOMPROBANTE, NUMEROCOMPROBANTE) "
        "VALUES ('ZX', 'ZFV', 1)");
    const QStringList before = f.ledgerState();
    post("ZFV", 1);
    post("ZFC", 1);
    EXPECT_EQ(2, count("SELECT COUNT(*) FROM CXP WHERE CODIGOCOMPANIA = 'ZC'"));
    EXPECT_EQ(1, count("SELECT COUNT(*) FROM CXP WHERE CODIGOTIPODOCUMENTO = 'ZNC'"));
    EXPECT_EQ(2, count("SELECT COUNT(*) FROM CXC"));
    EXPECT_EQ(1, count("SELECT COUNT(*) FROM CXC WHERE CODIGOTIPODOCUMENTO = 'ZFV'"));
    EXPECT_EQ(3, count("SELECT COUNT(*) FROM COMPROBANTECONTABLE"));
    // The same rows as before, but for the recording times.
    auto timeless = [](QStringList rows) {
        return rows.replaceInStrings(
            QRegularExpression("\\|\\d{4}-\\d\\d-\\d\\dT\\d\\d:\\d\\d:\\d\\d\\.\\d{3}"), "|T");
    };
    EXPECT_EQ(timeless(before), timeless(f.ledgerState()));
}

// With 2000 of 3451 paid and two payments recorded, a repeat posting keeps the receivable and its
// balance 1451 and warns instead. It still replaces the 5 voucher lines without doubling them.
TEST_F(Writing, AReceivableWithPaymentsIsKeptAndNotDoubled) {
    post("ZFV", 1);
    f.ledger().execute("UPDATE CXC SET APAGAR = 1451");
    f.ledger().execute("INSERT INTO CXCABONOS (CODIGOCOMPANIA, CONSECUTIVO) VALUES ('ZC', 1)");
    f.ledger().execute("INSERT INTO CXCABONOS (CODIGOCOMPANIA, CONSECUTIVO) VALUES ('ZC', 1)");
    const auto again = post("ZFV", 1);
    EXPECT_EQ(QStringList{LedgerWriter::kReceivableKept}, again.warnings);
    EXPECT_FALSE(again.receivable);
    EXPECT_EQ(QStringList{"1451"}, test::rowsAsText(f.ledger(), "SELECT APAGAR FROM CXC"));
    EXPECT_EQ(5, count("SELECT COUNT(*) FROM MOVIMIENTOCONTABLE"));
}

// The trigger refuses item 5, the last of the voucher's 5 lines. The refusal must name that line
// and carry the engine's message, and the earlier deletions must be undone with the rest.
TEST_F(Writing, AFailureHalfWayLeavesEveryLedgerRowAsItWas) {
    post("ZFV", 1);
    const QStringList before = f.ledgerState();
    // The ledger refuses the voucher's last line.
    f.ledger().execute("CREATE EXCEPTION LAST_LINE 'linea rechazada'");
    f.ledger().execute("CREATE TRIGGER REFUSE_LAST FOR MOVIMIENTOCONTABLE BEFORE INSERT AS BEGIN "
                       "IF (NEW.ITEM = 5) THEN EXCEPTION LAST_LINE; END");
    try {
        post("ZFV", 1);
        FAIL() << "posted";
    } catch (const db::Refusal& r) {
        EXPECT_TRUE(r.text().contains("grabando la línea 5 del comprobante")) << r.text().toStdString();
        EXPECT_TRUE(r.text().contains("linea rechazada")) << r.text().toStdString();
        EXPECT_FALSE(r.text().contains("Documento No tiene Detalle"));
    }
    EXPECT_EQ(before, f.ledgerState());
}

// A 16-character counter account makes the posting throw, and no ledger row is touched.
TEST_F(Writing, AnAccountTooWideFailsThePostingWhole) {
    f.inventory().execute(
        "UPDATE DOCUMENTOS SET CUENTACONTABLEV = '1305050000000001' WHERE DOCUMENTO = 'ZFV'");
    const QStringList before = f.ledgerState();
    EXPECT_THROW(post("ZFV", 1), db::Refusal);
    EXPECT_EQ(before, f.ledgerState());
}

// Another session holds an uncommitted update on the receivable. The repeat posting must fail
// while deleting it and leave everything as before. The holder rolls back before the final check.
TEST_F(Writing, ALockConflictFailsThePostingWhole) {
    post("ZFV", 1);
    const QStringList before = f.ledgerState();
    auto other = f.ledgerDb().attachAnother();
    db::Transaction holding(*other);
    other->execute("UPDATE CXC SET VALOR = VALOR");
    try {
        post("ZFV", 1);
        FAIL() << "posted";
    } catch (const db::Refusal& r) {
        EXPECT_TRUE(r.text().contains("borrando la cuenta por cobrar")) << r.text().toStdString();
    }
    holding.rollback();
    EXPECT_EQ(before, f.ledgerState());
}

// When TERCEROS refuses every insert, the posting still writes the 5 lines and the receivable, and
// reports the third party in a single warning.
TEST_F(Writing, AThirdPartyThatCannotBeRegisteredIsReportedAndTheVoucherWritten) {
    f.ledger().execute("CREATE EXCEPTION NO_THIRD_PARTIES 'terceros cerrado'");
    f.ledger().execute("CREATE TRIGGER REFUSE_THIRD_PARTIES FOR TERCEROS BEFORE INSERT AS BEGIN "
                       "EXCEPTION NO_THIRD_PARTIES; END");
    const auto plan = post("ZFV", 1);
    ASSERT_EQ(1, plan.warnings.size());
    EXPECT_TRUE(plan.warnings[0].startsWith("No se pudo registrar el tercero 900 en contabilidad: "))
        << plan.warnings[0].toStdString();
    EXPECT_EQ(0, count("SELECT COUNT(*) FROM TERCEROS"));
    EXPECT_EQ(5, count("SELECT COUNT(*) FROM MOVIMIENTOCONTABLE"));
    EXPECT_EQ(1, count("SELECT COUNT(*) FROM CXC"));
}

} // namespace
