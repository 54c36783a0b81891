/*
 * Maps a document type's INFORME number to a printed layout class and derives each layout's report
 * name, all from one table searched in order.
 */
#include "movements/PrintLayout.h"

#include <QStringList>
#include <array>
#include <utility>

namespace movements {

namespace {

const QString kFallback = QStringLiteral("TFrmFacturaRpt02");

// By INFORME; reprintFallback: "&Reimprimir" prints the fallback layout instead.
struct Choice {
    int informe;
    const char* className;
    bool reprintFallback;
};

// Entries marked true print kFallback on reprint. TFrmFacturaRpt8 appears twice, so the 16 entries
// give 15 distinct names.
const std::array<Choice, 16> kChoices = {{
    {0, "TFrmFacturaRptQuenvar", false},
    {1, "TFrmFacturaRpt01", false},
    {2, "TFrmFacturaRpt02", false},
    {3, "TFrmFacturaRptTarso", false},
    {4, "TFrmFacturaRpt", false},
    {5, "TFrmFacturaRptPelviraRemi", false},
    {6, "TFrmFacturaRptc", false},
    {7, "TFrmFacturaRptImp", false},
    {8, "TFrmFacturaRpt8", false},
    {9, "TFrmFacturaRpt9", false},
    {10, "TFrmFacturaRptOpcion1", true},
    {11, "TFrmFacturaRptBrollen", true},
    {12, "TFrmFacturaRpt12", true},
    {20, "TFrmFacturaRptZW", true},
    {21, "TFrmFacturaRptKV", true},
    {99, "TFrmFacturaRpt8", true}, // after the point-of-sale export
}};

} // namespace

// An INFORME not in the table gives kFallback. For example, (20, false) gives TFrmFacturaRptZW and
// (20, true) gives TFrmFacturaRpt02.
QString printLayout(int informe, bool reprint) {
    for (const Choice& c : kChoices) {
        if (c.informe != informe) continue;
        if (informe == 0 && !reprint) return {};
        if (reprint && c.reprintFallback) return kFallback;
        return QString::fromLatin1(c.className);
    }
    return kFallback;
}

const QStringList& layoutClassNames() {
    // Built once on the first call, in table order, with duplicates dropped.
    static const QStringList names = [] {
        QStringList out;
        for (const Choice& c : kChoices)
            if (!out.contains(QString::fromLatin1(c.className))) out << QString::fromLatin1(c.className);
        return out;
    }();
    return names;
}

QString layoutReportName(const QString& className) {
    if (!layoutClassNames().contains(className)) return {};
    // Drops the first four characters, so TFrmFacturaRptKV gives facturarptkv.
    return className.mid(4).toLower();
}

} // namespace movements
