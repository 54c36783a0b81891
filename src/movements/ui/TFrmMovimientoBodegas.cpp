/*
 * A browser and editor for the movement headers of one company and document type, built on
 * MasterWindow from a declaration of the table, fields, grid and delete checks. Around it sit a
 * large document number (double-click to renumber), a box for a third party not yet registered,
 * searches by number or invoice, capture options, and buttons that call DocumentServices. The
 * event filter adds double-click lookups, Enter to post from the later fields, the purchase-order
 * check on focus-out and Insert in the warehouse field. showOnly narrows the dataset to one number
 * and showAll widens it again. openLines writes the header, registers a new third party, loads
 * pending order lines, then runs the lines window modally.
 */
#include "movements/ui/TFrmMovimientoBodegas.h"

#include "master/Lookups.h"
#include "movements/DocumentHeaders.h"
#include "movements/OrderLoading.h"
#include "movements/ThirdParties.h"
#include "movements/ui/TFrmMovimientoBodega.h"
#include "platform/db/Dataset.h"
#include "platform/db/DbError.h"
#include "platform/db/Refusal.h"
#include "platform/db/Session.h"
#include "platform/numbers/Format.h"
#include "platform/ui/Guard.h"
#include "platform/ui/LookupDialog.h"
#include "platform/ui/Messages.h"
#include "platform/ui/TFrmCalendario.h"
#include "purchasing/PurchaseOrders.h"

#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace movements {

namespace {

// Builds the document key from a dataset row; the two delete callbacks use it.
HeaderKey keyOf(const db::Row& row) {
    return {row[QStringLiteral("EMPRESA")].toString(), row[QStringLiteral("DOCUMENTO")].toString(),
            row[QStringLiteral("CONSECUTIVO")].toInt()};
}

using Decl = ui::MasterWindowDeclaration;
using Field = Decl::Field;
using Kind = Field::Kind;

// Column names are read as Latin-1 and labels as UTF-8, so accented labels come through.
Field field(const char* column, const char* label, Kind kind = Kind::Text, const QString& mask = {}) {
    return Field{
        .column = QString::fromLatin1(column), .label = QString::fromUtf8(label), .kind = kind, .mask = mask};
}

// The filter values bind the dataset to the chosen company and document type, so no other type's
// documents are shown or deleted.
Decl headerDeclaration(const MovementChoice& c) {
    Decl d;
    d.table = QStringLiteral("MOVIMIENTO");
    d.filter = QStringLiteral("EMPRESA = ? AND DOCUMENTO = ?");
    d.filterValues = {c.empresa, c.type.documento};
    d.caption = QStringLiteral("Movimiento de Almacèn");
    d.heading = c.type.nombre;
    d.fields = {
        field("ORDENCOMPRASALIDA", "Remision / Orden De Compra :", Kind::Number),
        field("CLIENTE", "Proveedor / Cliente :", Kind::Number),
        field("FECHA", "Fecha De Entrada:", Kind::Date),
        field("REMISION", "Remision Viaje:", Kind::Number),
        field("FACTURA", "Factura Origen y Fecha:", Kind::Number),
        field("FECHAFACTURA", "", Kind::Date),
        field("VENDEDOR", "Asesor Comercial :", Kind::Number),
        field("SOLICITADOPOR", "Porcentaje Comision :"),
        field("TERMINOS", "Terminos  :"),
        field("FORMAPAGO", "Forma de Pago  :"),
        Field{.column = QStringLiteral("MONEDA"),
              .label = QStringLiteral("Moneda :"),
              .kind = Kind::Choice,
              .choicesSql =
                  QStringLiteral("SELECT CODIGOMONEDA, DESCRIPCION FROM MONEDA ORDER BY DESCRIPCION")},
        field("TASA", "Tasa de Cambio  :", Kind::Number, QStringLiteral("###,###.00")),
        Field{.column = QStringLiteral("BODEGA"),
              .label = QStringLiteral("Bodega :"),
              .kind = Kind::Choice,
              .choicesSql = QStringLiteral("SELECT BODEGA, NOMBRE FROM BODEGAS ORDER BY BODEGA")},
    };
    d.grid = {{QStringLiteral("CONSECUTIVO"), QStringLiteral("Número")},
              {QStringLiteral("FECHA"), QStringLiteral("Fecha"), QStringLiteral("dd/mm/yyyy")},
              {QStringLiteral("CLIENTE"), QStringLiteral("Tercero")},
              {QStringLiteral("FACTURA"), QStringLiteral("Factura")},
              {QStringLiteral("NETO"), QStringLiteral("Total"), QStringLiteral("###,###.00")},
              {QStringLiteral("STATUS"), QStringLiteral("Estado")}};
    d.searchColumn = QStringLiteral("CONSECUTIVO");
    d.searchHint = QStringLiteral("Teclee el número del documento");
    d.focusColumn = QStringLiteral("CLIENTE");
    // Gives the text that refuses deleting a document, checked from its key.
    d.deleteCheck = [](db::Session& s, const db::Row& row) {
        return HeaderRules::deleteRefusal(s, keyOf(row));
    };
    // The check runs again inside the delete's transaction: a line added by another workstation after
    // the question keeps the document.
    d.deleteRow = [](db::Session& s, const db::Row& row) {
        // A refusal found inside the delete is raised as db::Refusal, so the document is kept and
        // its text is carried out of the callback.
        if (QString refusal = HeaderRules::remove(s, keyOf(row)); !refusal.isEmpty())
            throw db::Refusal(refusal);
    };
    return d;
}

QLineEdit* lineEdit(QWidget* parent, const char* name) {
    auto* e = new QLineEdit(parent);
    e->setObjectName(QString::fromLatin1(name));
    return e;
}

} // namespace

