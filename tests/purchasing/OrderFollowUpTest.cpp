// Annulling an order or one of its lines, and reactivating an order, a document or a requisition:
// what is checked before anything is written, that the writing is whole or nothing, and that other
// companies' rows with the same numbers are never touched.

#include "platform/db/Refusal.h"
#include "purchasing/OrderAnnulment.h"
#include "purchasing/Reactivation.h"
#include "support/RowsAsText.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using namespace purchasing;

// Runs f and turns its outcome into text: the db::Refusal's own text if one is thrown, or "ok"
// when f returns normally. Any other exception type is not caught here, so it escapes to gtest and
// fails the test instead of passing as a refusal.
QString refusal(const std::function<void()>& f) {
    try {
        f();
    } catch (const db::Refusal& r) {
        return r.text();
    }
    return QStringLiteral("ok");
}

// Order 1 of company 01: two lines (1,000 at 10 % discount and 19 % VAT; 3,000 with nothing), freight
// 50 and insurance 20. Company 02 has an order 1 too. Order 2 of 01 is annulled, order 3 has no lines.
class OrderFollowUp : public ::testing::Test {
  protected:
    void SetUp() override {
        for (const char* sql : {
                 "INSERT INTO PROVEEDORES (NIT, NOMBRE) VALUES (860, 'ACEROS')",
                 "INSERT INTO PRODUCTOS (CODIGO, GRUPO, SUBGRUPO, PRODUCTO, UNIDAD, NOMBRE) "
                 "VALUES ('A', 'G1', 1, 5, 'UN', 'CEMENTO')",
                 "INSERT INTO ORDENCOMPRA (EMPRESA, CONSECUTIVO, PROVEEDOR, FECHA, SUBTOTAL, DESCUENTO, IVA, "
                 "FLETES, SEGUROS, NETO, STATUS) VALUES ('01', 1, 860, '2026-03-02', 4000, 100, 171, 50, 20, "
                 "4141, 'C')",
                 "INSERT INTO ORDENCOMPRADETALLE (EMPRESA, CONSECUTIVO, LINEA, PRODUCTO, CANTIDAD, RECIBIDA, "
                 "PRECIOUNIDAD, DESCUENTO, SUBTOTAL, IVA, VALORIVA, VALORDESCUENTO, UNIDADCOMPRA) "
                 "VALUES ('01', 1, 1, 5, 10, 4, 100, 10, 1000, 19, 171, 100, 'UN')",
                 "INSERT INTO ORDENCOMPRADETALLE (EMPRESA, CONSECUTIVO, LINEA, PRODUCTO, CANTIDAD, RECIBIDA, "
                 "PRECIOUNIDAD, DESCUENTO, SUBTOTAL, IVA, VALORIVA, VALORDESCUENTO, UNIDADCOMPRA) "
                 "VALUES ('01', 1, 2, 77, 3, 0, 1000, 0, 3000, 0, 0, 0, 'KG')",
                 "INSERT INTO ORDENCOMPRA (EMPRESA, CONSECUTIVO, SUBTOTAL, NETO) VALUES ('02', 1, 500, 500)",
                 "INSERT INTO ORDENCOMPRADETALLE (EMPRESA, CONSECUTIVO, LINEA, PRODUCTO, CANTIDAD, SUBTOTAL) "
                 "VALUES ('02', 1, 1, 5, 5, 500)",
                 "INSERT INTO ORDENCOMPRA (EMPRESA, CONSECUTIVO, SUBTOTAL) VALUES ('01', 2, 0)",
                 "INSERT INTO ORDENCOMPRADETALLE (EMPRESA, CONSECUTIVO, LINEA, PRODUCTO, CANTIDAD, SUBTOTAL) "
                 "VALUES ('01', 2, 1, 5, 0, 0)",
                 "INSERT INTO ORDENCOMPRA (EMPRESA, CONSECUTIVO, SUBTOTAL) VALUES ('01', 3, 800)",
                 "INSERT INTO MOVIMIENTO (EMPRESA, DOCUMENTO, CONSECUTIVO, BODEGA, STATUS) VALUES ('01', "
                 "'EN', 4, 1, 'C')",
                 "INSERT INTO MOVIMIENTO (EMPRESA, DOCUMENTO, CONSECUTIVO, BODEGA, STATUS) VALUES ('01', "
                 "'SA', 4, 1, 'C')",
                 "INSERT INTO COMITECOMPRAS (EMPRESA, CONSECUTIVO, STATUS) VALUES ('01', 9, 'C')",
                 "INSERT INTO COMITECOMPRAS (EMPRESA, CONSECUTIVO, STATUS) VALUES ('02', 9, 'C')",
             })
            s().execute(QString::fromLatin1(sql));
    }
    // Every helper and every OrderAnnulment or Reactivation built in these tests runs on this one
    // session of the test database.
    db::Session& s() { return tdb.session(); }
    // Judging by the expected values, each row comes back as one string with its columns joined by
    // '|' and a NULL column left empty, so a whole table can be compared as one QStringList.
    QStringList rows(const char* sql) { return test::rowsAsText(s(), QString::fromLatin1(sql)); }
    // Sorted by company, then number, so the list is stable and company 02's order 1 sits beside
    // 01's, letting each test see that it was left alone.
    QStringList orders() {
        return rows("SELECT EMPRESA, CONSECUTIVO, SUBTOTAL, DESCUENTO, IVA, FLETES, SEGUROS, NETO, STATUS "
                    "FROM ORDENCOMPRA ORDER BY EMPRESA, CONSECUTIVO");
    }
    // Every quantity and money column of the lines, sorted the same way, so a zeroed line reads as
    // a run of 0s and an untouched one keeps its NULLs.
    QStringList lines() {
        return rows(
            "SELECT EMPRESA, CONSECUTIVO, LINEA, CANTIDAD, RECIBIDA, PRECIOUNIDAD, DESCUENTO, SUBTOTAL, "
            "IVA, VALORIVA, VALORDESCUENTO FROM ORDENCOMPRADETALLE ORDER BY EMPRESA, CONSECUTIVO, LINEA");
    }
    test::TestDatabase tdb;
    const QString company = QStringLiteral("01");
};

