/*
 * Tests the users window TFrmUsuarios and the menu-maintenance window TFrmAdministrar against a
 * seeded test database. The fixture writes an eight-program menu tree into PROGRAMAS, three users
 * and two MENU rows. Each test opens the window for a logged-in user code and drives its widgets
 * by object name through QTest. It then checks both the window's state and what the database
 * holds. Messages land in messages->shown, and yes/no questions take their replies from
 * messages->answers.
 */
#include "app/reports/AppReports.h"
#include "app/ui/TFrmAdministrar.h"
#include "app/ui/TFrmUsuarios.h"
#include "platform/report/Registry.h"
#include "platform/ui/Messages.h"
#include "support/TestDatabase.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace {

using app::TFrmUsuarios;

// Searches every level of the tree for an exact caption and returns the first match, or null when
// none matches.
QTreeWidgetItem* itemNamed(QTreeWidget* tree, const QString& text) {
    const auto found = tree->findItems(text, Qt::MatchExactly | Qt::MatchRecursive);
    return found.isEmpty() ? nullptr : found.first();
}

int picture(QTreeWidget* tree, const QString& text) {
    QTreeWidgetItem* item = itemNamed(tree, text);
    // Reads the node's picture index from role UserRole + 1 of column 0. The tests treat 1 as
    // allowed and 0 as denied, and -1 means the node was not found, so a missing node fails any
    // expectation instead of crashing.
    return item ? item->data(0, Qt::UserRole + 1).toInt() : -1;
}

class UsersWindow : public ::testing::Test {
  protected:
    // Declared before s, because members initialise in declaration order and s binds to this
    // database's session.
    test::TestDatabase tdb;
    db::Session& s = tdb.session();
    report::Registry registry;
    ui::ScopedRecordingMessages messages;
    // A QPointer goes null if the window is destroyed, so the delete in TearDown is then a no-op.
    QPointer<TFrmUsuarios> w;

    void SetUp() override {
        app::registerReports(registry);
        // Inicio; Maestros > Bodegas > Listado; Compras > Ordenes > Pendientes, and Pedidos
        const char* menu[][2] = {{"0", "Inicio"},  {"0", "Maestros"}, {"1", "Bodegas"},    {"2", "Listado"},
                                 {"0", "Compras"}, {"1", "Ordenes"},  {"2", "Pendientes"}, {"1", "Pedidos"}};
        // n numbers the rows 1 to 8 as both NUMEROPROGRAMA and PROGRAMA, and the first column
        // gives NIVEL. For example, "Bodegas" becomes {3, "Bodegas", 1, 3}.
        int n = 0;
        for (auto& m : menu)
            s.execute(
                "INSERT INTO PROGRAMAS (NUMEROPROGRAMA, DESCRIPCION, NIVEL, PROGRAMA) VALUES (?, ?, ?, ?)",
                {++n, m[1], QString(m[0]).toInt(), n});
        s.execute("INSERT INTO USUARIOS (CODIGO, NOMBRE, CLAVE, ACTIVO) VALUES (1, 'ADMIN', 'admin', 'T')");
        // ACTIVO '2' is a user type, while the other users keep 'T'.
        s.execute("INSERT INTO USUARIOS (CODIGO, NOMBRE, CLAVE, ACTIVO) VALUES (2, 'ana', 'vieja', '2')");
        s.execute("INSERT INTO USUARIOS (CODIGO, NOMBRE, CLAVE, ACTIVO) VALUES (5, 'luis', 'x', 'T')");
        // The expectations below read each character against the programs after "Inicio", so the
        // fourth character, '0', denies "Compras".
        s.execute("INSERT INTO MENU (CODIGOUSUARIO, OPCIONES) VALUES (2, '1110111')");
        // Left by a user deleted long ago.
        s.execute("INSERT INTO MENU (CODIGOUSUARIO, OPCIONES) VALUES (9, '0000000')");
    }
    // Deletes whatever the QPointer still holds, which may be null.
    void TearDown() override { delete w.data(); }

