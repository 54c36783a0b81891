// The data console's rules: what each kind of statement does with writes allowed or not, the one
// transaction that waits for "Confirmar" or "Deshacer", the table statement and the sheet copy.

#include "console/DataConsole.h"
#include "console/ConsoleExport.h"
#include "platform/db/DbError.h"
#include "platform/db/Refusal.h"
#include "platform/db/Statement.h"
#include "platform/sheet/Workbook.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>
#include <string>

namespace {

// Each test gets a fresh TestDatabase holding the two companies from SetUp. Members are
// initialised in declaration order, so tdb must stay above s, which binds to tdb's session.
class DataConsoleTest : public ::testing::Test {
  protected:
    test::TestDatabase tdb;
    db::Session& s = tdb.session();

    void SetUp() override {
        // Two rows, so an unfiltered SELECT yields "cursor 2" and an UPDATE of every row reports
        // "2 filas afectadas".
        s.execute("INSERT INTO EMPRESAS (EMPRESA, NOMBRE) VALUES ('01', 'UNO')");
        s.execute("INSERT INTO EMPRESAS (EMPRESA, NOMBRE) VALUES ('02', 'DOS')");
    }

    // Reads the name through the fixture's own session and trims blanks around it, so comparisons
    // against "UNO" do not depend on padding in the stored value.
    QString name(const char* empresa) {
        return s.scalar("SELECT NOMBRE FROM EMPRESAS WHERE EMPRESA = ?", {empresa}).toString().trimmed();
    }

