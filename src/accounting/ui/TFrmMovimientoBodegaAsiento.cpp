/*
 * Shows the posting of one document as it happens: the constructor builds a fixed layout and then
 * calls post, which reaches the ledger session, runs AutomaticPosting with its progress sent to
 * the status bar, and fills the header, grid and totals from the resulting plan. The plan and the
 * ledger pointer are the state the later steps share: the print button, the receipt offer and
 * print all need a plan that posts and a ledger that was reached. When the plan carries a receipt
 * offer, offerReceipt asks for the receipt's number, writes it and prints it with the same voucher
 * report.
 */
#include "accounting/ui/TFrmMovimientoBodegaAsiento.h"

#include "accounting/AutomaticPosting.h"
#include "accounting/CashReceipt.h"
#include "accounting/PostingRules.h"
#include "accounting/VoucherText.h"
#include "accounting/reports/AccountingReports.h"
#include "platform/db/DbError.h"
#include "platform/db/Session.h"
#include "platform/numbers/Format.h"
#include "platform/report/DataPass.h"
#include "platform/report/Registry.h"
#include "platform/report/ui/Preview.h"
#include "platform/ui/Guard.h"
#include "platform/ui/Messages.h"
#include "platform/ui/WaitCursor.h"

#include <QCoreApplication>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QStatusBar>
#include <QTableWidget>
#include <QVBoxLayout>

