// The searches of master data, shown by ui::pick offscreen: their texts, orders, filters and what a
// caller reads from the chosen row.

#include "master/Lookups.h"
#include "platform/db/Row.h"
#include "platform/ui/LookupDialog.h"
#include "platform/ui/Messages.h"
#include "support/LookupTesting.h"
#include "support/TestDatabase.h"
#include "support/Widgets.h"

#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace {

using namespace test;
using ui::LookupDialog;

// Returns the dialog on the heap so that each case in a loop can open its own dialog and read its
// model and dataset without running it modally.
std::unique_ptr<LookupDialog> open(db::Session& s, db::LookupDeclaration declaration) {
    return std::make_unique<LookupDialog>(s, std::move(declaration));
}

// Each test gets a fresh database with suppliers, three items, their sub-items, addresses and cost
// centres. Any message the dialogs show is recorded, not displayed.
class MasterLookups : public ::testing::Test {
  protected:
    test::TestDatabase tdb;
    // Records every message a dialog would show, so that a search that complains fails the test in
    // TearDown instead of blocking on a message box.
    ui::ScopedRecordingMessages messages;

    void SetUp() override {
        db::Session& s = tdb.session();
        // Items 7, 8 and 9 share group '01' and subgroup 3, so their codes read "01-3-7" and so
        // on. Their unit price and VAT are the values that the mask test checks.
        test::seedSuppliers(s);
        for (auto [item, name, unit] :
             {std::tuple{7, "TORNILLO", "UN"}, {8, "ARANDELA", "KG"}, {9, "MARTILLO", "UN"}})
            s.execute(
                "INSERT INTO PRODUCTOS (CODIGO, GRUPO, SUBGRUPO, PRODUCTO, NOMBRE, UNIDAD, VALORUNIDAD, "
                "VALORIVA) VALUES (?, '01', 3, ?, ?, ?, 1234.5, 16)",
                {QStringLiteral("01-3-%1").arg(item), item, name, unit});
        // Item 7 gets sub-items 8 and 9, and item 8 gets sub-item 9. The filter by 7 must
        // therefore show exactly two rows and leave out the one that belongs to 8.
        for (auto [item, sub, name] : {std::tuple{7, 8, "ARANDELA"}, {7, 9, "MARTILLO"}, {8, 9, "MARTILLO"}})
            s.execute("INSERT INTO PRODUCTOSSUB (PRODUCTO, SUBPRODUCTO, NOMBRE) VALUES (?, ?, ?)",
                      {item, sub, name});
        // Nit 100 has two addresses and nit 200 has one, so a filter by 100 gives two rows. ZOILA
        // is entered as address 1, before ANA.
        for (auto [nit, n, contact, address] : {std::tuple{100.0, 1, "ZOILA", "CALLE 1"},
                                                {100.0, 2, "ANA", "CALLE 2"},
                                                {200.0, 1, "PEDRO", "CARRERA 9"}})
            s.execute("INSERT INTO TERCEROSDIRECCIONES (NIT, NUMERODIRECCION, CONTACTO, DIRECCION) VALUES "
                      "(?, ?, ?, ?)",
                      {nit, n, contact, address});
        // Three cost centres whose codes sort A01, B02, C03 and whose names sort in a different
        // order, so a reorder can be seen in the NOMBRE column.
        for (auto [code, name] :
             {std::pair{"A01", "OBRA NORTE"}, {"B02", "ADMINISTRACION"}, {"C03", "BODEGA"}})
            s.execute("INSERT INTO CENTROCOSTOS (CENTROCOSTO, NOMBRE) VALUES (?, ?)", {code, name});
    }

    void TearDown() override {
        // Joins whatever was shown with '|' so the failure output lists every recorded message.
        EXPECT_TRUE(messages->shown.isEmpty()) << messages->shown.join('|').toStdString();
    }

    // What pick returns when `act` closes the search.
    std::optional<db::Row> pickWith(const db::LookupDeclaration& declaration, const DialogAction& act) {
        // withModal runs act once pick's dialog is open, so the returned optional is empty exactly
        // when act closes the dialog without a choice.
        return withModal(act, [&] { return ui::pick(tdb.session(), declaration); });
    }
};

// Prints the nit and the referrer with format 'f' and zero decimals, so 100.0 reads "100" and a
// supplier without a referrer reads "0", as in "200/0".
QString supplierResult(const db::Row& r) {
    return QStringLiteral("%1/%2")
        .arg(master::supplierNit(r), 0, 'f', 0)
        .arg(master::supplierReferrer(r), 0, 'f', 0);
}

