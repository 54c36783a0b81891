/*
 * Checks the shell's rules outside any window: how LoginFlow counts failed name, password and
 * confirmation attempts, and how MenuTree turns pre-ordered program rows into a tree, filters it
 * by a permission string and finds a program by its text. It also checks which lines of the
 * installation file are read, and that the status line and the report headers use the same company
 * profile. The login tests share a fixture with a repeated name and a null password. Every other
 * test builds its own data.
 */
#include "app/InstallationFile.h"
#include "app/LoginFlow.h"
#include "app/MenuTree.h"
#include "app/TDMGeneral.h"
#include "platform/report/DataPass.h"
#include "support/TestDatabase.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using app::LoginFlow;
using Outcome = app::LoginFlow::Outcome;

namespace {

// Codes 7 and 5 share one name, stored with the higher code first. Code 2 has a null password.
class LoginFlowTest : public ::testing::Test {
  protected:
    test::TestDatabase tdb;
    db::Session& s = tdb.session();
    void SetUp() override {
        s.execute("INSERT INTO USUARIOS (CODIGO, NOMBRE, CLAVE, ACTIVO) VALUES (1, 'ana', 'Secreta', '1')");
        s.execute("INSERT INTO USUARIOS (CODIGO, NOMBRE, CLAVE, ACTIVO) VALUES (2, 'sinclave', NULL, '2')");
        s.execute("INSERT INTO USUARIOS (CODIGO, NOMBRE, CLAVE, ACTIVO) VALUES (7, 'doble', 'primera', '3')");
        s.execute("INSERT INTO USUARIOS (CODIGO, NOMBRE, CLAVE, ACTIVO) VALUES (5, 'doble', 'segunda', '4')");
    }
};

// Each step is (kind, typed text, expected outcome): 'u' user check, 'p' password check.
TEST_F(LoginFlowTest, AttemptCounterPaths) {
    struct Step {
        char kind;
        const char* text;
        Outcome expected;
    };
    // Three failures are allowed at each stage, and finding the name starts the password count
    // from zero.
    const std::vector<std::pair<const char*, std::vector<Step>>> paths = {
        {"three wrong names, then the fourth check ends whatever is typed",
         {{'u', "x", Outcome::UserMissing},
          {'u', "ANA", Outcome::UserMissing},
          {'u', "", Outcome::UserMissing},
          {'u', "ana", Outcome::TooManyAttempts}}},
        {"a found name resets the counter: three password tries, the fourth ends",
         {{'u', "x", Outcome::UserMissing},
          {'u', "x", Outcome::UserMissing},
          {'u', "ana", Outcome::UserFound},
          {'p', "secreta", Outcome::PasswordWrong},
          {'p', "Secreta ", Outcome::PasswordWrong},
          {'p', "", Outcome::PasswordWrong},
          {'p', "Secreta", Outcome::TooManyAttempts}}},
        {"exact and case-sensitive password",
         {{'u', "ana", Outcome::UserFound}, {'p', "Secreta", Outcome::PasswordAccepted}}},
        {"a name with a trailing blank is another name", {{'u', "ana ", Outcome::UserMissing}}},
        {"an empty stored password accepts an empty one",
         {{'u', "sinclave", Outcome::UserFound}, {'p', "", Outcome::PasswordAccepted}}},
        {"two users of one name: the first by code is checked",
         {{'u', "doble", Outcome::UserFound},
          {'p', "primera", Outcome::PasswordWrong},
          {'p', "segunda", Outcome::PasswordAccepted}}},
    };
    // A new LoginFlow for each path, so attempt counters never carry from one path into the next.
    for (const auto& [name, steps] : paths) {
        LoginFlow flow(s);
        for (const Step& st : steps) {
            const Outcome got = st.kind == 'u' ? flow.checkUser(QString::fromUtf8(st.text))
                                               : flow.checkPassword(QString::fromUtf8(st.text));
            EXPECT_EQ(st.expected, got) << name << " at '" << st.text << "'";
        }
    }
    // Outside the paths, the password accepted for the repeated name must select code 5, the lower
    // code, though it was stored after code 7.
    LoginFlow flow(s);
    flow.checkUser("doble");
    flow.checkPassword("segunda");
    EXPECT_TRUE(flow.accepted());
    EXPECT_EQ(5, flow.user()->codigo);
}

TEST_F(LoginFlowTest, PasswordChange) {
    LoginFlow flow(s);
    ASSERT_EQ(Outcome::UserFound, flow.checkUser("ana"));
    ASSERT_EQ(Outcome::PasswordAccepted, flow.checkPassword("Secreta"));
    EXPECT_EQ(Outcome::ConfirmationDiffers, flow.confirmNewPassword("nueva1", "nueva2"));
    // Longer than the column: refused rather than stored cut.
    EXPECT_EQ(Outcome::PasswordTooLong, flow.confirmNewPassword(QString(21, 'x'), QString(21, 'x')));
    // Neither refused change touched the stored password.
    EXPECT_EQ(QStringLiteral("Secreta"), s.scalar("SELECT CLAVE FROM USUARIOS WHERE CODIGO = 1").toString());
    EXPECT_EQ(Outcome::PasswordChanged, flow.confirmNewPassword("nueva", "nueva"));
    EXPECT_EQ(QStringLiteral("nueva"), s.scalar("SELECT CLAVE FROM USUARIOS WHERE CODIGO = 1").toString());
    EXPECT_TRUE(flow.accepted());

    // One wrong password plus two more makes three failures, so even the new password is refused
    // on the fourth check.
    LoginFlow again(s);
    again.checkUser("ana");
    again.checkPassword("x");
    for (int i = 0; i < 2; ++i)
        again.checkPassword("x");
    EXPECT_EQ(Outcome::TooManyAttempts, again.checkPassword("nueva"));

    // Three mismatched confirmations are allowed; the fourth check abandons the change.
    LoginFlow change(s);
    change.checkUser("ana");
    change.checkPassword("nueva");
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(Outcome::ConfirmationDiffers, change.confirmNewPassword("a", "b"));
    EXPECT_EQ(Outcome::TooManyAttempts, change.confirmNewPassword("c", "c"));
    // The abandoned change leaves the password set by the successful change above.
    EXPECT_EQ(QStringLiteral("nueva"), s.scalar("SELECT CLAVE FROM USUARIOS WHERE CODIGO = 1").toString());
}

// Only text and level come from the pairs. The other fields are fixed, since these tests look only
// at texts and depth.
std::vector<app::ProgramRow> rows(const std::vector<std::pair<int, const char*>>& levels) {
    std::vector<app::ProgramRow> out;
    for (const auto& [level, text] : levels)
        out.push_back({QString::fromUtf8(text), level, 0, 0, "0", {}});
    return out;
}

// Flattens a tree as "text(depth)" in pre-order.
QStringList flat(const std::vector<app::MenuNode>& nodes, int depth = 0) {
    QStringList out;
    for (const auto& n : nodes) {
        out << QStringLiteral("%1(%2)").arg(n.text).arg(depth);
        out << flat(n.children, depth + 1);
    }
    return out;
}

TEST(MenuTree, BuildsThePreOrderRowsIntoATree) {
    const auto tree =
        app::MenuTree::build(rows({{0, "A"}, {1, "A1"}, {2, "A1a"}, {1, "A2"}, {0, "B"}, {1, "B1"}}));
    EXPECT_EQ(QStringList({"A(0)", "A1(1)", "A1a(2)", "A2(1)", "B(0)", "B1(1)"}), flat(tree));
    // A2 is the fourth input row, so its stateIndex is 3, the zero-based position of its row.
    EXPECT_EQ(3, tree[0].children[1].stateIndex);
    // A row more than one level below the row before hangs under the deepest node there is.
    EXPECT_EQ(QStringList({"A(0)", "X(1)"}), flat(app::MenuTree::build(rows({{0, "A"}, {5, "X"}}))));
}

TEST(MenuTree, PermissionFilter) {
    // In the cases below, the string's first character governs the second row, "A", and the first
    // row, "Inicio", stays shown whatever the string says.
    const auto programs = rows({{0, "Inicio"}, {0, "A"}, {1, "A1"}, {1, "A2"}, {0, "B"}, {1, "B1"}});
    struct Case {
        const char* name;
        QString permissions;
        QStringList expected;
    } cases[] = {
        {"'0' then blanks hides only the second row and its subtree",
         QStringLiteral("0    "),
         {"Inicio(0)", "B(0)", "B1(1)"}},
        {"a hidden child alone", QStringLiteral("1101"), {"Inicio(0)", "A(0)", "A1(1)", "B(0)", "B1(1)"}},
        {"a hidden parent takes its children whatever they say",
         QStringLiteral("0111"),
         {"Inicio(0)", "B(0)", "B1(1)"}},
        {"the first row is never hidden", QString(200, '0'), {"Inicio(0)"}},
        {"rows beyond the string are shown",
         QStringLiteral("11"),
         {"Inicio(0)", "A(0)", "A1(1)", "A2(1)", "B(0)", "B1(1)"}},
    };
    // A fresh tree for each case, because filter changes the tree it is given.
    for (const auto& c : cases) {
        auto tree = app::MenuTree::build(programs);
        app::MenuTree::filter(tree, c.permissions);
        EXPECT_EQ(c.expected, flat(tree)) << c.name;
    }
}

TEST(MenuTree, ChosenNodeRunsTheProgramOfTheFirstRowWithItsText) {
    std::vector<app::ProgramRow> programs = {{"Kardex", 1, 0, 0, "200", {}}, {"Kardex", 1, 0, 0, "201", {}}};
    // Both rows share the text, and the first row's program, "200", wins. The next line shows that
    // the lookup is case-sensitive.
    EXPECT_EQ(QStringLiteral("200"), app::MenuTree::programFor(programs, "Kardex")->program);
    EXPECT_FALSE(app::MenuTree::programFor(programs, "kardex"));
}

TEST(MenuTree, UserWithoutMenuRowHasNoPermissionString) {
    test::TestDatabase tdb;
    tdb.session().execute("INSERT INTO MENU (CODIGOUSUARIO, OPCIONES) VALUES (3, '0101')");
    // A MENU row gives its string. User 4 has no row, so the optional is empty.
    EXPECT_EQ(QStringLiteral("0101"), app::MenuTree::readPermissions(tdb.session(), 3).value());
    EXPECT_FALSE(app::MenuTree::readPermissions(tdb.session(), 4));
}

TEST(InstallationFile, OnlyLinesFiveAndSevenMatter) {
    QTemporaryDir dir;
    // The QFile closes when the lambda returns, so the text is on disk before read() opens the
    // file.
    auto write = [&](const char* name, const char* text) {
        QFile f(dir.filePath(name));
        f.open(QIODevice::WriteOnly);
        f.write(text);
        return dir.filePath(name);
    };
    auto full = app::InstallationFile::read(write("full", "a\nb\nc\nd\nledger.fdb\nf\n/db/almacen.fdb\nh\n"));
    ASSERT_TRUE(full);
    EXPECT_EQ(QStringLiteral("ledger.fdb"), full->ledgerPath());
    EXPECT_EQ(QStringLiteral("/db/almacen.fdb"), full->inventoryPath());
    auto six = app::InstallationFile::read(write("six", "1\n2\n3\n4\n\n6\n"));
    ASSERT_TRUE(six);
    EXPECT_TRUE(six->inventoryPath().isEmpty());
    EXPECT_TRUE(six->ledgerPath().isEmpty());
    EXPECT_FALSE(app::InstallationFile::read(dir.filePath("missing")));

    const QString made = dir.filePath("sub/DireccionBd.txt");
    // The sub directory does not exist in the fresh temporary directory, so write() creates it.
    ASSERT_TRUE(app::InstallationFile::write(made, "/x/demo.fdb"));
    EXPECT_EQ(QStringLiteral("/x/demo.fdb"), app::InstallationFile::read(made)->inventoryPath());
    // locate returns the path given after "--instalacion" in the arguments.
    EXPECT_EQ(made, app::InstallationFile::locate({"almacen", "--instalacion", made}));
}

// A database with two company profiles: the main window's status line and every report header name
// the same company, the first by NIT, whatever order the rows were stored in.
TEST(CompanyProfile, TheShellAndTheReportHeadersNameTheSameCompany) {
    test::TestDatabase tdb;
    auto& s = tdb.session();
    s.execute("INSERT INTO REGISTRO (NIT, NOMBRE) VALUES (900123456, 'GUARDADA PRIMERO')");
    s.execute("INSERT INTO REGISTRO (NIT, NOMBRE) VALUES (800111222, 'MENOR NIT')");

    // The lower NIT wins although its row was stored second. The status line shows that NIT with
    // thousands separators after two blanks.
    app::TDMGeneral dm(s);
    EXPECT_EQ(dm.companyProfile().nombre, QStringLiteral("MENOR NIT"));
    EXPECT_EQ(dm.statusText(), QStringLiteral("MENOR NIT  Nit : 800,111,222"));

    // A minimal report whose query touches no company table. The company name and NIT in its data
    // come from DataPass itself.
    auto definition = std::make_shared<report::ReportDefinition>();
    definition->name = QStringLiteral("perfil");
    definition->sql = QStringLiteral("SELECT 1 AS N FROM RDB$DATABASE");
    const auto data = report::DataPass::run(definition, s, {});
    EXPECT_EQ(data->value(-1, QStringLiteral("REGISTRO.NOMBRE")).toString(), dm.companyProfile().nombre);
    EXPECT_DOUBLE_EQ(data->value(-1, QStringLiteral("REGISTRO.NIT")).toDouble(), dm.companyProfile().nit);
}

} // namespace
