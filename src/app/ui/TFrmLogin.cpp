/*
 * A modal login that drives LoginFlow one step at a time. Leaving the user field, or pressing
 * Enter in it, calls checkUser; the password field then calls checkPassword. An accepted password
 * locks both fields and enables "&OK" and "&CAMBIAR CLAVE"; the change group then calls
 * confirmNewPassword. Each showing resets the flow and the fields. checking_ stops focus moves
 * made by a check from starting another check through the event filter.
 */
#include "app/ui/TFrmLogin.h"

#include "platform/ui/AppExit.h"
#include "platform/ui/Guard.h"
#include "platform/ui/Messages.h"

#include <QFocusEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QVBoxLayout>

namespace app {

namespace {

// Builds a named line edit with a tooltip and, when secret, masked echo.
QLineEdit* field(QWidget* parent, const char* name, const char* hint, bool secret) {
    auto* e = new QLineEdit(parent);
    e->setObjectName(QString::fromLatin1(name));
    e->setToolTip(QString::fromUtf8(hint));
    if (secret) e->setEchoMode(QLineEdit::Password);
    return e;
}

// A focus change caused by a message box or by switching windows is not the user leaving the field.
bool userLeftField(QEvent* event) {
    // Example: Tab or a mouse click elsewhere counts as leaving; a message box taking focus
    // (ActiveWindowFocusReason) or a popup does not.
    if (event->type() != QEvent::FocusOut) return false;
    const Qt::FocusReason r = static_cast<QFocusEvent*>(event)->reason();
    return r != Qt::ActiveWindowFocusReason && r != Qt::PopupFocusReason;
}

} // namespace

TFrmLogin::TFrmLogin(db::Session& session, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), flow_(session) {
    setObjectName(QStringLiteral("TFrmLogin"));
    setWindowTitle(QStringLiteral("LOGIN"));
    setModal(true);

    login_ = field(this, "edtLogin", "Teclee el codigo del Usuario", false);
    login_->setMaxLength(30);
    password_ = field(this, "edtPassword", "Digita La Clave", true);
    ok_ = new QPushButton(QStringLiteral("&OK"), this);
    ok_->setObjectName(QStringLiteral("btnOk"));
    ok_->setToolTip(QStringLiteral("Entrar al Sistema Autorizado"));
    change_ = new QPushButton(QStringLiteral("&CAMBIAR CLAVE"), this);
    change_->setObjectName(QStringLiteral("btnCambiarClave"));
    change_->setToolTip(QStringLiteral("Para Cambiar La Clave de Usuario"));
    // With autoDefault off, Enter in a line edit presses no button and reaches the returnPressed
    // and event-filter handlers instead.
    for (QPushButton* b : {ok_, change_})
        b->setAutoDefault(false);

    changeGroup_ = new QGroupBox(QStringLiteral("Cambio de Clave"), this);
    changeGroup_->setObjectName(QStringLiteral("grpCambioClave"));
    newPassword_ = field(changeGroup_, "edtNuevaClave", "Nueva clave", true);
    confirmation_ = field(changeGroup_, "edtConfirmacion", "Confirme la nueva clave", true);
    // The column holds 20 characters; longer passwords cannot be typed.
    newPassword_->setMaxLength(LoginFlow::kPasswordLength);
    confirmation_->setMaxLength(LoginFlow::kPasswordLength);
    auto* changeForm = new QFormLayout(changeGroup_);
    changeForm->addRow(QStringLiteral("Nueva"), newPassword_);
    changeForm->addRow(QStringLiteral("Confirmación"), confirmation_);

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("LOGIN"), login_);
    form->addRow(QStringLiteral("PASSWORD"), password_);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(ok_);
    buttons->addWidget(change_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttons);
    layout->addWidget(changeGroup_);
    // A fixed size constraint makes the dialog grow and shrink as the change group is shown and
    // hidden.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    for (QLineEdit* e : {login_, password_, newPassword_, confirmation_})
        e->installEventFilter(this);
    connect(login_, &QLineEdit::returnPressed, this, &TFrmLogin::checkUser);
    connect(password_, &QLineEdit::returnPressed, this, &TFrmLogin::checkPassword);
    // "&OK" only accepts the dialog; the caller reads the outcome from flow_.accepted(), not from
    // the dialog's result.
    connect(ok_, &QPushButton::clicked, this, &QDialog::accept);
    connect(change_, &QPushButton::clicked, this, &TFrmLogin::startChange);
    resetState();
}

// Returns to the first step: the flow is reset, both fields are cleared and unlocked, "&OK" and
// the change button are disabled, and the change group is emptied and hidden.
void TFrmLogin::resetState() {
    flow_.reset();
    login_->clear();
    password_->clear();
    lockFields(false);
    ok_->setDefault(false);
    ok_->setEnabled(false);
    change_->setEnabled(false);
    changeGroup_->hide();
    changeGroup_->setEnabled(false);
    newPassword_->clear();
    confirmation_->clear();
}