    // Defaults to logging in as code 1, ADMIN.
    void open(std::optional<int> loggedIn = 1) {
        w = new TFrmUsuarios(ui::WindowContext{s, registry}, loggedIn);
        w->show();
    }
    // A missing widget is recorded as a failure that names it.
    template <typename T = QWidget> T* child(const char* name) {
        T* c = w->findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(nullptr, c) << name;
        return c;
    }
    void click(const char* name) { QTest::mouseClick(child<QPushButton>(name), Qt::LeftButton); }
    // Typing key by key, rather than setting the text, sends the same key events a user makes,
    // which is what moves the window out of Navegar.
    void retype(const char* field, const QString& text) {
        auto* e = child<QLineEdit>(field);
        e->clear();
        QTest::keyClicks(e, text);
    }
    // Returns the first column of the first row, trimmed because stored text can carry padding. A
    // matching row must exist.
    QString stored(const char* sql, int code) {
        return s.first(sql, {code})->values().at(0).toString().trimmed();
    }
    // Matches the name in column 1 of the grid, returning -1 when no row has it.
    int rowOf(const QString& name) {
        for (int r = 0; r < child<QTableWidget>("grdUsuarios")->rowCount(); ++r)
            if (child<QTableWidget>("grdUsuarios")->item(r, 1)->text() == name) return r;
        return -1;
    }
};

TEST_F(UsersWindow, PasswordsAreNeverShownAndMustMatchOnEverySave) {
    open();
    // First by name: ADMIN, ana, luis.
    EXPECT_EQ(QStringLiteral("1"), child<QLineEdit>("edtCodigo")->text());
    w->showRow(rowOf("ana"));
    EXPECT_EQ(QStringLiteral("ana"), child<QLineEdit>("edtNombre")->text());
    EXPECT_TRUE(child<QLineEdit>("edtClave")->text().isEmpty());
    EXPECT_TRUE(child<QLineEdit>("edtConfirmacion")->text().isEmpty());
    // Passwords are capped at 15 characters.
    EXPECT_EQ(15, child<QLineEdit>("edtClave")->maxLength());

    // A change that leaves both fields empty keeps the stored password.
    retype("edtNombre", "ana maria");
    EXPECT_EQ(TFrmUsuarios::State::Modificando, w->state());
    // Both password fields are empty here, so the save keeps CLAVE at "vieja".
    click("btnGuardar");
    EXPECT_EQ(TFrmUsuarios::State::Navegar, w->state());
    EXPECT_EQ(QStringLiteral("ana maria"), stored("SELECT NOMBRE FROM USUARIOS WHERE CODIGO = ?", 2));
    EXPECT_EQ(QStringLiteral("vieja"), stored("SELECT CLAVE FROM USUARIOS WHERE CODIGO = ?", 2));

    // A typed password that its confirmation does not repeat: refused on "Guardar" and on closing.
    click("btnModificar");
    retype("edtClave", "nueva1");
    retype("edtConfirmacion", "nueva2");
    click("btnGuardar");
    // Only this one message has been shown, and the window stays in Modificando with focus back on
    // the password.
    EXPECT_EQ(QStringList{TFrmUsuarios::kMismatch}, messages->shown);
    EXPECT_EQ(TFrmUsuarios::State::Modificando, w->state());
    EXPECT_EQ(child<QLineEdit>("edtClave"), w->focusWidget());
    // Closing re-checks the pending edit and refuses, adding a second message.
    EXPECT_FALSE(w->close());
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(2, messages->shown.size());
    EXPECT_EQ(QStringLiteral("vieja"), stored("SELECT CLAVE FROM USUARIOS WHERE CODIGO = ?", 2));

    retype("edtConfirmacion", "nueva1");
    // Once the confirmation matches, closing saves the pending password, as the next line reads
    // back.
    EXPECT_TRUE(w->close());
    EXPECT_EQ(QStringLiteral("nueva1"), stored("SELECT CLAVE FROM USUARIOS WHERE CODIGO = ?", 2));
}

