// Two workstations reporting one company's budget for different periods at the same moment: each
// gets the figures of its own period (nothing a report reads is shared), and both record their run.

#include "budget/ReportPeriod.h"
#include "budget/ReportRunLog.h"
#include "budget/reports/BudgetReports.h"
#include "platform/report/DataPass.h"
#include "platform/report/Registry.h"
#include "support/BudgetReportsFixture.h"
#include "support/ServerDatabase.h"

#include <gtest/gtest.h>
#include <latch>
#include <thread>

namespace {

using BudgetReportsServer = test::ServerDatabaseTest;

// The report's grand totals: period real, period budget, year-to-date real and budget.
std::vector<double> totals(const report::ReportData& d) {
    // Returns the four totals of the first Summary band in the order listed below, or an empty
    // vector when the report has no Summary band.
    for (int i = 0; i < int(d.bands().size()); ++i)
        if (d.bands()[size_t(i)].kind == report::BandKind::Summary) {
            std::vector<double> t;
            for (const char* name : {"TR_T", "TP_T", "TRA_T", "TPA_T"})
                t.push_back(d.value(i, QString::fromLatin1(name)).toDouble());
            return t;
        }
    return {};
}

TEST_F(BudgetReportsServer, TwoWorkstationsReportDifferentPeriodsAtOnce) {
    // Both stations report on the same seeded company and year.
    test::seedBudgetReports(*s);
    report::Registry registry;
    budget::registerReports(registry);
    struct Station {
        const char* tipo;
        int periodo;
    };
    // Each station asks for a different period type and number, so their figures differ.
    const Station stations[] = {{"Q", 4}, {"M", 1}};
    const QString reports[] = {budget::reportNames::kCosts, budget::reportNames::kItemsByCentre,
                               budget::reportNames::kPurchases};
    const auto parameters = [](const Station& st) {
        return QVariantMap{{"EMPRESA", "01"},
                           {"ANO", 2025},
                           {"TIPO", st.tipo},
                           {"PERIODO", st.periodo},
                           {"ROMPIMIENTO", "N"}};
    };
    const auto run = [&](db::Session& session, const QString& name, const Station& st) {
        report::DataPass::Options o;
        o.parameters = parameters(st);
        // Reports that do not declare ROMPIMIENTO get their parameters without it.
        if (!registry.find(name)->parameter("ROMPIMIENTO")) o.parameters.remove("ROMPIMIENTO");
        return totals(*report::DataPass::run(registry.find(name), session, o));
    };
    // Each station's figures when it reports alone.
    std::map<std::pair<int, QString>, std::vector<double>> alone;
    // The baseline is run one report at a time on the fixture's own session before any thread
    // starts.
    for (int k = 0; k < 2; ++k)
        for (const QString& name : reports)
            alone[{k, name}] = run(*s, name, stations[k]);
    // If both stations got the same figures, a report that mixed up their periods could not be
    // told from a correct one.
    ASSERT_NE(alone[std::make_pair(0, reports[0])], alone[std::make_pair(1, reports[0])]);

    constexpr int rounds = 15;
    int recorded[2] = {0, 0};
    int wrong[2] = {0, 0};
    std::string failure[2];
    // Neither station starts its reports until both have attached, so their runs overlap.
    std::latch ready(2);
    auto station = [&](int k) {
        bool arrived = false;
        try {
            auto session = db::Session::attach(params);
            // Once this station has reached the latch, it must not count down again in the catch
            // block.
            arrived = true;
            ready.arrive_and_wait();
            const Station& st = stations[k];
            // The station's period is worked out once, on its own session, and is recorded after
            // every report.
            const budget::ReportPeriod period = budget::ReportPeriod::of(
                *session, QStringLiteral("01"), 2025, QChar::fromLatin1(st.tipo[0]), st.periodo);
            for (int round = 0; round < rounds; ++round)
                for (const QString& name : reports) {
                    // Any round whose totals differ from the same report run alone counts as a
                    // wrong result.
                    if (run(*session, name, st) != alone[{k, name}]) ++wrong[k];
                    if (budget::ReportRunLog::record(*session, QStringLiteral("01"), 2025, period))
                        ++recorded[k];
                }
        } catch (const std::exception& e) {
            failure[k] = e.what();
            // Counts down for a station whose attach failed, so the other station does not wait on
            // the latch forever.
            if (!arrived) ready.count_down();
        }
    };
    std::thread a(station, 0), b(station, 1);
    a.join();
    b.join();
    EXPECT_EQ("", failure[0]);
    EXPECT_EQ("", failure[1]);
    EXPECT_EQ(0, wrong[0]);
    EXPECT_EQ(0, wrong[1]);
    // 15 rounds of 3 reports each give 45 recorded runs per station.
    EXPECT_EQ(rounds * 3, recorded[0]);
    EXPECT_EQ(rounds * 3, recorded[1]);
    // The row holds one station's last run, whole.
    const auto row =
        s->first("SELECT ANO, FECHAINICIAL, FECHAFINAL FROM PRODUCTOSPPTOCONTROL WHERE EMPRESA = '01'");
    ASSERT_TRUE(row);
    const std::pair<QDate, QDate> last{(*row)["FECHAINICIAL"].toDate(), (*row)["FECHAFINAL"].toDate()};
    // Both stations write the same company row, so it must hold one station's whole period: either
    // February 16 to 28 or January 1 to 31, never one station's start date with the other's end
    // date.
    EXPECT_TRUE(last == std::make_pair(QDate(2025, 2, 16), QDate(2025, 2, 28)) ||
                last == std::make_pair(QDate(2025, 1, 1), QDate(2025, 1, 31)));
    // The reports must not have stored any run data in PRESUPUESTO.
    EXPECT_EQ(0, s->scalar("SELECT COUNT(*) FROM PRESUPUESTO WHERE INFORME IS NOT NULL").toInt());
}

} // namespace
