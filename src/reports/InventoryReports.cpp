/*
 * Builds every inventory report definition through its factory and adds each one to the given
 * registry. The definitions come from the kardex, balance, movement list, kardex sheet, sales,
 * slow-mover and consumption report files included above.
 */
#include "reports/InventoryReports.h"

#include "platform/report/Registry.h"
#include "reports/BalanceReports.h"
#include "reports/ConsumptionReports.h"
#include "reports/KardexReports.h"
#include "reports/KardexSheetReports.h"
#include "reports/MovementListReports.h"
#include "reports/SalesReports.h"
#include "reports/SlowMoverReports.h"

namespace reports {

void registerInventoryReports(report::Registry& registry) {
    registry.add(kardexReport());
    registry.add(kardexSubItemsReport());
    registry.add(balancesReport());
    registry.add(balancesBySubGroupReport());
    registry.add(balancesByGroupReport());
    registry.add(itemsBySupplierReport());
    // Every factory takes no arguments and returns a ReportDefinition, so each braced list deduces
    // to function pointers of one type. The loop calls each factory once per registration, in the
    // listed order, like the single calls above.
    for (auto make : {movementDocumentsReport, movementLinesReport, reprintByNitReport, vatBasesReport,
                      withholdingsReport, consolidatedItemsReport, consolidatedNitsReport, dailyJournalReport,
                      salesBySellerReport, salesByItemReport, entriesByItemReport, documentByCentreReport,
                      costCentresReport, commissionStatementReport, commissionTiersReport, kardexSheetReport,
                      kardexFlatSheetReport})
        registry.add(make());
    for (auto make : {slowLastMovementReport, slowWithoutMovementReport, slowDaysReport, entriesSummaryReport,
                      issuesByCentreReport, materialsConsumptionReport, directConsumptionsReport})
        registry.add(make());
}

} // namespace reports