// Each search is run three ways: OK on the opening row, Down then OK, and each of three cancels
// after Down. The cancels are checked both on a directly executed dialog and through pick.
TEST_F(MasterLookups, EverySearchReturnsTheChosenRowAndNothingWhenCancelled) {
    struct Search {
        const char* name;
        db::LookupDeclaration declaration;
        std::function<QString(const db::Row&)> result;
        // With the item search, ARANDELA (8/KG) comes before MARTILLO (9/UN) because it opens
        // ordered by name.
        QString first, second; // what the first and the second row of the opening order give
    };
    const std::vector<Search> searches{
        // A supplier without a referrer reads as 0.
        {"supplier", master::supplierLookup(), supplierResult, "100/900", "200/0"},
        {"item", master::itemLookup(),
         [](const db::Row& r) {
             return QString::number(master::itemNumber(r)) + QLatin1Char('/') + master::itemUnit(r);
         },
         "8/KG", "9/UN"},
        {"sub-item", master::subItemLookup(7),
         [](const db::Row& r) { return QString::number(master::subItemNumber(r)); }, "8", "9"},
        {"address", master::addressLookup(100), master::addressText, "CALLE 1", "CALLE 2"},
        {"cost centre", master::costCentreLookup(), master::costCentreCode, "A01", "B02"},
    };
    struct Cancel {
        const char* name;
        DialogAction cancel;
    };
    const std::vector<Cancel> cancels{
        {"Cancelar", [](QDialog& d) { click(d, "btnCancelar"); }},
        {"Esc", [](QDialog& d) { pressIn(searchBox(d), Qt::Key_Escape); }},
        {"close box", [](QDialog& d) { d.close(); }},
    };
    // Down in the search box moves the grid to the next row, which is how the second row is
    // chosen.
    const auto down = [](QDialog& d) { pressIn(searchBox(d), Qt::Key_Down); };

    for (const Search& s : searches) {
        // A bare OK takes the row that is current when the dialog opens.
        const auto first = pickWith(s.declaration, [](QDialog& d) { click(d, "btnOk"); });
        ASSERT_TRUE(first) << s.name;
        EXPECT_EQ(s.first, s.result(*first)) << s.name;
        const auto second = pickWith(s.declaration, [&](QDialog& d) {
            down(d);
            click(d, "btnOk");
        });
        ASSERT_TRUE(second) << s.name;
        EXPECT_EQ(s.second, s.result(*second)) << s.name;

        for (const Cancel& c : cancels) {
            // Checks the dialog's own result and chosen() after a cancel, apart from what pick
            // makes of them.
            LookupDialog d(tdb.session(), s.declaration);
            EXPECT_EQ(QDialog::Rejected, execWith(d,
                                                  [&](QDialog& dlg) {
                                                      // Moves first, so the cancel happens while a row
                                                      // other than the opening one is current. A cancel
                                                      // must still choose nothing.
                                                      down(dlg);
                                                      c.cancel(dlg);
                                                  }))
                << s.name << " " << c.name;
            EXPECT_FALSE(d.chosen()) << s.name << " " << c.name;
            EXPECT_FALSE(pickWith(s.declaration,
                                  [&](QDialog& dlg) {
                                      down(dlg);
                                      c.cancel(dlg);
                                  }))
                << s.name << " " << c.name;
        }
    }
}

