/*
 * Copies purchase orders and warehouse documents between the context's inventory session and an
 * exchange database. The window collects a company, a first and last number and, on the movement
 * tab, a document type. Each button runs withExchange, which clears the result box, checks the
 * range, opens a fresh exchange session through the injected opener and holds a wait cursor. It
 * then runs one MovementExchange operation and writes what was copied or skipped into the
 * read-only result box. Sending orders first confirms the rows to be deleted and afterwards shows
 * a listing through showListing_. The company and type choices are filled once, at construction.
 */
#include "movements/ui/TFrmCopiarMovimiento.h"

#include "movements/MovementExchange.h"
#include "movements/reports/ExchangeListing.h"
#include "platform/db/DbError.h"
#include "platform/report/ReportData.h"
#include "platform/report/ui/Preview.h"
#include "platform/ui/Guard.h"
#include "platform/ui/Messages.h"
#include "platform/ui/WaitCursor.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace movements {

namespace {

// Shown ahead of the engine's own text whenever the opener throws db::DbError.
const QString kNotFound = QStringLiteral(
    "La Base de datos No encontrada (Revisar o arreglar EL DBADMIN panel de control del WINDOWS");

QPushButton* button(const QString& caption, const char* name, QWidget* parent) {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QString::fromLatin1(name));
    // With auto-default off, pressing Return in the number fields does not fire an exchange
    // operation.
    b->setAutoDefault(false);
    return b;
}

} // namespace

TFrmCopiarMovimiento::TFrmCopiarMovimiento(const ui::WindowContext& context, ExchangeOpener openExchange,
                                           QWidget* parent, ListingShower showListing)
    : QDialog(parent), context_(context), openExchange_(std::move(openExchange)),
      showListing_(std::move(showListing)) {
    // When no listing shower is given, the listing goes to the modal print preview.
    if (!showListing_)
        showListing_ = [](std::shared_ptr<const report::ReportData> data, QWidget* parent) {
            report::Preview::exec(*data, parent);
        };
    setObjectName(QStringLiteral("TFrmCopiarMovimiento"));
    setWindowTitle(QStringLiteral("Copiar Datos"));
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    company_ = new QComboBox(this);
    company_->setObjectName(QStringLiteral("cmbEmpresa"));
    // The range starts at 1 to 1 in both fields.
    first_ = new QLineEdit(QStringLiteral("1"), this);
    first_->setObjectName(QStringLiteral("edtInicial"));
    last_ = new QLineEdit(QStringLiteral("1"), this);
    last_->setObjectName(QStringLiteral("edtFinal"));
    form->addRow(QStringLiteral("Compañia  : "), company_);
    form->addRow(QStringLiteral("Nùmero Inicial : "), first_);
    form->addRow(QStringLiteral("Nùmero Final : "), last_);
    layout->addLayout(form);

    tabs_ = new QTabWidget(this);
    tabs_->setObjectName(QStringLiteral("pgcCopiar"));
    auto* orders = new QWidget(tabs_);
    auto* ordersGrid = new QGridLayout(orders);
    ordersGrid->addWidget(new QLabel(QStringLiteral("Enviar Ordenes de Compra a Sucursales :"), orders), 0,
                          0);
    auto* sendOrdersButton = button(QStringLiteral(">> ENVIAR"), "btnEnviarOrdenes", orders);
    ordersGrid->addWidget(sendOrdersButton, 0, 1);
    ordersGrid->addWidget(new QLabel(QStringLiteral("Recibir Ordenes de Compra de Principal :"), orders), 1,
                          0);
    auto* receiveOrdersButton = button(QStringLiteral("<< RECIBIR"), "btnRecibirOrdenes", orders);
    ordersGrid->addWidget(receiveOrdersButton, 1, 1);
    ordersGrid->setRowStretch(2, 1);
    tabs_->addTab(orders, QStringLiteral("Ordenes De Compra"));

    auto* movements = new QWidget(tabs_);
    auto* movementsGrid = new QGridLayout(movements);
    type_ = new QComboBox(movements);
    type_->setObjectName(QStringLiteral("cmbDocumento"));
    movementsGrid->addWidget(new QLabel(QStringLiteral("Documento :"), movements), 0, 0);
    movementsGrid->addWidget(type_, 0, 1);
    movementsGrid->addWidget(
        new QLabel(QStringLiteral("Enviar Movimiento de Almacén a Principal"), movements), 1, 0);
    auto* sendMovementsButton = button(QStringLiteral(">> ENVIAR"), "btnEnviarMovimiento", movements);
    movementsGrid->addWidget(sendMovementsButton, 1, 1);
    movementsGrid->addWidget(
        new QLabel(QStringLiteral("Recibir Movimiento de Almacèn de Sucursales"), movements), 2, 0);
    auto* receiveMovementsButton = button(QStringLiteral("<< RECIVIR"), "btnRecibirMovimiento", movements);
    movementsGrid->addWidget(receiveMovementsButton, 2, 1);
    auto* clearButton = button(QStringLiteral("Borrar"), "btnBorrar", movements);
    movementsGrid->addWidget(clearButton, 3, 1);
    movementsGrid->setRowStretch(4, 1);
    tabs_->addTab(movements, QStringLiteral("Movimiento de Almacen"));
    layout->addWidget(tabs_);

    layout->addWidget(new QLabel(QStringLiteral("Resultado :"), this));
    outcome_ = new QPlainTextEdit(this);
    outcome_->setObjectName(QStringLiteral("memResultado"));
    outcome_->setReadOnly(true);
    layout->addWidget(outcome_, 1);

    connect(sendOrdersButton, &QPushButton::clicked, this, &TFrmCopiarMovimiento::sendOrders);
    connect(receiveOrdersButton, &QPushButton::clicked, this, &TFrmCopiarMovimiento::receiveOrders);
    connect(sendMovementsButton, &QPushButton::clicked, this, &TFrmCopiarMovimiento::sendMovements);
    connect(receiveMovementsButton, &QPushButton::clicked, this, &TFrmCopiarMovimiento::receiveMovements);
    connect(clearButton, &QPushButton::clicked, this, &TFrmCopiarMovimiento::clearMovements);

    // Runs under ui::guard, so a failure reading the choices leaves empty combos instead of
    // throwing out of the constructor.
    ui::guard(this, [&] {
        for (const ExchangeChoice& c : exchangeCompanies(context_.inventory))
            company_->addItem(c.name, c.code);
        for (const ExchangeChoice& c : exchangeDocumentTypes(context_.inventory))
            type_->addItem(c.name, c.code);
    });
    resize(620, 520);
}

