/*
 * Keeps the system's users in one window: a form for the shown user, a grid listing every user,
 * and a tree of menu options whose pictures become that user's permission string. reload fills
 * users_ and the grid from UserAccounts, showRow copies one record into the fields and loads its
 * stored permissions into permissions_, and fillTree mirrors permissions_ as tree items that carry
 * each node's state index. setState runs a small state machine (Navegar, Creando, Modificando,
 * Eliminando) that enables the buttons, locks the grid and opens the code field. The flags
 * showing_ and arranging_ mark updates made by the code itself, so handlers do not treat them as
 * the user's edits or expansions.
 */
#include "app/ui/TFrmUsuarios.h"

#include "app/MenuTree.h"
#include "app/ui/MenuIcons.h"
#include "app/ui/TFrmCajeros.h"
#include "platform/ui/EnterMovesFocus.h"
#include "platform/ui/GridStyle.h"
#include "platform/ui/Guard.h"
#include "platform/ui/Messages.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIntValidator>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QStyle>
#include <QTableWidget>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QVBoxLayout>

namespace app {

namespace {

// Each tree item keeps its node's index into permissions_ under kStateIndexRole; repaintPictures
// also stores the node's current picture under kPictureRole beside the icon.
constexpr int kStateIndexRole = Qt::UserRole;
constexpr int kPictureRole = Qt::UserRole + 1;
// The values changePicture receives as `how`: Toggle, Allow and Deny act on a node with everything
// below it, ToggleAlone on the node only; eventFilter uses -1 for a key that maps to none.
enum Change { Toggle, Allow, Deny, ToggleAlone };

// Used both to show the expiry date and to parse it in save, so a date shown unchanged reads back
// as the same date.
const QString kDateFormat = QStringLiteral("dd/MM/yyyy");

// Auto-default is off so that no button of the window is pressed by Enter, which EnterMovesFocus
// uses to move between fields.
QPushButton* button(const QString& text, const char* name, QWidget* parent) {
    auto* b = new QPushButton(text, parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setAutoDefault(false);
    return b;
}

} // namespace

TFrmUsuarios::TFrmUsuarios(const ui::WindowContext& context, std::optional<int> loggedIn, QWidget* parent)
    : QWidget(parent, Qt::Window), context_(context), loggedIn_(loggedIn), accounts_(context.inventory),
      permissions_(MenuTree::readPrograms(context.inventory)) {
    setObjectName(QStringLiteral("TFrmUsuarios"));
    setWindowTitle(QStringLiteral("Definición de usuarios"));
    // The window deletes itself once a close is accepted, so a pointer to it must not outlive
    // closeEvent.
    setAttribute(Qt::WA_DeleteOnClose);

    code_ = new QLineEdit(this);
    code_->setObjectName(QStringLiteral("edtCodigo"));
    // Only digits from 1 to 999999999 can be typed, which keeps the code in int range; save still
    // rejects an empty or zero code.
    code_->setValidator(new QIntValidator(1, 999999999, code_));
    name_ = new QLineEdit(this);
    name_->setObjectName(QStringLiteral("edtNombre"));
    name_->setMaxLength(30);
    password_ = new QLineEdit(this);
    password_->setObjectName(QStringLiteral("edtClave"));
    confirmation_ = new QLineEdit(this);
    confirmation_->setObjectName(QStringLiteral("edtConfirmacion"));
    for (QLineEdit* e : {password_, confirmation_}) {
        e->setEchoMode(QLineEdit::Password);
        e->setMaxLength(UserAccounts::kMaxPassword);
    }
    expires_ = new QLineEdit(this);
    expires_->setObjectName(QStringLiteral("edtFechaVencimiento"));
    expires_->setPlaceholderText(QStringLiteral("dd/mm/aaaa"));
    expires_->setMaxLength(10);
    type_ = new QComboBox(this);
    type_->setObjectName(QStringLiteral("cbTipoUsuario"));
    // The item data, not the text, is the stored type: showRow looks the user's type up with
    // findData and save writes currentData back.
    type_->addItem(QStringLiteral("Elabora Requisicion Y Orden De Compra"), QStringLiteral("1"));
    type_->addItem(QStringLiteral("Reviza (Residente)"), QStringLiteral("2"));
    type_->addItem(QStringLiteral("Aprueba (Ingeniero Obra)"), QStringLiteral("3"));
    type_->addItem(QStringLiteral("Aprueba (Drector Administrativo)"), QStringLiteral("4"));

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Código"), code_);
    form->addRow(QStringLiteral("Nombre"), name_);
    form->addRow(QStringLiteral("Clave"), password_);
    form->addRow(QStringLiteral("Confirmacion"), confirmation_);
    form->addRow(QStringLiteral("Fecha Vencimiento"), expires_);
    form->addRow(QStringLiteral("Tipo Usuario"), type_);
    stateLabel_ = new QLabel(this);
    stateLabel_->setObjectName(QStringLiteral("lblEstado"));
    stateLabel_->setStyleSheet(QStringLiteral("font-weight: bold; color: #1f3d7a;"));
    form->addRow(QStringLiteral("Estado"), stateLabel_);

    insert_ = button(QStringLiteral("Insertar "), "btnInsertar", this);
    modify_ = button(QStringLiteral("Modificar"), "btnModificar", this);
    delete_ = button(QStringLiteral("Eliminar"), "btnEliminar", this);
    save_ = button(QStringLiteral("Guardar"), "btnGuardar", this);
    cancel_ = button(QStringLiteral("Cancelar"), "btnCancelar", this);
    auto* exit = button(QStringLiteral("Salir"), "btnSalir", this);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {insert_, modify_, delete_, save_, cancel_, exit})
        buttons->addWidget(b);

