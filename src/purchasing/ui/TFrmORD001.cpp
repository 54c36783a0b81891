/*
 * Edits one company's purchase orders for a user who has an actor: the header tab holds the
 * order's fields, the list of the company's orders and the reprint and search boxes, and the lines
 * tab holds an editable grid of lines with the totals the store computes. Every display is
 * refilled from orders_ and lines_ after a write, through showOrder, fillLines and showTotals.
 * numero_ is the shown order (0 for none or a new one), headerDirty_ marks header edits not yet
 * saved, and filling_ is set while code writes widgets so change handlers ignore those writes.
 */
#include "purchasing/ui/TFrmORD001.h"

#include "platform/db/Refusal.h"
#include "platform/numbers/Format.h"
#include "platform/report/DataPass.h"
#include "platform/report/Registry.h"
#include "platform/report/ReportError.h"
#include "platform/report/ui/TFrmInforme.h"
#include "platform/ui/EnterMovesFocus.h"
#include "platform/ui/Guard.h"
#include "platform/ui/Messages.h"
#include "platform/ui/WaitCursor.h"
#include "purchasing/reports/PurchasingReports.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <tuple>

namespace purchasing {

namespace {

// Set as the window title when no actor is found; the timer in the constructor closes the window
// while the title equals this text, so the title carries the refused state.
const QString kUnauthorised = QString::fromUtf8(Orders::kNotAuthorised);
// Mask for money amounts: the three computed grid columns and the four total labels.
const QString kAmount = QStringLiteral("###,###.00");

// The lines grid's columns.
enum Col {
    cLinea,
    cProducto,
    cNombre,
    cCantidad,
    cUnidad,
    cPrecio,
    cDescuento,
    cIva,
    cSubtotal,
    cValorIva,
    cValorDescuento,
    cObservaciones,
    cMasObs,
    // Not a column but the count of those above, 13; it sizes the grid and bounds the column
    // loops, and kTitles and the values array in fillLines hold 13 entries in this same order.
    cCount
};
const char* const kTitles[] = {"LINEA",          "PRODUCTO",       "NOMBRE", "CANTIDAD", "UNIDAD",
                               "PRECIOUNIDAD",   "DESCUENTO",      "IVA",    "SUBTOTAL", "VALORIVA",
                               "VALORDESCUENTO", "OBESERVACIONES", "MASOBS"};
// The columns a user may type into; line number, name, unit and the three computed amounts are
// written only by code, and cellChanged ignores changes to them.
bool editable(int column) {
    return column == cProducto || column == cCantidad || column == cPrecio || column == cDescuento ||
           column == cIva || column == cObservaciones || column == cMasObs;
}

QLineEdit* lineEdit(const char* name, QWidget* parent) {
    auto* e = new QLineEdit(parent);
    e->setObjectName(QString::fromLatin1(name));
    return e;
}

// Auto-default is off so that Enter, which this window uses to move focus and to save, does not
// press a dialog button.
QPushButton* button(const QString& caption, const char* name, QWidget* parent) {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setAutoDefault(false);
    return b;
}

QLabel* amountLabel(const char* name, QWidget* parent) {
    auto* l = new QLabel(parent);
    l->setObjectName(QString::fromLatin1(name));
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    l->setFrameShape(QFrame::StyledPanel);
    l->setMinimumWidth(110);
    return l;
}

// The default mask serves quantities, discount and IVA; callers pass their own mask for amounts,
// prices and NITs.
QString number(double v, const QString& mask = QStringLiteral("#,##0.##")) {
    return numbers::formatMask(v, mask);
}

} // namespace

TFrmORD001::TFrmORD001(const ui::WindowContext& context, int userCode, QWidget* parent, OrderOutput output)
    : QDialog(parent), context_(context), orders_(context.inventory), lines_(context.inventory),
      output_(std::move(output)) {
    setObjectName(QStringLiteral("TFrmORD001"));
    // Without a given output, a report is shown modally in a TFrmInforme.
    if (!output_)
        output_ = [](std::shared_ptr<const report::ReportData> data, QWidget* p) {
            report::TFrmInforme dialog(std::move(data), p);
            dialog.exec();
        };
    auto* root = new QVBoxLayout(this);

    auto* bar = new QHBoxLayout;
    bar->addWidget(new QLabel(QStringLiteral("Empresa :"), this));
    empresaNombre_ = new QLabel(this);
    empresaNombre_->setObjectName(QStringLiteral("lblEmpresa"));
    empresaNombre_->setMinimumWidth(300);
    bar->addWidget(empresaNombre_);
    const std::pair<const char*, const char*> moves[] = {{"|<", "btnEmpresaPrimera"},
                                                         {"<", "btnEmpresaAnterior"},
                                                         {">", "btnEmpresaSiguiente"},
                                                         {">|", "btnEmpresaUltima"}};
    for (int i = 0; i < 4; ++i) {
        QPushButton* b = button(QString::fromLatin1(moves[i].first), moves[i].second, this);
        b->setMaximumWidth(36);
        bar->addWidget(b);
        connect(b, &QPushButton::clicked, this, [this, i] {
            const int last = int(companies_.size()) - 1;
            // Targets for first, previous, next and last, clamped into range: with three companies
            // at index 2, ">" gives 3 and stays at 2; with none, last is -1, the bound is 0 and
            // moveCompany returns at once.
            const int target[] = {0, company_ - 1, company_ + 1, last};
            moveCompany(std::clamp(target[i], 0, std::max(last, 0)));
        });
    }
    bar->addStretch();
    root->addLayout(bar);

    tabs_ = new QTabWidget(this);
    tabs_->setObjectName(QStringLiteral("tabs"));
    auto* headerPage = new QWidget;
    auto* linesPage = new QWidget;
    tabs_->addTab(headerPage, QStringLiteral("Orden de Compra"));
    tabs_->addTab(linesPage, QStringLiteral("Detalle Orden de Compra"));
    root->addWidget(tabs_);
    buildHeaderTab(headerPage);
    buildLinesTab(linesPage);
    connect(tabs_, &QTabWidget::currentChanged, this, &TFrmORD001::tabChanged);

    // Besides moving focus on Enter, the window filters keys and focus for these four widgets in
    // eventFilter.
    ui::EnterMovesFocus::install(this);
    for (QWidget* w : {static_cast<QWidget*>(solicitado_), static_cast<QWidget*>(ccp_),
                       static_cast<QWidget*>(proveedor_), static_cast<QWidget*>(grid_)})
        w->installEventFilter(this);

    // The refusal is acted on from the event loop: once a second the timer closes the window if
    // its title is kUnauthorised, so a refused window shuts within a second of showing.
    closer_ = new QTimer(this);
    closer_->setInterval(1000);
    connect(closer_, &QTimer::timeout, this, [this] {
        if (windowTitle() == kUnauthorised) close();
    });
    closer_->start();

    // Who acts is read now, for this window only.
    try {
        // A db::Refusal from the lookup is treated as having no actor.
        actor_ = orders_.actorFor(userCode);
    } catch (const db::Refusal&) {
        actor_.reset();
    }
    // No actor: tabs and every push button are disabled and the companies are never loaded, so no
    // order is shown.
    if (!actor_) {
        setWindowTitle(kUnauthorised);
        tabs_->setEnabled(false);
        for (QPushButton* b : findChildren<QPushButton*>())
            b->setEnabled(false);
        return;
    }
    // userName_ stays empty when no user is found; print sends it as USUARIO.
    if (const auto user = Authorisers::user(context_.inventory, userCode)) userName_ = user->name;
    setWindowTitle(QString::fromLatin1(kCaption) + QStringLiteral("  ") + QString::number(userCode));
    // The actor's print right gates both print buttons.
    reimprimirButton_->setEnabled(actor_->authoriser.mayPrint);
    imprimir_->setEnabled(actor_->authoriser.mayPrint);
    // If the load fails, companies_ stays empty and moveCompany returns without showing anything.
    ui::guard(this, [&] { companies_ = orders_.companies(); });
    moveCompany(0);
    resize(1180, 680);
}

// The shown company's code, or an empty string when company_ is outside companies_; every store
// call takes its company from here.
QString TFrmORD001::empresa() const {
    return company_ >= 0 && company_ < int(companies_.size()) ? companies_[size_t(company_)].first
                                                              : QString();
}

void TFrmORD001::buildHeaderTab(QWidget* page) {
    auto* grid = new QGridLayout(page);
    numeroLabel_ = new QLabel(page);
    numeroLabel_->setObjectName(QStringLiteral("lblNumero"));
    QFont big = numeroLabel_->font();
    big.setPointSize(big.pointSize() + 6);
    big.setBold(true);
    numeroLabel_->setFont(big);
    grid->addWidget(new QLabel(QStringLiteral("Nùmero de Orden de Compra"), page), 0, 0);
    grid->addWidget(numeroLabel_, 0, 1);
    requisicion_ = lineEdit("edtRequisicion", page);
    proveedor_ = lineEdit("edtProveedor", page);
    proveedorNombre_ = new QLabel(page);
    proveedorNombre_->setObjectName(QStringLiteral("lblProveedor"));
    fecha_ = new QDateEdit(QDate::currentDate(), page);
    fecha_->setObjectName(QStringLiteral("edtFecha"));
    fecha_->setCalendarPopup(true);
    fecha_->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    fechaEntrega_ = new QDateEdit(QDate::currentDate(), page);
    fechaEntrega_->setObjectName(QStringLiteral("edtFechaEntrega"));
    fechaEntrega_->setCalendarPopup(true);
    fechaEntrega_->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    vendedor_ = lineEdit("edtVendedor", page);
    solicitado_ = lineEdit("edtSolicitado", page);
    ccp_ = lineEdit("edtCcp", page);
    ok_ = button(QStringLiteral("OK"), "btnOk", page);

    grid->addWidget(new QLabel(QStringLiteral("Requisicion :"), page), 1, 0);
    grid->addWidget(requisicion_, 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("Proveedor :"), page), 2, 0);
    grid->addWidget(proveedor_, 2, 1);
    grid->addWidget(proveedorNombre_, 2, 2, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("Fecha :"), page), 3, 0);
    grid->addWidget(fecha_, 3, 1);
    grid->addWidget(new QLabel(QStringLiteral("Fecha Entrega :"), page), 3, 2);
    grid->addWidget(fechaEntrega_, 3, 3);
    grid->addWidget(new QLabel(QStringLiteral("Vendedor :"), page), 4, 0);
    grid->addWidget(vendedor_, 4, 1, 1, 3);
    grid->addWidget(new QLabel(QStringLiteral("Solicitado Por :"), page), 5, 0);
    grid->addWidget(solicitado_, 5, 1, 1, 3);
    grid->addWidget(new QLabel(QStringLiteral("Cuadro Comparativo"), page), 6, 0);
    grid->addWidget(ccp_, 6, 1);
    grid->addWidget(ok_, 6, 2);
    setTabOrder(requisicion_, proveedor_);
    setTabOrder(proveedor_, fecha_);
    setTabOrder(fecha_, fechaEntrega_);
    setTabOrder(fechaEntrega_, vendedor_);
    setTabOrder(vendedor_, solicitado_);
    setTabOrder(solicitado_, ccp_);

    auto* nav = new QHBoxLayout;
    const std::tuple<const char*, const char*, void (TFrmORD001::*)()> buttons[] = {
        {"Nuevo", "btnNuevo", &TFrmORD001::newOrder},
        {"Borrar", "btnBorrar", &TFrmORD001::deleteOrder},
        {"Guardar", "btnGuardar", nullptr},
        {"Cancelar", "btnCancelar", &TFrmORD001::cancel},
        {"Refrescar", "btnRefrescar", nullptr}};
    for (const auto& [caption, name, slot] : buttons) {
        QPushButton* b = button(QString::fromUtf8(caption), name, page);
        nav->addWidget(b);
        // Guardar and Refrescar have no member slot in the table and are wired by name.
        if (slot)
            connect(b, &QPushButton::clicked, this, slot);
        else if (QLatin1String(name) == QLatin1String("btnGuardar"))
            connect(b, &QPushButton::clicked, this, [this] { saveHeader(); });
        else
            connect(b, &QPushButton::clicked, this, [this] {
                // Refresh re-reads the list and re-shows the current order from the store, so any
                // unsaved header edits are dropped.
                refreshList();
                if (numero_ > 0) showOrder(numero_);
            });
        // Connected after each button's own slot, so focus returns to the requisition box once
        // that slot has run.
        connect(b, &QPushButton::clicked, requisicion_, [this] { requisicion_->setFocus(); });
    }
    nav->addStretch();
    grid->addLayout(nav, 7, 0, 1, 4);

    list_ = new QTableWidget(0, 4, page);
    list_->setObjectName(QStringLiteral("grdOrdenes"));
    list_->setHorizontalHeaderLabels({QStringLiteral("Número"), QStringLiteral("Nit"),
                                      QStringLiteral("Proveedor"), QStringLiteral("Fecha")});
    list_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list_->setSelectionBehavior(QAbstractItemView::SelectRows);
    list_->horizontalHeader()->setStretchLastSection(true);
    list_->verticalHeader()->hide();
    list_->setColumnWidth(2, 300);
    grid->addWidget(list_, 0, 4, 8, 1);
    // The order number sits in column 0 of the clicked row.
    connect(list_, &QTableWidget::cellClicked, this, [this](int row, int) {
        if (auto* it = list_->item(row, 0)) showOrder(it->text().toInt());
    });

    auto* reprint = new QHBoxLayout;
    reprint->addWidget(new QLabel(QStringLiteral("No. a Reimprimir"), page));
    reimprimir_ = lineEdit("edtReimprimir", page);
    // This box serves both the number to reprint and the text find passes to the store.
    reimprimir_->setText(QStringLiteral("1"));
    reimprimir_->setMaximumWidth(90);
    reprint->addWidget(reimprimir_);
    reimprimirButton_ = button(QStringLiteral("&Reimprimir N"), "btnReimprimir", page);
    buscar_ = button(QStringLiteral("&Buscar"), "btnBuscar", page);
    reprint->addWidget(reimprimirButton_);
    reprint->addWidget(buscar_);
    reprint->addStretch();
    grid->addLayout(reprint, 8, 0, 1, 5);
    grid->setColumnStretch(4, 1);
    grid->setRowStretch(9, 1);

    connect(ok_, &QPushButton::clicked, this, &TFrmORD001::approve);
    connect(buscar_, &QPushButton::clicked, this, &TFrmORD001::find);
    // Example: "12" reprints order 12 without saving anything; text that is not an integer gets
    // the not-generated warning instead.
    connect(reimprimirButton_, &QPushButton::clicked, this, [this] {
        bool isNumber = false;
        const int n = reimprimir_->text().trimmed().toInt(&isNumber);
        if (!isNumber) {
            ui::Messages::current().warning(this, QString::fromUtf8(Orders::kNotGenerated));
            return;
        }
        print(n, false);
    });
    connect(proveedor_, &QLineEdit::editingFinished, this, &TFrmORD001::checkSupplier);
    // textEdited fires only for user typing, not for setText, so these need no filling_ check.
    for (QLineEdit* e : {requisicion_, proveedor_, vendedor_, solicitado_, ccp_})
        connect(e, &QLineEdit::textEdited, this, [this] { headerDirty_ = true; });
    // dateChanged fires for setDate from code as well, hence the filling_ check.
    for (QDateEdit* d : {fecha_, fechaEntrega_})
        connect(d, &QDateEdit::dateChanged, this, [this] {
            if (!filling_) headerDirty_ = true;
        });
}

