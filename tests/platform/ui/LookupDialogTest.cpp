// The search dialog and ui::pick, offscreen, on a search of suppliers declared here.

#include "platform/ui/LookupDialog.h"
#include "platform/ui/Messages.h"
#include "support/LookupTesting.h"
#include "support/TestDatabase.h"
#include "support/Widgets.h"

#include <QRadioButton>
#include <gtest/gtest.h>

namespace {

using namespace test;
using ui::LookupDialog;

// Searches PROVEEDORES in four orders, one column each. The grid shows four columns. PADRE is
// asked for as a result column, so it is not in the grid but the chosen row carries it.
db::LookupDeclaration suppliers() {
    return db::LookupDeclaration{
        .className = QStringLiteral("Proveedores"),
        .title = QStringLiteral("Proveedores"),
        .table = QStringLiteral("PROVEEDORES"),
        .searchLabel = QStringLiteral("Buscar nit: "),
        .orders = {{QStringLiteral("Por Nit"), {QStringLiteral("NIT")}},
                   {QStringLiteral("Por Nombre"), {QStringLiteral("NOMBRE")}},
                   {QStringLiteral("Por Telefono"), {QStringLiteral("TELEFONO")}},
                   {QStringLiteral("Por Ciudad"), {QStringLiteral("CIUDAD")}}},
        .grid = {{QStringLiteral("NIT")},
                 {QStringLiteral("NOMBRE")},
                 {QStringLiteral("TELEFONO")},
                 {QStringLiteral("CIUDAD")}},
        .resultColumns = {QStringLiteral("PADRE")},
    };
}

// A chosen supplier as "NIT/PADRE"; "-" for none.
QString nitAndReferrer(const std::optional<db::Row>& row) {
    // With 'f' and 0 decimals the numbers print without a fraction. NIT 300 with PADRE 100 gives
    // "300/100".
    if (!row) return QStringLiteral("-");
    return QStringLiteral("%1/%2")
        .arg(row->number(QStringLiteral("NIT")), 0, 'f', 0)
        .arg(row->number(QStringLiteral("PADRE")), 0, 'f', 0);
}

// Seeds the suppliers before every test. TearDown fails any test during which a message was shown.
class LookupDialogTest : public ::testing::Test {
  protected:
    test::TestDatabase tdb;
    ui::ScopedRecordingMessages messages;

    void SetUp() override { test::seedSuppliers(tdb.session()); }

    void TearDown() override {
        EXPECT_TRUE(messages->shown.isEmpty()) << messages->shown.join('|').toStdString();
    }
};

// Enter in the search box, the OK button and a double click on the current row must all accept the
// same row. Typing "300" reaches NIT 300, whose PADRE is 100. Typing "200" reaches NIT 200, whose
// PADRE is 0.
TEST_F(LookupDialogTest, ChosenByEnterOkOrDoubleClickIsTheSame) {
    struct Way {
        const char* name;
        DialogAction choose;
    };
    const std::vector<Way> ways{
        {"Enter", [](QDialog& d) { pressIn(searchBox(d), Qt::Key_Return); }},
        {"OK", [](QDialog& d) { click(d, "btnOk"); }},
        {"double click",
         [](QDialog& d) {
             // A double click as the system delivers it: a click, then the double click.
             QTableView* g = grid(d);
             // The centre of the current row, which the typed search has just moved to.
             const QPoint at = g->visualRect(g->currentIndex()).center();
             QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, at);
             QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, at);
         }},
    };
    for (const Way& way : ways) {
        for (auto [typed, expected] : {std::pair{"300", "300/100"}, {"200", "200/0"}}) {
            // A new dialog for each combination, so neither the typed text nor the position
            // carries over.
            LookupDialog d(tdb.session(), suppliers());
            const int result = execWith(d, [&](QDialog& dlg) {
                QTest::keyClicks(searchBox(dlg), QString::fromLatin1(typed));
                way.choose(dlg);
            });
            EXPECT_EQ(QDialog::Accepted, result) << way.name << " " << typed;
            EXPECT_EQ(QString::fromLatin1(expected), nitAndReferrer(d.chosen())) << way.name << " " << typed;
        }
    }

    // A row picked in the grid with the mouse is the one pick returns.
    const auto chosen = withModal(
        [](QDialog& dlg) {
            // As opened, the rows are in NIT order 100, 200, 300, 900123456, so row 2 is NIT 300.
            QTableView* g = grid(dlg);
            QTest::mouseClick(g->viewport(), Qt::LeftButton, {},
                              g->visualRect(g->model()->index(2, 0)).center());
            click(dlg, "btnOk");
        },
        [&] { return ui::pick(tdb.session(), suppliers()); });
    EXPECT_EQ(QStringLiteral("300/100"), nitAndReferrer(chosen));
}

