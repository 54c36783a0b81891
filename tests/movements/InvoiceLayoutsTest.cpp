// Every printed layout over one sale whose totals were worked out by hand: the total each prints, its
// words, the lines it must not lose, and a sale without printable lines.

#include "movements/PrintLayout.h"
#include "movements/reports/DocumentPrinting.h"
#include "movements/reports/MovementReports.h"
#include "platform/db/Refusal.h"
#include "platform/report/Registry.h"
#include "platform/report/ReportData.h"
#include "platform/report/TextExport.h"
#include "support/InvoiceFixture.h"
#include "support/TestDatabase.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

using movements::PrintRequest;

// Each test starts from the registered movement reports and the seeded sale documents 1250 and
// 1251.
class InvoiceLayouts : public ::testing::Test {
  protected:
    void SetUp() override {
        movements::registerReports(reports);
        test::seedInvoiceSale(tdb.session());
    }
    // The print time is fixed so the output is the same on every run. With `hasta` at 0, only
    // document `numero` is printed.
    QString print(const QString& layout, int numero = 1250, int hasta = 0) {
        PrintRequest r;
        r.document = {QStringLiteral("01"), QStringLiteral("FV"), numero};
        r.hasta = hasta;
        r.layout = layout;
        r.printedAt = QDateTime(QDate(2024, 3, 15), QTime(9, 0));
        const auto prepared = movements::DocumentPrinting::prepare(tdb.session(), reports, r);
        // This assumes `prepare` returned data; a layout it skipped would fail here.
        return report::TextExport::toString(*prepared.data);
    }
    test::TestDatabase tdb;
    report::Registry reports;
};

// The "T O T A L" line's amount.
QString printedTotal(const QString& text) {
    // Only the first "T O T A L" line is read. The amount runs up to the next whitespace, so a
    // leading '$' stays part of it. Text without a total gives an empty string.
    const auto m = QRegularExpression(QStringLiteral("T O T A L +(\\S+)")).match(text);
    return m.hasMatch() ? m.captured(1) : QString();
}

TEST_F(InvoiceLayouts, EachLayoutPrintsItsTotalAndTheSameTotalInWords) {
    struct Case {
        const char* layout;
        const char* total;
        const char* words;
    };
    const char* const k20710 = "VEINTE MIL SETECIENTOS DIEZ   PESOS  M/CTE";
    const Case cases[] = {
        // subtotal + VAT - (retention amount + discount)
        {"TFrmFacturaRpt02", "20,710.00", k20710},
        {"TFrmFacturaRpt01", "20,710.00", k20710},
        {"TFrmFacturaRpt", "20,710.00", k20710},
        {"TFrmFacturaRptTarso", "20,710.00", k20710},
        {"TFrmFacturaRptPelviraRemi", "20,710.00", k20710},
        {"TFrmFacturaRptc", "20,710.00", k20710},
        // the CREE withholding (80) in place of the retention
        {"TFrmFacturaRptOpcion1", "21,130.00", "VEINTE Y UN MIL CIENTO TREINTA   PESOS  M/CTE"},
        // freight 2,000 with 19 % VAT (380); withholdings 500 + 150 + 331.5
        {"TFrmFacturaRptBrollen", "22,608.50", "VEINTE Y DOS MIL SEISCIENTOS OCHO   PESOS CON 50 M/CTE"},
        // freight + subtotal + VAT - discount, in words as printed
        {"TFrmFacturaRptQuenvar", "$23,210.00", "VEINTE Y TRES MIL DOSCIENTOS DIEZ   PESOS  M/CTE"},
        {"TFrmFacturaRpt12", "$23,210.00", "VEINTE Y TRES MIL DOSCIENTOS DIEZ   PESOS  M/CTE"},
        // retention and municipal withholding (500 + 150)
        {"TFrmFacturaRptImp", "20,560.00", "VEINTE MIL QUINIENTOS SESENTA   PESOS  M/CTE"},
        {"TFrmFacturaRpt8", "20,560.00", "VEINTE MIL QUINIENTOS SESENTA   PESOS  M/CTE"},
        {"TFrmFacturaRpt9", "20,560.00", "VEINTE MIL QUINIENTOS SESENTA   PESOS  M/CTE"},
        // NETO, which holds the VAT already
        {"TFrmFacturaRptZW", "21,210.00", "VEINTE Y UN MIL DOSCIENTOS DIEZ   PESOS  M/CTE"},
        {"TFrmFacturaRptKV", "21,210.00", "VEINTE Y UN MIL DOSCIENTOS DIEZ   PESOS  M/CTE"},
    };
    // The table must hold exactly one case per layout name. A layout that is added without a case
    // fails here before any printing.
    ASSERT_EQ(movements::layoutClassNames().size(), qsizetype(std::size(cases)));
    for (const Case& c : cases) {
        const QString text = print(QString::fromLatin1(c.layout));
        // The layout's name and its whole printed text are attached to every failure below.
        SCOPED_TRACE(std::string(c.layout) + ":\n" + text.toStdString());
        EXPECT_EQ(c.total, printedTotal(text).toStdString());
        EXPECT_TRUE(text.contains(QString::fromLatin1(c.words)));
        // Both printable lines, the one whose item has no sub-group row included; quantities unsigned.
        EXPECT_TRUE(text.contains(QStringLiteral("TORNILLO HEXAGONAL 1/2")));
        EXPECT_TRUE(text.contains(QStringLiteral("PINTURA ANTICORROSIVA")));
        EXPECT_FALSE(text.contains(QStringLiteral("OBSEQUIO")));
        // Neither -10 nor -4 may appear as a word of its own, whether at the start of the text or
        // after whitespace.
        EXPECT_FALSE(text.contains(QRegularExpression(QStringLiteral("(^|\\s)-(10|4)\\s"))));
        EXPECT_TRUE(text.contains(QStringLiteral("860,512,347-7")));
        EXPECT_TRUE(text.contains(QStringLiteral("05  mar  2024")));
        // The due date is exactly 30 days after the 5 March sale date.
        EXPECT_TRUE(text.contains(QStringLiteral("04  abr  2024"))); // due in 30 days
        EXPECT_TRUE(text.contains(QStringLiteral("NO ACEPTAN DEVOLUCIONES DESPUES DE TREINTA DIAS")));
    }
}