// The base is built from the parameter choice before choice_ is moved from it, so
// headerDeclaration sees the full value.
TFrmMovimientoBodegas::TFrmMovimientoBodegas(const ui::WindowContext& context, DocumentServices& services,
                                             MovementChoice choice, QWidget* parent)
    : MasterWindow(context, headerDeclaration(choice), parent), services_(services),
      choice_(std::move(choice)) {
    setObjectName(QStringLiteral("TFrmMovimientoBodegas"));

    number_label_ = new QLabel(this);
    number_label_->setObjectName(QStringLiteral("lblConsecutivo"));
    number_label_->setAlignment(Qt::AlignCenter);
    number_label_->setToolTip(QStringLiteral("Doble clic para cambiar el número del documento"));
    QFont big = number_label_->font();
    big.setBold(true);
    // Doubles the label's point size.
    big.setPointSizeF(big.pointSizeF() * 2);
    number_label_->setFont(big);
    number_label_->installEventFilter(this);
    mainLayout()->insertWidget(1, number_label_);

    // The third party's name beside its NIT, or the box for a third party that is not registered.
    thirdPartyName_ = new QLabel(this);
    thirdPartyName_->setObjectName(QStringLiteral("lblNombreTercero"));
    thirdParty_ = new QGroupBox(QStringLiteral("Datos Del Tercero"), this);
    thirdParty_->setObjectName(QStringLiteral("grpDatosTercero"));
    auto* tp = new QGridLayout(thirdParty_);
    tpName_ = lineEdit(thirdParty_, "edtTerceroNombre");
    tpName_->setMaxLength(40);
    tpId_ = lineEdit(thirdParty_, "edtTerceroCedula");
    // Read-only: showThirdParty fills it from the CLIENTE value.
    tpId_->setReadOnly(true);
    tpPhone_ = lineEdit(thirdParty_, "edtTerceroTelefono");
    tpPhone_->setMaxLength(20);
    tpAddress_ = lineEdit(thirdParty_, "edtTerceroDireccion");
    tpAddress_->setMaxLength(40);
    tpEmail_ = lineEdit(thirdParty_, "edtTerceroEmail");
    tpEmail_->setMaxLength(60);
    // The name is upper-cased as it is typed, with the cursor kept in place. It is copied to the
    // label beside CLIENTE, so an unregistered party's name shows there too.
    connect(tpName_, &QLineEdit::textEdited, this, [this](const QString& t) {
        const int at = tpName_->cursorPosition();
        tpName_->setText(t.toUpper());
        tpName_->setCursorPosition(at);
        thirdPartyName_->setText(tpName_->text());
    });
    // The e-mail is lower-cased as it is typed, with the cursor kept in place.
    connect(tpEmail_, &QLineEdit::textEdited, this, [this](const QString& t) {
        const int at = tpEmail_->cursorPosition();
        tpEmail_->setText(t.toLower());
        tpEmail_->setCursorPosition(at);
    });
    const std::pair<const char*, QLineEdit*> rows[] = {{"Nombre", tpName_},
                                                       {"Cédula", tpId_},
                                                       {"Télefono", tpPhone_},
                                                       {"Dirección", tpAddress_},
                                                       {"E Mail", tpEmail_}};
    int r = 0;
    for (const auto& [label, edit] : rows) {
        tp->addWidget(new QLabel(QString::fromUtf8(label), thirdParty_), r, 0);
        tp->addWidget(edit, r++, 1);
    }
    // Hidden until showThirdParty or setThirdParty finds the CLIENTE NIT unregistered.
    thirdParty_->hide();
    addBeside(QStringLiteral("CLIENTE"), thirdPartyName_);
    mainLayout()->insertWidget(3, thirdParty_);

    // Searches and the way to the lines.
    auto* actions = new QHBoxLayout;
    actions->addWidget(new QLabel(QStringLiteral("No. a Reimprimir"), this));
    number_ = lineEdit(this, "edtNoReimprimir");
    number_->setText(QStringLiteral("1"));
    number_->setMaximumWidth(100);
    actions->addWidget(number_);
    QHBoxLayout* row = actions;
    // Each button goes to whichever layout row points to when it is made. row is captured by
    // reference and switched to utilities before the second group.
    const auto button = [&](const char* text, const char* name, std::function<void()> run) {
        auto* b = new QPushButton(QString::fromUtf8(text), this);
        b->setObjectName(QString::fromLatin1(name));
        b->setAutoDefault(false);
        connect(b, &QPushButton::clicked, this, std::move(run));
        row->addWidget(b);
        return b;
    };
    button("Buscar X Consecutivo", "btnBuscarConsecutivo", [this] { searchByNumber(); });
    button("Buscar X Factura", "btnBuscarFactura", [this] { searchByInvoice(); });
    actions->addStretch();
    vatWithDiscount_ = new QCheckBox(QStringLiteral("Iva Con Descuento"), this);
    vatWithDiscount_->setObjectName(QStringLiteral("chkIvaConDescuento"));
    actions->addWidget(vatWithDiscount_);
    shortCapture_ = new QCheckBox(QStringLiteral("Captura Corta"), this);
    shortCapture_->setObjectName(QStringLiteral("chkCapturaCorta"));
    actions->addWidget(shortCapture_);
    button(">> MOVIMIENTO PRODUCTOS", "btnMovimientoProductos", [this] { openLines(LinesFrom::Document); });
    // The direct sale of ordered goods; hidden, as it was at design time.
    button(">>&Venta Joyas", "btnVentaJoyas", [this] { openLines(LinesFrom::OrderDirectSale); })->hide();
    mainLayout()->addLayout(actions);

    // The utilities of other subsystems, reached through the document services.
    auto* utilities = new QHBoxLayout;
    row = utilities;
    // Does nothing when the dataset is empty.
    button("&Reimprimir", "btnReimprimir", [this] {
        if (!dataset().isEmpty())
            services_.print(DocumentPrint{.document = currentKey(), .type = choice_.type, .reprint = true},
                            this);
    });
    // This lambda names loadNumber_ before the edit is created. It runs only on a click, by which
    // time the edit exists. Text that does not parse, such as "" or "12a", warns and puts focus
    // back in the edit.
    button("Cargar", "btnCargar", [this] {
        bool ok = false;
        const int number = loadNumber_->text().trimmed().toInt(&ok);
        if (!ok) {
            ui::Messages::current().warning(this, QStringLiteral("Escriba el número a cargar"));
            loadNumber_->setFocus();
            return;
        }
        // The header shows the status and totals the transfer left.
        if (services_.transferRemissions(currentKey(), number, lineOptions(), this)) showAll();
    });
    loadNumber_ = lineEdit(this, "edtCargar");
    loadNumber_->setText(QStringLiteral("1"));
    loadNumber_->setMaximumWidth(80);
    utilities->addWidget(loadNumber_);
    // Recontabiliza hands the current document key to the service.
    button("Recontabiliza", "btnRecontabiliza", [this] { services_.repost(currentKey(), this); });
    button("Orden De Produccion", "btnOrdenProduccion", [this] { productionOrder(); });
    utilities->addStretch();
    mainLayout()->addLayout(utilities);

    // Double-clicks that open the lookups, Enter that posts from the last fields, Insert in the
    // warehouse list.
    for (const char* column : {"ORDENCOMPRASALIDA", "CLIENTE", "FECHA", "VENDEDOR", "SOLICITADOPOR",
                               "TERMINOS", "FORMAPAGO", "TASA", "FACTURA", "FECHAFACTURA", "BODEGA"})
        if (QWidget* w = fieldWidget(QString::fromLatin1(column))) w->installEventFilter(this);

    // Every change of current record refreshes the number label and the third-party display.
    connect(&dataset(), &db::Dataset::currentChanged, this, &TFrmMovimientoBodegas::showThirdParty);
    // The window opens on the last record of the filtered dataset.
    dataset().last();
    showThirdParty();
    resize(820, 760);
}

