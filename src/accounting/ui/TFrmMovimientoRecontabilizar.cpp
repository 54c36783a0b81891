/*
 * Lets the user pick a document type and a number range, then runs Reposting over it and lists
 * each document as it is done. process reads the form, parses the range and hands Reposting::run
 * two callbacks: one shows "Documento n de N" and says whether to go on, the other appends that
 * document's grid row through addRow. The cancel button only sets a flag the progress callback
 * reads between documents; the two buttons are swapped for the run and restored after it, however
 * it ends.
 */
#include "accounting/ui/TFrmMovimientoRecontabilizar.h"

#include "accounting/VoucherText.h"
#include "movements/DocumentTypes.h"
#include "platform/numbers/Format.h"
#include "platform/ui/Guard.h"
#include "platform/ui/Messages.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace accounting {

TFrmMovimientoRecontabilizar::TFrmMovimientoRecontabilizar(const ui::WindowContext& context,
                                                           const QString& documento, QWidget* parent)
    : QDialog(parent), context_(context) {
    setObjectName(QStringLiteral("TFrmMovimientoRecontabilizar"));
    setWindowTitle(kCaption);
    type_ = new QComboBox(this);
    type_->setObjectName(QStringLiteral("cmbDocumento"));
    // A failure reading the types is caught by the guard and leaves the list empty while the
    // window still opens; each entry keeps the bare code as its data, which process sends.
    ui::guard(this, [&] {
        for (const auto& t : movements::documentTypesForUser(context_.inventory, QStringLiteral("ADMIN"),
                                                             QStringLiteral("T")))
            type_->addItem(t.documento + QStringLiteral("  ") + t.nombre, t.documento);
    });
    // findData gives -1 when the requested type is not listed; max turns that into the first
    // entry.
    type_->setCurrentIndex(std::max(0, type_->findData(documento)));
    from_ = new QLineEdit(QStringLiteral("1"), this);
    from_->setObjectName(QStringLiteral("edtDesde"));
    to_ = new QLineEdit(QStringLiteral("1"), this);
    to_->setObjectName(QStringLiteral("edtHasta"));
    for (QLineEdit* number : {from_, to_})
        number->setMaximumWidth(120);
    costOfSales_ = new QCheckBox(QStringLiteral("Contabiliza Costo de Ventas"), this);
    costOfSales_->setObjectName(QStringLiteral("chkCostoVentas"));
    // Kept as users know the window; the re-posting reads nothing of it.
    valued_ = new QCheckBox(QStringLiteral("Salidas Valorizadas Con Promedio Ponderado"), this);
    valued_->setObjectName(QStringLiteral("chkValorizadas"));
    process_ = new QPushButton(QStringLiteral("Procesar"), this);
    process_->setObjectName(QStringLiteral("btnProcesar"));
    cancel_ = new QPushButton(QStringLiteral("Cancelar"), this);
    cancel_->setObjectName(QStringLiteral("btnCancelar"));
    cancel_->setEnabled(false);
    // With autoDefault off neither button becomes the dialog's default, so Enter in a number field
    // presses nothing.
    for (QPushButton* b : {process_, cancel_})
        b->setAutoDefault(false);
    progress_ = new QLabel(this);
    progress_->setObjectName(QStringLiteral("lblProgreso"));
    grid_ = new QTableWidget(0, 8, this);
    grid_->setObjectName(QStringLiteral("grid"));
    grid_->setHorizontalHeaderLabels({QStringLiteral("Empresa"), QStringLiteral("Documento"),
                                      QStringLiteral("Número"), QStringLiteral("Regla"),
                                      QStringLiteral("Líneas"), QStringLiteral("Débitos"),
                                      QStringLiteral("Créditos"), QStringLiteral("Resultado")});
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_->horizontalHeader()->setStretchLastSection(true);
    grid_->verticalHeader()->hide();
    summary_ = new QLabel(this);
    summary_->setObjectName(QStringLiteral("lblResumen"));

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Documento"), type_);
    form->addRow(QStringLiteral("Nùmero Incial"), from_);
    form->addRow(QStringLiteral("Nùmero Final"), to_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(costOfSales_);
    layout->addWidget(valued_);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(process_);
    buttons->addWidget(cancel_);
    buttons->addWidget(progress_, 1);
    layout->addLayout(buttons);
    layout->addWidget(grid_, 1);
    layout->addWidget(summary_);
    connect(process_, &QPushButton::clicked, this, [this] { process(); });
    connect(cancel_, &QPushButton::clicked, this, [this] { cancelRequested_ = true; });
    resize(900, 520);
}

bool TFrmMovimientoRecontabilizar::process() {
    RepostingRequest request;
    request.documento = type_->currentData().toString();
    request.costOfSales = costOfSales_->isChecked();
    // A bad number in either field is refused before the grid is cleared, so the previous run's
    // rows stay on screen.
    const bool ranged = ui::guard(this, [&] {
        request.desde = Reposting::number(from_->text(), Reposting::kFrom);
        request.hasta = Reposting::number(to_->text(), Reposting::kTo);
    });
    if (!ranged) return false;
    grid_->setRowCount(0);
    summary_->clear();
    // A cancel pressed during an earlier run must not stop this one.
    cancelRequested_ = false;
    // Procesar stays disabled because processEvents below lets clicks through; a second click
    // would otherwise start a run inside this one.
    process_->setEnabled(false);
    cancel_->setEnabled(true);
    const bool ran = ui::guard(this, [&] {
        // context_.ledger() is called inside the guard, so an unreachable ledger ends the run like
        // any other failure.
        result_ = Reposting::run(
            context_.inventory, context_.ledger(), request,
            [&](int index, int total, const movements::HeaderKey&) {
                // index counts from 0, so the first of 12 documents shows "Documento 1 de 12".
                progress_->setText(QStringLiteral("Documento %1 de %2").arg(index + 1).arg(total));
                // The cancel button is heard between documents.
                QApplication::processEvents();
                // Returning false stops the run before the next document; rows already added stay
                // in the grid.
                return !cancelRequested_;
            },
            [&](const RepostedDocument& d) { addRow(d); });
    });
    // Restored before the outcome is checked, so a failed run does not leave the window locked.
    process_->setEnabled(true);
    cancel_->setEnabled(false);
    if (!ran) return false;
    if (result_.documents.empty()) {
        progress_->clear();
        ui::Messages::current().information(this, Reposting::noDocuments(request));
        return false;
    }
    // A cancelled run still returns true, its summary counting the documents done before the
    // cancel.
    summary_->setText(result_.summary() + (result_.cancelled ? QStringLiteral(" (cancelado)") : QString()));
    return true;
}

void TFrmMovimientoRecontabilizar::addRow(const RepostedDocument& d) {
    const int row = grid_->rowCount();
    grid_->insertRow(row);
    const QString mask = QStringLiteral("###,###.00");
    const QStringList cells{d.key.empresa,
                            d.key.documento,
                            QString::number(d.key.consecutivo),
                            d.rule,
                            QString::number(d.lines),
                            numbers::formatMask(d.debits, mask),
                            numbers::formatMask(d.credits, mask),
                            d.result()};
    for (int c = 0; c < cells.size(); ++c) {
        auto* item = new QTableWidgetItem(cells[c]);
        // Líneas, Débitos and Créditos are numbers and right-aligned; a failed document is red in
        // every column.
        if (c >= 4 && c <= 6) item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        if (d.failed()) item->setForeground(Qt::red);
        // The whole reason, whatever the column's width.
        item->setToolTip(cells[c]);
        grid_->setItem(row, c, item);
    }
    // The last column stretches to the window's edge, so only the others are fitted to their text.
    for (int c = 0; c < grid_->columnCount() - 1; ++c)
        grid_->resizeColumnToContents(c);
}

} // namespace accounting