void TFrmORD001::buildLinesTab(QWidget* page) {
    auto* box = new QVBoxLayout(page);
    auto* top = new QHBoxLayout;
    numeroDetalle_ = new QLabel(page);
    numeroDetalle_->setObjectName(QStringLiteral("lblNumeroDetalle"));
    proveedorDetalle_ = new QLabel(page);
    proveedorDetalle_->setObjectName(QStringLiteral("lblProveedorDetalle"));
    top->addWidget(new QLabel(QStringLiteral("Orden No."), page));
    top->addWidget(numeroDetalle_);
    top->addSpacing(20);
    top->addWidget(new QLabel(QStringLiteral("Proveedor :"), page));
    top->addWidget(proveedorDetalle_, 1);
    imprimir_ = button(QStringLiteral("&Imprimir N"), "btnImprimir", page);
    carga_ = button(QStringLiteral("Carga Requisicion"), "btnCargaRequisicion", page);
    QPushButton* mas = button(QStringLiteral("+"), "btnMas", page);
    QPushButton* menos = button(QStringLiteral("-"), "btnMenos", page);
    for (QPushButton* b : {mas, menos})
        b->setMaximumWidth(32);
    top->addWidget(mas);
    top->addWidget(menos);
    top->addWidget(carga_);
    top->addWidget(imprimir_);
    box->addLayout(top);

    grid_ = new QTableWidget(0, cCount, page);
    grid_->setObjectName(QStringLiteral("grdLineas"));
    QStringList titles;
    for (const char* t : kTitles)
        titles << QString::fromLatin1(t);
    grid_->setHorizontalHeaderLabels(titles);
    grid_->verticalHeader()->hide();
    grid_->setColumnWidth(cNombre, 220);
    grid_->setColumnWidth(cObservaciones, 160);
    grid_->setColumnWidth(cMasObs, 160);
    box->addWidget(grid_, 1);

    auto* totals = new QGridLayout;
    subtotal_ = amountLabel("lblSubtotal", page);
    descuento_ = amountLabel("lblDescuento", page);
    iva_ = amountLabel("lblIva", page);
    total_ = amountLabel("lblTotal", page);
    fletes_ = lineEdit("edtFletes", page);
    seguros_ = lineEdit("edtSeguros", page);
    for (QLineEdit* e : {fletes_, seguros_})
        e->setAlignment(Qt::AlignRight);
    observaciones_ = lineEdit("edtObservaciones", page);
    productoNombre_ = new QLabel(page);
    productoNombre_->setObjectName(QStringLiteral("lblProducto"));
    const std::pair<const char*, QWidget*> cells[] = {{"SUBTOTAL", subtotal_}, {"DESCUENTO", descuento_},
                                                      {"IVA", iva_},           {"FLETES", fletes_},
                                                      {"SEGUROS", seguros_},   {"TOTAL", total_}};
    for (int i = 0; i < 6; ++i) {
        totals->addWidget(new QLabel(QString::fromLatin1(cells[i].first), page), 0, i);
        totals->addWidget(cells[i].second, 1, i);
    }
    totals->addWidget(new QLabel(QStringLiteral("Observaciones"), page), 2, 0);
    totals->addWidget(observaciones_, 2, 1, 1, 5);
    totals->addWidget(productoNombre_, 3, 0, 1, 6);
    box->addLayout(totals);

    // cellChanged also fires for text set by code, which is why every fill sets filling_ first.
    connect(grid_, &QTableWidget::cellChanged, this, &TFrmORD001::cellChanged);
    // The name of the current row's item is repeated below the totals.
    connect(grid_, &QTableWidget::currentCellChanged, this, [this](int row, int, int, int) {
        const auto* it = row >= 0 ? grid_->item(row, cNombre) : nullptr;
        productoNombre_->setText(it ? it->text() : QString());
    });
    connect(mas, &QPushButton::clicked, this, &TFrmORD001::addLine);
    connect(menos, &QPushButton::clicked, this, &TFrmORD001::deleteLine);
    connect(carga_, &QPushButton::clicked, this, &TFrmORD001::loadRequisition);
    // Printing from the lines tab saves pending header edits and prepares the print for the shown
    // order.
    connect(imprimir_, &QPushButton::clicked, this, [this] { print(numero_, true); });
    // Freight, insurance and remarks are header fields shown on the lines tab; leaving one after
    // typing saves the header at once, but only for an order already stored.
    for (QLineEdit* e : {fletes_, seguros_, observaciones_}) {
        connect(e, &QLineEdit::textEdited, this, [this] { headerDirty_ = true; });
        connect(e, &QLineEdit::editingFinished, this, [this] {
            if (headerDirty_ && numero_ > 0) saveHeader();
        });
    }
}

