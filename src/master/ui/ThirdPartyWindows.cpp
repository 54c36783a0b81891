/*
 * Declares the inventory's third-party master window and its two helpers. thirdParties builds the
 * MasterWindow declaration for PROVEEDORES: fields on three tabs, grid columns, report, NIT range
 * and a delete that goes through ThirdParties with the reference registry. TFrmBuscarTerceroVek
 * browses the ledger's TERCEROS in one of four orders and copies ledger third parties into the
 * inventory with takeOver. TFrmALM009 adds to the declared window a ledger button, an address tab
 * bound to the current NIT, a NIT correction tab, a status line with reference names and
 * double-click lookups on PADRE, VENDEDOR and COBRADOR. After every post it registers the NIT in
 * the ledger.
 */
#include "master/ui/ThirdPartyWindows.h"

#include "master/Lookups.h"
#include "master/reports/MasterReports.h"
#include "platform/db/Dataset.h"
#include "platform/db/DatasetModel.h"
#include "platform/db/DbError.h"
#include "platform/db/Session.h"
#include "platform/ui/DetailGrid.h"
#include "platform/ui/GridStyle.h"
#include "platform/ui/Guard.h"
#include "platform/ui/LookupDialog.h"
#include "platform/ui/Messages.h"

#include <QButtonGroup>
#include <QDialogButtonBox>
#include <QEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

