// Programs 100 and 213 and the "Reportes" list offscreen: the period list follows the kind, each button
// prints its report with the window's choices and records the run, a leaf previews its report; the
// report hub opens 213 by its number.

#include "budget/ui/BudgetReportWindows.h"
#include "budget/reports/BudgetReports.h"
#include "budget/ui/BudgetPrograms.h"
#include "budget/ui/TFrmInformes.h"
#include "budget/ui/TFrmInformesPptovsCompras.h"
#include "platform/report/Registry.h"
#include "platform/ui/Messages.h"
#include "platform/ui/ProgramDispatcher.h"
#include "reports/ui/TFrmInformesGenerales.h"
#include "support/BudgetReportsFixture.h"
#include "support/TestDatabase.h"
#include "support/Widgets.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace {

class BudgetReportWindows : public ::testing::Test {
  protected:
    test::TestDatabase tdb;
    db::Session& s = tdb.session();
    report::Registry registry;
    ui::ScopedRecordingMessages messages;
    std::vector<std::shared_ptr<const report::ReportData>> printed;

    void SetUp() override {
        budget::registerReports(registry);
        test::seedBudgetReports(s);
    }
    ui::WindowContext context() { return {s, registry}; }
    budget::BudgetReportOutput capture() {
        return [this](std::shared_ptr<const report::ReportData> data, QWidget*) { printed.push_back(data); };
    }
    template <typename T> static T* child(QWidget& w, const char* name) {
        T* c = w.findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(nullptr, c) << name;
        return c;
    }
};

// The period list numbers its entries from 1: monthly gives 12, weekly 53 and fortnightly 24.
// Index 7 reads "8" before and after the switch to weekly, so the chosen index is kept across a
// change of kind while it still fits the new list.
TEST_F(BudgetReportWindows, PeriodListFollowsTheKind) {
    budget::TFrmInformes w(context(), nullptr, capture());
    EXPECT_EQ(QStringLiteral("Informes Movimiento Vs Presupuesto"), w.windowTitle());
    auto* period = child<QComboBox>(w, "cmbPeriodo");
    EXPECT_TRUE(child<QRadioButton>(w, "rbMensual")->isChecked());
    EXPECT_EQ(12, period->count());
    EXPECT_EQ(QStringLiteral("1"), period->currentText());
    period->setCurrentIndex(7);
    child<QRadioButton>(w, "rbSemanal")->setChecked(true);
    EXPECT_EQ(53, period->count());
    EXPECT_EQ(QStringLiteral("8"), period->currentText());
    child<QRadioButton>(w, "rbQuincenal")->setChecked(true);
    EXPECT_EQ(24, period->count());
}

// A button prints its report for the chosen company, year, kind and period and records the run; a
// weekly period the calendar lacks is refused in the calendar's words and records nothing.
TEST_F(BudgetReportWindows, ButtonsPrintAndRecordTheRun) {
    budget::TFrmInformes w(context(), nullptr, capture());
    auto* company = child<QComboBox>(w, "cmbEmpresa");
    company->setCurrentIndex(company->findData(QStringLiteral("01")));
    child<QSpinBox>(w, "edtVigencia")->setValue(2025);
    child<QRadioButton>(w, "rbQuincenal")->setChecked(true);
    // Index 3 of the fortnightly list is period 4. It is passed as PERIODO 4, and its run is
    // recorded with the fortnight's dates, 16 to 28 February 2025.
    child<QComboBox>(w, "cmbPeriodo")->setCurrentIndex(3);
    child<QPushButton>(w, "btn-ppto-productos-cc")->click();
    ASSERT_EQ(1u, printed.size()) << messages->shown.join('\n').toStdString();
    EXPECT_EQ(budget::reportNames::kItemsByCentre, printed.back()->definition().name);
    EXPECT_EQ(QStringLiteral("Q"), printed.back()->parameters().value("TIPO").toString());
    EXPECT_EQ(4, printed.back()->parameters().value("PERIODO").toInt());
    // The break box is not touched here, and the report gets ROMPIMIENTO "N".
    EXPECT_EQ(QStringLiteral("N"), printed.back()->parameters().value("ROMPIMIENTO").toString());
    const auto row =
        s.first("SELECT ANO, FECHAINICIAL, FECHAFINAL FROM PRODUCTOSPPTOCONTROL WHERE EMPRESA = '01'");
    ASSERT_TRUE(row);
    EXPECT_EQ(QDate(2025, 2, 16), (*row)["FECHAINICIAL"].toDate());
    EXPECT_EQ(QDate(2025, 2, 28), (*row)["FECHAFINAL"].toDate());

    child<QRadioButton>(w, "rbSemanal")->setChecked(true);
    // Index 29 is weekly period 30, which the seeded calendar lacks for 01 2025. The refusal's
    // text is shown as the message, nothing more is printed, and the recorded dates stay those of
    // the fortnight run.
    child<QComboBox>(w, "cmbPeriodo")->setCurrentIndex(29);
    child<QPushButton>(w, "btn-ppto-costos")->click();
    EXPECT_EQ(1u, printed.size());
    ASSERT_FALSE(messages->shown.isEmpty());
    EXPECT_EQ(QStringLiteral("El periodo 30 no existe en el calendario de 01 2025"), messages->shown.back());
    EXPECT_EQ(QDate(2025, 2, 16),
              s.scalar("SELECT FECHAINICIAL FROM PRODUCTOSPPTOCONTROL WHERE EMPRESA = '01'").toDate());
}