// The index must lie inside companies_; the company buttons clamp it before calling.
void TFrmORD001::moveCompany(int index) {
    if (companies_.empty()) return;
    company_ = index;
    empresaNombre_->setText(companies_[size_t(index)].second);
    refreshList();
    // The last order of the company, as the window opens on it.
    showOrder(list_->rowCount() > 0 ? list_->item(list_->rowCount() - 1, 0)->text().toInt() : 0);
}

// The row placed last by orders_.list is the one moveCompany and deleteOrder show; if the read
// fails the list is emptied.
void TFrmORD001::refreshList() {
    std::vector<OrderSummary> rows;
    ui::guard(this, [&] { rows = orders_.list(empresa()); });
    list_->setRowCount(int(rows.size()));
    for (int i = 0; i < int(rows.size()); ++i) {
        const OrderSummary& o = rows[size_t(i)];
        list_->setItem(i, 0, new QTableWidgetItem(QString::number(o.consecutivo)));
        list_->setItem(i, 1, new QTableWidgetItem(number(o.proveedor, QStringLiteral("###,###"))));
        list_->setItem(i, 2, new QTableWidgetItem(o.nombreProveedor));
        list_->setItem(i, 3, new QTableWidgetItem(o.fecha.toString(QStringLiteral("dd/MM/yyyy"))));
    }
}

