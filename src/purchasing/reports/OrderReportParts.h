#pragma once
// What the order follow-up reports share: the company and the date range they read (a date left out
// is the company's lowest or highest order date, and the last day counts whole), the page header
// that names them, and optional ranges of suppliers and items (left out: every one).

#include "platform/report/ReportDefinition.h"

#include <vector>

namespace purchasing::orderReports {

inline constexpr const char* kWhole = "###,###.";
inline constexpr const char* kQuantity = "###,###.00";

report::Parameter company();
// FECHAI and FECHAF, both optional.
std::vector<report::Parameter> period();
// NAMEI and NAMEF of that type, both optional.
std::vector<report::Parameter> range(const char* name, report::Parameter::Type type, const char* what);

// The orders listings' own: company, period, supplier range (PROVEEDORI, PROVEEDORF) and item range
// (PRODUCTOI, PRODUCTOF).
std::vector<report::Parameter> listingParameters();

// `column` within FECHAI and FECHAF, the whole of the last day included.
QString periodCondition(const QString& column);
// `column` within NAMEI and NAMEF; a bound left out does not bound.
QString rangeCondition(const QString& column, const char* name, const char* sqlType);

// EMPRESANOMBRE, and DESDE and HASTA: the dates of the range as read (for a report with a period).
report::Lookup headingLookup(bool withPeriod);

// The company's name centred and the title under it, then `lines` centred; print date and page on
// the right.
report::Band pageHeader(double width, const QString& title, std::vector<report::Element> lines);

// "DESDE al HASTA" with the dates in `mask`.
QVariant rangeText(const report::BandValues& b, const QString& mask);

// A null of the given type: the default of a parameter that may be left out.
QVariant leftOut(report::Parameter::Type type);

} // namespace purchasing::orderReports