namespace master {

namespace {

using Decl = ui::MasterWindowDeclaration;
using Field = Decl::Field;
using Kind = Field::Kind;

// A plain field; the page string decides which tab it lands on.
Field field(const char* column, const QString& label, const QString& page, Kind kind = Kind::Text) {
    return Field{.column = QString::fromLatin1(column), .label = label, .kind = kind, .page = page};
}

Field choice(const char* column, const QString& label, const QString& page,
             std::vector<Decl::Choice> choices) {
    return Field{.column = QString::fromLatin1(column),
                 .label = label,
                 .kind = Kind::Choice,
                 .choices = std::move(choices),
                 .page = page};
}

// General data, rating and sales go on three tabs named by the strings below. The choice fields
// store short codes such as "C"/"P" or "01"/"02"/"03" in their columns.
Decl thirdParties(const ReferenceRegistry& references) {
    const QString general = QStringLiteral("Datos Generales");
    const QString rating = QStringLiteral("Calificacion");
    const QString sales = QStringLiteral("Ventas");
    Decl d;
    d.table = QStringLiteral("PROVEEDORES");
    d.caption = QStringLiteral("TERCEROS ");
    d.heading = QStringLiteral("TERCEROS");
    d.fields = {
        field("NIT", QStringLiteral("Nit"), general, Kind::Number),
        field("DV", QStringLiteral("Dv"), general),
        field("NOMBRE", QStringLiteral("Nombre"), general),
        field("DIRECCION", QStringLiteral("Dirección"), general),
        field("TELEFONO", QStringLiteral("Teléfono"), general),
        field("EMAIL", QStringLiteral("Email"), general),
        field("CONTACTO", QStringLiteral("Contacto"), general),
        field("FAX", QStringLiteral("Fax"), general),
        field("CIUDAD", QStringLiteral("Ciudad"), general),
        field("PAIS", QStringLiteral("País"), general),
        field("FECHACUMPLEANOS", QStringLiteral("Cumpleaños:"), general),
        field("FECHANACIMIENTO", QStringLiteral("Fecha Nacimento:"), general, Kind::Date),
        choice("TIPOTERCERO", QStringLiteral("Tipo Tercero"), general,
               {{QStringLiteral("Compañia"), QStringLiteral("C")},
                {QStringLiteral("P. Natural"), QStringLiteral("P")}}),
        choice("CLASETERCERO", QStringLiteral("Clase De Cliente"), general,
               {{QStringLiteral("Cliente"), QStringLiteral("C")},
                {QStringLiteral("Proveedor"), QStringLiteral("P")}}),
        field("CUENTACONTABLEC", QStringLiteral("Cuenta Compra :"), rating),
        field("CUENTACONTABLEV", QStringLiteral("Cuenta Venta:"), rating),
        field("NOTA", QStringLiteral("Nota :"), rating, Kind::Memo),
        field("PADRE", QStringLiteral("Referencia:"), rating, Kind::Number),
        field("ICA", QStringLiteral("Ica ?"), rating, Kind::Tick),
        field("AUTERRETENEDOR", QStringLiteral("Autoretenedor ?"), rating, Kind::Tick),
        choice("CLASECLIENTE", QStringLiteral("Clase De Cliente"), rating,
               {{QStringLiteral("General"), QStringLiteral("01")},
                {QStringLiteral("Gobierno"), QStringLiteral("02")},
                {QStringLiteral("Concesionarios"), QStringLiteral("03")}}),
        field("DESCUENTOAUT", QStringLiteral("Descuent autorizado"), rating, Kind::Number),
        field("VENDEDOR", QStringLiteral("Vendedor  :"), sales),
        field("COBRADOR", QStringLiteral("Cobrador  :"), sales),
        field("ZONA", QStringLiteral("Zona  :"), sales),
        field("SUBZONA", QStringLiteral(" Sub Zona  :"), sales),
        field("CUPO", QStringLiteral("Cupo  :"), sales, Kind::Number),
        choice("CONDICION", QStringLiteral("Condiciòn"), sales,
               {{QStringLiteral("Contado"), QStringLiteral("01")},
                {QStringLiteral("30 Dias"), QStringLiteral("30")}}),
        choice("BLOQUEO", QStringLiteral("Bloqueo"), sales,
               {{QStringLiteral("Cupo"), QStringLiteral("0")},
                {QStringLiteral("Mora"), QStringLiteral("7")},
                {QStringLiteral("Cheques Devueltos"), QStringLiteral("A")}}),
    };
    // NOMBREPADRE and NOMBREABUELO are grid-only columns with no matching field; their values come
    // from gridQuery.
    d.grid = {{QStringLiteral("NIT"), QStringLiteral("Nit")},
              {QStringLiteral("DV"), QStringLiteral("Dv")},
              {QStringLiteral("NOMBRE"), QStringLiteral("Nombre")},
              {QStringLiteral("DIRECCION"), QStringLiteral("Dirección")},
              {QStringLiteral("TELEFONO"), QStringLiteral("Teléfono")},
              {QStringLiteral("EMAIL"), QStringLiteral("Email")},
              {QStringLiteral("AUTERRETENEDOR"), QStringLiteral("Autoretenedor")},
              {QStringLiteral("ICA"), QStringLiteral("Ica")},
              {QStringLiteral("NOMBREPADRE"), QStringLiteral("Referencia 1")},
              {QStringLiteral("NOMBREABUELO"), QStringLiteral("Referencia 2")}};
    d.gridQuery = ThirdParties::gridQuery();
    d.searchHint = QStringLiteral("Teclee Codigo O Flechas Para Buscar el registro");
    d.report = lists::kThirdParties;
    // Starting report range; the TFrmALM009 constructor replaces both ends with the table's actual
    // lowest and highest NIT.
    d.rangeFrom = QStringLiteral("1");
    d.rangeTo = QStringLiteral("999999999");
    // The registry is captured by reference, so it must outlive every window built from this
    // declaration. Deletion goes through ThirdParties::remove with the row's NIT rather than a
    // plain row delete.
    d.deleteRow = [&references](db::Session& session, const db::Row& row) {
        ThirdParties(session).remove(references, row.number(QStringLiteral("NIT")));
    };
    return d;
}

// Address rows hang off the master row by NIT. NUMERODIRECCION is their key, asked for with
// keyPrompt and read-only in the grid.
ui::DetailGridDeclaration addressGrid() {
    using C = ui::DetailGridDeclaration::Column;
    ui::DetailGridDeclaration d;
    d.title = QStringLiteral("Direcciones");
    d.table = QStringLiteral("TERCEROSDIRECCIONES");
    d.linkColumns = {QStringLiteral("NIT")};
    d.columns = {C{.column = QStringLiteral("NUMERODIRECCION"),
                   .caption = QStringLiteral("Número"),
                   .editable = false},
                 C{.column = QStringLiteral("DIRECCION"), .caption = QStringLiteral("Dirección")},
                 C{.column = QStringLiteral("TELEFONO"), .caption = QStringLiteral("Teléfono")},
                 C{.column = QStringLiteral("EMAIL"), .caption = QStringLiteral("Email")},
                 C{.column = QStringLiteral("CONTACTO"), .caption = QStringLiteral("Contacto")},
                 C{.column = QStringLiteral("FAX"), .caption = QStringLiteral("Fax")},
                 C{.column = QStringLiteral("CIUDAD"), .caption = QStringLiteral("Ciudad")},
                 C{.column = QStringLiteral("PAIS"), .caption = QStringLiteral("País")}};
    d.keyColumn = QStringLiteral("NUMERODIRECCION");
    d.keyPrompt = QStringLiteral("Número de la dirección");
    return d;
}

} // namespace

// Uses both sessions: it reads the ledger's TERCEROS and writes into the inventory on takeOver.
TFrmBuscarTerceroVek::TFrmBuscarTerceroVek(db::Session& inventory, db::Session& ledger, QWidget* parent)
    : QDialog(parent), inventory_(inventory), ledger_(ledger) {
    setObjectName(QStringLiteral("TFrmBuscarTerceroVek"));
    setWindowTitle(QStringLiteral("Terceros en Contabilidad"));
    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    auto* label = new QLabel(QStringLiteral("Buscar nit: "), this);
    search_ = new QLineEdit(this);
    search_->setObjectName(QStringLiteral("edtBuscar"));
    label->setBuddy(search_);
    top->addWidget(label);
    top->addWidget(search_, 1);
    layout->addLayout(top);

    auto* selection = new QGroupBox(QStringLiteral("Selección"), this);
    selection->setObjectName(QStringLiteral("grpSeleccion"));
    auto* radios = new QHBoxLayout(selection);
    orders_ = new QButtonGroup(this);
    // Each radio's group id is the LedgerOrder value, so idClicked turns back into the order with
    // a plain cast.
    const std::pair<const char*, ThirdParties::LedgerOrder> choices[] = {
        {"Por Nit", ThirdParties::LedgerOrder::ByNit},
        {"Por Nombre Razon Social", ThirdParties::LedgerOrder::ByName},
        {"Por Telefono", ThirdParties::LedgerOrder::ByPhone},
        {"Por Ciudad", ThirdParties::LedgerOrder::ByCity},
    };
    for (const auto& [caption, order] : choices) {
        auto* b = new QRadioButton(QString::fromUtf8(caption), selection);
        b->setObjectName(QStringLiteral("rbOrden%1").arg(int(order)));
        orders_->addButton(b, int(order));
        radios->addWidget(b);
    }
    layout->addWidget(selection);

    data_ = new db::Dataset(
        ledger_,
        db::DatasetDefinition{.table = QStringLiteral("TERCEROS"),
                              .columns = {QStringLiteral("NIT"), QStringLiteral("RAZONSOCIAL"),
                                          QStringLiteral("DIRECCION"), QStringLiteral("TELEFONO")}},
        this);
    model_ = new db::DatasetModel(*data_,
                                  {QStringLiteral("NIT"), QStringLiteral("RAZONSOCIAL"),
                                   QStringLiteral("DIRECCION"), QStringLiteral("TELEFONO")},
                                  this);
    model_->setHeaderLabels({QStringLiteral("Nit"), QStringLiteral("Razon Social"),
                             QStringLiteral("Dirección"), QStringLiteral("Telefono")});
    grid_ = new QTableView(this);
    grid_->setObjectName(QStringLiteral("grdTerceros"));
    grid_->setModel(model_);
    ui::styleGrid(grid_);
    layout->addWidget(grid_, 1);

    auto* paste = new QPushButton(QStringLiteral(">> Pegar a base de datos Almacèn"), this);
    paste->setObjectName(QStringLiteral("btnPegar"));
    paste->setAutoDefault(false);
    // The TakeOverResult is dropped here; takeOver has already shown its report.
    connect(paste, &QPushButton::clicked, this, [this] { takeOver(); });
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(paste);
    bottom->addStretch();
    bottom->addWidget(buttons);
    layout->addLayout(bottom);

    connect(orders_, &QButtonGroup::idClicked, this,
            [this](int id) { choose(ThirdParties::LedgerOrder(id)); });
    // Typing moves the dataset to the nearest key in the current order and selects that row when
    // the model holds it; blank text does nothing. If locateNearest fails inside the guard, the
    // selection follows whatever row stays current.
    connect(search_, &QLineEdit::textChanged, this, [this](const QString& text) {
        if (text.trimmed().isEmpty()) return;
        ui::guard(this, [&] { data_->locateNearest({text.trimmed()}); });
        const int row = model_->rowOfKey(data_->keyValues(data_->current()));
        if (row >= 0) grid_->selectRow(row);
    });
    // The dataset opens, is ordered by name (checking that radio) and only then moves to its first
    // row in that order.
    data_->open();
    choose(ThirdParties::LedgerOrder::ByName);
    data_->first();
    resize(720, 480);
}

// Checking the button from code emits no idClicked, so this doesn't call itself again. Each order
// maps to exactly one sort column.
void TFrmBuscarTerceroVek::choose(ThirdParties::LedgerOrder order) {
    order_ = order;
    if (auto* b = orders_->button(int(order))) b->setChecked(true);
    QStringList columns;
    switch (order) {
    case ThirdParties::LedgerOrder::ByNit:
        columns = {QStringLiteral("NIT")};
        break;
    case ThirdParties::LedgerOrder::ByName:
        columns = {QStringLiteral("RAZONSOCIAL")};
        break;
    case ThirdParties::LedgerOrder::ByPhone:
        columns = {QStringLiteral("TELEFONO")};
        break;
    case ThirdParties::LedgerOrder::ByCity:
        columns = {QStringLiteral("CODIGOCIUDAD")};
        break;
    }
    ui::guard(this, [&] { data_->setOrder(columns); });
}

// result stays default-built when the guard fails, and the report is shown only on success; the
// result is returned either way.
TakeOverResult TFrmBuscarTerceroVek::takeOver() {
    TakeOverResult result;
    if (ui::guard(this, [&] { result = ThirdParties(inventory_, &ledger_).takeOver(order_); }))
        ui::Messages::current().information(this, result.report());
    return result;
}

// The range boxes start from the table's lowest and highest NIT, written with nitText.
TFrmALM009::TFrmALM009(const ui::WindowContext& context, const ReferenceRegistry& references,
                       db::Session& ledger, QWidget* parent)
    : MasterWindow(context, thirdParties(references), parent), ledger_(ledger) {
    setObjectName(QStringLiteral("TFrmALM009"));
    const auto [first, last] = ThirdParties(session()).nitRange();
    rangeFromBox()->setText(ThirdParties::nitText(first));
    rangeToBox()->setText(ThirdParties::nitText(last));

    // "Si es Cliente de Contabilidad ?" beside the e-mail: the ledger's third parties.
    auto* ledgerButton = new QPushButton(QStringLiteral(">> Adiciona Nit's"), this);
    ledgerButton->setObjectName(QStringLiteral("btnAdicionaNits"));
    ledgerButton->setAutoDefault(false);
    ledgerButton->setToolTip(QStringLiteral("Si es Cliente de Contabilidad ?"));
    connect(ledgerButton, &QPushButton::clicked, this, [this] { openLedgerThirdParties(); });
    auto* ledgerRow = new QWidget(this);
    auto* ledgerLayout = new QHBoxLayout(ledgerRow);
    ledgerLayout->setContentsMargins(0, 0, 0, 0);
    ledgerLayout->addWidget(new QLabel(QStringLiteral("Si es Cliente de Contabilidad ?"), ledgerRow));
    ledgerLayout->addWidget(ledgerButton);
    // The ledger button sits beside the CLASETERCERO field.
    addBeside(QStringLiteral("CLASETERCERO"), ledgerRow);

    // "Direcciones": the third party's name and its further addresses.
    auto* addressPage = new QWidget(pages());
    auto* addressLayout = new QVBoxLayout(addressPage);
    addressName_ = new QLabel(addressPage);
    addressName_->setObjectName(QStringLiteral("lblNombreDirecciones"));
    addressLayout->addWidget(addressName_);
    addresses_ = new ui::DetailGrid(session(), dataset(), addressGrid(), addressPage);
    addressLayout->addWidget(addresses_, 1);
    // The tab index is kept for the currentChanged check below.
    const int addressTab = pages()->addTab(addressPage, QStringLiteral("Direcciones"));

    // "Cambiar": a wrong NIT replaced by the right one in the movement headers.
    auto* changePage = new QWidget(pages());
    auto* form = new QFormLayout(changePage);
    wrong_ = new QLineEdit(QStringLiteral("1"), changePage);
    wrong_->setObjectName(QStringLiteral("edtNitErrado"));
    right_ = new QLineEdit(QStringLiteral("1"), changePage);
    right_->setObjectName(QStringLiteral("edtNitCorrecto"));
    auto* change = new QPushButton(QStringLiteral("Cambiar"), changePage);
    change->setObjectName(QStringLiteral("btnCambiar"));
    change->setAutoDefault(false);
    connect(change, &QPushButton::clicked, this, [this] { changeNit(); });
    form->addRow(QStringLiteral("Nit Errado"), wrong_);
    form->addRow(QStringLiteral("Nit Correcto"), right_);
    form->addRow(QString(), change);
    pages()->addTab(changePage, QStringLiteral("Cambiar"));

    // Addresses go under a stored NIT: a pending change is posted before the page shows.
    connect(pages(), &QTabWidget::currentChanged, this, [this, addressTab](int index) {
        // When post() fails the first tab comes back, so the address grid never opens on an
        // unsaved row.
        if (index == addressTab && dataset().state() != db::Dataset::State::Browse && !post())
            pages()->setCurrentIndex(0);
    });

    status_ = new QLabel(this);
    status_->setObjectName(QStringLiteral("lblEstado"));
    status_->setFrameShape(QFrame::StyledPanel);
    mainLayout()->addWidget(status_);

    // These three fields get this window's event filter; a double-click on them opens the supplier
    // lookup in eventFilter.
    for (const char* column : {"PADRE", "VENDEDOR", "COBRADOR"})
        if (QWidget* w = fieldWidget(QString::fromLatin1(column))) {
            w->installEventFilter(this);
            w->setToolTip(QStringLiteral("Doble clic para buscar el tercero"));
        }
    // The status line and address heading follow dataset moves and grid clicks. The two calls
    // below set them, and the NIT field's state, for the starting row.
    connect(&dataset(), &db::Dataset::currentChanged, this, &TFrmALM009::showReferences);
    connect(&dataset(), &db::Dataset::stateChanged, this, &TFrmALM009::followState);
    connect(grid(), &QTableView::clicked, this, &TFrmALM009::showReferences);
    showReferences();
    followState();
}

// The status shows the names ThirdParties resolves for the row's PADRE; the address tab heading
// shows NOMBRE.
void TFrmALM009::showReferences() {
    ui::guard(this, [&] {
        const db::Row& row = dataset().current();
        status_->setText(ThirdParties(session()).referenceNames(row[QStringLiteral("PADRE")]).statusText());
        addressName_->setText(row.text(QStringLiteral("NOMBRE")));
    });
}

void TFrmALM009::followState() {
    // A NIT is typed only into a new row: changing it would cut the third party off its documents.
    if (QWidget* nit = fieldWidget(QStringLiteral("NIT")))
        nit->setEnabled(dataset().state() == db::Dataset::State::Insert);
}

// The NIT is read from the row just posted; showReferences runs afterwards since PADRE may have
// changed.
void TFrmALM009::afterPost() {
    const double nit = dataset().current().number(QStringLiteral("NIT"));
    // The inventory row stays whatever the ledger says; the next post tries again.
    ui::guard(this, [&] { ThirdParties(session(), &ledger_).registerInLedger(nit); });
    showReferences();
}

// A double-click on one of the three watched fields is consumed even when the lookup is cancelled
// or fails, so MasterWindow never sees it; every other event goes on to MasterWindow.
bool TFrmALM009::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonDblClick) {
        for (const char* column : {"PADRE", "VENDEDOR", "COBRADOR"}) {
            if (watched != fieldWidget(QString::fromLatin1(column))) continue;
            std::optional<db::Row> chosen;
            if (!ui::guard(this, [&] { chosen = ui::pick(session(), supplierLookup(), this); }) || !chosen)
                return true;
            takeChosen(QString::fromLatin1(column), supplierNit(*chosen), supplierReferrer(*chosen));
            return true;
        }
    }
    return MasterWindow::eventFilter(watched, event);
}