TEST_F(UsersWindow, AStoredTypeOutsideTheChoicesIsKeptAndANewUserStartsAllAllowed) {
    open();
    w->showRow(rowOf("luis"));
    // luis's stored 'T' is not one of the combo's choices, so nothing is selected.
    EXPECT_EQ(-1, child<QComboBox>("cbTipoUsuario")->currentIndex());
    retype("edtFechaVencimiento", "31/12/2027");
    click("btnGuardar");
    // Saving without touching the combo keeps 'T'.
    EXPECT_EQ(QStringLiteral("T"), stored("SELECT ACTIVO FROM USUARIOS WHERE CODIGO = ?", 5));
    EXPECT_EQ(QDate(2027, 12, 31),
              s.first("SELECT FECHAVENCIMIENTO FROM USUARIOS WHERE CODIGO = 5")->values().at(0).toDate());

    // Code 9 has a MENU row from an earlier user: the new user does not inherit it.
    click("btnInsertar");
    EXPECT_EQ(TFrmUsuarios::State::Creando, w->state());
    EXPECT_FALSE(child<QPushButton>("btnInsertar")->isEnabled());
    EXPECT_TRUE(child<QPushButton>("btnGuardar")->isEnabled());
    retype("edtCodigo", "9");
    retype("edtNombre", "nuevo");
    retype("edtClave", "abc");
    retype("edtConfirmacion", "abc");
    // Index 3 is stored as ACTIVO '4', as checked below.
    child<QComboBox>("cbTipoUsuario")->setCurrentIndex(3);
    for (const char* node : {"Inicio", "Maestros", "Listado", "Compras", "Pedidos"})
        EXPECT_EQ(1, picture(w->permissionTree(), node)) << node;
    click("btnGuardar");
    EXPECT_TRUE(messages->shown.isEmpty()) << messages->shown.join('|').toStdString();
    // Seven '1's replace the stale '0000000' row left under code 9.
    EXPECT_EQ(QStringLiteral("1111111"), stored("SELECT OPCIONES FROM MENU WHERE CODIGOUSUARIO = ?", 9));
    EXPECT_EQ(QStringLiteral("4"), stored("SELECT ACTIVO FROM USUARIOS WHERE CODIGO = ?", 9));
    // Creating a user stamps FECHAHORA.
    EXPECT_FALSE(s.first("SELECT FECHAHORA FROM USUARIOS WHERE CODIGO = 9")->values().at(0).isNull());
    // After the save the current user is the one just created.
    EXPECT_EQ(QStringLiteral("nuevo"), w->currentUser()->name);
}

TEST_F(UsersWindow, TheTreeEditsPermissionsByNodeAndSubtree) {
    open();
    QTreeWidget* tree = w->permissionTree();
    w->showRow(rowOf("ana")); // "Compras" (row 4) denied
    EXPECT_EQ(0, picture(tree, "Compras"));
    EXPECT_EQ(1, picture(tree, "Ordenes"));
    // The first top-level item is expanded when a user is shown.
    EXPECT_TRUE(tree->topLevelItem(0)->isExpanded());

    // Keys do nothing while browsing an administrator; entering the tree edits anyone else.
    w->showRow(rowOf("ADMIN"));
    tree->setCurrentItem(itemNamed(tree, "Maestros"));
    QTest::keyClick(tree, Qt::Key_Delete);
    EXPECT_EQ(1, picture(tree, "Maestros"));
    EXPECT_EQ(TFrmUsuarios::State::Navegar, w->state());

    w->showRow(rowOf("ana"));
    QFocusEvent in(QEvent::FocusIn);
    // A focus-in event is sent directly, so the test does not depend on the window actually
    // holding focus.
    QApplication::sendEvent(tree, &in);
    EXPECT_EQ(TFrmUsuarios::State::Modificando, w->state());
    // Delete on a module denies it with everything under it; Space gives it back.
    tree->setCurrentItem(itemNamed(tree, "Maestros"));
    QTest::keyClick(tree, Qt::Key_Delete);
    for (const char* node : {"Maestros", "Bodegas", "Listado"})
        EXPECT_EQ(0, picture(tree, node)) << node;
    QTest::keyClick(tree, Qt::Key_Space);
    EXPECT_EQ(1, picture(tree, "Listado"));
    // Insert allows a subtree; a double click toggles the node alone.
    tree->setCurrentItem(itemNamed(tree, "Compras"));
    QTest::keyClick(tree, Qt::Key_Insert);
    EXPECT_EQ(1, picture(tree, "Compras"));
    QTreeWidgetItem* bodegas = itemNamed(tree, "Bodegas");
    tree->expandItem(bodegas);
    // A double click at the centre of "Bodegas" denies it alone, so "Listado" under it stays
    // allowed.
    QTest::mouseDClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(bodegas).center());
    EXPECT_EQ(0, picture(tree, "Bodegas"));
    EXPECT_EQ(1, picture(tree, "Listado"));

    // One second-level branch open at a time; a module does not fold.
    tree->expandItem(itemNamed(tree, "Compras"));
    tree->expandItem(itemNamed(tree, "Ordenes"));
    // Expanding "Ordenes" folds "Bodegas", its second-level sibling in another module.
    EXPECT_FALSE(bodegas->isExpanded());
    tree->collapseItem(itemNamed(tree, "Compras"));
    // Collapsing a top-level module is undone.
    EXPECT_TRUE(itemNamed(tree, "Compras")->isExpanded());

    click("btnGuardar");
    // The only '0' is the second character, "Bodegas". "Maestros" was restored by Space and
    // "Compras" was allowed by Insert.
    EXPECT_EQ(QStringLiteral("1011111"), stored("SELECT OPCIONES FROM MENU WHERE CODIGOUSUARIO = ?", 2));
}

