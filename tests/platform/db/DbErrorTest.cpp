// The engine errors users meet are told in Spanish with the engine's text as detail; anything else
// stays in the engine's words.

#include "platform/db/DbError.h"
#include "platform/db/Session.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>
#include <ibase.h>

namespace {

const QString kDuplicate = QStringLiteral("Ya existe un registro con esa clave.");
const QString kMissingReference = QStringLiteral("El registro al que se hace referencia no existe.");
const QString kStillUsed =
    QStringLiteral("Otros registros usan este registro: no se puede borrar ni cambiar su clave.");
const QString kHeld =
    QStringLiteral("Otro usuario está modificando este registro. Intente de nuevo en un momento.");
const QString kTooLong = QStringLiteral("El texto es más largo de lo que admite el campo.");
const QString kTooLarge = QStringLiteral("El número es demasiado grande para el campo.");
const QString kConnectionLost = QStringLiteral("Se perdió la conexión con la base de datos.");
const QString kNoServer = QStringLiteral("El servidor de la base de datos no responde.");
const QString kLoginRefused = QStringLiteral("El usuario o la clave de la base de datos no son válidos.");
const QString kNotADatabase = QStringLiteral("El archivo no es una base de datos de Firebird.");

// Checks both ways an error is shown. With no sentence, userText and userLine are the engine text
// unchanged. With a sentence, userText is the sentence, a blank line, then "Detalle: " and the
// engine text. userLine starts with the sentence and " (Detalle: ", and it must stay on one line
// even when the engine text has a newline.
void expectTold(const db::DbError& e, const QString& sentence) {
    SCOPED_TRACE(e.engineText().toStdString());
    EXPECT_EQ(e.sentence(), sentence);
    if (sentence.isEmpty()) {
        EXPECT_EQ(e.userText(), e.engineText());
        EXPECT_EQ(e.userLine(), e.engineText());
    } else {
        EXPECT_EQ(e.userText(), sentence + QStringLiteral("\n\nDetalle: ") + e.engineText());
        EXPECT_TRUE(e.userLine().startsWith(sentence + QStringLiteral(" (Detalle: ")))
            << e.userLine().toStdString();
        EXPECT_FALSE(e.userLine().contains(QLatin1Char('\n')));
    }
}

TEST(DbError, EachErrorAUserMeetsIsToldInSpanishWithTheEngineTextAsDetail) {
    test::TestDatabase tdb{0};
    db::Session& s = tdb.session();
    s.execute("CREATE TABLE P (ID INTEGER NOT NULL PRIMARY KEY, NAME VARCHAR(5), QTY SMALLINT)");
    s.execute("CREATE TABLE C (ID INTEGER NOT NULL PRIMARY KEY, P INTEGER REFERENCES P (ID))");
    // Row 1 of P is referenced by C row 1, so deleting it is refused as still used. Row 2 is left
    // free for the other session to hold.
    s.execute("INSERT INTO P (ID) VALUES (1)");
    s.execute("INSERT INTO P (ID) VALUES (2)");
    s.execute("INSERT INTO C (ID, P) VALUES (1, 1)");
    // Another workstation holds row 2 for as long as the test runs.
    auto other = tdb.attachAnother();
    db::Transaction held(*other);
    other->execute("UPDATE P SET NAME = 'b' WHERE ID = 2");

    struct Case {
        const char* what;
        const char* sql;
        QString sentence;
    };
    // The lengths are chosen to overflow the columns. 'DEMASIADO' has 9 characters against NAME's
    // VARCHAR(5), and 100000 exceeds the SMALLINT range of QTY.
    const Case cases[] = {
        {"duplicate key", "INSERT INTO P (ID) VALUES (1)", kDuplicate},
        {"missing referenced row", "INSERT INTO C (ID, P) VALUES (2, 99)", kMissingReference},
        {"referenced row still used", "DELETE FROM P WHERE ID = 1", kStillUsed},
        {"row another user holds", "UPDATE P SET NAME = 'c' WHERE ID = 2", kHeld},
        {"text longer than its column", "UPDATE P SET NAME = 'DEMASIADO' WHERE ID = 1", kTooLong},
        {"number larger than its column", "UPDATE P SET QTY = 100000 WHERE ID = 1", kTooLarge},
        // Errors without a sentence stay in the engine's words.
        {"division by zero", "SELECT 1 / 0 FROM RDB$DATABASE", QString()},
        {"unknown column", "SELECT NOPE FROM P", QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        try {
            const QString sql = QString::fromLatin1(c.sql);
            // SELECT statements are run through all() and every other statement through execute().
            // Both paths must raise DbError.
            if (sql.startsWith(QStringLiteral("SELECT")))
                s.all(sql);
            else
                s.execute(sql);
            // Reached only when no DbError was thrown, so a statement the engine accepted fails
            // the case instead of passing silently.
            ADD_FAILURE() << "the engine accepted it";
        } catch (const db::DbError& e) {
            expectTold(e, c.sentence);
        }
    }
}

// A lost connection cannot be provoked on an embedded database: the engine's codes stand for it. An
// error without engine codes is told by its SQL code.
TEST(DbError, ErrorsAreToldByTheEngineCodesAndElseByTheSqlCode) {
    struct Case {
        const char* what;
        int sqlCode;
        std::vector<long> gdsCodes;
        QString sentence;
    };
    // Each DbError is built directly from an SQL code and a list of engine codes, without a
    // database. This lets connection and login failures be tested even though they cannot be
    // caused here.
    const Case cases[] = {
        {"server gone", -902, {isc_network_error, isc_net_read_err}, kConnectionLost},
        {"write to a closed connection", -902, {isc_network_error, isc_net_write_err}, kConnectionLost},
        {"connection shut down", -901, {isc_att_shutdown}, kConnectionLost},
        {"connection lost", -901, {isc_lost_db_connection}, kConnectionLost},
        {"server never answered", -902, {isc_network_error, isc_net_connect_err}, kNoServer},
        {"login refused", -902, {isc_login}, kLoginRefused},
        {"a file that is no database", -902, {isc_io_error, isc_bad_db_format}, kNotADatabase},
        {"duplicate by SQL code", -803, {}, kDuplicate},
        {"foreign key by SQL code", -530, {}, kMissingReference},
        {"deadlock by SQL code", -913, {}, kHeld},
        {"the engine code before the SQL code", -803, {isc_lock_conflict}, kHeld},
        {"an SQL code many errors share", -901, {}, QString()},
        {"a message of the program's own", 0, {}, QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The engine text holds a newline. This exercises the rule in expectTold that userLine
        // never contains one.
        expectTold(db::DbError(QStringLiteral("engine says\nwhy"), c.sqlCode, QStringLiteral("SELECT 1"),
                               c.gdsCodes),
                   c.sentence);
    }
}

} // namespace
