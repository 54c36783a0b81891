#pragma once
// What the movement, tax and sales reports share: the page header naming the chosen company, the
// lookups of its name and of the document type by their codes, the period filter and the masks.

#include "platform/report/ReportDefinition.h"

#include <vector>

namespace reports::headings {

// Plain text: the declarations are built while other files are still being initialised.
inline constexpr const char* kAmount = "###,###.00";
inline constexpr const char* kNit = "###,###.";
// Whatever reads a missing item, third party or cost centre.
inline constexpr const char* kUndefined = "Sin Definir";

// "FECHA >= :FECHAI AND FECHA < :FECHAF + 1 day" over `column`: the whole last day, whatever its time.
QString period(const QString& column);

// EMPRESANOMBRE: the NOMBRE of the company :EMPRESA, or "TODAS LAS EMPRESAS" for "*"; with
// `documentType`, DOCUMENTONOMBRE and DOCUMENTOCC (its CENTROCOSTOS) of the type :DOCUMENTO, by code.
report::Lookup companyLookup(bool documentType);

// The page header: the print date and page number on the right, the chosen company's name centred,
// then each of `lines` centred below it. Returns the band; `width` is the printable width.
report::Band pageHeader(double width, std::vector<report::Element> lines);

// A date parameter (":FECHAI") in a mask.
QString date(const report::BandValues& b, const char* parameter, const QString& mask);

report::Parameter parameter(const char* name, report::Parameter::Type type, const char* description,
                            const QVariant& fallback = {});

} // namespace reports::headings
