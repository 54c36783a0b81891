#pragma once
// What the reports subsystem answers itself of the kardex window's call points: "Imprimir Extracto"
// (the statement per seller), "Pago de Comisiones" (the three tiers, once the ledger answers) and
// "Kardex" (the spreadsheet kardex window). The cost posting stays with whoever installs it.

#include "platform/ui/WindowContext.h"
#include "reports/ui/InventoryReportServices.h"
#include "reports/ui/ReportRun.h"

namespace reports {

class KardexCallPoints : public InventoryReportServices {
  public:
    // `context` is read when a call is made, not before: the workstation hands its own.
    explicit KardexCallPoints(const ui::WindowContext& context, ReportOutput print = outputDialog())
        : context_(context), print_(std::move(print)) {}

    bool statement(const KardexSelection& selection, QWidget* parent) override;
    bool commissions(const KardexSelection& selection, QWidget* parent) override;
    bool spreadsheetKardex(const KardexSelection& selection, QWidget* parent) override;

  private:
    const ui::WindowContext& context_;
    ReportOutput print_;
};

} // namespace reports
