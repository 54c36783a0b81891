/*
 * Exercises the program's shell over a test database: the main window's login and the module menu
 * it filters by the user's MENU string, closing, the program dispatcher, the company profile
 * window, the barcode and NIT check digit helpers, and the users window used from start to finish.
 * The Shell fixture seeds REGISTRO, six PROGRAMAS rows, and user 3 'bodeguero' with its MENU row.
 * It then builds a Workstation and swaps the AppExit handler for one that records exit codes,
 * putting the previous handler back in TearDown. Messages are recorded rather than shown, and
 * answers to questions come from messages->answers. The login dialog runs modally inside enter(),
 * so each test schedules its typing on a zero-delay timer before calling enter().
 */
#include "app/TDMGeneral.h"
#include "app/ui/TFrmAlmacen.h"
#include "app/ui/TFrmLogin.h"
#include "app/ui/TFrmRegistro.h"
#include "app/ui/TFrmUsuarios.h"
#include "app/ui/Workstation.h"
#include "platform/db/DbError.h"
#include "platform/picture/Jpeg.h"
#include "platform/ui/AppExit.h"
#include "platform/ui/Messages.h"
#include "platform/ui/ProgramDispatcher.h"
#include "support/TestDatabase.h"

#include <QApplication>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace {

QStringList topTexts(QTreeWidget* tree) {
    QStringList out;
    for (int i = 0; i < tree->topLevelItemCount(); ++i)
        out << tree->topLevelItem(i)->text(0);
    return out;
}

class Shell : public ::testing::Test {
  protected:
    test::TestDatabase tdb;
    std::unique_ptr<app::Workstation> ws;
    ui::ScopedRecordingMessages messages;
    std::vector<int> exits;
    std::function<void(int)> previousExit;

    void SetUp() override {
        auto& s = tdb.session();
        s.execute("INSERT INTO REGISTRO (NIT, NOMBRE) VALUES (900123456, 'Ferreteria La Union')");
        // Each row is level, description and program number. NUMEROPROGRAMA runs from 1 to 6 in
        // this order, so row 1 is Maestros. Program 950 is not registered with the workstation,
        // which later tests rely on.
        const char* menu[][3] = {{"0", "Inicio", "0"},  {"0", "Maestros", "0"},      {"1", "Bodegas", "7"},
                                 {"0", "Compras", "0"}, {"1", "Sin Ventana", "950"}, {"1", "Registro", "64"}};
        int n = 0;
        for (auto& m : menu)
            s.execute("INSERT INTO PROGRAMAS (NUMEROPROGRAMA, DESCRIPCION, NIVEL, PROGRAMA, INDIMAGEN, "
                      "INDSELECION) "
                      "VALUES (?, ?, ?, ?, 0, 1)",
                      {++n, m[1], QString(m[0]).toInt(), QString(m[2]).toInt()});
        s.execute("INSERT INTO USUARIOS (CODIGO, NOMBRE, CLAVE, ACTIVO) VALUES (3, 'bodeguero', 'b0d', '1')");
        // Hides "Maestros" (row 1) and with it "Bodegas".
        s.execute("INSERT INTO MENU (CODIGOUSUARIO, OPCIONES) VALUES (3, '0')");
        // The second connection parameters are left default, so the workstation has no ledger to
        // attach, and the registration test expects asking for it to throw DbError.
        ws = std::make_unique<app::Workstation>(tdb.params(), db::ConnectionParams{});
        // setHandler returns the handler it replaces, and keeping it lets TearDown put it back.
        // Meanwhile any exit requested here is only recorded and never ends the test process.
        previousExit = ui::AppExit::setHandler([this](int code) { exits.push_back(code); });
    }
    void TearDown() override { ui::AppExit::setHandler(previousExit); }

