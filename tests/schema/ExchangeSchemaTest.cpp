/*
 * This file checks the exchange database against the inventory database. Each table in
 * exchangeTables must have the same columns, in the same positions and with the same types,
 * lengths, scales and null flags, and the same primary key, as read from the system tables. The
 * exchange must have no triggers of its own. User ALMACENES must hold SELECT on every table and on
 * the version table, and DELETE on MOVIMIENTODETALLE. exchangeKind must tell an exchange apart
 * from an empty, inventory, ledger or foreign database.
 */
#include "schema/ExchangeSchema.h"
#include "schema/LedgerSchema.h"
#include "support/TestDatabase.h"
#include "support/TestExchange.h"
#include "support/TestLedger.h"

#include <gtest/gtest.h>

namespace {

// Every column of a table as "NAME type length scale null", in position order, and its primary key.
QStringList layoutOf(db::Session& s, const QString& table) {
    QStringList cols;
    // RDB$CHARACTER_LENGTH is null for non-character columns, so the byte length stands in. A null
    // RDB$NULL_FLAG means nullable and is reported as 0. TRIM removes the padding that system
    // tables keep in names.
    for (const auto& r :
         s.all("SELECT TRIM(RF.RDB$FIELD_NAME), F.RDB$FIELD_TYPE, F.RDB$FIELD_SUB_TYPE, "
               "COALESCE(F.RDB$CHARACTER_LENGTH, F.RDB$FIELD_LENGTH), F.RDB$FIELD_SCALE, "
               "COALESCE(RF.RDB$NULL_FLAG, 0) "
               "FROM RDB$RELATION_FIELDS RF JOIN RDB$FIELDS F ON F.RDB$FIELD_NAME = RF.RDB$FIELD_SOURCE "
               "WHERE RF.RDB$RELATION_NAME = ? ORDER BY RF.RDB$FIELD_POSITION",
               {table}))
        cols << QStringLiteral("%1 %2/%3 %4 %5 %6")
                    .arg(r.at(0).toString(), r.at(1).toString(), r.at(2).toString(), r.at(3).toString(),
                         r.at(4).toString(), r.at(5).toString());
    QStringList key;
    for (const auto& r : s.all("SELECT TRIM(S.RDB$FIELD_NAME) FROM RDB$RELATION_CONSTRAINTS C "
                               "JOIN RDB$INDEX_SEGMENTS S ON S.RDB$INDEX_NAME = C.RDB$INDEX_NAME "
                               "WHERE C.RDB$RELATION_NAME = ? AND C.RDB$CONSTRAINT_TYPE = 'PRIMARY KEY' "
                               "ORDER BY S.RDB$FIELD_POSITION",
                               {table}))
        key << r.at(0).toString();
    // The key goes last, so a key mismatch fails the same comparison as a column mismatch. A table
    // without a primary key ends in "KEY " with nothing after it.
    cols << QStringLiteral("KEY ") + key.join(QLatin1Char(','));
    return cols;
}

TEST(ExchangeSchema, EveryTableHasTheInventoryTablesColumnsAndKey) {
    test::TestDatabase inventory;
    test::TestExchange exchange;
    ASSERT_EQ(8, schema::exchangeTables().size());
    for (const QString& table : schema::exchangeTables()) {
        const QStringList expected = layoutOf(inventory.session(), table);
        // A table missing from both databases yields only the "KEY " line, so two empty layouts
        // would compare equal. Requiring more than two entries means at least two columns are
        // present.
        ASSERT_GT(expected.size(), 2) << table.toStdString();
        EXPECT_EQ(expected, layoutOf(exchange.session(), table)) << table.toStdString();
    }
    // Nothing is computed in the exchange: no triggers of its own.
    EXPECT_EQ(0, exchange.session()
                     .scalar("SELECT COUNT(*) FROM RDB$TRIGGERS WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0")
                     .toInt());
}

TEST(ExchangeSchema, TheTablesAreGrantedToAlmacenes) {
    test::TestExchange exchange;
    QStringList tables = schema::exchangeTables();
    tables << schema::kExchangeVersionTable;
    // Privilege 'S' is SELECT. DELETE ('D') is checked only on MOVIMIENTODETALLE, below.
    for (const QString& table : tables)
        EXPECT_GT(exchange.session()
                      .scalar("SELECT COUNT(*) FROM RDB$USER_PRIVILEGES WHERE RDB$USER = 'ALMACENES' "
                              "AND RDB$RELATION_NAME = ? AND RDB$PRIVILEGE = 'S'",
                              {table})
                      .toInt(),
                  0)
            << table.toStdString();
    EXPECT_GT(exchange.session()
                  .scalar("SELECT COUNT(*) FROM RDB$USER_PRIVILEGES WHERE RDB$USER = 'ALMACENES' "
                          "AND RDB$RELATION_NAME = 'MOVIMIENTODETALLE' AND RDB$PRIVILEGE = 'D'")
                  .toInt(),
              0);
}

TEST(ExchangeSchema, TheMarkTellsAnExchangeFromEveryOtherDatabase) {
    test::TestExchange exchange;
    // An exchange built with 0 has none of the exchange's tables or its mark, so it is classified
    // Empty.
    test::TestExchange empty(0);
    test::TestDatabase inventory;
    test::TestLedger ledger;
    EXPECT_EQ(schema::ExchangeKind::Exchange, schema::exchangeKind(exchange.session()));
    EXPECT_EQ(schema::ExchangeKind::Empty, schema::exchangeKind(empty.session()));
    EXPECT_EQ(schema::ExchangeKind::Inventory, schema::exchangeKind(inventory.session()));
    EXPECT_EQ(schema::ExchangeKind::Ledger, schema::exchangeKind(ledger.session()));
    // The exchange's own tables without its mark are not taken for one.
    empty.session().execute("CREATE TABLE MOVIMIENTO (EMPRESA CHAR(5))");
    // One table with an exchange table's name, but without the mark, moves the database from Empty
    // to Other.
    EXPECT_EQ(schema::ExchangeKind::Other, schema::exchangeKind(empty.session()));
    // A freshly built exchange is at version 1.
    EXPECT_EQ(1, schema::exchangeUpgrader().versionOf(exchange.session()));
}

} // namespace