    auto* signatures = button(QStringLiteral("Firmas De Requisiones y Compras"), "btnFirmas", this);
    auto* usersList = button(QString(), "btnListaUsuarios", this);
    usersList->setIcon(style()->standardIcon(QStyle::SP_FileDialogDetailedView));
    usersList->setToolTip(QStringLiteral("Imprimir los usuarios"));
    auto* menuList = button(QString(), "btnListaMenu", this);
    menuList->setIcon(style()->standardIcon(QStyle::SP_FileDialogListView));
    menuList->setToolTip(QStringLiteral("Imprimir los permisos del menú"));
    auto* more = new QHBoxLayout;
    more->addWidget(signatures);
    more->addStretch(1);
    more->addWidget(usersList);
    more->addWidget(menuList);

    // Columns follow the cells built in reload: code, name, the user's type, and the creation
    // stamp.
    grid_ = new QTableWidget(0, 4, this);
    grid_->setObjectName(QStringLiteral("grdUsuarios"));
    grid_->setHorizontalHeaderLabels({QStringLiteral("CODIGO"), QStringLiteral("NOMBRE"),
                                      QStringLiteral("ACTIVO"), QStringLiteral("FECHA/HORA")});
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid_->setSelectionMode(QAbstractItemView::SingleSelection);
    grid_->verticalHeader()->hide();
    grid_->horizontalHeader()->setStretchLastSection(true);
    grid_->setColumnWidth(1, 200);
    ui::styleGrid(grid_);

    auto* left = new QVBoxLayout;
    left->addLayout(form);
    left->addLayout(buttons);
    left->addLayout(more);
    left->addWidget(grid_, 1);

    tree_ = new QTreeWidget(this);
    tree_->setObjectName(QStringLiteral("tvPermisos"));
    tree_->setHeaderLabel(QStringLiteral("Opciones del menú"));
    tree_->setToolTip(QStringLiteral("Espacio cambia, Insert permite, Suprimir niega (con sus opciones); "
                                     "doble click cambia solo la opción"));
    tree_->setMinimumWidth(330);
    // The tree itself gets focus and key events, its viewport the mouse presses, and the password
    // field its focus-in, all handled in eventFilter.
    tree_->installEventFilter(this);
    tree_->viewport()->installEventFilter(this);
    password_->installEventFilter(this);

    auto* main = new QHBoxLayout(this);
    main->addLayout(left, 3);
    main->addWidget(tree_, 2);
    resize(1040, 600);