// Resets to the no-order state: numero_ 0, so the next saveHeader creates an order, and the lines
// grid and totals emptied; filling_ keeps the date resets from marking the header dirty.
void TFrmORD001::clearHeader() {
    filling_ = true;
    numero_ = 0;
    numeroLabel_->clear();
    for (QLineEdit* e :
         {requisicion_, proveedor_, vendedor_, solicitado_, ccp_, fletes_, seguros_, observaciones_})
        e->clear();
    proveedorNombre_->clear();
    fecha_->setDate(QDate::currentDate());
    fechaEntrega_->setDate(QDate::currentDate());
    grid_->setRowCount(0);
    for (QLabel* l : {subtotal_, descuento_, iva_, total_, numeroDetalle_, proveedorDetalle_})
        l->clear();
    filling_ = false;
    headerDirty_ = false;
}

// A number of 0 or one the store does not know leaves the window cleared, numero_ at 0 and the
// lines tab disabled.
void TFrmORD001::showOrder(int numero) {
    std::optional<OrderHeader> h;
    ui::guard(this, [&] { h = numero > 0 ? orders_.header(empresa(), numero) : std::nullopt; });
    clearHeader();
    // The lines tab stays enabled while an order is shown: disabling the current tab would leave it.
    if (!h) {
        tabs_->setTabEnabled(1, false);
        return;
    }
    filling_ = true;
    numero_ = h->consecutivo;
    numeroLabel_->setText(QString::number(numero_));
    numeroDetalle_->setText(QString::number(numero_));
    // A requisition of 0 and a supplier of 0 are shown as empty boxes.
    requisicion_->setText(h->requisicion > 0 ? QString::number(h->requisicion) : QString());
    proveedor_->setText(h->proveedor != 0 ? number(h->proveedor, QStringLiteral("###,###")) : QString());
    QString supplier;
    ui::guard(this, [&] { supplier = orders_.supplierName(h->proveedor).value_or(QString()); });
    proveedorNombre_->setText(supplier);
    proveedorDetalle_->setText(supplier);
    // An invalid stored date keeps the current date clearHeader set.
    if (h->fecha.isValid()) fecha_->setDate(h->fecha);
    if (h->fechaEntrega.isValid()) fechaEntrega_->setDate(h->fechaEntrega);
    vendedor_->setText(h->vendedor);
    solicitado_->setText(h->solicitadoPor);
    ccp_->setText(h->ccp.isValid() ? h->ccp.toString() : QString());
    fletes_->setText(number(h->fletes, QStringLiteral("0.##")));
    seguros_->setText(number(h->seguros, QStringLiteral("0.##")));
    observaciones_->setText(h->observaciones);
    // Both flags are reset only after the fill, since the fill itself must not count as an edit.
    filling_ = false;
    headerDirty_ = false;
    tabs_->setTabEnabled(1, true);
    fillLines();
    showTotals();
    // Selects the list row of the shown order, if it is listed.
    for (int i = 0; i < list_->rowCount(); ++i)
        if (list_->item(i, 0)->text().toInt() == numero_) list_->selectRow(i);
}

