/*
 * Builds the order-listing dialog: a company bar, a date range, supplier and item ranges prefilled
 * from the pairs FollowUpChoices returns for the company's inventory, and a choice of sort order.
 * A double click on a range box fills it from a lookup through eventFilter. Both print buttons go
 * through print, which turns the shown values into report parameters and hands them to printReport
 * with the output given at construction. The item button picks the per-item report and sends no
 * sort order.
 */
#include "purchasing/ui/TFrmInformesOCompra.h"

#include "master/Lookups.h"
#include "platform/numbers/Format.h"
#include "platform/ui/Guard.h"
#include "platform/ui/LookupDialog.h"
#include "purchasing/FollowUpChoices.h"
#include "purchasing/reports/PurchasingReports.h"
#include "purchasing/ui/FollowUpCompanyBar.h"

#include <QDateEdit>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace purchasing {

namespace {

// An invalid QVariant, as when no range could be read, gives an empty box, which print treats as
// an open end of the range.
QLineEdit* box(const char* name, const QVariant& value, QWidget* parent) {
    auto* e = new QLineEdit(value.isValid() ? numbers::formatValue(value) : QString(), parent);
    e->setObjectName(QString::fromLatin1(name));
    return e;
}

} // namespace

TFrmInformesOCompra::TFrmInformesOCompra(const ui::WindowContext& context, QWidget* parent,
                                         ReportOutput output)
    : QDialog(parent), context_(context), output_(std::move(output)) {
    setObjectName(QStringLiteral("TFrmInformesOCompra"));
    setWindowTitle(QStringLiteral("CONSECUTIVO O. COMPRA"));
    company_ = new FollowUpCompanyBar(context_.inventory, this);
    // Picking a start date moves the end date to it too, so a one-day range takes one pick; the
    // callback reads hasta_ when it runs, not when it is made.
    desde_ = dateBox("edtFechaInicial", this, [this](const QDate& d) {
        desde_->setDate(d);
        hasta_->setDate(d);
    });
    hasta_ = dateBox("edtFechaFinal", this, [this](const QDate& d) { hasta_->setDate(d); });
    // Should the lookups not complete, both pairs keep default, invalid QVariants and all four
    // boxes start empty.
    std::pair<QVariant, QVariant> suppliers, items;
    ui::guard(this, [&] {
        suppliers = FollowUpChoices::supplierRange(context_.inventory);
        items = FollowUpChoices::itemRange(context_.inventory);
    });
    proveedorDesde_ = box("edtProveedorInicial", suppliers.first, this);
    proveedorHasta_ = box("edtProveedorFinal", suppliers.second, this);
    productoDesde_ = box("edtProductoInicial", items.first, this);
    productoHasta_ = box("edtProductoFinal", items.second, this);
    // The filter routes double clicks on these four boxes to the lookups in eventFilter.
    for (QLineEdit* e : {proveedorDesde_, proveedorHasta_, productoDesde_, productoHasta_})
        e->installEventFilter(this);

    auto* ranges = new QGridLayout;
    ranges->addWidget(new QLabel(QStringLiteral("Inicial"), this), 0, 1);
    ranges->addWidget(new QLabel(QStringLiteral("Final"), this), 0, 2);
    ranges->addWidget(new QLabel(QStringLiteral("Fecha"), this), 1, 0);
    ranges->addWidget(desde_, 1, 1);
    ranges->addWidget(hasta_, 1, 2);
    ranges->addWidget(new QLabel(QStringLiteral("Proveedor"), this), 2, 0);
    ranges->addWidget(proveedorDesde_, 2, 1);
    ranges->addWidget(proveedorHasta_, 2, 2);
    ranges->addWidget(new QLabel(QStringLiteral("Producto"), this), 3, 0);
    ranges->addWidget(productoDesde_, 3, 1);
    ranges->addWidget(productoHasta_, 3, 2);

    auto* order = new QGroupBox(QStringLiteral("Orden"), this);
    byDate_ = new QRadioButton(QStringLiteral("Fecha"), order);
    byDate_->setObjectName(QStringLiteral("rbFecha"));
    bySupplier_ = new QRadioButton(QStringLiteral("Proveedor"), order);
    bySupplier_->setObjectName(QStringLiteral("rbProveedor"));
    byItem_ = new QRadioButton(QStringLiteral("Producto"), order);
    byItem_->setObjectName(QStringLiteral("rbProducto"));
    // Date order is the default, sent as ORDEN "F" when neither other button is checked.
    byDate_->setChecked(true);
    auto* orders = new QVBoxLayout(order);
    for (QRadioButton* b : {byDate_, bySupplier_, byItem_})
        orders->addWidget(b);

    auto* imprimir = new QPushButton(QStringLiteral("&Imprimir"), this);
    imprimir->setObjectName(QStringLiteral("btnImprimir"));
    auto* producto = new QPushButton(QStringLiteral("&Producto"), this);
    producto->setObjectName(QStringLiteral("btnProducto"));
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(imprimir);
    buttons->addWidget(producto);
    buttons->addStretch();
    auto* middle = new QHBoxLayout;
    middle->addLayout(ranges);
    middle->addWidget(order);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(company_);
    layout->addLayout(middle);
    layout->addLayout(buttons);
    // The two buttons differ only in the flag: false prints the order listing with its sort order,
    // true the per-item report.
    connect(imprimir, &QPushButton::clicked, this, [this] { print(false); });
    connect(producto, &QPushButton::clicked, this, [this] { print(true); });
}

