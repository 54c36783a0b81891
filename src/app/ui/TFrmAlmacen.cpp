/*
 * The main window begins with a welcome label and a hidden menu panel. "&Entrar" runs the login
 * dialog, gives the user to the data module and calls buildMenu. buildMenu reads the PROGRAMAS
 * rows and the permissions, fills a hidden unfiltered tree and the visible filtered one. A click,
 * a double click or Enter on a node finds its program row by the node's text and hands the program
 * to the dispatcher, while the note of the current node shows beside the tree. Database work in
 * these steps runs under ui::guard, and a false result ends the step with the window still usable.
 */
#include "app/ui/TFrmAlmacen.h"

#include "app/AccessRules.h"
#include "app/TDMGeneral.h"
#include "app/ui/MenuIcons.h"
#include "app/ui/TFrmAboutBox.h"
#include "app/ui/TFrmAdministrar.h"
#include "app/ui/TFrmLogin.h"
#include "app/ui/TFrmUsuarios.h"
#include "platform/db/DbError.h"
#include "platform/picture/Picture.h"
#include "platform/ui/EnterMovesFocus.h"
#include "platform/ui/Guard.h"
#include "platform/ui/Messages.h"
#include "platform/ui/ProgramDispatcher.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QStatusBar>
#include <QStyle>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace app {

namespace {

// Builds a centred bold heading six points larger than the label's default font, used for the
// letter-spaced titles on the panel.
QLabel* spacedTitle(const QString& text, QWidget* parent) {
    auto* l = new QLabel(text, parent);
    QFont f = l->font();
    f.setPointSize(f.pointSize() + 6);
    f.setBold(true);
    l->setFont(f);
    l->setAlignment(Qt::AlignCenter);
    l->setStyleSheet(QStringLiteral("color: #1f3d7a;"));
    return l;
}

} // namespace

// The widgets status_ and logo_ must exist before the activate() call at the end, which writes
// into them.
TFrmAlmacen::TFrmAlmacen(const ui::WindowContext& context, TDMGeneral& dm,
                         const ui::ProgramDispatcher& dispatcher, QWidget* parent)
    : QMainWindow(parent), context_(context), dm_(dm), dispatcher_(dispatcher) {
    setObjectName(QStringLiteral("TFrmAlmacen"));
    resize(1000, 680);

    // "&Seguridades" stays disabled and "&Opción de Menus" stays hidden until a login; openUsers
    // and openMenuDefinition test these same flags, so calling them before a login does nothing.
    enter_ = menuBar()->addAction(QStringLiteral("&Entrar"), this, &TFrmAlmacen::enter);
    security_ = menuBar()->addAction(QStringLiteral("&Seguridades"), this, &TFrmAlmacen::openUsers);
    security_->setEnabled(false);
    menuBar()->addAction(QStringLiteral("&Acerca de "), this, [this] {
        TFrmAboutBox about(this);
        about.exec();
    });
    menuBar()->addAction(QStringLiteral("&Salir"), this, &QWidget::close);
    menuOptions_ =
        menuBar()->addAction(QStringLiteral("&Opción de Menus"), this, &TFrmAlmacen::openMenuDefinition);
    menuOptions_->setVisible(false);
    enter_->setObjectName(QStringLiteral("actEntrar"));
    security_->setObjectName(QStringLiteral("actSeguridades"));
    menuOptions_->setObjectName(QStringLiteral("actOpcionMenus"));

    auto* central = new QWidget(this);
    central->setObjectName(QStringLiteral("fondo"));
    central->setStyleSheet(QStringLiteral(
        "#fondo { background: qlineargradient(x1:0, y1:0, x2:1, y2:1, stop:0 #e8eef7, stop:1 #c5d3ea); }"));
    setCentralWidget(central);

    panel_ = new QWidget(central);
    panel_->setObjectName(QStringLiteral("pnlMenu"));
    tree_ = new QTreeWidget(panel_);
    tree_->setObjectName(QStringLiteral("tvMenu"));
    tree_->setHeaderHidden(true);
    tree_->setToolTip(QStringLiteral("Doble Click Para Ejecutar"));
    tree_->setMinimumWidth(380);
    // The filter lets eventFilter take Enter and Escape before the tree handles them.
    tree_->installEventFilter(this);
    // Parented to the window but never shown; buildMenu fills it with every node before the
    // permissions filter is applied.
    fullTree_ = new QTreeWidget(this);
    fullTree_->hide();

    note_ = new QPlainTextEdit(panel_);
    note_->setObjectName(QStringLiteral("memObservacion"));
    note_->setReadOnly(true);
    logo_ = new QLabel(panel_);
    logo_->setAlignment(Qt::AlignCenter);
    logo_->setMinimumHeight(140);
    logo_->setWordWrap(true);
    logo_->setStyleSheet(QStringLiteral("color: #51648a; font-size: 16pt; font-style: italic;"));

    auto* right = new QVBoxLayout;
    right->addWidget(spacedTitle(QStringLiteral("P R O G R A M A"), panel_));
    right->addWidget(spacedTitle(QStringLiteral("A L M A C E N"), panel_));
    right->addWidget(logo_, 1);
    right->addWidget(note_, 1);
    auto* panelLayout = new QHBoxLayout(panel_);
    panelLayout->addWidget(tree_, 1);
    panelLayout->addLayout(right, 1);
    // What the background shows until the first login opens the module menu.
    welcome_ = new QLabel(QStringLiteral("<div style='font-size:28pt; color:#1f3d7a;'>A L M A C E N</div>"
                                         "<div style='font-size:12pt; color:#51648a;'>Elija <u>E</u>ntrar "
                                         "para iniciar la sesión</div>"),
                          central);
    welcome_->setAlignment(Qt::AlignCenter);
    auto* centralLayout = new QVBoxLayout(central);
    centralLayout->addWidget(welcome_);
    centralLayout->addWidget(panel_);
    // The panel appears only after enter() has built the menu.
    panel_->hide();

    status_ = new QLabel(this);
    status_->setObjectName(QStringLiteral("lblEstado"));
    statusBar()->addWidget(status_, 1);

    connect(tree_, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item) { runNode(item); });
    connect(tree_, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* item) { runNode(item); });
    connect(tree_, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) { showNote(item); });
    // Example: with a top-level module current, collapsing any of its branches expands that branch
    // again at once; with a child node current the branch folds normally.
    connect(tree_, &QTreeWidget::itemCollapsed, this, [this](QTreeWidgetItem* item) {
        // A branch does not fold while a module itself is selected.
        QTreeWidgetItem* current = tree_->currentItem();
        if (current && !current->parent()) tree_->expandItem(item);
    });

    // Created once with the inventory session and kept hidden; enter() shows it modally each time.
    login_ = new TFrmLogin(context_.inventory, this);
    login_->hide();
    ui::EnterMovesFocus::install(this);
    // Sets the locale, status text, title and logo before the first showing.
    activate();
}