HeaderKey TFrmMovimientoBodegas::currentKey() const {
    // An empty dataset gives consecutivo 0, which showThirdParty and renumber treat as no
    // document.
    if (dataset().isEmpty()) return {choice_.empresa, choice_.type.documento, 0};
    return {choice_.empresa, choice_.type.documento, dataset().value(QStringLiteral("CONSECUTIVO")).toInt()};
}

void TFrmMovimientoBodegas::showThirdParty() {
    const HeaderKey key = currentKey();
    number_label_->setText(key.consecutivo > 0 ? QString::number(key.consecutivo) : QString());
    if (dataset().isEmpty()) {
        thirdPartyName_->clear();
        thirdParty_->hide();
        return;
    }
    const QVariant nit = dataset().value(QStringLiteral("CLIENTE"));
    // A registered NIT shows its name and hides the box. An unregistered one shows the box with
    // the NIT as the read-only ID, and with an empty ID when CLIENTE is null.
    if (const auto found = ThirdParties::find(session(), nit)) {
        thirdPartyName_->setText(found->nombre);
        thirdParty_->hide();
    } else {
        thirdParty_->show();
        tpId_->setText(nit.isNull() ? QString() : numbers::formatValue(nit));
        thirdPartyName_->setText(tpName_->text());
        tpName_->setFocus(); // the name is what the clerk must type for it
    }
}