    // Types into the login dialog once it is shown by the main window's "&Entrar".
    void loginWith(app::TFrmAlmacen& w, const QString& user, const QString& password) {
        // The timer fires once enter() is inside the modal dialog's event loop. Return in each
        // field moves the check along. If OK is still disabled afterwards, the dialog is rejected
        // so enter() returns instead of waiting for input that never comes.
        QTimer::singleShot(0, [&w, user, password] {
            app::TFrmLogin* d = w.loginDialog();
            auto* login = d->findChild<QLineEdit*>("edtLogin");
            auto* pass = d->findChild<QLineEdit*>("edtPassword");
            QTest::keyClicks(login, user);
            QTest::keyClick(login, Qt::Key_Return);
            QTest::keyClicks(pass, password);
            QTest::keyClick(pass, Qt::Key_Return);
            auto* ok = d->findChild<QPushButton*>("btnOk");
            if (ok->isEnabled())
                QTest::mouseClick(ok, Qt::LeftButton);
            else
                d->reject();
        });
        w.enter();
    }
};

TEST_F(Shell, LoginThroughTheDialogShowsTheFilteredMenu) {
    app::TFrmAlmacen w(ws->context(), ws->dm(), ws->programs());
    w.show();
    // The title joins the REGISTRO name and the NIT formatted with thousand separators.
    EXPECT_EQ(QStringLiteral("[ Almacen ] <> [Ferreteria La Union  Nit : 900,123,456]"), w.windowTitle());
    EXPECT_FALSE(w.moduleMenu()->isVisible());

    loginWith(w, "bodeguero", "b0d");
    EXPECT_TRUE(messages->shown.isEmpty()) << messages->shown.join('|').toStdString();
    ASSERT_TRUE(ws->dm().currentUser());
    EXPECT_EQ(3, ws->dm().currentUser()->codigo);
    EXPECT_TRUE(w.moduleMenu()->isVisible());
    // The MENU string '0' covers only row 1, so Maestros and its Bodegas child go. Compras lies
    // past the string's end and stays, with both its programs.
    EXPECT_EQ(QStringList({"Inicio", "Compras"}), topTexts(w.moduleMenu()));
    EXPECT_EQ(2, w.moduleMenu()->topLevelItem(1)->childCount());
    // actSeguridades stays disabled after a login as bodeguero; the last test shows it enabled
    // after an ADMIN login.
    EXPECT_FALSE(w.findChild<QAction*>("actSeguridades")->isEnabled());

    // A wrong password leaves the menu disabled until a login succeeds.
    loginWith(w, "bodeguero", "mal");
    EXPECT_EQ(QStringList({"Clave Incorecta! Por favor Verifique Clave"}), messages->shown);
    // A failed login disables the menu but does not end the program: no exit code is recorded.
    EXPECT_FALSE(w.moduleMenu()->isEnabled());
    EXPECT_TRUE(exits.empty());
}

TEST_F(Shell, FourthFailedCheckEndsTheApplication) {
    app::TFrmAlmacen w(ws->context(), ws->dm(), ws->programs());
    // Return is pressed in the user field four times with no password typed. The first three names
    // are unknown and each gets a message. The fourth press, though 'bodeguero' exists, gives the
    // final message and exit code 1.
    QTimer::singleShot(0, [&] {
        auto* d = w.loginDialog();
        auto* login = d->findChild<QLineEdit*>("edtLogin");
        for (const char* name : {"uno", "dos", "tres", "bodeguero"}) {
            login->setText(QString::fromLatin1(name));
            QTest::keyClick(login, Qt::Key_Return);
        }
        d->reject();
    });
    w.enter();
    EXPECT_EQ(4, messages->shown.size());
    EXPECT_EQ(QStringLiteral("Tiene Problemas con su identificación......Verifique"), messages->shown.back());
    EXPECT_EQ(std::vector<int>({1}), exits);
}

TEST_F(Shell, ClosingAsksAndNoKeepsTheWindow) {
    app::TFrmAlmacen w(ws->context(), ws->dm(), ws->programs());
    w.show();
    // Each answer is consumed by the exit question: false makes close fail and keeps the window
    // visible, while true lets close succeed.
    messages->answers = {false};
    EXPECT_FALSE(w.close());
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(QStringList({"Esta seguro(a) que desea Salir?"}), messages->shown);
    messages->answers = {true};
    EXPECT_TRUE(w.close());
}

