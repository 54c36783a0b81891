/*
 * Loads point-of-sale sales and receipts files into the inventory database, for the company and
 * document type chosen with two dataset navigators, and shows the stored invoices with their lines
 * and payments. Each load first checks the file and lists every file line with its reasons in that
 * file's tab. On a sales file whose only issues are invoices that already exist, the user can
 * confirm loading the rest; any other issue refuses the whole load. Sales loads post each
 * committed invoice through WindowPosting, which opens the posting window or posts without one
 * depending on "Mostrar Comprobantes". Moving either navigator reloads the invoice grid, and
 * selecting an invoice reloads its detail and payment tabs.
 */
#include "movements/ui/TFrmQuilpo.h"

#include "accounting/PosLedgerPosting.h"
#include "master/Lookups.h"
#include "movements/PosDocuments.h"
#include "movements/PosReceiptsLoad.h"
#include "movements/PosSalesLoad.h"
#include "movements/ui/DocumentServices.h"
#include "movements/ui/TFrmQuilpoEnt.h"
#include "platform/db/Dataset.h"
#include "platform/db/Refusal.h"
#include "platform/numbers/Format.h"
#include "platform/ui/Guard.h"
#include "platform/ui/LookupDialog.h"
#include "platform/ui/Messages.h"
#include "platform/ui/WaitCursor.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QEvent>
#include <QFileDialog>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>

namespace movements {

namespace {

// The refused lines a message lists; the file's tab shows every one.
constexpr int kIssuesShown = 15;

// Posts each invoice the load commits: in the posting window the workstation opens, or, when the
// vouchers are not to be shown, through the posting rules without a window.
class WindowPosting : public PosInvoicePosting {
  public:
    // quiet_ is built from both the inventory and ledger sessions; services_ and parent_ are used
    // only when show_ is set.
    WindowPosting(const ui::WindowContext& context, DocumentServices& services, QWidget* parent, bool show)
        : quiet_(context.inventory, context.ledger), services_(services), parent_(parent), show_(show) {}
    // open() reaches only quiet_, whichever path post later takes.
    void open() override { quiet_.open(); }
    PosPostingOutcome post(const PostingRequest& request) override {
        // Only the quiet path can return states other than Posted and NotPosted. The window path
        // always gives empty text, so the summary's "Revisar!" and refusal lines for each invoice
        // come only from quiet posting.
        if (!show_) return quiet_.post(request);
        // The posting window shows its own voucher, warnings and refusals.
        return {services_.post(request, parent_) ? PosPostingOutcome::State::Posted
                                                 : PosPostingOutcome::State::NotPosted,
                {}};
    }