TEST_F(OrderFollowUp, FindShowsTheOrderAndRefusesWhatCannotBeAnnulled) {
    const AnnulmentOrder order = OrderAnnulment(s()).find(company, 1);
    EXPECT_EQ(order.nombreProveedor, QStringLiteral("ACEROS"));
    ASSERT_EQ(order.lines.size(), 2u);
    EXPECT_EQ(order.lines[0].nombre, QStringLiteral("CEMENTO"));
    EXPECT_EQ(order.lines[1].nombre, QString()); // the item is gone; the line still shows
    EXPECT_EQ(order.lines[1].subtotal, 3000.0);

    // Each case must be refused with the same message by find, annul and annulLine, so these
    // checks come before any writing. Company 03 has no order 1 although 01 and 02 do, which shows
    // the lookup uses company and number together.
    const struct {
        const char* empresa;
        int numero;
        const char* message;
    } cases[] = {{"01", 9, OrderAnnulment::kNotFound},
                 {"03", 1, OrderAnnulment::kNotFound},
                 {"01", 2, OrderAnnulment::kAnnulled},
                 {"01", 3, OrderAnnulment::kNoLines}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.numero);
        const QString empresa = QString::fromLatin1(c.empresa);
        EXPECT_EQ(refusal([&] { OrderAnnulment(s()).find(empresa, c.numero); }),
                  QString::fromLatin1(c.message));
        EXPECT_EQ(refusal([&] { OrderAnnulment(s()).annul(empresa, c.numero); }),
                  QString::fromLatin1(c.message));
        EXPECT_EQ(refusal([&] { OrderAnnulment(s()).annulLine(empresa, c.numero, 1); }),
                  QString::fromLatin1(c.message));
    }
}

// Only order 1 of 01 is zeroed: all its header amounts, freight and insurance included, become 0
// while STATUS stays 'C', and both its lines lose quantity, received quantity, price and every
// value. Orders 2 and 3 and company 02's order 1 keep their amounts and NULLs.
TEST_F(OrderFollowUp, AnnulZeroesTheWholeOrderOfItsCompanyOnlyAndOnlyOnce) {
    const QStringList before = orders();
    OrderAnnulment(s()).annul(company, 1);
    EXPECT_EQ(orders(),
              QStringList({"01|1|0|0|0|0|0|0|C", "01|2|0||||||", "01|3|800||||||", "02|1|500|||||500|"}));
    EXPECT_EQ(lines(), QStringList({"01|1|1|0|0|0|0|0|0|0|0", "01|1|2|0|0|0|0|0|0|0|0", "01|2|1|0||||0|||",
                                    "02|1|1|5||||500|||"}));
    // A second annulment now meets the same kAnnulled check that order 2 met in the first test.
    EXPECT_EQ(refusal([&] { OrderAnnulment(s()).annul(company, 1); }),
              QString::fromLatin1(OrderAnnulment::kAnnulled));
    // Confirms the first annul really wrote, so the equalities above cannot pass on an unchanged
    // table.
    EXPECT_NE(before, orders());
}

