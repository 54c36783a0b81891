/*
 * Checks the two text helpers that shape SQL before it reaches the engine. splitSqlScript cuts a
 * script into statements at the current terminator, and translateNamedParameters rewrites :NAME
 * markers into ? and reports the names in marker order.
 */
#include "platform/db/SqlScript.h"
#include "platform/db/Statement.h"

#include <gtest/gtest.h>

TEST(SqlScript, SplitsOnTerminatorOutsideQuotesAndComments) {
    const QString script = QStringLiteral("-- a comment; with a semicolon\n"
                                          "CREATE TABLE A (X CHAR(1));\n"
                                          "/* block; comment */ INSERT INTO A VALUES (';');\n"
                                          "INSERT INTO A VALUES ('it''s; fine')\n;\n"
                                          "SET TERM ^ ;\n"
                                          "CREATE TRIGGER TA FOR A BEFORE INSERT AS BEGIN NEW.X = 'a'; END^\n"
                                          "SET TERM ; ^\n"
                                          "SELECT 1 FROM RDB$DATABASE;   \n\n");
    const QStringList parts = db::splitSqlScript(script);
    // Comments are dropped and the SET TERM lines yield no statement, so eight lines of script
    // give five statements.
    ASSERT_EQ(5, parts.size());
    EXPECT_EQ(QStringLiteral("CREATE TABLE A (X CHAR(1))"), parts[0]);
    EXPECT_EQ(QStringLiteral("INSERT INTO A VALUES (';')"), parts[1]);
    // The doubled quote keeps the literal open past its semicolon, and the terminator on its own
    // line still closes the statement.
    EXPECT_EQ(QStringLiteral("INSERT INTO A VALUES ('it''s; fine')"), parts[2]);
    // While ^ is the terminator, the semicolon inside the trigger body does not split it.
    EXPECT_TRUE(parts[3].endsWith(QStringLiteral("NEW.X = 'a'; END")));
    // Trailing blanks and empty lines after the last terminator are trimmed away.
    EXPECT_EQ(QStringLiteral("SELECT 1 FROM RDB$DATABASE"), parts[4]);
}

TEST(NamedParameters, BecomePositionalMarkersOutsideLiterals) {
    QStringList names;
    const QString sql = db::translateNamedParameters(
        QStringLiteral(
            "SELECT ':X' FROM T /* :Y */ WHERE A = :EMPRESA AND B = :Producto -- :Z\n AND C=:EMPRESA"),
        &names);
    EXPECT_EQ(QStringLiteral("SELECT ':X' FROM T /* :Y */ WHERE A = ? AND B = ? -- :Z\n AND C=?"), sql);
    // Names are uppercased, as Producto shows, and a repeated name appears once per marker.
    EXPECT_EQ(QStringList({"EMPRESA", "PRODUCTO", "EMPRESA"}), names);
    names.clear();
    const QString block = QStringLiteral("EXECUTE BLOCK AS DECLARE I INT; BEGIN I = :I; END");
    EXPECT_EQ(block, db::translateNamedParameters(block, &names));
    EXPECT_TRUE(names.isEmpty());
}