  private:
    accounting::PosLedgerPosting quiet_;
    DocumentServices& services_;
    QWidget* parent_;
    bool show_;
};

// Keeps the message short by showing at most kIssuesShown texts after the heading. With 20 issues,
// 15 texts are shown, followed by "... y 5 más".
QString issuesText(const QString& heading, const std::vector<PosIssue>& issues) {
    QStringList texts{heading};
    for (size_t i = 0; i < issues.size() && i < size_t(kIssuesShown); ++i)
        texts << issues[i].text;
    if (issues.size() > size_t(kIssuesShown))
        texts << QStringLiteral("... y %1 más").arg(issues.size() - size_t(kIssuesShown));
    return texts.join(QLatin1Char('\n'));
}

QTableWidget* readOnlyGrid(const char* name, QWidget* parent) {
    auto* g = new QTableWidget(parent);
    g->setObjectName(QString::fromLatin1(name));
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->verticalHeader()->hide();
    g->horizontalHeader()->setStretchLastSection(true);
    return g;
}

// Auto-default is off so Enter in a box clicks none of these buttons.
QPushButton* button(const char* name, const QString& text, QWidget* parent) {
    auto* b = new QPushButton(text, parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setAutoDefault(false);
    return b;
}

// First, prior, next, last and refresh over a dataset, as the chooser's company navigator.
QHBoxLayout* navigator(QWidget* owner, db::Dataset* data, const QString& prefix) {
    auto* row = new QHBoxLayout;
    const struct {
        const char* name;
        const char* text;
        const char* hint;
        std::function<void()> run;
    } buttons[] = {
        {"First", "|<", "Primero", [data] { data->first(); }},
        {"Prior", "<", "Anterior", [data] { data->prior(); }},
        {"Next", ">", "Siguiente", [data] { data->next(); }},
        {"Last", ">|", "Último", [data] { data->last(); }},
        {"Refresh", "\u21bb", "Refrescar", [data] { data->refresh(); }},
    };
    // Each button is named from the prefix plus its own name, for example "navEmpresaFirst".
    for (const auto& n : buttons) {
        auto* b = button("", QString::fromUtf8(n.text), owner);
        b->setObjectName(prefix + QString::fromLatin1(n.name));
        b->setToolTip(QString::fromUtf8(n.hint));
        b->setFixedWidth(36);
        // run is copied into the slot because the buttons array is local and is gone once
        // navigator returns. The guard reports a failing move on the owner.
        QObject::connect(b, &QPushButton::clicked, owner, [owner, run = n.run] { ui::guard(owner, run); });
        row->addWidget(b);
    }
    return row;
}

} // namespace

// Rebuilds a grid entirely from a PosGrid. It takes its columns from the captions, gives each
// value its column's mask, and aligns numbers to the right. A row shorter than the captions leaves
// its last cells without items, and values beyond the captions are dropped.
void fillGrid(QTableWidget* grid, const PosGrid& data) {
    // clear() also removes the header labels, which is why they are set again just below.
    grid->clear();
    grid->setColumnCount(int(data.captions.size()));
    grid->setHorizontalHeaderLabels(data.captions);
    grid->setRowCount(int(data.rows.size()));
    for (int r = 0; r < int(data.rows.size()); ++r)
        for (int c = 0; c < int(data.captions.size()) && c < int(data.rows[size_t(r)].size()); ++c) {
            const QVariant& v = data.rows[size_t(r)][c];
            auto* item = new QTableWidgetItem(numbers::formatValue(v, data.masks.value(c)));
            if (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Int)
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            grid->setItem(r, c, item);
        }
    grid->resizeColumnsToContents();
    // Row height follows the font, 6 pixels over the text height.
    grid->verticalHeader()->setDefaultSectionSize(grid->fontMetrics().height() + 6);
}

TFrmQuilpo::TFrmQuilpo(const ui::WindowContext& context, DocumentServices& services, const QString& empresa,
                       QWidget* parent, ChooseFile choose)
    : QDialog(parent), context_(context), services_(services), choose_(std::move(choose)) {
    setObjectName(QStringLiteral("TFrmQuilpo"));
    setWindowTitle(kCaption);
    // When no chooser is supplied, a file dialog is used, so callers can pass their own chooser
    // instead.
    if (!choose_)
        choose_ = [](QWidget* p, const QString& title) {
            return QFileDialog::getOpenFileName(
                p, title, {}, QStringLiteral("Archivos del punto de venta (*.csv *.txt);;Todos (*)"));
        };
    auto* layout = new QVBoxLayout(this);

    QFont bold = font();
    bold.setBold(true);
    auto* choices = new QHBoxLayout;
    auto* companyBox = new QGroupBox(QStringLiteral("Empresa"), this);
    auto* companyLayout = new QVBoxLayout(companyBox);
    companyName_ = new QLabel(companyBox);
    companyName_->setObjectName(QStringLiteral("lblEmpresa"));
    companyName_->setFont(bold);
    companies_ = new db::Dataset(context_.inventory, {.table = QStringLiteral("EMPRESAS")}, this);
    companyLayout->addWidget(companyName_);
    companyLayout->addLayout(navigator(this, companies_, QStringLiteral("navEmpresa")));
    choices->addWidget(companyBox);
    auto* typeBox = new QGroupBox(QStringLiteral("Documento"), this);
    auto* typeLayout = new QVBoxLayout(typeBox);
    typeName_ = new QLabel(typeBox);
    typeName_->setObjectName(QStringLiteral("lblDocumento"));
    typeName_->setFont(bold);
    types_ = new db::Dataset(context_.inventory, {.table = QStringLiteral("DOCUMENTOS")}, this);
    typeLayout->addWidget(typeName_);
    typeLayout->addLayout(navigator(this, types_, QStringLiteral("navDocumento")));
    choices->addWidget(typeBox);
    layout->addLayout(choices);

    auto* fields = new QHBoxLayout;
    auto* form = new QFormLayout;
    fecha_ = new QDateEdit(QDate::currentDate(), this);
    fecha_->setObjectName(QStringLiteral("dtpFecha"));
    fecha_->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    fecha_->setCalendarPopup(true);
    form->addRow(QStringLiteral("Fecha Factura"), fecha_);
    vendedor_ = new QLineEdit(QStringLiteral("1"), this);
    vendedor_->setObjectName(QStringLiteral("edtVendedor"));
    vendedor_->setToolTip(QStringLiteral("Doble clic: buscar el tercero"));
    vendedor_->installEventFilter(this);
    form->addRow(QStringLiteral("Vendedor"), vendedor_);
    cargue_ = new QLineEdit(QStringLiteral("1"), this);
    cargue_->setObjectName(QStringLiteral("edtCargue"));
    cargue_->installEventFilter(this);
    form->addRow(QStringLiteral("Nùmero de Cargue"), cargue_);
    fields->addLayout(form);
    auto* actions = new QVBoxLayout;
    auto* loadSales = button("btnCargarVentas", QStringLiteral("Cargar Archivo Ventas"), this);
    auto* loadReceipts = button("btnCargarRecaudo", QStringLiteral("Cargar Archivo Recaudo"), this);
    auto* report = button("btnReporteVentas", QStringLiteral("Reporte Ventas"), this);
    showVouchers_ = new QCheckBox(QStringLiteral("Mostrar Comprobantes"), this);
    showVouchers_->setObjectName(QStringLiteral("chkMostrarComprobantes"));
    // Checked by default, so sales invoices are posted in the posting window unless the user
    // clears this.
    showVouchers_->setChecked(true);
    for (QWidget* w : std::initializer_list<QWidget*>{loadSales, loadReceipts, report, showVouchers_})
        actions->addWidget(w);
    fields->addLayout(actions);
    layout->addLayout(fields);

    tabs_ = new QTabWidget(this);
    tabs_->setObjectName(QStringLiteral("tabs"));
    invoices_ = readOnlyGrid("grdFacturas", tabs_);
    lines_ = readOnlyGrid("grdDetalle", tabs_);
    salesFile_ = readOnlyGrid("grdArchivoVentas", tabs_);
    receiptsFile_ = readOnlyGrid("grdRecaudo", tabs_);
    payments_ = readOnlyGrid("grdAbonos", tabs_);
    tabs_->addTab(invoices_, QStringLiteral("Facturas"));
    tabs_->addTab(lines_, QStringLiteral("Detalle"));
    tabs_->addTab(salesFile_, QStringLiteral("Archivo Ventas"));
    tabs_->addTab(receiptsFile_, QStringLiteral("Recaudo Facturas"));
    tabs_->addTab(payments_, QStringLiteral("Abonos"));
    layout->addWidget(tabs_, 1);

    connect(loadSales, &QPushButton::clicked, this, &TFrmQuilpo::loadSales);
    connect(loadReceipts, &QPushButton::clicked, this, &TFrmQuilpo::loadReceipts);
    connect(report, &QPushButton::clicked, this, [this] {
        ui::guard(this, [this] {
            TFrmQuilpoEnt window(context_, this);
            window.exec();
        });
    });
    connect(invoices_, &QTableWidget::itemSelectionChanged, this,
            [this] { ui::guard(this, [this] { showDocument(); }); });
    // The label is refreshed outside the guard, so a failing invoice query is reported without
    // leaving the company name out of date.
    connect(companies_, &db::Dataset::currentChanged, this, [this] {
        showCompany();
        ui::guard(this, [this] { showInvoices(); });
    });
    connect(types_, &db::Dataset::currentChanged, this, [this] {
        showType();
        ui::guard(this, [this] { showInvoices(); });
    });

    // If the given company is empty or not found, the first company is used. The show methods are
    // called here directly rather than relying on currentChanged.
    ui::guard(this, [&] {
        companies_->open();
        if (empresa.isEmpty() || !companies_->locateExact({QStringLiteral("EMPRESA")}, {empresa}))
            companies_->first();
        types_->open();
        types_->first();
        showCompany();
        showType();
        showInvoices();
    });
    resize(900, 620);
}

QString TFrmQuilpo::company() const {
    // An empty result when there are no companies makes showInvoices clear the grid.
    return companies_->isEmpty() ? QString() : companies_->value(QStringLiteral("EMPRESA")).toString();
}

QString TFrmQuilpo::documentType() const {
    return types_->isEmpty() ? QString() : types_->value(QStringLiteral("DOCUMENTO")).toString();
}

void TFrmQuilpo::showCompany() {
    companyName_->setText(companies_->isEmpty() ? QStringLiteral("(no hay empresas)")
                                                : companies_->value(QStringLiteral("NOMBRE")).toString());
}

void TFrmQuilpo::showType() {
    typeName_->setText(types_->isEmpty() ? QStringLiteral("(no hay documentos)")
                                         : documentType() + QStringLiteral("  ") +
                                               types_->value(QStringLiteral("NOMBRE")).toString());
}

void TFrmQuilpo::showInvoices() {
    if (company().isEmpty() || documentType().isEmpty()) {
        fillGrid(invoices_, {});
        return;
    }
    fillGrid(invoices_, PosDocuments::headers(context_.inventory, company(), documentType()));
    // Selecting row 0 already fires showDocument. The explicit call that follows still matters
    // when there are no rows, because it clears the detail and payment tabs.
    if (invoices_->rowCount() > 0) invoices_->selectRow(0);
    showDocument();
}

void TFrmQuilpo::showDocument() {
    const int row = invoices_->currentRow();
    // Without a current row, or without a first cell, the detail and payment tabs are emptied.
    if (row < 0 || !invoices_->item(row, 0)) {
        fillGrid(lines_, {});
        fillGrid(payments_, {});
        return;
    }
    // The first column is read as the document number, and text that is not a number gives 0.
    const HeaderKey key{company(), documentType(), invoices_->item(row, 0)->text().toInt()};
    fillGrid(lines_, PosDocuments::lines(context_.inventory, key));
    fillGrid(payments_, PosDocuments::payments(context_.inventory, key));
}

// Each file line's reasons are gathered from the issues with the same line number, keeping the
// text after the first ": ". An issue "X: reason" therefore contributes "reason". Lines with any
// reason are shown in red. An issue whose line matches no file line appears only in the message.
void TFrmQuilpo::showFile(QTableWidget* grid, const std::vector<PosFileLine>& lines,
                          const std::vector<PosIssue>& issues) {
    PosGrid data{{QStringLiteral("Línea"), QStringLiteral("Contenido"), QStringLiteral("Motivo")}, {}, {}};
    for (const PosFileLine& line : lines) {
        QStringList reasons;
        for (const PosIssue& issue : issues)
            if (issue.line == line.number) reasons << issue.text.section(QStringLiteral(": "), 1);
        data.rows.push_back({line.number, line.text, reasons.join(QStringLiteral("; "))});
    }
    fillGrid(grid, data);
    for (int r = 0; r < grid->rowCount(); ++r)
        if (!grid->item(r, 2)->text().isEmpty())
            for (int c = 0; c < grid->columnCount(); ++c)
                grid->item(r, c)->setForeground(Qt::red);
}

void TFrmQuilpo::loadSales() {
    const QString path = choose_(this, QStringLiteral("Archivo de ventas"));
    if (path.isEmpty()) return;
    ui::guard(this, [&] {
        const auto lines = PosFiles::read(path);
        PosSalesOptions o;
        o.empresa = company();
        o.documento = documentType();
        o.fecha = fecha_->date();
        o.vendedor = vendedor_->text();
        o.cargue = cargue_->text();
        // The check runs before anything is written, and its result decides between refusing,
        // asking the user, or loading.
        const auto issues = PosSalesLoad::check(context_.inventory, lines, o);
        showFile(salesFile_, lines, issues);
        if (!issues.empty()) {
            // True only when every issue names an invoice that already exists, that is, when
            // existing is nonzero.
            const bool onlyExisting =
                std::all_of(issues.begin(), issues.end(), [](const PosIssue& i) { return i.existing != 0; });
            if (!onlyExisting) {
                tabs_->setCurrentWidget(salesFile_);
                // The Refusal leaves through the guard before any load, with the file's tab
                // already showing every refused line.
                throw db::Refusal(issuesText(QStringLiteral("No se cargó el archivo de ventas:"), issues));
            }
            QStringList numbers;
            for (const PosIssue& i : issues)
                numbers << QString::number(i.existing);
            // If the user declines, the load stops and nothing is written.
            if (!ui::Messages::current().confirm(
                    this, QStringLiteral("Ya existen las facturas %1.\n¿Las omitimos y cargamos las demás?")
                              .arg(numbers.join(QStringLiteral(", ")))))
                return;
            o.skipExisting = true;
        }
        // A new posting object is made for each load, so it picks up the current state of "Mostrar
        // Comprobantes".
        WindowPosting posting(context_, services_, this, showVouchers_->isChecked());
        PosSalesResult r;
        {
            // The wait cursor lives only during the load, so it is restored before any posting
            // result is shown.
            ui::WaitCursor wait;
            r = PosSalesLoad::load(context_.inventory, lines, o, &posting);
        }
        showInvoices();
        tabs_->setCurrentWidget(invoices_);
        QStringList summary{QStringLiteral("Ventas: %1 facturas, %2 líneas, %3 clientes creados")
                                .arg(r.invoices.size())
                                .arg(r.lines)
                                .arg(r.customersCreated)};
        if (!r.skipped.empty()) {
            QStringList numbers;
            for (int f : r.skipped)
                numbers << QString::number(f);
            summary << QStringLiteral("Omitidas porque ya existían: ") + numbers.join(QStringLiteral(", "));
        }
        // Unbalanced invoices are listed for review, and Refused ones are listed with their text.
        // Only Posted invoices are counted, and NotPosted ones are not mentioned.
        int posted = 0;
        for (const PosInvoice& i : r.invoices) {
            using State = PosPostingOutcome::State;
            if (i.posting.state == State::Posted) ++posted;
            if (i.posting.state == State::Unbalanced)
                summary << QStringLiteral("Factura %1: contabilizada (Revisar!)").arg(i.factura);
            if (i.posting.state == State::Refused)
                summary
                    << QStringLiteral("Factura %1: no contabilizada: %2").arg(i.factura).arg(i.posting.text);
        }
        if (posted > 0) summary << QStringLiteral("Contabilizadas: %1").arg(posted);
        if (!r.failure.isEmpty()) summary << r.failure;
        // The summary is built in both cases, so a failed load still reports what was loaded
        // before r.failure.
        if (r.failed())
            ui::Messages::current().error(this, summary.join(QLatin1Char('\n')));
        else
            ui::Messages::current().information(this, summary.join(QLatin1Char('\n')));
    });
}

void TFrmQuilpo::loadReceipts() {
    const QString path = choose_(this, QStringLiteral("Archivo de recaudo"));
    if (path.isEmpty()) return;
    ui::guard(this, [&] {
        const auto lines = PosFiles::read(path);
        const PosReceiptsOptions o{company(), documentType(), fecha_->date()};
        // Unlike sales, any issue refuses the receipts file, and there is no option to skip lines.
        const auto issues = PosReceiptsLoad::check(context_.inventory, lines, o);
        showFile(receiptsFile_, lines, issues);
        if (!issues.empty()) {
            tabs_->setCurrentWidget(receiptsFile_);
            throw db::Refusal(issuesText(QStringLiteral("No se cargó el archivo de recaudo:"), issues));
        }
        const auto r = PosReceiptsLoad::load(context_.inventory, lines, o);
        showInvoices();
        ui::Messages::current().information(
            this, QStringLiteral("Recaudo: %1 abonos por %2")
                      .arg(r.payments.size())
                      .arg(numbers::formatMask(r.total, QStringLiteral("###,###.00"))));
    });
}

bool TFrmQuilpo::eventFilter(QObject* watched, QEvent* event) {
    // A double-click on either box opens the seller pick, and the event is consumed.
    if (event->type() == QEvent::MouseButtonDblClick && (watched == vendedor_ || watched == cargue_)) {
        ui::guard(this, [this] { pickSeller(); });
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void TFrmQuilpo::pickSeller() {
    // The NIT is printed with no decimals, so 900123456.0 is written as "900123456".
    if (const auto chosen = ui::pick(context_.inventory, master::supplierLookup(), this))
        vendedor_->setText(QString::number(chosen->number(QStringLiteral("NIT")), 'f', 0));
}

} // namespace movements
