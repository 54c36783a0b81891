/*
 * Holds the grid, the totals label and the status line shared by the two cost windows, and carries
 * out their posting. post runs the caller's plan and then CostOfSalesVoucher::write, both inside
 * ui::guard. The write's questions go to a confirmation dialog and its progress texts go to the
 * status line. The grid and the totals are filled by showVouchers, and only after a write that
 * succeeded.
 */
#include "accounting/ui/CostVoucherView.h"

#include "accounting/VoucherText.h"
#include "platform/numbers/Format.h"
#include "platform/ui/Guard.h"
#include "platform/ui/Messages.h"

#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QTableWidget>
#include <QVBoxLayout>

namespace accounting {

CostVoucherView::CostVoucherView(QWidget* parent) : QWidget(parent) {
    grid_ = new QTableWidget(0, 8, this);
    grid_->setObjectName(QStringLiteral("grid"));
    grid_->setHorizontalHeaderLabels({QStringLiteral("Comprobante"), QStringLiteral("Item"),
                                      QStringLiteral("Nit"), QStringLiteral("Cuenta"),
                                      QStringLiteral("Documento"), QStringLiteral("Tipo"),
                                      QStringLiteral("Valor"), QStringLiteral("Detalle")});
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_->horizontalHeader()->setStretchLastSection(true);
    grid_->verticalHeader()->hide();
    totals_ = new QLabel(this);
    totals_->setObjectName(QStringLiteral("totales"));
    status_ = new QLabel(this);
    status_->setObjectName(QStringLiteral("statusText"));
    status_->setFrameShape(QFrame::StyledPanel);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(grid_, 1);
    layout->addWidget(totals_);
    layout->addWidget(status_);
}

void CostVoucherView::status(const QString& text) {
    status_->setText(text);
}

bool CostVoucherView::post(const std::function<db::Session&()>& ledger,
                           const std::function<std::vector<Voucher>()>& plan) {
    std::vector<Voucher> vouchers;
    bool written = false;
    const bool ran = ui::guard(this, [&] {
        vouchers = plan();
        written = CostOfSalesVoucher::write(
            ledger(), vouchers,
            [this](const QString& question) { return ui::Messages::current().confirm(this, question); },
            [this](const QString& text) {
                // processEvents with no flags lets the label repaint during a long write, and it
                // also handles user input while the write runs.
                status(text);
                QApplication::processEvents();
            });
    });
    // When guard reports a failure, the status is cleared. When the write returned false, the
    // status says nothing was written. In both cases the grid keeps its earlier rows.
    if (!ran || !written) {
        status(ran ? QStringLiteral("No se reemplazó el comprobante: no se escribió nada") : QString());
        return false;
    }
    showVouchers(vouchers);
    return true;
}

// Shows at most kShown rows across all vouchers. The break only ends the current voucher's loop,
// so the vouchers that follow add no rows, yet each voucher still gets its totals line. A line
// without its own NIT shows the voucher's NIT, printed without decimals.
void CostVoucherView::showVouchers(const std::vector<Voucher>& vouchers) {
    // A voucher of tens of thousands of lines is shown by its first lines and its totals.
    constexpr int kShown = 2000;
    grid_->setRowCount(0);
    QStringList totals;
    const QString mask = QStringLiteral("###,###.00");
    for (const Voucher& v : vouchers) {
        // For example, company "01", type "CV" and number 15 give the key "01 CV 15".
        const QString key = QStringLiteral("%1 %2 %3").arg(v.key.compania, v.key.tipo).arg(v.key.numero);
        for (const VoucherLine& l : v.lines) {
            if (grid_->rowCount() >= kShown) break;
            const int row = grid_->rowCount();
            grid_->insertRow(row);
            const QStringList cells{key,
                                    QString::number(l.item),
                                    QString::number(l.nit.value_or(v.nit), 'f', 0),
                                    l.cuenta,
                                    l.documento,
                                    l.tipo,
                                    numbers::formatMask(l.valor, mask),
                                    l.detalle};
            for (int c = 0; c < cells.size(); ++c)
                grid_->setItem(row, c, new QTableWidgetItem(cells[c]));
        }
        totals << key + QStringLiteral(": ") + QString::number(v.lines.size()) + QStringLiteral(" líneas, ") +
                      totalsText(v);
    }
    // The last column stretches, so only the others are sized to their contents.
    for (int c = 0; c < grid_->columnCount() - 1; ++c)
        grid_->resizeColumnToContents(c);
    totals_->setText(totals.join(QLatin1Char('\n')));
}

} // namespace accounting
