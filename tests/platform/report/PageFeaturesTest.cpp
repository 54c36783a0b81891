// What a printed document needs of the engine: its own paper, texts broken into lines rather than
// cut, a totals box pinned to the foot of each page, and several copies from one data pass.

#include "platform/report/DataPass.h"
#include "platform/report/Output.h"
#include "platform/report/Paginator.h"
#include "platform/report/TextExport.h"
#include "support/PdfText.h"
#include "support/TestDatabase.h"

#include <QImage>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using namespace report;

// Rows 1..n with their group: the first `firstGroup` rows are "A", the rest "B".
QString numberedRows(int n, int firstGroup) {
    // A recursive query counts N up from 1 until it reaches n, starting from the one-row
    // RDB$DATABASE. The CASE labels each row, and the CAST gives G a fixed VARCHAR(1) type. For
    // example, numberedRows(23, 3) gives rows 1..3 in group A, with a sum of 6, and rows 4..23 in
    // group B, with a sum of 276 - 6 = 270.
    return QStringLiteral("WITH RECURSIVE R (N) AS (SELECT 1 FROM RDB$DATABASE UNION ALL "
                          "SELECT N + 1 FROM R WHERE N < %1) "
                          "SELECT CAST(CASE WHEN N <= %2 THEN 'A' ELSE 'B' END AS VARCHAR(1)) AS G, N FROM R")
        .arg(n)
        .arg(firstGroup);
}

// Records one placed band: its kind, its top and height inside the page's content area in
// millimetres, and the page it landed on.
struct Placed {
    BandKind kind;
    double top;
    double height;
    int page;
};

// A PageSink that keeps every placement, so that after Paginator::run the test can check where
// each band went.
class Recorder : public PageSink {
  public:
    explicit Recorder(const ReportData& data) : data_(data) {}
    void beginPage(int) override {}
    void place(const Band& layout, int values, double top, int page) override {
        // The index `values` picks the band's entry in data.bands(). Index 0 and the page header's
        // own layout are both recorded as PageHeader, so only real group bands can count as
        // GroupFooter.
        const BandKind kind = values > 0 && &layout != &data_.definition().pageHeader
                                  ? data_.bands()[size_t(values)].kind
                                  : BandKind::PageHeader;
        placed.push_back({kind, top, layout.height, page});
    }
    void endPage(int) override {}
    std::vector<Placed> placed;

  private:
    // Held by reference: the Recorder must not outlive the ReportData it reads.
    const ReportData& data_;
};

// Builds a report with one group per value of G. The parts are a 10 mm page header, a 5 mm group
// header, 5 mm detail rows and a 20 mm group footer that sums N.
std::shared_ptr<ReportDefinition> groupedDocument(int rows, int firstGroup) {
    auto def = std::make_shared<ReportDefinition>();
    def->name = QStringLiteral("documento");
    def->sql = numberedRows(rows, firstGroup);
    def->paperSize = QSizeF(140, 120); // 100 mm of printable height
    def->pageHeader = {
        10, {text(0, 60, QStringLiteral("DOCUMENTO")), pageNumber(80, 40, QStringLiteral("Pagina "))}};
    Group g;
    g.name = QStringLiteral("G");
    g.columns = {QStringLiteral("G")};
    // Each group starts on a fresh page. Its footer is pinned to the foot of the content area
    // rather than following the last row.
    g.newPage = true;
    g.pinFooter = true;
    g.header = {5, {field(0, 20, QStringLiteral("G"))}};
    g.footer = {20, {text(0, 40, QStringLiteral("TOTALES")), field(40, 20, QStringLiteral("SUMA"))}};
    def->groups = {g};
    def->detail = {5, {field(0, 20, QStringLiteral("N"))}};
    // SUMA sums N and restarts at each change of G. That gives 6 for group A and 270 for group B
    // in groupedDocument(23, 3).
    def->totals = {{QStringLiteral("SUMA"), Total::Kind::Sum, QStringLiteral("N"), QStringLiteral("G")}};
    return def;
}

// The printable area is the paper less 20 mm in each direction, 140 x 120 giving 120 x 100. The
// page is then rendered at 254 dots an inch, which is 254 / 25.4 = 10 pixels a millimetre, so the
// 140 mm wide paper must come out near 1400 pixels, allowing 2 pixels for rounding.
TEST(PageFeatures, CustomPaperInMillimetres) {
    test::TestDatabase db;
    const auto data = DataPass::run(groupedDocument(3, 3), db.session(), {});
    EXPECT_DOUBLE_EQ(120, data->definition().contentSize().width());
    EXPECT_DOUBLE_EQ(100, data->definition().contentSize().height());
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("papel.pdf"));
    Output::write(*data, OutputFormat::Pdf, pdf);
    const QImage page = QImage::fromData(test::pdfPagePng(pdf, 1, 254)); // 10 pixels a millimetre
    EXPECT_NEAR(1400, page.width(), 2);
    EXPECT_NEAR(1200, page.height(), 2);
}