TEST_F(OrderFollowUp, AnnullingOneOfTwoLinesLeavesTheOtherLinesTotalsAndNoFreight) {
    OrderAnnulment(s()).annulLine(company, 1, 2);
    EXPECT_EQ(orders().first(), QStringLiteral("01|1|1000|100|171|0|0|1071|C"));
    EXPECT_EQ(lines().mid(0, 2),
              QStringList({"01|1|1|10|4|100|10|1000|19|171|100", "01|1|2|0|0|0|0|0|0|0|0"}));
    // A line the order does not have changes nothing.
    const QStringList was = orders();
    EXPECT_EQ(refusal([&] { OrderAnnulment(s()).annulLine(company, 1, 7); }),
              QString::fromLatin1(OrderAnnulment::kNoSuchLine));
    EXPECT_EQ(orders(), was);
    // Annulling the last line left makes the order annulled.
    OrderAnnulment(s()).annulLine(company, 1, 1);
    // With both lines at zero the header matches what annul produces, and find then refuses the
    // order as annulled.
    EXPECT_EQ(orders().first(), QStringLiteral("01|1|0|0|0|0|0|0|C"));
    EXPECT_EQ(refusal([&] { OrderAnnulment(s()).find(company, 1); }),
              QString::fromLatin1(OrderAnnulment::kAnnulled));
}

// The lines refuse their update half-way (after the header was zeroed): nothing of the order changes.
TEST_F(OrderFollowUp, AFailureHalfWayLeavesTheOrderAsItWas) {
    // The error raised by this trigger has to reach the test as a db::Refusal; any other exception
    // type would escape refusal and fail the test.
    s().execute(QStringLiteral("CREATE EXCEPTION E_LINEA_CERRADA 'linea cerrada'"));
    s().execute(QStringLiteral("CREATE TRIGGER ODET_NO FOR ORDENCOMPRADETALLE BEFORE UPDATE AS BEGIN "
                               "EXCEPTION E_LINEA_CERRADA; END"));
    const QStringList o = orders(), l = lines();
    // Only "not ok" is checked, because the refusal text here comes from the database.
    EXPECT_NE(refusal([&] { OrderAnnulment(s()).annul(company, 1); }), QStringLiteral("ok"));
    // An unchanged header shows the header update made before the failure was undone together with
    // the rest.
    EXPECT_EQ(orders(), o);
    EXPECT_EQ(lines(), l);
    // Dropped so that below the line update succeeds and only the header trigger fails; the same
    // E_LINEA_CERRADA exception is reused.
    s().execute(QStringLiteral("DROP TRIGGER ODET_NO"));

    // The header refuses after the line was zeroed.
    s().execute(QStringLiteral("CREATE TRIGGER OC_NO FOR ORDENCOMPRA BEFORE UPDATE AS BEGIN "
                               "EXCEPTION E_LINEA_CERRADA; END"));
    EXPECT_NE(refusal([&] { OrderAnnulment(s()).annulLine(company, 1, 2); }), QStringLiteral("ok"));
    // Compared with the snapshots o and l taken before the first attempt, which is valid because
    // that attempt changed nothing.
    EXPECT_EQ(orders(), o);
    EXPECT_EQ(lines(), l);
}

// Another workstation holds the order: the annulment is refused at once and writes nothing.
TEST_F(OrderFollowUp, AnOrderLockedElsewhereIsRefused) {
    // A second attachment to the same database; its transaction t stays open until the test ends,
    // so the uncommitted update below holds order 1 of 01 while annul runs on s().
    auto other = tdb.attachAnother();
    db::Transaction t(*other);
    other->execute(
        QStringLiteral("UPDATE ORDENCOMPRA SET VENDEDOR = 'X' WHERE EMPRESA = '01' AND CONSECUTIVO = 1"));
    const QStringList l = lines();
    EXPECT_NE(refusal([&] { OrderAnnulment(s()).annul(company, 1); }), QStringLiteral("ok"));
    // The lines, which the other attachment never touched, must be unchanged as well.
    EXPECT_EQ(lines(), l);
}