// Reads the header as typed into an OrderHeader for saveHeader.
OrderHeader TFrmORD001::typedHeader() const {
    OrderHeader h;
    h.empresa = empresa();
    h.consecutivo = numero_;
    // Text that is not an integer gives 0, which showOrder later displays as an empty box.
    h.requisicion = requisicion_->text().trimmed().toInt();
    h.proveedor = numbers::parseNumber(proveedor_->text()).value_or(0);
    h.fecha = fecha_->date();
    h.fechaEntrega = fechaEntrega_->date();
    h.vendedor = vendedor_->text().trimmed();
    h.solicitadoPor = solicitado_->text().trimmed();
    h.observaciones = observaciones_->text().trimmed();
    bool isNumber = false;
    // The comparison-chart number is set only when the box holds an integer; otherwise it stays
    // unset.
    const int ccp = ccp_->text().trimmed().toInt(&isNumber);
    if (isNumber) h.ccp = ccp;
    h.fletes = numbers::parseNumber(fletes_->text()).value_or(0);
    h.seguros = numbers::parseNumber(seguros_->text()).value_or(0);
    return h;
}

// Creates the order when numero_ is 0, taking the new number from create, or saves the shown one;
// returns false, with the typed values and the dirty mark kept, if the store refuses.
bool TFrmORD001::saveHeader() {
    if (!actor_) return false;
    const OrderHeader h = typedHeader();
    int saved = numero_;
    const bool ok = ui::guard(this, [&] {
        if (numero_ == 0)
            saved = orders_.create(*actor_, h, h.fecha);
        else
            orders_.saveHeader(*actor_, h);
    });
    if (!ok) return false;
    headerDirty_ = false;
    refreshList();
    // Re-shows the order from the store, so the fields show what was stored rather than what was
    // typed.
    showOrder(saved);
    return true;
}

