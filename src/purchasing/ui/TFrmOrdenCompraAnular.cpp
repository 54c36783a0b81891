/*
 * Looks up one purchase order of the company in the bar, lists its lines and annuls either the
 * whole order or the selected line. find parses the typed number, loads the order into order_
 * through OrderAnnulment and fills the date, the supplier and the grid. annul and annulLine each
 * ask for confirmation, call OrderAnnulment, then reload the lines so the grid shows the stored
 * state. order_ is the shared state: clearOrder empties it and disables both action buttons, which
 * only a successful find enables again.
 */
#include "purchasing/ui/TFrmOrdenCompraAnular.h"

#include "platform/numbers/Format.h"
#include "platform/ui/Guard.h"
#include "platform/ui/Messages.h"
#include "purchasing/Reactivation.h"
#include "purchasing/ui/FollowUpCompanyBar.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace purchasing {

namespace {

// Grid column order; showLines builds its cells in this same order and leaves only indices 3
// (Nombre) and 7 (Unidad) unaligned to the right.
const QStringList kColumns = {QStringLiteral("Orden"),    QStringLiteral("Linea"),
                              QStringLiteral("Producto"), QStringLiteral("Nombre"),
                              QStringLiteral("Cantidad"), QStringLiteral("Valor Unidad"),
                              QStringLiteral("Subtotal"), QStringLiteral("Unidad")};

} // namespace

TFrmOrdenCompraAnular::TFrmOrdenCompraAnular(const ui::WindowContext& context, QWidget* parent)
    : QDialog(parent), context_(context) {
    setObjectName(QStringLiteral("TFrmOrdenCompraAnular"));
    setWindowTitle(QStringLiteral("Anular Ordenes de Compra"));
    company_ = new FollowUpCompanyBar(context_.inventory, this);
    numero_ = new QLineEdit(this);
    numero_->setObjectName(QStringLiteral("edtOrden"));
    auto* buscar = new QPushButton(QStringLiteral("&Buscar"), this);
    buscar->setObjectName(QStringLiteral("btnBuscar"));
    fecha_ = new QLabel(this);
    fecha_->setObjectName(QStringLiteral("lblFecha"));
    proveedor_ = new QLabel(this);
    proveedor_->setObjectName(QStringLiteral("lblProveedor"));
    grid_ = new QTableWidget(this);
    grid_->setObjectName(QStringLiteral("grdLineas"));
    grid_->setColumnCount(int(kColumns.size()));
    grid_->setHorizontalHeaderLabels(kColumns);
    // Read-only, one whole row selectable at a time, because annulLine acts on the current row.
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid_->setSelectionMode(QAbstractItemView::SingleSelection);
    grid_->verticalHeader()->hide();
    anular_ = new QPushButton(QStringLiteral("&Anular"), this);
    anular_->setObjectName(QStringLiteral("btnAnular"));
    anularItem_ = new QPushButton(QStringLiteral("&Anular Item"), this);
    anularItem_->setObjectName(QStringLiteral("btnAnularItem"));
    // With autoDefault off, pressing Return in the dialog does not click Anular or another button
    // by itself; Return in the number box reaches find through returnPressed.
    for (QPushButton* b : {buscar, anular_, anularItem_})
        b->setAutoDefault(false);

    auto* top = new QHBoxLayout;
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Orden de Compra"), numero_);
    form->addRow(QStringLiteral("Fecha"), fecha_);
    form->addRow(QStringLiteral("Proveedor"), proveedor_);
    top->addLayout(form, 1);
    top->addWidget(buscar, 0, Qt::AlignTop);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(anular_);
    buttons->addWidget(anularItem_);
    buttons->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(company_);
    layout->addLayout(top);
    layout->addWidget(grid_, 1);
    layout->addLayout(buttons);
    resize(900, 480);
    // The window opens with nothing shown and both action buttons disabled.
    clearOrder();
    connect(buscar, &QPushButton::clicked, this, &TFrmOrdenCompraAnular::find);
    connect(numero_, &QLineEdit::returnPressed, this, &TFrmOrdenCompraAnular::find);
    connect(anular_, &QPushButton::clicked, this, &TFrmOrdenCompraAnular::annul);
    connect(anularItem_, &QPushButton::clicked, this, &TFrmOrdenCompraAnular::annulLine);
    // A shown order belongs to the previous company, so a company change drops it and disables the
    // actions.
    connect(company_, &FollowUpCompanyBar::changed, this, &TFrmOrdenCompraAnular::clearOrder);
}