TEST_F(UsersWindow, AdministratorsAndTheLoggedInUserAreNotDeleted) {
    // Logs in as luis (code 5), so luis is the logged-in user and ADMIN is the administrator.
    open(5);
    for (const char* name : {"ADMIN", "luis"}) {
        w->showRow(rowOf(name));
        click("btnEliminar");
        EXPECT_EQ(QStringList{TFrmUsuarios::kAdministrator}, messages->shown) << name;
        messages->shown.clear();
    }
    // Neither refusal deleted anything: the three seeded users remain.
    EXPECT_EQ(3, s.first("SELECT COUNT(*) FROM USUARIOS")->values().at(0).toInt());

    w->showRow(rowOf("ana"));
    // The confirmation is answered "no", so the first click deletes nothing.
    messages->answers = {false};
    click("btnEliminar");
    EXPECT_EQ(QStringList{TFrmUsuarios::kDeleteQuestion}, messages->shown);
    EXPECT_EQ(3, s.first("SELECT COUNT(*) FROM USUARIOS")->values().at(0).toInt());
    messages->answers = {true};
    click("btnEliminar");
    EXPECT_EQ(TFrmUsuarios::State::Navegar, w->state());
    EXPECT_FALSE(s.first("SELECT 1 FROM USUARIOS WHERE CODIGO = 2"));
    // Deleting a user also deletes its MENU row.
    EXPECT_FALSE(s.first("SELECT 1 FROM MENU WHERE CODIGOUSUARIO = 2"));
    EXPECT_EQ(2, child<QTableWidget>("grdUsuarios")->rowCount());
    // The current user moves to luis, the next row by name after ana.
    EXPECT_EQ(QStringLiteral("luis"), w->currentUser()->name);
}

TEST_F(UsersWindow, TheListsPrintWithoutPasswordsAndTheAuthorisersOpen) {
    open();
    std::vector<std::shared_ptr<const report::ReportData>> printed;
    // Collects the report data instead of printing it.
    w->setListOutput(
        [&](std::shared_ptr<const report::ReportData> data, QWidget*) { printed.push_back(data); });
    click("btnListaUsuarios");
    click("btnListaMenu");
    ASSERT_EQ(2u, printed.size());
    EXPECT_EQ(QStringLiteral("usuarios"), printed[0]->definition().name);
    EXPECT_EQ(3, printed[0]->detailCount());
    // No printed column may be the password.
    for (const QString& name : printed[0]->names())
        EXPECT_NE(QStringLiteral("CLAVE"), name.toUpper());
    EXPECT_EQ(QStringLiteral("menu"), printed[1]->definition().name);
    // Two MENU rows exist, for codes 2 and 9.
    EXPECT_EQ(2, printed[1]->detailCount());

    // Runs once the event loop turns inside the modal dialog opened by btnFirmas, rejecting it so
    // the click returns.
    QTimer::singleShot(0, [] {
        for (QWidget* top : QApplication::topLevelWidgets())
            if (top->objectName() == QStringLiteral("TFrmCajeros") && top->isVisible()) {
                static_cast<QDialog*>(top)->reject();
            }
    });
    click("btnFirmas");
    EXPECT_TRUE(messages->shown.isEmpty()) << messages->shown.join('|').toStdString();
}