// The lines tab stays disabled until the new header is saved and has a number.
void TFrmORD001::newOrder() {
    clearHeader();
    tabs_->setCurrentIndex(0);
    tabs_->setTabEnabled(1, false);
    requisicion_->setFocus();
}

// Discards unsaved edits by reloading the shown order; for an unsaved new order numero_ is 0 and
// the window stays cleared.
void TFrmORD001::cancel() {
    showOrder(numero_);
}

void TFrmORD001::deleteOrder() {
    if (numero_ <= 0) return;
    if (!ui::Messages::current().confirm(
            this, QStringLiteral("¿Borrar la orden de compra %1 con sus lineas?").arg(numero_)))
        return;
    // On a refused delete nothing changes; otherwise the last listed order is shown, or none if
    // the list is empty.
    if (!ui::guard(this, [&] { orders_.remove(empresa(), numero_); })) return;
    refreshList();
    showOrder(list_->rowCount() > 0 ? list_->item(list_->rowCount() - 1, 0)->text().toInt() : 0);
}

// Pending header edits are saved before approval; a failed save stops here.
void TFrmORD001::approve() {
    if (!actor_ || numero_ <= 0) return;
    if (headerDirty_ && !saveHeader()) return;
    // The order is re-shown from the store whether or not approval went through.
    ui::guard(this, [&] { orders_.approve(*actor_, empresa(), numero_); });
    showOrder(numero_);
}

// Searches with the text of the reprint box; the order is shown only if the search ran, and a
// result of 0 clears the window.
void TFrmORD001::find() {
    int found = 0;
    if (ui::guard(this, [&] { found = orders_.find(empresa(), reimprimir_->text()); })) showOrder(found);
}

// With save true this prints the shown order and saves pending edits first; with save false it
// reprints any numbered order and writes nothing but what checkPrint does.
void TFrmORD001::print(int numero, bool save) {
    if (!actor_ || numero <= 0) return;
    if (save && headerDirty_ && !saveHeader()) return;
    std::shared_ptr<const report::ReportData> data;
    const bool ok = ui::guard(this, [&] {
        // A missing report definition is thrown as a ReportError so that the guard reports it like
        // any store refusal.
        const auto definition = context_.reports.find(reportNames::kOrder);
        if (!definition)
            throw report::ReportError(QStringLiteral("El informe de la orden de compra no está disponible"));
        // The store call comes before the data pass, so a refused print produces no report.
        if (save)
            orders_.preparePrint(*actor_, empresa(), numero);
        else
            orders_.checkPrint(*actor_, empresa(), numero);
        // The wait cursor lasts for the data pass only, ending when the lambda returns.
        ui::WaitCursor wait;
        report::DataPass::Options options;
        options.parameters = {{QStringLiteral("EMPRESA"), empresa()},
                              {QStringLiteral("CONSECUTIVO"), numero},
                              {QStringLiteral("USUARIO"), userName_}};
        data = report::DataPass::run(definition, context_.inventory, options);
    });
    if (!ok || !data) return;
    output_(std::move(data), this);
    // After a print of the shown order the window re-reads it, returns to the header tab with the
    // lines tab disabled and puts focus on the requisition box.
    if (save) {
        showOrder(numero_);
        tabs_->setCurrentIndex(0);
        tabs_->setTabEnabled(1, false);
        requisicion_->setFocus();
    }
}

// Copies the lines of the order's requisition into the order; the order must already be stored.
void TFrmORD001::loadRequisition() {
    if (numero_ <= 0) return;
    // The header is saved first so that the store sees the requisition number just typed.
    if (headerDirty_ && !saveHeader()) return;
    RequisitionLoad load;
    if (!ui::guard(this, [&] { load = lines_.loadRequisition(empresa(), numero_); })) return;
    // Lines the store refused are listed together in one warning, one per line of text.
    if (!load.refused.isEmpty()) ui::Messages::current().warning(this, load.refused.join(QLatin1Char('\n')));
    fillLines();
    showTotals();
}

