// The cash receipt of a cash sale: its number, its voucher and RC row, and what happens when the
// number is taken.

#include "accounting/CashReceipt.h"
#include "accounting/AutomaticPosting.h"
#include "accounting/LedgerFixture.h"
#include "accounting/VoucherText.h"
#include "platform/db/Refusal.h"
#include "platform/db/Session.h"
#include "support/RowsAsText.h"

#include <gtest/gtest.h>

namespace {

using accounting::CashReceipt;

// Each test starts from one ZFV cash sale with a term of 0 instead of the header's default of 30.
// Its single line has a subtotal of 1000, VAT of 190 and cost centre CC9. The sale is posted on
// 2026-03-10, and the test keeps the receipt offer that the posting plan returns.
class Receipt : public ::testing::Test {
  protected:
    void SetUp() override {
        test::DocHeader h;
        h.documento = QStringLiteral("ZFV");
        h.plazo = 0;
        f.document(
            h, {{.producto = 1, .subtotal = 1000, .valorIva = 190, .centroCostos = QStringLiteral("CC9")}});
        const auto plan = accounting::AutomaticPosting::post(f.inventory(), f.ledger(),
                                                             f.request("ZC", "ZFV", 1), QDate(2026, 3, 10));
        // The offer is optional in the plan; without it every test below would read an empty
        // offer, so the fixture stops here.
        ASSERT_TRUE(plan.receipt);
        offer = *plan.receipt;
    }
    // RC rows as "number|value" in number order, so a test can see which receipts exist and which
    // value each one holds.
    QStringList receipts() {
        return test::rowsAsText(f.ledger(), "SELECT NUMERORECIBOCAJA, VALOR FROM RC ORDER BY 1");
    }
    test::LedgerFixture f;
    accounting::ReceiptOffer offer;
};

// On an empty RC the proposal is 1, and a write with no typed number takes that number and returns
// it. Only then does the proposal move on to 2.
TEST_F(Receipt, TheProposalIsTheNextNumberAndTheReceiptIsWrittenWhole) {
    EXPECT_EQ(1, CashReceipt::proposal(f.ledger(), offer));
    EXPECT_EQ(1, CashReceipt::write(f.ledger(), offer, std::nullopt, false));
    EXPECT_EQ(2, CashReceipt::proposal(f.ledger(), offer));
    QStringList lines;
    for (const auto& r :
         f.ledger().all("SELECT ITEM, CUENTA, TIPO, VALOR, DETALLE, DOCUMENTO, DOCUMENTO1, "
                        "CODIGOCENTROCOSTO FROM MOVIMIENTOCONTABLE WHERE CODIGOTIPOCOMPROBANTE = 'ZRC' "
                        "ORDER BY ITEM"))
        lines << accounting::lineText({r.integer("ITEM"),
                                       r.text("CUENTA"),
                                       r.text("TIPO"),
                                       r.number("VALOR"),
                                       r.text("DETALLE"),
                                       r.text("DOCUMENTO"),
                                       r.text("DOCUMENTO1"),
                                       {}}) +
                     ";" + r.text("CODIGOCENTROCOSTO");
    // Both voucher lines carry 1190 = subtotal 1000 + VAT 190. The credit goes to 130505 and the
    // debit to 110505, the sale type's CUENTACONTABLEV and CUENTACONTABLECE in the fixture. Each
    // line keeps the sale line's cost centre CC9.
    EXPECT_EQ((QStringList{"1;130505;C;1190.00;CANCELA CLIENTE PRUEBA;ZFV1;;CC9",
                           "2;110505;D;1190.00;CANCELA CLIENTE PRUEBA;ZFV1;;CC9"}),
              lines);
    // The RC row carries the posting date, the customer 900 and the same 1190 and detail as the
    // voucher lines.
    EXPECT_EQ(QStringList{"ZC|1|1|2026-03-10T00:00:00.000|1190|900|CANCELA CLIENTE PRUEBA"},
              test::rowsAsText(f.ledger(),
                               "SELECT CODIGOCOMPANIA, CODIGOCAJA, NUMERORECIBOCAJA, FECHA, VALOR, NIT, "
                               "DETALLE FROM RC"));
}

// Another session writes first with the number this one was offered. This write, also without a
// typed number, takes the next one, 2, and leaves the first row with its value 77.
TEST_F(Receipt, ANumberAnotherWorkstationTookMeanwhileMovesOnAndKeepsTheirs) {
    const int proposed = CashReceipt::proposal(f.ledger(), offer);
    auto other = f.ledgerDb().attachAnother();
    accounting::ReceiptOffer theirs = offer;
    theirs.valor = 77;
    EXPECT_EQ(proposed, CashReceipt::write(*other, theirs, std::nullopt, false));
    EXPECT_EQ(proposed + 1, CashReceipt::write(f.ledger(), offer, std::nullopt, false));
    EXPECT_EQ((QStringList{"1|77", "2|1190"}), receipts());
}

// A typed number that already exists is refused unless the replace flag is set, and RC stays as it
// was. With the flag, the RC row takes the new value. The ZRC voucher still has 2 lines, not 4, so
// the old receipt's lines were replaced rather than added to.
TEST_F(Receipt, ATypedNumberOfAnExistingReceiptIsReplacedOnlyWhenTheUserSaysSo) {
    accounting::ReceiptOffer older = offer;
    older.valor = 5;
    CashReceipt::write(f.ledger(), older, 4, false);
    EXPECT_TRUE(CashReceipt::exists(f.ledger(), offer, 4));
    EXPECT_FALSE(CashReceipt::exists(f.ledger(), offer, 5));
    try {
        CashReceipt::write(f.ledger(), offer, 4, false);
        FAIL() << "replaced without asking";
    } catch (const db::Refusal& r) {
        EXPECT_EQ("El recibo de caja 4 ya existe", r.text());
    }
    EXPECT_EQ(QStringList{"4|5"}, receipts());
    EXPECT_EQ(4, CashReceipt::write(f.ledger(), offer, 4, true));
    EXPECT_EQ(QStringList{"4|1190"}, receipts());
    EXPECT_EQ(2, f.ledger()
                     .scalar("SELECT COUNT(*) FROM MOVIMIENTOCONTABLE WHERE CODIGOTIPOCOMPROBANTE = 'ZRC'")
                     .toInt());
    EXPECT_EQ("El recibo de caja 4 ya existe. ¿Reemplazarlo?", CashReceipt::replaceQuestion(4));
}

// With no receipt voucher type in the offer, the write throws a Refusal and leaves RC empty.
TEST_F(Receipt, ATypeWithoutReceiptVoucherTypeIsRefusedBeforeWriting) {
    offer.tipo.clear();
    EXPECT_THROW(CashReceipt::write(f.ledger(), offer, std::nullopt, false), db::Refusal);
    EXPECT_TRUE(receipts().isEmpty());
}

} // namespace
