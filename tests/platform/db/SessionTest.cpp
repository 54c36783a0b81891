/*
 * Exercises db::Session against a throwaway database from test::TestDatabase. Before each test the
 * fixture creates table T with small integer, double, fixed and variable text, timestamp, text
 * blob and binary blob columns. Each test writes through execute and reads back through first,
 * scalar or a prepared Statement. The tests cover positional and named binding, changed-row counts
 * and RETURNING, aggregates over no rows, a cursor re-executed with new bindings, and the shape of
 * DbError. Two free tests cover a failed attach and how ConnectionParams tells server paths from
 * local files.
 */
#include "platform/db/Session.h"
#include "platform/db/DbError.h"
#include "platform/db/Statement.h"
#include "support/TestDatabase.h"

#include <QDateTime>
#include <gtest/gtest.h>

using db::DbError;
using db::Params;

namespace {

class SessionTest : public ::testing::Test {
  protected:
    test::TestDatabase tdb{0};
    // Declared after tdb, so the reference is bound only once tdb has been constructed; swapping
    // the two members would bind it to an object not yet built.
    db::Session& s = tdb.session();

    void SetUp() override {
        // SetUp runs before every test, so each test starts with an empty T whose columns span
        // every type the first test reads back.
        s.execute("CREATE TABLE T (ID INTEGER NOT NULL PRIMARY KEY, SMALL SMALLINT, NUM DOUBLE PRECISION, "
                  "CODE CHAR(5), NAME VARCHAR(40), MOMENT TIMESTAMP, MEMO BLOB SUB_TYPE TEXT, "
                  "PICTURE BLOB SUB_TYPE BINARY)");
    }
};

TEST_F(SessionTest, EveryColumnTypeRoundTripsWithNulls) {
    // The 125 ms part checks that fractional seconds survive the TIMESTAMP round trip, not only
    // whole seconds.
    const QDateTime moment(QDate(2026, 3, 31), QTime(23, 59, 58, 125));
    QByteArray picture(200000, '\0'); // several blob segments, with zero bytes
    // i * 7 truncated to char gives a repeating byte pattern, so a segment dropped, repeated or
    // reordered changes the bytes compared at the end.
    for (int i = 0; i < picture.size(); ++i)
        picture[i] = char(i * 7);
    // Non-ASCII letters and a newline check that text blobs keep their encoding and line breaks.
    const QString memo = QStringLiteral("Línea uno\nSeñal de año: ñÑáéíóú");

    EXPECT_EQ(
        1, s.execute("INSERT INTO T VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
                     {1, 7, 1234.5678, QStringLiteral("AB"), QStringLiteral("Añil"), moment, memo, picture}));
    // Row 2 sets only ID, so every other column must come back null in the loop at the end.
    EXPECT_EQ(1, s.execute("INSERT INTO T (ID) VALUES (?)", {2}));

    auto r = s.first("SELECT * FROM T WHERE ID = 1");
    ASSERT_TRUE(r);
    EXPECT_EQ(7, r->integer("SMALL"));
    EXPECT_DOUBLE_EQ(1234.5678, r->number("NUM"));
    EXPECT_EQ(QStringLiteral("AB"), r->text("CODE")) << "CHAR comes back without trailing blanks";
    EXPECT_EQ(QStringLiteral("Añil"), r->text("NAME"));
    EXPECT_EQ(moment, (*r)["MOMENT"].toDateTime());
    EXPECT_EQ(memo, r->text("MEMO"));
    EXPECT_EQ(picture, (*r)["PICTURE"].toByteArray());

    auto n = s.first("SELECT * FROM T WHERE ID = 2");
    ASSERT_TRUE(n);
    for (const char* col : {"SMALL", "NUM", "CODE", "NAME", "MOMENT", "MEMO", "PICTURE"})
        EXPECT_TRUE(n->isNull(col)) << col;
}

TEST_F(SessionTest, NamedParametersBindByNameAndRepeat) {
    s.execute("INSERT INTO T (ID, CODE, NUM) VALUES (:ID, :CODE, :NUM)",
              {{"ID", 5}, {"CODE", "X1"}, {"NUM", 2.0}});
    // A name used twice binds both markers; a colon inside a literal is not a parameter.
    auto r = s.first("SELECT ID, 'a:b' AS LIT FROM T WHERE CODE = :CODE AND NUM = :N AND ID = :N + 3",
                     {{"CODE", "X1"}, {"N", 2}});
    ASSERT_TRUE(r);
    // N is 2, so ID = :N + 3 picks row 5 only if both markers of N received the same value.
    EXPECT_EQ(5, r->integer("ID"));
    EXPECT_EQ(QStringLiteral("a:b"), r->text("LIT"));
}

TEST_F(SessionTest, ExecuteCountsChangedRowsAndReturningGivesTheRow) {
    for (int i = 1; i <= 5; ++i)
        s.execute("INSERT INTO T (ID, NUM) VALUES (?, ?)", {i, i * 10.0});
    // Rows 1 to 5 hold NUM 10 to 50; IDs 3, 4 and 5 exceed 2, so three rows change and row 4
    // becomes 41.
    EXPECT_EQ(3, s.execute("UPDATE T SET NUM = NUM + 1 WHERE ID > ?", {2}));
    EXPECT_EQ(0, s.execute("DELETE FROM T WHERE ID > 100"));
    // first returns the row produced by RETURNING, which reflects the earlier update: 40 + 1 = 41.
    auto r = s.first("UPDATE T SET NAME = 'x' WHERE ID = 4 RETURNING NUM, NAME");
    ASSERT_TRUE(r);
    EXPECT_DOUBLE_EQ(41.0, r->number("NUM"));
    EXPECT_EQ(QStringLiteral("x"), r->text("NAME"));
}

TEST_F(SessionTest, AggregatesOfNoRowsAreNull) {
    // SUM over an empty table is SQL NULL, which scalar gives as an invalid QVariant; COUNT gives
    // 0 instead, and first gives an empty result.
    EXPECT_FALSE(s.scalar("SELECT SUM(NUM) FROM T").isValid());
    EXPECT_EQ(0, s.scalar("SELECT COUNT(*) FROM T").toInt());
    EXPECT_FALSE(s.first("SELECT * FROM T"));
}

TEST_F(SessionTest, CursorReadsManyRowsAndCanBeReexecuted) {
    {
        db::Transaction tr(s);
        db::Statement ins(s, "INSERT INTO T (ID, NUM) VALUES (?, ?)");
        // The statement is prepared once and rebound on each pass, all inside one transaction
        // committed at the end.
        for (int i = 1; i <= 3000; ++i) {
            ins.bind(0, i);
            ins.bind(1, i * 0.5);
            ins.execute();
        }
        tr.commit();
    }
    db::Statement q(s, "SELECT ID, NUM FROM T WHERE ID >= ? ORDER BY ID");
    EXPECT_TRUE(q.isSelect());
    EXPECT_EQ(QStringList({"ID", "NUM"}), q.columnNames());
    // From 1 the cursor reads all 3000 rows; from 2991 it reads 10, whose NUM sum is 0.5 × (2991 +
    // 3000) × 10 / 2 = 14977.5.
    for (int from : {1, 2991}) {
        q.bind(0, from);
        q.execute();
        int count = 0;
        double sum = 0;
        while (q.next()) {
            ++count;
            sum += q.value(1).toDouble();
        }
        EXPECT_EQ(3001 - from, count);
        if (from == 2991) {
            EXPECT_DOUBLE_EQ(0.5 * (2991 + 3000) * 10 / 2, sum);
        }
    }
}

// -803 is the engine's code for a duplicate key and -206 for an unknown column; the statement text
// travels with the error.
TEST_F(SessionTest, ErrorsCarryEngineTextSqlCodeAndStatement) {
    s.execute("INSERT INTO T (ID) VALUES (1)");
    try {
        s.execute("INSERT INTO T (ID) VALUES (1)");
        FAIL() << "duplicate key accepted";
    } catch (const DbError& e) {
        EXPECT_TRUE(e.isKeyViolation());
        EXPECT_TRUE(e.engineText().contains("violation of PRIMARY or UNIQUE KEY"))
            << e.engineText().toStdString();
        EXPECT_EQ(-803, e.sqlCode());
        EXPECT_EQ(QStringLiteral("INSERT INTO T (ID) VALUES (1)"), e.statement());
    }
    try {
        s.execute("SELECT NOPE FROM T");
        FAIL() << "bad column accepted";
    } catch (const DbError& e) {
        EXPECT_TRUE(e.engineText().contains("NOPE"));
        EXPECT_EQ(-206, e.sqlCode());
    }
    // A failed autocommit statement leaves nothing behind and the session keeps working.
    EXPECT_EQ(1, s.scalar("SELECT COUNT(*) FROM T").toInt());
}

// Attaching a path that cannot exist throws DbError carrying whatever text the engine gave.
TEST(SessionAttach, MissingDatabaseFailsWithTheEngineText) {
    db::ConnectionParams p;
    p.database = QStringLiteral("/nonexistent/folder/none.fdb");
    try {
        db::Session::attach(p);
        FAIL();
    } catch (const DbError& e) {
        EXPECT_FALSE(e.engineText().isEmpty());
    }
}

// A server name before the colon, with or without a port after a slash, makes the path remote; a
// single drive letter before the colon or a bare file name stays local.
TEST(ConnectionParams, TellsServersFromLocalPaths) {
    struct Case {
        const char* database;
        bool remote;
    } cases[] = {{"/var/db/almacen.fdb", false},
                 {"C:\\Orvel\\almacen.fdb", false},
                 {"localhost:/var/db/a.fdb", true},
                 {"server/3051:/db/a.fdb", true},
                 {"almacen.fdb", false},
                 {"srv:C:\\db\\a.fdb", true}};
    for (const auto& c : cases) {
        db::ConnectionParams p;
        p.database = QString::fromLatin1(c.database);
        EXPECT_EQ(c.remote, p.isRemote()) << c.database;
    }
}

} // namespace