TEST_F(Shell, DispatcherOpensKnownNumbersAndSaysTheOthersAreNotInstalled) {
    ui::ProgramDispatcher d;
    // Of five runs, only the registered number opens anything. Three of the other four record a
    // message, the first being kNotInstalled for the unregistered 65.
    int opened = 0;
    d.add(64, [&](QWidget*) { ++opened; });
    EXPECT_EQ(ui::ProgramDispatcher::Result::Opened, d.run("64", nullptr));
    EXPECT_EQ(ui::ProgramDispatcher::Result::Unknown, d.run("65", nullptr));
    EXPECT_EQ(ui::ProgramDispatcher::Result::NotANumber, d.run("", nullptr));
    EXPECT_EQ(ui::ProgramDispatcher::Result::NotANumber, d.run("6x", nullptr));
    EXPECT_EQ(ui::ProgramDispatcher::Result::Heading, d.run("0", nullptr));
    EXPECT_EQ(1, opened);
    EXPECT_EQ(3, messages->shown.size());
    EXPECT_EQ(ui::kNotInstalled, messages->shown.at(0));

    // A number claimed twice is a fault of the program, found when the programs are registered.
    EXPECT_THROW(d.add(64, [](QWidget*) {}), std::logic_error);
}

// A menu entry whose window is not part of the program yet says so; a module heading opens nothing.
TEST_F(Shell, AMenuEntryWithoutItsWindowSaysItIsNotInstalled) {
    app::TFrmAlmacen w(ws->context(), ws->dm(), ws->programs());
    w.show();
    loginWith(w, "bodeguero", "b0d");
    ASSERT_TRUE(messages->shown.isEmpty());
    // Compras is the second top-level item because Maestros is hidden for bodeguero.
    QTreeWidgetItem* compras = w.moduleMenu()->topLevelItem(1);
    ASSERT_EQ(QStringLiteral("Compras"), compras->text(0));
    // A module heading runs nothing and records no message.
    w.runNode(compras);
    EXPECT_TRUE(messages->shown.isEmpty());
    ASSERT_EQ(QStringLiteral("Sin Ventana"), compras->child(0)->text(0)); // program 950, no window
    w.runNode(compras->child(0));
    EXPECT_EQ(QStringList{ui::kNotInstalled}, messages->shown);
}

