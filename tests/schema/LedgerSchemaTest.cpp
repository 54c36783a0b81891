/*
 * This file checks the ledger schema. Each listed table's primary key must be its natural key, and
 * its NOT NULL columns must be exactly the key columns. There must be no user triggers and no
 * foreign keys. A duplicate header must be refused as a key violation, and CUENTA must take 15
 * characters but not 16. The ledger keeps its own version, separate from the inventory version,
 * and ledgerKind must classify ledger, inventory, empty and other databases.
 */
#include "schema/LedgerSchema.h"
#include "platform/db/DbError.h"
#include "platform/db/SchemaUpgrader.h"
#include "schema/InventorySchema.h"
#include "support/TestDatabase.h"
#include "support/TestLedger.h"

#include <gtest/gtest.h>

namespace {

// Returns the primary-key columns in key order, or an empty list when the table has no primary
// key.
QStringList keyOf(db::Session& s, const QString& table) {
    QStringList cols;
    for (const auto& r : s.all("SELECT TRIM(S.RDB$FIELD_NAME) FROM RDB$RELATION_CONSTRAINTS C "
                               "JOIN RDB$INDEX_SEGMENTS S ON S.RDB$INDEX_NAME = C.RDB$INDEX_NAME "
                               "WHERE C.RDB$RELATION_NAME = ? AND C.RDB$CONSTRAINT_TYPE = 'PRIMARY KEY' "
                               "ORDER BY S.RDB$FIELD_POSITION",
                               {table}))
        cols << r.at(0).toString();
    return cols;
}

// Returns the columns declared NOT NULL, in column-position order.
QStringList notNullOf(db::Session& s, const QString& table) {
    QStringList cols;
    for (const auto& r :
         s.all("SELECT TRIM(RDB$FIELD_NAME) FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = ? "
               "AND RDB$NULL_FLAG = 1 ORDER BY RDB$FIELD_POSITION",
               {table}))
        cols << r.at(0).toString();
    return cols;
}

TEST(LedgerSchema, KeysAreTheNaturalOnesAndOnlyKeyColumnsAreRequired) {
    test::TestLedger ledger;
    auto& s = ledger.session();
    // CXP, CXC and CXCABONOS have no key, so they must also have no required column.
    const std::vector<std::pair<QString, QStringList>> keys = {
        {"COMPROBANTECONTABLE", {"CODIGOCOMPANIA", "CODIGOTIPOCOMPROBANTE", "NUMEROCOMPROBANTE"}},
        {"MOVIMIENTOCONTABLE", {"CODIGOCOMPANIA", "CODIGOTIPOCOMPROBANTE", "NUMEROCOMPROBANTE", "ITEM"}},
        {"RC", {"CODIGOCOMPANIA", "NUMERORECIBOCAJA"}},
        {"TERCEROS", {"NIT"}},
        {"TERCERO", {"NIT"}},
        {"PLANUNICOCUENTAS", {"CUENTA"}},
        {"TIPOCOMPROBANTE", {"CODIGOCOMPANIA", "CODIGOTIPOCOMPROBANTE"}},
        {"CIUDADES", {"CIUDAD"}},
        {"CXP", {}},
        {"CXC", {}},
        {"CXCABONOS", {}},
    };
    for (const auto& [table, key] : keys) {
        EXPECT_EQ(key, keyOf(s, table)) << table.toStdString();
        // Both lists are compared with the same expected list, so the key order must also match
        // the position order of the columns.
        EXPECT_EQ(key, notNullOf(s, table)) << table.toStdString();
    }
    EXPECT_EQ(0,
              s.scalar("SELECT COUNT(*) FROM RDB$TRIGGERS WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0").toInt());
    EXPECT_EQ(
        0, s.scalar("SELECT COUNT(*) FROM RDB$RELATION_CONSTRAINTS WHERE RDB$CONSTRAINT_TYPE = 'FOREIGN KEY'")
               .toInt());
}

TEST(LedgerSchema, AHeaderCannotBeInsertedTwiceAndAnAccountHasFifteenCharacters) {
    test::TestLedger ledger;
    auto& s = ledger.session();
    const QString header =
        "INSERT INTO COMPROBANTECONTABLE (CODIGOCOMPANIA, CODIGOTIPOCOMPROBANTE, NUMEROCOMPROBANTE) "
        "VALUES ('ZC', 'ZFV', 1)";
    s.execute(header);
    try {
        s.execute(header);
        FAIL() << "second header accepted";
    } catch (const db::DbError& e) {
        // Only a key violation passes here. Any other DbError from the second insert fails.
        EXPECT_TRUE(e.isKeyViolation());
    }
    const QString line =
        "INSERT INTO MOVIMIENTOCONTABLE (CODIGOCOMPANIA, CODIGOTIPOCOMPROBANTE, NUMEROCOMPROBANTE, "
        "ITEM, CUENTA) VALUES ('ZC', 'ZFV', 1, ?, ?)";
    s.execute(line, {1, QString(15, '1')});
    // Sixteen characters overflow CUENTA, and any DbError is accepted.
    EXPECT_THROW(s.execute(line, {2, QString(16, '1')}), db::DbError);
}

TEST(LedgerSchema, ItsVersionIsKeptApartFromTheInventorys) {
    test::TestLedger ledger;
    auto& s = ledger.session();
    EXPECT_EQ(schema::ledgerUpgrader().latestVersion(), schema::ledgerUpgrader().versionOf(s));
    // The inventory version read on a ledger is 0, so each upgrader reads only its own version.
    EXPECT_EQ(0, db::SchemaUpgrader::currentVersion(s)); // no inventory version here
    EXPECT_EQ(0, schema::ledgerUpgrader().upgrade(s));   // up to date: runs nothing
    EXPECT_EQ(schema::LedgerKind::StandIn, schema::ledgerKind(s));

    test::TestDatabase inventory;
    // An inventory database reports ledger version 0 and is classified Inventory.
    EXPECT_EQ(0, schema::ledgerUpgrader().versionOf(inventory.session()));
    EXPECT_EQ(schema::LedgerKind::Inventory, schema::ledgerKind(inventory.session()));

    test::TestLedger empty(0);
    EXPECT_EQ(schema::LedgerKind::Empty, schema::ledgerKind(empty.session()));
    // A single COMPROBANTECONTABLE table is enough for ledgerKind to classify the database as
    // Real.
    empty.session().execute("CREATE TABLE COMPROBANTECONTABLE (CODIGOCOMPANIA CHAR(5))");
    EXPECT_EQ(schema::LedgerKind::Real, schema::ledgerKind(empty.session()));
}

} // namespace