// Sub-item and address searches take a value that limits the rows. A value with no rows gives an
// empty grid, and then OK rejects.
TEST_F(MasterLookups, FilteredSearchesOfferOnlyTheRowsOfTheirValue) {
    struct Case {
        const char* name;
        // Takes a double so that addressLookup fits directly; the sub-item lambda converts the
        // value to int for subItemLookup.
        std::function<db::LookupDeclaration(double)> declare;
        QString column;
        QStringList rowsOfFirst; // the column's texts when filtered by 7 (sub-items) or 100 (addresses)
        double first;
    };
    const std::vector<Case> cases{
        {"sub-item", [](double v) { return master::subItemLookup(int(v)); }, "SUBPRODUCTO", {"8", "9"}, 7},
        {"address", master::addressLookup, "DIRECCION", {"CALLE 1", "CALLE 2"}, 100},
    };
    for (const Case& c : cases) {
        auto d = open(tdb.session(), c.declare(c.first));
        EXPECT_EQ(c.rowsOfFirst, columnTexts(*d, c.column)) << c.name;

        // A value that names nothing: an empty grid, and OK chooses nothing.
        auto empty = open(tdb.session(), c.declare(555));
        // 555 is neither an item nor a nit in the seeded data, so the grid has no rows.
        EXPECT_EQ(0, empty->model().rowCount()) << c.name;
        // With no row current, OK closes the dialog as Rejected rather than returning an empty
        // choice.
        EXPECT_EQ(QDialog::Rejected, execWith(*empty, [](QDialog& d) { click(d, "btnOk"); })) << c.name;
        EXPECT_FALSE(empty->chosen()) << c.name;
        EXPECT_FALSE(pickWith(c.declare(555), [](QDialog& d) { click(d, "btnOk"); })) << c.name;
    }

    // Sub-items of item 7 are searched by their own number in the opening order.
    LookupDialog d(tdb.session(), master::subItemLookup(7));
    // Typing moves the current row by SUBPRODUCTO. "5" is below every number and lands on 8, the
    // first row. "99" is past the last and lands on 9. The filter by 7 holds throughout.
    for (auto [typed, expected] : {std::pair{"8", "8"}, {"9", "9"}, {"5", "8"}, {"99", "9"}}) {
        searchBox(d)->setText(QString::fromLatin1(typed));
        EXPECT_EQ(QString::fromLatin1(expected), currentIn(d, "SUBPRODUCTO")) << typed;
        EXPECT_EQ(QStringLiteral("7"), currentIn(d, "PRODUCTO")) << typed;
    }
}

// Down first, so the remembered row is not the first one. After an order button is clicked, the
// same key must be current both in the dataset and at the grid's current index.
TEST_F(MasterLookups, SelectionReordersTheGridAndKeepsTheRow) {
    struct Case {
        const char* name;
        db::LookupDeclaration declaration;
        // An index into the dialog's order buttons, in the order their texts are listed in
        // DialogsOpenWithTheirTextsAndOrder.
        int order;
        QString column;
        QStringList rows;
    };
    const std::vector<Case> cases{
        {"supplier by city",
         master::supplierLookup(),
         3,
         "CIUDAD",
         {"ARMENIA", "BOGOTA", "CALI", "MEDELLIN"}},
        {"supplier by phone", master::supplierLookup(), 2, "TELEFONO", {"555-1", "555-2", "555-3", "555-4"}},
        // Addresses have no name: the name choice sorts by contact.
        {"address by name", master::addressLookup(100), 1, "CONTACTO", {"ANA", "ZOILA"}},
        {"item by number", master::itemLookup(), 0, "PRODUCTO", {"7", "8", "9"}},
        {"cost centre by description",
         master::costCentreLookup(),
         1,
         "NOMBRE",
         {"ADMINISTRACION", "BODEGA", "OBRA NORTE"}},
    };
    for (const Case& c : cases) {
        auto d = open(tdb.session(), c.declaration);
        pressIn(searchBox(*d), Qt::Key_Down);
        // The key values of the current row before reordering; they are compared with both views
        // afterwards.
        const QVariantList key = d->dataset().keyValues(d->dataset().current());
        QTest::mouseClick(d->orderButton(c.order), Qt::LeftButton);
        EXPECT_EQ(c.rows, columnTexts(*d, c.column)) << c.name;
        EXPECT_EQ(key, d->dataset().keyValues(d->dataset().current())) << c.name;
        // The grid's current index is checked separately because the model row under it has to
        // follow the dataset after the sort.
        EXPECT_EQ(key, d->model().keyAt(grid(*d)->currentIndex().row())) << c.name;
    }
}

