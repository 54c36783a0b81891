/*
 * The item maintenance window for PRODUCTOS. It declares the fields on four pages, and its
 * constructor adds to the base MasterWindow three detail grids linked by PRODUCTO, a name search,
 * a barcode picture, two mirrored account editors and the buttons that open the item lists.
 * Dataset signals call refreshBarcode and followState, so the barcode and the fields a user may
 * type follow the current row and its state. eventFilter handles Enter along a fixed chain of
 * fields, the duplicate-number check and double-click account replacement on the watched widgets.
 * beforePost fills an empty barcode and checks a new item before it is stored. ItemWindowServices
 * only report "not installed"; ItemCallPoints overrides them to open real windows.
 */
#include "master/ui/ItemWindow.h"

#include "master/AccountReplacement.h"
#include "master/ItemPrices.h"
#include "master/ItemRules.h"
#include "platform/db/Dataset.h"
#include "platform/db/DatasetModel.h"
#include "platform/db/Refusal.h"
#include "platform/db/Session.h"
#include "platform/report/Barcode.h"
#include "platform/ui/DetailGrid.h"
#include "platform/ui/Guard.h"
#include "platform/ui/Messages.h"

#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>
#include <map>

namespace master {

// The default for an installation without the item report window: it shows a message and nothing
// opens.
void ItemWindowServices::printItems(QWidget* parent) {
    ui::Messages::current().information(parent, ui::kNotInstalled);
}

void ItemWindowServices::priceSheet(QWidget* parent) {
    ui::Messages::current().information(parent, ui::kNotInstalled);
}

namespace {

using Decl = ui::MasterWindowDeclaration;
using Field = Decl::Field;
using Kind = Field::Kind;

// Used for the purchase and sale price fields, the grid's sale value and the price columns of the
// detail grids.
const QString kPriceMask = QStringLiteral("###,###.00.");

// Designated initializers must follow Field's member order, so column, label, kind, mask and page
// must stay in this sequence.
Field field(const char* column, const QString& label, const QString& page, Kind kind = Kind::Text,
            const QString& mask = {}) {
    return Field{
        .column = QString::fromLatin1(column), .label = label, .kind = kind, .mask = mask, .page = page};
}

// A choice field whose options come from the query. Each query here orders by NOMBRE, so the
// options are listed by name.
Field list(const char* column, const QString& label, const QString& page, const char* sql) {
    return Field{.column = QString::fromLatin1(column),
                 .label = label,
                 .kind = Kind::Choice,
                 .choicesSql = QString::fromLatin1(sql),
                 .page = page};
}

// Where Enter goes from a field of the item: along the fields a clerk fills for a new item, and back
// to the group from the end of each page. A field that cannot be typed now is passed by.
const std::map<QString, QString>& enterChain() {
    // Built once, on the first call. Following the chain: GRUPO, SUBGRUPO, PRODUCTO, UNIDAD,
    // NOMBRE, REFERENCIA, PRECIOCOMPRA. PRECIOCOMPRA has no entry, so that is where the chain
    // ends.
    static const std::map<QString, QString> chain = [] {
        std::map<QString, QString> c = {
            {QStringLiteral("GRUPO"), QStringLiteral("SUBGRUPO")},
            {QStringLiteral("SUBGRUPO"), QStringLiteral("PRODUCTO")},
            {QStringLiteral("PRODUCTO"), QStringLiteral("UNIDAD")},
            {QStringLiteral("UNIDAD"), QStringLiteral("NOMBRE")},
            {QStringLiteral("NOMBRE"), QStringLiteral("REFERENCIA")},
            {QStringLiteral("REFERENCIA"), QStringLiteral("PRECIOCOMPRA")},
            {QStringLiteral("CODIGOBARRAS"), QStringLiteral("REFERENCIA")},
            {QStringLiteral("UNIDADS"), QStringLiteral("NOMBRE")},
            {QStringLiteral("PUNTOPEDIDO"), QStringLiteral("GRUPO")},
        };
        // Each of the thirteen account fields sends Enter back to GRUPO. emplace leaves a key that
        // is already present unchanged, and none of these keys is in the map above.
        for (const char* account :
             {"CUENTACONTABLE", "CUENTACONTABLEC", "CUENTACONTABLEV", "CUENTACONTABLEV1",
              "CUENTACONTABLEIVAC", "CUENTACONTABLEIVAV", "CUENTACONTABLECOSTO", "PROSACUENTADB",
              "PROSACUENTACR", "PROENCUENTADB", "PROENCUENTACR", "SALMCUENTADB", "SALMCUENTACR"})
            c.emplace(QString::fromLatin1(account), QStringLiteral("GRUPO"));
        return c;
    }();
    return chain;
}

// deleteRow captures references by reference, so the registry must outlive the window. Deleting
// goes through ItemRules::remove with the item number.
Decl items(const ReferenceRegistry& references) {
    const QString general = QStringLiteral("Datos Generales");
    const QString prices = QStringLiteral("Precios");
    const QString catalogue = QStringLiteral("Catalogo");
    const QString accounts = QStringLiteral("Contabilidad");
    // One query serves both the input unit and the output unit.
    const char* units = "SELECT UNIDAD, NOMBRE FROM UNIDADES ORDER BY NOMBRE";
    Decl d;
    d.table = QStringLiteral("PRODUCTOS");
    d.caption = QStringLiteral("Productos");
    d.fields = {
        list("GRUPO", QStringLiteral("Código Grupo :"), general,
             "SELECT GRUPO, NOMBRE FROM GRUPOS ORDER BY NOMBRE"),
        list("SUBGRUPO", QStringLiteral("Código SubGrupo:"), general,
             "SELECT SUBGRUPO, NOMBRE FROM SUBGRUPOS ORDER BY NOMBRE"),
        field("PRODUCTO", QStringLiteral("Producto"), general, Kind::Number),
        list("UNIDAD", QStringLiteral("Unidad Entrada:"), general, units),
        list("UNIDADS", QStringLiteral("Unidad Salida:"), general, units),
        field("NOMBRE", QStringLiteral("Nombre :"), general),
        field("REFERENCIA", QStringLiteral("Referencia:"), general),
        field("CODIGOBARRAS", QStringLiteral("Codigo Barras"), general),
        field("CANTIDADMINIMA", QStringLiteral("Minima"), general, Kind::Number),
        field("CANTIDADMAXIMA", QStringLiteral("Máxima"), general, Kind::Number),
        field("PUNTOPEDIDO", QStringLiteral("Punto Pedido"), general, Kind::Number),
        field("PRECIOCOMPRA", QStringLiteral("Precio Compra :"), prices, Kind::Number, kPriceMask),
        field("VALORIVA", QStringLiteral("% Porcentaje Iva :"), prices, Kind::Number),
        field("CANTIDADEMPACADA", QStringLiteral("Cantidad Empacada  :"), prices, Kind::Number),
        field("VALORUNIDAD", QStringLiteral("Precio de venta  :"), prices, Kind::Number, kPriceMask),
        field("PRECIOMASIVA", QStringLiteral("Precio Incluido Iva  ?"), prices, Kind::Tick),
        field("TITULO", QStringLiteral("Titulo :"), catalogue),
        field("TEMA", QStringLiteral("Tema :"), catalogue),
        field("EDITORIAL", QStringLiteral("Editorial :"), catalogue),
        field("AUTOR", QStringLiteral("Autor :"), catalogue),
        field("LOTE", QStringLiteral("Lote :"), catalogue),
        field("CUENTACONTABLE", QStringLiteral("Cuenta Inventario"), accounts),
        field("CUENTACONTABLEC", QStringLiteral("Cuenta Compra"), accounts),
        field("CUENTACONTABLEV", QStringLiteral("Cuenta Venta Contado"), accounts),
        field("CUENTACONTABLEV1", QStringLiteral("Cuenta Venta Crèdito"), accounts),
        field("CUENTACONTABLEIVAC", QStringLiteral("Cuenta Iva Por Compras"), accounts),
        field("CUENTACONTABLEIVAV", QStringLiteral("Cuenta Iva Por Ventas"), accounts),
        field("CUENTACONTABLECOSTO", QStringLiteral("Costo Inventario"), accounts),
        field("AJUSTAINFLACION", QStringLiteral("Ajusta Por Inflaccion"), accounts, Kind::Tick),
        field("PROSACUENTADB", QStringLiteral("Produccioòn Salida Debito"), accounts),
        field("PROSACUENTACR", QStringLiteral("Produccioòn Salida Credito"), accounts),
        field("PROENCUENTADB", QStringLiteral("Produccioòn Entrada Debito"), accounts),
        field("PROENCUENTACR", QStringLiteral("Produccioòn Entrada Credito"), accounts),
        field("SALMCUENTADB", QStringLiteral("Salida Muestra Debito"), accounts),
        field("SALMCUENTACR", QStringLiteral("Salida Muestra Credito"), accounts),
    };
    // CANTIDADSTOK appears only in the browse grid; no field of the form edits it.
    d.grid = {{QStringLiteral("PRODUCTO"), QStringLiteral("Producto")},
              {QStringLiteral("NOMBRE"), QStringLiteral("Nombre")},
              {QStringLiteral("UNIDAD"), QStringLiteral("Unidad")},
              {QStringLiteral("VALORUNIDAD"), QStringLiteral("Valor Unidad"), kPriceMask},
              {QStringLiteral("CANTIDADSTOK"), QStringLiteral("CANTIDADSTOK")},
              {QStringLiteral("CANTIDADMINIMA"), QStringLiteral("Stok Minimo")},
              {QStringLiteral("CANTIDADMAXIMA"), QStringLiteral("Stok Maximo")},
              {QStringLiteral("PUNTOPEDIDO"), QStringLiteral("Punto De Pedido")}};
    // The number box finds the nearest PRODUCTO. A new or focused record starts at GRUPO, the head
    // of the Enter chain.
    d.searchColumn = QStringLiteral("PRODUCTO");
    d.search = Decl::Search::Nearest;
    d.searchHint = QStringLiteral("Teclee Codigo O Flechas Para Buscar el registro");
    d.focusColumn = QStringLiteral("GRUPO");
    d.deleteRow = [&references](db::Session& session, const db::Row& row) {
        ItemRules::remove(session, references, row.integer(QStringLiteral("PRODUCTO")));
    };
    return d;
}

using Column = ui::DetailGridDeclaration::Column;

// session and item are captured by reference in the compute and beforePost, so both must outlive
// the grid. The price is looked up for each row from its sub-item's number.
ui::DetailGridDeclaration subItemGrid(db::Session& session, const db::Dataset& item) {
    ui::DetailGridDeclaration d;
    d.title = QStringLiteral("SubProductos");
    d.table = QStringLiteral("PRODUCTOSSUB");
    d.linkColumns = {QStringLiteral("PRODUCTO")};
    d.columns = {
        Column{.column = QStringLiteral("SUBPRODUCTO"),
               .caption = QStringLiteral("Sub Producto"),
               .editable = false},
        Column{.column = QStringLiteral("CANTIDAD"), .caption = QStringLiteral("Cantidad")},
        Column{
            .column = QStringLiteral("NOMBRE"), .caption = QStringLiteral("Descripción"), .editable = false},
        Column{
            .caption = QStringLiteral("Precio"), .mask = kPriceMask, .compute = [&session](const db::Row& r) {
                return ItemRules::subItemPrice(session, r.integer(QStringLiteral("SUBPRODUCTO")));
            }}};
    d.keyColumn = QStringLiteral("SUBPRODUCTO");
    d.keyPrompt = QStringLiteral("Sub Producto");
    // A new sub-item line starts with a quantity of 1.
    d.defaults = [](db::Dataset& row) { row.setValue(QStringLiteral("CANTIDAD"), 1.0); };
    // The name cannot be edited in the grid. It is set just before posting from the parent item's
    // number and the sub-item typed, so it always follows the sub-item stored.
    d.beforePost = [&session, &item](db::Dataset& row) {
        row.setValue(QStringLiteral("NOMBRE"),
                     ItemRules::subItemName(session, item.current().integer(QStringLiteral("PRODUCTO")),
                                            row.value(QStringLiteral("SUBPRODUCTO")).toInt()));
    };
    return d;
}

// Lines are keyed by unit. The company value cannot be edited and is recomputed from the counter
// value each time a line is posted.
ui::DetailGridDeclaration priceGrid(db::Session& session, const db::Dataset& item) {
    ui::DetailGridDeclaration d;
    d.title = QStringLiteral("Precios Para El POS");
    d.table = QStringLiteral("PRODUCTOSVALORVENTA");
    d.linkColumns = {QStringLiteral("PRODUCTO")};
    d.columns = {
        Column{.column = QStringLiteral("UNIDAD"),
               .caption = QStringLiteral("Codigo Unidad"),
               .editable = false},
        Column{.column = QStringLiteral("CANTIDAD"), .caption = QStringLiteral("Cantidad Por Empaque")},
        Column{.column = QStringLiteral("VALORVENTAMOSTRADOR"),
               .caption = QStringLiteral("Valor Mostrador"),
               .mask = kPriceMask},
        Column{.column = QStringLiteral("IND"), .caption = QStringLiteral("Indice Utilidad")},
        Column{.column = QStringLiteral("VALORVENTAEMPRESA"),
               .caption = QStringLiteral("Valor Empresa"),
               .mask = kPriceMask,
               .editable = false}};
    d.keyColumn = QStringLiteral("UNIDAD");
    d.keyPrompt = QStringLiteral("Codigo Unidad");
    d.defaults = [](db::Dataset& row) { row.setValue(QStringLiteral("CANTIDAD"), 1.0); };
    d.beforePost = [](db::Dataset& row) {
        row.setValue(QStringLiteral("VALORVENTAEMPRESA"),
                     ItemPrices::companyPrice(row.value(QStringLiteral("VALORVENTAMOSTRADOR")).toDouble()));
    };
    // A counter price just typed gets its VAT once, and the index and company price follow.
    d.cellTyped = [&session, &item](const db::Row& stored, const QString& column, const QVariant& typed) {
        // Only a counter price is taken over here; every other column returns false.
        if (column != QLatin1String("VALORVENTAMOSTRADOR")) return false;
        // The price is stored through ItemPrices for the current item and the unit of the stored
        // line, not through the grid's own edit.
        ItemPrices::typeCounterPrice(session, item.current().integer(QStringLiteral("PRODUCTO")),
                                     stored.text(QStringLiteral("UNIDAD")), typed.toDouble());
        return true;
    };
    return d;
}

// Lines link a centre code to the item, and the name is read for each row.
ui::DetailGridDeclaration costCentreGrid(db::Session& session) {
    ui::DetailGridDeclaration d;
    d.title = QStringLiteral("Asignar C.Costo");
    d.table = QStringLiteral("PRODUCTOSCCOSTOS");
    d.linkColumns = {QStringLiteral("PRODUCTO")};
    d.columns = {
        Column{.column = QStringLiteral("CODIGOCOSTOS"),
               .caption = QStringLiteral("Centro Costos"),
               .editable = false},
        Column{.caption = QStringLiteral("Nombre"), .compute = [&session](const db::Row& r) -> QVariant {
                   const auto name =
                       session.first(QStringLiteral("SELECT NOMBRE FROM CENTROCOSTOS WHERE CENTROCOSTO = ?"),
                                     {r.text(QStringLiteral("CODIGOCOSTOS"))});
                   // When no cost centre has this code, "No Existe" is shown instead of a name.
                   return name ? name->at(0) : QVariant(QStringLiteral("No Existe"));
               }}};
    d.keyColumn = QStringLiteral("CODIGOCOSTOS");
    d.keyPrompt = QStringLiteral("Centro Costos");
    return d;
}

// Looks the tab up by its title. If the "Precios" page title in items() changes, this returns
// nullptr and the constructor leaves out the whole price block.
QWidget* page(QTabWidget* pages, const QString& title) {
    for (int i = 0; i < pages->count(); ++i)
        if (pages->tabText(i) == title) return pages->widget(i);
    return nullptr;
}

} // namespace

TFrmALM007::TFrmALM007(const ui::WindowContext& context, const ReferenceRegistry& references,
                       ItemWindowServices& services, QWidget* parent)
    : MasterWindow(context, items(references), parent), services_(services) {
    setObjectName(QStringLiteral("TFrmALM007"));
    // A new row takes every column and value ItemRules::defaults() gives.
    dataset().setDefaults([](db::Dataset& row) {
        for (const auto& [column, value] : ItemRules::defaults())
            row.setValue(column, value);
    });

    // "Registro       #   ABC": the number (digits only) and the name, each to the nearest row.
    searchBox()->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d*")), searchBox()));
    // The filter reorders by PRODUCTO when the number box gets focus.
    searchBox()->installEventFilter(this);
    // The name search is added only when the number box has a parent, and the box title is set
    // only when that parent is a QGroupBox.
    if (auto* registro = searchBox()->parentWidget()) {
        if (auto* box = qobject_cast<QGroupBox*>(registro))
            box->setTitle(QStringLiteral("Registro       #   ABC"));
        nameSearch_ = new QLineEdit(registro);
        nameSearch_->setObjectName(QStringLiteral("edtNombreBuscar"));
        nameSearch_->setPlaceholderText(QStringLiteral("Nombre"));
        registro->layout()->addWidget(nameSearch_);
        // Text is upper-cased as it is typed. setText does not emit textEdited, so this handler
        // does not run again. The search runs only in Browse, and it switches the order to NOMBRE
        // only when that is not already the first order column.
        connect(nameSearch_, &QLineEdit::textEdited, this, [this](const QString& typed) {
            const QString upper = typed.toUpper();
            if (upper != typed) nameSearch_->setText(upper);
            if (upper.isEmpty() || dataset().state() != db::Dataset::State::Browse) return;
            ui::guard(this, [&] {
                if (dataset().orderColumns().value(0) != QLatin1String("NOMBRE"))
                    dataset().setOrder({QStringLiteral("NOMBRE")});
                dataset().locateNearest({upper});
            });
        });
    }

    // The barcode beside its field.
    barcode_ = new QLabel(this);
    barcode_->setObjectName(QStringLiteral("imgCodigoBarras"));
    // The width is that of a six-character barcode at half height, the height the picture is
    // scaled to in refreshBarcode.
    barcode_->setMinimumSize(report::Barcode::width(QStringLiteral("000000")), report::Barcode::kHeight / 2);
    addBeside(QStringLiteral("CODIGOBARRAS"), barcode_);

    // "Precios": the calculations and the grid of prices per packing unit.
    if (QWidget* pricePage = page(pages(), QStringLiteral("Precios"))) {
        auto* host = new QWidget(this);
        auto* layout = new QVBoxLayout(host);
        auto* buttons = new QHBoxLayout;
        auto* fromIndex = new QPushButton(QStringLiteral("Calcula Indice"), host);
        fromIndex->setObjectName(QStringLiteral("btnCalculaIndice"));
        // Not auto-default, so Enter in the form, which moves between fields, does not press these
        // buttons.
        fromIndex->setAutoDefault(false);
        auto* fromPrice = new QPushButton(QStringLiteral("Calcula Precio X Indice"), host);
        fromPrice->setObjectName(QStringLiteral("btnCalculaPrecioIndice"));
        fromPrice->setAutoDefault(false);
        connect(fromIndex, &QPushButton::clicked, this, [this] { counterPriceFromIndex(); });
        connect(fromPrice, &QPushButton::clicked, this, [this] { indexFromPrice(); });
        buttons->addWidget(fromIndex);
        buttons->addWidget(fromPrice);
        buttons->addStretch();
        layout->addLayout(buttons);
        // priceGrid keeps references to the session and the dataset for the grid's lifetime.
        prices_ = new ui::DetailGrid(session(), dataset(), priceGrid(session(), dataset()), host);
        layout->addWidget(prices_, 1);
        const int at = pages()->indexOf(pricePage);
        auto* combined = new QWidget(pages());
        auto* v = new QVBoxLayout(combined);
        v->setContentsMargins(0, 0, 0, 0);
        // removeTab does not delete the page, so it can be reparented into the container.
        pages()->removeTab(at);
        pricePage->setParent(combined);
        // Taken off its tab it was hidden; it shows again above the prices.
        pricePage->show();
        v->addWidget(pricePage, 1);
        v->addWidget(host, 2);
        pages()->insertTab(at, combined, QStringLiteral("Precios"));
        // Double-clicking "Valor Mostrador" computes it from the index.
        connect(prices_->view(), &QTableView::doubleClicked, this, [this](const QModelIndex& index) {
            if (prices_->model().declared(index.column()).column == QLatin1String("VALORVENTAMOSTRADOR"))
                counterPriceFromIndex();
        });
        // Editing starts from keys only, so a double-click does not open an editor and reaches the
        // handler above.
        prices_->view()->setEditTriggers(QAbstractItemView::EditKeyPressed |
                                         QAbstractItemView::AnyKeyPressed);
    }
    // Sub-items go in at tab position 3, while the cost centres are appended as the last tab.
    subItems_ = new ui::DetailGrid(session(), dataset(), subItemGrid(session(), dataset()), pages());
    pages()->insertTab(3, subItems_, QStringLiteral("SubProductos"));
    costCentres_ = new ui::DetailGrid(session(), dataset(), costCentreGrid(session()), pages());
    pages()->addTab(costCentres_, QStringLiteral("Asignar C.Costo"));

    // "&Impresiones" (from the first item) and "...": the windows of the item lists.
    auto* row = new QHBoxLayout;
    auto* print = new QPushButton(QStringLiteral("&Impresiones"), this);
    print->setObjectName(QStringLiteral("btnImpresiones"));
    print->setToolTip(QStringLiteral("Imprimir Por grupos"));
    print->setAutoDefault(false);
    // The dataset moves to the first item before the print window opens.
    connect(print, &QPushButton::clicked, this, [this] {
        ui::guard(this, [&] { dataset().first(); });
        services_.printItems(this);
    });
    auto* sheet = new QPushButton(QStringLiteral("..."), this);
    sheet->setObjectName(QStringLiteral("btnHojaPrecios"));
    sheet->setAutoDefault(false);
    connect(sheet, &QPushButton::clicked, this, [this] { services_.priceSheet(this); });
    row->addWidget(print);
    row->addWidget(sheet);
    row->addStretch();
    mainLayout()->addLayout(row);

    // Each account field that AccountReplacement names is watched for a double-click.
    for (const auto& target : AccountReplacement::targets())
        if (QWidget* w = fieldWidget(target.column)) {
            w->installEventFilter(this);
            w->setToolTip(QStringLiteral("Doble clic: Remplaza Cuenta"));
        }
    // PRODUCTO is watched for losing focus, to warn about a number already in use.
    if (QWidget* number = fieldWidget(QStringLiteral("PRODUCTO"))) number->installEventFilter(this);
    // Installed after the window's own Enter handling, so these fields are asked first.
    for (const auto& [column, next] : enterChain())
        if (QWidget* w = fieldWidget(column)) w->installEventFilter(this);
    // The barcode is redrawn when the current row changes and when the item number's text changes.
    // followState re-enables fields on every state change.
    connect(&dataset(), &db::Dataset::currentChanged, this, &TFrmALM007::refreshBarcode);
    connect(&dataset(), &db::Dataset::stateChanged, this, &TFrmALM007::followState);
    if (auto* code = qobject_cast<QLineEdit*>(fieldWidget(QStringLiteral("PRODUCTO"))))
        connect(code, &QLineEdit::textChanged, this, &TFrmALM007::refreshBarcode);
    // CUENTACONTABLE gets a second editor next to CUENTACONTABLEC, and CUENTACONTABLECOSTO gets
    // one next to itself.
    mirror(QStringLiteral("CUENTACONTABLEC"), QStringLiteral("CUENTACONTABLE"),
           QStringLiteral("Cuenta Compra Exterior"), "edtCuentaCompraExterior");
    mirror(QStringLiteral("CUENTACONTABLECOSTO"), QStringLiteral("CUENTACONTABLECOSTO"),
           QStringLiteral("Inventaio Exterior"), "edtInventarioExterior");
    // Run once here, so the first row shows its barcode and the right fields are enabled before
    // any signal arrives.
    refreshBarcode();
    followState();
}

// Does nothing when the column's editor is not a QLineEdit or when the beside column has no
// widget.
void TFrmALM007::mirror(const QString& besideColumn, const QString& column, const QString& label,
                        const char* name) {
    auto* primary = qobject_cast<QLineEdit*>(fieldWidget(column));
    if (!primary || !fieldWidget(besideColumn)) return;
    // A second editor of the same column: what is typed in either shows in both and is saved once.
    auto* box = new QWidget(this);
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(new QLabel(label, box));
    auto* other = new QLineEdit(box);
    other->setObjectName(QString::fromLatin1(name));
    other->setMaxLength(primary->maxLength());
    other->setToolTip(primary->toolTip());
    // Copies the primary's maximum width, or uses 130 when the primary has no maximum.
    other->setMaximumWidth(primary->maximumWidth() < QWIDGETSIZE_MAX ? primary->maximumWidth() : 130);
    row->addWidget(other);
    row->addStretch(1);
    addBeside(besideColumn, box);
    // The comparison skips setText when the text already matches. Programmatic setText does not
    // emit textEdited, so the two connections do not feed each other.
    connect(primary, &QLineEdit::textChanged, other, [other](const QString& text) {
        if (other->text() != text) other->setText(text);
    });
    // startEdit runs first, so the primary editor changes while the row is already being edited.
    connect(other, &QLineEdit::textEdited, this, [this, primary](const QString& text) {
        startEdit();
        primary->setText(text);
    });
    // Starts with the primary's current text.
    other->setText(primary->text());
}

// Reads the number from the current row, not from the editor.
int TFrmALM007::currentItem() const {
    return dataset().current().integer(QStringLiteral("PRODUCTO"));
}

void TFrmALM007::followState() {
    using S = db::Dataset::State;
    const S state = dataset().state();
    // The item number is typed only into a new item: renumbering would cut it off its lines, prices
    // and sub-items. Name and reference are typed once the item is in insert or edit.
    if (QWidget* w = fieldWidget(QStringLiteral("PRODUCTO"))) w->setEnabled(state == S::Insert);
    // In Browse both fields are disabled, so nextInChain passes over them.
    for (const char* column : {"NOMBRE", "REFERENCIA"})
        if (QWidget* w = fieldWidget(QString::fromLatin1(column))) w->setEnabled(state != S::Browse);
}

// Outside Browse, an empty barcode with a reference is filled from ItemRules::barcodeOf and
// written back into the field. The picture uses the text from drawableBarcode, which is kept in
// drawn_. A blank barcode clears both the picture and drawn_.
void TFrmALM007::refreshBarcode() {
    const auto* code = qobject_cast<QLineEdit*>(fieldWidget(QStringLiteral("CODIGOBARRAS")));
    const auto* reference = qobject_cast<QLineEdit*>(fieldWidget(QStringLiteral("REFERENCIA")));
    if (!code || !reference) return;
    QString text = code->text();
    if (dataset().state() != db::Dataset::State::Browse && text.trimmed().isEmpty() &&
        !reference->text().trimmed().isEmpty()) {
        text = ItemRules::barcodeOf(text, reference->text());
        // The pointer was taken as const for reading; the editor itself is written here.
        const_cast<QLineEdit*>(code)->setText(text);
    }
    if (text.trimmed().isEmpty()) {
        drawn_.clear();
        barcode_->clear();
        return;
    }
    drawn_ = ItemRules::drawableBarcode(text);
    // Drawn at full height and shown scaled to half, the minimum size set in the constructor.
    QPixmap picture(report::Barcode::width(drawn_), report::Barcode::kHeight);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    report::Barcode::draw(painter, drawn_);
    painter.end();
    barcode_->setPixmap(picture.scaledToHeight(report::Barcode::kHeight / 2));
}

// The barcode is brought up to date before the base class moves the focus.
void TFrmALM007::focusAfterNavigator() {
    refreshBarcode();
    MasterWindow::focusAfterNavigator();
}

void TFrmALM007::beforePost() {
    auto& row = dataset();
    // An empty barcode takes the reference.
    const QString barcode = ItemRules::barcodeOf(row.value(QStringLiteral("CODIGOBARRAS")).toString(),
                                                 row.value(QStringLiteral("REFERENCIA")).toString());
    // Written only when the stored barcode is blank, so a barcode the user typed is kept.
    if (!barcode.isEmpty() && row.value(QStringLiteral("CODIGOBARRAS")).toString().trimmed().isEmpty())
        row.setValue(QStringLiteral("CODIGOBARRAS"), barcode);
    // Edited items stop here; only a new item is checked.
    if (row.state() != db::Dataset::State::Insert) return;
    try {
        // checkNew validates the new item from its group, sub-group, number and name, and its
        // result becomes the item's CODIGO.
        row.setValue(QStringLiteral("CODIGO"),
                     ItemRules::checkNew(session(), row.value(QStringLiteral("GRUPO")).toString(),
                                         row.value(QStringLiteral("SUBGRUPO")).toInt(),
                                         row.value(QStringLiteral("PRODUCTO")).toInt(),
                                         row.value(QStringLiteral("NOMBRE")).toString()));
    } catch (const ItemRefusal& refusal) {
        // The field the refusal names gets focus. The refusal is rethrown so it still reaches
        // whoever posted.
        focusField(refusal.column());
        throw;
    }
}

bool TFrmALM007::eventFilter(QObject* watched, QEvent* event) {
    // Enter is acted on at release and only without modifiers. The event is consumed only when the
    // widget heads an entry of the chain.
    if (event->type() == QEvent::KeyRelease) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) &&
            key->modifiers() == Qt::NoModifier)
            for (const auto& [column, next] : enterChain())
                if (watched == fieldWidget(column)) {
                    focusField(nextInChain(next));
                    return true;
                }
    }
    if (watched == searchBox() && event->type() == QEvent::FocusIn) {
        // The number box searches in number order.
        if (dataset().state() == db::Dataset::State::Browse &&
            dataset().orderColumns().value(0) != QLatin1String("PRODUCTO"))
            ui::guard(this, [&] { dataset().setOrder({QStringLiteral("PRODUCTO")}); });
    } else if (watched == fieldWidget(QStringLiteral("PRODUCTO")) && event->type() == QEvent::FocusOut &&
               dataset().state() == db::Dataset::State::Insert) {
        // Text that is empty or not a number is not checked. A number in use only warns; the focus
        // still leaves the field.
        const auto* number = qobject_cast<QLineEdit*>(watched);
        bool ok = false;
        const int typed = number ? number->text().trimmed().toInt(&ok) : 0;
        bool taken = false;
        if (ok) ui::guard(this, [&] { taken = ItemRules::numberTaken(session(), typed); });
        if (taken) ui::Messages::current().warning(this, ItemRules::kNumberTaken);
    } else if (event->type() == QEvent::MouseButtonDblClick) {
        for (const auto& target : AccountReplacement::targets())
            if (watched == fieldWidget(target.column)) {
                replaceAccount(target.column);
                return true;
            }
    }
    return MasterWindow::eventFilter(watched, event);
}