TEST(MenuWindow, RowsWrittenThroughTheWindowKeepEveryUsersPermissions) {
    test::TestDatabase tdb;
    db::Session& s = tdb.session();
    ui::ScopedRecordingMessages messages;
    // Four programs: "Inicio", "Maestros", "Bodegas" under it, and "Compras".
    const char* menu[][2] = {{"0", "Inicio"}, {"0", "Maestros"}, {"1", "Bodegas"}, {"0", "Compras"}};
    int n = 0;
    for (auto& m : menu)
        s.execute("INSERT INTO PROGRAMAS (NUMEROPROGRAMA, DESCRIPCION, NIVEL, PROGRAMA, INDIMAGEN) "
                  "VALUES (?, ?, ?, ?, 0)",
                  {++n, m[1], QString(m[0]).toInt(), n});
    // Denies "Compras" (position 3).
    s.execute("INSERT INTO MENU (CODIGOUSUARIO, OPCIONES) VALUES (2, '110')");

    app::TFrmAdministrar w(s);
    EXPECT_EQ(QStringLiteral("INSERTA MENU"), w.windowTitle());
    w.findChild<QPushButton*>("btnAlimentaMenu")->click();
    // Only the level-0 programs are top-level items: "Inicio", "Maestros" and "Compras".
    EXPECT_EQ(3, w.preview()->topLevelItemCount());

    // A new row before "Compras": the denial moves with it.
    w.showRow(2);
    w.startInsert();
    auto* number = w.findChild<QLineEdit*>("edtNumeroPrograma");
    // Number 3.5 sorts between "Bodegas" (3) and "Compras" (4).
    number->setText("3.5");
    w.findChild<QLineEdit*>("edtDescripcion")->setText("Ventas");
    w.findChild<QSpinBox*>("spnNivel")->setValue(0);
    EXPECT_TRUE(w.post());
    EXPECT_EQ(app::TFrmAdministrar::State::Browse, w.state());
    // A '1' is inserted for "Ventas" before the '0' of "Compras", turning '110' into '1110'.
    EXPECT_EQ(
        QStringLiteral("1110"),
        s.first("SELECT OPCIONES FROM MENU WHERE CODIGOUSUARIO = 2")->values().at(0).toString().trimmed());

    // A description another row has is refused and the row stays being written.
    w.startInsert();
    number->setText("9");
    w.findChild<QLineEdit*>("edtDescripcion")->setText("Bodegas");
    EXPECT_FALSE(w.post());
    EXPECT_EQ(QStringList{QStringLiteral("Ya existe la opción de menú \"Bodegas\"")}, messages->shown);
    EXPECT_EQ(app::TFrmAdministrar::State::Insert, w.state());
    w.cancel();
    // Four seeded rows plus "Ventas", since the cancelled insert wrote nothing.
    EXPECT_EQ(5, s.first("SELECT COUNT(*) FROM PROGRAMAS")->values().at(0).toInt());

    // Deleting "Ventas" gives "Compras" its denial back in place.
    messages->answers = {true};
    // Shows the row holding "Ventas" before removing it.
    w.showRow(3);
    EXPECT_TRUE(w.remove());
    EXPECT_EQ(
        QStringLiteral("110"),
        s.first("SELECT OPCIONES FROM MENU WHERE CODIGOUSUARIO = 2")->values().at(0).toString().trimmed());
}

} // namespace