    connect(insert_, &QPushButton::clicked, this, &TFrmUsuarios::insertUser);
    connect(modify_, &QPushButton::clicked, this, &TFrmUsuarios::modifyUser);
    connect(delete_, &QPushButton::clicked, this, &TFrmUsuarios::removeUser);
    connect(save_, &QPushButton::clicked, this, &TFrmUsuarios::save);
    connect(cancel_, &QPushButton::clicked, this, &TFrmUsuarios::cancel);
    connect(exit, &QPushButton::clicked, this, &QWidget::close);
    connect(signatures, &QPushButton::clicked, this, &TFrmUsuarios::openAuthorisers);
    connect(usersList, &QPushButton::clicked, this, [this] { printList(QStringLiteral("usuarios")); });
    connect(menuList, &QPushButton::clicked, this, [this] { printList(QStringLiteral("menu")); });
    // Only the user's moves while browsing show a row: showing_ skips the setCurrentCell made
    // inside showRow and during reload, and row != row_ avoids reading the same user twice.
    connect(grid_, &QTableWidget::currentCellChanged, this, [this](int row) {
        if (!showing_ && state_ == State::Navegar && row >= 0 && row != row_) showRow(row);
    });
    // Typing into a field of the user shown starts a modification.
    for (QLineEdit* e : {name_, password_, confirmation_, expires_})
        connect(e, &QLineEdit::textEdited, this, &TFrmUsuarios::startEditing);
    // activated fires only when the user picks an entry, not when showRow sets the index, so
    // showing a user never starts a modification.
    connect(type_, &QComboBox::activated, this, &TFrmUsuarios::startEditing);
    connect(tree_, &QTreeWidget::itemExpanded, this, &TFrmUsuarios::expanded);
    connect(tree_, &QTreeWidget::itemCollapsed, this, &TFrmUsuarios::collapsed);