// Steps along the chain until an enabled field. In Browse, starting from NOMBRE skips NOMBRE and
// REFERENCIA and returns PRECIOCOMPRA. The walk is limited to the number of entries, and when the
// chain ends it returns the last column even if it is disabled.
QString TFrmALM007::nextInChain(QString column) const {
    for (size_t step = 0; step < enterChain().size(); ++step) {
        const QWidget* w = fieldWidget(column);
        if (w && w->isEnabled()) return column;
        const auto next = enterChain().find(column);
        if (next == enterChain().end()) break;
        column = next->second;
    }
    return column;
}

bool TFrmALM007::replaceAccount(const QString& column) {
    const auto target = AccountReplacement::target(column);
    // No replacement on an empty table or on an item not yet stored.
    if (!target || dataset().isEmpty() || dataset().state() == db::Dataset::State::Insert) return false;
    // The prompt starts with the last account typed, kept in the shared services object.
    const auto typed = ui::Messages::current().askText(this, AccountReplacement::kTitle, target->prompt,
                                                       services_.lastAccount);
    if (!typed || typed->trimmed().isEmpty()) return false;
    // Stored before confirmation, so a declined replacement still remembers the account.
    services_.lastAccount = typed->trimmed();
    int changed = 0;
    const bool done = ui::guard(this, [&] {
        // The account to replace is read from the database for the current item. The count of
        // items holding it goes into the confirmation question.
        const QVariant current = AccountReplacement::accountOf(session(), currentItem(), target->column);
        const int items = AccountReplacement::count(session(), target->column, current);
        if (!ui::Messages::current().confirm(this,
                                             AccountReplacement::question(target->column, *typed, items)))
            return;
        // Every item holding that account is changed, and then the dataset and the grid are
        // reloaded to show the new values.
        changed = AccountReplacement::replace(session(), target->column, current, *typed);
        dataset().refresh();
        model().reload();
    });
    // true only when the replacement ran and changed at least one item.
    if (!done || changed == 0) return false;
    ui::Messages::current().information(this, QStringLiteral("%1 productos cambiados").arg(changed));
    return true;
}

// Pending changes are posted first. false when posting fails or there is no item.
bool TFrmALM007::itemStored() {
    if (dataset().state() != db::Dataset::State::Browse && !post()) return false;
    return !dataset().isEmpty();
}

// Needs a stored item and a selected price line. The line's counter price is set from its unit and
// IND, and the grid is reloaded even when the guarded call did not complete.
bool TFrmALM007::counterPriceFromIndex() {
    if (!itemStored()) return false;
    const auto row = prices_->currentRow();
    if (!row) return false;
    const bool done = ui::guard(this, [&] {
        ItemPrices::setIndex(session(), currentItem(), row->text(QStringLiteral("UNIDAD")),
                             row->number(QStringLiteral("IND")));
    });
    prices_->reload();
    return done;
}

// Needs a stored item and a selected price line. The index of the line's unit is recomputed, and
// the grid is reloaded whatever the outcome.
bool TFrmALM007::indexFromPrice() {
    if (!itemStored()) return false;
    const auto row = prices_->currentRow();
    if (!row) return false;
    const bool done = ui::guard(this, [&] {
        ItemPrices::recomputeIndex(session(), currentItem(), row->text(QStringLiteral("UNIDAD")));
    });
    prices_->reload();
    return done;
}

} // namespace master