TEST(PageFeatures, PinnedFooterSitsAtTheSamePlaceWhateverTheGroupsLength) {
    test::TestDatabase db;
    // Group A fits one page; group B's 20 rows need two (80 mm of rows a page at most).
    const auto data = DataPass::run(groupedDocument(23, 3), db.session(), {});
    Recorder sink(*data);
    const int pages = Paginator(*data).run(sink);
    ASSERT_EQ(3, pages);
    // The pinned footer's top is the content height less the footer's height: 100 - 20 = 80 mm.
    const double footerTop = 100 - 20;
    std::vector<int> footerPages;
    for (const Placed& p : sink.placed) {
        if (p.kind == BandKind::GroupFooter) {
            EXPECT_DOUBLE_EQ(footerTop, p.top);
            footerPages.push_back(p.page);
        } else {
            // Every other band must end at or above 80 mm. The 1e-6 allows for rounding in the sum
            // of band heights.
            EXPECT_LE(p.top + p.height, footerTop + 1e-6) << "a row runs into the totals box";
        }
    }
    // Group B spans pages 2 and 3, so it gets only one footer, on its last page. No footer is
    // repeated on page 2.
    EXPECT_EQ((std::vector<int>{1, 3}), footerPages);
    // The text form shows each total once.
    const QString text = TextExport::toString(*data);
    EXPECT_EQ(2, text.count(QStringLiteral("TOTALES")));
    // 6 = 1 + 2 + 3 for group A; 270 = 4 + ... + 23 for group B.
    EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("TOTALES +6\\n"))));
    EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("TOTALES +270\\n"))));
}

// A one-row report prints the same 40-word remark twice. The first copy is wrapped in a 100 x 20
// box and the second in a 60 x 9 box placed at 22. Both must print every word.
TEST(PageFeatures, WrappedTextIsNeverCut) {
    test::TestDatabase db;
    auto def = std::make_shared<ReportDefinition>();
    def->name = QStringLiteral("nota");
    def->sql = QStringLiteral("SELECT 1 AS N FROM RDB$DATABASE");
    QStringList words;
    for (int i = 1; i <= 40; ++i)
        words << QStringLiteral("palabra%1").arg(i);
    const QString remark = words.join(QLatin1Char(' '));
    // Fits in four lines of a 100 mm box; needs a smaller font in the 60 x 9 mm box.
    def->detail = {40,
                   {text(0, 100, remark).tall(20).wrapped(), text(0, 60, remark).at(22).tall(9).wrapped()}};
    const auto data = DataPass::run(def, db.session(), {});
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("nota.pdf"));
    Output::write(*data, OutputFormat::Pdf, pdf);
    const QStringList pages = test::pdfPages(pdf);
    ASSERT_EQ(1, pages.size());
    const QStringList printed =
        pages[0].split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
    // The page text is split on whitespace, so a word cut across two lines would not match. Two
    // hits means each box printed the word whole.
    for (const QString& w : words)
        EXPECT_EQ(2, printed.count(w)) << w.toStdString();
    // U+2026 is the ellipsis character; its absence shows that neither box shortened the text to
    // fit.
    EXPECT_FALSE(pages[0].contains(QChar(0x2026))) << "elided";
    // The text form keeps the whole text on its line.
    EXPECT_EQ(remark + QLatin1Char('\n') + remark + QLatin1Char('\n'), TextExport::toString(*data));
}

// Asking Output::write for 2 copies of a 3-page report yields 6 pages. Page p carries the number p
// % 3 + 1 and has the same text as the matching page of the first copy.
TEST(PageFeatures, CopiesRepeatThePagesWithTheirOwnNumbers) {
    test::TestDatabase db;
    const auto data = DataPass::run(groupedDocument(23, 3), db.session(), {});
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("copias.pdf"));
    ASSERT_EQ(6, Output::write(*data, OutputFormat::Pdf, pdf, {}, 2));
    const QStringList pages = test::pdfPages(pdf);
    ASSERT_EQ(6, pages.size());
    for (int p = 0; p < 6; ++p) {
        EXPECT_TRUE(pages[p].contains(QStringLiteral("Pagina %1").arg(p % 3 + 1))) << pages[p].toStdString();
        EXPECT_EQ(pages[p], pages[p % 3]);
    }
}

} // namespace