// Down moves from the first row, NIT 100, to NIT 200. OK must return that row, while Cancelar, Esc
// and the close box return nothing.
TEST_F(LookupDialogTest, PickReturnsNothingWhenCancelledOrChosenOnAnEmptyGrid) {
    const auto down = [](QDialog& d) { pressIn(searchBox(d), Qt::Key_Down); };
    struct Way {
        const char* name;
        DialogAction close;
        QString chosen;
    };
    const std::vector<Way> ways{
        {"OK", [](QDialog& d) { click(d, "btnOk"); }, "200/0"},
        {"Cancelar", [](QDialog& d) { click(d, "btnCancelar"); }, "-"},
        {"Esc", [](QDialog& d) { pressIn(searchBox(d), Qt::Key_Escape); }, "-"},
        {"close box", [](QDialog& d) { d.close(); }, "-"},
    };
    for (const Way& w : ways) {
        const auto chosen = withModal(
            [&](QDialog& d) {
                down(d);
                w.close(d);
            },
            [&] { return ui::pick(tdb.session(), suppliers()); });
        EXPECT_EQ(w.chosen, nitAndReferrer(chosen)) << w.name;
    }

    // A filter that names no row: an empty grid, and OK chooses nothing.
    db::LookupDeclaration none = suppliers();
    // No supplier has NIT 555, so the grid opens empty. OK on it rejects the dialog and leaves
    // chosen() empty.
    none.filter = QStringLiteral("NIT = ?");
    none.filterParams = {555};
    LookupDialog empty(tdb.session(), none);
    EXPECT_EQ(0, empty.model().rowCount());
    EXPECT_EQ(QDialog::Rejected, execWith(empty, [](QDialog& d) { click(d, "btnOk"); }));
    EXPECT_FALSE(empty.chosen());
    EXPECT_EQ(QStringLiteral("-"), nitAndReferrer(withModal([](QDialog& d) { click(d, "btnOk"); },
                                                            [&] { return ui::pick(tdb.session(), none); })));
}

TEST_F(LookupDialogTest, SearchTextMovesToTheNearestRowInTheChosenOrder) {
    struct Case {
        // Order 0 is by NIT, 1 by name, 2 by phone and 3 by city, following the declaration. Typed
        // text moves to the first row at or after it in that order. For example, "150" stops on
        // 200, "abc" stays on 100, and text past every value goes to the last row.
        int order; // -1: as opened
        const char* typed;
        const char* nit;
    };
    const std::vector<Case> cases{
        {-1, "200", "200"}, {-1, "150", "200"},        {-1, "99999999999", "900123456"}, {-1, "abc", "100"},
        {1, "B", "200"},    {1, "C", "300"},           {1, "ZZZ", "900123456"},          {3, "C", "100"},
        {3, "BOG", "200"},  {2, "555-2", "900123456"}, {0, "301", "900123456"},
    };
    for (const Case& c : cases) {
        const std::string at = std::to_string(c.order) + " " + c.typed;
        LookupDialog d(tdb.session(), suppliers());
        // orderButton takes an index into the declared orders.
        if (c.order >= 0) QTest::mouseClick(d.orderButton(c.order), Qt::LeftButton);
        QTest::keyClicks(searchBox(d), QString::fromLatin1(c.typed));
        EXPECT_EQ(QString::fromLatin1(c.nit), currentIn(d, "NIT")) << at;
        // The grid stands on the same row.
        const QModelIndex current = grid(d)->currentIndex();
        ASSERT_TRUE(current.isValid()) << at;
        EXPECT_EQ(QString::fromLatin1(c.nit), shownText(d, current.row(), "NIT")) << at;
    }

    // Up and Down in the search box step through the rows in the order shown.
    LookupDialog d(tdb.session(), suppliers());
    // Order 3 sorts by city: ARMENIA, BOGOTA, CALI, MEDELLIN. The dialog stays on NIT 100, which
    // is CALI.
    QTest::mouseClick(d.orderButton(3), Qt::LeftButton);
    QStringList visited;
    // The row stays when the order changes: CALI, between BOGOTA and MEDELLIN.
    for (Qt::Key k :
         {Qt::Key_Down, Qt::Key_Down, Qt::Key_Up, Qt::Key_Up, Qt::Key_Up, Qt::Key_Up, Qt::Key_Down}) {
        // The keys walk from CALI. Down reaches MEDELLIN, and a second Down stays there at the
        // end. Three Ups reach ARMENIA, a fourth stays there at the start, and the final Down
        // gives BOGOTA.
        pressIn(searchBox(d), k);
        visited << currentIn(d, "CIUDAD");
    }
    EXPECT_EQ(QStringList({"MEDELLIN", "MEDELLIN", "CALI", "BOGOTA", "ARMENIA", "ARMENIA", "BOGOTA"}),
              visited);
}

} // namespace
