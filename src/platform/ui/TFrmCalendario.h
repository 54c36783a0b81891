#pragma once
// The calendar a work window opens to pick a date: a month with weeks from Sunday, opening on the
// given day (today when none), its month and year as the title, buttons a month and a year back and
// forth (keeping the day, cut to the new month's length), OK and "Cancelar". OK takes the highlighted
// day and returns Accepted; "Cancelar", Esc and the close box take nothing.

#include <QDate>
#include <QDialog>
#include <optional>

class QCalendarWidget;
class QLabel;

namespace ui {

class TFrmCalendario : public QDialog {
    Q_OBJECT
  public:
    explicit TFrmCalendario(QDate initial = {}, QWidget* parent = nullptr);

    QCalendarWidget* calendar() const { return calendar_; }
    // The shown month as "enero, 2024".
    QString title() const;
    // Moves the highlighted day by whole months, as the month and year buttons do.
    void shiftMonths(int months);
    void choose();
    // The day choose() took; nothing before that.
    const std::optional<QDate>& chosen() const { return chosen_; }

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    void refreshTitle();

    QCalendarWidget* calendar_ = nullptr;
    QLabel* title_ = nullptr;
    std::optional<QDate> chosen_;
};

// Shows the calendar on `initial` (today when null) and returns the day chosen with OK, or nothing
// when the user cancelled.
std::optional<QDate> pickDate(QDate initial, QWidget* parent = nullptr);

} // namespace ui
