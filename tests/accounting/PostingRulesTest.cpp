// The posting rules over real document rows: a table of documents, each with the rule it takes, the
// voucher lines, the open item and whether a cash receipt is offered.

#include "accounting/PostingRules.h"
#include "accounting/AutomaticPosting.h"
#include "accounting/LedgerFixture.h"
#include "accounting/VoucherText.h"
#include "platform/db/Refusal.h"

#include <gtest/gtest.h>

namespace {

using accounting::AutomaticPosting;
using accounting::PostingPlan;
using test::DocHeader;
using test::DocLine;

// Every plan below is made with this date as today, so the expected due date 2026-04-09 is 30 days
// after it, and a cash sale's 2026-03-10 is the same day.
const QDate kToday(2026, 3, 10);

// One table row: the document to insert, whether cost of sales is asked for, and what the plan
// must hold. `voucher` uses the form item;account;side;value;detail;document;document1. An empty
// `openItem` means the plan has no receivable or payable.
struct Case {
    const char* name;
    DocHeader header;
    std::vector<DocLine> lines;
    bool costOfSales;
    QString rule;
    QStringList voucher;
    QString openItem;
    bool receiptOffered;
    // Compared with the voucher's own `balanced()`, so a row can expect a voucher whose debits and
    // credits differ.
    bool balanced;
};

// Builds a header with only company, document type and number set; every other field keeps
// `DocHeader`'s defaults, which the fixture's rows rely on.
DocHeader header(const char* empresa, const char* documento, int numero) {
    DocHeader h;
    h.empresa = QString::fromLatin1(empresa);
    h.documento = QString::fromLatin1(documento);
    h.numero = numero;
    return h;
}

// Takes the header by value, applies the change and returns the copy, so a case can adjust one
// field inline without a named variable.
template <typename F> DocHeader with(DocHeader h, F change) {
    change(h);
    return h;
}

std::vector<Case> cases() {
    using namespace accounting::rules;
    // In the first case the VAT is 171 + 380 = 551 and the counter debit is 1000 - 100 + 2000 +
    // 551 = 3451. Credits 1000 + 2000 + 551 and debits 100 + 3451 both make 3551.
    return {
        {"a sale of two items, the first with a discount, on credit",
         header("ZC", "ZFV", 1),
         {{.producto = 1, .subtotal = 1000, .valorIva = 171, .valorDescuento = 100},
          {.producto = 2, .subtotal = 2000, .valorIva = 380}},
         false,
         kDetallado,
         {"1;41350501;C;1000.00;Venta de ITEM UNO a: CLIENTE PRUEBA;FV501;FV1",
          "2;53053501;D;100.00;Descuento a: CLIENTE PRUEBA;FV501;FV1",
          "3;41350501;C;2000.00;Venta de ITEM DOS a: CLIENTE PRUEBA;FV501;FV1",
          "4;24080503;C;551.00;Iva a: CLIENTE PRUEBA;FV501;FV1",
          "5;130505;D;3451.00;Venta a: CLIENTE PRUEBA;FV501;FV1"},
         "Cuenta por cobrar ZFV501 3451.00 vence 2026-04-09",
         false,
         true},
        {"a cash sale still opens a receivable and offers the receipt",
         with(header("ZC", "ZFV", 2), [](DocHeader& h) { h.plazo = 0; }),
         {{.producto = 1, .subtotal = 1000, .valorIva = 190}},
         false,
         kDetallado,
         {"1;41350501;C;1000.00;Venta de ITEM UNO a: CLIENTE PRUEBA;FV501;FV2",
          "2;24080502;C;190.00;Iva a: CLIENTE PRUEBA;FV501;FV2",
          "3;130505;D;1190.00;Venta a: CLIENTE PRUEBA;FV501;FV2"},
         "Cuenta por cobrar ZFV501 1190.00 vence 2026-03-10",
         true,
         true},
        {"empty term and invoice date: term 0, the document's date",
         with(header("ZC", "ZFV", 6),
              [](DocHeader& h) {
                  // An empty QVariant stands for a null column. The row expects term 0, which
                  // makes the due date equal to `fecha` (2026-02-01) and offers the receipt like a
                  // cash sale.
                  h.plazo = QVariant();
                  h.fechaFactura = QVariant();
                  h.fecha = QDate(2026, 2, 1);
              }),
         {{.producto = 1, .subtotal = 100}},
         false,
         kDetallado,
         {"1;41350501;C;100.00;Venta de ITEM UNO a: CLIENTE PRUEBA;FV501;FV6",
          "2;130505;D;100.00;Venta a: CLIENTE PRUEBA;FV501;FV6"},
         "Cuenta por cobrar ZFV501 100.00 vence 2026-02-01",
         true,
         true},
        {"cost of sales follows each item's discount line, a half rounded to even",
         header("ZC", "ZFV", 3),
         {{.producto = 1, .subtotal = 1200, .valorDescuento = 200, .cantidad = -2, .costo = 250.25},
          {.producto = 2, .subtotal = 300, .cantidad = -1, .costo = 100}},
         true,
         kDetallado,
         {"1;41350501;C;1200.00;Venta de ITEM UNO a: CLIENTE PRUEBA;FV501;FV3",
          "2;53053501;D;200.00;Descuento a: CLIENTE PRUEBA;FV501;FV3",
          "3;143505;C;500.00;Costo ITEM UNO a: CLIENTE PRUEBA;FV501;FV3",
          "4;61350501;D;500.00;Costo ITEM UNO a: CLIENTE PRUEBA;FV501;FV3",
          "5;41350501;C;300.00;Venta de ITEM DOS a: CLIENTE PRUEBA;FV501;FV3",
          "6;143505;C;100.00;Costo ITEM DOS a: CLIENTE PRUEBA;FV501;FV3",
          "7;61350501;D;100.00;Costo ITEM DOS a: CLIENTE PRUEBA;FV501;FV3",
          "8;130505;D;1300.00;Venta a: CLIENTE PRUEBA;FV501;FV3"},
         "Cuenta por cobrar ZFV501 1300.00 vence 2026-04-09",
         false,
         true},
        {"a sale with every header amount",
         with(header("ZC", "ZFV", 5),
              [](DocHeader& h) {
                  // The four withholdings, 50 + 20 + 10 + 5 = 85, are debited. The counter line is
                  // 1000 + 190 - 85 = 1105, so debits 85 + 1105 equal credits 1000 + 190 = 1190.
                  h.retencion = 50;
                  h.retencion2 = 20;
                  h.reteica = 10;
                  h.reteiva = 5;
              }),
         {{.producto = 1, .subtotal = 1000, .valorIva = 190}},
         false,
         kDetallado,
         {"1;41350501;C;1000.00;Venta de ITEM UNO a: CLIENTE PRUEBA;FV501;FV5",
          "2;135515;D;50.00;Ret En Ventas a: CLIENTE PRUEBA ;FV501;FV5",
          "3;135515;D;20.00;Ret Cree En Ventas a: CLIENTE PRUEBA ;FV501;FV5",
          "4;135518;D;10.00;Rete Ica de: CLIENTE PRUEBA ;FV5;501",
          "5;135517;D;5.00;Rete Iva de: CLIENTE PRUEBA ;FV5;501",
          "6;24080502;C;190.00;Iva a: CLIENTE PRUEBA;FV501;FV5",
          "7;130505;D;1105.00;Venta a: CLIENTE PRUEBA;FV501;FV5"},
         "Cuenta por cobrar ZFV501 1105.00 vence 2026-04-09",
         false,
         true},
        {"freight on a sale: its VAT on the VAT and counter lines",
         with(header("ZC", "ZFV", 4), [](DocHeader& h) { h.flete = 1000; }),
         {{.producto = 1, .subtotal = 1000, .valorIva = 190}},
         false,
         kDetallado,
         {"1;41350501;C;1000.00;Venta de ITEM UNO a: CLIENTE PRUEBA;FV501;FV4",
          "2;523550;C;1000.00;Flete En Ventas a: CLIENTE PRUEBA ;FV4;501",
          "3;24080502;C;380.00;Iva a: CLIENTE PRUEBA;FV501;FV4",
          "4;130505;D;2380.00;Venta a: CLIENTE PRUEBA;FV501;FV4"},
         "Cuenta por cobrar ZFV501 2190.00 vence 2026-04-09",
         false,
         true},
        {"a purchase of a company that withholds VAT, from a supplier without payable account",
         header("ZP", "ZFC", 1),
         {{.producto = 1, .subtotal = 10000, .valorIva = 1900, .cantidad = 1}},
         false,
         kDetallado,
         {"1;143505;D;10000.00;Compra de ITEM UNO a: CLIENTE PRUEBA;FC501;FC1",
          "2;24080501;D;1900.00;Iva a: CLIENTE PRUEBA;FC501;FC1",
          "3;236705;C;285.00;Retencion Iva a: CLIENTE PRUEBA;FC501;FC1",
          "4;220505;C;11615.00;Compra a: CLIENTE PRUEBA;FC501;FC1"},
         "Cuenta por pagar FC501 11615.00 vence 2026-04-09",
         false,
         true},
        {"a purchase return turns item and counter lines over, the others keep their sides",
         with(header("ZC", "ZDC", 1), [](DocHeader& h) { h.retencion = 100; }),
         {{.producto = 1, .subtotal = 5000, .valorIva = 855, .valorDescuento = 500}},
         false,
         kDetallado,
         {"1;143505;C;5000.00;Compra de ITEM UNO a: CLIENTE PRUEBA;FC501;FC1",
          "2;53053501;C;500.00;Descuento a: CLIENTE PRUEBA;FC501;FC1",
          "3;236540;C;100.00;Ret Compras a: CLIENTE PRUEBA ;FC501;FC1",
          "4;24080501;D;855.00;Iva a: CLIENTE PRUEBA;FC501;FC1",
          "5;220505;D;5255.00;Compra a: CLIENTE PRUEBA;FC501;FC1"},
         "Cuenta por pagar FC501 5255.00 vence 2026-04-09",
         false,
         false},
        {"a natural person's purchase of exactly 740000 has no withholdings",
         with(header("ZC", "ZFC", 2), [](DocHeader& h) { h.cliente = 800; }),
         {{.producto = 1, .subtotal = 740000, .cantidad = 1}},
         false,
         kDetalladoPersona,
         {"1;143505;D;740000.00;Compra de ITEM UNO a: PERSONA NATURAL;ZFC501;",
          "2;220505;C;740000.00;Compras a: PERSONA NATURAL ;ZFC501;ZFC2"},
         "Cuenta por pagar ZFC2 740000.00 vence 2026-04-09",
         false,
         true},
        {"a natural person's purchase of 1000000",
         with(header("ZC", "ZFC", 3), [](DocHeader& h) { h.cliente = 800; }),
         {{.producto = 1, .subtotal = 1000000, .cantidad = 1}},
         false,
         kDetalladoPersona,
         {"1;143505;D;1000000.00;Compra de ITEM UNO a: PERSONA NATURAL;ZFC501;",
          "2;236540;C;25000.00;Ret Compras a: PERSONA NATURAL ;ZFC501;ZFC3",
          "3;236702;D;24000.00;Ret Iva en Compras a: PERSONA NATURAL ;ZFC501;ZFC3",
          "4;135517;C;24000.00;Ret Iva en Compras a: PERSONA NATURAL ;ZFC501;ZFC3",
          "5;135518;C;3000.00;Ret Ica Compras a: PERSONA NATURAL ;ZFC501;ZFC3",
          "6;220505;C;972000.00;Compras a: PERSONA NATURAL ;ZFC501;ZFC3"},
         "Cuenta por pagar ZFC3 972000.00 vence 2026-04-09",
         false,
         true},
        {"a credit note with VAT",
         header("ZC", "ZNC", 1),
         {{.producto = 1, .subtotal = 10000, .valorIva = 1900}},
         false,
         kNc,
         {"1;143505;C;10000.00;Nota Credito ITEM UNO a: CLIENTE PRUEBA;ZNC501;ZNC1",
          "2;24080501;C;1900.00;Nota Credito Iva a: CLIENTE PRUEBA;ZNC501;ZNC1",
          "3;220505;D;11900.00;Nota Credito Compra a: CLIENTE PRUEBA;ZNC501;ZNC1"},
         "",
         false,
         true},
        {"a credit note with a retention does not balance",
         with(header("ZC", "ZNC", 2), [](DocHeader& h) { h.retencion = 100; }),
         {{.producto = 1, .subtotal = 1000}},
         false,
         kNc,
         {"1;143505;C;1000.00;Nota Credito ITEM UNO a: CLIENTE PRUEBA;ZNC501;ZNC2",
          "2;236540;C;100.00;Nc Ret Compras a: CLIENTE PRUEBA ;ZNC501;ZNC2",
          "3;220505;D;900.00;Nota Credito Compra a: CLIENTE PRUEBA;ZNC501;ZNC2"},
         "",
         false,
         false},
        {"a debit note of the same day and month of an earlier year",
         with(header("ZC", "ZND", 1), [](DocHeader& h) { h.fecha = QDate(2024, 3, 10); }),
         {{.producto = 1, .subtotal = 700}},
         false,
         kNd,
         {"1;143505;D;700.00;Nota Debito ITEM UNO;ZND501;", "2;220510;C;700.00;Nota Debito ITEM UNO;ZND501;"},
         "",
         false,
         true},
        {"a samples issue with a discount: debit, discount, credit",
         header("ZC", "ZMU", 1),
         {{.producto = 1, .subtotal = 400, .valorDescuento = 40}},
         false,
         kProduccion,
         {"1;52959501;D;400.00;Muestras ITEM UNO;MU501;",
          "2;530535;C;40.00;Descuento a: CLIENTE PRUEBA;ZMU501;ZMU1",
          "3;143505;C;400.00;muestras ITEM UNO;MU501;"},
         "",
         false,
         false},
        {"a production issue",
         header("ZC", "ZSP", 1),
         {{.producto = 1, .subtotal = 300}},
         false,
         kProduccion,
         {"1;71050101;D;300.00;Salida a ProduccionITEM UNO;SP501;",
          "2;143505;C;300.00;Salida a ProduccionITEM UNO;SP501;"},
         "",
         false,
         true},
        {"an import of kind V takes the import rule",
         header("ZC", "ZIM", 1),
         {{.producto = 1, .subtotal = 2500}},
         false,
         kImportaciones,
         {"1;143505;D;2500.00;Importacion ITEM UNO a: CLIENTE PRUEBA;ZIM1;",
          "2;220520;C;2500.00;Importacion ITEM UNO a: CLIENTE PRUEBA;ZIM1;"},
         "",
         false,
         true},
    };
}

// All documents are inserted before any plan is made, so each plan runs with every other case's
// rows present in the same database. `SCOPED_TRACE` names the failing case.
TEST(PostingRules, EachDocumentGetsItsRuleLinesOpenItemAndReceiptOffer) {
    test::LedgerFixture f;
    const auto all = cases();
    for (const Case& c : all)
        f.document(c.header, c.lines);
    for (const Case& c : all) {
        SCOPED_TRACE(c.name);
        // In the cost-of-sales case, item one's cost is 2 × 250.25 = 500.50 and is expected as
        // 500.00, a half rounded to the even neighbour. Item two's cost is 1 × 100. The counter is
        // 1200 - 200 + 300 = 1300.
        const auto request = f.request(c.header.empresa, c.header.documento, c.header.numero, c.costOfSales);
        // For the VAT-withholding purchase, 285 is 15% of 1900 and the payable is 10000 + 1900 -
        // 285 = 11615. For the purchase return, 5000 - 500 + 855 - 100 = 5255. Its debits of 6110
        // against credits of 5600 are why that row expects an unbalanced voucher.
        const PostingPlan plan = AutomaticPosting::plan(f.inventory(), request, kToday);
        // Customer 800 selects the natural-person rule. At 1000000 the expected withholdings are
        // 25000 and ICA 3000, with the 24000 VAT withholding posted on both sides. That gives
        // 1000000 - 25000 - 3000 = 972000, while at exactly 740000 none appear.
        EXPECT_EQ(c.rule, plan.rule);
        EXPECT_EQ(c.voucher, accounting::linesText(plan.voucher));
        EXPECT_EQ(c.openItem, accounting::openItemText(plan));
        EXPECT_EQ(c.receiptOffered, plan.receipt.has_value());
        // The credit note with a retention credits 1000 + 100 against a 900 debit. The samples
        // issue credits 40 + 400 against a 400 debit. Both rows therefore expect `false` here.
        EXPECT_EQ(c.balanced, plan.voucher.balanced());
        // Any warning fails the row, and its text is printed in the failure message.
        EXPECT_TRUE(plan.warnings.isEmpty()) << plan.warnings.join(" ").toStdString();
    }
}

// A sale and a purchase with the same number show the two sources of `cuentaCausada`. The
// customer's own receivable account comes from the third-party row. The purchase's account falls
// back to the document type's counter account because the supplier has none.
TEST(PostingRules, OpenItemsTakeTheThirdPartysAccountOrTheTypesCounterAccount) {
    test::LedgerFixture f;
    f.document(header("ZC", "ZFV", 1), {{.producto = 1, .subtotal = 100}});
    f.document(header("ZC", "ZFC", 1), {{.producto = 1, .subtotal = 100}});
    const auto sale = AutomaticPosting::plan(f.inventory(), f.request("ZC", "ZFV", 1), kToday);
    const auto purchase = AutomaticPosting::plan(f.inventory(), f.request("ZC", "ZFC", 1), kToday);
    ASSERT_TRUE(sale.receivable && purchase.payable);
    EXPECT_EQ("130510", sale.receivable->cuentaCausada);  // the customer's receivable account
    EXPECT_EQ("220505", purchase.payable->cuentaCausada); // none of the supplier's: the type's
    // Here `fechaVencimiento` is today, and `fechaPago` carries the 30-day term, 2026-04-09.
    EXPECT_EQ(QDateTime(QDate(2026, 3, 10), QTime()), purchase.payable->fechaVencimiento);
    EXPECT_EQ(QDateTime(QDate(2026, 4, 9), QTime()), purchase.payable->fechaPago);
    EXPECT_EQ(7.0, sale.receivable->vendedor);
}

// A debit note dated 2026-03-11 is planned on 2026-03-10. The plan posts nothing, has no lines and
// carries exactly the skip warning.
TEST(PostingRules, ADebitNoteOfAnotherDayIsNotPostedAndSaysSo) {
    test::LedgerFixture f;
    f.document(with(header("ZC", "ZND", 2), [](DocHeader& h) { h.fecha = QDate(2026, 3, 11); }),
               {{.producto = 1, .subtotal = 700}});
    const auto plan = AutomaticPosting::plan(f.inventory(), f.request("ZC", "ZND", 2), kToday);
    EXPECT_FALSE(plan.posts());
    EXPECT_TRUE(plan.voucher.lines.empty());
    EXPECT_EQ(QStringList{accounting::PostingRules::kDebitNoteSkipped}, plan.warnings);
    // Planned on 2020-03-11, the same note posts. Together with the 2024-03-10 table case, this
    // shows only day and month are compared with today, not the year.
    EXPECT_TRUE(AutomaticPosting::plan(f.inventory(), f.request("ZC", "ZND", 2), QDate(2020, 3, 11)).posts());
}

// Each row is made incomplete in one way: an unknown product, an unknown third party, no detail
// lines, an unknown document type, a company without an accounting company, and a type without a
// voucher type. ZC ZFV 9 is never inserted at all.
TEST(PostingRules, IncompleteRowsAreRefusedNamingWhatIsMissing) {
    test::LedgerFixture f;
    f.document(header("ZC", "ZFV", 1), {{.producto = 1, .subtotal = 100}, {.producto = 99, .subtotal = 100}});
    f.document(with(header("ZC", "ZFV", 2), [](DocHeader& h) { h.cliente = 123; }),
               {{.producto = 1, .subtotal = 1}});
    f.document(header("ZC", "ZFV", 3), {});
    f.document(header("ZC", "ZXX", 1), {{.producto = 1, .subtotal = 1}});
    // ZE is inserted with only its code, so EMPRESACONTABILIZA stays empty.
    f.inventory().execute("INSERT INTO EMPRESAS (EMPRESA) VALUES ('ZE')");
    f.document(header("ZE", "ZFV", 1), {{.producto = 1, .subtotal = 1}});
    // ZSL is given ENTRA and CUENTAS but no DOCUMENTOLEGALIZACION.
    f.inventory().execute("INSERT INTO DOCUMENTOS (DOCUMENTO, ENTRA, CUENTAS) VALUES ('ZSL', 'V', 'S')");
    f.document(header("ZC", "ZSL", 1), {{.producto = 1, .subtotal = 1}});
    const std::vector<std::pair<movements::HeaderKey, QString>> refused = {
        {{"ZC", "ZFV", 1}, "El producto 99 de la línea 2 no existe"},
        {{"ZC", "ZFV", 2}, "El tercero 123 no existe"},
        {{"ZC", "ZFV", 3}, "Documento No tiene Detalle"},
        {{"ZC", "ZXX", 1}, "El tipo de documento ZXX no existe"},
        {{"ZE", "ZFV", 1}, "La empresa ZE no tiene empresa contable (EMPRESACONTABILIZA)"},
        {{"ZC", "ZSL", 1}, "El tipo de documento ZSL no tiene tipo de comprobante (DOCUMENTOLEGALIZACION)"},
        {{"ZC", "ZFV", 9}, "El documento ZC ZFV 9 no existe"},
    };
    // Each key must raise `db::Refusal` with exactly the paired text. A plan that returns normally
    // is reported as a failure instead.
    for (const auto& [key, text] : refused) {
        SCOPED_TRACE(text.toStdString());
        try {
            AutomaticPosting::plan(f.inventory(), f.request(key.empresa, key.documento, key.consecutivo),
                                   kToday);
            ADD_FAILURE() << "not refused";
        } catch (const db::Refusal& r) {
            EXPECT_EQ(text, r.text());
        }
    }
}

} // namespace
