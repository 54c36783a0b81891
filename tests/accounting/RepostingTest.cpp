// Re-posting a range of documents: the simpler lines of the re-posting rules, each document in a
// transaction of its own, failures listed and counted while the rest stay posted, only each
// document's own open items touched, and no voucher key written twice in one run.

#include "accounting/Reposting.h"
#include "accounting/LedgerFixture.h"
#include "platform/db/Refusal.h"
#include "platform/db/Session.h"
#include "support/RowsAsText.h"

#include <gtest/gtest.h>

namespace {

using accounting::Reposting;
using accounting::RepostingRequest;
using test::DocHeader;
using test::DocLine;

// Builds a header with only company, document type and number set; the fixture's defaults fill the
// rest.
DocHeader header(const char* empresa, const char* documento, int numero) {
    DocHeader h;
    h.empresa = QString::fromLatin1(empresa);
    h.documento = QString::fromLatin1(documento);
    h.numero = numero;
    return h;
}

// Gross 1000, discount 100 and VAT 171, so a re-posted sale shows a net item line of 900 and VAT
// of 171.
const std::vector<DocLine> kSaleLines{
    {.producto = 1, .subtotal = 1000, .valorIva = 171, .valorDescuento = 100}};

class RepostingTest : public ::testing::Test {
  protected:
    // An empty company reaches `Reposting::run` as an empty string, which the ordering test uses
    // to re-post every company.
    accounting::RepostingResult run(const char* documento, int desde, int hasta, const char* empresa = "",
                                    bool costOfSales = false) {
        return Reposting::run(
            f.inventory(), f.ledger(),
            {QString::fromLatin1(documento), desde, hasta, QString::fromLatin1(empresa), costOfSales});
    }
    // Reads one voucher's ledger lines in item order as pipe-joined text. The values are spliced
    // into the SQL with `arg`, so only the fixed test codes are passed.
    QStringList voucher(const char* compania, const char* tipo, int numero) {
        return test::rowsAsText(
            f.ledger(),
            QStringLiteral("SELECT ITEM, CUENTA, TIPO, VALOR, DETALLE, DOCUMENTO, DOCUMENTO1, "
                           "CODIGOCENTROCOSTO FROM MOVIMIENTOCONTABLE WHERE CODIGOCOMPANIA = '%1' "
                           "AND CODIGOTIPOCOMPROBANTE = '%2' AND NUMEROCOMPROBANTE = %3 ORDER BY ITEM")
                .arg(QString::fromLatin1(compania), QString::fromLatin1(tipo))
                .arg(numero));
    }
    QStringList rows(const char* sql) { return test::rowsAsText(f.ledger(), QString::fromLatin1(sql)); }
    test::LedgerFixture f;
};

// The counter line is 900 + 171 - 50 = 1021. The ledger date is the document's 2026-03-05, and the
// due date 2026-04-04 is 30 days after that date rather than after the invoice date.
TEST_F(RepostingTest, ASaleRepostsWithNetItemLinesEachWithItsVatOnTheDocumentDate) {
    DocHeader h = header("ZC", "ZFV", 1);
    h.fecha = QDate(2026, 3, 5); // the invoice date stays 10/03
    h.retencion = 50;
    f.document(h, kSaleLines);
    // The retention account is the document's company's.
    f.inventory().execute("UPDATE EMPRESAS SET CUENTARETENCIONV = '135599' WHERE EMPRESA = 'ZC'");
    const auto result = run("ZFV", 1, 1);
    ASSERT_EQ(1u, result.documents.size());
    const auto& d = result.documents[0];
    EXPECT_EQ("RecontabilizarDetallado", d.rule);
    EXPECT_EQ("Ok!", d.result());
    EXPECT_EQ((QStringList{"1|41350501|C|900|Venta de ITEM UNO a: CLIENTE PRUEBA|FV-501|FV-1|CC1",
                           "2|24080502|C|171|Iva a: CLIENTE PRUEBA|FV-501|FV-1|CC1",
                           "3|135599|D|50|Ret En Ventas a: CLIENTE PRUEBA|FV-501|FV-1|CC1",
                           "4|130510|D|1021|Venta a: CLIENTE PRUEBA|FV-501|FV-1|CC1"}),
              voucher("ZC", "ZFV", 1));
    EXPECT_EQ(QStringList{"2026-03-05T00:00:00.000|2026-04-04T00:00:00.000"},
              rows("SELECT DISTINCT FECHA, FECHAVENCIMIENTO FROM MOVIMIENTOCONTABLE"));
    // The receivable is written with VALOR and APAGAR both at the full 1021, and with the
    // customer's account 130510 in all three account columns.
    EXPECT_EQ(QStringList{"ZC|ZFV|1|FV-501|1021|1021|130510|130510|130510"},
              rows("SELECT CODIGOCOMPANIA, CODIGOTIPODOCUMENTO, CONSECUTIVO, NUMERODOCUMENTO, VALOR, APAGAR, "
                   "CUENTACAUSADA, CUENTADB, CUENTACR FROM CXC"));
    // The re-posting registers the third party in TERCERO.
    EXPECT_EQ(QStringList{"900|CLIENTE PRUEBA"}, rows("SELECT NIT, RAZONSOCIAL FROM TERCERO"));
    // The third party is expected in TERCERO only; TERCEROS must stay empty.
    EXPECT_TRUE(rows("SELECT NIT FROM TERCEROS").isEmpty());
    EXPECT_EQ("Documentos 1: contabilizados 1, con error 0", result.summary());
}

TEST_F(RepostingTest, APurchasePaysItsOwnPayableAndSparesEveryReceivable) {
    // The purchase's counter line takes the type's CUENTACONTABLEC, 220501, as its account.
    f.inventory().execute("UPDATE DOCUMENTOS SET CUENTACONTABLEC = '220501' WHERE DOCUMENTO = 'ZFC'");
    f.document(header("ZC", "ZFC", 1), {{.producto = 1, .subtotal = 500, .valorIva = 95, .cantidad = 1}});
    // The sale of the same number and company has a receivable; the Part's deletion by number and
    // company would have removed it.
    f.ledger().execute("INSERT INTO CXC (CONSECUTIVO, CODIGOCOMPANIA, CODIGOTIPODOCUMENTO, VALOR) "
                       "VALUES (1, 'ZC', 'ZFV', 9)");
    // This old payable of value 1 has the purchase's own key. After the run only the new payable
    // of 595 remains, so the document's existing payable is replaced.
    f.ledger().execute("INSERT INTO CXP (CONSECUTIVO, CODIGOCOMPANIA, CODIGOTIPODOCUMENTO, VALOR) "
                       "VALUES (1, 'ZC', 'ZFC', 1)");
    const auto result = run("ZFC", 1, 1);
    EXPECT_EQ("Ok!", result.documents.at(0).result());
    EXPECT_EQ((QStringList{"1|143505|D|500|Compra de ITEM UNO a: CLIENTE PRUEBA|FC-501|FC-1|CC1",
                           "2|24080501|D|95|Iva a: CLIENTE PRUEBA|FC-501|FC-1|CC1",
                           "3|220501|C|595|Compra a: CLIENTE PRUEBA|FC-501|FC-1|CC1"}),
              voucher("ZC", "ZFC", 1));
    EXPECT_EQ(QStringList{"ZFV|9"}, rows("SELECT CODIGOTIPODOCUMENTO, VALOR FROM CXC"));
    // The new payable has an empty CUENTACAUSADA and 220505 as its debit and credit accounts, not
    // the 220501 used on the voucher.
    EXPECT_EQ(QStringList{"FC-501|595||220505|220505"},
              rows("SELECT NUMERODOCUMENTO, VALOR, CUENTACAUSADA, CUENTADB, CUENTACR FROM CXP"));
}

// After the first posting, the receivable is marked as partly paid and given two payment rows. The
// second run must keep APAGAR at 71, report the warning, and still rewrite the three-line voucher.
TEST_F(RepostingTest, AReceivableWithPaymentsIsKeptAndNoneWritten) {
    f.document(header("ZC", "ZFV", 2), kSaleLines);
    run("ZFV", 2, 2);
    f.ledger().execute("UPDATE CXC SET APAGAR = 71");
    f.ledger().execute("INSERT INTO CXCABONOS (CODIGOCOMPANIA, CONSECUTIVO) VALUES ('ZC', 2)");
    f.ledger().execute("INSERT INTO CXCABONOS (CODIGOCOMPANIA, CONSECUTIVO) VALUES ('ZC', 2)");
    const auto result = run("ZFV", 2, 2);
    EXPECT_EQ("Ok! Aviso: la cuenta por cobrar tiene abonos: se conserva", result.documents.at(0).result());
    EXPECT_EQ(QStringList{"71"}, rows("SELECT APAGAR FROM CXC"));
    EXPECT_EQ(3u, voucher("ZC", "ZFV", 2).size());
}

TEST_F(RepostingTest, CreditNotesTakeTheProductionRuleNetAndWithoutDiscountLine) {
    // The 100 discount is netted into the lines, giving 900 on each side with no discount line.
    // The second note yields just a debit and a credit line.
    f.document(header("ZC", "ZNC", 1), {{.producto = 1, .subtotal = 1000, .valorDescuento = 100}});
    f.document(header("ZC", "ZNC", 2), {{.producto = 2, .subtotal = 300}});
    // A payable of the same key is not the production rule's to delete.
    f.ledger().execute("INSERT INTO CXP (CONSECUTIVO, CODIGOCOMPANIA, CODIGOTIPODOCUMENTO, VALOR) "
                       "VALUES (1, 'ZC', 'ZNC', 7)");
    const auto result = run("ZNC", 1, 2);
    ASSERT_EQ(2u, result.documents.size());
    EXPECT_EQ("RecontabilizarProduccion", result.documents[0].rule);
    EXPECT_EQ((QStringList{"1|52959501|D|900|muestras ITEM UNO|MU-501||CC1",
                           "2|143505|C|900|muestras ITEM UNO|MU-501||CC1"}),
              voucher("ZC", "ZNC", 1));
    EXPECT_EQ(2u, voucher("ZC", "ZNC", 2).size());
    // The payable of key ZC ZNC 1 survives the production rule with its value 7.
    EXPECT_EQ(QStringList{"7"}, rows("SELECT VALOR FROM CXP"));
}

TEST_F(RepostingTest, EveryCompanyOrOneInCompanyAndNumberOrder) {
    f.inventory().execute("UPDATE EMPRESAS SET CUENTARETENCIONV = '135598' WHERE EMPRESA = 'ZP'");
    // Documents are inserted in the order ZP 2, ZP 1, ZC 2, ZC 1, so the callback's order below
    // comes from the run's own sorting. A company's retention account is set only for ZP.
    for (const char* empresa : {"ZP", "ZC"})
        for (int n : {2, 1}) {
            DocHeader h = header(empresa, "ZFV", n);
            h.retencion = 10;
            f.document(h, kSaleLines);
        }
    f.document(header("ZC", "ZFV", 3), kSaleLines); // outside the range
    QStringList order;
    Reposting::run(
        f.inventory(), f.ledger(), {QStringLiteral("ZFV"), 1, 2, {}, false},
        [&](int index, int total, const movements::HeaderKey& k) {
            order << QStringLiteral("%1/%2 %3 %4").arg(index).arg(total).arg(k.empresa).arg(k.consecutivo);
            return true;
        });
    // ZC 3 lies outside 1 to 2 and is left out. Processing goes by company, then by number.
    EXPECT_EQ((QStringList{"0/4 ZC 1", "1/4 ZC 2", "2/4 ZP 1", "3/4 ZP 2"}), order);
    // Each document's retention goes to its own company's account.
    EXPECT_EQ(
        (QStringList{"ZC|135515", "ZP|135598"}),
        rows("SELECT DISTINCT CODIGOCOMPANIA, CUENTA FROM MOVIMIENTOCONTABLE WHERE DETALLE STARTING WITH "
             "'Ret En Ventas'"));
    // Re-posting ZC 1 to 3 adds only ZC 3's voucher to the four already there. The count of 5
    // shows that ZC 1 and ZC 2 were replaced, not written again.
    EXPECT_EQ(3u, run("ZFV", 1, 3, "ZC").documents.size());
    EXPECT_EQ(QStringList{"5"}, rows("SELECT COUNT(*) FROM COMPROBANTECONTABLE"));
}

TEST_F(RepostingTest, AFailingDocumentKeepsItsEarlierVoucherWhileTheRestArePosted) {
    for (int n : {1, 2, 3})
        f.document(header("ZC", "ZFV", n), kSaleLines);
    run("ZFV", 2, 2);
    const QStringList before = voucher("ZC", "ZFV", 2);
    // Changing document 2's subtotal means a successful re-post would alter its voucher. The
    // trigger refuses item 3 of voucher 2, so any rewrite of that document fails partway.
    f.inventory().execute("UPDATE MOVIMIENTODETALLE SET SUBTOTAL = 2000 WHERE CONSECUTIVO = 2");
    f.ledger().execute("CREATE EXCEPTION NO_DOS 'el dos no se contabiliza'");
    f.ledger().execute("CREATE TRIGGER REFUSE_DOS FOR MOVIMIENTOCONTABLE BEFORE INSERT AS BEGIN "
                       "IF (NEW.NUMEROCOMPROBANTE = 2 AND NEW.ITEM = 3) THEN EXCEPTION NO_DOS; END");
    const auto result = run("ZFV", 1, 3);
    ASSERT_EQ(3u, result.documents.size());
    EXPECT_FALSE(result.documents[0].failed());
    EXPECT_TRUE(result.documents[1].failed());
    EXPECT_TRUE(result.documents[1].result().startsWith("Error: "))
        << result.documents[1].result().toStdString();
    EXPECT_TRUE(result.documents[1].error.contains("el dos no se contabiliza"))
        << result.documents[1].error.toStdString();
    // The error text may span lines, but the result shown per document must stay on one line.
    EXPECT_FALSE(result.documents[1].result().contains('\n'));
    EXPECT_FALSE(result.documents[2].failed());
    // The failed document's earlier voucher is unchanged, so its partial rewrite was rolled back.
    EXPECT_EQ(before, voucher("ZC", "ZFV", 2));
    EXPECT_EQ(3u, voucher("ZC", "ZFV", 3).size());
    EXPECT_EQ(1, result.failures());
    EXPECT_EQ("Documentos 3: contabilizados 2, con error 1", result.summary());
}

// ZQ books into ZC, so both ZFV 4 documents map to ZC's voucher ZFV 4. The second document is
// refused and names the first.
TEST_F(RepostingTest, ASecondDocumentOfTheSameVoucherKeyIsAnErrorNamingTheFirst) {
    // ZQ keeps its books in ZC's.
    f.inventory().execute(
        "INSERT INTO EMPRESAS (EMPRESA, NOMBRE, EMPRESACONTABILIZA) VALUES ('ZQ', 'OTRA', 'ZC')");
    f.document(header("ZC", "ZFV", 4), kSaleLines);
    f.document(header("ZQ", "ZFV", 4), {{.producto = 2, .subtotal = 700}});
    const auto result = run("ZFV", 4, 4);
    ASSERT_EQ(2u, result.documents.size());
    EXPECT_FALSE(result.documents[0].failed());
    EXPECT_EQ("Error: El comprobante ZFV 4 de la empresa ZC ya lo escribió el documento ZC ZFV 4 en esta "
              "corrida; no se reemplaza",
              result.documents[1].result());
    // The kept first line is ZC's 900 sale, not ZQ's 700.
    EXPECT_EQ("1|41350501|C|900|Venta de ITEM UNO a: CLIENTE PRUEBA|FV-501|FV-4|CC1",
              voucher("ZC", "ZFV", 4)[0]);
}

TEST_F(RepostingTest, TheRunStopsBetweenDocumentsWhenCancelled) {
    for (int n : {1, 2, 3})
        f.document(header("ZC", "ZFV", n), kSaleLines);
    // The callback returns true for index 0 and false at index 1. The run therefore posts one
    // document, then reports that it was cancelled.
    const auto result = Reposting::run(f.inventory(), f.ledger(), {QStringLiteral("ZFV"), 1, 3, {}, false},
                                       [](int index, int, const movements::HeaderKey&) { return index < 1; });
    EXPECT_TRUE(result.cancelled);
    EXPECT_EQ(1u, result.documents.size());
    EXPECT_EQ(QStringList{"1"}, rows("SELECT COUNT(*) FROM COMPROBANTECONTABLE"));
}

TEST(RepostingRange, ANumberThatIsNotWholeIsRefusedNamingItsField) {
    // Surrounding spaces are accepted. An empty string, a decimal, a word, and a value beyond the
    // range of `int` are each refused, with text beginning with the field's name.
    EXPECT_EQ(12, Reposting::number(" 12 ", Reposting::kFrom));
    for (const char* typed : {"", "1.5", "doce", "99999999999"}) {
        try {
            Reposting::number(QString::fromLatin1(typed), Reposting::kTo);
            ADD_FAILURE() << typed;
        } catch (const db::Refusal& r) {
            EXPECT_TRUE(r.text().startsWith("Nùmero Final")) << r.text().toStdString();
        }
    }
}

} // namespace
