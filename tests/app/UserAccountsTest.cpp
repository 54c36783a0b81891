// The users' rules the users window and the command line share: the permission string built from the
// tree, a user saved and deleted with its MENU row, and the authoriser's user code.

#include "app/UserAccounts.h"
#include "app/Authorisers.h"
#include "app/MenuTree.h"
#include "app/SystemRows.h"
#include "app/UserPermissions.h"
#include "platform/db/Refusal.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

using app::UserPermissions;

namespace {

// A menu of `modules` modules, each with `programs` programs numbered from 1.
std::vector<app::ProgramRow> menu(int modules, int programs) {
    // Each module row has level 0 and program text "0", and each program row has level 1 and the
    // next running number. So menu(23, 9) gives 230 rows: Modulo m sits at row m*10, and program
    // numbers run from 1 to 207.
    std::vector<app::ProgramRow> rows;
    int number = 0;
    for (int m = 0; m < modules; ++m) {
        rows.push_back({QStringLiteral("Modulo %1").arg(m), 0, 0, 1, QStringLiteral("0"), {}});
        for (int p = 0; p < programs; ++p) {
            ++number;
            rows.push_back({QStringLiteral("Programa %1").arg(number), 1, 2, 3, QString::number(number), {}});
        }
    }
    return rows;
}

// The system's menu rows turned into ProgramRow values, with the program number as text, in the
// order SystemRows::menuRows gives them.
std::vector<app::ProgramRow> standardMenu() {
    std::vector<app::ProgramRow> rows;
    for (const app::MenuRow& r : app::SystemRows::menuRows())
        rows.push_back(
            {r.description, r.level, r.image(), r.selectedImage(), QString::number(r.program), r.note});
    return rows;
}

// Index of the first row whose description matches exactly, or -1 when none does.
int positionOf(const std::vector<app::ProgramRow>& rows, const char* description) {
    for (size_t i = 0; i < rows.size(); ++i)
        if (rows[i].description == QLatin1String(description)) return int(i);
    return -1;
}

TEST(UserPermissions, PermissionStringFromTheTree) {
    const auto standard = standardMenu();
    const int n = int(standard.size());
    const int compras = positionOf(standard, "Compras");
    const int presupuesto = positionOf(standard, "Presupuesto");
    // Row 0 has no character, and row s maps to character s-1. Denying Compras therefore zeroes
    // the characters of every row from Compras up to the row before Presupuesto.
    QString withoutCompras(n - 1, QLatin1Char('1'));
    for (int s = compras; s < presupuesto; ++s)
        withoutCompras[s - 1] = QLatin1Char('0');

    // In each case a tree is built from rows and shown with a stored string or none. At most one
    // option is denied through find and setSubtree, and the resulting permission string is
    // compared.
    struct Case {
        const char* what;
        std::vector<app::ProgramRow> rows;
        std::optional<QString> stored;
        QString deny; // an option denied with its subtree, as Delete in the tree
        bool administrator;
        QString expected; // empty: the denial is refused
    };
    // The last three cases use menu(23, 9). Modulo 20 is row 200, the last row the 200-character
    // string reaches, so denying it zeroes only the final character; its programs at rows 201 to
    // 209 have no character. Programa 190 is row 211, under Modulo 21, beyond the string, so
    // denying it must throw db::Refusal.
    const std::vector<Case> cases = {
        {"all allowed: one character fewer than the menu rows",
         standard,
         std::nullopt,
         {},
         false,
         QString(n - 1, QLatin1Char('1'))},
        {"Delete on a module denies it and each of its programs", standard, std::nullopt, "Compras", false,
         withoutCompras},
        {"by program number", standard, std::nullopt, "51", false,
         [&] {
             // find("51") looks the option up by program number, so the expected string zeroes
             // just the row the test expects program 51 to name.
             QString s(n - 1, QLatin1Char('1'));
             s[positionOf(standard, "Requisiciones") - 1] = QLatin1Char('0');
             return s;
         }()},
        {"a stored string is shown back as it was", standard, withoutCompras, {}, false, withoutCompras},
        {"an administrator gets 200 ones whatever the tree shows", standard, withoutCompras, "Informes", true,
         QString(200, QLatin1Char('1'))},
        {"230 rows: the first 200 characters",
         menu(23, 9),
         std::nullopt,
         {},
         false,
         QString(200, QLatin1Char('1'))},
        {"230 rows: a module across position 200 denies what the string reaches", menu(23, 9), std::nullopt,
         "Modulo 20", false, QString(199, QLatin1Char('1')) + QLatin1Char('0')},
        {"230 rows: a program past position 200 cannot be denied",
         menu(23, 9),
         std::nullopt,
         "Programa 190",
         false,
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        UserPermissions p(c.rows);
        // With nullopt there is no stored string, and the tree starts with every option allowed,
        // as the first case shows.
        p.show(c.stored);
        bool refused = false;
        if (!c.deny.isEmpty()) {
            const auto at = p.find(c.deny);
            // An option that find cannot locate fails the case here rather than passing as a
            // refusal.
            ASSERT_TRUE(at.has_value());
            try {
                p.setSubtree(*at, UserPermissions::Denied);
            } catch (const db::Refusal&) {
                refused = true;
            }
        }
        if (c.expected.isEmpty()) {
            EXPECT_TRUE(refused);
            EXPECT_EQ(QString(200, QLatin1Char('1')), p.permissionString(false)) << "nothing changed";
            continue;
        }
        EXPECT_FALSE(refused);
        EXPECT_EQ(c.expected, p.permissionString(c.administrator));
        // What the string hides is what the tree shows denied.
        if (c.administrator) continue;
        // Only rows 1 to 200, the positions the string can hold, are compared. For each,
        // MenuTree::hides on the expected string must agree with the tree showing that row denied.
        for (int s = 1; s < p.rowCount() && s <= 200; ++s)
            EXPECT_EQ(app::MenuTree::hides(c.expected, s), p.picture(s) == UserPermissions::Denied) << s;
    }
    // Nodes past position 200 show that they have no place in the string.
    UserPermissions big(menu(23, 9));
    // Row 200 (Modulo 20) still has a place in the string, while row 201 reports NoStateIndex.
    EXPECT_EQ(UserPermissions::Allowed, big.picture(200));
    EXPECT_EQ(UserPermissions::NoStateIndex, big.picture(201));
}

// Members are built in declaration order: tdb exists before s takes its session, and users is
// built on s.
class UserAccountsTest : public ::testing::Test {
  protected:
    test::TestDatabase tdb;
    db::Session& s = tdb.session();
    app::UserAccounts users{s};

    void SetUp() override {
        // Users 1 'ADMIN' and 2 'ana' (password 'Secreta', ACTIVO 'T'), with a MENU row for ana
        // only.
        s.execute("INSERT INTO USUARIOS (CODIGO, NOMBRE, CLAVE, ACTIVO) VALUES (1, 'ADMIN', 'admin', 'T')");
        s.execute("INSERT INTO USUARIOS (CODIGO, NOMBRE, CLAVE, ACTIVO) VALUES (2, 'ana', 'Secreta', 'T')");
        s.execute("INSERT INTO MENU (CODIGOUSUARIO, OPCIONES) VALUES (2, '0101')");
    }
    // Reads one column of the user with that code as text; sql must take the code as its only
    // parameter.
    QString stored(const char* sql, int code) { return s.scalar(sql, {code}).toString(); }
    QString password(int code) { return stored("SELECT CLAVE FROM USUARIOS WHERE CODIGO = ?", code); }
    // Returns nullopt when the user has no MENU row, as user 4 shows below.
    std::optional<QString> options(int code) { return app::MenuTree::readPermissions(s, code); }
    // A user with only code, name and type "1" set, for calls that insert a new user.
    app::UserRecord record(int code, const char* name) {
        app::UserRecord u;
        u.code = code;
        u.name = QString::fromUtf8(name);
        u.type = QStringLiteral("1");
        return u;
    }
};

TEST_F(UserAccountsTest, PasswordsAreCheckedOnEverySaveAndKeptWhenLeftEmpty) {
    auto ana = users.find(2);
    ASSERT_TRUE(ana);
    EXPECT_TRUE(ana->hasPassword);
    EXPECT_EQ("T", ana->type) << "a stored type outside the four is kept";

    // Empty fields on a change keep the stored password.
    ana->name = QStringLiteral("ana maria");
    // save takes the record, whether it is new, the password, its confirmation and the permission
    // string. Here the password fields are empty and the permissions are "11".
    users.save(*ana, false, {}, {}, QStringLiteral("11"));
    EXPECT_EQ("Secreta", password(2));
    EXPECT_EQ("ana maria", stored("SELECT NOMBRE FROM USUARIOS WHERE CODIGO = ?", 2));
    EXPECT_EQ("T", stored("SELECT ACTIVO FROM USUARIOS WHERE CODIGO = ?", 2));

    struct Refused {
        const char* password;
        const char* confirmation;
        const char* text;
    };
    // Each refused save throws db::Refusal with the given text and writes nothing. The password,
    // the name from the earlier save and the "11" permissions all stay, and the "00" is never
    // stored.
    for (const Refused& r :
         {Refused{"nueva", "nuevo", "La clave y la confirmacion son diferentes"},
          Refused{"", "nueva", "La clave y la confirmacion son diferentes"},
          Refused{"1234567890123456", "1234567890123456", "La clave no puede tener más de 15 caracteres"}}) {
        SCOPED_TRACE(r.password);
        ana->name = QStringLiteral("otro nombre");
        try {
            users.save(*ana, false, QString::fromUtf8(r.password), QString::fromUtf8(r.confirmation),
                       QStringLiteral("00"));
            ADD_FAILURE() << "saved";
        } catch (const db::Refusal& e) {
            EXPECT_EQ(QString::fromUtf8(r.text), e.text());
        }
        EXPECT_EQ("Secreta", password(2));
        EXPECT_EQ("ana maria", stored("SELECT NOMBRE FROM USUARIOS WHERE CODIGO = ?", 2));
        EXPECT_EQ("11", *options(2));
    }
    // Fifteen characters is the longest password accepted; sixteen was refused above.
    users.save(*ana, false, QStringLiteral("123456789012345"), QStringLiteral("123456789012345"), {});
    EXPECT_EQ("123456789012345", password(2)) << "stored as typed: the login compares it";
    // A new user needs a password.
    EXPECT_THROW(users.save(record(3, "luis"), true, {}, {}, {}), db::Refusal);
}

TEST_F(UserAccountsTest, UserAndMenuRowAreWrittenAndDeletedTogether) {
    // A MENU row left by an earlier user of code 3 is never inherited: saving replaces it.
    s.execute("INSERT INTO MENU (CODIGOUSUARIO, OPCIONES) VALUES (3, '000000')");
    users.save(record(3, "luis"), true, QStringLiteral("l1"), QStringLiteral("l1"), QStringLiteral("111"));
    EXPECT_EQ("111", *options(3));
    EXPECT_TRUE(users.find(3)->stamp.isValid()) << "FECHAHORA set on insert";

    // A user without a MENU row gets one on saving.
    s.execute("INSERT INTO USUARIOS (CODIGO, NOMBRE, CLAVE) VALUES (4, 'sinmenu', 'x')");
    EXPECT_FALSE(options(4));
    users.save(*users.find(4), false, {}, {}, QStringLiteral("1"));
    EXPECT_EQ("1", *options(4));

    // Administrators store 200 ones whatever they are handed.
    users.save(*users.find(1), false, {}, {}, QStringLiteral("000"));
    EXPECT_EQ(QString(200, QLatin1Char('1')), *options(1));

    // A failure on the MENU write leaves USUARIOS as it was.
    s.execute("CREATE EXCEPTION E_MENU_FALLA 'falla'");
    s.execute(
        "CREATE TRIGGER MENU_FALLA FOR MENU BEFORE INSERT OR UPDATE AS BEGIN EXCEPTION E_MENU_FALLA; END");
    auto luis = *users.find(3);
    luis.name = QStringLiteral("luis carlos");
    EXPECT_ANY_THROW(
        users.save(luis, false, QStringLiteral("otra"), QStringLiteral("otra"), QStringLiteral("0")));
    EXPECT_ANY_THROW(users.save(record(5, "pedro"), true, QStringLiteral("p"), QStringLiteral("p"), {}));
    s.execute("DROP TRIGGER MENU_FALLA");
    // The trigger is gone before these reads, so they see only what the failed saves left.
    EXPECT_EQ("luis", users.find(3)->name);
    EXPECT_EQ("l1", password(3));
    EXPECT_FALSE(users.find(5));

    // Deleting takes the MENU row along.
    users.remove(3, 1);
    EXPECT_FALSE(users.find(3));
    EXPECT_FALSE(options(3));
}

TEST_F(UserAccountsTest, NamesAndDeletesThatAreRefused) {
    // Runs work and expects db::Refusal with exactly that text; a missing throw or a different
    // text fails the test.
    auto expectRefused = [&](auto&& work, const char* text) {
        try {
            work();
            ADD_FAILURE() << "not refused: " << text;
        } catch (const db::Refusal& e) {
            EXPECT_EQ(QString::fromUtf8(text), e.text());
        }
    };
    // The login finds users by name: a second "ana" could never log in. The comparison is exact.
    expectRefused([&] { users.save(record(3, "ana"), true, "a", "a", {}); },
                  "Ya existe otro usuario con el nombre ana");
    EXPECT_FALSE(users.find(3));
    // 'ANA' is accepted beside 'ana' because the name comparison is exact, and it then blocks
    // renaming user 2 to 'ANA'.
    users.save(record(3, "ANA"), true, QStringLiteral("a"), QStringLiteral("a"), {});
    auto ana = *users.find(2);
    ana.name = QStringLiteral("ANA");
    expectRefused([&] { users.save(ana, false, {}, {}, {}); }, "Ya existe otro usuario con el nombre ANA");

    s.execute("INSERT INTO USUARIOS (CODIGO, NOMBRE, CLAVE) VALUES (8, 'Administrador', 'x')");
    // Three deletes are refused with the same text: code 1, the row named 'Administrador' with no
    // second code, and code 2 with second code 2. User 2 and its MENU row survive them.
    expectRefused([&] { users.remove(1, 3); }, "No puede eliminar el Administrador");
    expectRefused([&] { users.remove(8, std::nullopt); }, "No puede eliminar el Administrador");
    expectRefused([&] { users.remove(2, 2); }, "No puede eliminar el Administrador");
    EXPECT_TRUE(users.find(2));
    EXPECT_TRUE(options(2));
}

TEST(Authorisers, UserCodeIsAnExistingUserAsPlainText) {
    test::TestDatabase tdb;
    tdb.session().execute("INSERT INTO USUARIOS (CODIGO, NOMBRE) VALUES (7, 'ana')");
    // Blanks, leading zeros and a plus sign are accepted, and each gives the plain "7".
    for (const char* typed : {"7", " 7 ", "007", "+7"})
        EXPECT_EQ("7", app::Authorisers::userCodeText(tdb.session(), QString::fromUtf8(typed))) << typed;
    // Refused: empty text, a code with no user, zero, a negative code, and text that is not wholly
    // a number.
    for (const char* typed : {"", "8", "0", "-7", "7a", "siete"})
        EXPECT_THROW(app::Authorisers::userCodeText(tdb.session(), QString::fromUtf8(typed)), db::Refusal)
            << typed;
}

} // namespace
