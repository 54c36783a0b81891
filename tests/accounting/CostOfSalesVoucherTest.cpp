// The batch cost-of-sales vouchers: the daily sales at the current average cost, one voucher per
// ledger company, and the cost of one document type at each line's cost for the companies kept in the
// chosen one's books; refused before anything is written when the period is empty or a line cannot be
// completed; one transaction for every voucher, an existing one replaced only when confirmed.

#include "accounting/CostOfSalesVoucher.h"
#include "accounting/LedgerFixture.h"
#include "platform/db/Refusal.h"
#include "platform/db/Session.h"
#include "platform/db/Statement.h"
#include "support/RowsAsText.h"

#include <gtest/gtest.h>

namespace {

using accounting::CostOfSalesVoucher;
using accounting::CostRequest;
using accounting::DailySalesRequest;

// Adds what cost-of-sales vouchers read beyond the shared fixture: a sales type FV, average costs
// for both items, and a company ZQ whose books are kept in ZC's.
class CostOfSales : public ::testing::Test {
  protected:
    void SetUp() override {
        auto& s = f.inventory();
        s.execute(
            "INSERT INTO DOCUMENTOS (DOCUMENTO, NOMBRE, ENTRA, OPERADOR, CUENTAS, DOCUMENTOLEGALIZACION) "
            "VALUES ('FV', 'FACTURA DE VENTA', 'V', 'R', 'S', 'FV')");
        // Daily vouchers value sales at these averages. The expected 3751 for three units, where 3
        // × 1250.4 = 3751.2, shows that the daily value is written as a whole number.
        s.execute("UPDATE PRODUCTOS SET VALORPROMEDIO = 1250.4 WHERE PRODUCTO = 1");
        s.execute("UPDATE PRODUCTOS SET VALORPROMEDIO = 100 WHERE PRODUCTO = 2");
        // ZQ keeps its books in ZC's.
        s.execute(
            "INSERT INTO EMPRESAS (EMPRESA, NOMBRE, EMPRESACONTABILIZA) VALUES ('ZQ', 'SUCURSAL', 'ZC')");
    }
    // A sale with one line per (item, quantity, cost), at the given moment.
    void sale(const char* empresa, int numero, const QDateTime& fecha,
              const std::vector<std::tuple<int, double, double>>& lines, double cliente = 900) {
        // Header in warehouse 1 for the given customer. Then one detail row per tuple, with
        // subtotal 1 and lines numbered from 1 in the given order, the numbers that refusals quote
        // as "línea N".
        f.inventory().execute(
            "INSERT INTO MOVIMIENTO (EMPRESA, DOCUMENTO, CONSECUTIVO, BODEGA, FECHA, CLIENTE) "
            "VALUES (?, 'FV', ?, 1, ?, ?)",
            {empresa, numero, fecha, cliente});
        int linea = 0;
        for (const auto& [producto, cantidad, costo] : lines)
            f.inventory().execute(
                "INSERT INTO MOVIMIENTODETALLE (EMPRESA, DOCUMENTO, CONSECUTIVO, LINEA, PRODUCTO, "
                "CANTIDAD, SUBTOTAL, COSTO, BODEGA) VALUES (?, 'FV', ?, ?, ?, ?, 1, ?, 1)",
                {empresa, numero, ++linea, producto, cantidad, costo});
    }
    static QDateTime at(int y, int m, int d, int h = 0, int min = 0) {
        return {QDate(y, m, d), QTime(h, min)};
    }
    // Daily requests in these tests always use voucher type CI.
    static DailySalesRequest daily(const QDate& desde, const QDate& hasta) {
        return {QStringLiteral("CI"), desde, hasta};
    }
    // Voucher lines ordered by company, type, number and item, optionally filtered by a raw SQL
    // condition.
    QStringList lines(const char* where = "1 = 1") {
        return test::rowsAsText(
            f.ledger(),
            QStringLiteral("SELECT CODIGOCOMPANIA, CODIGOTIPOCOMPROBANTE, NUMEROCOMPROBANTE, "
                           "FECHA, ITEM, CUENTA, TIPO, VALOR, DETALLE, DOCUMENTO, NIT, "
                           "CODIGOCENTROCOSTO FROM MOVIMIENTOCONTABLE WHERE %1 ORDER BY 1, 2, 3, 5")
                .arg(QString::fromLatin1(where)));
    }
    // Records every replacement question that write asks and answers each with the same value.
    // Returns whether write wrote the vouchers.
    bool post(const std::vector<accounting::Voucher>& vouchers, bool answer = true) {
        return CostOfSalesVoucher::write(f.ledger(), vouchers, [&](const QString& q) {
            questions << q;
            return answer;
        });
    }
    QStringList questions;
    test::LedgerFixture f;
};

// Three March sales give two vouchers: ZC's, which also holds ZQ's sale under cost centre ZQ, and
// ZP's. The April sale is left out. Values use the quantity's size whatever its sign, e.g. 2.5 ×
// 100 = 250 and 1 × 100 = 100. The voucher number 20260331 and the voucher date both come from the
// period's last day.
TEST_F(CostOfSales, DailySalesAtTheAverageCostOneVoucherPerLedgerCompany) {
    sale("ZC", 1, at(2026, 3, 2), {{1, -3, 0}});
    sale("ZQ", 1, at(2026, 3, 20), {{2, -2.5, 0}});
    sale("ZP", 7, at(2026, 3, 31, 15, 30), {{2, 1, 0}}); // 15:30 on the last day counts
    sale("ZC", 2, at(2026, 4, 1), {{1, -1, 0}});         // the day after does not
    const auto vouchers = CostOfSalesVoucher::daily(f.inventory(), daily({2026, 3, 1}, {2026, 3, 31}));
    ASSERT_EQ(2u, vouchers.size());
    EXPECT_TRUE(post(vouchers));
    // No voucher existed before, so write asked nothing.
    EXPECT_TRUE(questions.isEmpty());
    const QString day = QStringLiteral("|CI|20260331|2026-03-31T00:00:00.000|");
    EXPECT_EQ(
        (QStringList{"ZC" + day + "1|143505|C|3751|Costo FV-1 ITEM UNO a: CLIENTE PRUEBA|FV-1|900|ZC",
                     "ZC" + day + "2|61352801|D|3751|Costo FV-1 ITEM UNO a: CLIENTE PRUEBA|FV-1|900|ZC",
                     "ZC" + day + "3|143505|C|250|Costo FV-1 ITEM DOS a: CLIENTE PRUEBA|FV-1|900|ZQ",
                     "ZC" + day + "4|61352801|D|250|Costo FV-1 ITEM DOS a: CLIENTE PRUEBA|FV-1|900|ZQ",
                     "ZP" + day + "1|143505|C|100|Costo FV-7 ITEM DOS a: CLIENTE PRUEBA|FV-7|900|ZP",
                     "ZP" + day + "2|61352801|D|100|Costo FV-7 ITEM DOS a: CLIENTE PRUEBA|FV-7|900|ZP"}),
        lines());
    EXPECT_EQ(
        (QStringList{"ZC|CI|20260331|2026-03-31T00:00:00.000", "ZP|CI|20260331|2026-03-31T00:00:00.000"}),
        test::rowsAsText(f.ledger(), "SELECT CODIGOCOMPANIA, CODIGOTIPOCOMPROBANTE, NUMEROCOMPROBANTE, "
                                     "FECHA FROM COMPROBANTECONTABLE ORDER BY 1"));
}

// The first plan covers both January sales, 4 lines. The second covers only 15–31 January but gets
// the same number, 20240131, so it collides. A "no", or a missing callback, makes write return
// false with the ledger untouched. A "yes" replaces the voucher with sale 2's two lines only.
TEST_F(CostOfSales, PostingThePeriodAgainReplacesTheVoucherOnlyWhenConfirmed) {
    sale("ZC", 1, at(2024, 1, 5), {{1, -3, 0}});
    sale("ZC", 2, at(2024, 1, 20), {{2, -1, 0}});
    ASSERT_TRUE(post(CostOfSalesVoucher::daily(f.inventory(), daily({2024, 1, 1}, {2024, 1, 31}))));
    const QStringList first = f.ledgerState();

    const auto again = CostOfSalesVoucher::daily(f.inventory(), daily({2024, 1, 15}, {2024, 1, 31}));
    EXPECT_FALSE(post(again, false));
    EXPECT_EQ(QStringList{"El comprobante CI 20240131 de la empresa ZC ya existe (4 líneas). ¿Reemplazarlo?"},
              questions);
    EXPECT_EQ(first, f.ledgerState());
    // Without anyone to ask, nothing is replaced either.
    EXPECT_FALSE(CostOfSalesVoucher::write(f.ledger(), again, {}));
    EXPECT_EQ(first, f.ledgerState());

    EXPECT_TRUE(post(again, true));
    EXPECT_EQ((QStringList{"ZC|CI|20240131|2024-01-31T00:00:00.000|1|143505|C|100|Costo FV-2 ITEM DOS a: "
                           "CLIENTE PRUEBA|FV-2|900|ZC",
                           "ZC|CI|20240131|2024-01-31T00:00:00.000|2|61352801|D|100|Costo FV-2 ITEM DOS a: "
                           "CLIENTE PRUEBA|FV-2|900|ZC"}),
              lines());
}

// Every case must throw from daily() before anything is planned or written. The March case has an
// unknown item (99) and an unknown customer (555) in different sales, and both appear in one
// refusal. An 11-character type and a one-space type get the same length refusal. A start date
// after the end date is refused too.
TEST_F(CostOfSales, NothingIsWrittenForAnEmptyPeriodOrALineThatCannotBeCompleted) {
    const QStringList empty = f.ledgerState();
    sale("ZC", 1, at(2026, 3, 2), {{1, -3, 0}, {99, -1, 0}});
    sale("ZC", 2, at(2026, 3, 3), {{1, -1, 0}}, 555);
    const struct {
        DailySalesRequest request;
        QString refusal;
    } cases[] = {
        {daily({2026, 2, 1}, {2026, 2, 28}),
         "No hay ventas FV del 01/02/2026 al 28/02/2026: no se escribió comprobante"},
        {daily({2026, 3, 1}, {2026, 3, 31}), "El producto 99 de la línea 2 de ZC FV 1 no existe\nEl tercero "
                                             "555 de la línea 1 de ZC FV 2 no existe\n"
                                             "No se contabilizó nada."},
        {{QStringLiteral("CI12345678X"), {2026, 3, 1}, {2026, 3, 31}},
         "El Codigo Tipo Comprobante debe tener de 1 a 10 caracteres"},
        {{QStringLiteral(" "), {2026, 3, 1}, {2026, 3, 31}},
         "El Codigo Tipo Comprobante debe tener de 1 a 10 caracteres"},
        {daily({2026, 3, 31}, {2026, 3, 1}),
         "La fecha inicial 31/03/2026 es posterior a la final 01/03/2026"},
    };
    for (const auto& c : cases) {
        try {
            CostOfSalesVoucher::daily(f.inventory(), c.request);
            ADD_FAILURE() << c.refusal.toStdString();
        } catch (const db::Refusal& r) {
            EXPECT_EQ(c.refusal, r.text());
        }
    }
    // The ledger must end exactly as it began.
    EXPECT_EQ(empty, f.ledgerState());
}

TEST_F(CostOfSales, AVoucherOverTheLedgersLineLimitIsRefusedBeforeWriting) {
    f.inventory().execute("INSERT INTO MOVIMIENTO (EMPRESA, DOCUMENTO, CONSECUTIVO, BODEGA, FECHA, CLIENTE) "
                          "VALUES ('ZC', 'FV', 1, 1, '2026-03-02', 900)");
    // 16,384 lines make 32,768 voucher lines, one more than ITEM holds.
    {
        // The 16,384 inserts share one transaction and one statement, rebound for each line
        // number.
        db::Transaction t(f.inventory());
        db::Statement line(f.inventory(),
                           "INSERT INTO MOVIMIENTODETALLE (EMPRESA, DOCUMENTO, CONSECUTIVO, LINEA, "
                           "PRODUCTO, CANTIDAD, COSTO, BODEGA) VALUES ('ZC', 'FV', 1, ?, 1, -1, 1, 1)");
        for (int linea = 1; linea <= 16384; ++linea) {
            line.bind({linea});
            line.execute();
        }
        t.commit();
    }
    try {
        CostOfSalesVoucher::daily(f.inventory(), daily({2026, 3, 1}, {2026, 3, 31}));
        ADD_FAILURE() << "planned";
    } catch (const db::Refusal& r) {
        EXPECT_EQ(
            "El comprobante CI 20260331 de la empresa ZC tendría 32768 líneas y caben 32767. No se escribió "
            "nada.",
            r.text());
    }
    f.inventory().execute("DELETE FROM MOVIMIENTODETALLE WHERE LINEA = 16384");
    EXPECT_EQ(32766u,
              CostOfSalesVoucher::daily(f.inventory(), daily({2026, 3, 1}, {2026, 3, 31}))[0].lines.size());
}

// cost() for ZQ gathers the sales of every company kept in ZC's books, ZC and ZQ, and leaves out
// ZP. It values each line at its own cost: 3 × 1250.25 = 3750.75 and 2.5 × 10 = 25. The voucher
// goes to ZC as CV1 number 202603, dated the period's last day, and a sale at 23:59 on that day
// still counts.
TEST_F(CostOfSales, TheCostOfOneTypeAtEachLinesCostForTheCompaniesOfTheSameBooks) {
    sale("ZC", 1, at(2026, 3, 2), {{1, -3, 1250.25}});
    sale("ZQ", 4, at(2026, 3, 31, 23, 59), {{2, -2.5, 10}});
    sale("ZP", 1, at(2026, 3, 2), {{1, -1, 5}}); // other books
    CostRequest r;
    r.empresa = QStringLiteral("ZQ");
    r.documento = QStringLiteral("FV");
    r.desde = {2026, 3, 1};
    r.hasta = {2026, 3, 31};
    const auto vouchers = CostOfSalesVoucher::cost(f.inventory(), r);
    ASSERT_EQ(1u, vouchers.size());
    ASSERT_TRUE(post(vouchers));
    const QString head = QStringLiteral("ZC|CV1|202603|2026-03-31T00:00:00.000|");
    EXPECT_EQ((QStringList{head + "1|61352802|D|3750.75|Costo Venta FV-1 Cant[-3] 1 ITEM UNO|FV-FV|0|ZC",
                           head + "2|14350101|C|3750.75|Costo Venta FV-1 Cant[-3] 1 ITEM UNO|FV-FV|0|ZC",
                           head + "3|61352802|D|25|Costo Venta FV-4 Cant[-2.5] 2 ITEM DOS|FV-FV|0|ZQ",
                           head + "4|14350101|C|25|Costo Venta FV-4 Cant[-2.5] 2 ITEM DOS|FV-FV|0|ZQ"}),
              lines());

    // Each case copies the good request, overwrites one field through a pointer to member, and
    // expects cost() to refuse it. The cases are an empty debit account, a 16-character credit
    // account, an unknown type and an unknown company.
    for (auto [field, value, refusal] :
         {std::tuple{&CostRequest::cuentaDb, "", "La Cuenta Db debe tener de 1 a 15 caracteres"},
          std::tuple{&CostRequest::cuentaCr, "1435010100000001",
                     "La Cuenta Cr debe tener de 1 a 15 caracteres"},
          std::tuple{&CostRequest::documento, "ZZZ", "El tipo de documento ZZZ no existe"},
          std::tuple{&CostRequest::empresa, "ZX", "La empresa ZX no existe"}}) {
        CostRequest bad = r;
        bad.*field = QString::fromUtf8(value);
        try {
            CostOfSalesVoucher::cost(f.inventory(), bad);
            ADD_FAILURE() << refusal;
        } catch (const db::Refusal& e) {
            EXPECT_EQ(QString::fromUtf8(refusal), e.text());
        }
    }
}

// After a first successful post, a trigger makes the ledger reject ZP's lines. Posting again, with
// replacement confirmed, must fail with the fixed prefix plus the engine's message. ZC's voucher,
// which the replacement had already deleted and rewritten, must come back as before.
TEST_F(CostOfSales, AFailureRollsBackEveryVoucherAndTheDeletionsWithTheEnginesText) {
    sale("ZC", 1, at(2026, 3, 2), {{1, -3, 0}});
    sale("ZP", 1, at(2026, 3, 2), {{1, -1, 0}});
    const auto vouchers = CostOfSalesVoucher::daily(f.inventory(), daily({2026, 3, 1}, {2026, 3, 31}));
    ASSERT_TRUE(post(vouchers));
    const QStringList before = f.ledgerState();
    f.ledger().execute("CREATE EXCEPTION NO_ZP 'ZP cerrada'");
    f.ledger().execute("CREATE TRIGGER REFUSE_ZP FOR MOVIMIENTOCONTABLE BEFORE INSERT AS BEGIN "
                       "IF (NEW.CODIGOCOMPANIA = 'ZP') THEN EXCEPTION NO_ZP; END");
    try {
        post(vouchers);
        ADD_FAILURE() << "written";
    } catch (const db::Refusal& r) {
        EXPECT_TRUE(r.text().startsWith("No se contabilizó el costo de ventas; no se escribió nada.\n"))
            << r.text().toStdString();
        EXPECT_TRUE(r.text().contains("ZP cerrada")) << r.text().toStdString();
    }
    EXPECT_EQ(before, f.ledgerState());
}

} // namespace