// PADRE takes the picked NIT as nitText, while VENDEDOR and COBRADOR take ThirdParties::staffCode
// of it. startEdit comes first so the row is being edited when the field changes. For PADRE,
// ABUELO takes the pick's referrer, or null when that is 0. Returns whether the guard passed.
bool TFrmALM009::takeChosen(const QString& column, double nit, double referrer) {
    return ui::guard(this, [&] {
        const QString text =
            column == QLatin1String("PADRE") ? ThirdParties::nitText(nit) : ThirdParties::staffCode(nit);
        startEdit();
        if (auto* edit = qobject_cast<QLineEdit*>(fieldWidget(column))) {
            // Differs from what was shown, so the post reads it as typed.
            edit->setText(text);
        }
        if (column == QLatin1String("PADRE"))
            dataset().setValue(QStringLiteral("ABUELO"), referrer == 0 ? QVariant() : QVariant(referrer));
    });
}

// Modal. Whether it closes with OK or Cancel, the dataset and grid are reread, since "Pegar" may
// already have written new third parties.
void TFrmALM009::openLedgerThirdParties() {
    TFrmBuscarTerceroVek window(session(), ledger_, this);
    window.exec();
    ui::guard(this, [&] {
        dataset().refresh();
        model().reload();
    });
}

// prepareCorrection reads both texts. An identical pair returns false with no question, as the
// starting "1" and "1" do if both are accepted. After confirmation, correct returns the number of
// documents changed, which is reported. A guard failure at either step returns false.
bool TFrmALM009::changeNit() {
    NitCorrection c;
    ThirdParties parties(session());
    if (!ui::guard(this, [&] { c = parties.prepareCorrection(wrong_->text(), right_->text()); }))
        return false;
    if (c.wrong == c.right) return false;
    if (!ui::Messages::current().confirm(this, c.question())) return false;
    int changed = 0;
    if (!ui::guard(this, [&] { changed = parties.correct(c); })) return false;
    ui::Messages::current().information(this, QStringLiteral("%1 documentos cambiados").arg(changed));
    return true;
}

} // namespace master