// Checks each dialog's object name, title, search label, group title, order choices, which choice
// starts checked, column headers and the row that opens first.
TEST_F(MasterLookups, DialogsOpenWithTheirTextsAndOrder) {
    struct Case {
        db::LookupDeclaration declaration;
        QString objectName, title, label;
        QStringList choices;
        // -1 means no order button starts checked. Only the item search starts with one checked,
        // at index 1, "Nombre".
        int checked;
        QStringList headers;
        // The supplier, sub-item and cost-centre searches open on their key column. The item
        // search opens by name, and the address search opens with ZOILA, not alphabetically by
        // contact.
        QString firstColumn, firstRow; // the opening order shows this row first
    };
    const std::vector<Case> cases{
        {master::supplierLookup(),
         "TFrmBuscarProveedor",
         "FrmBuscarProveedor",
         "Buscar nit: ",
         {"Por Nit", "Por Nombre Razon Social", "Por Telefono", "Por Ciudad"},
         -1,
         {"NIT", "DV", "NOMBRE", "DIRECCION", "TELEFONO", "FAX", "CIUDAD"},
         "NIT",
         "100"},
        {master::itemLookup(),
         "TFrmBuscarProducto",
         "FrmBuscarProducto",
         "Buscar Producto :",
         {"Producto", "Nombre", "Referencia", "Titulo", "Autor", "Editorial", "Tema", "Lote"},
         1,
         {"Codigo", "Producto", "Referencia", "Nombre Producto", "Unidad", "Valor Unidad", "Valor Iva",
          "TITULO", "AUTOR", "EDITORIAL", "TEMA", "LOTE"},
         "NOMBRE",
         "ARANDELA"},
        {master::subItemLookup(7),
         "TFrmBuscarSubProducto",
         "FrmBuscarSubProducto",
         "Buscar Producto :",
         {"Por SubProducto", "Por Nombre"},
         -1,
         {"Producto", "SubProducto", "Nombre"},
         "SUBPRODUCTO",
         "8"},
        {master::addressLookup(100),
         "TFrmBuscarDirecciones",
         "FrmBuscarDirecciones",
         "Buscar nit: ",
         {"Por Nit", "Por Nombre Razon Social", "Por Telefono", "Por Ciudad"},
         -1,
         {"CONTACTO", "DIRECCION", "TELEFONO", "FAX", "CIUDAD", "PAIS", "EMAIL"},
         "CONTACTO",
         "ZOILA"},
        {master::costCentreLookup(),
         "TFrmBuscarCentroCosto",
         "FrmBuscarCentroCosto",
         "Buscar c.c.: ",
         {"Por Codigo", "Por Descripción"},
         -1,
         {"Centro de Costos", "Descripción"},
         "CENTROCOSTO",
         "A01"},
    };
    for (const Case& c : cases) {
        auto d = open(tdb.session(), c.declaration);
        const std::string at = c.title.toStdString();
        EXPECT_EQ(c.objectName, d->objectName()) << at;
        EXPECT_EQ(c.title, d->windowTitle()) << at;
        EXPECT_EQ(c.label, d->findChild<QLabel*>(QStringLiteral("lblBuscar"))->text()) << at;
        EXPECT_EQ(QStringLiteral("Selección"),
                  d->findChild<QGroupBox*>(QStringLiteral("grpSeleccion"))->title())
            << at;
        QStringList choices;
        int checked = -1;
        // orderButton returns null past the last button, which ends the loop and fixes how many
        // choices are compared.
        for (int i = 0; d->orderButton(i); ++i) {
            choices << d->orderButton(i)->text();
            if (d->orderButton(i)->isChecked()) checked = i;
        }
        EXPECT_EQ(c.choices, choices) << at;
        EXPECT_EQ(c.checked, checked) << at;
        QStringList headers;
        for (int i = 0; i < d->model().columnCount(); ++i)
            headers << d->model().headerData(i, Qt::Horizontal).toString();
        EXPECT_EQ(c.headers, headers) << at;
        EXPECT_EQ(c.firstRow, currentIn(*d, c.firstColumn)) << at;
        // The row must be current and also be the first row of the grid, so the dialog neither
        // opens mid-list nor off the first row.
        EXPECT_EQ(c.firstRow, columnTexts(*d, c.firstColumn).value(0)) << at;
    }
}

// Grid cells are read as shown, not as stored. 1234.5 shows as "1,234.50" and 16 as "16.000",
// while a nit shows as plain digits without grouping or exponent.
TEST_F(MasterLookups, GridShowsPricesWithTheirMasksAndNitsAsDigits) {
    LookupDialog items(tdb.session(), master::itemLookup());
    EXPECT_EQ(QStringLiteral("1,234.50"), shownText(items, 0, "VALORUNIDAD"));
    EXPECT_EQ(QStringLiteral("16.000"), shownText(items, 0, "VALORIVA"));

    LookupDialog suppliers(tdb.session(), master::supplierLookup());
    EXPECT_EQ(QStringLiteral("900123456"), shownText(suppliers, 3, "NIT"));
}

} // namespace
