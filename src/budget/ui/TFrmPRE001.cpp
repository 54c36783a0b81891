/*
 * Drives the initial budget window in order. Confirming the year fills the companies and opens the
 * centre, item and increase lists. Choosing a company opens or creates its plan. Continuing stores
 * or rebuilds its kind, then enables the other tabs, filtering the lists to the company and year
 * and loading the calendar. Those tabs edit the plan: calendar cells, lines per cost centre and
 * item, quantities per period with a total, increases and valuation, deletion, and the reports
 * list. empresa_ and year_ are shared by every step; centro_ and codigo_ name the line whose
 * periods are shown.
 */
#include "budget/ui/TFrmPRE001.h"

#include "budget/BudgetLines.h"
#include "budget/BudgetPlan.h"
#include "budget/BudgetValuation.h"
#include "budget/ui/BudgetGridModel.h"
#include "platform/db/Dataset.h"
#include "platform/db/DatasetModel.h"
#include "platform/numbers/Format.h"
#include "platform/ui/GridStyle.h"
#include "platform/ui/Guard.h"
#include "platform/ui/Messages.h"
#include "platform/ui/ScreenFit.h"
#include "platform/ui/WaitCursor.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

namespace budget {

namespace {

// kAmountMask formats the quantity and value columns; kTotalMask formats the total label.
const QString kAmountMask = QStringLiteral("###,###.00");
const QString kTotalMask = QStringLiteral("###,###.00");

// The tabs of the budget box, in order.
enum Tab { kPlanTab, kControlTab, kBudgetTab, kReportsTab, kDeleteTab };
// The sub-tabs of "Presupuesto".
enum BudgetTab { kListTab, kCreateTab, kQuantitiesTab, kValuationTab };

// Columns of the "Control Presupuesto" grid.
enum CalendarColumn { kItem, kIncrement, kStart, kEnd, kFortnight, kMonth, kQuarter };
// Columns of the periods grid of "Presupuestar".
enum LineColumn { kLineCentre, kLineCode, kLineItem, kLineQuantity, kLineValue, kLineStart, kLineUnit };

// With autoDefault off, a focused button does not become the dialog's default, so Enter is not
// taken as a click on it.
QPushButton* button(const char* name, const QString& caption, QWidget* parent) {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setAutoDefault(false);
    return b;
}

QLineEdit* edit(const char* name, QWidget* parent) {
    auto* e = new QLineEdit(parent);
    e->setObjectName(QString::fromLatin1(name));
    return e;
}

QTableView* grid(const char* name, QAbstractItemModel* model, QWidget* parent) {
    auto* g = new QTableView(parent);
    g->setObjectName(QString::fromLatin1(name));
    g->setModel(model);
    ui::styleGrid(g);
    return g;
}

// An editable grid: cells are typed in place, a row is still chosen whole.
void makeEditable(QTableView* g) {
    // AnyKeyPressed lets typing start the edit of the current cell at once, without a double-click
    // first.
    g->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                       QAbstractItemView::AnyKeyPressed);
    g->setSelectionBehavior(QAbstractItemView::SelectItems);
}

// Zero stands for no value: it becomes an invalid QVariant, which the grid shows as a blank cell,
// so a period with month 0 shows an empty Mes.
QVariant orEmpty(int v) {
    return v ? QVariant(v) : QVariant();
}

// The grid's row holding `key`, made current and brought into view; false when the list lacks it.
bool selectKey(QTableView* view, db::DatasetModel* model, const QVariantList& key) {
    // rowOfKey is negative when the key is not among the model's rows.
    const int row = model->rowOfKey(key);
    if (row < 0) return false;
    view->selectRow(row);
    view->scrollTo(model->index(row, 0));
    return true;
}

// The stored row of a list's current line, if any.
std::optional<db::Row> currentRow(QTableView* view, db::DatasetModel* model) {
    const QModelIndex index = view->currentIndex();
    // An index past the model's rows is treated as no current line.
    if (!index.isValid() || index.row() >= model->rowCount()) return std::nullopt;
    return model->rowAt(index.row());
}

} // namespace

