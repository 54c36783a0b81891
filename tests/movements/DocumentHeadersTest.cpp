#include "movements/DocumentHeaders.h"
#include "platform/db/DbError.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

namespace {

TEST(DocumentHeaders, NumbersFollowTheHighestOfTheirCompanyAndType) {
    test::TestDatabase tdb;
    auto& s = tdb.session();
    s.execute("INSERT INTO MOVIMIENTO (EMPRESA, DOCUMENTO, CONSECUTIVO, BODEGA) VALUES ('01', 'EA', 41, 1)");
    s.execute("INSERT INTO MOVIMIENTO (EMPRESA, DOCUMENTO, CONSECUTIVO, BODEGA) VALUES ('02', 'EA', 900, 1)");
    EXPECT_EQ(42, movements::DocumentHeaders::create(s, {"01", "EA", 1}));
    EXPECT_EQ(1, movements::DocumentHeaders::create(s, {"01", "SA", 1}));
    auto r =
        s.first("SELECT STATUS, FACTURA, NETO FROM MOVIMIENTO WHERE EMPRESA = '01' AND DOCUMENTO = 'EA' AND "
                "CONSECUTIVO = 42");
    ASSERT_TRUE(r);
    EXPECT_EQ(QStringLiteral("G"), r->text("STATUS"));
    EXPECT_EQ(42, r->integer("FACTURA"));
}

// Another workstation has inserted the next number but not committed yet: this one takes the number
// after it at once instead of failing or waiting.
TEST(DocumentHeaders, NumberHeldByAnOpenTransactionIsSkipped) {
    test::TestDatabase tdb;
    auto other = tdb.attachAnother();
    db::Transaction open(*other);
    EXPECT_EQ(1, movements::DocumentHeaders::create(*other, {"01", "EA", 1}));
    EXPECT_EQ(2, movements::DocumentHeaders::create(tdb.session(), {"01", "EA", 1}));
    open.commit();
    EXPECT_EQ(3, movements::DocumentHeaders::create(*other, {"01", "EA", 1}));
}

// A new header starts in the warehouse the window shows, or the first one, with the first third
// party by NIT and its address.
TEST(DocumentHeaders, ANewHeaderStartsWithTheShownWarehouseAndTheFirstThirdParty) {
    test::TestDatabase tdb;
    auto& s = tdb.session();
    const auto defaults = [&](std::optional<int> shown) {
        return movements::DocumentHeaders::defaults(s, QStringLiteral("01"), QStringLiteral("EA"), shown);
    };
    const auto empty = defaults(std::nullopt);
    EXPECT_EQ(empty.bodega, 0);
    EXPECT_EQ(empty.cliente, 0.0);
    EXPECT_EQ(empty.despachara, QString());

    s.execute("INSERT INTO BODEGAS (BODEGA, NOMBRE) VALUES (4, 'SEDE')");
    s.execute("INSERT INTO BODEGAS (BODEGA, NOMBRE) VALUES (2, 'PATIO')");
    s.execute("INSERT INTO PROVEEDORES (NIT, NOMBRE, DIRECCION) VALUES (900, 'SEGUNDO', 'CALLE 9')");
    s.execute("INSERT INTO PROVEEDORES (NIT, NOMBRE, DIRECCION) VALUES (800, 'PRIMERO', 'CALLE 8')");
    const auto first = defaults(std::nullopt);
    EXPECT_EQ(first.empresa, QStringLiteral("01"));
    EXPECT_EQ(first.documento, QStringLiteral("EA"));
    EXPECT_EQ(first.bodega, 2);
    EXPECT_EQ(first.cliente, 800.0);
    EXPECT_EQ(first.despachara, QStringLiteral("CALLE 8"));
    EXPECT_EQ(defaults(4).bodega, 4);
}

TEST(DocumentHeaders, OtherErrorsAreNotRetried) {
    test::TestDatabase tdb;
    // A refusal other than a key or lock conflict reaches the caller unchanged and nothing is written.
    tdb.session().execute("ALTER TABLE MOVIMIENTO ADD CONSTRAINT CK_TEST CHECK (BODEGA > 0)");
    EXPECT_THROW(movements::DocumentHeaders::create(tdb.session(), {"01", "EA", 0}), db::DbError);
    EXPECT_EQ(0, tdb.session().scalar("SELECT COUNT(*) FROM MOVIMIENTO").toInt());
}

} // namespace