// Each time the window becomes active again, for instance after another window closes, the locale,
// status and logo are refreshed.
void TFrmAlmacen::changeEvent(QEvent* event) {
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) activate();
    QMainWindow::changeEvent(event);
}

void TFrmAlmacen::activate() {
    // Numbers are written and read with "," for thousands and "." for decimals on every
    // workstation, whatever its regional settings.
    QLocale fixed(QLocale::English, QLocale::UnitedStates);
    // Default options keep the group separator, so numbers are formatted with ",".
    fixed.setNumberOptions(QLocale::DefaultNumberOptions);
    QLocale::setDefault(fixed);
    try {
        status_->setText(dm_.statusText());
        const CompanyProfile profile = dm_.companyProfile();
        // The logo is scaled to 320×140; a null image means the profile has no usable picture.
        const QImage logo = picture::Picture::load(profile.logo, QSize(320, 140));
        if (!logo.isNull())
            logo_->setPixmap(QPixmap::fromImage(logo));
        else
            logo_->setText(profile.nombre); // until the company profile has a logo
    } catch (const db::DbError& e) {
        // On a database error the status shows its text, and the title built below carries that
        // text too.
        status_->setText(e.userText());
    }
    // Example: a status of "X" gives the title "[ Almacen ] <> [X]".
    setWindowTitle(QStringLiteral("[ Almacen ] <> [") + status_->text() + QStringLiteral("]"));
}

void TFrmAlmacen::enter() {
    // Everything is switched off before the dialog, so a cancelled or failed login leaves no
    // earlier user's access in place.
    security_->setEnabled(false);
    tree_->setEnabled(false);
    menuOptions_->setVisible(false);
    login_->exec();
    // Leaves when the dialog closed without an accepted password or without a user row.
    if (!login_->loginAccepted() || !login_->user()) return;
    // The data module gets the user before buildMenu reads the programs and permissions.
    dm_.setCurrentUser(*login_->user());

    // A menu the database cannot give (the server is gone) leaves the window as after a failed login,
    // with the reason told; "&Entrar" tries again.
    if (!ui::guard(this, [&] { buildMenu(); })) return;
    const QString name = login_->user()->nombre;
    // Both rights are decided from the user's name alone.
    security_->setEnabled(AccessRules::mayOpenSecurity(name));
    menuOptions_->setVisible(AccessRules::mayEditMenu(name));
    tree_->setEnabled(true);
    welcome_->hide();
    panel_->show();
    tree_->setFocus();
}