// The window opens on the year step alone: the budget box stays hidden until confirmYear, and
// planReady(false) keeps every tab but the plan disabled until a plan is continued.
TFrmPRE001::TFrmPRE001(const ui::WindowContext& context, BudgetServices services, QWidget* parent)
    : QDialog(parent), context_(context), services_(std::move(services)) {
    setObjectName(QStringLiteral("TFrmPRE001"));
    setWindowTitle(QStringLiteral("Presupuesto Inicial"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(buildYearStep());

    budgetBox_ = new QGroupBox(QStringLiteral("Presupuesto"), this);
    budgetBox_->setObjectName(QStringLiteral("grpPresupuesto"));
    auto* budgetLayout = new QVBoxLayout(budgetBox_);
    companyName_ = new QLabel(budgetBox_);
    companyName_->setObjectName(QStringLiteral("lblEmpresa"));
    QFont heading = companyName_->font();
    heading.setBold(true);
    heading.setPointSize(heading.pointSize() + 2);
    companyName_->setFont(heading);
    companyName_->setAlignment(Qt::AlignCenter);
    budgetLayout->addWidget(companyName_);
    tabs_ = new QTabWidget(budgetBox_);
    tabs_->setObjectName(QStringLiteral("tabPresupuesto"));
    tabs_->addTab(buildPlanTab(), QStringLiteral("Plan Presupuesto"));
    tabs_->addTab(buildControlTab(), QStringLiteral("Control Presupuesto"));
    tabs_->addTab(buildBudgetTab(), QStringLiteral("Presupuesto"));
    reportsPage_ = new QWidget(tabs_);
    reportsPage_->setObjectName(QStringLiteral("pgReportes"));
    // The layout is made here for the reports service to place its widget in; the page owns it.
    new QVBoxLayout(reportsPage_);
    // The reports read the company and year when they start, so one tree serves every plan shown.
    if (services_.reports) services_.reports(reportsPage_, [this] { return shown(); });
    tabs_->addTab(reportsPage_, QStringLiteral("Reportes"));
    tabs_->addTab(buildDeleteTab(), QStringLiteral("Borrar Productos No Presupuestados"));
    // Choosing the reports tab says the option is not installed when no service filled it.
    connect(tabs_, &QTabWidget::currentChanged, this, [this](int index) {
        if (index == kReportsTab) reportsChosen();
    });
    budgetLayout->addWidget(tabs_, 1);
    layout->addWidget(budgetBox_, 1);
    budgetBox_->hide();

    auto* salir = button("btnSalir", QStringLiteral("&Salir"), this);
    connect(salir, &QPushButton::clicked, this, &QDialog::reject);
    auto* bottom = new QHBoxLayout;
    bottom->addStretch();
    bottom->addWidget(salir);
    layout->addLayout(bottom);
    planReady(false);
    resize(1000, 640);
    ui::fitToScreen(this);
}

TFrmPRE001::~TFrmPRE001() {
    // The lists let go of their datasets while the children are deleted: nothing of this window may
    // answer them any more.
    baseModel_->disconnect(this);
}

// ---- building ----

QWidget* TFrmPRE001::buildYearStep() {
    yearStep_ = new QGroupBox(QStringLiteral("Seleccionar Año de presupuesto"), this);
    yearStep_->setObjectName(QStringLiteral("grpAno"));
    yearEdit_ = new QSpinBox(yearStep_);
    yearEdit_->setObjectName(QStringLiteral("spnAno"));
    yearEdit_->setRange(1900, 9998);
    yearEdit_->setValue(QDate::currentDate().year());
    auto* question =
        new QLabel(QStringLiteral("Esta seguro que quiere trabajar este año de Presupuesto ?"), yearStep_);
    auto* confirm = button("btnConfirmarAno", QStringLiteral("&Confirmar"), yearStep_);
    connect(confirm, &QPushButton::clicked, this, &TFrmPRE001::confirmYear);
    auto* row = new QHBoxLayout(yearStep_);
    row->addWidget(yearEdit_);
    row->addWidget(question);
    row->addWidget(confirm);
    row->addStretch();
    return yearStep_;
}

QWidget* TFrmPRE001::buildPlanTab() {
    auto* page = new QWidget(this);
    page->setObjectName(QStringLiteral("pgPlan"));
    planYear_ = edit("edtAnoPresupuesto", page);
    planYear_->setReadOnly(true);
    planYear_->setMaximumWidth(80);
    companies_ = new QComboBox(page);
    companies_->setObjectName(QStringLiteral("cmbEmpresa"));
    companies_->setMinimumWidth(320);
    // confirmYear fills this list with signals blocked, so this only fires when the user picks a
    // company.
    connect(companies_, &QComboBox::currentIndexChanged, this, &TFrmPRE001::chooseCompany);

    kindBox_ = new QGroupBox(QStringLiteral("Tipo Presupuesto"), page);
    kindBox_->setObjectName(QStringLiteral("grpTipo"));
    kinds_ = new QButtonGroup(this);
    auto* kindLayout = new QVBoxLayout(kindBox_);
    // Each button's id is its number of periods, so checkedId() and button(kind) map straight
    // between a plan's kind and its radio button; Quincenal has id 24.
    const std::pair<const char*, int> kinds[] = {
        {"Mensual", 12}, {"Quincenal", 24}, {"Semanal 52", 52}, {"Semanal 53", 53}};
    for (const auto& [caption, kind] : kinds) {
        auto* b = new QRadioButton(QString::fromLatin1(caption), kindBox_);
        b->setObjectName(QStringLiteral("rbTipo%1").arg(kind));
        kinds_->addButton(b, kind);
        kindLayout->addWidget(b);
    }
    auto* proceed = button("btnContinua", QStringLiteral("Continua Presupuesto >>"), page);
    connect(proceed, &QPushButton::clicked, this, &TFrmPRE001::continuePlan);

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Año Presupuesto"), planYear_);
    form->addRow(QStringLiteral("Empresa"), companies_);
    auto* layout = new QVBoxLayout(page);
    layout->addLayout(form);
    auto* kindRow = new QHBoxLayout;
    kindRow->addWidget(kindBox_);
    kindRow->addStretch();
    layout->addLayout(kindRow);
    auto* proceedRow = new QHBoxLayout;
    proceedRow->addStretch();
    proceedRow->addWidget(proceed);
    layout->addLayout(proceedRow);
    layout->addStretch();
    return page;
}

QWidget* TFrmPRE001::buildControlTab() {
    auto* page = new QWidget(this);
    page->setObjectName(QStringLiteral("pgControl"));
    // Item, Inicio Periodo and Fin Periodo are read-only; the four editable columns are written
    // through typeCalendar.
    calendar_ = new BudgetGridModel({{QStringLiteral("Item")},
                                     {QStringLiteral("Incremento"), {}, true},
                                     {QStringLiteral("Inicio Periodo")},
                                     {QStringLiteral("Fin Periodo")},
                                     {QStringLiteral("Quincena"), {}, true},
                                     {QStringLiteral("Mes"), {}, true},
                                     {QStringLiteral("Triestre"), {}, true}},
                                    this);
    calendar_->onTyped = [this](int row, int column, const QString& typed) {
        return typeCalendar(row, column, typed);
    };
    auto* g = grid("grdControl", calendar_, page);
    makeEditable(g);
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(g);
    return page;
}

QWidget* TFrmPRE001::buildBudgetTab() {
    auto* page = new QWidget(this);
    page->setObjectName(QStringLiteral("pgPresupuesto"));
    // The budgeted list: one row per cost centre and item of the company's year.
    base_ = new db::Dataset(
        context_.inventory,
        db::DatasetDefinition{.table = QStringLiteral("PRESUPUESTOBASE"),
                              .key = {QStringLiteral("EMPRESA"), QStringLiteral("ANO"),
                                      QStringLiteral("CENTROCOSTO"), QStringLiteral("CODIGO")},
                              .columns = {QStringLiteral("EMPRESA"), QStringLiteral("ANO"),
                                          QStringLiteral("CENTROCOSTO"), QStringLiteral("NOMBRECOSTO"),
                                          QStringLiteral("CODIGO"), QStringLiteral("NOMBREPRODUCTO")}},
        this);
    // Five of the six columns are shown; CENTROCOSTO is hidden but read from the row when a line
    // is chosen.
    baseModel_ =
        new db::DatasetModel(*base_,
                             {QStringLiteral("EMPRESA"), QStringLiteral("ANO"), QStringLiteral("NOMBRECOSTO"),
                              QStringLiteral("CODIGO"), QStringLiteral("NOMBREPRODUCTO")},
                             this);
    baseModel_->setHeaderLabels({QStringLiteral("Empresa"), QStringLiteral("Año"),
                                 QStringLiteral("Centro de Costos"), QStringLiteral("Codigo"),
                                 QStringLiteral("Producto")});

    budgetTabs_ = new QTabWidget(page);
    budgetTabs_->setObjectName(QStringLiteral("tabSubPresupuesto"));
    auto* listPage = new QWidget(budgetTabs_);
    listPage->setObjectName(QStringLiteral("pgProductosPresupuestados"));
    // The same model also feeds the Presupuestar search list, so both grids show the same rows.
    baseList_ = grid("grdProductosPresupuestados", baseModel_, listPage);
    (new QVBoxLayout(listPage))->addWidget(baseList_);
    budgetTabs_->addTab(listPage, QStringLiteral("Productos Presupuestados"));
    budgetTabs_->addTab(buildCreateTab(), QStringLiteral("Crea Producto"));
    budgetTabs_->addTab(buildQuantitiesTab(), QStringLiteral("Presupuestar"));
    budgetTabs_->addTab(buildValuationTab(), QStringLiteral("Valorizar"));
    // Opening Crea Producto puts the cursor in the cost centre field.
    connect(budgetTabs_, &QTabWidget::currentChanged, this, [this](int index) {
        if (index == kCreateTab) createCentre_->setFocus();
    });
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(budgetTabs_);
    return page;
}

QWidget* TFrmPRE001::buildCreateTab() {
    createPage_ = new QWidget(this);
    createPage_->setObjectName(QStringLiteral("pgCreaProducto"));
    centres_ = new db::Dataset(
        context_.inventory,
        db::DatasetDefinition{.table = QStringLiteral("CENTROCOSTOS"),
                              .columns = {QStringLiteral("CENTROCOSTO"), QStringLiteral("NOMBRE")},
                              .order = {QStringLiteral("CENTROCOSTO")}},
        this);
    centresModel_ =
        new db::DatasetModel(*centres_, {QStringLiteral("CENTROCOSTO"), QStringLiteral("NOMBRE")}, this);
    centresModel_->setHeaderLabels({QStringLiteral("Centro de Costos"), QStringLiteral("Nombre")});
    items_ = new db::Dataset(
        context_.inventory,
        db::DatasetDefinition{
            .table = QStringLiteral("PRODUCTOS"),
            .columns = {QStringLiteral("PRODUCTO"), QStringLiteral("NOMBRE"), QStringLiteral("REFERENCIA")},
            .order = {QStringLiteral("PRODUCTO")}},
        this);
    itemsModel_ = new db::DatasetModel(
        *items_, {QStringLiteral("PRODUCTO"), QStringLiteral("NOMBRE"), QStringLiteral("REFERENCIA")}, this);
    itemsModel_->setHeaderLabels(
        {QStringLiteral("Producto"), QStringLiteral("Nombre"), QStringLiteral("Referencia")});

    createCentre_ = edit("edtCentroCosto", createPage_);
    centresList_ = grid("grdCentrosCosto", centresModel_, createPage_);
    createItem_ = edit("edtProducto", createPage_);
    itemsList_ = grid("grdProductos", itemsModel_, createPage_);
    auto* create = button("btnPresupuestar", QStringLiteral("Presupuestar"), createPage_);

    // Typing a code moves the list to it; Enter goes on to the item.
    connect(createCentre_, &QLineEdit::textEdited, this, [this](const QString& text) {
        // Nothing is searched for blank text, or before confirmYear has opened the list.
        if (text.trimmed().isEmpty() || !centres_->isOpen()) return;
        ui::guard(this, [&] {
            // The dataset moves to the nearest centre key, and that row is then selected and
            // scrolled into view in the grid.
            centres_->locateNearest({text.trimmed()});
            selectKey(centresList_, centresModel_, centres_->keyValues(centres_->current()));
        });
    });
    connect(createCentre_, &QLineEdit::returnPressed, createItem_, [this] { createItem_->setFocus(); });
    connect(createItem_, &QLineEdit::textEdited, this, [this](const QString& text) {
        bool ok = false;
        // Item codes are numbers: text that is not a whole number leaves the list where it is.
        const int number = text.trimmed().toInt(&ok);
        if (!ok || !items_->isOpen()) return;
        ui::guard(this, [&] {
            items_->locateNearest({number});
            selectKey(itemsList_, itemsModel_, items_->keyValues(items_->current()));
        });
    });
    // Presupuestar takes the current rows of both grids, not the typed text.
    connect(create, &QPushButton::clicked, this, &TFrmPRE001::createLines);

    auto* layout = new QGridLayout(createPage_);
    layout->addWidget(new QLabel(QStringLiteral("Centro de Costos"), createPage_), 0, 0);
    layout->addWidget(createCentre_, 1, 0);
    layout->addWidget(centresList_, 2, 0);
    layout->addWidget(new QLabel(QStringLiteral("Producto"), createPage_), 0, 1);
    layout->addWidget(createItem_, 1, 1);
    layout->addWidget(itemsList_, 2, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(create);
    layout->addLayout(buttons, 3, 0, 1, 2);
    layout->setColumnStretch(0, 2);
    layout->setColumnStretch(1, 3);
    return createPage_;
}

QWidget* TFrmPRE001::buildQuantitiesTab() {
    quantitiesPage_ = new QWidget(this);
    quantitiesPage_->setObjectName(QStringLiteral("pgPresupuestar"));
    auto* searchBox = new QGroupBox(QStringLiteral("Buscar"), quantitiesPage_);
    searchBox->setObjectName(QStringLiteral("grpBuscar"));
    searchCentre_ = edit("edtBuscaCentro", searchBox);
    searchCentre_->setMaximumWidth(100);
    searchItem_ = edit("edtBuscaProducto", searchBox);
    searchItem_->setMaximumWidth(100);
    auto* find = button("btnBuscar", QStringLiteral("&Buscar"), searchBox);
    connect(find, &QPushButton::clicked, this, &TFrmPRE001::search);
    auto* searchRow = new QHBoxLayout(searchBox);
    searchRow->addWidget(new QLabel(QStringLiteral("Centro de Costos"), searchBox));
    searchRow->addWidget(searchCentre_);
    searchRow->addWidget(new QLabel(QStringLiteral("Producto"), searchBox));
    searchRow->addWidget(searchItem_);
    searchRow->addWidget(find);
    searchRow->addStretch();

    baseSearchList_ = grid("grdPresupuestados", baseModel_, quantitiesPage_);
    // Choosing a budgeted line sets centro_ and codigo_ and loads its periods; losing the current
    // row clears both and empties the periods grid.
    connect(baseSearchList_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) {
                if (current.isValid() && current.row() < baseModel_->rowCount()) {
                    const db::Row& r = baseModel_->rowAt(current.row());
                    centro_ = r.text(QStringLiteral("CENTROCOSTO"));
                    codigo_ = r.text(QStringLiteral("CODIGO"));
                } else {
                    centro_.clear();
                    codigo_.clear();
                }
                loadLines();
            });
    // A reload of the budgeted list (after filtering, creating or deleting) drops the chosen line,
    // so the periods grid is emptied until a line is chosen again.
    connect(baseModel_, &QAbstractItemModel::modelReset, this, [this] {
        centro_.clear();
        codigo_.clear();
        loadLines();
    });

    // Of these columns only Cantidad is editable.
    lines_ = new BudgetGridModel({{QStringLiteral("Centro de Costos")},
                                  {QStringLiteral("Codigo")},
                                  {QStringLiteral("Item")},
                                  {QStringLiteral("Cantidad"), kAmountMask, true},
                                  {QStringLiteral("Valor"), kAmountMask},
                                  {QStringLiteral("Inicio Periodo")},
                                  {QStringLiteral("Unidad")}},
                                 this);
    lines_->onTyped = [this](int row, int column, const QString& typed) -> std::optional<QVariant> {
        // flags already keep other columns read-only; this check refuses any other column before
        // typeQuantity is reached.
        if (column != kLineQuantity) return std::nullopt;
        return typeQuantity(row, typed);
    };
    linesGrid_ = grid("grdPeriodos", lines_, quantitiesPage_);
    makeEditable(linesGrid_);
    // The filter watches focus and Enter on the periods grid; see eventFilter.
    linesGrid_->installEventFilter(this);
    // Moving to another column recomputes the total shown below the grid.
    connect(linesGrid_->selectionModel(), &QItemSelectionModel::currentColumnChanged, this,
            [this] { refreshTotal(); });

    total_ = new QLabel(quantitiesPage_);
    total_->setObjectName(QStringLiteral("lblTotal"));
    QFont bold = total_->font();
    bold.setBold(true);
    total_->setFont(bold);
    auto* totalRow = new QHBoxLayout;
    totalRow->addStretch();
    totalRow->addWidget(new QLabel(QString::fromLatin1(BudgetLines::kTotalCaption), quantitiesPage_));
    totalRow->addWidget(total_);

    auto* layout = new QVBoxLayout(quantitiesPage_);
    layout->addWidget(searchBox);
    layout->addWidget(baseSearchList_, 2);
    layout->addWidget(linesGrid_, 3);
    layout->addLayout(totalRow);
    return quantitiesPage_;
}

QWidget* TFrmPRE001::buildValuationTab() {
    auto* page = new QWidget(this);
    page->setObjectName(QStringLiteral("pgValorizar"));
    increases_ = new BudgetGridModel(
        {{QStringLiteral("Grupo")}, {QStringLiteral("Trimestre")}, {QStringLiteral("Valor"), {}, true}},
        this);
    // Only Valor, column 2, is editable; its text is checked and written by typeIncrease.
    increases_->onTyped = [this](int row, int column, const QString& typed) -> std::optional<QVariant> {
        if (column != 2) return std::nullopt;
        return typeIncrease(row, typed);
    };
    increasesGrid_ = grid("grdIncrementos", increases_, page);
    makeEditable(increasesGrid_);
    valuing_ = new db::Dataset(
        context_.inventory,
        db::DatasetDefinition{.table = QStringLiteral("PRESUPUESTO"),
                              .columns = {QStringLiteral("CENTROCOSTO"), QStringLiteral("CODIGO"),
                                          QStringLiteral("ITEM"), QStringLiteral("CANTIDAD"),
                                          QStringLiteral("VALORUNIDAD"), QStringLiteral("VALOR"),
                                          QStringLiteral("VALORINCREMENTADO")}},
        this);
    auto* valuingModel = new db::DatasetModel(*valuing_, {}, this);
    // One mask per dataset column in order: the last four, quantity to increased value, are
    // amounts.
    valuingModel->setColumnMasks({{}, {}, {}, kAmountMask, kAmountMask, kAmountMask, kAmountMask});
    valuingGrid_ = grid("grdLineasValorizacion", valuingModel, page);
    // The stack shows the increases, and switches to the valued lines while value() runs.
    valuationStack_ = new QStackedWidget(page);
    valuationStack_->addWidget(increasesGrid_);
    valuationStack_->addWidget(valuingGrid_);

    auto* add = button("btnAgregaIncremento", QStringLiteral("+"), page);
    auto* remove = button("btnBorraIncremento", QStringLiteral("-"), page);
    connect(add, &QPushButton::clicked, this, &TFrmPRE001::addIncrease);
    connect(remove, &QPushButton::clicked, this, &TFrmPRE001::removeIncrease);
    updatePrices_ = new QCheckBox(QStringLiteral("Actualiza Precios de Productos"), page);
    updatePrices_->setObjectName(QStringLiteral("chkActualizaPrecios"));
    auto* run = button("btnValorizar", QStringLiteral("Valorización de presupuesto de Materiales"), page);
    connect(run, &QPushButton::clicked, this, &TFrmPRE001::value);

    auto* gridButtons = new QHBoxLayout;
    gridButtons->addWidget(add);
    gridButtons->addWidget(remove);
    gridButtons->addStretch();
    auto* runRow = new QHBoxLayout;
    runRow->addWidget(updatePrices_);
    runRow->addStretch();
    runRow->addWidget(run);
    auto* layout = new QVBoxLayout(page);
    layout->addLayout(gridButtons);
    layout->addWidget(valuationStack_, 1);
    layout->addLayout(runRow);
    return page;
}

QWidget* TFrmPRE001::buildDeleteTab() {
    auto* page = new QWidget(this);
    page->setObjectName(QStringLiteral("pgBorrar"));
    deleteCentre_ = edit("edtBorraCentro", page);
    deleteCentre_->setMaximumWidth(120);
    deleteItem_ = edit("edtBorraProducto", page);
    deleteItem_->setMaximumWidth(120);
    auto* remove = button("btnBorrar", QStringLiteral("Borrar"), page);
    connect(remove, &QPushButton::clicked, this, &TFrmPRE001::deleteLines);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Còdigo Centro de Costos :"), deleteCentre_);
    form->addRow(QStringLiteral("Còdigo Producto"), deleteItem_);
    form->addRow(QString(), remove);
    auto* layout = new QVBoxLayout(page);
    layout->addLayout(form);
    layout->addStretch();
    return page;
}

// ---- the year and the plan ----

void TFrmPRE001::confirmYear() {
    // year_ is set first; if opening fails the year step stays on screen and Confirmar can be
    // pressed again.
    year_ = yearEdit_->value();
    const bool opened = ui::guard(this, [&] {
        // Filling the list chooses nothing: the user picks the company.
        const QSignalBlocker quiet(companies_);
        companies_->clear();
        for (const Company& c : BudgetPlan::companies(context_.inventory))
            companies_->addItem(QStringLiteral("%1  %2").arg(c.empresa, c.nombre), c.empresa);
        // With index -1 no company is chosen, so empresa_ is only set when the user picks one.
        companies_->setCurrentIndex(-1);
        // The centre and item lists open here; until then the Crea Producto search handlers do
        // nothing.
        centres_->open();
        items_->open();
        // The increases depend on the inventory alone, not on company or year, so they are read
        // once here.
        loadIncreases();
    });
    if (!opened) return;
    planYear_->setText(QString::number(year_));
    yearStep_->hide();
    budgetBox_->show();
    tabs_->setCurrentIndex(kPlanTab);
    companies_->setFocus();
}

void TFrmPRE001::chooseCompany(int index) {
    // Each choice starts by closing the plan: the other tabs are disabled and the company is
    // forgotten, so a failed open leaves no company chosen.
    planReady(false);
    empresa_.clear();
    companyName_->clear();
    if (index < 0) return;
    const QString empresa = companies_->itemData(index).toString();
    bool created = false;
    std::optional<int> kind;
    if (!ui::guard(this, [&] {
            BudgetPlan plan(context_.inventory, empresa, year_);
            // open() answers whether it created the plan; only then can the kind be chosen (see
            // below).
            created = plan.open();
            kind = plan.kind();
        }))
        return;
    empresa_ = empresa;
    // The heading takes the text after the first double space of "code  name" as built in
    // confirmYear, that is the name.
    companyName_->setText(companies_->itemText(index).section(QStringLiteral("  "), 1));
    // A plan without a stored kind leaves the radio buttons as they were.
    if (kind)
        if (auto* b = kinds_->button(*kind)) b->setChecked(true);
    // The kind of an existing plan is not changed from here: only a plan made now may take another.
    kindBox_->setEnabled(created);
}

void TFrmPRE001::continuePlan() {
    if (empresa_.isEmpty()) {
        ui::Messages::current().warning(this, QStringLiteral("Seleccione la empresa del presupuesto"));
        companies_->setFocus();
        return;
    }
    BudgetPlan plan(context_.inventory, empresa_, year_);
    std::optional<int> stored;
    int lines = 0;
    if (!ui::guard(this, [&] {
            stored = plan.kind();
            lines = plan.linesOfYear();
        }))
        return;
    // checkedId is -1 when no button is checked, which skips the rebuild below.
    const int chosen = kinds_->checkedId();
    // A rebuild happens only for a checked kind that differs from the stored one or when none is
    // stored; a year with no lines is rebuilt without asking.
    if (chosen > 0 && (!stored || *stored != chosen)) {
        // A new kind rebuilds the calendar and empties the year: say how much goes before it goes.
        if (lines > 0 &&
            !ui::Messages::current().confirm(
                this, QString::fromUtf8(BudgetPlan::kRebuildQuestion).arg(year_).arg(empresa_).arg(lines))) {
            // Declining puts back the stored kind's button and leaves the plan as it was, with the
            // other tabs still disabled.
            if (stored)
                if (auto* b = kinds_->button(*stored)) b->setChecked(true);
            return;
        }
        if (!ui::guard(this, [&] {
                ui::WaitCursor wait;
                plan.rebuild(chosen);
            }))
            return;
    }
    // The kind is locked from here until another company is chosen.
    kindBox_->setEnabled(false);
    planReady(true);
    tabs_->setCurrentIndex(kControlTab);
}

void TFrmPRE001::planReady(bool ready) {
    // The plan tab itself is never disabled, so a company can always be chosen again.
    for (int tab : {kControlTab, kBudgetTab, kReportsTab, kDeleteTab})
        tabs_->setTabEnabled(tab, ready);
    if (!ready) return;
    ui::guard(this, [&] {
        // Both budget lists are bound to this company and year; base_ opens the first time only,
        // and later calls change its filter.
        const db::Params year{empresa_, year_};
        base_->setFilter(QStringLiteral("EMPRESA = ? AND ANO = ?"), year);
        if (!base_->isOpen()) base_->open();
        // valuing_ gets its filter here but is opened only when value() runs.
        valuing_->setFilter(QStringLiteral("EMPRESA = ? AND ANO = ?"), year);
        loadCalendar();
    });
}

void TFrmPRE001::loadCalendar() {
    std::vector<QVariantList> rows;
    // Each calendar period becomes one row in CalendarColumn order.
    for (const Period& p : BudgetPlan(context_.inventory, empresa_, year_).calendar())
        rows.push_back({p.item, p.increment, p.start, p.end, orEmpty(p.fortnight), orEmpty(p.month),
                        orEmpty(p.quarter)});
    calendar_->setRows(std::move(rows));
}

std::optional<QVariant> TFrmPRE001::typeCalendar(int row, int column, const QString& typed) {
    // The period's item number, from the row's first column, identifies it in the plan.
    const int item = calendar_->rowAt(row).value(kItem).toInt();
    const QString text = typed.trimmed();
    QVariant value; // empty clears the column
    if (!text.isEmpty()) {
        const auto number = numbers::parseNumber(text);
        // A number is whole when it equals its truncation: 3 is, 2.5 is not. Increment takes
        // decimals; the other columns refuse them, so 2.5 in Mes warns "Mes debe ser un número
        // entero: 2.5".
        const bool whole = number && *number == double(qint64(*number));
        if (!number || (column != kIncrement && !whole)) {
            ui::Messages::current().warning(
                this, QStringLiteral("%1 debe ser un número%2: %3")
                          .arg(calendar_->headerData(column, Qt::Horizontal).toString(),
                               column == kIncrement ? QString() : QStringLiteral(" entero"), text));
            return std::nullopt;
        }
        // An increment is stored as a double and the other columns as ints; empty text leaves
        // value invalid.
        value = column == kIncrement ? QVariant(*number) : QVariant(int(*number));
    }
    const bool written = ui::guard(this, [&] {
        BudgetPlan plan(context_.inventory, empresa_, year_);
        // Each case writes only its own column; nullopt leaves the other two as they are. default
        // covers Triestre, the only other editable column.
        switch (column) {
        case kIncrement:
            plan.setPeriodIncrement(item, value);
            break;
        case kFortnight:
            plan.setPeriodColumns(item, value, std::nullopt, std::nullopt);
            break;
        case kMonth:
            plan.setPeriodColumns(item, std::nullopt, value, std::nullopt);
            break;
        default:
            plan.setPeriodColumns(item, std::nullopt, std::nullopt, value);
            break;
        }
    });
    // On failure nullopt is returned, so the cell keeps what it showed.
    if (!written) return std::nullopt;
    return value;
}

// ---- budget lines ----

void TFrmPRE001::createLines() {
    const auto centre = currentRow(centresList_, centresModel_);
    const auto item = currentRow(itemsList_, itemsModel_);
    // Both lists must have a current row.
    if (!centre || !item) {
        ui::Messages::current().warning(this, QStringLiteral("Seleccione el centro de costos y el producto"));
        return;
    }
    const QString centro = centre->text(QStringLiteral("CENTROCOSTO"));
    QString codigo;
    if (!ui::guard(this, [&] {
            BudgetLines lines(context_.inventory, empresa_, year_);
            const int producto = item->integer(QStringLiteral("PRODUCTO"));
            // The item's code is read before the lines are made, so showBudgetOf can find the line
            // by centre and code.
            codigo = lines.item(producto).codigo;
            // A cost centre and item already budgeted are only shown.
            lines.create(centro, producto);
        }))
        return;
    // The window moves to Presupuestar with the new line selected.
    budgetTabs_->setCurrentIndex(kQuantitiesTab);
    showBudgetOf(centro, codigo);
}

void TFrmPRE001::search() {
    bool ok = false;
    // The item must be a number; the cost centre may be left empty.
    const int producto = searchItem_->text().trimmed().toInt(&ok);
    if (!ok) {
        ui::Messages::current().warning(this, QStringLiteral("Producto No existe"));
        searchItem_->setFocus();
        return;
    }
    ui::guard(this, [&] {
        // The nearest item is used, so a number that does not exist still moves to a line; the
        // centre is taken as typed.
        const BudgetItem item = BudgetLines(context_.inventory, empresa_, year_).nearestItem(producto);
        showBudgetOf(searchCentre_->text().trimmed(), item.codigo);
    });
}

void TFrmPRE001::showBudgetOf(const QString& centroCosto, const QString& codigo) {
    // Before planReady has opened the budgeted list there is nothing to search.
    if (!base_->isOpen()) return;
    ui::guard(this, [&] {
        // Read again: lines made since the list was read (here or on another workstation) are found too.
        baseModel_->reload();
        // The dataset moves to the key nearest to this company, year, centre and code, and that
        // row is then selected.
        base_->locateNearest({empresa_, year_, centroCosto, codigo});
        // An empty list leaves nothing selected.
        if (!base_->isEmpty()) selectKey(baseSearchList_, baseModel_, base_->keyValues(base_->current()));
    });
}

void TFrmPRE001::loadLines() {
    std::vector<QVariantList> rows;
    // With no line chosen the periods grid is emptied.
    if (!codigo_.isEmpty())
        ui::guard(this, [&] {
            for (const BudgetLine& l :
                 BudgetLines(context_.inventory, empresa_, year_).lines(centro_, codigo_))
                rows.push_back({l.centroCosto, l.codigo, l.item, l.cantidad, l.valor, l.inicio, l.unidad});
        });
    lines_->setRows(std::move(rows));
    refreshTotal();
}

void TFrmPRE001::refreshTotal() {
    double total = 0;
    if (!codigo_.isEmpty())
        ui::guard(this, [&] {
            total = BudgetLines(context_.inventory, empresa_, year_).totalQuantity(centro_, codigo_);
        });
    // The total is 0 when no line is chosen or reading it fails.
    total_->setText(numbers::formatMask(total, kTotalMask));
}

std::optional<QVariant> TFrmPRE001::typeQuantity(int row, const QString& typed) {
    refreshTotal();
    const QString text = typed.trimmed();
    // Blank text counts as a quantity of 0.
    const auto quantity = text.isEmpty() ? std::optional<double>(0) : numbers::parseNumber(text);
    if (!quantity) {
        ui::Messages::current().warning(this, QStringLiteral("La cantidad debe ser un número: %1").arg(text));
        return std::nullopt;
    }
    const QVariantList& line = lines_->rowAt(row);
    const bool written = ui::guard(this, [&] {
        // One period is written, identified by the line's centre, code and item number.
        BudgetLines(context_.inventory, empresa_, year_)
            .setQuantities(line.value(kLineCentre).toString(), line.value(kLineCode).toString(),
                           {{line.value(kLineItem).toInt(), *quantity}});
    });
    // The total is read again from what is stored, so it includes the new quantity, or the old one
    // when writing failed.
    refreshTotal();
    if (!written) return std::nullopt;
    return *quantity;
}

bool TFrmPRE001::eventFilter(QObject* watched, QEvent* event) {
    if (watched == linesGrid_) {
        switch (event->type()) {
        // Entering or leaving the periods grid recomputes the total.
        case QEvent::FocusIn:
        case QEvent::FocusOut:
            refreshTotal();
            break;
        case QEvent::KeyPress: {
            // Enter in the periods grid goes on to the next control, as in the rest of the window. A
            // cell being typed has the focus in its editor, which takes its own Enter.
            const auto* key = static_cast<QKeyEvent*>(event);
            if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
                focusNextChild();
                return true;
            }
            break;
        }
        default:
            break;
        }
    }
    // Every other event goes on to the dialog's own handling.
    return QDialog::eventFilter(watched, event);
}

// ---- valuation ----

void TFrmPRE001::loadIncreases() {
    std::vector<QVariantList> rows;
    // One row per increase: group, quarter and value.
    for (const Increase& i : BudgetValuation::increases(context_.inventory))
        rows.push_back({i.grupo, i.trimestre, i.valor});
    increases_->setRows(std::move(rows));
}

void TFrmPRE001::addIncrease() {
    auto& messages = ui::Messages::current();
    // askText gives nullopt when the user cancels; a blank group also stops without a message.
    const auto grupo = messages.askText(this, QStringLiteral("Incrementos"), QStringLiteral("Grupo :"));
    if (!grupo || grupo->trimmed().isEmpty()) return;
    const auto quarter = messages.askText(this, QStringLiteral("Incrementos"), QStringLiteral("Trimestre :"));
    if (!quarter) return;
    bool ok = false;
    // A quarter that is not a whole number is refused with a warning.
    const int trimestre = quarter->trimmed().toInt(&ok);
    if (!ok) {
        messages.warning(this, QStringLiteral("El trimestre debe estar entre 1 y 4"));
        return;
    }
    ui::guard(this, [&] {
        // A group and quarter that already have an increase are refused through the guard, and
        // nothing is written.
        for (const Increase& i : BudgetValuation::increases(context_.inventory))
            if (i.grupo == grupo->trimmed() && i.trimestre == trimestre)
                throw db::Refusal(QStringLiteral("El grupo %1 ya tiene incremento en el trimestre %2")
                                      .arg(i.grupo)
                                      .arg(trimestre));
        // A new increase starts at 0; its value is then typed in the grid.
        BudgetValuation::setIncrease(context_.inventory, grupo->trimmed(), trimestre, 0);
        loadIncreases();
    });
}

void TFrmPRE001::removeIncrease() {
    const QModelIndex index = increasesGrid_->currentIndex();
    if (!index.isValid()) return;
    // The row is copied because loadIncreases replaces the model's rows inside the guard below.
    const QVariantList row = increases_->rowAt(index.row());
    if (!ui::Messages::current().confirm(this, QStringLiteral("¿Borrar el incremento del grupo %1 en el "
                                                              "trimestre %2?")
                                                   .arg(row.value(0).toString())
                                                   .arg(row.value(1).toInt())))
        return;
    ui::guard(this, [&] {
        BudgetValuation::removeIncrease(context_.inventory, row.value(0).toString(), row.value(1).toInt());
        loadIncreases();
    });
}

std::optional<QVariant> TFrmPRE001::typeIncrease(int row, const QString& typed) {
    // Blank text counts as 0.
    const auto percent = numbers::parseNumber(typed.trimmed().isEmpty() ? QStringLiteral("0") : typed);
    if (!percent) {
        ui::Messages::current().warning(this,
                                        QStringLiteral("El incremento debe ser un número: %1").arg(typed));
        return std::nullopt;
    }
    // The row's group and quarter identify the increase to write.
    const QVariantList& r = increases_->rowAt(row);
    if (!ui::guard(this, [&] {
            BudgetValuation::setIncrease(context_.inventory, r.value(0).toString(), r.value(1).toInt(),
                                         *percent);
        }))
        return std::nullopt;
    return *percent;
}

void TFrmPRE001::value() {
    // While the year is valued its lines are shown in place of the increases.
    ui::guard(this, [&] {
        // The list is filtered and opened before the stack switches, so the valued lines show
        // while the run goes on.
        valuing_->setFilter(QStringLiteral("EMPRESA = ? AND ANO = ?"), db::Params{empresa_, year_});
        if (!valuing_->isOpen()) valuing_->open();
    });
    valuationStack_->setCurrentWidget(valuingGrid_);
    // Pumping events without user input lets the switched stack paint before the long run, with no
    // clicks taken meanwhile.
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    const bool done = ui::guard(this, [&] {
        ui::WaitCursor wait;
        BudgetValuation::run(context_.inventory, empresa_, year_, updatePrices_->isChecked());
    });
    // Whether or not the run succeeded, the filter is set again and the periods grid reloaded.
    ui::guard(this, [&] {
        valuing_->setFilter(QStringLiteral("EMPRESA = ? AND ANO = ?"), db::Params{empresa_, year_});
        loadLines();
    });
    // The increases grid comes back once the run is over.
    valuationStack_->setCurrentWidget(increasesGrid_);
    // Only a valuation that wrote every line says so; a failure has shown the engine's words.
    if (done) ui::Messages::current().information(this, QString::fromUtf8(BudgetValuation::kDone));
}

// ---- "Borrar" and "Reportes" ----

void TFrmPRE001::deleteLines() {
    const QString centro = deleteCentre_->text().trimmed();
    bool ok = false;
    // The item must be a number; a non-number warns and returns the cursor to it.
    const int producto = deleteItem_->text().trimmed().toInt(&ok);
    if (!ok) {
        ui::Messages::current().warning(this, QStringLiteral("Producto No existe"));
        deleteItem_->setFocus();
        return;
    }
    BudgetLines lines(context_.inventory, empresa_, year_);
    int count = 0;
    QString codigo;
    if (!ui::guard(this, [&] {
            // The count of lines that would go is read first, together with the item's code for
            // the messages; a failure returns the cursor to the item field.
            count = lines.countForDelete(centro, producto);
            codigo = lines.item(producto).codigo;
        })) {
        deleteItem_->setFocus();
        return;
    }
    // A zero count only informs; nothing is deleted.
    if (count == 0) {
        ui::Messages::current().information(
            this, QStringLiteral("El centro de costos %1 no tiene presupuesto del producto %2")
                      .arg(centro, codigo));
        return;
    }
    // The question shows the count, centre and code before anything is deleted.
    if (!ui::Messages::current().confirm(
            this, QString::fromUtf8(BudgetLines::kDeleteQuestion).arg(count).arg(centro, codigo)))
        return;
    ui::guard(this, [&] {
        lines.remove(centro, producto);
        // Re-reading the budgeted list resets its model, which clears the chosen line and its
        // periods.
        baseModel_->reload();
    });
}

void TFrmPRE001::reportsChosen() {
    // Only says the option is missing; when the service is installed the tab already holds the
    // list.
    if (!services_.reports) ui::Messages::current().information(this, ui::kNotInstalled);
}

} // namespace budget