QString TFrmCopiarMovimiento::outcome() const {
    return outcome_->toPlainText();
}

ExchangeRange TFrmCopiarMovimiento::range(const QString& documento) const {
    // An empty documento is the default, and every operation except sending movements uses it.
    return ExchangeRange::parse(company_->currentData().toString(), first_->text(), last_->text(), documento);
}

void TFrmCopiarMovimiento::withExchange(bool checkRange, const std::function<void(db::Session&)>& work) {
    // Cleared first, so a failed or declined operation leaves an empty result instead of the
    // previous operation's listing.
    outcome_->clear();
    ui::guard(this, [&] {
        // The parsed range is discarded here; only its check matters. clearMovements passes false
        // because it uses no range, so it works even when the number fields hold bad values.
        if (checkRange) (void)range();
        std::unique_ptr<db::Session> exchange;
        try {
            // Only db::DbError gets the not-found message; any other exception from the opener
            // reaches ui::guard.
            exchange = openExchange_();
        } catch (const db::DbError& e) {
            ui::Messages::current().error(this, kNotFound + QLatin1Char('\n') + e.engineText());
            return;
        }
        // Set only after the exchange opened, so the error message above never appears under a
        // busy cursor; it lasts until work returns.
        ui::WaitCursor wait;
        work(*exchange);
    });
}

// Writes the skipped documents first, then the unchanged items as given, then one line per table.
// For example, PRODUCTOS with copied 3, skipped 1 and updated 2 gives "PRODUCTOS: 3 copiados, 1
// omitidos, 2 actualizados"; other tables leave out the updated count.
void TFrmCopiarMovimiento::list(const ExchangeResult& result) {
    QStringList lines;
    for (const QString& skipped : result.skippedDocuments)
        lines << QStringLiteral("Omitido: %1 ya existe en el destino").arg(skipped);
    lines << result.unchangedItems;
    for (const ExchangeCount& c : result.tables) {
        QString line =
            QStringLiteral("%1: %2 copiados, %3 omitidos").arg(c.table).arg(c.copied).arg(c.skipped);
        if (c.table == QLatin1String("PRODUCTOS")) line += QStringLiteral(", %1 actualizados").arg(c.updated);
        lines << line;
    }
    outcome_->setPlainText(lines.join(QLatin1Char('\n')));
}

void TFrmCopiarMovimiento::sendOrders() {
    withExchange(true, [&](db::Session& exchange) {
        MovementExchange exchanger(context_.inventory, exchange);
        // Parsed again inside the work; withExchange has already checked the same texts, so this
        // yields the range that was checked.
        const ExchangeRange r = range();
        // Declining returns before anything is sent, leaving the result box empty.
        if (!ui::Messages::current().confirm(this,
                                             MovementExchange::deleteQuestion(exchanger.ordersToDelete())))
            return;
        list(exchanger.sendOrders(r));
        // The listing is built after the send, from the exchange session, for the company of the
        // range.
        showListing_(exchangeListingData(context_.inventory, exchange, r.empresa), this);
    });
}

void TFrmCopiarMovimiento::receiveOrders() {
    withExchange(true, [&](db::Session& exchange) {
        list(MovementExchange(context_.inventory, exchange).receiveOrders(range()));
    });
}

void TFrmCopiarMovimiento::sendMovements() {
    withExchange(true, [&](db::Session& exchange) {
        // Only this operation narrows the range by the chosen document type.
        list(MovementExchange(context_.inventory, exchange)
                 .sendMovements(range(type_->currentData().toString())));
    });
}

void TFrmCopiarMovimiento::receiveMovements() {
    withExchange(true, [&](db::Session& exchange) {
        list(MovementExchange(context_.inventory, exchange).receiveMovements(range()));
    });
}

void TFrmCopiarMovimiento::clearMovements() {
    withExchange(false, [&](db::Session& exchange) {
        // Checks the exchange before asking, so the question lists rows only from an exchange that
        // passed the check.
        checkExchange(context_.inventory, exchange);
        const QString question =
            MovementExchange::deleteQuestion(MovementExchange::movementsToDelete(exchange));
        if (!ui::Messages::current().confirm(this, question)) return;
        QStringList lines;
        // Writes one line per table with its deleted row count directly, instead of going through
        // list().
        for (const PendingDelete& d : MovementExchange::clearMovements(exchange))
            lines << QStringLiteral("%1: %2 borrados").arg(d.table).arg(d.rows);
        outcome_->setPlainText(lines.join(QLatin1Char('\n')));
    });
}

} // namespace movements