void TFrmMovimientoBodegas::showOnly(int number) {
    // After this, only that one number is shown, until showAll restores the filter of the company
    // and type.
    dataset().setFilter(QStringLiteral("EMPRESA = ? AND DOCUMENTO = ? AND CONSECUTIVO = ?"),
                        {choice_.empresa, choice_.type.documento, number});
    dataset().first();
    showThirdParty();
}

void TFrmMovimientoBodegas::showAll() {
    dataset().setFilter(QStringLiteral("EMPRESA = ? AND DOCUMENTO = ?"),
                        {choice_.empresa, choice_.type.documento});
    dataset().last();
    showThirdParty();
}

void TFrmMovimientoBodegas::insertRow() {
    // Works only while no edit is open. The new header takes its defaults from the current
    // document's warehouse when there is one, and from none when the dataset is empty.
    if (dataset().state() != db::Dataset::State::Browse) return;
    const NewHeader h = DocumentHeaders::defaults(
        session(), choice_.empresa, choice_.type.documento,
        dataset().isEmpty() ? std::nullopt
                            : std::optional<int>(dataset().value(QStringLiteral("BODEGA")).toInt()));
    // The header is created directly and the window then narrows to its new number.
    const int number = DocumentHeaders::create(session(), h);
    showOnly(number);
}

void TFrmMovimientoBodegas::beforePost() {
    // Runs before each post, so the stored invoice date is always the one invoiceDateOnPost gives
    // for the invoice date and the date.
    dataset().setValue(QStringLiteral("FECHAFACTURA"),
                       HeaderRules::invoiceDateOnPost(dataset().value(QStringLiteral("FECHAFACTURA")),
                                                      dataset().value(QStringLiteral("FECHA"))));
}

