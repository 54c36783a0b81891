/*
 * Drives the calendar dialog through its month and year buttons, its calendar widget and each way
 * of closing it, then reads back the title, the selection and the result. The helpers find child
 * widgets by object name, so renaming a widget in the dialog breaks these tests. The last test
 * closes each dialog twice, once built here and once through pickDate, and expects both to agree.
 */
#include "platform/ui/TFrmCalendario.h"
#include "support/Widgets.h"

#include <QCalendarWidget>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

namespace {

using test::click;
using ui::TFrmCalendario;

QString title(QWidget& d) {
    return d.findChild<QLabel*>(QStringLiteral("lblTitulo"))->text();
}

QCalendarWidget* calendar(QWidget& d) {
    return d.findChild<QCalendarWidget*>(QStringLiteral("calCalendario"));
}

TEST(TFrmCalendarioTest, OpensOnTodayWithWeeksFromSunday) {
    // Today is read on both sides of construction so that a run crossing midnight still passes.
    const QDate before = QDate::currentDate();
    TFrmCalendario d;
    const QDate after = QDate::currentDate();
    EXPECT_EQ(QStringLiteral("Calendario"), d.windowTitle());
    const QDate shown = calendar(d)->selectedDate();
    EXPECT_TRUE(shown == before || shown == after) << shown.toString(Qt::ISODate).toStdString();
    EXPECT_EQ(Qt::Sunday, calendar(d)->firstDayOfWeek());
    EXPECT_EQ(QStringLiteral("Mes Anterior"), d.findChild<QPushButton*>("btnMesAnterior")->toolTip());
    EXPECT_EQ(QStringLiteral("Mes Siguiente"), d.findChild<QPushButton*>("btnMesSiguiente")->toolTip());
    EXPECT_EQ(QStringLiteral("Cambio Años"), d.findChild<QLabel*>("lblCambioAnos")->text());

    // Given a day, it opens on that day and its month.
    TFrmCalendario on(QDate(2023, 5, 1));
    EXPECT_EQ(QDate(2023, 5, 1), calendar(on)->selectedDate());
    // The title is the Spanish month name, a comma and the year.
    EXPECT_EQ(QStringLiteral("mayo, 2023"), on.title());
}

TEST(TFrmCalendarioTest, TitleFollowsTheButtonsAndTheDayIsCutToTheMonth) {
    TFrmCalendario d;
    d.show();
    calendar(d)->setSelectedDate(QDate(2024, 1, 31));
    EXPECT_EQ(QStringLiteral("enero, 2024"), title(d));
    struct Step {
        const char* button;
        QDate date;
        QString title;
    };
    // Each step starts from the previous date: 31 January 2024 becomes 29 February in the leap
    // year, then 28 February 2025, and from then on the day stays 28 rather than going back to 31.
    const std::vector<Step> steps{
        {"btnMesSiguiente", QDate(2024, 2, 29), "febrero, 2024"},
        {"btnAnoSiguiente", QDate(2025, 2, 28), "febrero, 2025"},
        {"btnMesAnterior", QDate(2025, 1, 28), "enero, 2025"},
        {"btnAnoAnterior", QDate(2024, 1, 28), "enero, 2024"},
        {"btnMesAnterior", QDate(2023, 12, 28), "diciembre, 2023"},
        {"btnMesSiguiente", QDate(2024, 1, 28), "enero, 2024"},
    };
    for (const Step& s : steps) {
        click(d, s.button);
        EXPECT_EQ(s.date, calendar(d)->selectedDate()) << s.button;
        EXPECT_EQ(s.title, title(d)) << s.button;
    }
    // A day of another month, picked in the calendar, shows that month.
    calendar(d)->setSelectedDate(QDate(2024, 3, 2));
    // Picking a day directly, without the buttons, must update the title too.
    EXPECT_EQ(QStringLiteral("marzo, 2024"), title(d));
}

TEST(TFrmCalendarioTest, OkTakesTheHighlightedDayAndCancelTakesNothing) {
    // The dialog opens on a day other than the one picked, which shows that OK returns the
    // highlighted day and not the opening one.
    const QDate opening(2023, 5, 1);
    struct Way {
        const char* name;
        std::function<void(QDialog&)> close;
        int result;
        std::optional<QDate> date;
    };
    const std::vector<Way> ways{
        {"Cancelar", [](QDialog& d) { click(d, "btnCancelar"); }, QDialog::Rejected, std::nullopt},
        {"Esc", [](QDialog& d) { QTest::keyClick(calendar(d), Qt::Key_Escape); }, QDialog::Rejected,
         std::nullopt},
        {"close box", [](QDialog& d) { d.close(); }, QDialog::Rejected, std::nullopt},
        {"OK", [](QDialog& d) { click(d, "btnOk"); }, QDialog::Accepted, QDate(2024, 2, 29)},
    };
    for (const Way& w : ways) {
        // One action serves both the built dialog and pickDate, so both paths pick 29 February
        // before closing.
        const auto act = [&](QDialog& d) {
            calendar(d)->setSelectedDate(QDate(2024, 2, 29));
            w.close(d);
        };
        // A new dialog is built for each way so that no result from an earlier way carries over.
        TFrmCalendario d(opening);
        EXPECT_EQ(w.result, test::execWith(d, act)) << w.name;
        EXPECT_EQ(w.date, d.chosen()) << w.name;
        // pickDate is expected to match chosen(): the day on OK, nothing otherwise.
        EXPECT_EQ(w.date, test::withModal(act, [&] { return ui::pickDate(opening); })) << w.name;
    }
}

} // namespace