// The "Reportes" tree has 4 branches holding 14 leaves in all. Opening a branch prints nothing,
// while a leaf hands its report to the output. The detail count of 2 comes from the fixture's
// seeded rows.
TEST_F(BudgetReportWindows, ReportsLeafPreviewsItsReport) {
    budget::TFrmPresupuestoReportes w(context(), nullptr, QStringLiteral("01"), 2025, capture());
    auto* tree = child<QTreeWidget>(w, "tvReportes");
    ASSERT_EQ(4, tree->topLevelItemCount());
    int leaves = 0;
    for (int i = 0; i < tree->topLevelItemCount(); ++i)
        leaves += tree->topLevelItem(i)->childCount();
    EXPECT_EQ(14, leaves);
    QTreeWidgetItem* branch = tree->topLevelItem(1);
    EXPECT_EQ(QStringLiteral("Informe Valorizado de Materiales Por Centro de Costos"), branch->text(0));
    w.open(branch);
    EXPECT_TRUE(printed.empty());
    QTreeWidgetItem* leaf = branch->child(3);
    EXPECT_EQ(QStringLiteral("Quincenal Resumen"), leaf->text(0));
    // The signal is emitted directly, as a double click on the leaf would emit it.
    emit tree->itemDoubleClicked(leaf, 0);
    ASSERT_EQ(1u, printed.size()) << messages->shown.join('\n').toStdString();
    EXPECT_EQ(QStringLiteral("ppto-cl2r"), printed.back()->definition().name);
    EXPECT_EQ(2025, printed.back()->parameters().value("ANO").toInt());
    EXPECT_EQ(2, printed.back()->detailCount());
}

// Program 213: program 100's fields with the one report; it prints purchases against the budget for
// the window's choices and records the run.
TEST_F(BudgetReportWindows, PurchasesWindowPrintsAndRecordsTheRun) {
    // The purchases window shows only its report button and "&Salir", and it hides the break box.
    budget::TFrmInformesPptovsCompras w(context(), nullptr, capture());
    EXPECT_EQ(QStringLiteral("Informes Compras Vs Presupuesto"), w.windowTitle());
    QStringList buttons;
    for (QPushButton* b : w.findChildren<QPushButton*>())
        buttons << b->text();
    buttons.sort();
    EXPECT_EQ((QStringList{"&Salir", "Resumen por Productos"}), buttons);
    EXPECT_TRUE(child<QCheckBox>(w, "chkRompimiento")->isHidden());
    EXPECT_TRUE(child<QRadioButton>(w, "rbMensual")->isChecked());
    EXPECT_EQ(12, child<QComboBox>(w, "cmbPeriodo")->count());
    auto* company = child<QComboBox>(w, "cmbEmpresa");
    company->setCurrentIndex(company->findData(QStringLiteral("01")));
    child<QSpinBox>(w, "edtVigencia")->setValue(2025);
    child<QRadioButton>(w, "rbQuincenal")->setChecked(true);
    child<QComboBox>(w, "cmbPeriodo")->setCurrentIndex(3);
    child<QPushButton>(w, "btn-ppto-compras")->click();
    ASSERT_EQ(1u, printed.size()) << messages->shown.join('\n').toStdString();
    EXPECT_EQ(budget::reportNames::kPurchases, printed.back()->definition().name);
    // With the break box hidden, the report's parameters carry no ROMPIMIENTO at all.
    EXPECT_FALSE(printed.back()->parameters().contains("ROMPIMIENTO"));
    // The 6 detail rows come from what seedBudgetReports wrote for company 01.
    EXPECT_EQ(6, printed.back()->detailCount());
    const auto row =
        s.first("SELECT ANO, FECHAINICIAL, FECHAFINAL FROM PRODUCTOSPPTOCONTROL WHERE EMPRESA = '01'");
    ASSERT_TRUE(row);
    EXPECT_EQ(2025, (*row)["ANO"].toInt());
    EXPECT_EQ(QDate(2025, 2, 16), (*row)["FECHAINICIAL"].toDate());
    EXPECT_EQ(QDate(2025, 2, 28), (*row)["FECHAFINAL"].toDate());
}

// The report hub's "Informe Compras Vs Presupuesto" opens program 213 through the dispatcher.
TEST_F(BudgetReportWindows, TheReportHubOpensPurchasesAgainstTheBudget) {
    // The programs are registered with this fixture's context, so a window the hub opens reads the
    // same session and report registry.
    ui::ProgramDispatcher programs;
    budget::registerPrograms(programs, context());
    // The hub is given a callback that returns true for any number it is asked about.
    reports::TFrmInformesGenerales hub(programs, [](int) { return true; });
    for (QRadioButton* r : hub.findChildren<QRadioButton*>())
        if (r->text() == QLatin1String("Informe Compras Vs Presupuesto")) r->setChecked(true);
    QString opened;
    // The first callable receives the dialog that the click opens. Rejecting it ends that dialog,
    // so the click returns and the test can read the title it kept.
    test::withModal(
        [&](QDialog& d) {
            opened = d.windowTitle();
            EXPECT_NE(nullptr, qobject_cast<budget::TFrmInformesPptovsCompras*>(&d));
            d.reject();
        },
        [&] { test::click(hub, "btnEjecuta"); });
    EXPECT_EQ(QStringLiteral("Informes Compras Vs Presupuesto"), opened);
    // An empty message list shows that opening program 213 raised no refusal or notice.
    EXPECT_TRUE(messages->shown.isEmpty()) << messages->shown.join('\n').toStdString();
}

} // namespace
