#pragma once
// Every message box of the program goes through this interface: windows call it, the desktop
// implementation shows modal boxes, and tests install a recorder that keeps the texts and answers
// questions from a script instead of blocking.

#include <QString>
#include <QStringList>
#include <deque>
#include <exception>
#include <memory>
#include <optional>

class QWidget;

namespace ui {

class Messages {
  public:
    virtual ~Messages() = default;
    virtual void information(QWidget* parent, const QString& text) = 0;
    virtual void warning(QWidget* parent, const QString& text) = 0;
    virtual void error(QWidget* parent, const QString& text) = 0;
    // A Yes/No question; true for Yes.
    virtual bool confirm(QWidget* parent, const QString& text) = 0;
    // A question with its own answers: the index of the one chosen. The first is the default; the
    // last is what Esc or closing the box answers, so it must be the one that changes nothing.
    virtual int ask(QWidget* parent, const QString& text, const QStringList& choices) = 0;
    // One line of text asked under `title` with `label`; nullopt when the user cancels.
    virtual std::optional<QString> askText(QWidget* parent, const QString& title, const QString& label,
                                           const QString& initial = {}) = 0;

    // The messages every window uses; the desktop implementation unless a test replaced it.
    static Messages& current();
    // Installs a replacement and returns the previous one (nullptr restores the desktop boxes).
    static std::unique_ptr<Messages> install(std::unique_ptr<Messages> messages);
};

// Shows QMessageBox dialogs with the application's title.
class DesktopMessages : public Messages {
  public:
    void information(QWidget* parent, const QString& text) override;
    void warning(QWidget* parent, const QString& text) override;
    void error(QWidget* parent, const QString& text) override;
    bool confirm(QWidget* parent, const QString& text) override;
    int ask(QWidget* parent, const QString& text, const QStringList& choices) override;
    std::optional<QString> askText(QWidget* parent, const QString& title, const QString& label,
                                   const QString& initial) override;
};

// Keeps every text shown; questions take their answers from `answers` in order (No when empty),
// questions with their own answers from `choices` (the last answer, the one that changes nothing,
// when empty), and the texts asked for from `texts` in order (a cancel when empty), keeping the
// labels asked in `asked`.
class RecordingMessages : public Messages {
  public:
    QStringList shown;
    std::deque<bool> answers;
    std::deque<int> choices;
    std::deque<QString> texts;
    QStringList asked;

    void information(QWidget*, const QString& text) override { shown << text; }
    void warning(QWidget*, const QString& text) override { shown << text; }
    void error(QWidget*, const QString& text) override { shown << text; }
    bool confirm(QWidget*, const QString& text) override;
    int ask(QWidget*, const QString& text, const QStringList& choices) override;
    std::optional<QString> askText(QWidget*, const QString& title, const QString& label,
                                   const QString& initial) override;
};

// A fault of the program (a broken invariant, not the user's input or the database's refusal): logged
// with its detail and shown in Spanish, with the detail for support.
void showInternalError(QWidget* parent, const std::exception& fault);
inline const QString kInternalError =
    QStringLiteral("Error interno del programa. Informe a soporte este detalle:\n%1");
// What an option whose window is not part of this installation yet says when it is chosen.
inline const QString kNotInstalled = QStringLiteral("Esta opción todavía no está instalada");

// Installs a RecordingMessages for the lifetime of a scope (tests).
class ScopedRecordingMessages {
  public:
    ScopedRecordingMessages();
    ~ScopedRecordingMessages();
    RecordingMessages& operator*() { return *recorder_; }
    RecordingMessages* operator->() { return recorder_; }

  private:
    RecordingMessages* recorder_;
    std::unique_ptr<Messages> previous_;
};

} // namespace ui