void TFrmMovimientoBodegas::setFieldText(const QString& column, const QString& text) {
    // With no record there is nothing to write. In Browse state an edit is opened first, so the
    // change is written on the next post. Only line-edit fields take text; other widgets are left
    // alone.
    if (dataset().isEmpty()) return;
    if (dataset().state() == db::Dataset::State::Browse) startEdit();
    if (auto* e = qobject_cast<QLineEdit*>(fieldWidget(column))) e->setText(text);
}

void TFrmMovimientoBodegas::setThirdParty(double nit) {
    if (dataset().isEmpty()) return;
    setFieldText(QStringLiteral("CLIENTE"), numbers::formatValue(nit));
    const auto party = ThirdParties::find(session(), nit);
    // DESPACHARA takes the party's address, or null when the NIT is not registered, in which case
    // the box for a new party is shown.
    dataset().setValue(QStringLiteral("DESPACHARA"), party ? party->direccion : QVariant());
    thirdPartyName_->setText(party ? party->nombre : QString());
    thirdParty_->setVisible(!party);
}

void TFrmMovimientoBodegas::setAdviser(double nit) {
    // VENDEDOR and SOLICITADOPOR both receive the same NIT.
    setFieldText(QStringLiteral("VENDEDOR"), numbers::formatValue(nit));
    setFieldText(QStringLiteral("SOLICITADOPOR"), numbers::formatValue(nit));
}

void TFrmMovimientoBodegas::setDate(const QDate& date) {
    setFieldText(QStringLiteral("FECHA"), numbers::formatDate(date, QStringLiteral("dd/mm/yyyy")));
}

bool TFrmMovimientoBodegas::checkOrder() {
    // Only purchase-order types are checked, and only when there is a record.
    if (!choice_.type.purchaseOrder || dataset().isEmpty()) return true;
    auto* field = qobject_cast<QLineEdit*>(fieldWidget(QStringLiteral("ORDENCOMPRASALIDA")));
    const QString typed = field->text().trimmed();
    const auto number = HeaderRules::readNumber(typed);
    const auto order =
        number ? purchasing::PurchaseOrders::supplier(session(), choice_.empresa, *number) : std::nullopt;
    // A number that cannot be read, or an order with no supplier found, warns and sends focus back
    // to the field.
    if (!order) {
        ui::Messages::current().warning(this, OrderLoading::kNoOrder);
        focusField(QStringLiteral("ORDENCOMPRASALIDA"));
        return false;
    }
    // The order's supplier becomes the third party, and the order's address then overrides the
    // DESPACHARA that setThirdParty wrote.
    setThirdParty(order->nit.toDouble());
    dataset().setValue(QStringLiteral("DESPACHARA"), order->direccion);
    return true;
}

bool TFrmMovimientoBodegas::eventFilter(QObject* watched, QEvent* event) {
    // The order is checked only when its field loses focus during an edit with a changed value.
    // Returning false lets focus leave normally even when the check fails.
    if (event->type() == QEvent::FocusOut && watched == fieldWidget(QStringLiteral("ORDENCOMPRASALIDA")) &&
        dataset().state() != db::Dataset::State::Browse &&
        fieldChanged(QStringLiteral("ORDENCOMPRASALIDA"))) {
        checkOrder();
        return false;
    }
    if (event->type() == QEvent::MouseButtonDblClick) {
        if (watched == number_label_) {
            // The question starts with the current number. Cancelling does nothing.
            if (const auto typed =
                    ui::Messages::current().askText(this, QStringLiteral("Numero Documento"),
                                                    QStringLiteral("Nuevo Numero"), number_label_->text()))
                renumber(*typed);
            return true;
        }
        const auto is = [&](const char* column) {
            return watched == fieldWidget(QString::fromLatin1(column));
        };
        // Each of these fields opens the supplier lookup. The NIT picked fills CLIENTE, or, for
        // every other field listed here, fills both VENDEDOR and SOLICITADOPOR.
        if (is("CLIENTE") || is("VENDEDOR") || is("SOLICITADOPOR") || is("TERMINOS") || is("FORMAPAGO") ||
            is("TASA")) {
            if (const auto chosen = ui::pick(session(), master::supplierLookup(), this)) {
                const double nit = master::supplierNit(*chosen);
                if (is("CLIENTE"))
                    setThirdParty(nit);
                else
                    setAdviser(nit);
            }
            return true;
        }
        // Opens the chosen third party's invoices for the current document.
        if ((is("FACTURA") || is("FECHAFACTURA")) && !dataset().isEmpty()) {
            services_.customerInvoices(currentKey(), dataset().value(QStringLiteral("CLIENTE")).toDouble(),
                                       this);
            return true;
        }
        if (is("FECHA")) {
            // The calendar starts on today's date.
            if (const auto day = ui::pickDate(QDate::currentDate(), this)) setDate(*day);
            return true;
        }
    }
    // Insert in the warehouse list makes a new document of that warehouse, as the navigator's insert.
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Insert &&
        watched == fieldWidget(QStringLiteral("BODEGA"))) {
        button(Button::Insert)->click();
        return true;
    }
    // During an edit, Enter in one of the later fields posts the header and consumes the key.
    if (event->type() == QEvent::KeyPress && dataset().state() != db::Dataset::State::Browse) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        const auto is = [&](const char* column) {
            return watched == fieldWidget(QString::fromLatin1(column));
        };
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) &&
            (is("FACTURA") || is("FECHAFACTURA") || is("VENDEDOR") || is("SOLICITADOPOR") || is("TERMINOS") ||
             is("FORMAPAGO") || is("TASA"))) {
            post();
            return true;
        }
    }
    return MasterWindow::eventFilter(watched, event);
}

