// The maintenance windows of the master tables, driven offscreen on real databases.

#include "master/ui/MasterWindows.h"
#include "demo/DemoData.h"
#include "movements/MovementReferences.h"
#include "platform/db/Dataset.h"
#include "platform/db/DatasetModel.h"
#include "platform/db/Session.h"
#include "platform/report/Registry.h"
#include "platform/ui/Messages.h"
#include "platform/ui/ScreenFit.h"
#include "purchasing/PurchasingReferences.h"
#include "support/ProgramContext.h"
#include "support/TestDatabase.h"

#include <QApplication>
#include <QBuffer>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <type_traits>

namespace {

using Window = ui::MasterWindow;
using Make = std::function<std::unique_ptr<Window>(db::Session&)>;

// Every reference to a master row, as the program hands them to the windows.
const master::ReferenceRegistry& references() {
    // The registry is built once, on the first call, from the master, movements and purchasing
    // registrations, and every window built by these tests then gets the same instance.
    static const master::ReferenceRegistry registry = [] {
        master::ReferenceRegistry r;
        master::registerReferences(r);
        movements::registerReferences(r);
        purchasing::registerReferences(r);
        return r;
    }();
    return registry;
}

// The returned factory builds W on a session; the if constexpr picks the constructor at compile
// time, passing the shared registry when W takes one and only the window context otherwise, so a
// window such as TFrmALM010 fits the same map.
template <typename W> Make make() {
    return [](db::Session& s) {
        if constexpr (std::is_constructible_v<W, const ui::WindowContext&, const master::ReferenceRegistry&>)
            return std::make_unique<W>(test::windowContext(s), references());
        else
            return std::make_unique<W>(test::windowContext(s));
    };
}

// Keys are the windows' object names and must match the names in the master declarations, because
// windows().at(name) throws std::out_of_range for a name missing here.
const std::map<QString, Make>& windows() {
    static const std::map<QString, Make> all = {
        {QStringLiteral("TFrmALM005"), make<master::TFrmALM005>()},
        {QStringLiteral("TFrmALM001"), make<master::TFrmALM001>()},
        {QStringLiteral("TFrmALM002"), make<master::TFrmALM002>()},
        {QStringLiteral("TFrmALM003"), make<master::TFrmALM003>()},
        {QStringLiteral("TFrmALM010"), make<master::TFrmALM010>()},
        {QStringLiteral("TFrmALM004"), make<master::TFrmALM004>()},
        {QStringLiteral("TFrmALM006"), make<master::TFrmALM006>()},
        {QStringLiteral("TFrmALM008"), make<master::TFrmALM008>()},
        {QStringLiteral("TFrmCuenta"), make<master::TFrmCuenta>()},
    };
    return all;
}

// Yields null when the column's widget is not a QLineEdit, for instance a combo box or a picture
// label, so callers can tell typed fields from the rest.
QLineEdit* edit(Window& w, const char* column) {
    return qobject_cast<QLineEdit*>(w.fieldWidget(QString::fromLatin1(column)));
}

// Every window, on the demo data and on an empty table: it opens, shows each declared field with
// the first row's value, lists the rows, and offers its list with the range and orders declared.
TEST(MasterWindows, EveryWindowOpensOnDemoDataAndOnAnEmptyTable) {
    // Two databases are used so that each window is opened once with rows and once on an empty
    // schema.
    test::TestDatabase demoDb;
    demo::DemoData::load(demoDb.session());
    test::TestDatabase emptyDb;
    const auto declarations = master::masterDeclarations(references());
    // With the lookup a few lines below, this makes a declaration without a factory, or a factory
    // without a declaration, fail here rather than go untested.
    ASSERT_EQ(declarations.size(), windows().size());
    for (const auto& [name, decl] : declarations) {
        SCOPED_TRACE(name.toStdString());
        ASSERT_TRUE(windows().count(name));
        // Each window is built afresh for each session, so nothing left over from the demo run
        // reaches the empty one.
        for (db::Session* s : {&demoDb.session(), &emptyDb.session()}) {
            // Messages are recorded per opening; any message box raised while a window opens fails
            // the check at the end of the loop.
            ui::ScopedRecordingMessages messages;
            auto w = windows().at(name)(*s);
            EXPECT_EQ(w->objectName(), name);
            EXPECT_EQ(w->windowTitle(), decl.caption);
            // The row count comes straight from the declared table, so the window's dataset is
            // checked against the database and not against its own query.
            const int rows = s->scalar(QStringLiteral("SELECT COUNT(*) FROM ") + decl.table).toInt();
            EXPECT_EQ(w->dataset().isEmpty(), rows == 0);
            for (const auto& f : decl.fields)
                EXPECT_NE(w->fieldWidget(f.column), nullptr) << f.column.toStdString();
            // The range boxes must exist in every case, but their text is only compared when the
            // declaration gives a default range.
            ASSERT_NE(w->rangeFromBox(), nullptr);
            if (!decl.rangeFrom.isEmpty()) {
                EXPECT_EQ(w->rangeFromBox()->text(), decl.rangeFrom);
                EXPECT_EQ(w->rangeToBox()->text(), decl.rangeTo);
            }
            // The declared list report must be registered in the program; the order chosen when
            // the window opens must be its first ordering, so orderings is assumed not empty.
            const auto list = test::programReports().find(decl.report);
            ASSERT_TRUE(list) << decl.report.name().toStdString();
            EXPECT_EQ(w->chosenOrder(), list->orderings.front().code);
            EXPECT_TRUE(messages->shown.isEmpty()) << messages->shown.join(QLatin1Char('|')).toStdString();
        }
    }
}

TEST(MasterWindows, AListWithABadRangeIsRefusedInSpanish) {
    test::TestDatabase tdb;
    master::TFrmALM002 w(test::windowContext(tdb.session()), references());
    ui::ScopedRecordingMessages messages;
    // The chosen order reads back as set before the range is spoiled, so the refusal below comes
    // from the range alone.
    w.chooseOrder(QStringLiteral("M"));
    EXPECT_EQ(w.chosenOrder(), QStringLiteral("M"));
    w.rangeFromBox()->setText(QStringLiteral("uno"));
    EXPECT_FALSE(w.printList()); // a refused range opens no preview
    // Exactly one message is shown, and it quotes the typed text "uno".
    ASSERT_EQ(messages->shown.size(), 1);
    EXPECT_TRUE(messages->shown[0].contains(QStringLiteral("uno"))) << messages->shown[0].toStdString();
}

TEST(MasterWindows, AGroupThatItemsUseCannotBeDeleted) {
    test::TestDatabase tdb;
    auto& s = tdb.session();
    // Group 01 gets a product that uses it, while group 02 stays unused, so one delete is refused
    // and the other allowed.
    s.execute(QStringLiteral("INSERT INTO GRUPOS (GRUPO, NOMBRE) VALUES ('01', 'FERRETERIA')"));
    s.execute(QStringLiteral("INSERT INTO GRUPOS (GRUPO, NOMBRE) VALUES ('02', 'SIN USO')"));
    s.execute(QStringLiteral("INSERT INTO PRODUCTOS (CODIGO, GRUPO, SUBGRUPO, PRODUCTO, UNIDAD) VALUES "
                             "('01-1-1', '01', 1, 1, 'UN')"));
    master::TFrmALM001 w(test::windowContext(s), references());
    ui::ScopedRecordingMessages messages;
    // A single yes is queued for whatever confirmation the deletion asks, so only one answer is
    // available across both attempts.
    messages->answers = {true};

    // Typing a code in the search box makes that group the current row, and remove() acts on it.
    w.searchBox()->setText(QStringLiteral("01"));
    // The refusal names the code and the table that uses it, and the count below shows that no row
    // was deleted.
    EXPECT_FALSE(w.remove());
    EXPECT_EQ(messages->shown,
              QStringList{QStringLiteral("No se puede borrar: el código 01 está en uso en productos.")});
    EXPECT_EQ(s.scalar(QStringLiteral("SELECT COUNT(*) FROM GRUPOS")).toInt(), 2);

    w.searchBox()->setText(QStringLiteral("02"));
    // The unused group is deleted, leaving one row.
    EXPECT_TRUE(w.remove());
    EXPECT_EQ(s.scalar(QStringLiteral("SELECT COUNT(*) FROM GRUPOS")).toInt(), 1);
}

TEST(MasterWindows, DocumentTypesCopyTheAccountOnlyWhenItChanges) {
    test::TestDatabase tdb;
    auto& s = tdb.session();
    s.execute(
        QStringLiteral("INSERT INTO DOCUMENTOS (DOCUMENTO, NOMBRE, CUENTACONTABLEV, CUENTACONTABLEC, "
                       "CUENTACONTABLEI, CUENTACONTABLECE) VALUES ('EA', 'ENTRADA', '1', '2', '3', '4')"));
    master::TFrmALM008 w(test::windowContext(s), references());
    ui::ScopedRecordingMessages messages;
    // Reads the three copy columns of document EA as strings, in the order C, I, CE.
    const auto copies = [&] {
        const auto r = s.first(QStringLiteral("SELECT CUENTACONTABLEC, CUENTACONTABLEI, CUENTACONTABLECE "
                                              "FROM DOCUMENTOS WHERE DOCUMENTO = 'EA'"));
        return QStringList{r->at(0).toString(), r->at(1).toString(), r->at(2).toString()};
    };

    // A change of the name alone keeps the copies as they were.
    w.startEdit();
    // Only the name changes, so after posting the copies keep 2, 3 and 4 even though they differ
    // from the sale account '1'.
    edit(w, "NOMBRE")->setText(QStringLiteral("ENTRADA ALMACEN"));
    ASSERT_TRUE(w.post());
    EXPECT_EQ(copies(), (QStringList{QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4")}));

    w.startEdit();
    // A new sale account is written to all three copy columns when the row is posted.
    edit(w, "CUENTACONTABLEV")->setText(QStringLiteral("220505"));
    ASSERT_TRUE(w.post());
    EXPECT_EQ(copies(),
              (QStringList{QStringLiteral("220505"), QStringLiteral("220505"), QStringLiteral("220505")}));

    // After any navigator button the focus goes to the code, on the first page.
    auto* pages = w.findChild<QTabWidget*>(QStringLiteral("pgcPaginas"));
    // The window has four pages; the third is chosen so that the refresh can be seen sending the
    // focus back to page 0.
    ASSERT_NE(pages, nullptr);
    EXPECT_EQ(pages->count(), 4);
    pages->setCurrentIndex(2);
    w.button(Window::Button::Refresh)->click();
    EXPECT_EQ(pages->currentIndex(), 0);
    EXPECT_TRUE(messages->shown.isEmpty());
}

// Three products form two group/subgroup pairs, 01/1 with two items and 02/5 with one, so the grid
// lists two rows.
TEST(MasterWindows, PasaCuentaGivesTheAccountToTheItemsOfTheChosenPair) {
    test::TestDatabase tdb;
    auto& s = tdb.session();
    for (const char* sql : {"INSERT INTO PRODUCTOS (CODIGO, GRUPO, SUBGRUPO, PRODUCTO, UNIDAD) VALUES "
                            "('01-1-1', '01', 1, 1, 'UN')",
                            "INSERT INTO PRODUCTOS (CODIGO, GRUPO, SUBGRUPO, PRODUCTO, UNIDAD) VALUES "
                            "('01-1-2', '01', 1, 2, 'UN')",
                            "INSERT INTO PRODUCTOS (CODIGO, GRUPO, SUBGRUPO, PRODUCTO, UNIDAD) VALUES "
                            "('02-5-3', '02', 5, 3, 'UN')"})
        s.execute(QString::fromLatin1(sql));
    master::TFrmALM002 w(test::windowContext(s), references());
    ui::ScopedRecordingMessages messages;
    // Before anything is chosen, the account box already holds 145510.
    EXPECT_EQ(w.accountBox()->text(), QStringLiteral("145510"));
    ASSERT_EQ(w.accountGrid()->model()->rowCount(), 2);

    // Row 1 of the grid is the pair 02/5, which has only product 3.
    w.accountGrid()->setCurrentIndex(w.accountGrid()->model()->index(1, 0)); // 02 / 5
    w.accountBox()->setText(QStringLiteral("143005"));
    // Only product 3 receives 143005; the two items of pair 01/1 keep a NULL account, hence the
    // count of 2.
    ASSERT_TRUE(w.passAccount());
    EXPECT_EQ(s.scalar(QStringLiteral("SELECT CUENTACONTABLE FROM PRODUCTOS WHERE PRODUCTO = 3")).toString(),
              QStringLiteral("143005"));
    EXPECT_EQ(s.scalar(QStringLiteral("SELECT COUNT(*) FROM PRODUCTOS WHERE CUENTACONTABLE IS NULL")).toInt(),
              2);
    // Column 2 of the grid shows the new account, so the grid is refreshed after the pass.
    EXPECT_EQ(w.accountGrid()->model()->index(1, 2).data().toString(), QStringLiteral("143005"));
}

TEST(MasterWindows, CompanyLogoLoadsFromAPictureFileAndABadFileIsTold) {
    test::TestDatabase tdb;
    auto& s = tdb.session();
    s.execute(QStringLiteral("INSERT INTO EMPRESAS (EMPRESA, NOMBRE) VALUES ('01', 'CONSTRUCTORA')"));
    master::TFrmALM005 w(test::windowContext(s), references());
    ui::ScopedRecordingMessages messages;
    QTemporaryDir dir;
    const QString picture = dir.filePath(QStringLiteral("logo.png"));
    // A 40x20 blue PNG is saved next to a text file in a temporary directory, giving one readable
    // picture and one file that is not a picture.
    QImage image(40, 20, QImage::Format_RGB32);
    image.fill(Qt::blue);
    ASSERT_TRUE(image.save(picture));
    const QString notPicture = dir.filePath(QStringLiteral("nota.txt"));
    QFile f(notPicture);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("no es una imagen");
    f.close();

    // The text file is refused with one message naming its path, and LOGO stays NULL.
    EXPECT_FALSE(w.loadPicture(QStringLiteral("LOGO"), notPicture));
    EXPECT_EQ(messages->shown, QStringList{QStringLiteral("El archivo %1 no es una imagen").arg(notPicture)});
    EXPECT_TRUE(s.scalar(QStringLiteral("SELECT LOGO FROM EMPRESAS")).isNull());

    // A real picture is stored as bytes, the dataset is left in Browse rather than in an edit, and
    // the LOGO label shows a pixmap.
    EXPECT_TRUE(w.loadPicture(QStringLiteral("LOGO"), picture));
    EXPECT_FALSE(s.scalar(QStringLiteral("SELECT LOGO FROM EMPRESAS")).toByteArray().isEmpty());
    EXPECT_EQ(w.dataset().state(), db::Dataset::State::Browse);
    auto* logo = qobject_cast<QLabel*>(w.fieldWidget(QStringLiteral("LOGO")));
    ASSERT_NE(logo, nullptr);
    EXPECT_FALSE(logo->pixmap().isNull());
}

TEST(MasterWindows, GroupLoadFromTheWindowTellsTheSummaryAndShowsTheRows) {
    test::TestDatabase tdb;
    auto& s = tdb.session();
    master::TFrmALM001 w(test::windowContext(s), references());
    ui::ScopedRecordingMessages messages;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("grupos.txt"));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("          01    FERRETERIA\n\n          01    OTRA VEZ\n          02    PINTURAS\n");
    f.close();

    w.loadTextFile(path);
    // All results come in a single message: the failed line numbered as in the file, counting the
    // blank one, followed by the totals, with the blank line counted neither as loaded nor as an
    // error.
    ASSERT_EQ(messages->shown.size(), 1);
    EXPECT_TRUE(messages->shown[0].startsWith(QStringLiteral("Línea 3: 01    OTRA VEZ - ")));
    EXPECT_TRUE(messages->shown[0].endsWith(QStringLiteral("2 cargados, 1 con error")));
    // The two loaded groups are shown, and the first, 01, is current.
    EXPECT_EQ(w.model().rowCount(), 2);
    EXPECT_EQ(edit(w, "GRUPO")->text(), QStringLiteral("01"));
}

TEST(MasterWindows, ConversionsRangeCoversTheTableAndSearchGoesToTheNearestUnit) {
    test::TestDatabase tdb;
    auto& s = tdb.session();
    // Three units exist but only KG and TO have conversion rows, so the range default spans KG to
    // TO while the unit combo lists all three.
    for (const char* sql : {"INSERT INTO UNIDADES (UNIDAD, NOMBRE) VALUES ('KG', 'KILOGRAMO')",
                            "INSERT INTO UNIDADES (UNIDAD, NOMBRE) VALUES ('LB', 'LIBRA')",
                            "INSERT INTO UNIDADES (UNIDAD, NOMBRE) VALUES ('TO', 'TONELADA')",
                            "INSERT INTO UNIDADCONVERSION VALUES ('KG', 'LB', 2.2046, 'M')",
                            "INSERT INTO UNIDADCONVERSION VALUES ('TO', 'KG', 1000, 'M')"})
        s.execute(QString::fromLatin1(sql));
    master::TFrmALM010 w(test::windowContext(s));
    EXPECT_EQ(w.rangeFromBox()->text(), QStringLiteral("KG"));
    EXPECT_EQ(w.rangeToBox()->text(), QStringLiteral("TO"));
    auto* unit = qobject_cast<QComboBox*>(w.fieldWidget(QStringLiteral("CODIGOUNIDAD")));
    ASSERT_NE(unit, nullptr);
    EXPECT_EQ(unit->count(), 3);
    // The combo shows the unit name while the dataset keeps the code.
    EXPECT_EQ(unit->currentText(), QStringLiteral("KILOGRAMO")); // shows the name, keeps the code

    // No conversion row has code "M"; the search moves to the next code after it, TO, and the
    // combo follows.
    w.searchBox()->setText(QStringLiteral("M")); // no unit "M": the next one is "TO"
    EXPECT_EQ(w.dataset().value(QStringLiteral("CODIGOUNIDAD")).toString(), QStringLiteral("TO"));
    EXPECT_EQ(unit->currentText(), QStringLiteral("TONELADA"));
}

// Typing into a window whose table is empty starts a new row, and what was typed stays in the field
// (the new row used to be shown over it, so the first keystroke was lost).
TEST(MasterWindows, TheFirstKeystrokeIntoAnEmptyTableStays) {
    // The table is empty, so typing is what must start the new row.
    test::TestDatabase tdb;
    for (const auto& [name, decl] : master::masterDeclarations(references())) {
        auto w = windows().at(name)(tdb.session());
        // The first declared field is taken; a window whose first field is not a line edit is
        // skipped.
        auto* first = edit(*w, decl.fields.front().column.toLatin1().constData());
        if (!first) continue; // a list, not typed into
        SCOPED_TRACE(name.toStdString());
        ui::ScopedRecordingMessages messages;
        // keyClicks sends real key events, so the insert is started from the keystroke itself;
        // afterwards the typed "1" must still be in the field and the dataset in Insert.
        QTest::keyClicks(first, QStringLiteral("1"));
        EXPECT_EQ(QStringLiteral("1"), first->text());
        EXPECT_EQ(db::Dataset::State::Insert, w->dataset().state());
        EXPECT_TRUE(messages->shown.isEmpty()) << messages->shown.join(QLatin1Char('|')).toStdString();
    }

    // The group so begun is stored as typed.
    master::TFrmALM001 w(test::windowContext(tdb.session()), references());
    ui::ScopedRecordingMessages messages;
    // A fresh window is used, and typing the code starts the insert before the name is typed into
    // the same new row.
    QTest::keyClicks(edit(w, "GRUPO"), QStringLiteral("07"));
    QTest::keyClicks(edit(w, "NOMBRE"), QStringLiteral("FERRETERIA"));
    ASSERT_TRUE(w.post());
    EXPECT_EQ(tdb.session().scalar(QStringLiteral("SELECT NOMBRE FROM GRUPOS WHERE GRUPO = '07'")).toString(),
              QStringLiteral("FERRETERIA"));
}

// Every window opens within the screen, title bar included, and can be made as short as a 1366x768
// screen less a panel leaves; its "Imprimir" group stays in view and each field can be scrolled to.
TEST(MasterWindows, EveryWindowFitsTheScreenWithItsFieldsAndPrintGroupWithinReach) {
    test::TestDatabase tdb;
    demo::DemoData::load(tdb.session());
    for (const auto& [name, decl] : master::masterDeclarations(references())) {
        SCOPED_TRACE(name.toStdString());
        ui::ScopedRecordingMessages messages;
        auto w = windows().at(name)(tdb.session());
        w->show();
        // The available geometry leaves out the screen's panels, and kFrameAllowance adds room for
        // the title bar and frame that height() does not include.
        const QRect available = w->screen()->availableGeometry();
        EXPECT_LE(w->height() + ui::kFrameAllowance, available.height());
        // 720 and 1366 are the limits the test takes for a 1366x768 screen less a panel.
        EXPECT_LE(w->minimumSize().height(), 720);
        EXPECT_LE(w->minimumSize().width() + ui::kFrameAllowance, 1366);

        auto* print = w->findChild<QWidget*>(QStringLiteral("grpImprimir"));
        ASSERT_NE(print, nullptr);
        // The print group's rectangle, mapped into window coordinates, must lie wholly inside the
        // window.
        EXPECT_TRUE(w->rect().contains(QRect(print->mapTo(w.get(), QPoint(0, 0)), print->size())));

        auto* pages = w->findChild<QTabWidget*>(QStringLiteral("pgcPaginas"));
        // For each field, the page holding it is brought to the front first, since widgets on
        // hidden pages have no visible region.
        for (const auto& f : decl.fields) {
            QWidget* field = w->fieldWidget(f.column);
            if (pages)
                for (int i = 0; i < pages->count(); ++i)
                    if (pages->widget(i)->isAncestorOf(field)) pages->setCurrentIndex(i);
            field->setFocus();
            // Events are processed so the page change and focus take effect before the field's
            // geometry is measured.
            QApplication::processEvents();
            const QRect inWindow(field->mapTo(w.get(), QPoint(0, 0)), field->size());
            EXPECT_FALSE(field->visibleRegion().isEmpty()) << f.column.toStdString();
            EXPECT_TRUE(w->rect().contains(inWindow)) << f.column.toStdString();
        }
        // Each window is closed before the next one is opened, then the messages it raised are
        // checked.
        w->close();
        EXPECT_TRUE(messages->shown.isEmpty()) << messages->shown.join(QLatin1Char('|')).toStdString();
    }
}

} // namespace