// Resetting on each showing keeps an earlier acceptance or typed text from carrying over. Focus is
// set after the base class has shown the dialog.
void TFrmLogin::showEvent(QShowEvent* event) {
    resetState();
    QDialog::showEvent(event);
    login_->setFocus();
}

bool TFrmLogin::eventFilter(QObject* watched, QEvent* event) {
    // Enter in the change group moves on or confirms, and goes no further: once the password was
    // accepted "&OK" is the default button, and a refused or mistyped change must leave the dialog open
    // for another try.
    if (event->type() == QEvent::KeyPress && (watched == newPassword_ || watched == confirmation_)) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            if (watched == newPassword_)
                confirmation_->setFocus();
            else
                checkConfirmation();
            // Returning true swallows the key, so the default "&OK" never sees it.
            return true;
        }
    }
    // A check moves the focus itself; that move is not the user leaving the field again.
    if (!checking_ && userLeftField(event)) {
        if (watched == login_ && !flow_.accepted())
            checkUser();
        else if (watched == password_ && !flow_.accepted())
            checkPassword();
        else if (watched == confirmation_ && changeGroup_->isEnabled())
            checkConfirmation();
    }
    return QDialog::eventFilter(watched, event);
}

// Shows the error, then asks the application to exit with code 1.
void TFrmLogin::tooManyAttempts() {
    ui::Messages::current().error(this, LoginFlow::tooManyAttemptsText());
    ui::AppExit::request(1);
}

void TFrmLogin::checkUser() {
    // The rollback puts checking_ back to false on every return path.
    const QScopedValueRollback<bool> busy(checking_, true);
    LoginFlow::Outcome outcome{};
    // The database's refusal is told in its own words; the user may type the name again.
    if (!ui::guard(this, [&] { outcome = flow_.checkUser(login_->text()); })) {
        login_->setFocus();
        return;
    }
    switch (outcome) {
    case LoginFlow::Outcome::TooManyAttempts:
        tooManyAttempts();
        break;
    case LoginFlow::Outcome::UserFound:
        password_->setFocus();
        break;
    // Any other outcome is told as an unknown user, and the name may be typed again.
    default:
        ui::Messages::current().warning(this, LoginFlow::userMissingText());
        login_->setFocus();
        break;
    }
}

void TFrmLogin::checkPassword() {
    const QScopedValueRollback<bool> busy(checking_, true);
    // This check is not guarded, so a database error here is not caught in this method.
    switch (flow_.checkPassword(password_->text())) {
    case LoginFlow::Outcome::TooManyAttempts:
        tooManyAttempts();
        break;
    case LoginFlow::Outcome::PasswordAccepted:
        ok_->setEnabled(true);
        change_->setEnabled(true);
        // Enter now closes the dialog, wherever the focus went when the fields were locked.
        ok_->setDefault(true);
        // Locking disables both fields, so focus leaves them; "&OK" takes it next.
        lockFields(true);
        ok_->setFocus();
        break;
    default:
        ui::Messages::current().warning(this, LoginFlow::passwordWrongText());
        password_->setFocus();
        break;
    }
}

// Locked fields are disabled and grey; unlocked ones are enabled and white.
void TFrmLogin::lockFields(bool locked) {
    for (QLineEdit* e : {login_, password_}) {
        e->setEnabled(!locked);
        e->setStyleSheet(locked ? QStringLiteral("background: silver;")
                                : QStringLiteral("background: white;"));
    }
}

// Opens the change group; it is reachable only after the password was accepted, since the button
// was disabled until then.
void TFrmLogin::startChange() {
    changeGroup_->show();
    changeGroup_->setEnabled(true);
    newPassword_->setFocus();
}

void TFrmLogin::checkConfirmation() {
    const QScopedValueRollback<bool> busy(checking_, true);
    // Disables and hides the change group and returns focus to "&OK".
    auto closeGroup = [this] {
        changeGroup_->setEnabled(false);
        changeGroup_->hide();
        ok_->setFocus();
    };
    LoginFlow::Outcome outcome{};
    // A refused change (another workstation holds the user's row) is told and may be confirmed again.
    if (!ui::guard(
            this, [&] { outcome = flow_.confirmNewPassword(newPassword_->text(), confirmation_->text()); })) {
        confirmation_->setFocus();
        return;
    }
    switch (outcome) {
    // Too many attempts while changing only closes the group; the login stays accepted and the
    // program keeps running.
    case LoginFlow::Outcome::TooManyAttempts:
        ui::Messages::current().error(this, LoginFlow::tooManyAttemptsText());
        closeGroup();
        break;
    case LoginFlow::Outcome::PasswordChanged:
        closeGroup();
        // Disabling the button allows one change per showing.
        change_->setEnabled(false);
        break;
    default:
        // PasswordTooLong gets its own message; any other outcome is told as a confirmation that
        // differs. Both fields are then cleared for a new try.
        ui::Messages::current().warning(this, outcome == LoginFlow::Outcome::PasswordTooLong
                                                  ? LoginFlow::passwordTooLongText()
                                                  : LoginFlow::confirmationDiffersText());
        newPassword_->clear();
        confirmation_->clear();
        newPassword_->setFocus();
        break;
    }
}

} // namespace app