// Another workstation holds the user's row in an open transaction: the password change is refused at
// once with the engine's text, the dialog goes on, and the change confirmed again once the row is
// free is stored.
TEST_F(Shell, APasswordChangeRefusedByALockIsToldAndCanBeConfirmedAgain) {
    // A second attachment updates user 3 inside a transaction it keeps open, so the row stays
    // locked until holder commits.
    auto other = tdb.attachAnother();
    auto holder = std::make_unique<db::Transaction>(*other);
    other->execute("UPDATE USUARIOS SET ACTIVO = '1' WHERE CODIGO = 3");

    app::TFrmAlmacen w(ws->context(), ws->dm(), ws->programs());
    w.show();
    QStringList toldWhileHeld;
    bool groupOpenAfterRefusal = false;
    QTimer::singleShot(0, [&] {
        app::TFrmLogin* d = w.loginDialog();
        auto* login = d->findChild<QLineEdit*>("edtLogin");
        auto* pass = d->findChild<QLineEdit*>("edtPassword");
        QTest::keyClicks(login, "bodeguero");
        QTest::keyClick(login, Qt::Key_Return);
        // Leaving the password field checks it and keeps the dialog open for the change.
        QApplication::setActiveWindow(d);
        QTest::keyClicks(pass, "b0d");
        QTest::keyClick(pass, Qt::Key_Tab);
        QTest::mouseClick(d->findChild<QPushButton*>("btnCambiarClave"), Qt::LeftButton);
        auto* nueva = d->findChild<QLineEdit*>("edtNuevaClave");
        auto* confirmation = d->findChild<QLineEdit*>("edtConfirmacion");
        QTest::keyClicks(nueva, "n3w");
        QTest::keyClick(nueva, Qt::Key_Return);
        QTest::keyClicks(confirmation, "n3w");
        QTest::keyClick(confirmation, Qt::Key_Return);
        // Copied before the commit, so the assertions can tell what was shown while the row was
        // locked from what came after.
        toldWhileHeld = messages->shown;
        groupOpenAfterRefusal = d->findChild<QWidget*>("grpCambioClave")->isVisible();

        // Committing frees the row. The second Return on the confirmation then stores n3w, and OK
        // logs in.
        holder->commit();
        QTest::keyClick(confirmation, Qt::Key_Return);
        QTest::mouseClick(d->findChild<QPushButton*>("btnOk"), Qt::LeftButton);
        // If OK left the dialog open, rejecting it lets enter() return, so the assertions report
        // the failure instead of the test hanging.
        if (d->isVisible()) d->reject();
    });
    w.enter();

    ASSERT_EQ(1, toldWhileHeld.size());
    EXPECT_TRUE(toldWhileHeld[0].contains("update conflicts with concurrent update"))
        << toldWhileHeld[0].toStdString();
    EXPECT_TRUE(groupOpenAfterRefusal);
    // Still only one message: the retried change and the login after it showed nothing.
    EXPECT_EQ(1, messages->shown.size());
    EXPECT_EQ(QStringLiteral("n3w"),
              tdb.session().scalar("SELECT CLAVE FROM USUARIOS WHERE CODIGO = 3").toString());
    EXPECT_TRUE(w.moduleMenu()->isEnabled());
    EXPECT_TRUE(exits.empty());
}

// The workstation's attachment is cut (a lost server): the menu that cannot be read after a login and
// the user-name check of the next login are told in the engine's words, and the windows stay usable.
TEST_F(Shell, ALostConnectionIsToldAndTheLoginAndMainWindowGoOn) {
    app::TFrmAlmacen w(ws->context(), ws->dm(), ws->programs());
    w.show();
    QTimer::singleShot(0, [&] {
        app::TFrmLogin* d = w.loginDialog();
        auto* login = d->findChild<QLineEdit*>("edtLogin");
        auto* pass = d->findChild<QLineEdit*>("edtPassword");
        QTest::keyClicks(login, "bodeguero");
        QTest::keyClick(login, Qt::Key_Return);
        // Removes every attachment except the test's own session. This cuts the workstation's
        // connection after the user name has been checked and before the password is typed.
        tdb.session().execute("DELETE FROM MON$ATTACHMENTS WHERE MON$ATTACHMENT_ID <> CURRENT_CONNECTION");
        QTest::keyClicks(pass, "b0d");
        QTest::keyClick(pass, Qt::Key_Return);
        QTest::mouseClick(d->findChild<QPushButton*>("btnOk"), Qt::LeftButton);
    });
    w.enter();
    // One message for the menu that could not be read. The menu and actSeguridades both stay
    // disabled.
    ASSERT_EQ(1, messages->shown.size());
    EXPECT_FALSE(w.moduleMenu()->isEnabled());
    EXPECT_FALSE(w.findChild<QAction*>("actSeguridades")->isEnabled());

    bool dialogStayed = false;
    QTimer::singleShot(0, [&] {
        app::TFrmLogin* d = w.loginDialog();
        auto* login = d->findChild<QLineEdit*>("edtLogin");
        QTest::keyClicks(login, "bodeguero");
        QTest::keyClick(login, Qt::Key_Return);
        // The user-name check fails on the cut connection, yet the dialog stays open with the user
        // field usable.
        dialogStayed = d->isVisible() && login->isEnabled();
        d->reject();
    });
    w.enter();
    EXPECT_TRUE(dialogStayed);
    ASSERT_EQ(2, messages->shown.size());
    // Both failures are reported with the same text.
    EXPECT_EQ(messages->shown[0], messages->shown[1]);
    EXPECT_TRUE(exits.empty());
}