    // What running `sql` gives: the refusal's text, the engine's error, the message or "cursor".
    static std::string outcome(console::DataConsole& c, const QString& sql) {
        // Drains the cursor to count its rows. "cursor 1" therefore means one row was fetched, not
        // just that a cursor was opened. A statement without a cursor reports the console's own
        // message.
        try {
            auto out = c.run(sql);
            if (out.cursor) {
                int rows = 0;
                while (out.cursor->next())
                    ++rows;
                return "cursor " + std::to_string(rows);
            }
            return out.message.toStdString();
        } catch (const db::Refusal& r) {
            return "refused: " + r.text().toStdString();
        } catch (const db::DbError&) {
            return "engine error";
        }
    }
};

// The cases cover both modes. Leading and trailing blanks and a trailing semicolon are accepted.
// COMMIT, ROLLBACK and SET TRANSACTION are refused whether or not writes are on, and in lower case
// too. Placeholders are refused before execution, while a misspelt keyword reaches the engine and
// fails there.
TEST_F(DataConsoleTest, StatementsByKindWithAndWithoutWrites) {
    struct Case {
        const char* sql;
        bool writable;
        std::string expected;
    };
    // Built from the console's exported constant, so the test follows its wording rather than
    // copying it.
    const std::string readOnly = "refused: " + console::kReadOnly.toStdString();
    const std::string control = "refused: La consola no acepta COMMIT, ROLLBACK ni SET TRANSACTION: use "
                                "\"Confirmar\" o \"Deshacer\"";
    const Case cases[] = {
        {"SELECT * FROM EMPRESAS;", false, "cursor 2"},
        {"  SELECT * FROM EMPRESAS WHERE EMPRESA = '01'  ", true, "cursor 1"},
        {"UPDATE EMPRESAS SET NOMBRE = 'X'", false, readOnly},
        {"DELETE FROM EMPRESAS", false, readOnly},
        {"CREATE TABLE NUEVA (N INTEGER)", false, readOnly},
        {"UPDATE EMPRESAS SET NOMBRE = 'X' WHERE EMPRESA = '01';", true, "1 fila afectada"},
        {"UPDATE EMPRESAS SET NOMBRE = NOMBRE", true, "2 filas afectadas"},
        {"CREATE TABLE NUEVA (N INTEGER)", true, "Sentencia ejecutada"},
        {"COMMIT", true, control},
        {"rollback", false, control},
        {"SET TRANSACTION READ WRITE", true, control},
        {"SELECT * FROM EMPRESAS WHERE EMPRESA = ?", false,
         "refused: La sentencia tiene parámetros (\"?\" o \":NOMBRE\"): escriba los valores"},
        {"SELEC * FROM EMPRESAS", false, "engine error"},
    };
    for (const Case& c : cases) {
        // Declared inside the loop, so every case starts with its own writability setting and no
        // pending transaction from the case before.
        console::DataConsole console(s);
        console.setWritable(c.writable);
        EXPECT_EQ(c.expected, outcome(console, QString::fromLatin1(c.sql))) << c.sql;
        // Nothing a test case did was confirmed: the console's end rolls it back.
    }
    // Both the UPDATE of company 01 and the CREATE TABLE ran in writable cases. The name still
    // reading UNO and no NUEVA row in the RDB$RELATIONS system table show that neither was kept.
    // An invalid scalar means no row was found.
    EXPECT_EQ("UNO", name("01").toStdString());
    EXPECT_FALSE(s.scalar("SELECT 1 FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = 'NUEVA'").isValid());
}

TEST_F(DataConsoleTest, ChangesWaitForConfirmOrUndo) {
    console::DataConsole console(s);
    // A new console starts read-only and shows kReadOnlyLine as its transaction line.
    EXPECT_EQ(console::kReadOnlyLine, console.transactionLine());
    console.setWritable(true);
    console.run("UPDATE EMPRESAS SET NOMBRE = 'CAMBIADO' WHERE EMPRESA = '01'");
    EXPECT_TRUE(console.pending());
    // Turning writes off is refused while a change is pending. At the end of the test the same
    // call succeeds once the changes are confirmed.
    EXPECT_THROW(console.setWritable(false), db::Refusal);
    // Another workstation does not see it yet.
    auto other = tdb.attachAnother();
    EXPECT_EQ("UNO", other->scalar("SELECT NOMBRE FROM EMPRESAS WHERE EMPRESA = '01'").toString().trimmed());
    // undo ends the pending transaction: pending() turns false and the fixture's session reads UNO
    // again.
    console.undo();
    EXPECT_FALSE(console.pending());
    EXPECT_EQ("UNO", name("01"));

    // Both statements join one transaction, and the single confirm makes the UPDATE and the DELETE
    // visible to the other connection together.
    console.run("UPDATE EMPRESAS SET NOMBRE = 'CAMBIADO' WHERE EMPRESA = '01'");
    console.run("DELETE FROM EMPRESAS WHERE EMPRESA = '02'");
    console.confirm();
    EXPECT_EQ("CAMBIADO",
              other->scalar("SELECT NOMBRE FROM EMPRESAS WHERE EMPRESA = '01'").toString().trimmed());
    // An invalid scalar means the other connection finds no row for company 02.
    EXPECT_FALSE(other->scalar("SELECT 1 FROM EMPRESAS WHERE EMPRESA = '02'").isValid());
    console.setWritable(false);
    EXPECT_EQ(console::kReadOnlyLine, console.transactionLine());
}

// A SELECT runs once: a selectable procedure that logs each call logs one line; read-only, the engine
// refuses the procedure's write.
TEST_F(DataConsoleTest, ASelectRunsOnce) {
    // The procedure inserts one LLAMADAS row on every execution. A count of 1 after the confirm
    // shows the console executed the SELECT exactly once while producing its one-row cursor.
    s.execute("CREATE TABLE LLAMADAS (N INTEGER)");
    s.execute("CREATE PROCEDURE CONSULTA_CON_LOG RETURNS (X INTEGER) AS BEGIN "
              "INSERT INTO LLAMADAS VALUES (1); X = 7; SUSPEND; END");
    console::DataConsole readOnly(s);
    // The statement is a SELECT, so the console does not refuse it. Read-only, it is the
    // procedure's INSERT that fails inside the engine.
    EXPECT_EQ("engine error", outcome(readOnly, "SELECT * FROM CONSULTA_CON_LOG"));
    console::DataConsole console(s);
    console.setWritable(true);
    EXPECT_EQ("cursor 1", outcome(console, "SELECT * FROM CONSULTA_CON_LOG"));
    console.confirm();
    EXPECT_EQ(1, s.scalar("SELECT COUNT(*) FROM LLAMADAS").toInt());
}

// The name is trimmed, upper-cased and checked against the database's tables, then quoted. The
// filter follows WHERE with its trailing semicolon dropped. Unknown names, text after the name, an
// empty name and an embedded quote are all refused.
TEST_F(DataConsoleTest, TablesMustBeTheDatabasesAndAreQuoted) {
    console::DataConsole console(s);
    EXPECT_EQ(QStringLiteral("SELECT * FROM \"EMPRESAS\""),
              console.tableStatement(QStringLiteral(" empresas ")));
    EXPECT_EQ(QStringLiteral("SELECT * FROM \"EMPRESAS\" WHERE EMPRESA = '02'"),
              console.tableStatement(QStringLiteral("EMPRESAS"), QStringLiteral("EMPRESA = '02';")));
    for (const char* bad : {"NOEXISTE", "EMPRESAS; DROP TABLE EMPRESAS", "", "EMPRESAS\" X"})
        EXPECT_THROW(console.tableStatement(QString::fromLatin1(bad)), db::Refusal) << bad;
    // The generated statement runs as is and returns the single row of company 02.
    EXPECT_EQ("cursor 1", outcome(console, console.tableStatement(QStringLiteral("EMPRESAS"),
                                                                  QStringLiteral("EMPRESA = '02'"))));
}

// 15100 rows fill one sheet named after the title; one more makes title_1 and title_2, the second with
// one data row under the titles. Nothing at all makes no sheet.
TEST_F(DataConsoleTest, ExportSplitsSheetsOf15100Rows) {
    // A and B count 0–199 and 0–99, so their cross join gives 20000 rows with N running from 1 to
    // 20000. The WHERE clause keeps N from 1 to %1, and V = I/4 gives the sheet fractional values.
    const QString rows = QStringLiteral(
        "WITH RECURSIVE A AS (SELECT 0 AS I FROM RDB$DATABASE UNION ALL SELECT I + 1 FROM A WHERE I < 199), "
        "B AS (SELECT 0 AS J FROM RDB$DATABASE UNION ALL SELECT J + 1 FROM B WHERE J < 99) "
        "SELECT A.I * 100 + B.J + 1 AS N, CAST(A.I AS DOUBLE PRECISION) / 4 AS V FROM A CROSS JOIN B "
        "WHERE A.I * 100 + B.J < %1");
    struct Case {
        int rows;
        std::vector<std::string> names;
        std::vector<int> lastRows;
    };
    // lastRow counts the title row: 15100 data rows end at row 15101, and the one row past the
    // limit lands on DATOS_2 as row 2.
    for (const Case& c : {Case{0, {}, {}}, Case{15100, {"DATOS"}, {15101}},
                          Case{15101, {"DATOS_1", "DATOS_2"}, {15101, 2}}}) {
        sheet::Workbook book;
        // Zero rows come from a filter that is never true on EMPRESAS rather than from the
        // recursive query.
        const QString sql =
            c.rows == 0 ? QStringLiteral("SELECT * FROM EMPRESAS WHERE 1 = 0") : rows.arg(c.rows);
        const auto result = console::exportQuery(s, sql, QStringLiteral("DATOS"), book);
        EXPECT_EQ(c.rows, result.rows);
        // ASSERT stops the case before the loop indexes past names or lastRows when the sheet
        // count is wrong.
        ASSERT_EQ(int(c.names.size()), result.sheets);
        for (int i = 0; i < result.sheets; ++i) {
            EXPECT_EQ(c.names[size_t(i)], book.sheet(i).name().toStdString());
            EXPECT_EQ(c.lastRows[size_t(i)], book.sheet(i).lastRow());
        }
    }
}

} // namespace