// The number text " 1 " is accepted with its surrounding spaces, and the log texts are matched
// exactly, spaces included. Only the named row becomes 'A': company 02's order 1 keeps its NULL
// status, movement SA 4 and company 02's requisition 9 stay 'C'.
TEST_F(OrderFollowUp, ReactivationSetsTheStatusOfOneRowAndReturnsTheLogText) {
    Reactivation r(s());
    EXPECT_EQ(r.order(company, QStringLiteral(" 1 ")), QStringLiteral("Activo Orden Compra 01   Numero 1"));
    EXPECT_EQ(r.document(company, QStringLiteral("EN"), QStringLiteral("4")),
              QStringLiteral("Activo Documento 01 EN  Numero 4"));
    EXPECT_EQ(r.requisition(company, QStringLiteral("9")),
              QStringLiteral("Activo Requisicion 01   Numero 9"));
    EXPECT_EQ(
        rows("SELECT EMPRESA, CONSECUTIVO, STATUS FROM ORDENCOMPRA WHERE CONSECUTIVO = 1 ORDER BY EMPRESA"),
        QStringList({"01|1|A", "02|1|"}));
    EXPECT_EQ(rows("SELECT DOCUMENTO, STATUS FROM MOVIMIENTO ORDER BY DOCUMENTO"),
              QStringList({"EN|A", "SA|C"}));
    EXPECT_EQ(rows("SELECT EMPRESA, STATUS FROM COMITECOMPRAS ORDER BY EMPRESA"),
              QStringList({"01|A", "02|C"}));
}

TEST_F(OrderFollowUp, ReactivationRefusesTextAndMissingNumbersChangingNothing) {
    const QStringList o = orders();
    const QStringList d = rows("SELECT DOCUMENTO, CONSECUTIVO, STATUS FROM MOVIMIENTO ORDER BY DOCUMENTO");
    const QStringList req = rows("SELECT EMPRESA, CONSECUTIVO, STATUS FROM COMITECOMPRAS ORDER BY EMPRESA");
    Reactivation r(s());
    // Text that is not a whole number (words after the digits, empty, or a decimal point) is
    // refused as "Numero invalido : " plus the text as typed. A valid number with no row, a
    // company without orders (03), or a document type with no row (EA) is refused as "... no
    // existe".
    const struct {
        std::function<QString()> act;
        const char* message;
    } cases[] = {
        {[&] { return r.order(company, QStringLiteral("1 OR 1=1")); }, "Numero invalido : 1 OR 1=1"},
        {[&] { return r.order(company, QString()); }, "Numero invalido : "},
        {[&] { return r.order(company, QStringLiteral("2.5")); }, "Numero invalido : 2.5"},
        {[&] { return r.order(company, QStringLiteral("99")); }, "Orden Compra 01   Numero 99 no existe"},
        {[&] { return r.order(QStringLiteral("03"), QStringLiteral("1")); },
         "Orden Compra 03   Numero 1 no existe"},
        {[&] { return r.document(company, QStringLiteral("EA"), QStringLiteral("4")); },
         "Documento 01 EA  Numero 4 no existe"},
        {[&] { return r.document(company, QStringLiteral("EN"), QStringLiteral("x")); },
         "Numero invalido : x"},
        {[&] { return r.requisition(company, QStringLiteral("8")); }, "Requisicion 01   Numero 8 no existe"},
    };
    // The returned log text is dropped; only the refusal text counts.
    for (const auto& c : cases)
        EXPECT_EQ(refusal([&] { c.act(); }), QString::fromLatin1(c.message));
    EXPECT_EQ(orders(), o);
    EXPECT_EQ(rows("SELECT DOCUMENTO, CONSECUTIVO, STATUS FROM MOVIMIENTO ORDER BY DOCUMENTO"), d);
    EXPECT_EQ(rows("SELECT EMPRESA, CONSECUTIVO, STATUS FROM COMITECOMPRAS ORDER BY EMPRESA"), req);
}

} // namespace
