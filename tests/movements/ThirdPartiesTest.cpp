// The third party a header names, and the one the header window registers when it is not known.

#include "movements/ThirdParties.h"
#include "platform/db/DbError.h"
#include "platform/db/Session.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

namespace {

using movements::ThirdParties;

// The NIT can be passed as a double. A row stored without DIRECCION gives an invalid direccion. An
// unknown NIT and a null QVariant both give an empty result.
TEST(ThirdParties, FoundByNitWithTheAddressAsStored) {
    test::TestDatabase tdb;
    auto& s = tdb.session();
    s.execute(
        "INSERT INTO PROVEEDORES (NIT, NOMBRE, DIRECCION) VALUES (800100200, 'CEMENTOS SA', 'CALLE 1')");
    s.execute("INSERT INTO PROVEEDORES (NIT, NOMBRE) VALUES (860, 'ACEROS')");
    const auto found = ThirdParties::find(s, 800100200.0);
    ASSERT_TRUE(found);
    EXPECT_EQ(found->nombre, QStringLiteral("CEMENTOS SA"));
    EXPECT_EQ(found->direccion.toString(), QStringLiteral("CALLE 1"));
    EXPECT_FALSE(ThirdParties::find(s, 860)->direccion.isValid());
    EXPECT_FALSE(ThirdParties::find(s, 861));
    EXPECT_FALSE(ThirdParties::find(s, QVariant())); // a header without third party
}

// add trims the name and stores blank or empty fields as NULL, which read back as invalid. A
// second add with the same NIT throws DbError, and the count shows no second row was written.
TEST(ThirdParties, ATypedThirdPartyIsStoredTrimmedWithEmptyFieldsNullAndOnlyOnce) {
    test::TestDatabase tdb;
    auto& s = tdb.session();
    ThirdParties::add(s, {.nit = 123456.0,
                          .nombre = QStringLiteral(" JUAN PEREZ "),
                          .direccion = QStringLiteral("  "),
                          .email = QStringLiteral("juan@correo.co"),
                          .telefono = QString()});
    const auto r = s.first("SELECT NOMBRE, DIRECCION, EMAIL, TELEFONO FROM PROVEEDORES WHERE NIT = 123456");
    ASSERT_TRUE(r);
    EXPECT_EQ(r->at(0).toString(), QStringLiteral("JUAN PEREZ"));
    EXPECT_FALSE(r->at(1).isValid());
    EXPECT_EQ(r->at(2).toString(), QStringLiteral("juan@correo.co"));
    EXPECT_FALSE(r->at(3).isValid());

    EXPECT_THROW(ThirdParties::add(s, {.nit = 123456.0, .nombre = QStringLiteral("OTRO")}), db::DbError);
    EXPECT_EQ(s.scalar("SELECT COUNT(*) FROM PROVEEDORES").toInt(), 1);
}

} // namespace
