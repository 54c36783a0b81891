// "usuario" as an administrator runs it: a user created, changed and deleted with its MENU row, the
// password read from standard input and never printed, and what is refused without writing anything.

#include "app/MenuTree.h"
#include "app/SystemRows.h"
#include "support/CliRun.h"
#include "support/TestDatabase.h"

#include <QFile>
#include <cstdio>
#include <gtest/gtest.h>
#include <iostream>

namespace {

// Each test gets its own database with the system rows installed; menuRows counts those menu rows.
class UserCommandsTest : public ::testing::Test {
  protected:
    test::TestDatabase tdb;
    db::Session& s = tdb.session();
    const int menuRows = int(app::SystemRows::menuRows().size());

    void SetUp() override { app::SystemRows::install(s); }
    // run() points standard input at a file, so each test puts it back on /dev/null and records a
    // failure if that cannot be done.
    void TearDown() override {
        if (!std::freopen("/dev/null", "r", stdin)) ADD_FAILURE() << "standard input not restored";
    }

    // Runs the command with `input` as its standard input.
    test::CliRun run(QStringList args, const QString& input = {}) {
        // The input goes to a file next to the database and becomes standard input;
        // std::cin.clear() drops the end-of-file state left by an earlier run, and the database
        // path is inserted after the command name.
        const QString path = tdb.path() + QStringLiteral(".entrada");
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(input.toUtf8());
        f.close();
        EXPECT_NE(nullptr, std::freopen(path.toLocal8Bit().constData(), "r", stdin));
        std::cin.clear();
        args.insert(1, tdb.path());
        return test::runCli(args);
    }
    // Snapshot of every user with its MENU options, each value followed by "|", plus the MENU row
    // count, so a refused command can be shown to have changed nothing.
    QString users() {
        QString all;
        for (const db::Row& r :
             s.all("SELECT U.CODIGO, U.NOMBRE, U.CLAVE, U.ACTIVO, M.OPCIONES FROM USUARIOS U "
                   "LEFT JOIN MENU M ON M.CODIGOUSUARIO = U.CODIGO ORDER BY U.CODIGO"))
            for (const QVariant& v : r.values())
                all += v.toString() + QLatin1Char('|');
        return all + QString::number(s.scalar("SELECT COUNT(*) FROM MENU").toInt());
    }
    // Index of the menu row with that description, or −1 when none has it.
    int position(const char* description) {
        const auto& rows = app::SystemRows::menuRows();
        for (size_t i = 0; i < rows.size(); ++i)
            if (rows[i].description == QLatin1String(description)) return int(i);
        return -1;
    }
};

TEST_F(UserCommandsTest, CreateChangeAndDelete) {
    // The password is given twice on standard input, the second time as confirmation.
    auto r = run({"usuario", "--codigo", "5", "--nombre", "PEDRO", "--tipo", "1", "--vence", "2027-12-31",
                  "--niega", "Compras", "--clave"},
                 "pw-secreta\npw-secreta\n");
    ASSERT_EQ(cli::kOk, r.rc) << r.err.toStdString();
    // Denying "Compras" denies every position from it up to, not including, "Presupuesto"; the
    // total counts the menuRows − 1 positions after row 0.
    const int compras = position("Compras"), presupuesto = position("Presupuesto");
    EXPECT_EQ(QStringLiteral("Usuario 5 PEDRO creado\n%1 de %2 opciones negadas\n")
                  .arg(presupuesto - compras)
                  .arg(menuRows - 1),
              r.out);
    // The password is stored but never echoed on either stream.
    EXPECT_FALSE((r.out + r.err).contains("pw-secreta"));
    EXPECT_EQ("pw-secreta", s.scalar("SELECT CLAVE FROM USUARIOS WHERE CODIGO = 5").toString());
    // ACTIVO holds the --tipo value.
    EXPECT_EQ("1", s.scalar("SELECT ACTIVO FROM USUARIOS WHERE CODIGO = 5").toString());
    const QString options = *app::MenuTree::readPermissions(s, 5);
    // Each position 1 to menuRows − 1 is hidden exactly when it lies in the denied range.
    for (int p = 1; p < menuRows; ++p)
        EXPECT_EQ(p >= compras && p < presupuesto, app::MenuTree::hides(options, p)) << p;

    // A change writes the string anew and keeps what it is not given, the password included.
    r = run({"usuario", "--codigo", "5", "--niega", "51"});
    // The change gives only a numeric --niega, and the rewritten string denies just the
    // Requisiciones position, dropping the Compras range.
    ASSERT_EQ(cli::kOk, r.rc) << r.err.toStdString();
    EXPECT_EQ(QStringLiteral("Usuario 5 PEDRO modificado\n1 de %1 opciones negadas\n").arg(menuRows - 1),
              r.out);
    EXPECT_EQ("pw-secreta", s.scalar("SELECT CLAVE FROM USUARIOS WHERE CODIGO = 5").toString());
    EXPECT_EQ("1", s.scalar("SELECT ACTIVO FROM USUARIOS WHERE CODIGO = 5").toString());
    // The stored string has one character per position from 1 on, so position p sits at index p −
    // 1: all '1' with a '0' for the denied row.
    EXPECT_EQ(
        QString(menuRows - 1, QLatin1Char('1')).replace(position("Requisiciones") - 1, 1, QLatin1Char('0')),
        *app::MenuTree::readPermissions(s, 5));

    // An administrator sees everything: --niega is ignored with a notice.
    r = run({"usuario", "--codigo", "1", "--niega", "Compras"});
    // User 1 ends with no denied options and a notice on standard error; the total here is the
    // literal 200.
    ASSERT_EQ(cli::kOk, r.rc) << r.err.toStdString();
    EXPECT_EQ("Usuario 1 ADMIN modificado\n0 de 200 opciones negadas\n", r.out);
    EXPECT_FALSE(r.err.isEmpty());

    // Deleting the user also removes its MENU row.
    r = run({"usuario", "--codigo", "5", "--borrar"});
    ASSERT_EQ(cli::kOk, r.rc) << r.err.toStdString();
    EXPECT_EQ("Usuario 5 PEDRO eliminado\n", r.out);
    EXPECT_EQ(0, s.scalar("SELECT COUNT(*) FROM MENU WHERE CODIGOUSUARIO = 5").toInt());
}

TEST_F(UserCommandsTest, RefusalsWriteNothing) {
    // Enough menu rows to put some past position 200.
    for (int i = 0; i < 180; ++i)
        s.execute(
            "INSERT INTO PROGRAMAS (NUMEROPROGRAMA, DESCRIPCION, INDIMAGEN, INDSELECION, NIVEL, PROGRAMA) "
            "VALUES (?, ?, 2, 3, 1, ?)",
            {1000 + i, QStringLiteral("Extra %1").arg(i), 9000 + i});
    // PEDRO with password "a" exists before the refusals, so the duplicate-name case has something
    // to clash with.
    ASSERT_EQ(cli::kOk, run({"usuario", "--codigo", "5", "--nombre", "PEDRO", "--clave"}, "a\na\n").rc);
    const QString before = users();
    struct Case {
        QStringList args;
        const char* input;
        const char* message;
        int rc;
    };
    // Each case gives arguments, standard input, text the error must contain and the exit code:
    // refusals exit kFailed, bad option combinations exit kUsage and name the options; 9170 is one
    // of the programs added above.
    const std::vector<Case> cases = {
        {{"usuario", "--codigo", "6", "--nombre", "LUIS", "--niega", "Nada", "--clave"},
         "b\nb\n",
         "No existe la opción \"Nada\" en el menú",
         cli::kFailed},
        {{"usuario", "--codigo", "6", "--nombre", "LUIS", "--niega", "9170", "--clave"},
         "b\nb\n",
         "no se puede negar",
         cli::kFailed},
        {{"usuario", "--codigo", "6", "--nombre", "LUIS", "--clave"},
         "b\nc\n",
         "La clave y la confirmacion son diferentes",
         cli::kFailed},
        {{"usuario", "--codigo", "5", "--clave"}, "b\n", "--clave", cli::kUsage},
        {{"usuario", "--codigo", "6", "--nombre", "PEDRO", "--clave"},
         "b\nb\n",
         "Ya existe otro usuario con el nombre PEDRO",
         cli::kFailed},
        {{"usuario", "--codigo", "6", "--nombre", "LUIS"}, "", "--nombre y --clave", cli::kUsage},
        {{"usuario", "--codigo", "5", "--tipo", "9"}, "", "tipo", cli::kUsage},
        {{"usuario", "--codigo", "1", "--borrar"}, "", "No puede eliminar el Administrador", cli::kFailed},
    };
    // Every case must print nothing on standard output and leave the users and MENU snapshot as
    // before.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.join(' ').toStdString());
        const auto r = run(c.args, QString::fromUtf8(c.input));
        EXPECT_EQ(c.rc, r.rc);
        EXPECT_TRUE(r.err.contains(QString::fromUtf8(c.message))) << r.err.toStdString();
        EXPECT_TRUE(r.out.isEmpty()) << r.out.toStdString();
        EXPECT_EQ(before, users());
    }
}

} // namespace