TEST_F(Shell, TheWorkstationRegistersEverySubsystemsProgramsAndReports) {
    // Program numbers that every subsystem registers; 950, used in the seeded menu, is not among
    // them.
    for (int program : {1, 2, 3, 4, 5, 6, 7, 9, 11, 51, 52, 53, 61, 62, 64, 100, 101, 203, 801})
        EXPECT_TRUE(ws->programs().has(program)) << program;
    EXPECT_FALSE(ws->programs().has(950));
    for (const char* report : {"usuarios", "menu", "empresas", "cuentas"})
        EXPECT_TRUE(ws->reports().find(QString::fromLatin1(report))) << report;
    // The ledger is attached only when something asks for it: a workstation without one starts.
    EXPECT_THROW(ws->context().ledger(), db::DbError);
}

TEST_F(Shell, CompanyProfileSavesAndRefusesABadNit) {
    app::TFrmRegistro w(ws->inventory());
    auto* nit = w.findChild<QLineEdit*>("edtNit");
    // The stored NIT 900123456 is shown with thousand separators.
    EXPECT_EQ(QStringLiteral("900,123,456"), nit->text());
    w.findChild<QLineEdit*>("edtNombre")->setText("Ferreteria La Union S.A.S.");
    // '90o' is not a number, so post fails with one message. Next, '800,200,300' is accepted and
    // stored as the number 800200300, the commas taken as separators.
    nit->setText("90o");
    EXPECT_FALSE(w.post());
    EXPECT_EQ(1, messages->shown.size());
    nit->setText("800,200,300");
    EXPECT_TRUE(w.post());
    auto r = tdb.session().first("SELECT NIT, NOMBRE FROM REGISTRO");
    EXPECT_DOUBLE_EQ(800200300, r->number("NIT"));
    EXPECT_EQ(QStringLiteral("Ferreteria La Union S.A.S."), r->text("NOMBRE"));
}

TEST_F(Shell, LogoIsStoredFromAPictureFileAndAnythingElseIsRefused) {
    QTemporaryDir dir;
    // Builds a 300×120 JPEG and a text file. loadLogo refuses the text with one message and leaves
    // LOGO null, then stores the JPEG; its header, read back from the database, still reports a
    // width of 300.
    QImage image(300, 120, QImage::Format_RGB32);
    image.fill(QColor(30, 90, 160));
    const QString jpeg = dir.filePath("logo.jpg");
    {
        QFile f(jpeg);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(picture::Jpeg::encode(image));
    }
    const QString text = dir.filePath("logo.txt");
    {
        QFile f(text);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("no soy una imagen");
    }
    app::TFrmRegistro w(ws->inventory());
    EXPECT_FALSE(w.loadLogo(text));
    EXPECT_EQ(1, messages->shown.size());
    EXPECT_TRUE(tdb.session().first("SELECT LOGO FROM REGISTRO")->isNull("LOGO"));
    EXPECT_TRUE(w.loadLogo(jpeg));
    const QByteArray stored = tdb.session().scalar("SELECT LOGO FROM REGISTRO").toByteArray();
    EXPECT_EQ(300, picture::Jpeg::readHeader(stored)->width);
}

// Columns of black pixels drawn by the barcode on a white canvas.
int barcodeWidth(const QString& code) {
    // Draws on a 400×80 white canvas and returns one past the rightmost column holding a pixel
    // darker than gray 128; an empty drawing gives 0.
    QImage img(400, 80, QImage::Format_RGB32);
    img.fill(Qt::white);
    {
        QPainter p(&img);
        app::TDMGeneral::CreaCodigo(code, p);
    }
    int last = -1;
    for (int x = 0; x < img.width(); ++x)
        for (int y = 0; y < 80; ++y)
            if (qGray(img.pixel(x, y)) < 128) last = x;
    return last + 1;
}