    ui::EnterMovesFocus::install(this);
    // Every opening reads the users afresh from the first by name.
    reload(std::nullopt);
    // Called after reload so that Modificar and Eliminar are enabled according to the row_ that
    // showRow has just set.
    setState(State::Navegar);
}

// A row_ of -1, or one beyond the list, means no user; otherwise the record is returned by value.
std::optional<UserRecord> TFrmUsuarios::currentUser() const {
    if (row_ < 0 || row_ >= int(users_.size())) return std::nullopt;
    return users_[size_t(row_)];
}

// The grid is rebuilt from a fresh list, then the row whose code equals positionOn is shown, or
// the first row when none matches, or nothing when the list is empty. Example: codes 3, 7, 9 with
// positionOn 7 give target 1; with positionOn 5, target 0.
void TFrmUsuarios::reload(std::optional<int> positionOn) {
    users_ = accounts_.list();
    // Filling the grid moves its current cell; showing_ keeps the currentCellChanged handler from
    // showing rows meanwhile.
    showing_ = true;
    grid_->setRowCount(int(users_.size()));
    int target = users_.empty() ? -1 : 0;
    for (size_t i = 0; i < users_.size(); ++i) {
        const UserRecord& u = users_[i];
        const QStringList cells = {QString::number(u.code), u.name, u.type,
                                   u.stamp.isValid() ? u.stamp.toString(QStringLiteral("dd/MM/yyyy hh:mm"))
                                                     : QString()};
        for (int c = 0; c < cells.size(); ++c)
            grid_->setItem(int(i), c, new QTableWidgetItem(cells[c]));
        if (positionOn && u.code == *positionOn) target = int(i);
    }
    showing_ = false;
    row_ = -1;
    showRow(target);
}

// With no user at `row` every field is cleared and permissions_ is shown with no stored string.
// The permission string is read for each shown user; if that read fails the error is reported and
// the tree is shown as if none were stored.
void TFrmUsuarios::showRow(int row) {
    showing_ = true;
    row_ = row;
    const auto user = currentUser();
    // The passwords are never shown back: empty fields keep the stored one.
    password_->clear();
    confirmation_->clear();
    code_->setText(user ? QString::number(user->code) : QString());
    name_->setText(user ? user->name : QString());
    expires_->setText(user && user->expires.isValid() ? user->expires.toString(kDateFormat) : QString());
    // findData gives -1 for a type outside the four choices; the combo then shows blank and
    // otherType_ keeps that value so that save writes it back. Example: a stored "T" leaves index
    // -1 and otherType_ "T".
    const int choice = user ? type_->findData(user->type) : -1;
    type_->setCurrentIndex(choice);
    otherType_ = user && choice < 0 ? user->type : QString();
    // Column 1 is the name; this runs with showing_ set, so the grid's own handler ignores it.
    if (user) grid_->setCurrentCell(row, 1);
    std::optional<QString> stored;
    if (user) ui::guard(this, [&] { stored = MenuTree::readPermissions(context_.inventory, user->code); });
    permissions_.show(stored);
    fillTree();
    showing_ = false;
}

// The tree is rebuilt from scratch from permissions_.tree(); the first module is opened with
// arranging_ set so expanded() leaves the rest alone.
void TFrmUsuarios::fillTree() {
    tree_->clear();
    fillItems(permissions_.tree(), nullptr);
    repaintPictures();
    if (tree_->topLevelItemCount() > 0) {
        arranging_ = true;
        tree_->expandItem(tree_->topLevelItem(0));
        arranging_ = false;
    }
}

// Recurses depth first, making one item per MenuNode and storing its state index for later lookups
// in permissions_.
void TFrmUsuarios::fillItems(const std::vector<MenuNode>& nodes, QTreeWidgetItem* parent) {
    for (const MenuNode& n : nodes) {
        auto* item = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(tree_);
        item->setText(0, n.text);
        item->setData(0, kStateIndexRole, n.stateIndex);
        fillItems(n.children, item);
    }
}

// Walks every item in the tree, because a change to one node can alter the pictures of all the
// nodes below it.
void TFrmUsuarios::repaintPictures() {
    for (QTreeWidgetItemIterator it(tree_); *it; ++it) {
        const int picture = permissions_.picture((*it)->data(0, kStateIndexRole).toInt());
        (*it)->setData(0, kPictureRole, picture);
        (*it)->setIcon(0, permissionIcon(picture));
    }
}

// The names are indexed by the enum's value, so they must stay in the order of State.
void TFrmUsuarios::setState(State s) {
    state_ = s;
    static const QStringList names = {QStringLiteral("Navegar"), QStringLiteral("Creando"),
                                      QStringLiteral("Modificando"), QStringLiteral("Eliminando")};
    stateLabel_->setText(names[int(s)]);
    // Eliminando counts as not writing, so it locks neither the grid nor the edit buttons;
    // Modificar and Eliminar also need a shown user.
    const bool writing = s == State::Creando || s == State::Modificando;
    save_->setEnabled(writing);
    cancel_->setEnabled(writing);
    insert_->setEnabled(!writing);
    modify_->setEnabled(!writing && row_ >= 0);
    delete_->setEnabled(!writing && row_ >= 0);
    grid_->setEnabled(!writing);
    // The code can be typed only for a new user; an existing user's code stays as read.
    code_->setReadOnly(s != State::Creando);
}

// Starts a modification only from browsing a shown user and never during showRow's own updates.
void TFrmUsuarios::startEditing() {
    if (!showing_ && state_ == State::Navegar && row_ >= 0) setState(State::Modificando);
}

bool TFrmUsuarios::treeEditable() const {
    return state_ == State::Creando || state_ == State::Modificando;
}

// The fields are cleared with showing_ set so the clearing does not count as editing; the type
// combo is emptied and any kept outside type dropped.
void TFrmUsuarios::insertUser() {
    if (state_ != State::Navegar) return;
    setState(State::Creando);
    showing_ = true;
    for (QLineEdit* e : {code_, name_, password_, confirmation_, expires_})
        e->clear();
    type_->setCurrentIndex(-1);
    otherType_.clear();
    // A new user starts with everything allowed, whatever MENU row an earlier user of its code left.
    permissions_.show(std::nullopt);
    fillTree();
    showing_ = false;
    name_->setFocus();
}

void TFrmUsuarios::modifyUser() {
    if (state_ != State::Navegar || row_ < 0) return;
    setState(State::Modificando);
    name_->setFocus();
}

// Checks run in order (matching passwords, then on creation a positive code, then a valid expiry);
// each failure reports, focuses the field and returns false while the state stays as it was. On
// modification the record starts from the shown user, so fields the form lacks, such as the stamp,
// keep their stored values.
bool TFrmUsuarios::save() {
    if (!treeEditable()) return false;
    const bool creating = state_ == State::Creando;
    if (password_->text() != confirmation_->text()) {
        ui::Messages::current().error(this, kMismatch);
        password_->setFocus();
        return false;
    }
    UserRecord user;
    if (creating) {
        bool number = false;
        user.code = code_->text().toInt(&number);
        if (!number || user.code <= 0) {
            ui::Messages::current().error(this, QStringLiteral("Escriba el código del usuario"));
            code_->setFocus();
            return false;
        }
        user.stamp = QDateTime::currentDateTime();
    } else {
        user = *currentUser();
    }
    user.name = name_->text().trimmed();
    const QString expires = expires_->text().trimmed();
    // An empty field stores a null date; text that does not parse, such as 31/02/2030, gives an
    // invalid date and the error below.
    user.expires = expires.isEmpty() ? QDate() : QDate::fromString(expires, kDateFormat);
    if (!expires.isEmpty() && !user.expires.isValid()) {
        ui::Messages::current().error(
            this, QStringLiteral("La fecha de vencimiento no es válida: escríbala como dd/mm/aaaa"));
        expires_->setFocus();
        return false;
    }
    // A chosen entry wins; with none chosen the kept outside type is written, which is empty for a
    // new user.
    user.type = type_->currentIndex() >= 0 ? type_->currentData().toString() : otherType_;
    // The permission string is built with whether the typed name is an administrator's.
    const QString permissions = permissions_.permissionString(UserAccounts::isAdministrator(user.name));
    // A failed write is reported and returns false in the same state, so what was typed is still
    // there to correct.
    if (!ui::guard(this, [&] {
            accounts_.save(user, creating, password_->text(), confirmation_->text(), permissions);
        }))
        return false;
    // The list is read again and positioned on the saved user, so a new user appears in its sorted
    // place.
    ui::guard(this, [&] { reload(user.code); });
    setState(State::Navegar);
    return true;
}

// Showing the row again throws away the typed fields and tree changes; after Insert, row_ is still
// the row shown before it.
void TFrmUsuarios::cancel() {
    if (!treeEditable()) return;
    showRow(row_);
    setState(State::Navegar);
}

void TFrmUsuarios::removeUser() {
    const auto user = currentUser();
    if (state_ != State::Navegar || !user) return;
    // Administrators, judged by name, and the user logged in at this workstation are refused
    // before any question.
    if (UserAccounts::isAdministrator(user->name) || (loggedIn_ && *loggedIn_ == user->code)) {
        ui::Messages::current().error(this, kAdministrator);
        return;
    }
    // Eliminando lasts only while the question is open; every path ends back in Navegar.
    setState(State::Eliminando);
    if (ui::Messages::current().confirm(this, kDeleteQuestion) &&
        ui::guard(this, [&] { accounts_.remove(user->code, loggedIn_); })) {
        // Stand on the user that followed the deleted one.
        const int next = row_ + 1 < int(users_.size()) ? users_[size_t(row_ + 1)].code
                         : row_ > 0                    ? users_[size_t(row_ - 1)].code
                                                       : 0;
        ui::guard(this, [&] { reload(next); });
    }
    setState(State::Navegar);
}

// When prepareReport gives no data nothing is output; otherwise the output set by setListOutput is
// used, or the output dialog.
void TFrmUsuarios::printList(const QString& report) {
    const auto data = reports::prepareReport(context_, report, {}, this);
    if (!data) return;
    (output_ ? output_ : reports::outputDialog())(data, this);
}

// The authorisers window runs modally here; an error while opening it is reported instead of
// leaving this slot.
void TFrmUsuarios::openAuthorisers() {
    ui::guard(this, [&] {
        TFrmCajeros authorisers(context_, this);
        authorisers.exec();
    });
}

// Ignored unless a user is being created or modified. ToggleAlone makes a denied node allowed and
// any other picture denied; an error from permissions_ is reported, and the icons are repainted
// afterwards in every case.
void TFrmUsuarios::changePicture(QTreeWidgetItem* item, int how) {
    if (!item || !treeEditable()) return;
    const int s = item->data(0, kStateIndexRole).toInt();
    ui::guard(this, [&] {
        switch (how) {
        case Toggle:
            permissions_.toggleSubtree(s);
            break;
        case Allow:
            permissions_.setSubtree(s, UserPermissions::Allowed);
            break;
        case Deny:
            permissions_.setSubtree(s, UserPermissions::Denied);
            break;
        default:
            permissions_.setNode(s, permissions_.picture(s) == UserPermissions::Denied
                                        ? UserPermissions::Allowed
                                        : UserPermissions::Denied);
        }
    });
    repaintPictures();
}

void TFrmUsuarios::expanded(QTreeWidgetItem* item) {
    // Reacts only to a second-level item opened by the user; arranging_ keeps the expansions made
    // here from calling this handler or collapsed() again.
    if (arranging_ || !item->parent() || item->parent()->parent()) return;
    // One branch of the modules open at a time; the modules themselves stay open.
    arranging_ = true;
    tree_->collapseAll();
    for (int i = 0; i < tree_->topLevelItemCount(); ++i)
        if (tree_->topLevelItem(i)->isExpanded() || tree_->topLevelItem(i) == item->parent())
            tree_->expandItem(tree_->topLevelItem(i));
    tree_->expandItem(item->parent());
    tree_->expandItem(item);
    arranging_ = false;
}

void TFrmUsuarios::collapsed(QTreeWidgetItem* item) {
    // A module at the top that the user closes is opened again at once; deeper items may close.
    if (arranging_ || item->parent()) return;
    arranging_ = true;
    tree_->expandItem(item);
    arranging_ = false;
}

bool TFrmUsuarios::eventFilter(QObject* watched, QEvent* event) {
    // Focusing the tree while browsing a user starts a modification, so that the key and mouse
    // changes below are accepted.
    if (watched == tree_ && event->type() == QEvent::FocusIn) {
        // Entering the tree edits the user; an administrator's permissions are not edited here.
        const auto user = currentUser();
        if (state_ == State::Navegar && user && !UserAccounts::isAdministrator(user->name))
            setState(State::Modificando);
    } else if (watched == password_ && event->type() == QEvent::FocusIn) {
        startEditing();
    } else if (watched == tree_ && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Only Space, Insert and Delete are consumed; other keys reach the tree for navigation.
        const int how = key == Qt::Key_Space    ? Toggle
                        : key == Qt::Key_Insert ? Allow
                        : key == Qt::Key_Delete ? Deny
                                                : -1;
        if (how >= 0) {
            changePicture(tree_->currentItem(), how);
            return true;
        }
    } else if (watched == tree_->viewport() &&
               (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick)) {
        auto* mouse = static_cast<QMouseEvent*>(event);
        QTreeWidgetItem* item = tree_->itemAt(mouse->position().toPoint());
        // A right click only moves the current item and is consumed; a single left press passes
        // through, and a left double click changes just that node.
        if (mouse->button() == Qt::RightButton) {
            if (item) tree_->setCurrentItem(item);
            return true;
        }
        if (event->type() == QEvent::MouseButtonDblClick && mouse->button() == Qt::LeftButton) {
            changePicture(item, ToggleAlone);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void TFrmUsuarios::keyPressEvent(QKeyEvent* event) {
    // Escape closes the window while browsing, and otherwise cancels the edit and stays open.
    if (event->key() == Qt::Key_Escape) {
        if (state_ == State::Navegar)
            close();
        else
            cancel();
        return;
    }
    QWidget::keyPressEvent(event);
}

void TFrmUsuarios::closeEvent(QCloseEvent* event) {
    // A user being written is saved on closing; a refusal keeps the window open.
    if (treeEditable() && !save()) {
        event->ignore();
        return;
    }
    event->accept();
}

} // namespace app
