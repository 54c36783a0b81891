// The item window, the third parties' window and the ledger's third parties, offscreen on real
// databases: what a clerk types, what is asked and shown, and what ends up stored.

#include "master/References.h"
#include "master/ui/ItemWindow.h"
#include "master/ui/ThirdPartyWindows.h"
#include "movements/MovementReferences.h"
#include "platform/db/Dataset.h"
#include "platform/db/DatasetModel.h"
#include "platform/db/Session.h"
#include "platform/ui/DetailGrid.h"
#include "platform/ui/Messages.h"
#include "purchasing/PurchasingReferences.h"
#include "support/ProgramContext.h"
#include "support/TestDatabase.h"
#include "support/TestLedger.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <gtest/gtest.h>
#include <tuple>

namespace {

// The references of three modules go into one registry, built once on first use and shared by
// every window in this file.
const master::ReferenceRegistry& references() {
    static const master::ReferenceRegistry registry = [] {
        master::ReferenceRegistry r;
        master::registerReferences(r);
        movements::registerReferences(r);
        purchasing::registerReferences(r);
        return r;
    }();
    return registry;
}

// Gives null when the field is not a line edit; callers dereference it directly.
QLineEdit* edit(ui::MasterWindow& w, const char* column) {
    return qobject_cast<QLineEdit*>(w.fieldWidget(QString::fromLatin1(column)));
}

void choose(ui::MasterWindow& w, const char* column, const QString& code) {
    // The ASSERTs inside this void helper leave only the helper. The test goes on after a failure,
    // though the failure is still recorded.
    auto* combo = qobject_cast<QComboBox*>(w.fieldWidget(QString::fromLatin1(column)));
    ASSERT_TRUE(combo) << column;
    // findData gives -1 for a code the box does not hold; the following assert reports it with the
    // column and the code.
    combo->setCurrentIndex(combo->findData(code));
    ASSERT_GE(combo->currentIndex(), 0) << column << " " << code.toStdString();
}

// Types into a cell of a detail grid as the view's editor commits it.
void typeCell(ui::DetailGrid& grid, int row, const char* column, const QString& text) {
    auto& model = grid.model();
    // The column is matched by its declared name, not by its position, and written with EditRole
    // as the view's editor would. FAIL fires if no column matches.
    for (int c = 0; c < model.columnCount(); ++c)
        if (model.declared(c).column == QLatin1String(column)) {
            model.setData(model.index(row, c), text, Qt::EditRole);
            return;
        }
    FAIL() << "no column " << column;
}

QVariant cell(ui::DetailGrid& grid, int row, const char* column) {
    // Reads the stored row value by column name, so display formatting does not count.
    return grid.model().rowAt(row)[QString::fromLatin1(column)];
}

// The group, sub-group and unit that the item combos offer; the item tests choose these codes.
void seedMasters(db::Session& s) {
    s.execute(QStringLiteral("INSERT INTO GRUPOS (GRUPO, NOMBRE) VALUES ('01', 'FERRETERIA')"));
    s.execute(QStringLiteral("INSERT INTO SUBGRUPOS (SUBGRUPO, NOMBRE) VALUES (3, 'TORNILLERIA')"));
    s.execute(QStringLiteral("INSERT INTO UNIDADES (UNIDAD, NOMBRE) VALUES ('UN', 'UNIDAD')"));
}

TEST(TFrmALM007, NewItemPricesAndAccountReplacement) {
    test::TestDatabase tdb;
    auto& s = tdb.session();
    seedMasters(s);
    // The doubled quote in the SQL stores the name TUERCA 1/2' ZINC, which the new item then
    // repeats.
    s.execute(QStringLiteral(
        "INSERT INTO PRODUCTOS (CODIGO, GRUPO, SUBGRUPO, PRODUCTO, NOMBRE, UNIDAD, CUENTACONTABLEC) "
        "VALUES ('01-3-1', '01', 3, 1, 'TUERCA 1/2'' ZINC', 'UN', '1435')"));
    ui::ScopedRecordingMessages messages;
    master::ItemWindowServices services;
    master::TFrmALM007 w(test::windowContext(s), references(), services);
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Productos"));
    // Browsing, neither the number nor the name can be typed.
    EXPECT_FALSE(w.fieldWidget(QStringLiteral("PRODUCTO"))->isEnabled());
    EXPECT_FALSE(w.fieldWidget(QStringLiteral("NOMBRE"))->isEnabled());

    // A new item whose name is taken: refused with the message, still in insert.
    w.button(ui::MasterWindow::Button::Insert)->click();
    EXPECT_TRUE(w.fieldWidget(QStringLiteral("PRODUCTO"))->isEnabled());
    choose(w, "GRUPO", QStringLiteral("01"));
    choose(w, "SUBGRUPO", QStringLiteral("3"));
    edit(w, "PRODUCTO")->setText(QStringLiteral("7"));
    edit(w, "NOMBRE")->setText(QStringLiteral("TUERCA 1/2' ZINC"));
    edit(w, "REFERENCIA")->setText(QStringLiteral("770123"));
    edit(w, "PRECIOCOMPRA")->setText(QStringLiteral("580"));
    edit(w, "VALORIVA")->setText(QStringLiteral("16"));
    // The post is refused because item 1 already has this name. The dataset stays in Insert, so
    // the clerk can correct the name and post again.
    EXPECT_FALSE(w.post());
    ASSERT_FALSE(messages->shown.isEmpty());
    EXPECT_EQ(messages->shown.last(), QStringLiteral("Nombre del Producto Ya Existe [TUERCA 1/2' ZINC]"));
    EXPECT_EQ(w.dataset().state(), db::Dataset::State::Insert);

    edit(w, "NOMBRE")->setText(QStringLiteral("TUERCA 1/2' COBRE"));
    ASSERT_TRUE(w.post()) << messages->shown.join(QLatin1Char('\n')).toStdString();
    const auto stored = s.first(
        QStringLiteral("SELECT CODIGO, CODIGOBARRAS, CUENTACONTABLE FROM PRODUCTOS WHERE PRODUCTO = 7"));
    ASSERT_TRUE(stored);
    // The stored code is built as group-subgroup-number: 01, 3 and 7 give 01-3-7. The bar code is
    // taken from the reference typed.
    EXPECT_EQ(stored->at(0).toString(), QStringLiteral("01-3-7"));
    EXPECT_EQ(stored->at(1).toString(), QStringLiteral("770123"));
    EXPECT_EQ(stored->at(2).toString(), QStringLiteral("14552503"));
    EXPECT_EQ(w.drawnBarcode(), QStringLiteral("770123"));

    // Prices: 1000 typed gets its VAT once; the cell committed again as shown changes nothing.
    messages->texts = {QStringLiteral("UN")};
    ASSERT_TRUE(w.prices()->addRow());
    ASSERT_EQ(w.prices()->model().rowCount(), 1);
    EXPECT_EQ(cell(*w.prices(), 0, "CANTIDAD").toDouble(), 1);
    typeCell(*w.prices(), 0, "VALORVENTAMOSTRADOR", QStringLiteral("1000"));
    // The 1000 typed with VALORIVA at 16 becomes 1000 × 1.16 = 1160.
    EXPECT_EQ(cell(*w.prices(), 0, "VALORVENTAMOSTRADOR").toDouble(), 1160);
    EXPECT_EQ(cell(*w.prices(), 0, "IND").toDouble(), 0.5);
    // The edit-role value of column 2 is typed back into the counter price twice. The later check
    // of 1160 shows that VAT was not added a second time.
    for (int again = 0; again < 2; ++again) {
        const QVariant shown = w.prices()->model().data(w.prices()->model().index(0, 2), Qt::EditRole);
        typeCell(*w.prices(), 0, "VALORVENTAMOSTRADOR", shown.toString());
    }
    // indexFromPrice acts on the current row of the view, so row 0 is made current first.
    w.prices()->view()->setCurrentIndex(w.prices()->model().index(0, 0));
    EXPECT_TRUE(w.indexFromPrice());
    EXPECT_EQ(cell(*w.prices(), 0, "VALORVENTAMOSTRADOR").toDouble(), 1160);
    EXPECT_EQ(cell(*w.prices(), 0, "VALORVENTAEMPRESA").toDouble(), 1201);
    // A counter price of 0 is refused in Spanish and nothing changes.
    typeCell(*w.prices(), 0, "VALORVENTAMOSTRADOR", QStringLiteral("0"));
    EXPECT_EQ(messages->shown.last(), QStringLiteral("El Valor Mostrador no puede ser cero"));
    EXPECT_EQ(cell(*w.prices(), 0, "VALORVENTAMOSTRADOR").toDouble(), 1160);

    // A sub-item that is not an item, or the item itself, is refused; another item is named.
    messages->texts = {QStringLiteral("99"), QStringLiteral("7"), QStringLiteral("1")};
    EXPECT_FALSE(w.subItems()->addRow());
    EXPECT_FALSE(w.subItems()->addRow());
    EXPECT_TRUE(w.subItems()->addRow());
    ASSERT_EQ(w.subItems()->model().rowCount(), 1);
    EXPECT_EQ(cell(*w.subItems(), 0, "NOMBRE").toString(), QStringLiteral("TUERCA 1/2' ZINC"));
    EXPECT_EQ(cell(*w.subItems(), 0, "CANTIDAD").toDouble(), 1);

    // "Remplaza Cuenta": the question names the column, the account and the count; No writes nothing.
    messages->texts = {QStringLiteral("143599")};
    messages->answers = {false};
    EXPECT_FALSE(w.replaceAccount(QStringLiteral("CUENTACONTABLEC")));
    EXPECT_TRUE(
        messages->shown.last().contains(QStringLiteral("CUENTACONTABLEC a la cuenta 143599 en 1 productos")))
        << messages->shown.last().toStdString();
    EXPECT_EQ(
        s.scalar(QStringLiteral("SELECT COUNT(*) FROM PRODUCTOS WHERE CUENTACONTABLEC = '143599'")).toInt(),
        0);
    // The account typed last is offered again.
    messages->texts.clear();
    messages->answers.clear();
    EXPECT_FALSE(w.replaceAccount(QStringLiteral("CUENTACONTABLEC")));
    EXPECT_EQ(services.lastAccount, QStringLiteral("143599"));
    // The cost column is refused the same way when no account is typed.
    EXPECT_FALSE(w.replaceAccount(QStringLiteral("CUENTACONTABLECOSTO")));

    // The item with its detail rows cannot be deleted while another names it as a sub-item.
    s.execute(QStringLiteral("INSERT INTO PRODUCTOSSUB (PRODUCTO, SUBPRODUCTO, CANTIDAD) VALUES (1, 7, 1)"));
    messages->answers = {true};
    EXPECT_FALSE(w.remove());
    EXPECT_EQ(messages->shown.last(),
              QStringLiteral("No se puede borrar: el código 7 está en uso en listas de subproductos."));
}

// Enter walks the fields a clerk fills for a new item, across pages, and from the end of a page back
// to the group; a field that cannot be typed (the number of a stored item) is passed by.
TEST(TFrmALM007, EnterChainAndTheSecondAccountEditors) {
    test::TestDatabase tdb;
    auto& s = tdb.session();
    seedMasters(s);
    ui::ScopedRecordingMessages messages;
    master::ItemWindowServices services;
    master::TFrmALM007 w(test::windowContext(s), references(), services);
    // The window is shown because Qt gives focus only to visible widgets; without it focusWidget
    // would not move.
    w.show();
    w.button(ui::MasterWindow::Button::Insert)->click();
    // Each pair is checked from a fresh focus, so the pairs do not depend on each other. A field
    // at the end of a page, such as PUNTOPEDIDO, leads back to GRUPO, and CODIGOBARRAS leads back
    // to REFERENCIA.
    const std::vector<std::pair<const char*, const char*>> steps = {
        {"GRUPO", "SUBGRUPO"},          {"SUBGRUPO", "PRODUCTO"},
        {"PRODUCTO", "UNIDAD"},         {"UNIDAD", "NOMBRE"},
        {"NOMBRE", "REFERENCIA"},       {"REFERENCIA", "PRECIOCOMPRA"},
        {"CODIGOBARRAS", "REFERENCIA"}, {"UNIDADS", "NOMBRE"},
        {"PUNTOPEDIDO", "GRUPO"},       {"CUENTACONTABLEIVAV", "GRUPO"},
        {"SALMCUENTACR", "GRUPO"}};
    for (const auto& [from, to] : steps) {
        QWidget* field = w.fieldWidget(QString::fromLatin1(from));
        ASSERT_NE(nullptr, field) << from;
        field->setFocus();
        QTest::keyClick(field, Qt::Key_Return);
        EXPECT_EQ(w.fieldWidget(QString::fromLatin1(to)), w.focusWidget()) << from << " -> " << to;
    }
    w.cancel();
    // A stored item's number cannot be typed: the sub-group leads to the entry unit.
    s.execute(QStringLiteral("INSERT INTO PRODUCTOS (CODIGO, GRUPO, SUBGRUPO, PRODUCTO, NOMBRE, UNIDAD) "
                             "VALUES ('01-3-1', '01', 3, 1, 'TUERCA', 'UN')"));
    // Refresh loads the item inserted directly into the database, and Edit opens it with its
    // number disabled.
    w.button(ui::MasterWindow::Button::Refresh)->click();
    w.button(ui::MasterWindow::Button::Edit)->click();
    QWidget* subgroup = w.fieldWidget(QStringLiteral("SUBGRUPO"));
    subgroup->setFocus();
    QTest::keyClick(subgroup, Qt::Key_Return);
    // PRODUCTO is disabled, so Enter from SUBGRUPO skips to UNIDAD.
    EXPECT_EQ(w.fieldWidget(QStringLiteral("UNIDAD")), w.focusWidget());
    w.cancel();

    // "Cuenta Compra Exterior" and "Inventaio Exterior" edit CUENTACONTABLE and CUENTACONTABLECOSTO
    // again: either editor shows what the other holds, and a typed account is saved once.
    auto* exterior = w.findChild<QLineEdit*>(QStringLiteral("edtCuentaCompraExterior"));
    auto* costExterior = w.findChild<QLineEdit*>(QStringLiteral("edtInventarioExterior"));
    ASSERT_NE(nullptr, exterior);
    ASSERT_NE(nullptr, costExterior);
    // The window is browsing item 1 here. Typing in the exterior editor alone moves the dataset
    // into Edit and mirrors the text into CUENTACONTABLE.
    QTest::keyClicks(exterior, "143501");
    EXPECT_EQ(db::Dataset::State::Edit, w.dataset().state());
    EXPECT_EQ(QStringLiteral("143501"), edit(w, "CUENTACONTABLE")->text());
    edit(w, "CUENTACONTABLECOSTO")->setText(QStringLiteral("613505"));
    EXPECT_EQ(QStringLiteral("613505"), costExterior->text());
    ASSERT_TRUE(w.post()) << messages->shown.join(QLatin1Char('\n')).toStdString();
    const auto stored = s.first(QStringLiteral("SELECT CUENTACONTABLE, CUENTACONTABLECOSTO FROM PRODUCTOS"));
    // The stored accounts are compared after trimming.
    EXPECT_EQ(QStringLiteral("143501"), stored->at(0).toString().trimmed());
    EXPECT_EQ(QStringLiteral("613505"), stored->at(1).toString().trimmed());
}

TEST(TFrmALM009, ReferencesLedgerAddressesAndCambiar) {
    test::TestDatabase tdb;
    test::TestLedger ledger;
    auto& s = tdb.session();
    // The referrer chain: 300 is referred by 200, and 200 by 100.
    s.execute(QStringLiteral("INSERT INTO PROVEEDORES (NIT, NOMBRE) VALUES (100, 'ABUELA')"));
    s.execute(QStringLiteral("INSERT INTO PROVEEDORES (NIT, NOMBRE, PADRE) VALUES (200, 'MADRE', 100)"));
    s.execute(QStringLiteral("INSERT INTO PROVEEDORES (NIT, NOMBRE, PADRE) VALUES (300, 'HIJA', 200)"));
    // The city lives in the ledger; a third party's city is typed by name and stored there by
    // code.
    ledger.session().execute(
        QStringLiteral("INSERT INTO CIUDADES (CIUDAD, NOMBRE) VALUES (11001, 'BOGOTA')"));
    ui::ScopedRecordingMessages messages;
    master::TFrmALM009 w(test::windowContext(s), references(), ledger.session());
    EXPECT_EQ(w.windowTitle(), QStringLiteral("TERCEROS "));
    // The range boxes open on the lowest and the highest NIT held.
    EXPECT_EQ(w.rangeFromBox()->text(), QStringLiteral("100"));
    EXPECT_EQ(w.rangeToBox()->text(), QStringLiteral("300"));
    // The status names the referrer and the referrer's own referrer, with "Nadie" where there is
    // none. The first row, 100, has neither; searching 300 moves to HIJA.
    EXPECT_EQ(w.statusText()->text(), QStringLiteral("Referencia 1 [Nadie]Referencia 2 [Nadie]"));
    w.searchBox()->setText(QStringLiteral("300"));
    EXPECT_EQ(w.statusText()->text(), QStringLiteral("Referencia 1 [MADRE]Referencia 2 [ABUELA]"));
    EXPECT_FALSE(w.fieldWidget(QStringLiteral("NIT"))->isEnabled());

    // A new third party: posted, registered in the ledger with its city's code.
    w.button(ui::MasterWindow::Button::Insert)->click();
    EXPECT_TRUE(w.fieldWidget(QStringLiteral("NIT"))->isEnabled());
    edit(w, "NIT")->setText(QStringLiteral("800100200"));
    edit(w, "NOMBRE")->setText(QStringLiteral("FERRETERIA CENTRAL"));
    // BOGOTA typed by name becomes code 11001 in the ledger's TERCEROS row, which is stored with
    // TIPODOC "N".
    edit(w, "CIUDAD")->setText(QStringLiteral("BOGOTA"));
    ASSERT_TRUE(w.post()) << messages->shown.join(QLatin1Char('\n')).toStdString();
    const auto registered = ledger.session().first(
        QStringLiteral("SELECT TIPODOC, CODIGOCIUDAD FROM TERCEROS WHERE NIT = 800100200"));
    ASSERT_TRUE(registered);
    EXPECT_EQ(registered->at(0).toString(), QStringLiteral("N"));
    EXPECT_EQ(registered->at(1).toInt(), 11001);

    // A salesman's code takes a NIT that fits; one that does not is refused, never cut.
    EXPECT_FALSE(w.takeChosen(QStringLiteral("VENDEDOR"), 800100200, 0));
    EXPECT_EQ(messages->shown.last(),
              QStringLiteral("El Nit 800100200 no cabe en el código de 5 caracteres"));
    // Choosing 200 as referrer also passes 200's own referrer, 100, which is stored as ABUELO on
    // post.
    EXPECT_TRUE(w.takeChosen(QStringLiteral("PADRE"), 200, 100));
    ASSERT_TRUE(w.post());
    EXPECT_EQ(s.scalar(QStringLiteral("SELECT ABUELO FROM PROVEEDORES WHERE NIT = 800100200")).toDouble(),
              100);
    EXPECT_EQ(w.statusText()->text(), QStringLiteral("Referencia 1 [MADRE]Referencia 2 [ABUELA]"));

    // Addresses go under the stored NIT.
    messages->texts = {QStringLiteral("1")};
    ASSERT_TRUE(w.addresses()->addRow());
    typeCell(*w.addresses(), 0, "DIRECCION", QStringLiteral("CALLE 10"));
    EXPECT_EQ(s.scalar(QStringLiteral("SELECT DIRECCION FROM TERCEROSDIRECCIONES WHERE NIT = 800100200"))
                  .toString(),
              QStringLiteral("CALLE 10"));

    // "Cambiar": asked with the count; No changes nothing, Yes moves the headers.
    for (int i = 1; i <= 2; ++i)
        s.execute(
            QStringLiteral("INSERT INTO MOVIMIENTO (EMPRESA, DOCUMENTO, CONSECUTIVO, BODEGA, CLIENTE) VALUES "
                           "('01', 'FV', ?, 1, 999)"),
            {i});
    w.wrongNitBox()->setText(QStringLiteral("999"));
    w.rightNitBox()->setText(QStringLiteral("300"));
    messages->answers = {false};
    EXPECT_FALSE(w.changeNit());
    EXPECT_EQ(messages->shown.last(), QStringLiteral("2 documentos con el Nit 999. ¿Cambiarlos al Nit 300?"));
    messages->answers = {true};
    EXPECT_TRUE(w.changeNit());
    EXPECT_EQ(messages->shown.last(), QStringLiteral("2 documentos cambiados"));
    EXPECT_EQ(s.scalar(QStringLiteral("SELECT COUNT(*) FROM MOVIMIENTO WHERE CLIENTE = 300")).toInt(), 2);
}

TEST(TFrmALM009, GridNamesEachRowsReferrersAndFollowsAChange) {
    test::TestDatabase tdb;
    test::TestLedger ledger;
    auto& s = tdb.session();
    // NIT, name, referrer: a chain of three, a referrer without a row, and one whose own referrer
    // has none.
    for (const auto& [nit, name, padre] :
         {std::tuple{100, "ABUELA", QVariant()}, std::tuple{200, "MADRE", QVariant(100)},
          std::tuple{300, "HIJA", QVariant(200)}, std::tuple{400, "HUERFANO", QVariant(999)},
          std::tuple{500, "SOBRINO", QVariant(400)}})
        s.execute(QStringLiteral("INSERT INTO PROVEEDORES (NIT, NOMBRE, PADRE) VALUES (?, ?, ?)"),
                  {nit, QString::fromLatin1(name), padre});
    ui::ScopedRecordingMessages messages;
    master::TFrmALM009 w(test::windowContext(s), references(), ledger.session());
    const db::DatasetModel& model = w.model();
    // The second reference is read from the column right after NOMBREPADRE.
    const int first = int(model.columnNames().indexOf(QStringLiteral("NOMBREPADRE")));
    ASSERT_GE(first, 0);
    EXPECT_EQ(model.headerData(first, Qt::Horizontal).toString(), QStringLiteral("Referencia 1"));
    EXPECT_EQ(model.headerData(first + 1, Qt::Horizontal).toString(), QStringLiteral("Referencia 2"));
    // From here on, references() in this test is this lambda, not the registry function used above
    // to build the window. It reads the model again on each call, so it shows the rows after a
    // post.
    const auto references = [&] {
        QStringList rows;
        for (int r = 0; r < model.rowCount(); ++r)
            rows << model.index(r, 0).data().toString() + QLatin1Char(' ') +
                        model.index(r, first).data().toString() + QLatin1Char('/') +
                        model.index(r, first + 1).data().toString();
        return rows;
    };
    EXPECT_EQ(references(),
              (QStringList{QStringLiteral("100 Nadie/Nadie"), QStringLiteral("200 ABUELA/Nadie"),
                           QStringLiteral("300 MADRE/ABUELA"), QStringLiteral("400 Nadie/Nadie"),
                           QStringLiteral("500 HUERFANO/Nadie")}));

    // A referrer chosen and posted shows at once.
    w.searchBox()->setText(QStringLiteral("400"));
    ASSERT_TRUE(w.takeChosen(QStringLiteral("PADRE"), 300, 200));
    ASSERT_TRUE(w.post()) << messages->shown.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(references().at(3), QStringLiteral("400 HIJA/MADRE"));
    EXPECT_EQ(references().at(4), QStringLiteral("500 HUERFANO/HIJA"));
}

TEST(TFrmBuscarTerceroVek, SearchesInItsOrderAndTakesOver) {
    test::TestDatabase tdb;
    test::TestLedger ledger;
    auto& l = ledger.session();
    // 10 ZAPATERIA and 20 ALMACEN are in the ledger; only 20 is already a supplier.
    l.execute(
        QStringLiteral("INSERT INTO TERCEROS (NIT, RAZONSOCIAL, TELEFONO) VALUES (10, 'ZAPATERIA', '3')"));
    l.execute(
        QStringLiteral("INSERT INTO TERCEROS (NIT, RAZONSOCIAL, TELEFONO) VALUES (20, 'ALMACEN', '2')"));
    tdb.session().execute(QStringLiteral("INSERT INTO PROVEEDORES (NIT, NOMBRE) VALUES (20, 'ALMACEN')"));
    ui::ScopedRecordingMessages messages;
    master::TFrmBuscarTerceroVek w(tdb.session(), l);
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Terceros en Contabilidad"));
    // The default order is by name, so ALMACEN, NIT 20, comes first; searching Z then lands on
    // ZAPATERIA, NIT 10.
    EXPECT_EQ(w.dataset().current().number(QStringLiteral("NIT")), 20);
    w.searchBox()->setText(QStringLiteral("Z"));
    EXPECT_EQ(w.dataset().current().number(QStringLiteral("NIT")), 10);
    w.choose(master::ThirdParties::LedgerOrder::ByNit);
    // In NIT order, 15 matches no NIT and the current row becomes 20, the next NIT after it. The
    // failure output shows the order columns and the messages.
    w.searchBox()->setText(QStringLiteral("15"));
    EXPECT_EQ(w.dataset().current().number(QStringLiteral("NIT")), 20)
        << w.dataset().orderColumns().join(QLatin1Char(',')).toStdString() << " "
        << messages->shown.join(QLatin1Char('|')).toStdString();
    // Taking over copies the ledger parties into the suppliers: 10 is added with its RAZONSOCIAL
    // as its name, and 20 is counted as already there.
    const auto result = w.takeOver();
    EXPECT_EQ(result.added, 1);
    EXPECT_EQ(messages->shown.last(), QStringLiteral("1 terceros agregados, 1 ya existían"));
    EXPECT_EQ(
        tdb.session().scalar(QStringLiteral("SELECT NOMBRE FROM PROVEEDORES WHERE NIT = 10")).toString(),
        QStringLiteral("ZAPATERIA"));
}

} // namespace