TEST(CreaCodigo, PixelGeometry) {
    // Start code 4 px, the pair "12" 18 px (bars "10001", spaces "01001"), stop code 5 px.
    EXPECT_EQ(27, barcodeWidth("12"));
    // With no digits only the start and stop codes are drawn: 4 + 5 = 9 columns.
    EXPECT_EQ(9, barcodeWidth(""));
    // Three digits draw exactly as wide as the first two, and a non-digit throws invalid_argument.
    EXPECT_EQ(barcodeWidth("12"), barcodeWidth("123"));
    EXPECT_THROW(barcodeWidth("12a4"), std::invalid_argument);
}

TEST(DigitoVerificacion, IsTheNitCheckDigit) {
    EXPECT_EQ(8, app::TDMGeneral::DigitoVerificacion("12345"));
    EXPECT_EQ(0, app::TDMGeneral::DigitoVerificacion("15"));
    EXPECT_EQ(1, app::TDMGeneral::DigitoVerificacion("4"));
}

} // namespace

// The administrator creates a user through "&Seguridades", denies the "Compras" module with Delete in
// the permission tree and saves; that user then logs in and no longer sees the module.
TEST_F(Shell, AUserCreatedWithADeniedModuleDoesNotSeeIt) {
    // User 1 'ADMIN' exists only in this test, and its login is what enables actSeguridades.
    tdb.session().execute(
        "INSERT INTO USUARIOS (CODIGO, NOMBRE, CLAVE, ACTIVO) VALUES (1, 'ADMIN', 'admin', 'T')");
    app::TFrmAlmacen w(ws->context(), ws->dm(), ws->programs());
    w.show();
    loginWith(w, "ADMIN", "admin");
    auto* security = w.findChild<QAction*>("actSeguridades");
    ASSERT_TRUE(security->isEnabled());
    security->trigger();
    app::TFrmUsuarios* users = w.usersWindow();
    ASSERT_NE(nullptr, users);
    security->trigger(); // brought forward, not opened twice
    EXPECT_EQ(users, w.usersWindow());
    EXPECT_FALSE(users->isModal());

    // Insert opens an empty record, and the typed code, name, password and confirmation become
    // user 8.
    QTest::mouseClick(users->findChild<QPushButton*>("btnInsertar"), Qt::LeftButton);
    const std::pair<const char*, const char*> typed[] = {{"edtCodigo", "8"},
                                                         {"edtNombre", "compradora"},
                                                         {"edtClave", "s3cret"},
                                                         {"edtConfirmacion", "s3cret"}};
    for (const auto& [field, text] : typed)
        QTest::keyClicks(users->findChild<QLineEdit*>(field), text);
    QTreeWidget* tree = users->permissionTree();
    // Top-level item 2 of the permission tree is Compras, after Inicio and Maestros.
    tree->setCurrentItem(tree->topLevelItem(2));
    ASSERT_EQ(QStringLiteral("Compras"), tree->currentItem()->text(0));
    // Delete denies Compras together with its subtree, Sin Ventana and Registro.
    QTest::keyClick(tree, Qt::Key_Delete);
    QTest::mouseClick(users->findChild<QPushButton*>("btnGuardar"), Qt::LeftButton);
    EXPECT_TRUE(messages->shown.isEmpty()) << messages->shown.join('|').toStdString();
    // Five characters cover rows 1 to 5: Maestros and Bodegas allowed, Compras, Sin Ventana and
    // Registro denied. The stored text is trimmed before comparing.
    EXPECT_EQ(QStringLiteral("11000"),
              tdb.session().scalar("SELECT OPCIONES FROM MENU WHERE CODIGOUSUARIO = 8").toString().trimmed());
    users->close();

    loginWith(w, "compradora", "s3cret");
    EXPECT_TRUE(messages->shown.isEmpty()) << messages->shown.join('|').toStdString();
    // Logged in as the new user, Compras is gone from the menu and actSeguridades is disabled.
    EXPECT_EQ(QStringList({"Inicio", "Maestros"}), topTexts(w.moduleMenu()));
    EXPECT_FALSE(security->isEnabled());
}
