#pragma once
// The reports of the accounting integration, for the report registry: the voucher printout
// "comprobante" (TFrmConComprobantesRpt), which reads the ledger.

#include "platform/report/ReportDefinition.h"
#include "platform/report/ReportId.h"

namespace report {
class Registry;
}

namespace accounting {

inline constexpr report::ReportId kVoucherReport{"comprobante"};

// Company (the ledger's), voucher type and a range of voucher numbers: EMPRESA, TIPO, DESDE, HASTA.
report::ReportDefinition voucherReport();
void registerReports(report::Registry& registry);

} // namespace accounting
