/*
 * Turns a report name and its parameters into report data and passes that data to an output
 * callback. The default callback opens the modal report dialog.
 */
#include "counts/ui/CountPrint.h"

#include "platform/report/DataPass.h"
#include "platform/report/Registry.h"
#include "platform/report/ReportError.h"
#include "platform/report/ui/TFrmInforme.h"
#include "platform/ui/Guard.h"
#include "platform/ui/WaitCursor.h"

namespace counts {

CountOutput outputDialog() {
    return [](std::shared_ptr<const report::ReportData> data, QWidget* parent) {
        report::TFrmInforme dialog(std::move(data), parent);
        dialog.exec();
    };
}

void printReport(const ui::WindowContext& context, const QString& name, const QVariantMap& parameters,
                 const CountOutput& output, QWidget* parent) {
    std::shared_ptr<const report::ReportData> data;
    const bool ok = ui::guard(parent, [&] {
        const auto definition = context.reports.find(name);
        if (!definition)
            throw report::ReportError(QStringLiteral("El informe %1 no está disponible").arg(name));
        // The wait cursor lives only inside the guarded block, so it is gone before the output
        // dialog opens.
        ui::WaitCursor wait;
        report::DataPass::Options options;
        options.parameters = parameters;
        data = report::DataPass::run(definition, context.inventory, options);
    });
    // The output runs only when the guard succeeded and the data pass returned data.
    if (ok && data) output(std::move(data), parent);
}

} // namespace counts
