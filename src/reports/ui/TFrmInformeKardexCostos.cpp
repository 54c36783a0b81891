/*
 * A dialog that recomputes average costs for a company over a period fixed at construction, and
 * can post the cost entry through the shared services. recompute runs AverageCost::recompute on
 * the UI thread. Its progress callback pumps events, so the status line updates and Cancel can set
 * a flag that the callback returns. working_ blocks a nested run while one is in progress.
 */
#include "reports/ui/TFrmInformeKardexCostos.h"

#include "platform/numbers/Format.h"
#include "platform/ui/Guard.h"
#include "reports/AverageCost.h"
#include "reports/ReportChoices.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace reports {

TFrmInformeKardexCostos::TFrmInformeKardexCostos(const ui::WindowContext& context,
                                                 InventoryReportServices& services, const QString& empresa,
                                                 const QDate& desde, const QDate& hasta, QWidget* parent)
    : QDialog(parent), context_(context), services_(services), from_(desde), to_(hasta) {
    setObjectName(QStringLiteral("TFrmInformeKardexCostos"));
    setWindowTitle(QStringLiteral("Informe Kardex (Costo Promedio)"));
    company_ = new QComboBox(this);
    company_->setObjectName(QStringLiteral("cmbEmpresa"));
    ui::guard(this, [&] {
        for (const CompanyChoice& c : companyChoices(context_.inventory))
            company_->addItem(c.empresa + QStringLiteral("  ") + c.nombre, c.empresa);
    });
    // findData returns -1 for a code that is not in the list, and max turns that into the first
    // company.
    company_->setCurrentIndex(std::max(0, company_->findData(empresa)));
    const QString mask = QStringLiteral("dd/mm/yyyy");
    update_ = new QPushButton(QStringLiteral("Actualiza Costo Desde ") + numbers::formatDate(desde, mask) +
                                  QStringLiteral(" Hasta ") + numbers::formatDate(hasta, mask),
                              this);
    update_->setObjectName(QStringLiteral("btnActualiza"));
    posting_ = new QPushButton(QStringLiteral("Asiento Contable Costos"), this);
    posting_->setObjectName(QStringLiteral("btnAsiento"));
    cancel_ = new QPushButton(QStringLiteral("Cancelar"), this);
    cancel_->setObjectName(QStringLiteral("btnCancelar"));
    // Cancel is enabled only while a recompute is running.
    cancel_->setEnabled(false);
    status_ = new QLabel(this);
    status_->setObjectName(QStringLiteral("lblEstado"));
    status_->setMinimumWidth(360);
    status_->setFrameShape(QFrame::StyledPanel);
    for (QPushButton* b : {update_, posting_, cancel_})
        b->setAutoDefault(false);
    connect(update_, &QPushButton::clicked, this, [this] { recompute(); });
    // The posting uses the company selected now, which may differ from the one the window opened
    // with, and always the period from construction.
    connect(posting_, &QPushButton::clicked, this,
            [this] { services_.costPosting(company_->currentData().toString(), from_, to_, this); });
    connect(cancel_, &QPushButton::clicked, this, [this] { cancelRequested_ = true; });

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(company_);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(update_);
    buttons->addWidget(posting_);
    buttons->addWidget(cancel_);
    layout->addLayout(buttons);
    layout->addWidget(status_);
}

bool TFrmInformeKardexCostos::recompute() {
    // Events pumped during a run can call recompute again; such a nested call returns false and
    // leaves the running one alone.
    if (working_) return false;
    working_ = true;
    // The flag is reset on each run, so a Cancel from an earlier run does not stop this one.
    cancelRequested_ = false;
    update_->setEnabled(false);
    cancel_->setEnabled(true);
    AverageCost::Result result;
    QElapsedTimer shown;
    shown.start();
    // A false result from ui::guard means the work failed and the failure was told; `result` then
    // keeps its default value.
    const bool ran = ui::guard(this, [&] {
        result = AverageCost::recompute(context_.inventory, company_->currentData().toString(), from_, to_,
                                        [&](const QString& documento, int producto, double average) {
                                            // The status line and the cancel button live between lines, a few
                                            // times a second.
                                            if (shown.elapsed() >= 100) {
                                                // With the 100 ms gate, a run that takes 3 seconds
                                                // repaints the status line and processes clicks
                                                // about 30 times, not once per line.
                                                status_->setText(
                                                    documento + QStringLiteral("  ") +
                                                    QString::number(producto) + QStringLiteral("  ") +
                                                    numbers::formatMask(average, QStringLiteral("###,###.")));
                                                QApplication::processEvents();
                                                shown.restart();
                                            }
                                            // Returning false asks the recompute to stop, and this
                                            // code then reads result.cancelled to report it.
                                            return !cancelRequested_;
                                        });
    });
    // The state is restored before any early return, so the update button works again after a
    // failure or a cancel.
    working_ = false;
    update_->setEnabled(true);
    cancel_->setEnabled(false);
    if (!ran) {
        status_->clear();
        return false;
    }
    if (result.cancelled) {
        status_->setText(QStringLiteral("Cancelado: no se cambió ningún costo"));
        return false;
    }
    // For example, "1200 líneas, 35 costos cambiados". Only a completed run reaches this line and
    // returns true.
    status_->setText(
        QStringLiteral("%1 líneas, %2 costos cambiados").arg(result.lines).arg(result.rewritten));
    ui::Messages::current().information(this, QStringLiteral("Termino Correctamente"));
    return true;
}

} // namespace reports
