// The point-of-sale load: reading its files, the sales load (whole file first, one invoice at a time,
// posting after the commit) and the receipts load, on the posting fixture's company ZC, sales type ZFV,
// items 1 and 2 and customer 900.

#include "accounting/LedgerFixture.h"
#include "accounting/PosLedgerPosting.h"
#include "movements/PosFiles.h"
#include "movements/PosInvoiceList.h"
#include "movements/PosParameters.h"
#include "movements/PosReceiptsLoad.h"
#include "movements/PosSalesLoad.h"
#include "movements/StockPeriods.h"
#include "platform/db/DbError.h"
#include "platform/db/Refusal.h"
#include "platform/db/Session.h"
#include "support/RowsAsText.h"

#include <gtest/gtest.h>

namespace {

using namespace movements;

// A sales file from rows of {invoice, NIT, item, quantity, price, VAT}, as the point-of-sale system
// writes it: field 6 empty, the VAT last.
struct SaleRow {
    // Every field is text, so a test can pass values that are not numbers and see them refused.
    const char* factura;
    const char* nit;
    const char* producto;
    const char* cantidad;
    const char* precio;
    const char* iva;
};
// Builds the text with CRLF endings and an empty sixth field, then splits it with PosFiles::lines,
// so row k of the list becomes line k of the file, just as when a real file is read.
std::vector<PosFileLine> salesFile(std::initializer_list<SaleRow> rows) {
    QString text;
    for (const SaleRow& r : rows)
        text +=
            QStringLiteral("%1;%2;%3;%4;%5;;%6\r\n")
                .arg(QString::fromUtf8(r.factura), QString::fromUtf8(r.nit), QString::fromUtf8(r.producto),
                     QString::fromUtf8(r.cantidad), QString::fromUtf8(r.precio), QString::fromUtf8(r.iva));
    return PosFiles::lines(text);
}
// A receipts line carries the invoice in field 1 and the value in field 7, with fields 2 to 6
// empty and an LF ending.
std::vector<PosFileLine> receiptsFile(std::initializer_list<std::pair<const char*, const char*>> rows) {
    QString text;
    for (const auto& [factura, valor] : rows)
        text += QStringLiteral("%1;;;;;;%2\n").arg(QString::fromUtf8(factura), QString::fromUtf8(valor));
    return PosFiles::lines(text);
}

// pieces reports the raw count after splitting, while field 7 is always taken from the last piece.
// With 8 pieces, the seventh piece "y" is dropped and "16" becomes field 7. A trailing ';' leaves
// an empty last piece, so field 7 is empty. With only 6 pieces, the last piece "16" fills both
// field 6 and field 7.
TEST(PosFiles, SplitsSevenFieldsWithTheLastPieceAsTheSeventh) {
    const struct {
        const char* line;
        int pieces;
        const char* fields; // joined by "|"
    } cases[] = {
        {"101;900;1;2;580;;16", 7, "101|900|1|2|580||16"},
        {"101;900;1;2;580;x;y;16", 8, "101|900|1|2|580|x|16"},
        {"101;;;;;;25000;", 8, "101||||||"},
        {"101;900;1;2;580;16", 6, "101|900|1|2|580|16|16"},
    };
    for (const auto& c : cases) {
        int pieces = 0;
        EXPECT_EQ(QString::fromUtf8(c.fields), PosFiles::fields(QString::fromUtf8(c.line), &pieces).join('|'))
            << c.line;
        EXPECT_EQ(c.pieces, pieces) << c.line;
    }
}

TEST(PosFiles, LinesKeepTheirNumbersWithoutEndingsOrBlanks) {
    const auto lines = PosFiles::lines(QStringLiteral("a;1\r\n\r\n   \nb;2\n"));
    ASSERT_EQ(2u, lines.size());
    EXPECT_EQ(1, lines[0].number);
    EXPECT_EQ("a;1", lines[0].text);
    EXPECT_EQ(4, lines[1].number);
    EXPECT_EQ("b;2", lines[1].text);
}

// Each refusal names the first bad field. A comma is the thousands separator and a dot the decimal
// point, so "1,160.50" reads as 1160.5 while "1.160,50" is refused. The invoice and the item must
// be integers and the invoice greater than 0. The quantity must be greater than 0, the price at
// least 0, and the VAT between 0 and 100. The trailing-';' case fails on the VAT because field 7
// comes out empty.
TEST(PosFiles, ReadsOrRefusesEachLine) {
    const struct {
        const char* line;
        const char* refusal; // empty: read
    } sales[] = {
        {"101;900;1;2;1,160.50;;16", ""},
        {"101;900;1;2;580;;16;", "el IVA «» no es un número"},
        {"101;900;1;2;580;16", "tiene 6 campos separados por \";\" y se esperan 7"},
        {"10a;900;1;2;580;;16", "la factura «10a» no es un número entero"},
        {"101.5;900;1;2;580;;16", "la factura «101.5» no es un número entero"},
        {"0;900;1;2;580;;16", "la factura 0 debe ser mayor que 0"},
        {"101;NIT;1;2;580;;16", "el NIT «NIT» no es un número"},
        {"101;900;A1;2;580;;16", "el producto «A1» no es un número entero"},
        {"101;900;1;dos;580;;16", "la cantidad «dos» no es un número"},
        {"101;900;1;0;580;;16", "la cantidad 0 debe ser mayor que 0"},
        {"101;900;1;2;-1;;16", "el precio -1 no puede ser negativo"},
        {"101;900;1;2;580;;101", "el IVA 101 debe estar entre 0 y 100"},
        {"101;900;1;2;1.160,50;;16", "el precio «1.160,50» no es un número"},
    };
    for (const auto& c : sales) {
        const auto read = PosFiles::sale({3, QString::fromUtf8(c.line)});
        if (*c.refusal) {
            ASSERT_TRUE(std::holds_alternative<QString>(read)) << c.line;
            EXPECT_EQ(QString::fromUtf8(c.refusal), std::get<QString>(read)) << c.line;
        } else {
            ASSERT_TRUE(std::holds_alternative<PosSale>(read)) << c.line;
        }
    }
    // The line number passed in, 3, is carried into the sale so that later refusals can cite it.
    const auto good = std::get<PosSale>(PosFiles::sale({3, QStringLiteral("101;900;1;2;1,160.50;;16")}));
    EXPECT_EQ(3, good.line);
    EXPECT_EQ(101, good.factura);
    EXPECT_EQ(900, good.nit);
    EXPECT_EQ(1, good.producto);
    EXPECT_EQ(2, good.cantidad);
    EXPECT_EQ(1160.5, good.precio);
    EXPECT_EQ(16, good.iva);

    // A receipt takes the invoice from field 1 and the value from field 7; "25,000" reads as
    // 25000, and a value of 0 is refused.
    const auto payment = std::get<PosReceipt>(PosFiles::receipt({1, QStringLiteral("101;;;;;;25,000")}));
    EXPECT_EQ(101, payment.factura);
    EXPECT_EQ(25000, payment.valor);
    EXPECT_EQ("el valor 0 debe ser mayor que 0",
              std::get<QString>(PosFiles::receipt({1, QStringLiteral("101;;;;;;0")})));
    // lineRefusal puts the line number and the file's kind in front of the reason.
    EXPECT_EQ("Línea 4 del archivo de recaudo: x", PosFiles::lineRefusal(PosFileKind::Receipts, 4, "x"));
}

// An unreadable file raises a Refusal whose text starts with the path, so the user sees which file
// failed.
TEST(PosFiles, AFileThatCannotBeReadIsRefusedByName) {
    try {
        PosFiles::read(QStringLiteral("/no/existe/ventas.csv"));
        FAIL();
    } catch (const db::Refusal& r) {
        EXPECT_TRUE(r.text().startsWith("No se puede leer el archivo /no/existe/ventas.csv"))
            << r.text().toStdString();
    }
}

// The gross is quantity × price to one decimal, rounded half to even, so 0.5 × 0.5 = 0.25 becomes
// 0.2. The VAT is the rate's share of the gross, rounded half to even to whole units: 16 % of 1160
// = 185.6 rounds to 186, and 62.5 rounds to 62. The subtotal is the gross less the VAT, so 1160 −
// 186 = 974.
TEST(PosLineAmounts, TheVatIsAShareOfTheVatIncludedGrossHalvesToEven) {
    const struct {
        double cantidad, precio, iva, gross, valorIva, subtotal;
    } cases[] = {
        {2, 580, 16, 1160, 186, 974}, // 16 % of 1160 is 185.6
        {3, 1000, 0, 3000, 0, 3000},  // no VAT
        {0.5, 0.5, 0, 0.2, 0, 0.2},   // 0.25 to one decimal
        {1, 625, 10, 625, 62, 563},   // 62.5 to the even 62
        {1, 635, 10, 635, 64, 571},   // 63.5 to the even 64
    };
    for (const auto& c : cases) {
        const PosLineAmounts a = posLineAmounts(c.cantidad, c.precio, c.iva);
        EXPECT_DOUBLE_EQ(c.gross, a.gross) << c.cantidad << " x " << c.precio;
        EXPECT_DOUBLE_EQ(c.valorIva, a.valorIva) << c.cantidad << " x " << c.precio;
        EXPECT_DOUBLE_EQ(c.subtotal, a.subtotal) << c.cantidad << " x " << c.precio;
    }
}

// Each test gets its own LedgerFixture, which provides an inventory session and a ledger session,
// plus helpers that read the ZC/ZFV rows back as text.
class PosLoad : public ::testing::Test {
  protected:
    // The seller 77 and the load number 5 show up in the headers as VENDEDOR and REMISION.
    PosSalesOptions options() const {
        PosSalesOptions o;
        o.empresa = QStringLiteral("ZC");
        o.documento = QStringLiteral("ZFV");
        o.fecha = QDate(2026, 3, 10);
        o.vendedor = QStringLiteral("77");
        o.cargue = QStringLiteral("5");
        return o;
    }
    // The posting reaches the ledger only through the lambda, which lets a test swap in a ledger
    // that throws.
    accounting::PosLedgerPosting posting() {
        return accounting::PosLedgerPosting(
            s(), [this]() -> db::Session& { return f.ledger(); }, QDate(2026, 3, 10));
    }
    db::Session& s() { return f.inventory(); }
    QStringList headers() {
        return test::rowsAsText(
            s(), "SELECT CONSECUTIVO, FACTURA, ORDENCOMPRASALIDA, BODEGA, CAST(FECHA AS DATE), "
                 "CAST(FECHAFACTURA AS DATE), CLIENTE, VENDEDOR, STATUS, PLAZO, MONEDA, TASA, "
                 "REMISION, SUBTOTAL, DESCUENTO, IVA, NETO FROM MOVIMIENTO "
                 "WHERE EMPRESA = 'ZC' AND DOCUMENTO = 'ZFV' ORDER BY CONSECUTIVO");
    }
    QStringList lines() {
        return test::rowsAsText(s(),
                                "SELECT CONSECUTIVO, LINEA, PRODUCTO, CANTIDAD, PRECIOUNIDAD, IVA, VALORIVA, "
                                "SUBTOTAL, BODEGA, VALORDESCUENTO, DESCUENTO, COSTO FROM MOVIMIENTODETALLE "
                                "WHERE EMPRESA = 'ZC' AND DOCUMENTO = 'ZFV' ORDER BY CONSECUTIVO, LINEA");
    }
    // A snapshot of headers, lines and customers; comparing two snapshots shows that a refused
    // load wrote nothing.
    QStringList everything() {
        return headers() + lines() +
               test::rowsAsText(s(), "SELECT NIT, NOMBRE FROM PROVEEDORES ORDER BY NIT");
    }
    int vouchers() { return f.ledger().scalar("SELECT COUNT(*) FROM COMPROBANTECONTABLE").toInt(); }