// Rebuilds the grid from the store; if the read fails the grid is emptied.
void TFrmORD001::fillLines() {
    std::vector<OrderLine> rows;
    ui::guard(this, [&] { rows = lines_.lines(empresa(), numero_); });
    // filling_ keeps the new items from reaching cellChanged and being saved back.
    filling_ = true;
    grid_->setRowCount(int(rows.size()));
    for (int i = 0; i < int(rows.size()); ++i) {
        const OrderLine& l = rows[size_t(i)];
        const QString values[] = {QString::number(l.linea),
                                  QString::number(l.producto),
                                  l.nombre,
                                  number(l.cantidad),
                                  l.nombreUnidad.isEmpty() ? l.unidadCompra : l.nombreUnidad,
                                  number(l.precioUnidad, QStringLiteral("#,##0.00")),
                                  number(l.descuento),
                                  number(l.iva),
                                  number(l.subtotal, kAmount),
                                  number(l.valorIva, kAmount),
                                  number(l.valorDescuento, kAmount),
                                  l.observaciones,
                                  l.masObs};
        for (int c = 0; c < cCount; ++c) {
            auto* it = new QTableWidgetItem(values[c]);
            if (!editable(c)) it->setFlags(it->flags() & ~Qt::ItemIsEditable);
            // Name, unit and the two remark columns are text and stay left-aligned; all others are
            // numbers and aligned right.
            if (c != cNombre && c != cObservaciones && c != cMasObs && c != cUnidad)
                it->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            grid_->setItem(i, c, it);
        }
        // The unit cell shows the unit's name when there is one, but keeps the unit code in
        // UserRole for saveLine.
        grid_->item(i, cUnidad)->setData(Qt::UserRole, l.unidadCompra);
    }
    filling_ = false;
}

// Totals are computed by the store and read back from the header; if the header cannot be read the
// labels keep their text.
void TFrmORD001::showTotals() {
    std::optional<OrderHeader> h;
    ui::guard(this, [&] { h = orders_.header(empresa(), numero_); });
    if (!h) return;
    subtotal_->setText(number(h->totals.subtotal, kAmount));
    descuento_->setText(number(h->totals.descuento, kAmount));
    iva_->setText(number(h->totals.iva, kAmount));
    total_->setText(number(h->totals.neto, kAmount));
}

// Adds an unsaved blank row; it is written only once saveLine finds an item and a quantity in it.
void TFrmORD001::addLine() {
    if (numero_ <= 0) return;
    filling_ = true;
    const int row = grid_->rowCount();
    grid_->insertRow(row);
    // Every cell gets an item so itemTyped and saveLine can read and write any column of the row;
    // the empty line-number cell makes saveLine send linea 0.
    for (int c = 0; c < cCount; ++c) {
        auto* it = new QTableWidgetItem;
        if (!editable(c)) it->setFlags(it->flags() & ~Qt::ItemIsEditable);
        grid_->setItem(row, c, it);
    }
    filling_ = false;
    grid_->setCurrentCell(row, cProducto);
    grid_->setFocus();
}

// A row with no stored line number, such as a blank added row, is not deleted in the store, but
// fillLines drops it because it rebuilds from the store.
void TFrmORD001::deleteLine() {
    const int row = grid_->currentRow();
    if (row < 0 || numero_ <= 0) return;
    const int linea = grid_->item(row, cLinea) ? grid_->item(row, cLinea)->text().toInt() : 0;
    if (linea > 0 && !ui::guard(this, [&] { lines_.remove(empresa(), numero_, linea); })) return;
    fillLines();
    showTotals();
}

// A typed item is looked up first so that its defaults are filled in before the line is saved; any
// other editable cell saves the line as it stands.
void TFrmORD001::cellChanged(int row, int column) {
    if (filling_ || !editable(column)) return;
    if (column == cProducto)
        itemTyped(row);
    else
        saveLine(row);
}

// Fills a row's defaults from the item typed in its product cell, then saves the line.
void TFrmORD001::itemTyped(int row) {
    bool isNumber = false;
    const int producto = grid_->item(row, cProducto)->text().trimmed().toInt(&isNumber);
    std::optional<ItemDefaults> item;
    if (isNumber) ui::guard(this, [&] { item = lines_.item(producto); });
    // Text that is not a number or names no item: warning, the product cell emptied under filling_
    // so that the blanking is not handled as an edit, and the cursor put back on it.
    if (!item) {
        ui::Messages::current().warning(this, QString::fromUtf8(OrderLines::kNoItem));
        filling_ = true;
        grid_->item(row, cProducto)->setText(QString());
        filling_ = false;
        grid_->setCurrentCell(row, cProducto);
        return;
    }
    // These writes are made under filling_; otherwise each one would reach cellChanged and save
    // the line again.
    filling_ = true;
    grid_->item(row, cNombre)->setText(item->nombre);
    grid_->item(row, cUnidad)->setText(item->nombreUnidad.isEmpty() ? item->unidad : item->nombreUnidad);
    grid_->item(row, cUnidad)->setData(Qt::UserRole, item->unidad);
    grid_->item(row, cPrecio)->setText(number(item->valorUnidad, QStringLiteral("#,##0.00")));
    grid_->item(row, cIva)->setText(number(item->valorIva));
    filling_ = false;
    productoNombre_->setText(item->nombre);
    saveLine(row);
}