// A double click on a range box opens the supplier or item lookup; the first box of a range fills
// both.
bool TFrmInformesOCompra::eventFilter(QObject* watched, QEvent* event) {
    // Only double clicks are handled here; every other event goes on to QDialog.
    if (event->type() != QEvent::MouseButtonDblClick) return QDialog::eventFilter(watched, event);
    const bool supplier = watched == proveedorDesde_ || watched == proveedorHasta_;
    // The first box of a range is the start box; the end box fills only itself.
    const bool first = watched == proveedorDesde_ || watched == productoDesde_;
    ui::guard(this, [&] {
        const auto row =
            ui::pick(context_.inventory, supplier ? master::supplierLookup() : master::itemLookup(), this);
        // A cancelled lookup leaves both boxes as they were.
        if (!row) return;
        // A supplier is entered by its formatted NIT, an item by the PRODUCTO text of the chosen
        // row.
        const QString value = supplier ? numbers::formatValue(master::supplierNit(*row))
                                       : row->text(QStringLiteral("PRODUCTO"));
        QLineEdit* from = supplier ? proveedorDesde_ : productoDesde_;
        QLineEdit* to = supplier ? proveedorHasta_ : productoHasta_;
        // Example: picking a supplier in proveedorDesde_ writes it into both boxes, a one-supplier
        // range; picking in proveedorHasta_ changes only the end.
        if (first) from->setText(value);
        to->setText(value);
    });
    // The double click is consumed even when the lookup was cancelled.
    return true;
}

void TFrmInformesOCompra::print(bool byItem) {
    // An empty box leaves its end of the range open; anything else is read as the report reads it.
    QVariantMap parameters = {{QStringLiteral("EMPRESA"), company_->empresa()},
                              {QStringLiteral("FECHAI"), desde_->date()},
                              {QStringLiteral("FECHAF"), hasta_->date()}};
    const std::pair<const char*, QLineEdit*> ranges[] = {{"PROVEEDORI", proveedorDesde_},
                                                         {"PROVEEDORF", proveedorHasta_},
                                                         {"PRODUCTOI", productoDesde_},
                                                         {"PRODUCTOF", productoHasta_}};
    // Commas are stripped, so a formatted NIT such as "800,123" is sent as "800123".
    for (const auto& [name, edit] : ranges)
        if (!edit->text().trimmed().isEmpty())
            parameters.insert(QString::fromLatin1(name), edit->text().trimmed().remove(QLatin1Char(',')));
    // Sort order: "N" for supplier, "P" for item, "F" for date; the per-item report gets no ORDEN
    // at all.
    if (!byItem)
        parameters.insert(QStringLiteral("ORDEN"), bySupplier_->isChecked() ? QStringLiteral("N")
                                                   : byItem_->isChecked()   ? QStringLiteral("P")
                                                                            : QStringLiteral("F"));
    printReport(context_, byItem ? reportNames::kOrdersByItem : reportNames::kOrdersListing, parameters,
                output_, this);
}

} // namespace purchasing
