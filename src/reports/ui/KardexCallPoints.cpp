/*
 * Implements three of the kardex window's services from the selection it is given. statement and
 * commissions build a parameter map, prepare a named report with the stored context and hand the
 * data to the output given at construction. Each returns false when the report could not be
 * prepared. spreadsheetKardex opens its window modally and returns true once it closes, while
 * costPosting keeps the base behaviour.
 */
#include "reports/ui/KardexCallPoints.h"

#include "platform/ui/Messages.h"
#include "reports/SalesReports.h"
#include "reports/ui/TFrmKardexExcel.h"

namespace reports {

bool KardexCallPoints::statement(const KardexSelection& s, QWidget* parent) {
    const QVariantMap p = {{QStringLiteral("EMPRESA"), s.empresa},
                           {QStringLiteral("FECHAI"), s.desde},
                           {QStringLiteral("FECHAF"), s.hasta},
                           {QStringLiteral("NITI"), s.nitInicial},
                           {QStringLiteral("NITF"), s.nitFinal}};
    auto data = prepareReport(context_, names::kCommissionStatement, p, parent);
    if (!data) return false;
    print_(std::move(data), parent);
    return true;
}

bool KardexCallPoints::commissions(const KardexSelection& s, QWidget* parent) {
    // The statement reads nothing of the ledger, but it is paid there: without it nothing prints.
    try {
        // Any exception from asking the context for its ledger counts as no connection: the
        // warning shows and no report is prepared.
        context_.ledger();
    } catch (...) {
        ui::Messages::current().warning(parent, QStringLiteral("No Existe Conexción con Contabilidad"));
        return false;
    }
    // The tiers take only the company and the dates; the selection's seller range is not passed.
    const QVariantMap p = {{QStringLiteral("EMPRESA"), s.empresa},
                           {QStringLiteral("FECHAI"), s.desde},
                           {QStringLiteral("FECHAF"), s.hasta}};
    auto data = prepareReport(context_, names::kCommissionTiers, p, parent);
    if (!data) return false;
    print_(std::move(data), parent);
    return true;
}

bool KardexCallPoints::spreadsheetKardex(const KardexSelection& s, QWidget* parent) {
    TFrmKardexExcel window(context_, s, parent);
    window.exec();
    return true;
}

} // namespace reports
