/*
 * Keeps one replaceable Messages object for the whole program, the desktop boxes unless something
 * was installed in its place. DesktopMessages shows modal QMessageBox and QInputDialog boxes
 * titled with the application's display name. RecordingMessages shows nothing: it records every
 * text and takes its answers from queues filled beforehand. ScopedRecordingMessages installs a
 * recorder when it is built and puts the previous object back when it is destroyed.
 */
#include "platform/ui/Messages.h"

#include <QApplication>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QtGlobal>
#include <algorithm>
#include <vector>

namespace ui {

namespace {
// Built on first use. install() swaps what it holds, so current() always returns whatever was
// installed last.
std::unique_ptr<Messages>& slot() {
    static std::unique_ptr<Messages> instance = std::make_unique<DesktopMessages>();
    return instance;
}
QString title() {
    return QApplication::applicationDisplayName();
}
} // namespace

Messages& Messages::current() {
    return *slot();
}

std::unique_ptr<Messages> Messages::install(std::unique_ptr<Messages> messages) {
    auto previous = std::move(slot());
    // A null argument installs a fresh DesktopMessages, so the slot is never empty and current()
    // may dereference it without a check.
    slot() = messages ? std::move(messages) : std::make_unique<DesktopMessages>();
    return previous;
}

void showInternalError(QWidget* parent, const std::exception& fault) {
    const QString detail = QString::fromUtf8(fault.what());
    // The full detail goes to the log before the modal box is shown.
    qCritical("Error interno: %s", qPrintable(detail));
    Messages::current().error(parent, kInternalError.arg(detail));
}

void DesktopMessages::information(QWidget* parent, const QString& text) {
    QMessageBox::information(parent, title(), text);
}
void DesktopMessages::warning(QWidget* parent, const QString& text) {
    QMessageBox::warning(parent, title(), text);
}
void DesktopMessages::error(QWidget* parent, const QString& text) {
    QMessageBox::critical(parent, title(), text);
}
bool DesktopMessages::confirm(QWidget* parent, const QString& text) {
    return QMessageBox::question(parent, title(), text, QMessageBox::Yes | QMessageBox::No,
                                 QMessageBox::No) == QMessageBox::Yes;
}

int DesktopMessages::ask(QWidget* parent, const QString& text, const QStringList& choices) {
    QMessageBox box(QMessageBox::Question, title(), text, QMessageBox::NoButton, parent);
    std::vector<QAbstractButton*> buttons;
    for (const QString& choice : choices)
        buttons.push_back(box.addButton(choice, QMessageBox::ActionRole));
    // With no choices there is no box to show, so the answer is -1.
    if (buttons.empty()) return -1;
    box.setDefaultButton(static_cast<QPushButton*>(buttons.front()));
    // Esc answers the last choice, which the interface requires to be the one that changes
    // nothing.
    box.setEscapeButton(buttons.back());
    box.exec();
    const auto chosen = std::find(buttons.begin(), buttons.end(), box.clickedButton());
    // A box closed without any of the buttons answers the last choice, like Esc. With "Grabar",
    // "Descartar" and "Seguir editando", a click on "Descartar" gives 1 and closing the box gives
    // 2.
    return chosen == buttons.end() ? int(buttons.size()) - 1 : int(chosen - buttons.begin());
}

std::optional<QString> DesktopMessages::askText(QWidget* parent, const QString& title, const QString& label,
                                                const QString& initial) {
    bool ok = false;
    const QString text = QInputDialog::getText(parent, title, label, QLineEdit::Normal, initial, &ok);
    // Only a cancel gives nullopt; an accepted empty line is returned as an empty string.
    if (!ok) return std::nullopt;
    return text;
}

std::optional<QString> RecordingMessages::askText(QWidget*, const QString&, const QString& label,
                                                  const QString&) {
    // The label is recorded even when no text is queued and the answer is a cancel.
    asked << label;
    if (texts.empty()) return std::nullopt;
    QString text = texts.front();
    texts.pop_front();
    return text;
}

bool RecordingMessages::confirm(QWidget*, const QString& text) {
    shown << text;
    if (answers.empty()) return false;
    const bool a = answers.front();
    answers.pop_front();
    return a;
}

int RecordingMessages::ask(QWidget*, const QString& text, const QStringList& options) {
    shown << text;
    // An empty queue answers the last index, as Esc does on the desktop; with no options this
    // gives -1, like the desktop box.
    if (choices.empty()) return int(options.size()) - 1;
    const int chosen = choices.front();
    choices.pop_front();
    return chosen;
}

ScopedRecordingMessages::ScopedRecordingMessages() {
    auto rec = std::make_unique<RecordingMessages>();
    // The raw pointer is taken before ownership moves into the slot, and it stays valid until the
    // destructor installs the previous object.
    recorder_ = rec.get();
    previous_ = Messages::install(std::move(rec));
}

ScopedRecordingMessages::~ScopedRecordingMessages() {
    Messages::install(std::move(previous_));
}

} // namespace ui