void TFrmOrdenCompraAnular::clearOrder() {
    order_.reset();
    fecha_->clear();
    proveedor_->clear();
    grid_->setRowCount(0);
    anular_->setEnabled(false);
    anularItem_->setEnabled(false);
}

void TFrmOrdenCompraAnular::find() {
    // Clearing first means a failed search leaves nothing shown and both buttons disabled, never
    // the previous order.
    clearOrder();
    // found is false when the guarded parse or lookup fails; order_ then stays empty from
    // clearOrder.
    const bool found = ui::guard(this, [&] {
        const int numero = Reactivation::parseNumber(numero_->text());
        order_ = OrderAnnulment(context_.inventory).find(company_->empresa(), numero);
    });
    if (!found) {
        // The number is selected so the user can type another one at once.
        numero_->setFocus();
        numero_->selectAll();
        return;
    }
    fecha_->setText(numbers::formatDate(order_->fecha.date(), QStringLiteral("dd/mm/yyyy")));
    proveedor_->setText(numbers::formatValue(order_->proveedor, QStringLiteral("###,###.")) +
                        QStringLiteral("  ") + order_->nombreProveedor);
    showLines();
    anular_->setEnabled(true);
    anularItem_->setEnabled(true);
}

void TFrmOrdenCompraAnular::showLines() {
    // The row count is set before filling so setItem lands on existing rows; an empty lines vector
    // leaves the grid empty and selects nothing.
    grid_->setRowCount(int(order_->lines.size()));
    const QString amount = QStringLiteral("###,###.00");
    for (int i = 0; i < int(order_->lines.size()); ++i) {
        const AnnulmentLine& l = order_->lines[size_t(i)];
        // Every row repeats the order's consecutivo in the Orden column, and the three amounts
        // share one mask.
        const QStringList cells = {
            QString::number(order_->consecutivo),    QString::number(l.linea),
            numbers::formatValue(l.producto),        l.nombre,
            numbers::formatMask(l.cantidad, amount), numbers::formatMask(l.precioUnidad, amount),
            numbers::formatMask(l.subtotal, amount), l.unidadCompra};
        for (int c = 0; c < int(cells.size()); ++c) {
            auto* item = new QTableWidgetItem(cells[c]);
            // Numbers are right-aligned; Nombre and Unidad, columns 3 and 7, keep the default
            // alignment.
            if (c != 3 && c != 7) item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            grid_->setItem(i, c, item);
        }
    }
    grid_->resizeColumnsToContents();
    // Selecting row 0 gives annulLine a current row without a click.
    if (!order_->lines.empty()) grid_->selectRow(0);
}

void TFrmOrdenCompraAnular::annul() {
    if (!order_) return;
    if (!ui::Messages::current().confirm(
            this, QStringLiteral("Anula la Orden de Compra %1 ?").arg(order_->consecutivo)))
        return;
    // The lines are re-read after annulling so the grid shows what the store now holds, not the
    // values found before.
    const bool done = ui::guard(this, [&] {
        OrderAnnulment annulment(context_.inventory);
        annulment.annul(order_->empresa, order_->consecutivo);
        order_->lines = annulment.lines(order_->empresa, order_->consecutivo);
    });
    // Both buttons are disabled even when the guarded step fails, so any further action needs a
    // new search.
    if (done) showLines();
    anular_->setEnabled(false);
    anularItem_->setEnabled(false);
}

void TFrmOrdenCompraAnular::annulLine() {
    const int row = grid_->currentRow();
    // Does nothing without an order or without a current row, such as currentRow -1 on an empty
    // grid.
    if (!order_ || row < 0 || row >= int(order_->lines.size())) return;
    // The line is identified by its stored linea, not its grid row; row 0 may hold linea 1.
    const int linea = order_->lines[size_t(row)].linea;
    if (!ui::Messages::current().confirm(this, QStringLiteral("Anula el Item %1 de la Orden de Compra %2 ?")
                                                   .arg(linea)
                                                   .arg(order_->consecutivo)))
        return;
    const bool done = ui::guard(this, [&] {
        OrderAnnulment annulment(context_.inventory);
        annulment.annulLine(order_->empresa, order_->consecutivo, linea);
        order_->lines = annulment.lines(order_->empresa, order_->consecutivo);
    });
    if (done) showLines();
    // Only Anular Item is disabled; Anular stays enabled for the whole order, and annulling
    // another item needs a new search.
    anularItem_->setEnabled(false);
}

} // namespace purchasing
