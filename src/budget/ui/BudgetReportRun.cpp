/*
 * Holds the two steps the budget windows share when printing. The first is a default output that
 * shows the data in a modal report dialog. The second is a data pass that looks up the named
 * report and runs it under a window-modal progress dialog, returning nullptr on cancellation or
 * failure.
 */
#include "budget/ui/BudgetReportRun.h"

#include "platform/report/DataPass.h"
#include "platform/report/Registry.h"
#include "platform/report/ReportError.h"
#include "platform/report/ui/TFrmInforme.h"
#include "platform/ui/Guard.h"

#include <QApplication>
#include <QProgressDialog>

namespace budget {

BudgetReportOutput budgetOutputDialog() {
    return [](std::shared_ptr<const report::ReportData> data, QWidget* parent) {
        report::TFrmInforme dialog(std::move(data), parent);
        dialog.exec();
    };
}

std::shared_ptr<const report::ReportData> prepareBudgetReport(const ui::WindowContext& context,
                                                              const QString& name,
                                                              const QVariantMap& parameters,
                                                              QWidget* parent) {
    const auto definition = context.reports.find(name);
    // A range of 0 to 0 makes the dialog a busy indicator; with a minimum duration of 300 it only
    // appears when the pass lasts longer than 300 ms.
    QProgressDialog progress(QStringLiteral("Leyendo los datos del informe..."), QStringLiteral("Cancelar"),
                             0, 0, parent);
    progress.setWindowTitle(definition ? definition->title : name);
    progress.setWindowModality(Qt::WindowModal);
    progress.setMinimumDuration(300);
    report::DataPass::Options options;
    options.parameters = parameters;
    options.progress = [&progress](const report::Progress& p) {
        // The label is updated and events are pumped only every 200 rows (0, 200, 400...), which
        // keeps the pass quick while the Cancel button still gets its clicks; the callback answers
        // whether the user has not cancelled.
        if (p.done % 200 == 0) {
            progress.setLabelText(QStringLiteral("Leyendo los datos del informe... %1 filas").arg(p.done));
            QApplication::processEvents();
        }
        return !progress.wasCanceled();
    };
    try {
        if (!definition)
            throw report::ReportError(QStringLiteral("El informe %1 no está disponible").arg(name));
        return report::DataPass::run(definition, context.inventory, options);
    } catch (const report::Cancelled&) {
        return nullptr;
    } catch (...) {
        ui::showCurrentException(parent);
        return nullptr;
    }
}

} // namespace budget