// Writes a row through lines_ from its cell texts, then refreshes the grid from the store.
void TFrmORD001::saveLine(int row) {
    const auto text = [&](int c) {
        return grid_->item(row, c) ? grid_->item(row, c)->text().trimmed() : QString();
    };
    const auto cantidad = numbers::parseNumber(text(cCantidad));
    bool isNumber = false;
    const int producto = text(cProducto).toInt(&isNumber);
    // A line is written once it names an item and a quantity.
    if (!isNumber || !cantidad || numero_ <= 0) return;
    OrderLineInput l;
    // An empty line-number cell gives 0, as for a blank added row.
    l.linea = text(cLinea).toInt();
    l.producto = producto;
    l.cantidad = *cantidad;
    // Price and IVA are passed as parsed, so a cell that does not parse is sent as no value;
    // discount falls back to 0.
    l.precioUnidad = numbers::parseNumber(text(cPrecio));
    l.descuento = numbers::parseNumber(text(cDescuento)).value_or(0);
    l.iva = numbers::parseNumber(text(cIva));
    const QString unit =
        grid_->item(row, cUnidad) ? grid_->item(row, cUnidad)->data(Qt::UserRole).toString() : QString();
    // The unit code from UserRole is sent only when there is one.
    if (!unit.isEmpty()) l.unidadCompra = unit;
    l.observaciones = text(cObservaciones);
    l.masObs = text(cMasObs);
    ui::guard(this, [&] { lines_.save(empresa(), numero_, l); });
    // The grid shows what is stored, a refused value included, once the cell that changed is left
    // alone: its item may not be replaced while it signals.
    const int column = grid_->currentColumn();
    QMetaObject::invokeMethod(
        this,
        [this, row, column] {
            fillLines();
            showTotals();
            // The row is clamped because the store may hold fewer lines than the grid showed; a
            // column of -1, meaning no current cell, becomes 0.
            if (grid_->rowCount() > 0)
                grid_->setCurrentCell(std::min(row, grid_->rowCount() - 1), std::max(column, 0));
        },
        Qt::QueuedConnection);
}

// Called from eventFilter when focus enters the supplier box after the requisition was edited; on
// an unknown requisition it warns and sends focus back. Text that is not an integer is checked as
// requisition 0.
void TFrmORD001::checkRequisition() {
    const QString typed = requisicion_->text().trimmed();
    bool found = false;
    ui::guard(this, [&] { found = orders_.requisitionExists(empresa(), typed.toInt()); });
    if (found) return;
    ui::Messages::current().warning(this, QString::fromUtf8(Orders::kNoRequisition));
    requisicion_->setFocus();
}

// Skipped while code fills the box and when the box is empty; an unparsable or unknown NIT clears
// the name, warns and keeps focus in the box.
void TFrmORD001::checkSupplier() {
    if (filling_ || proveedor_->text().trimmed().isEmpty()) return;
    std::optional<QString> name;
    const auto nit = numbers::parseNumber(proveedor_->text());
    if (nit) ui::guard(this, [&] { name = orders_.supplierName(*nit); });
    if (name) {
        proveedorNombre_->setText(*name);
        return;
    }
    proveedorNombre_->clear();
    ui::Messages::current().warning(this, QString::fromUtf8(Orders::kBadSupplier));
    proveedor_->setFocus();
}

// Entering the lines tab saves pending header edits; the tab changes even if the save is refused.
void TFrmORD001::tabChanged(int index) {
    if (index == 1 && headerDirty_) saveHeader();
}

bool TFrmORD001::eventFilter(QObject* watched, QEvent* event) {
    const bool press = event->type() == QEvent::KeyPress;
    const bool release = event->type() == QEvent::KeyRelease;
    // Insert in the supplier box starts a new order.
    if (press && watched == proveedor_ && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Insert) {
        newOrder();
        return true;
    }
    // Returns false so that the focus change itself still happens after the check.
    if (event->type() == QEvent::FocusIn && watched == proveedor_ && !filling_ &&
        !requisicion_->text().trimmed().isEmpty() && headerDirty_) {
        checkRequisition();
        return false;
    }
    if ((press || release) && (watched == solicitado_ || watched == ccp_)) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // Enter saves the header on press; only if the save worked and left a numbered order
            // does it open the lines tab, adding a blank row when the order has none.
            if (press && saveHeader() && numero_ > 0) {
                tabs_->setTabEnabled(1, true);
                tabs_->setCurrentIndex(1);
                grid_->setFocus();
                if (grid_->rowCount() == 0) addLine();
            }
            // Press and release of Enter are both consumed, so neither goes on to other handlers
            // of these boxes.
            return true;
        }
    }
    if (press && watched == grid_) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Up || key == Qt::Key_Down) {
            // As typed by the clerks: the arrows go on to the next column of the same line.
            const int row = grid_->currentRow();
            // Example: from column 11 the arrow moves to 12; at 12, the last column, it stays put.
            const int column = std::min(grid_->currentColumn() + 1, cCount - 1);
            if (row >= 0) grid_->setCurrentCell(row, column);
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace purchasing
