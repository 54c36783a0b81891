/*
 * Checks the calendar dialog offscreen: how it opens, how the month and year buttons move the
 * selected date and the title, and what each way of closing it leaves in the shared lookup result.
 * Every widget is found by its object name, so renaming a child of the dialog breaks these tests.
 * The last test runs the dialog modally and sets the date from inside the modal loop before
 * closing it. The shared lookup result is reset before each closing, so each one is checked on its
 * own.
 */
#include "master/ui/lookup/TFrmCalendario.h"
#include "master/ui/lookup/LookupResults.h"
#include "support/Widgets.h"

#include <QCalendarWidget>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

namespace {

using master::lookupResults;
using master::TFrmCalendario;
using test::click;

// Reads the title label. findChild gives null when no child has that name, and the dereference
// would then crash instead of failing the test.
QString title(QWidget& d) {
    return d.findChild<QLabel*>(QStringLiteral("lblTitulo"))->text();
}

// Gives null when the dialog has no calendar of that name; every caller dereferences the result
// directly.
QCalendarWidget* calendar(QWidget& d) {
    return d.findChild<QCalendarWidget*>(QStringLiteral("calCalendario"));
}

TEST(TFrmCalendarioTest, OpensOnTodayWithWeeksFromSunday) {
    // Today is read before and after the dialog is built. If the date changes between the two
    // reads, for example at midnight, the test still passes.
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
}

TEST(TFrmCalendarioTest, TitleFollowsTheButtonsAndTheDayIsCutToTheMonth) {
    TFrmCalendario d;
    d.show();
    // 31 January is chosen on purpose: moving by a month or a year must then cut the day to fit a
    // shorter month.
    calendar(d)->setSelectedDate(QDate(2024, 1, 31));
    EXPECT_EQ(QStringLiteral("enero, 2024"), title(d));
    struct Step {
        const char* button;
        QDate date;
        QString title;
    };
    // The steps run in order on one dialog, so each starts from the date the previous one left.
    // Worked: 31 Jan 2024 plus a month gives 29 Feb 2024, a leap year. Plus a year gives 28 Feb
    // 2025. From then on the day stays 28, even in months that have more days.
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
    EXPECT_EQ(QStringLiteral("marzo, 2024"), title(d));
}

TEST(TFrmCalendarioTest, OkTakesTheHighlightedDayAndCancelKeepsThePrevious) {
    const QDate previous(2023, 5, 1);
    struct Way {
        const char* name;
        std::function<void(TFrmCalendario&)> close;
        int result;
        QDate date;
    };
    const std::vector<Way> ways{
        {"Cancelar", [](TFrmCalendario& d) { click(d, "btnCancelar"); }, QDialog::Rejected, previous},
        {"Esc", [](TFrmCalendario& d) { QTest::keyClick(calendar(d), Qt::Key_Escape); }, QDialog::Rejected,
         previous},
        {"close box", [](TFrmCalendario& d) { d.close(); }, QDialog::Rejected, previous},
        {"OK", [](TFrmCalendario& d) { click(d, "btnOk"); }, QDialog::Accepted, QDate(2024, 2, 29)},
    };
    for (const Way& w : ways) {
        // With the result reset to 1 May 2023, a way that leaves it alone shows that date. Only OK
        // replaces it with the highlighted 29 Feb 2024.
        lookupResults().date = previous;
        SCOPED_TRACE(w.name);
        TFrmCalendario d;
        EXPECT_EQ(w.result, test::runModal(d,
                                           [&](QDialog&) {
                                               // The date is set inside the callback, while the
                                               // dialog is already running modally, so the way of
                                               // closing acts on a live dialog.
                                               calendar(d)->setSelectedDate(QDate(2024, 2, 29));
                                               w.close(d);
                                           }))
            << w.name;
        EXPECT_EQ(w.date, lookupResults().date) << w.name;
    }
}

} // namespace
