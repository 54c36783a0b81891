// Which layout "&Imprimir" and "&Reimprimir" print for each INFORME of a document type.

#include "movements/PrintLayout.h"

#include <gtest/gtest.h>

namespace {

// Each case pairs an INFORME value with the layout expected for a first print and for a reprint.
// Values 1 to 9 use one layout both ways. INFORME 0 prints with an empty name but reprints with
// its own layout. Values 10 to 12, 20, 21 and 99 each print their own layout but all reprint with
// TFrmFacturaRpt02. The values 13 and -1, which no other case names, get TFrmFacturaRpt02 both
// ways.
TEST(PrintLayout, EachInformeChoosesItsLayoutToPrintAndToReprint) {
    struct Case {
        int informe;
        const char* print;
        const char* reprint;
    };
    const Case cases[] = {
        {0, "", "TFrmFacturaRptQuenvar"},
        {1, "TFrmFacturaRpt01", "TFrmFacturaRpt01"},
        {2, "TFrmFacturaRpt02", "TFrmFacturaRpt02"},
        {3, "TFrmFacturaRptTarso", "TFrmFacturaRptTarso"},
        {4, "TFrmFacturaRpt", "TFrmFacturaRpt"},
        {5, "TFrmFacturaRptPelviraRemi", "TFrmFacturaRptPelviraRemi"},
        {6, "TFrmFacturaRptc", "TFrmFacturaRptc"},
        {7, "TFrmFacturaRptImp", "TFrmFacturaRptImp"},
        {8, "TFrmFacturaRpt8", "TFrmFacturaRpt8"},
        {9, "TFrmFacturaRpt9", "TFrmFacturaRpt9"},
        {10, "TFrmFacturaRptOpcion1", "TFrmFacturaRpt02"},
        {11, "TFrmFacturaRptBrollen", "TFrmFacturaRpt02"},
        {12, "TFrmFacturaRpt12", "TFrmFacturaRpt02"},
        {20, "TFrmFacturaRptZW", "TFrmFacturaRpt02"},
        {21, "TFrmFacturaRptKV", "TFrmFacturaRpt02"},
        {99, "TFrmFacturaRpt8", "TFrmFacturaRpt02"},
        {13, "TFrmFacturaRpt02", "TFrmFacturaRpt02"},
        {-1, "TFrmFacturaRpt02", "TFrmFacturaRpt02"},
    };
    for (const Case& c : cases) {
        // Streaming c.informe labels a failing expectation with the INFORME of its case, since
        // both checks of a case run in one loop.
        EXPECT_EQ(c.print, movements::printLayout(c.informe, false).toStdString()) << c.informe;
        EXPECT_EQ(c.reprint, movements::printLayout(c.informe, true).toStdString()) << c.informe;
    }
}

// A report name is the class name with its leading "TFrm" dropped and the rest lower-cased, so
// "TFrmFacturaRptKV" gives "facturarptkv". A class name outside the 15 that layoutClassNames
// returns, as TFrmFacturaRptDrumel is here, gives an empty name.
TEST(PrintLayout, ReportNamesAreTheClassNamesWithoutTFrmInLowerCase) {
    EXPECT_EQ(15, movements::layoutClassNames().size());
    EXPECT_EQ(QStringLiteral("facturarpt02"),
              movements::layoutReportName(QStringLiteral("TFrmFacturaRpt02")));
    EXPECT_EQ(QStringLiteral("facturarptkv"),
              movements::layoutReportName(QStringLiteral("TFrmFacturaRptKV")));
    EXPECT_EQ(QStringLiteral("facturarptpelviraremi"),
              movements::layoutReportName(QStringLiteral("TFrmFacturaRptPelviraRemi")));
    EXPECT_TRUE(movements::layoutReportName(QStringLiteral("TFrmFacturaRptDrumel")).isEmpty());
}

} // namespace
