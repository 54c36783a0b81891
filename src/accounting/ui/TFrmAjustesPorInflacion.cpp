/*
 * Dialog that runs the inflation adjustment for a fixed company and document type. The constructor
 * lays out the date and percentage fields, the Ajustar button, a four-column grid and a status
 * bar. The button calls adjust, which builds the request from the fields and runs the adjustment
 * inside ui::guard, with confirmation and progress callbacks. Depending on the outcome, adjust
 * then clears the status, reports that nothing needed adjusting, or lists the written lines with
 * the new document number.
 */
#include "accounting/ui/TFrmAjustesPorInflacion.h"

#include "movements/InflationAdjustment.h"
#include "platform/numbers/Format.h"
#include "platform/ui/Guard.h"
#include "platform/ui/Messages.h"

#include <QApplication>
#include <QDateEdit>
#include <QFormLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTableWidget>
#include <QVBoxLayout>

namespace accounting {

// The date field starts at today, and the percentage field starts at the text "1".
TFrmAjustesPorInflacion::TFrmAjustesPorInflacion(const ui::WindowContext& context, const QString& empresa,
                                                 const QString& documento, QWidget* parent, QDate today)
    : QDialog(parent), context_(context), empresa_(empresa), documento_(documento) {
    setObjectName(QStringLiteral("TFrmAjustesPorInflacion"));
    setWindowTitle(kCaption);
    auto* frame = new QGroupBox(QStringLiteral("Proceso de Ajustes Por Inflacion"), this);
    auto* chosen = new QLabel(QStringLiteral("Empresa %1   Documento %2").arg(empresa, documento), frame);
    chosen->setObjectName(QStringLiteral("lblDocumento"));
    date_ = new QDateEdit(today, frame);
    date_->setObjectName(QStringLiteral("edtFecha"));
    date_->setCalendarPopup(true);
    date_->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    percent_ = new QLineEdit(QStringLiteral("1"), frame);
    percent_->setObjectName(QStringLiteral("edtPorcentaje"));
    date_->setMaximumWidth(160);
    percent_->setMaximumWidth(160);
    adjust_ = new QPushButton(QStringLiteral("Ajustar"), frame);
    adjust_->setObjectName(QStringLiteral("btnAjustar"));
    // With auto-default off, Enter in the date or percentage field does not press Ajustar.
    adjust_->setAutoDefault(false);
    adjust_->setMaximumWidth(160);
    auto* form = new QFormLayout(frame);
    form->addRow(chosen);
    form->addRow(QStringLiteral("Fecha Ajustes Por Inflacion : "), date_);
    form->addRow(QStringLiteral("Porcentaje Ajustes Por Inflacion : "), percent_);
    form->addRow(QString(), adjust_);

    grid_ = new QTableWidget(0, 4, this);
    grid_->setObjectName(QStringLiteral("grid"));
    grid_->setHorizontalHeaderLabels({QStringLiteral("Línea"), QStringLiteral("Código"),
                                      QStringLiteral("Producto"), QStringLiteral("Valor")});
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_->horizontalHeader()->setSectionResizeMode(2, QHeaderView::Stretch);
    grid_->verticalHeader()->hide();

    auto* bar = new QStatusBar(this);
    bar->setSizeGripEnabled(false);
    bar->addWidget(new QLabel(QStringLiteral("Proceso"), bar));
    status_ = new QLabel(bar);
    status_->setObjectName(QStringLiteral("statusText"));
    bar->addWidget(status_, 1);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(frame);
    layout->addWidget(grid_, 1);
    layout->addWidget(bar);
    connect(adjust_, &QPushButton::clicked, this, [this] { adjust(); });
    resize(640, 520);
}

bool TFrmAjustesPorInflacion::adjust() {
    auto& messages = ui::Messages::current();
    movements::InflationResult result;
    const bool ran = ui::guard(this, [&] {
        const movements::InflationRequest request{
            empresa_, documento_, date_->date(),
            movements::InflationAdjustment::percentage(percent_->text())};
        result = movements::InflationAdjustment::run(
            context_.inventory, request,
            [&](const QString& question) { return messages.confirm(this, question); },
            [this](const QString& item) {
                status_->setText(item);
                // Progress repaints the status but defers user input, so clicks on Ajustar during
                // the run are not handled inside it.
                QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
            });
    });
    // After a failure in guard, the status is cleared and the grid keeps the previous run's rows.
    if (!ran) {
        status_->clear();
        return false;
    }
    // Declined clears the status without a message. NothingToAdjust shows kNothing both in the
    // status and in a message. Only Written goes on to rebuild the grid.
    switch (result.outcome) {
    case movements::InflationResult::Outcome::Declined:
        status_->clear();
        return false;
    case movements::InflationResult::Outcome::NothingToAdjust:
        status_->setText(movements::InflationAdjustment::kNothing);
        messages.information(this, movements::InflationAdjustment::kNothing);
        return false;
    case movements::InflationResult::Outcome::Written:
        break;
    }
    // The grid is rebuilt only here, so any other outcome leaves the last written lines visible.
    grid_->setRowCount(0);
    for (const auto& l : result.lines) {
        const int row = grid_->rowCount();
        grid_->insertRow(row);
        const QStringList cells{QString::number(l.linea), l.codigo, l.nombre,
                                numbers::formatMask(l.valor, QStringLiteral("###,###.00"))};
        for (int c = 0; c < cells.size(); ++c)
            grid_->setItem(row, c, new QTableWidgetItem(cells[c]));
    }
    // The args are applied in order. For example, document "AJ", number 7 and 12 lines give
    // "Documento AJ 7 del", then the formatted date, then ": 12 líneas".
    status_->setText(QStringLiteral("Documento %1 %2 del %3: %4 líneas")
                         .arg(documento_)
                         .arg(result.consecutivo)
                         .arg(numbers::formatDate(result.fecha, QStringLiteral("dd/mm/yyyy")))
                         .arg(result.lines.size()));
    messages.information(this, movements::InflationAdjustment::kDone);
    return true;
}

} // namespace accounting