void TFrmAlmacen::buildMenu() {
    // Everything is read before anything changes: a refused read leaves the trees as they were.
    std::vector<ProgramRow> programs = dm_.programs();
    // An empty optional leaves the visible tree unfiltered, showing every node.
    const std::optional<QString> permissions = dm_.permissions();
    // programs_ changes only after both reads have succeeded.
    programs_ = std::move(programs);
    std::vector<MenuNode> nodes = MenuTree::build(programs_);
    // filter changes nodes itself, so the full tree is filled first from the whole list.
    fillTree(fullTree_, nodes, nullptr);
    if (permissions) MenuTree::filter(nodes, *permissions);
    fillTree(tree_, nodes, nullptr);
    // Making the first module current fires currentItemChanged, which shows its note.
    if (tree_->topLevelItemCount() > 0) tree_->setCurrentItem(tree_->topLevelItem(0));
}

// Recursive: only the top-level call, with a null parent, clears the tree, and deeper calls add
// children under item. stateIndex is kept in Qt::UserRole of each item.
void TFrmAlmacen::fillTree(QTreeWidget* tree, const std::vector<MenuNode>& nodes, QTreeWidgetItem* parent) {
    if (!parent) tree->clear();
    for (const MenuNode& n : nodes) {
        auto* item = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(tree);
        item->setText(0, n.text);
        item->setIcon(0, menuIcon(style(), n.image));
        item->setData(0, Qt::UserRole, n.stateIndex);
        fillTree(tree, n.children, item);
    }
}

void TFrmAlmacen::showNote(QTreeWidgetItem* item) {
    if (!item) return;
    // Nodes are matched to rows by their text; when no row matches, the previous note stays.
    if (const auto row = MenuTree::programFor(programs_, item->text(0))) note_->setPlainText(row->note);
}

// A node with no matching program row does nothing. The note is shown first, so Enter on a node
// shows the same note as a click does.
void TFrmAlmacen::runNode(QTreeWidgetItem* item) {
    if (!item) return;
    const auto row = MenuTree::programFor(programs_, item->text(0));
    if (!row) return;
    showNote(item);
    ui::guard(this, [&] { dispatcher_.run(row->program, this); });
}

// users_ is a QPointer, so it becomes null once the users window is destroyed, and the next call
// creates a new one.
void TFrmAlmacen::openUsers() {
    if (!security_->isEnabled()) return;
    if (users_) {
        users_->showNormal();
        users_->raise();
        users_->activateWindow();
        return;
    }
    const auto& user = dm_.currentUser();
    // The users window gets the code of the logged-in user, or no code when there is none.
    const std::optional<int> loggedIn = user ? std::optional(user->codigo) : std::nullopt;
    ui::guard(this, [&] {
        users_ = new TFrmUsuarios(context_, loggedIn, this);
        users_->show();
    });
}

// TFrmAdministrar's constructor may throw a DbError while reading; the guard reports it and the
// window is not shown.
void TFrmAlmacen::openMenuDefinition() {
    if (!menuOptions_->isVisible()) return;
    ui::guard(this, [&] {
        TFrmAdministrar window(context_.inventory, this);
        window.exec();
    });
    // The rows may have changed: the menu shows them as they are now.
    ui::guard(this, [&] { buildMenu(); });
}

// Enter runs the current node. Escape hides the panel and shows the welcome label but keeps the
// login. Returning true stops the tree from seeing either key.
bool TFrmAlmacen::eventFilter(QObject* watched, QEvent* event) {
    if (watched == tree_ && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            runNode(tree_->currentItem());
            return true;
        }
        if (key == Qt::Key_Escape) {
            panel_->hide();
            welcome_->show();
            return true;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

void TFrmAlmacen::closeEvent(QCloseEvent* event) {
    // The close, and with it the program, goes ahead only when the user confirms.
    if (ui::Messages::current().confirm(this, QStringLiteral("Esta seguro(a) que desea Salir?")))
        event->accept();
    else
        event->ignore();
}

} // namespace app