namespace accounting {

namespace {

// Each header, company and totals value is one of these: text the user can select and copy but not
// edit.
QLabel* valueLabel(const char* name, QWidget* parent) {
    auto* l = new QLabel(parent);
    l->setObjectName(QLatin1String(name));
    l->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return l;
}

} // namespace

TFrmMovimientoBodegaAsiento::TFrmMovimientoBodegaAsiento(const ui::WindowContext& context,
                                                         const movements::PostingRequest& request,
                                                         QWidget* parent, Options options)
    : QDialog(parent), context_(context), options_(std::move(options)) {
    setObjectName(QStringLiteral("TFrmMovimientoBodegaAsiento"));
    setWindowTitle(kCaption);
    // Filled here so print can call options_.preview without checking it first.
    if (!options_.preview)
        options_.preview = [](const report::ReportData& data, QWidget* p) { report::Preview::exec(data, p); };

    auto* layout = new QVBoxLayout(this);
    company_ = valueLabel("empresa", this);
    QFont bold = company_->font();
    bold.setBold(true);
    company_->setFont(bold);
    layout->addWidget(company_);
    auto* header = new QFormLayout;
    type_ = valueLabel("tipoComprobante", this);
    number_ = valueLabel("numeroComprobante", this);
    date_ = valueLabel("fechaComprobante", this);
    ledgerCompany_ = valueLabel("companiaComprobante", this);
    header->addRow(QStringLiteral("Tipo Comprobante :"), type_);
    header->addRow(QStringLiteral("Número :"), number_);
    header->addRow(QStringLiteral("Fecha :"), date_);
    header->addRow(QStringLiteral("Compañía :"), ledgerCompany_);
    layout->addLayout(header);

    grid_ = new QTableWidget(0, 8, this);
    grid_->setObjectName(QStringLiteral("grid"));
    grid_->setHorizontalHeaderLabels({QStringLiteral("Item"), QStringLiteral("Nit"), QStringLiteral("Cuenta"),
                                      QStringLiteral("Documento"), QStringLiteral("Tipo"),
                                      QStringLiteral("Valor"), QStringLiteral("Detalle"),
                                      QStringLiteral("C. Costo")});
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid_->verticalHeader()->hide();
    grid_->horizontalHeader()->setSectionResizeMode(6, QHeaderView::Stretch);
    layout->addWidget(grid_, 1);
    totals_ = valueLabel("totales", this);
    totals_->setFont(bold);
    layout->addWidget(totals_);

    auto* buttons = new QHBoxLayout;
    auto* printButton = new QPushButton(QStringLiteral("Imprimir Comprobante"), this);
    printButton->setObjectName(QStringLiteral("btnImprimir"));
    auto* done = new QPushButton(QStringLiteral("Proceso Terminado"), this);
    done->setObjectName(QStringLiteral("btnTerminado"));
    buttons->addStretch();
    buttons->addWidget(printButton);
    buttons->addWidget(done);
    layout->addLayout(buttons);
    status_ = new QStatusBar(this);
    status_->setObjectName(QStringLiteral("status"));
    status_->addWidget(new QLabel(status_), 1);
    statusText_ = new QLabel(status_);
    statusText_->setObjectName(QStringLiteral("statusText"));
    status_->addWidget(statusText_, 2);
    layout->addWidget(status_);
    // Before a posting succeeds, or when no ledger was reached, the click does nothing, since
    // print reads from *ledger_.
    connect(printButton, &QPushButton::clicked, this, [this] {
        if (plan_.posts() && ledger_) print(plan_.voucher.key);
    });
    connect(done, &QPushButton::clicked, this, &QDialog::accept);
    resize(960, 520);

    // Posting runs inside the constructor, so the window is already filled, or has shown its
    // error, when the caller shows it.
    post(request);
}

// Repaints the status text during a long posting or receipt write; user input stays queued, so no
// button can be pressed midway.
void TFrmMovimientoBodegaAsiento::progress(const QString& text) {
    statusText_->setText(text);
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void TFrmMovimientoBodegaAsiento::post(const movements::PostingRequest& request) {
    auto& messages = ui::Messages::current();
    company_->setText(AutomaticPosting::companyName(context_.inventory, request.document.empresa));
    try {
        // An absent ledger accessor and one that throws db::DbError end in the same message;
        // ledger_ then stays null and plan_ empty, so the window opens with nothing to print.
        if (!context_.ledger) throw db::DbError(kNoLedger, 0, {});
        ledger_ = &context_.ledger();
    } catch (const db::DbError&) {
        messages.error(this, kNoLedger);
        return;
    }
    const bool posted = ui::guard(this, [&] {
        ui::WaitCursor wait;
        plan_ = AutomaticPosting::post(context_.inventory, *ledger_, request, options_.today,
                                       [this](const QString& text) { progress(text); });
    });
    // A failed posting leaves an empty plan, so plan() and the print button see nothing half done.
    if (!posted) {
        plan_ = {};
        return;
    }
    // The notice comes first, then the voucher on screen, then each warning, and the receipt offer
    // last, so the voucher is visible while the user answers.
    if (!plan_.notice.isEmpty()) messages.information(this, plan_.notice);
    showVoucher(plan_.voucher);
    for (const QString& warning : plan_.warnings)
        messages.warning(this, warning);
    if (plan_.receipt) offerReceipt(*ledger_, *plan_.receipt);
}

void TFrmMovimientoBodegaAsiento::showVoucher(const Voucher& v) {
    // Tests plan_, not v: a plan that does not post leaves the header and grid blank.
    if (!plan_.posts()) return;
    type_->setText(v.key.tipo);
    number_->setText(QString::number(v.key.numero));
    date_->setText(numbers::formatDate(v.fecha, QStringLiteral("dd/mm/yyyy")));
    ledgerCompany_->setText(v.key.compania);
    grid_->setRowCount(int(v.lines.size()));
    for (int r = 0; r < int(v.lines.size()); ++r) {
        const VoucherLine& l = v.lines[size_t(r)];
        // The Nit column repeats the voucher's own nit on every line.
        const QStringList cells = {QString::number(l.item),
                                   numbers::formatMask(v.nit, QStringLiteral("###,###.")),
                                   l.cuenta,
                                   l.documento,
                                   l.tipo,
                                   numbers::formatMask(l.valor, QStringLiteral("###,###,##0.00")),
                                   l.detalle,
                                   l.centroCosto};
        for (int c = 0; c < cells.size(); ++c) {
            auto* item = new QTableWidgetItem(cells[c]);
            if (c == 0 || c == 1 || c == 5) item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            grid_->setItem(r, c, item);
        }
    }
    grid_->resizeColumnsToContents();
    const QString mask = QStringLiteral("###,###,##0.00");
    totals_->setText(QStringLiteral("Total Debitos %1   Creditos %2   %3")
                         .arg(numbers::formatMask(v.debits(), mask), numbers::formatMask(v.credits(), mask),
                              v.balanced() ? PostingRules::kBalanced : PostingRules::kUnbalanced));
}

void TFrmMovimientoBodegaAsiento::offerReceipt(db::Session& ledger, const ReceiptOffer& offer) {
    auto& m = ui::Messages::current();
    // Both questions must be answered yes; declining either leaves no receipt written.
    if (!m.confirm(this, CashReceipt::kOffer) || !m.confirm(this, CashReceipt::kQuestion)) return;
    int proposal = 0;
    // Either step failing ends the offer before the user is asked for a number.
    if (!ui::guard(this, [&] {
            CashReceipt::check(offer);
            proposal = CashReceipt::proposal(ledger, offer);
        }))
        return;
    const auto typed =
        m.askText(this, CashReceipt::kPromptTitle, CashReceipt::kPromptLabel, QString::number(proposal));
    // Cancelling or clearing the prompt ends quietly; "0", "-3" or "12a" reach the error below.
    if (!typed || typed->trimmed().isEmpty()) return;
    bool ok = false;
    const int number = typed->trimmed().toInt(&ok);
    if (!ok || number <= 0) {
        m.error(this,
                QStringLiteral("El número del recibo de caja debe ser un número entero mayor que cero: %1")
                    .arg(typed->trimmed()));
        return;
    }
    int written = 0;
    const bool done = ui::guard(this, [&] {
        // The proposal taken as it is moves on when another workstation took it meanwhile; a number
        // of the user's own replaces an existing receipt only when the user says so.
        std::optional<int> chosen;
        bool replace = false;
        // Example: with proposal 41, typing 41 passes no number to write; typing 40 when receipt
        // 40 exists asks first, and declining returns from the lambda with written still 0.
        if (number != proposal) {
            chosen = number;
            if (CashReceipt::exists(ledger, offer, number)) {
                if (!m.confirm(this, CashReceipt::replaceQuestion(number))) return;
                replace = true;
            }
        }
        written =
            CashReceipt::write(ledger, offer, chosen, replace, [this](const QString& t) { progress(t); });
    });
    // written is 0 when the replacement was declined or write reported none; nothing is then
    // announced or printed.
    if (!done || written == 0) return;
    statusText_->setText(QStringLiteral(" Recibo de Caja %1 %2 por %3")
                             .arg(offer.tipo)
                             .arg(written)
                             .arg(numbers::formatMask(offer.valor, QStringLiteral("###,###,##0.00"))));
    // Printed with the voucher report, keyed by the offer's company and type and the number
    // actually written.
    print({offer.compania, offer.tipo, written});
}

void TFrmMovimientoBodegaAsiento::print(const VoucherKey& key) {
    const auto definition = context_.reports.find(kVoucherReport);
    if (!definition) {
        ui::Messages::current().error(
            this, QStringLiteral("El informe %1 no está disponible").arg(kVoucherReport.name()));
        return;
    }
    std::shared_ptr<const report::ReportData> data;
    if (!ui::guard(this, [&] {
            ui::WaitCursor wait;
            report::DataPass::Options o;
            // DESDE and HASTA are both the voucher's number, so the report covers exactly that one
            // voucher.
            o.parameters = {{QStringLiteral("EMPRESA"), key.compania},
                            {QStringLiteral("TIPO"), key.tipo},
                            {QStringLiteral("DESDE"), key.numero},
                            {QStringLiteral("HASTA"), key.numero}};
            o.profile = &context_.inventory;
            data = report::DataPass::run(definition, *ledger_, o);
        }))
        return;
    options_.preview(*data, this);
}

} // namespace accounting
