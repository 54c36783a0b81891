// Page totals: the sum of a column over the details printed on each page, shown in the page footer.

#include "platform/report/DataPass.h"
#include "platform/report/Paginator.h"
#include "support/SalesFixture.h"

#include <gtest/gtest.h>
#include <map>

namespace {

TEST(PageTotals, EachPageFooterSumsTheDetailsPrintedOnThatPage) {
    test::SalesFixture f;
    auto def = std::make_shared<report::ReportDefinition>(*test::SalesFixture::definition());
    def->totals.push_back(
        {QStringLiteral("VALORPAGINA"), report::Total::Kind::PageSum, QStringLiteral("VALOR"), {}});
    def->pageFooter.elements.push_back(
        report::field(120, 30, QStringLiteral("VALORPAGINA"), QStringLiteral("###,###.00")));
    report::DataPass::Options o;
    o.parameters = {{QStringLiteral("DESDE"), QDate(2024, 1, 1)}};
    o.printedAt = QDateTime(QDate(2024, 3, 15), QTime(10, 0));
    const auto data = report::DataPass::run(def, f.db.session(), o);

    // Where the paginator puts each detail, summed independently.
    struct Recording : report::PageSink {
        const report::ReportData* data;
        std::map<int, double> sums;
        void beginPage(int page) override { sums[page] = 0; }
        void place(const report::Band& layout, int values, double, int page) override {
            if (&layout == &data->definition().detail) sums[page] += data->value(values, "VALOR").toDouble();
        }
        void endPage(int) override {}
    } recording;
    recording.data = data.get();
    ASSERT_EQ(2, report::Paginator(*data).run(recording));
    ASSERT_GT(recording.sums[2], 0.0); // the second page has rows of its own

    const report::Element& footer = def->pageFooter.elements.back();
    double all = 0;
    for (const auto& [page, sum] : recording.sums) {
        EXPECT_DOUBLE_EQ(sum, data->pageSum("VALORPAGINA", page).toDouble()) << page;
        all += sum;
    }
    EXPECT_NEAR(3091.25, all, 1e-6);
    EXPECT_NE(data->text(footer, 1, 1), data->text(footer, 1, 2)); // restarts: not a running total
    EXPECT_FALSE(data->pageSum("VALORPAGINA", 3).isValid());
    EXPECT_FALSE(data->pageSum("TOTAL", 1).isValid());
}

} // namespace
