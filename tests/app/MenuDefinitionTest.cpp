// Changes to the menu rows keep every user's permissions with their rows, and rows that would break
// the tree or could never be run are refused.

#include "app/MenuDefinition.h"
#include "app/MenuTree.h"
#include "platform/db/Refusal.h"
#include "support/TestDatabase.h"

#include <functional>
#include <gtest/gtest.h>

namespace {

// Each test gets a fresh database. Members are initialised in declaration order, so the session,
// and then the MenuDefinition bound to it, come after the database.
class MenuDefinitionTest : public ::testing::Test {
  protected:
    test::TestDatabase tdb;
    db::Session& s = tdb.session();
    app::MenuDefinition menu{s};

    // Two modules of two programs; user 2 is denied "P3", user 1 sees everything.
    void SetUp() override {
        // Pre-incremented, so NUMEROPROGRAMA and PROGRAMA both run 1 to 6, with modules on rows 1
        // and 4.
        int number = 0;
        for (const auto& [text, level] : std::vector<std::pair<const char*, int>>{
                 {"M0", 0}, {"P1", 1}, {"P2", 1}, {"M1", 0}, {"P3", 1}, {"P4", 1}})
            s.execute(
                "INSERT INTO PROGRAMAS (NUMEROPROGRAMA, DESCRIPCION, NIVEL, PROGRAMA) VALUES (?, ?, ?, ?)",
                {++number, text, level, number});
        // Characters govern rows from the second row on: the '0' in the fourth character lands on
        // the fifth row, P3.
        s.execute("INSERT INTO MENU (CODIGOUSUARIO, OPCIONES) VALUES (2, '11101')");
        // 200 ones, far more than there are rows, so user 1 is denied nothing.
        s.execute("INSERT INTO MENU (CODIGOUSUARIO, OPCIONES) VALUES (1, ?)",
                  {QString(200, QLatin1Char('1'))});
    }
    // The texts user 2's menu shows, in order.
    QStringList visible(int user = 2) {
        // Dereferences the permission string, so the user must have a MENU row.
        auto tree = app::MenuTree::build(app::MenuTree::readPrograms(s));
        app::MenuTree::filter(tree, *app::MenuTree::readPermissions(s, user));
        QStringList out;
        // A std::function so the lambda can call itself. The walk is pre-order, each parent before
        // its children.
        std::function<void(const std::vector<app::MenuNode>&)> walk = [&](const auto& nodes) {
            for (const app::MenuNode& n : nodes) {
                out << n.text;
                walk(n.children);
            }
        };
        walk(tree);
        return out;
    }
    app::MenuEntry entry(double number, const char* text, int level) {
        // Only number, text and level vary; the remaining fields are the same for every entry
        // these tests save.
        return {number, QString::fromLatin1(text), {}, 2, 3, level, 900};
    }
};

TEST_F(MenuDefinitionTest, EveryRowKeepsItsPermissionWhenRowsMove) {
    struct Case {
        const char* what;
        std::function<void()> change;
        const char* options;
        QStringList shown;
    };
    // Inserting 4.5 gives "Nuevo" row 5 with a '1' and shifts P3's '0' to the fifth character, for
    // row 6. Deleting row 2 drops P1's '1', so the third character denies P3 on row 4. Renumbering
    // P3 to 7 puts it after P4, and its '0' follows it to the last character.
    const std::vector<Case> cases = {
        {"a row inserted before the denied one",
         [&] { menu.save(entry(4.5, "Nuevo", 1), std::nullopt); },
         "111101",
         {"M0", "P1", "P2", "M1", "Nuevo", "P4"}},
        {"a row deleted before it", [&] { menu.remove(2); }, "1101", {"M0", "P2", "M1", "P4"}},
        {"the denied row renumbered to the end",
         [&] { menu.save(entry(7, "P3", 1), 5); },
         "11110",
         {"M0", "P1", "P2", "M1", "P4"}},
        {"a row changed in place",
         [&] { menu.save(entry(3, "P2 bis", 1), 3); },
         "11101",
         {"M0", "P1", "P2 bis", "M1", "P4"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Both tables are emptied and SetUp rerun, so each case starts from the same six rows and
        // strings.
        s.execute("DELETE FROM PROGRAMAS");
        s.execute("DELETE FROM MENU");
        SetUp();
        c.change();
        EXPECT_EQ(QString::fromLatin1(c.options), *app::MenuTree::readPermissions(s, 2));
        EXPECT_EQ(c.shown, visible());
        // The administrator's string gains or loses characters with the rows but never gets a '0'.
        EXPECT_FALSE(app::MenuTree::readPermissions(s, 1)->contains(QLatin1Char('0')))
            << "the administrator still sees everything";
    }
}

TEST_F(MenuDefinitionTest, RowsThatWouldBreakTheTreeOrNeverRunAreRefused) {
    struct Case {
        std::function<void()> change;
        const char* text;
    };
    // A 1.5 at level 2 would sit two levels below M0, and level 11 is out of range. "P1" and
    // number 3 are already taken. Moving M1 to level 3 would put it two levels below P2. Removing
    // M0 would leave P1, at level 1, as the first row.
    const std::vector<Case> cases = {
        {[&] { menu.save(entry(1.5, "Hondo", 2), std::nullopt); }, "más de un nivel"},
        {[&] { menu.save(entry(7, "Once", 11), std::nullopt); }, "entre 0 y 10"},
        {[&] { menu.save(entry(7, "P1", 1), std::nullopt); }, "Ya existe la opción de menú \"P1\""},
        {[&] { menu.save(entry(3, "Otro", 1), std::nullopt); }, "número 3"},
        {[&] { menu.save(entry(4, "M1", 3), 4); }, "más de un nivel"},
        {[&] { menu.remove(1); }, "quedaría más de un nivel"},
    };
    for (const Case& c : cases) {
        try {
            c.change();
            // ADD_FAILURE records the failure without leaving the loop, so every case is still
            // tried.
            ADD_FAILURE() << "not refused: " << c.text;
        } catch (const db::Refusal& e) {
            EXPECT_TRUE(e.text().contains(QString::fromUtf8(c.text))) << e.text().toStdString();
        }
        // After each refusal the six rows and user 2's string are unchanged, so nothing was
        // written before the refusal.
        EXPECT_EQ(6, s.scalar("SELECT COUNT(*) FROM PROGRAMAS").toInt());
        EXPECT_EQ("11101", *app::MenuTree::readPermissions(s, 2));
    }
}

TEST_F(MenuDefinitionTest, ADenialPushedPastPosition200IsToldBeforeSaving) {
    // Rows up to position 200, user 3 denied the last one the string reaches.
    for (int i = 7; i <= 201; ++i)
        s.execute("INSERT INTO PROGRAMAS (NUMEROPROGRAMA, DESCRIPCION, NIVEL, PROGRAMA) VALUES (?, ?, 1, ?)",
                  {i, QStringLiteral("X%1").arg(i), i});
    // The 200th and last character denies row 201, the last row, since characters start at the
    // second row.
    s.execute("INSERT INTO MENU (CODIGOUSUARIO, OPCIONES) VALUES (3, ?)",
              {QString(199, QLatin1Char('1')) + QLatin1Char('0')});
    // Added after every row, it shifts nothing, so no user loses a denial.
    EXPECT_EQ(std::vector<int>{}, menu.denialsPushedOut(entry(1000, "Al final", 1), std::nullopt));
    // Inserted near the top, it moves every later row down by one, so user 3's denial would need a
    // 201st character, which the string lacks.
    EXPECT_EQ(std::vector<int>{3}, menu.denialsPushedOut(entry(1.5, "Al principio", 1), std::nullopt));
    menu.save(entry(1.5, "Al principio", 1), std::nullopt);
    // Saved anyway, the string stays 200 characters long and the denial is gone.
    EXPECT_EQ(QString(200, QLatin1Char('1')), *app::MenuTree::readPermissions(s, 3));
}

} // namespace