    test::LedgerFixture f;
};

TEST_F(PosLoad, WritesEachInvoiceAsADocumentOfIssueLinesWithItsTotalsAndNewCustomers) {
    const auto file = salesFile({
        {"101", "555", "1", "2", "580", "16"}, // a new customer; 1160 at 16 %
        {"101", "555", "2", "3", "1000", "0"}, // no VAT
        {"102", "555", "1", "1", "625", "10"}, // the same new customer; 62.5 to 62
    });
    // March is closed, so the lines dated in it move its stored balances.
    s().execute("INSERT INTO MOVIMIENTO (EMPRESA, DOCUMENTO, CONSECUTIVO, BODEGA, FECHA) "
                "VALUES ('ZC', 'ZFC', 1, 1, '2026-02-01')");
    StockPeriods(s()).close(QDate(2026, 3, 31), QStringLiteral("ZC"));
    auto o = options();
    // With post off and no posting object, each invoice stays NotPosted and no voucher is written.
    o.post = false;
    const PosSalesResult r = PosSalesLoad::load(s(), file, o, nullptr);
    EXPECT_FALSE(r.failed()) << r.failure.toStdString();
    ASSERT_EQ(2u, r.invoices.size());
    EXPECT_EQ(101, r.invoices[0].factura);
    EXPECT_EQ(2, r.invoices[0].lines);
    EXPECT_EQ(3974, r.invoices[0].subtotal);
    EXPECT_EQ(186, r.invoices[0].iva);
    EXPECT_EQ(4160, r.invoices[0].neto);
    EXPECT_EQ(PosPostingOutcome::State::NotPosted, r.invoices[0].posting.state);
    // All three lines are counted, but customer 555 is created only once even though both invoices
    // name it.
    EXPECT_EQ(3, r.lines);
    EXPECT_EQ(1, r.customersCreated);
    EXPECT_EQ(QStringList({"101|101|101|1|2026-03-10|2026-03-10|555|77|G|2|1|1|5|3974|0|186|4160",
                           "102|102|102|1|2026-03-10|2026-03-10|555|77|G|2|1|1|5|563|0|62|625"}),
              headers());
    EXPECT_EQ(QStringList({"101|1|1|-2|580|16|186|974|1|0|0|", "101|2|2|-3|1000|0|0|3000|1|0|0|",
                           "102|1|1|-1|625|10|62|563|1|0|0|"}),
              lines());
    EXPECT_EQ(QStringList({"555|CREADO POS|220505|130505"}),
              test::rowsAsText(s(), "SELECT NIT, NOMBRE, CUENTACONTABLEC, CUENTACONTABLEV FROM PROVEEDORES "
                                    "WHERE NIT = 555"));
    EXPECT_EQ(0, vouchers());
    // The stock periods the lines feed stay true.
    EXPECT_EQ(QStringList({"1|-3", "2|-3"}),
              test::rowsAsText(s(), "SELECT PRODUCTO, CANTIDAD FROM SALDOSPERIODO WHERE FECHA = '2026-03-31' "
                                    "ORDER BY PRODUCTO"));
    // The March 31 balances are item 1 at −2 − 1 = −3 and item 2 at −3, and verify finds no
    // mismatch with the stored periods.
    EXPECT_TRUE(StockPeriods(s()).verify(QStringLiteral("ZC")).empty());
}

// Each invoice is posted as a ZFV voucher numbered by its invoice; invoice 101 gives 3 ledger
// movements. A second run with skipExisting lists both invoices as skipped and leaves the ledger
// exactly as it was.
TEST_F(PosLoad, PostsEachInvoiceOnceAfterItsCommitAndNeverAgain) {
    auto p = posting();
    const auto file =
        salesFile({{"101", "900", "1", "2", "580", "16"}, {"102", "900", "2", "1", "1000", "0"}});
    const PosSalesResult r = PosSalesLoad::load(s(), file, options(), &p);
    ASSERT_FALSE(r.failed()) << r.failure.toStdString();
    ASSERT_EQ(2u, r.invoices.size());
    EXPECT_EQ(PosPostingOutcome::State::Posted, r.invoices[0].posting.state);
    EXPECT_EQ(PosPostingOutcome::State::Posted, r.invoices[1].posting.state);
    EXPECT_EQ(QStringList({"ZFV|101", "ZFV|102"}),
              test::rowsAsText(f.ledger(), "SELECT CODIGOTIPOCOMPROBANTE, NUMEROCOMPROBANTE FROM "
                                           "COMPROBANTECONTABLE ORDER BY 2"));
    EXPECT_EQ(QStringList({"3"}), test::rowsAsText(f.ledger(), "SELECT COUNT(*) FROM MOVIMIENTOCONTABLE "
                                                               "WHERE NUMEROCOMPROBANTE = 101"));
    // Loading the same file again, skipping what exists, writes and posts nothing.
    const QStringList before = f.ledgerState();
    auto o = options();
    o.skipExisting = true;
    const PosSalesResult again = PosSalesLoad::load(s(), file, o, &p);
    EXPECT_TRUE(again.invoices.empty());
    EXPECT_EQ(std::vector<int>({101, 102}), again.skipped);
    EXPECT_EQ(before, f.ledgerState());
}

// Invoice 300 already exists, so loading it without skipExisting is refused. In each case check
// returns exactly the text that load throws, every bad line is reported rather than only the
// first, and the snapshot and the voucher count stay unchanged.
TEST_F(PosLoad, ABadFileIsRefusedWholeWithEveryReasonAndWritesNothing) {
    s().execute(
        "INSERT INTO MOVIMIENTO (EMPRESA, DOCUMENTO, CONSECUTIVO, BODEGA) VALUES ('ZC', 'ZFV', 300, 1)");
    const QStringList before = everything();
    const struct {
        std::vector<PosFileLine> file;
        const char* vendedor;
        const char* cargue;
        const char* refusal;
    } cases[] = {
        {salesFile({{"101", "555", "1", "2", "580", "16"}, {"101", "555", "1", "x", "580", "16"}}), "1", "1",
         "Línea 2 del archivo de ventas: la cantidad «x» no es un número"},
        {PosFiles::lines("101;555;1;2;580;;16\n102;555;1;2;580;16\n"), "1", "1",
         "Línea 2 del archivo de ventas: tiene 6 campos separados por \";\" y se esperan 7"},
        {salesFile({{"101", "555", "1", "2", "580", "16"}, {"101", "555", "99", "1", "10", "0"}}), "1", "1",
         "Línea 2 del archivo de ventas: el producto 99 no existe"},
        {salesFile({{"101", "555", "1", "2", "580", "16"},
                    {"102", "555", "1", "0", "580", "16"},
                    {"103", "555", "1", "1", "-5", "16"},
                    {"104", "555", "1", "1", "5", "-1"}}),
         "1", "1",
         "Línea 2 del archivo de ventas: la cantidad 0 debe ser mayor que 0\n"
         "Línea 3 del archivo de ventas: el precio -5 no puede ser negativo\n"
         "Línea 4 del archivo de ventas: el IVA -1 debe estar entre 0 y 100"},
        {salesFile({{"101", "555", "1", "2", "580", "16"},
                    {"102", "555", "1", "1", "580", "16"},
                    {"101", "555", "2", "1", "10", "0"}}),
         "1", "1",
         "Línea 3 del archivo de ventas: la factura 101 vuelve después de otra factura (empezó en la línea "
         "1)"},
        {salesFile({{"101", "555", "1", "2", "580", "16"}, {"300", "555", "1", "1", "10", "0"}}), "1", "1",
         "La factura 300 ya existe"},
        {salesFile({{"101", "555", "1", "2", "580", "16"}}), "Juan", "1.5",
         "El vendedor «Juan» no es un número\nEl número de cargue «1.5» no es un número entero"},
    };
    for (const auto& c : cases) {
        auto o = options();
        o.vendedor = QString::fromUtf8(c.vendedor);
        o.cargue = QString::fromUtf8(c.cargue);
        // joined puts the reasons on separate lines, which is the same form as the Refusal text.
        EXPECT_EQ(QString::fromUtf8(c.refusal), PosFiles::joined(PosSalesLoad::check(s(), c.file, o)));
        auto p = posting();
        try {
            PosSalesLoad::load(s(), c.file, o, &p);
            ADD_FAILURE() << c.refusal;
        } catch (const db::Refusal& r) {
            EXPECT_EQ(QString::fromUtf8(c.refusal), r.text());
        }
        EXPECT_EQ(before, everything()) << c.refusal;
    }
    EXPECT_EQ(0, vouchers());
}

// With skipExisting, existing invoice 102 is listed as skipped instead of refused, and only 101
// and 103 get lines.
TEST_F(PosLoad, ExistingInvoicesAreSkippedAndListedWhenAsked) {
    s().execute(
        "INSERT INTO MOVIMIENTO (EMPRESA, DOCUMENTO, CONSECUTIVO, BODEGA) VALUES ('ZC', 'ZFV', 102, 1)");
    auto o = options();
    o.skipExisting = true;
    o.post = false;
    const auto r = PosSalesLoad::load(s(),
                                      salesFile({{"101", "900", "1", "1", "10", "0"},
                                                 {"102", "900", "1", "1", "20", "0"},
                                                 {"103", "900", "1", "1", "30", "0"}}),
                                      o, nullptr);
    EXPECT_EQ(std::vector<int>({102}), r.skipped);
    ASSERT_EQ(2u, r.invoices.size());
    EXPECT_EQ(103, r.invoices[1].factura);
    EXPECT_EQ(QStringList({"101|1|1|-1", "103|1|1|-1"}),
              test::rowsAsText(s(), "SELECT CONSECUTIVO, LINEA, PRODUCTO, CANTIDAD FROM MOVIMIENTODETALLE "
                                    "ORDER BY CONSECUTIVO, LINEA"));
}

// Another attachment holds an uncommitted insert of 103, so the check passes but the write of 103
// fails. Invoices 101 and 102 are already committed and posted. The failure undoes only 103's
// work, including the new customer 777, so only 555 counts as created.
TEST_F(PosLoad, AFailureOnTheLastInvoiceRollsBackOnlyItAndTheEarlierOnesArePosted) {
    // Another workstation is writing invoice 103 and has not committed: the check does not see it, the
    // write of 103 meets its lock.
    auto other = f.inventoryDb().attachAnother();
    db::Transaction held(*other);
    other->execute(
        "INSERT INTO MOVIMIENTO (EMPRESA, DOCUMENTO, CONSECUTIVO, BODEGA) VALUES ('ZC', 'ZFV', 103, 1)");
    auto p = posting();
    const auto r = PosSalesLoad::load(s(),
                                      salesFile({{"101", "555", "1", "1", "10", "0"},
                                                 {"102", "900", "1", "1", "20", "0"},
                                                 {"103", "777", "1", "1", "30", "0"},
                                                 {"103", "777", "2", "1", "30", "0"}}),
                                      options(), &p);
    EXPECT_TRUE(r.failed());
    EXPECT_TRUE(r.failure.startsWith("No se pudo cargar la factura 103: ")) << r.failure.toStdString();
    ASSERT_EQ(2u, r.invoices.size());
    EXPECT_EQ(PosPostingOutcome::State::Posted, r.invoices[1].posting.state);
    EXPECT_EQ(1, r.customersCreated); // 555; 777 went back with its invoice
    // Rolling back the other transaction drops its 103 and releases the lock, so the queries below
    // see only this load's rows.
    held.rollback();
    EXPECT_EQ(QStringList({"101", "102"}),
              test::rowsAsText(s(), "SELECT CONSECUTIVO FROM MOVIMIENTO ORDER BY 1"));
    EXPECT_EQ(QStringList({"101", "102"}),
              test::rowsAsText(s(), "SELECT CONSECUTIVO FROM MOVIMIENTODETALLE ORDER BY 1"));
    EXPECT_TRUE(test::rowsAsText(s(), "SELECT NIT FROM PROVEEDORES WHERE NIT = 777").isEmpty());
    EXPECT_EQ(2, vouchers());
}

// A ledger that cannot be reached refuses the whole load before anything is written.
TEST_F(PosLoad, WithoutTheLedgerNothingIsWrittenAndARefusedPostingKeepsTheInvoice) {
    const auto file = salesFile({{"101", "900", "1", "1", "10", "0"}, {"102", "900", "1", "1", "20", "0"}});
    const QStringList before = everything();
    accounting::PosLedgerPosting unreachable(
        s(), []() -> db::Session& { throw db::DbError(QStringLiteral("unavailable database"), -904, {}); });
    try {
        PosSalesLoad::load(s(), file, options(), &unreachable);
        FAIL();
    } catch (const db::Refusal& r) {
        EXPECT_EQ("No Existe Conexción con Contabilidad", r.text());
    }
    EXPECT_EQ(before, everything());

    // The company has no ledger company: the posting rules refuse, the invoices stay and the load fails.
    s().execute("UPDATE EMPRESAS SET EMPRESACONTABILIZA = NULL WHERE EMPRESA = 'ZC'");
    auto p = posting();
    const auto r = PosSalesLoad::load(s(), file, options(), &p);
    // The failure text is empty, yet failed() is true because the postings were refused. The
    // invoices stay written with state Refused and no voucher is made.
    EXPECT_TRUE(r.failure.isEmpty());
    EXPECT_TRUE(r.failed());
    ASSERT_EQ(2u, r.invoices.size());
    EXPECT_EQ(PosPostingOutcome::State::Refused, r.invoices[0].posting.state);
    EXPECT_EQ("La empresa ZC no tiene empresa contable (EMPRESACONTABILIZA)", r.invoices[0].posting.text);
    EXPECT_EQ(2, s().scalar("SELECT COUNT(*) FROM MOVIMIENTO").toInt());
    EXPECT_EQ(0, vouchers());
}

// Invoice 101 exists in both ZC (100000) and ZP (50000). Payment items continue from the existing
// payments of ZC's 101 alone: 1, then 2 and 3. The second load totals 10000.5 + 5000 = 15000.5.
TEST_F(PosLoad, ReceiptsNumberEachPaymentAfterTheInvoicesEarlierOnesOnTheChosenCompanyOnly) {
    auto o = options();
    o.post = false;
    PosSalesLoad::load(s(), salesFile({{"101", "900", "1", "1", "100000", "0"}}), o, nullptr);
    o.empresa = QStringLiteral("ZP");
    PosSalesLoad::load(s(), salesFile({{"101", "900", "1", "1", "50000", "0"}}), o, nullptr);
    const PosReceiptsOptions zc{QStringLiteral("ZC"), QStringLiteral("ZFV"), QDate(2026, 3, 11)};
    auto r = PosReceiptsLoad::load(s(), receiptsFile({{"101", "25000"}}), zc);
    ASSERT_EQ(1u, r.payments.size());
    EXPECT_EQ(1, r.payments[0].item);
    r = PosReceiptsLoad::load(s(), receiptsFile({{"101", "10,000.50"}, {"101", "5000"}}), zc);
    ASSERT_EQ(2u, r.payments.size());
    EXPECT_EQ(2, r.payments[0].item);
    EXPECT_EQ(3, r.payments[1].item);
    EXPECT_EQ(15000.5, r.total);
    EXPECT_EQ(QStringList({"ZC|ZFV|101|1|2026-03-11|25000", "ZC|ZFV|101|2|2026-03-11|10000.5",
                           "ZC|ZFV|101|3|2026-03-11|5000"}),
              test::rowsAsText(s(),
                               "SELECT EMPRESA, DOCUMENTO, CONSECUTIVO, ITEM, CAST(FECHA AS DATE), VALOR "
                               "FROM MOVIMIENTOABONOS ORDER BY EMPRESA, ITEM"));

    // The report: each row's balance is its own company's.
    s().execute("INSERT INTO PROVEEDORES (NIT) VALUES (1)"); // unrelated
    const auto rows = PosInvoiceList::read(s(), QStringLiteral("ZFV"));
    ASSERT_EQ(2u, rows.size());
    EXPECT_EQ("ZC", rows[0].empresa);
    EXPECT_EQ(100000, rows[0].neto);
    // The ZC balance is 100000 − (25000 + 10000.5 + 5000) = 59999.5, while ZP's balance, with no
    // payments, stays 50000.
    EXPECT_EQ(100000 - 40000.5, rows[0].saldo);
    EXPECT_EQ("CLIENTE PRUEBA", rows[0].nombre);
    EXPECT_EQ("ZP", rows[1].empresa);
    EXPECT_EQ(50000, rows[1].saldo);
    EXPECT_EQ(1u, PosInvoiceList::read(s(), QStringLiteral("ZFV"), QStringLiteral("ZP")).size());

    // A file naming an invoice the company does not have writes nothing.
    const QStringList payments = test::rowsAsText(s(), "SELECT * FROM MOVIMIENTOABONOS");
    try {
        PosReceiptsLoad::load(s(), receiptsFile({{"101", "1"}, {"102", "1"}, {"101", "abc"}}), zc);
        FAIL();
    } catch (const db::Refusal& refusal) {
        EXPECT_EQ("Línea 2 del archivo de recaudo: la factura 102 no existe en la empresa ZC, documento ZFV\n"
                  "Línea 3 del archivo de recaudo: el valor «abc» no es un número",
                  refusal.text());
    }
    EXPECT_EQ(payments, test::rowsAsText(s(), "SELECT * FROM MOVIMIENTOABONOS"));
}

// There are no parameters at first. A second save replaces the first in the same single row, and
// the trailing space in "ZFV " is removed. typeLabel adds the type's name in brackets. The table
// itself rejects a second row, so the count stays at 1.
TEST_F(PosLoad, TheParametersHoldOneRowAndNameTheirTypes) {
    EXPECT_FALSE(PosParameters::read(s()));
    PosParameters::save(s(), {QStringLiteral("ZFC"), QStringLiteral("ZFV")});
    PosParameters::save(s(), {QStringLiteral("ZSP"), QStringLiteral("ZFV ")});
    const auto p = PosParameters::read(s());
    ASSERT_TRUE(p);
    EXPECT_EQ("ZSP", p->documentoCargue);
    EXPECT_EQ("ZFV", p->documentoFactura);
    EXPECT_EQ("ZFV [FACTURA]", PosParameters::typeLabel(s(), QStringLiteral("ZFV")));
    EXPECT_THROW(s().execute("INSERT INTO PARAMETROSVENTAS (FILA) VALUES (2)"), db::DbError);
    EXPECT_EQ(1, s().scalar("SELECT COUNT(*) FROM PARAMETROSVENTAS").toInt());
}

} // namespace
