/*
 * Produces the requisition report's data without showing it. requisitionReportData looks the name
 * up, fills the data pass options with the parameters and runs the pass on the inventory session
 * under a wait cursor, all inside ui::guard. It returns the data, or null after a reported
 * failure. The caller decides how to show it, for example with requisitionOutputDialog, a modal
 * report form.
 */
#include "purchasing/ui/RequisitionPrint.h"

#include "platform/report/DataPass.h"
#include "platform/report/Registry.h"
#include "platform/report/ReportError.h"
#include "platform/report/ui/TFrmInforme.h"
#include "platform/ui/Guard.h"
#include "platform/ui/WaitCursor.h"

namespace purchasing {

RequisitionOutput requisitionOutputDialog() {
    return [](std::shared_ptr<const report::ReportData> data, QWidget* parent) {
        report::TFrmInforme dialog(std::move(data), parent);
        dialog.exec();
    };
}

std::shared_ptr<const report::ReportData> requisitionReportData(const ui::WindowContext& context,
                                                                const QString& name,
                                                                const QVariantMap& parameters,
                                                                QWidget* parent) {
    std::shared_ptr<const report::ReportData> data;
    // A throw before the assignment leaves data null, which is what the caller tests.
    ui::guard(parent, [&] {
        const auto definition = context.reports.find(name);
        if (!definition)
            throw report::ReportError(QStringLiteral("El informe %1 no está disponible").arg(name));
        ui::WaitCursor wait;
        report::DataPass::Options options;
        options.parameters = parameters;
        data = report::DataPass::run(definition, context.inventory, options);
    });
    return data;
}

} // namespace purchasing
