/*
 * Builds the pieces that the movement, tax and sales definitions share: SQL text for the period
 * filter, the lookup of the company and document-type names, the page header band, a date
 * formatter over band values and a parameter maker. Each call returns a fresh value that the
 * caller can go on adjusting.
 */
#include "reports/ReportHeadings.h"

#include "platform/numbers/Format.h"
#include "platform/report/ReportData.h"

namespace reports::headings {

// Example with M.FECHA and :FECHAF 31 March: a row at 31 March 23:59 passes and one at 1 April
// 00:00 does not, because the cast drops any time of :FECHAF before the day is added.
QString period(const QString& column) {
    return QStringLiteral("%1 >= :FECHAI AND %1 < DATEADD(1 DAY TO CAST(:FECHAF AS DATE))").arg(column);
}

// Every subquery runs against RDB$DATABASE, a one-row table, so the lookup yields exactly one row,
// with nulls for codes that match nothing.
report::Lookup companyLookup(bool documentType) {
    QString sql =
        QStringLiteral("SELECT CASE WHEN CAST(:EMPRESA AS VARCHAR(5)) = '*' THEN 'TODAS LAS EMPRESAS' "
                       "ELSE (SELECT E.NOMBRE FROM EMPRESAS E WHERE E.EMPRESA = :EMPRESA) END EMPRESANOMBRE");
    if (documentType)
        sql += QStringLiteral(", (SELECT D.NOMBRE FROM DOCUMENTOS D WHERE D.DOCUMENTO = :DOCUMENTO) "
                              "DOCUMENTONOMBRE, (SELECT D.CENTROCOSTOS FROM DOCUMENTOS D WHERE D.DOCUMENTO = "
                              ":DOCUMENTO) DOCUMENTOCC");
    return {sql + QStringLiteral(" FROM RDB$DATABASE"), {}};
}

report::Band pageHeader(double width, std::vector<report::Element> lines) {
    using namespace report;
    Band b;
    b.elements = {
        text(width - 84, 18, QStringLiteral("Impreso :")).right(), printDate(width - 64, 20).right(),
        text(width - 40, 18, QStringLiteral("Pagina :")).right(), pageNumber(width - 20, 20).right(),
        computed(0, width,
                 [](const BandValues& v) { return v.text(QStringLiteral("EMPRESANOMBRE")).trimmed(); })
            .centered()
            .strong()
            .size(10)
            .tall(5)
            .at(5)};
    // The lines start below the company name, which is placed at 5 and is 5 tall, and each line
    // takes 5: with two lines the band is 11 + 5 + 5 + 1 = 22 high.
    double y = 11;
    // The x, width and alignment of each given element are overwritten, so callers pass 0, 0
    // placeholders.
    for (Element& e : lines) {
        e.x = 0;
        e.width = width;
        e.align = Align::Center;
        e.y = y;
        b.elements.push_back(std::move(e));
        y += 5;
    }
    b.height = y + 1;
    return b;
}

QString date(const report::BandValues& b, const char* parameter, const QString& mask) {
    return numbers::formatDate(b.value(QString::fromLatin1(parameter)).toDate(), mask);
}

report::Parameter parameter(const char* name, report::Parameter::Type type, const char* description,
                            const QVariant& fallback) {
    return {QString::fromLatin1(name), type, QString::fromUtf8(description), fallback};
}

} // namespace reports::headings