bool TFrmMovimientoBodegas::searchByNumber() {
    QString refusal;
    // The number search and the invoice search both read the same edit. A search that finds
    // nothing shows the refusal text HeaderRules filled in.
    const auto found = HeaderRules::findByNumber(session(), choice_.empresa, choice_.type.documento,
                                                 number_->text(), &refusal);
    if (!found) {
        ui::Messages::current().warning(this, refusal);
        return false;
    }
    showOnly(*found);
    return true;
}

bool TFrmMovimientoBodegas::searchByInvoice() {
    QString refusal;
    const auto found = HeaderRules::findByInvoice(session(), choice_.empresa, choice_.type.documento,
                                                  number_->text(), &refusal);
    if (!found) {
        ui::Messages::current().warning(this, refusal);
        return false;
    }
    showOnly(*found);
    return true;
}

bool TFrmMovimientoBodegas::renumber(const QString& typed) {
    const HeaderKey key = currentKey();
    // Does nothing when there is no document.
    if (key.consecutivo == 0) return false;
    QString refusal;
    if (!ui::guard(this, [&] { refusal = HeaderRules::renumber(session(), key, typed); })) return false;
    if (!refusal.isEmpty()) {
        ui::Messages::current().warning(this, refusal);
        return false;
    }
    // Once HeaderRules accepts the new number, the window narrows to the document under that
    // number.
    showOnly(*HeaderRules::readNumber(typed));
    return true;
}

bool TFrmMovimientoBodegas::prepareLines(LinesFrom from) {
    if (dataset().isEmpty()) return false;
    // The invoice-date correction and the duplicate-invoice check apply only when opening the
    // document's own lines.
    const bool document = from == LinesFrom::Document;
    bool ready = false;
    ui::guard(this, [&] {
        if (!postHeader(document)) return;

        const QVariant factura = dataset().value(QStringLiteral("FACTURA"));
        const QVariant cliente = dataset().value(QStringLiteral("CLIENTE"));
        const int invoices =
            document ? HeaderRules::invoiceCount(session(), factura, cliente, choice_.type.documento) : 0;
        // More than one invoice with the same number and third party gives a warning. Types for
        // which adds() is true stop there; the others go on.
        if (invoices > 1) {
            ui::Messages::current().warning(this, HeaderRules::duplicateInvoiceMessage(invoices, factura));
            if (choice_.type.adds()) return;
        }

        if (!thirdParty_->isHidden()) {
            // A party that is not registered needs both a typed name and a NIT. It is added, and
            // showThirdParty then finds it and hides the box.
            if (tpName_->text().trimmed().isEmpty() || cliente.isNull()) {
                ui::Messages::current().warning(this, QStringLiteral("Escriba el nombre del tercero"));
                tpName_->setFocus();
                return;
            }
            ThirdParties::add(session(), {.nit = cliente,
                                          .nombre = tpName_->text(),
                                          .direccion = tpAddress_->text(),
                                          .email = tpEmail_->text(),
                                          .telefono = tpPhone_->text()});
            showThirdParty();
        }
        // ready is set only at the end, so a return or a throw earlier in the lambda leaves it
        // false.
        ready = true;
    });
    return ready;
}

