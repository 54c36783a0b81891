/*
 * Builds the date-picking dialog: a bold month title between month arrows, a QCalendarWidget with
 * its own navigation bar hidden, and a footer with year arrows, OK and "Cancelar". All four arrows
 * go through shiftMonths, which moves the selected date and the shown page together and then
 * refreshes the title. The calendar's selection and page signals refresh the title too, so it
 * follows mouse and keyboard moves alike. choose() stores the selected date in chosen_ before
 * accept(), and pickDate runs the dialog modally and returns chosen_ only when it was accepted.
 */
#include "platform/ui/TFrmCalendario.h"

#include "platform/numbers/Format.h"

#include <QCalendarWidget>
#include <QDate>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace ui {

namespace {

// Auto-default is turned off so that a focused arrow never becomes the dialog's default button,
// and Enter keeps going to OK; the object name lets the button be found with findChild.
QPushButton* arrow(const QString& text, const QString& hint, const char* name, QWidget* parent) {
    auto* b = new QPushButton(text, parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setToolTip(hint);
    b->setAutoDefault(false);
    return b;
}

} // namespace

TFrmCalendario::TFrmCalendario(QDate initial, QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("TFrmCalendario"));
    setWindowTitle(QStringLiteral("Calendario"));

    auto* layout = new QVBoxLayout(this);

    auto* head = new QHBoxLayout;
    auto* priorMonth = arrow(QStringLiteral("<"), QStringLiteral("Mes Anterior"), "btnMesAnterior", this);
    auto* nextMonth = arrow(QStringLiteral(">"), QStringLiteral("Mes Siguiente"), "btnMesSiguiente", this);
    title_ = new QLabel(this);
    title_->setObjectName(QStringLiteral("lblTitulo"));
    title_->setAlignment(Qt::AlignCenter);
    QFont f = title_->font();
    f.setBold(true);
    // The title is 1.3 times the label's own point size, for example 9 pt becomes 11.7 pt.
    f.setPointSizeF(f.pointSizeF() * 1.3);
    title_->setFont(f);
    head->addWidget(priorMonth);
    head->addWidget(title_, 1);
    head->addWidget(nextMonth);
    layout->addLayout(head);

    calendar_ = new QCalendarWidget(this);
    calendar_->setObjectName(QStringLiteral("calCalendario"));
    calendar_->setFirstDayOfWeek(Qt::Sunday);
    calendar_->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    // The title and the buttons above stand for the calendar's own navigation bar.
    calendar_->setNavigationBarVisible(false);
    // A default-constructed QDate is invalid, so pickDate(QDate()) opens on today.
    calendar_->setSelectedDate(initial.isValid() ? initial : QDate::currentDate());
    layout->addWidget(calendar_, 1);

    auto* foot = new QHBoxLayout;
    auto* years = new QLabel(QStringLiteral("Cambio Años"), this);
    years->setObjectName(QStringLiteral("lblCambioAnos"));
    auto* priorYear = arrow(QStringLiteral("<<"), QStringLiteral("Año Anterior"), "btnAnoAnterior", this);
    auto* nextYear = arrow(QStringLiteral(">>"), QStringLiteral("Año Siguiente"), "btnAnoSiguiente", this);
    auto* yearBox = new QVBoxLayout;
    auto* yearButtons = new QHBoxLayout;
    yearButtons->addWidget(priorYear);
    yearButtons->addWidget(nextYear);
    yearBox->addWidget(years, 0, Qt::AlignHCenter);
    yearBox->addLayout(yearButtons);
    foot->addLayout(yearBox);
    foot->addStretch(1);
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("btnOk"));
    // As the default button, OK also answers Enter pressed anywhere in the dialog, and it goes
    // through choose() like a click does.
    ok->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("Cancelar"), this);
    cancel->setObjectName(QStringLiteral("btnCancelar"));
    foot->addWidget(ok, 0, Qt::AlignBottom);
    foot->addWidget(cancel, 0, Qt::AlignBottom);
    layout->addLayout(foot);

    connect(priorMonth, &QPushButton::clicked, this, [this] { shiftMonths(-1); });
    connect(nextMonth, &QPushButton::clicked, this, [this] { shiftMonths(1); });
    // A year is a shift of twelve months, so "<<" from 15 March 2024 lands on 15 March 2023.
    connect(priorYear, &QPushButton::clicked, this, [this] { shiftMonths(-12); });
    connect(nextYear, &QPushButton::clicked, this, [this] { shiftMonths(12); });
    // Both signals are needed: the title is built from the page shown, which can change without
    // the selection changing and the other way round.
    connect(calendar_, &QCalendarWidget::selectionChanged, this, &TFrmCalendario::refreshTitle);
    connect(calendar_, &QCalendarWidget::currentPageChanged, this, &TFrmCalendario::refreshTitle);
    // Double-clicking a day, or pressing Enter on it, chooses it just as OK does.
    connect(calendar_, &QCalendarWidget::activated, this, &TFrmCalendario::choose);
    connect(ok, &QPushButton::clicked, this, &TFrmCalendario::choose);
    // reject() leaves chosen_ empty, so pickDate returns nothing.
    connect(cancel, &QPushButton::clicked, this, &TFrmCalendario::reject);
    // Sets the title before the dialog is first shown.
    refreshTitle();
}

QString TFrmCalendario::title() const {
    return title_->text();
}

// The page is set explicitly to the new date's month and the title refreshed directly, so both
// match the new day, for example 31 March 2024 with -1 gives 29 February 2024 on the February 2024
// page.
void TFrmCalendario::shiftMonths(int months) {
    // QDate cuts the day to the new month's length: 29 February a year on is 28 February.
    const QDate d = calendar_->selectedDate().addMonths(months);
    calendar_->setSelectedDate(d);
    calendar_->setCurrentPage(d.year(), d.month());
    refreshTitle();
}

// chosen_ is set before accept(), so it already holds the day when exec() returns Accepted.
void TFrmCalendario::choose() {
    chosen_ = calendar_->selectedDate();
    accept();
}

// Giving the calendar focus on show lets the arrow keys move the day straight away.
void TFrmCalendario::showEvent(QShowEvent* event) {
    refreshTitle();
    calendar_->setFocus();
    QDialog::showEvent(event);
}

// Built from day 1 of the page shown, not from the selected date, so paging through months without
// picking a day still updates the title.
void TFrmCalendario::refreshTitle() {
    title_->setText(numbers::formatDate(QDate(calendar_->yearShown(), calendar_->monthShown(), 1),
                                        QStringLiteral("mmmm, yyyy")));
}

// In this file accept() is only reached through choose(), so an Accepted result always has chosen_
// set.
std::optional<QDate> pickDate(QDate initial, QWidget* parent) {
    TFrmCalendario calendar(initial, parent);
    if (calendar.exec() != QDialog::Accepted) return std::nullopt;
    return calendar.chosen();
}

} // namespace ui