// Sale 1251 has no printable lines. Every layout must still print the company heading and the sale
// date.
TEST_F(InvoiceLayouts, ASaleWithoutPrintableLinesPrintsItsHeadingAndZeroTotals) {
    for (const QString& layout : movements::layoutClassNames()) {
        const QString text = print(layout, 1251);
        SCOPED_TRACE(layout.toStdString() + ":\n" + text.toStdString());
        EXPECT_TRUE(text.contains(QStringLiteral("FERRETERIA EL CLAVO S.A.S.")));
        EXPECT_TRUE(text.contains(QStringLiteral("06  mar  2024")));
        const QString total = printedTotal(text);
        // A zero total prints as ".00", or as "$.00" in the layouts that print a dollar sign.
        EXPECT_TRUE(total == QStringLiteral(".00") || total == QStringLiteral("$.00")) << total.toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral(" PESOS  M/CTE")));
    }
}

TEST_F(InvoiceLayouts, ARangePrintsEachDocumentWithItsOwnTotals) {
    const QString text = print(QStringLiteral("TFrmFacturaRpt02"), 1250, 1251);
    // globalMatch collects every total in the order printed: 20,710.00 for 1250, then .00 for
    // 1251.
    const auto totals = QRegularExpression(QStringLiteral("T O T A L +(\\S+)")).globalMatch(text);
    QStringList found;
    for (auto it = totals; it.hasNext();)
        found << it.next().captured(1);
    EXPECT_EQ((QStringList{"20,710.00", ".00"}), found) << text.toStdString();
}

TEST_F(InvoiceLayouts, TheTypeChoosesTheLayoutAndPointOfSaleTakesTheTypesName) {
    auto& s = tdb.session();
    PrintRequest r;
    r.document = {QStringLiteral("01"), QStringLiteral("FV"), 1250};
    // The type FV as seeded picks TFrmFacturaRpt02 when no layout is named.
    EXPECT_EQ(QStringLiteral("TFrmFacturaRpt02"),
              movements::DocumentPrinting::prepare(s, reports, r).className);
    // With INFORME set to 0, a first print prepares no data at all.
    s.execute(QStringLiteral("UPDATE DOCUMENTOS SET INFORME = 0 WHERE DOCUMENTO = 'FV'"));
    EXPECT_FALSE(movements::DocumentPrinting::prepare(s, reports, r).data);
    // A reprint of the same type still prepares data, this time with TFrmFacturaRptQuenvar.
    r.reprint = true;
    EXPECT_EQ(QStringLiteral("TFrmFacturaRptQuenvar"),
              movements::DocumentPrinting::prepare(s, reports, r).className);
    // With INFORME set to 99, the ticket layout TFrmFacturaRpt8 is used, and the type's name
    // appears in the printed text.
    s.execute(
        QStringLiteral("UPDATE DOCUMENTOS SET INFORME = 99, NOMBRE = 'TIQUETE POS' WHERE DOCUMENTO = 'FV'"));
    r.reprint = false;
    const auto ticket = movements::DocumentPrinting::prepare(s, reports, r);
    EXPECT_EQ(QStringLiteral("TFrmFacturaRpt8"), ticket.className);
    EXPECT_TRUE(report::TextExport::toString(*ticket.data).contains(QStringLiteral("TIQUETE POS")));
    // Preparing a document number that does not exist throws db::Refusal.
    r.document.consecutivo = 9999;
    EXPECT_THROW(movements::DocumentPrinting::prepare(s, reports, r), db::Refusal);
}

} // namespace