// An open edit is written first; with `correctInvoiceDate`, a header whose invoice date is before its
// date is written too, so that the posting rule moves the invoice date up.
bool TFrmMovimientoBodegas::postHeader(bool correctInvoiceDate) {
    const QVariant fecha = dataset().value(QStringLiteral("FECHA"));
    const QVariant invoiceDate = dataset().value(QStringLiteral("FECHAFACTURA"));
    // An edit is opened only when the posting rule would change the stored invoice date, so that
    // post runs and beforePost writes the new date.
    if (correctInvoiceDate && dataset().state() == db::Dataset::State::Browse &&
        HeaderRules::invoiceDateOnPost(invoiceDate, fecha) != invoiceDate)
        startEdit();
    // With no edit open there is nothing to write, and the result is true.
    return dataset().state() == db::Dataset::State::Browse || post();
}

void TFrmMovimientoBodegas::productionOrder() {
    if (dataset().isEmpty()) return;
    bool posted = false;
    // The header is written first, and a refused or failed post stops here. Only production-issue
    // types call the service, and the dataset is shown again when the service reports success.
    if (!ui::guard(this, [&] { posted = postHeader(true); }) || !posted) return;
    if (choice_.type.kind == DocumentKind::ProductionIssue &&
        services_.productionOrder(currentKey(), lineOptions(), this))
        showAll();
}

LineOptions TFrmMovimientoBodegas::lineOptions() {
    LineOptions options;
    options.valuedIssues = choice_.valuedIssues;
    // The box is read at call time, so what is ticked now reaches the transfer or the production
    // order.
    options.vatWithDiscount = vatWithDiscount_->isChecked();
    options.confirmConversion = [this](const QString&, const QString&) {
        return ui::Messages::current().confirm(this, LineRules::kConvertQuestion);
    };
    return options;
}

void TFrmMovimientoBodegas::openLines(LinesFrom from) {
    if (!prepareLines(from)) return;
    const HeaderKey key = currentKey();
    // The lines window gets a copy of the choice with the boxes as they are ticked now. choice_
    // itself is left as it was.
    MovementChoice choice = choice_;
    choice.vatWithDiscount = vatWithDiscount_->isChecked();
    choice.shortCapture = shortCapture_->isChecked();
    ui::guard(this, [&] {
        // A receipt against a purchase order takes the order's pending lines the first time.
        if (choice_.type.purchaseOrder) {
            // A receipt whose order cannot be found never opens the lines.
            if (!OrderLoading::orderExists(session(), key)) {
                ui::Messages::current().warning(this, OrderLoading::kNoOrder);
                focusField(QStringLiteral("ORDENCOMPRASALIDA"));
                return;
            }
            // The header's status decides whether pending lines are loaded. Receipts opened from
            // the document take them from the receiving documents; the direct sale takes what the
            // order received. Lines the rules refused are listed in one warning, one per row.
            if (OrderLoading::loadsPending(dataset().value(QStringLiteral("STATUS")))) {
                LineRules rules(session());
                const auto loaded = OrderLoading::loadPending(
                    session(), rules, key,
                    {.valuedIssues = choice.valuedIssues, .vatWithDiscount = choice.vatWithDiscount},
                    from == LinesFrom::Document ? PendingFrom::ReceivingDocuments
                                                : PendingFrom::OrderReceived);
                if (!loaded.refused.isEmpty())
                    ui::Messages::current().warning(this, loaded.refused.join(QLatin1Char('\n')));
            }
        }
        // The lines window is modal and lives only for this call. Its constructor throws for a
        // missing header, and the guard catches that.
        TFrmMovimientoBodega lines(session(), services_, choice, key.consecutivo, this);
        lines.exec();
    });
    // Runs whether the guard reported success or failure, so the header grid shows the status and
    // totals the lines left.
    showAll();
}

} // namespace movements
