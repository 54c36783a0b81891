#pragma once
// The lists of the master tables, printed from their maintenance windows and by
// "almacen-cli report": "empresas", "grupos", "subgrupos", "unidades", "conversiones",
// "centroscostos", "bodegas", "documentos", "cuentas" and "terceros".

#include "platform/report/ReportId.h"

namespace report {
class Registry;
}

namespace master {

// The names the windows print their lists by.
namespace lists {
inline constexpr report::ReportId kCompanies{"empresas"};
inline constexpr report::ReportId kGroups{"grupos"};
inline constexpr report::ReportId kSubgroups{"subgrupos"};
inline constexpr report::ReportId kUnits{"unidades"};
inline constexpr report::ReportId kConversions{"conversiones"};
inline constexpr report::ReportId kCostCentres{"centroscostos"};
inline constexpr report::ReportId kWarehouses{"bodegas"};
inline constexpr report::ReportId kDocumentTypes{"documentos"};
inline constexpr report::ReportId kAccounts{"cuentas"};
inline constexpr report::ReportId kThirdParties{"terceros"};
} // namespace lists

void registerReports(report::Registry& registry);

} // namespace master
