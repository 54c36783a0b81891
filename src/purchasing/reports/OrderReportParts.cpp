/*
 * Builds the shared pieces of the order reports: parameter lists, SQL conditions that read those
 * parameters by name, a heading lookup and the page header band. The parameter names made by
 * period and range must match the placeholders in periodCondition, rangeCondition and
 * headingLookup. For example, range("PRODUCTO", ...) makes PRODUCTOI and PRODUCTOF, and
 * rangeCondition(..., "PRODUCTO", ...) reads :PRODUCTOI and :PRODUCTOF. A parameter left out
 * carries leftOut's typed empty default, and the conditions treat that as no bound. pageHeader
 * shows EMPRESANOMBRE from headingLookup, and rangeText reads the DESDE and HASTA that
 * headingLookup(true) adds.
 */
#include "purchasing/reports/OrderReportParts.h"

#include "platform/numbers/Format.h"
#include "platform/report/ReportData.h"

#include <QDate>

namespace purchasing::orderReports {

using report::Parameter;

// Each parameter type maps to an empty variant of the matching type, so the type stays with a
// default that carries no value. Text, and any value not listed, falls through to the QString
// case.
QVariant leftOut(Parameter::Type type) {
    switch (type) {
    case Parameter::Type::Date:
        return QVariant(QMetaType::fromType<QDate>());
    case Parameter::Type::Integer:
        return QVariant(QMetaType::fromType<qint64>());
    case Parameter::Type::Number:
        return QVariant(QMetaType::fromType<double>());
    case Parameter::Type::Text:
        break;
    }
    return QVariant(QMetaType::fromType<QString>());
}

// Unlike the range parameters, EMPRESA gets no typed empty default.
Parameter company() {
    return {QStringLiteral("EMPRESA"), Parameter::Type::Text, QStringLiteral("Empresa"), {}};
}

// FECHAI and FECHAF are the names periodCondition and headingLookup bind.
std::vector<Parameter> period() {
    return {{QStringLiteral("FECHAI"), Parameter::Type::Date,
             QStringLiteral("Fecha inicial (sin ella: la primera orden)"), leftOut(Parameter::Type::Date)},
            {QStringLiteral("FECHAF"), Parameter::Type::Date,
             QStringLiteral("Fecha final, incluida (sin ella: la última orden)"),
             leftOut(Parameter::Type::Date)}};
}

// The suffixes 'I' and 'F' make the bound names, so "PROVEEDOR" yields PROVEEDORI and PROVEEDORF.
// `what` is read as UTF-8 because the labels may carry accents.
std::vector<Parameter> range(const char* name, Parameter::Type type, const char* what) {
    const QString n = QString::fromLatin1(name);
    const QString w = QString::fromUtf8(what);
    return {{n + QLatin1Char('I'), type, w + QStringLiteral(" inicial (sin él: el primero)"), leftOut(type)},
            {n + QLatin1Char('F'), type, w + QStringLiteral(" final (sin él: el último)"), leftOut(type)}};
}

std::vector<Parameter> listingParameters() {
    std::vector<Parameter> p = {company()};
    // `list` is a by-value copy of each temporary vector, so its parameters can be moved out. The
    // final order is EMPRESA, FECHAI, FECHAF, PROVEEDORI, PROVEEDORF, PRODUCTOI, PRODUCTOF.
    for (auto list : {period(), range("PROVEEDOR", Parameter::Type::Number, "Proveedor"),
                      range("PRODUCTO", Parameter::Type::Integer, "Producto")})
        for (Parameter& one : list)
            p.push_back(std::move(one));
    return p;
}

// A missing start becomes year 1 and a missing end becomes 9999-12-30. The end is moved one day on
// and compared with a strict <, so a timestamp late on the last day D still passes (column < D+1).
// Starting from 9999-12-30 keeps D+1 within 9999-12-31.
QString periodCondition(const QString& column) {
    return QStringLiteral(
               "%1 >= COALESCE(CAST(:FECHAI AS DATE), DATE '0001-01-01') AND %1 < DATEADD(1 DAY TO "
               "COALESCE(CAST(:FECHAF AS DATE), DATE '9999-12-30'))")
        .arg(column);
}

// %1 is the column, %2 the name and %3 the SQL type. The CAST gives each placeholder a declared
// type for its IS NULL test. Both bounds are inclusive, and a null bound lets every row pass on
// that side.
QString rangeCondition(const QString& column, const char* name, const char* sqlType) {
    const QString n = QString::fromLatin1(name);
    const QString t = QString::fromLatin1(sqlType);
    return QStringLiteral(
               "(CAST(:%2I AS %3) IS NULL OR %1 >= :%2I) AND (CAST(:%2F AS %3) IS NULL OR %1 <= :%2F)")
        .arg(column, n, t);
}

// The query returns a single row of scalar subqueries. EMPRESANOMBRE is null when no company
// matches. DESDE and HASTA echo the given dates, or else fall back to the company's first and last
// order dates. If the company has no orders and the dates are left out, both are null.
report::Lookup headingLookup(bool withPeriod) {
    QString sql =
        QStringLiteral("SELECT (SELECT E.NOMBRE FROM EMPRESAS E WHERE E.EMPRESA = :EMPRESA) EMPRESANOMBRE");
    if (withPeriod)
        sql += QStringLiteral(
            ", COALESCE(CAST(:FECHAI AS DATE), (SELECT MIN(CAST(O.FECHA AS DATE)) FROM ORDENCOMPRA O "
            "WHERE O.EMPRESA = :EMPRESA)) DESDE, COALESCE(CAST(:FECHAF AS DATE), "
            "(SELECT MAX(CAST(O.FECHA AS DATE)) FROM ORDENCOMPRA O WHERE O.EMPRESA = :EMPRESA)) HASTA");
    // FROM RDB$DATABASE is appended last so that it follows the optional period columns.
    return {sql + QStringLiteral(" FROM RDB$DATABASE"), {}};
}

// The print date and page number sit at the top right. The company name is at y 5 and the title at
// y 11.
report::Band pageHeader(double width, const QString& title, std::vector<report::Element> lines) {
    using namespace report;
    Band b;
    b.elements = {
        text(width - 84, 18, QStringLiteral("Impreso :")).right(),
        printDate(width - 64, 20).right(),
        text(width - 40, 18, QStringLiteral("Pagina :")).right(),
        pageNumber(width - 20, 20).right(),
        computed(0, width,
                 [](const BandValues& v) { return v.text(QStringLiteral("EMPRESANOMBRE")).trimmed(); })
            .centered()
            .strong()
            .size(10)
            .tall(5)
            .at(5),
        text(0, width, title).centered().strong().at(11)};
    // The caller's lines stack from y 16, 5 apart.
    double y = 16;
    for (Element& e : lines) {
        // Position, width and alignment are overwritten here, so callers can pass 0, 0 for each
        // line.
        e.x = 0;
        e.width = width;
        e.align = Align::Center;
        e.y = y;
        b.elements.push_back(std::move(e));
        y += 5;
    }
    // The height is the y after the last line plus 1. With two lines, y ends at 26 and the height
    // is 27.
    b.height = y + 1;
    return b;
}

// DESDE and HASTA must come from headingLookup(true). With headingLookup(false) they are absent
// from the band.
QVariant rangeText(const report::BandValues& b, const QString& mask) {
    return numbers::formatDate(b.value(QStringLiteral("DESDE")).toDate(), mask) + QStringLiteral(" al ") +
           numbers::formatDate(b.value(QStringLiteral("HASTA")).toDate(), mask);
}

} // namespace purchasing::orderReports
