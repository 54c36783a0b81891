/*
 * Builds the declaration of each master table (table, captions, fields and their pages, list
 * columns, search hint, report, list range, delete check and text load) and hands it to the shared
 * master window through the window classes below. Most windows are the declaration alone.
 * TFrmALM002 adds a panel that assigns an inventory account to the items of a group and subgroup,
 * TFrmALM010 presets its list range from the table, and TFrmALM008 copies the posting account
 * before a post. masterDeclarations returns the same declarations under the windows' object names,
 * so a change to a builder reaches both.
 */
#include "master/ui/MasterWindows.h"

#include "master/AccountAssignment.h"
#include "master/PostingAccount.h"
#include "master/TextLoad.h"
#include "master/UnitConversions.h"
#include "master/reports/MasterReports.h"
#include "platform/db/Dataset.h"
#include "platform/db/DbError.h"
#include "platform/db/Session.h"
#include "platform/ui/GridStyle.h"
#include "platform/ui/Guard.h"
#include "platform/ui/Messages.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>
#include <stdexcept>

namespace master {

namespace {

using Decl = ui::MasterWindowDeclaration;
using Field = Decl::Field;
using Kind = Field::Kind;

// One hint text shared by every declaration here that sets searchHint.
const QString kSearchHint = QStringLiteral("Teclee Codigo O Flechas Para Buscar el registro");

// A plain text field: only column, label and page are set and every other Field member keeps its
// default. The column name is read as Latin-1, so it must be a plain ASCII literal. An empty page
// is passed on as is.
Field text(const char* column, const QString& label, const QString& page = {}) {
    return Field{.column = QString::fromLatin1(column), .label = label, .page = page};
}

// A numeric field. The mask is a display pattern such as "##0.00" or "###,###.00"; when it is
// empty, nothing is passed beyond the default.
Field number(const char* column, const QString& label, const QString& mask = {}, const QString& page = {}) {
    return Field{.column = QString::fromLatin1(column),
                 .label = label,
                 .kind = Kind::Number,
                 .mask = mask,
                 .page = page};
}

// A field limited to a fixed list. Each choice pairs the text shown with the short code the column
// keeps, as in yesNo: "Si" keeps "S".
Field choice(const char* column, const QString& label, std::vector<Decl::Choice> choices,
             const QString& page = {}) {
    return Field{.column = QString::fromLatin1(column),
                 .label = label,
                 .kind = Kind::Choice,
                 .choices = std::move(choices),
                 .page = page};
}

// The Si/No pair used by the document flags. The companies table spells out its own upper-case
// SI/NO list instead.
std::vector<Decl::Choice> yesNo() {
    return {{QStringLiteral("Si"), QStringLiteral("S")}, {QStringLiteral("No"), QStringLiteral("N")}};
}

// A master row that items or documents still name stays: the delete is refused with the reason.
std::function<QString(db::Session&, const db::Row&)> refuseIfUsed(const ReferenceRegistry& references,
                                                                  const char* table, const char* key) {
    // The registry is captured by reference, so it must outlive every window and declaration built
    // from it. Table and key are captured as raw pointers and must stay string literals. The key
    // column's value in the row being deleted is what the registry is asked about.
    return [&references, table, key](db::Session& session, const db::Row& row) {
        return references.whyInUse(session, QString::fromLatin1(table), row[QString::fromLatin1(key)]);
    };
}

std::function<QString(db::Session&, const QString&)> textLoad(TextLoadKind kind) {
    // The load runs on the window's session with the path the user picked. Only the report text of
    // the result comes back to the window.
    return [kind](db::Session& session, const QString& path) {
        return loadTextFile(session, kind, path).report();
    };
}

// Companies: fourteen fields on the default page, one of them the LOGO picture, with a list range
// of "01" to "99".
Decl companies(const ReferenceRegistry& references) {
    Decl d;
    d.table = QStringLiteral("EMPRESAS");
    d.caption = QStringLiteral("MANTENIMIENTO EMPRESAS");
    d.heading = QStringLiteral("E  M P R E S A S");
    d.fields = {
        text("EMPRESA", QStringLiteral("Código Empresa  :")),
        text("NOMBRE", QStringLiteral("Nombre Empresa :")),
        text("CIUDAD", QStringLiteral("Nombre Ciudad :")),
        text("TELEFONOS", QStringLiteral("Número Teléfono :")),
        number("CSCORDEN", QStringLiteral("Consecutivo O. Compra :")),
        text("NIT", QStringLiteral("Nit de la Empresa  :")),
        Field{.column = QStringLiteral("FECHACORTE"),
              .label = QStringLiteral("Fecha Corte :"),
              .kind = Kind::Date},
        text("CUENTARETENCIONC", QStringLiteral("Cuenta Retenciòn Por Compras :")),
        text("EMPRESACONTABILIZA", QStringLiteral("Empresa Contabiliza :")),
        text("CUENTARETENCIONV", QStringLiteral("Cuenta Retenciòn  Ventas:")),
        // The first letter of the choice is what the column keeps.
        choice("AUTORETENEDORAIVA", QStringLiteral("Retenedora de Iva?"),
               {{QStringLiteral("SI"), QStringLiteral("S")}, {QStringLiteral("NO"), QStringLiteral("N")}}),
        number("PORCENTAJEAUTORETEIVA", QStringLiteral("Porcentaje de Retenciòn Iva"),
               QStringLiteral("##0.00")),
        text("CUENTARETENCIONIVA", QStringLiteral("Cuenta Retenciòn Iva :")),
        Field{.column = QStringLiteral("LOGO"), .label = QStringLiteral("Logo :"), .kind = Kind::Picture},
    };
    // Each list column is a column name and a heading. A third string, used by conversions and
    // cost centres, is the display mask.
    d.grid = {{QStringLiteral("EMPRESA"), QStringLiteral("Código")},
              {QStringLiteral("NOMBRE"), QStringLiteral("Nombre Empresa")},
              {QStringLiteral("CSCORDEN"), QStringLiteral("Csc O.C.")},
              {QStringLiteral("NIT"), QStringLiteral("Nit")},
              {QStringLiteral("TELEFONOS"), QStringLiteral("Teléfonos")},
              {QStringLiteral("CIUDAD"), QStringLiteral("Ciudad")}};
    d.searchHint = kSearchHint;
    d.report = lists::kCompanies;
    // The range bounds are text, so they fit a text key; TFrmALM010 overwrites its own after
    // construction instead.
    d.rangeFrom = QStringLiteral("01");
    d.rangeTo = QStringLiteral("99");
    // A company still named elsewhere cannot be deleted; the registry is asked with table EMPRESAS
    // and the row's EMPRESA value.
    d.deleteCheck = refuseIfUsed(references, "EMPRESAS", "EMPRESA");
    return d;
}

// Groups are keyed by letter, A to Z, and can also be filled from a text file of kind Groups.
Decl groups(const ReferenceRegistry& references) {
    Decl d;
    d.table = QStringLiteral("GRUPOS");
    d.caption = QStringLiteral("GRUPOS DE PRODUCTOS");
    d.heading = QStringLiteral("GRUPOS DE PRODUCTOS");
    d.fields = {text("GRUPO", QStringLiteral("Código Grupo  :")),
                text("NOMBRE", QStringLiteral("Nombre del Grupo  :"))};
    d.grid = {{QStringLiteral("GRUPO"), QStringLiteral("Código")},
              {QStringLiteral("NOMBRE"), QStringLiteral("Nombre del Grupo")}};
    d.searchHint = kSearchHint;
    d.report = lists::kGroups;
    d.rangeFrom = QStringLiteral("A");
    d.rangeTo = QStringLiteral("Z");
    d.deleteCheck = refuseIfUsed(references, "GRUPOS", "GRUPO");
    d.textLoad = textLoad(TextLoadKind::Groups);
    return d;
}

// Subgroups are the only table here keyed by a numeric field, with a range of "1" to "999" still
// given as text. They also take a text load, of kind Subgroups.
Decl subgroups(const ReferenceRegistry& references) {
    Decl d;
    d.table = QStringLiteral("SUBGRUPOS");
    d.caption = QStringLiteral("SubGrupos de Almacen");
    d.heading = QStringLiteral("SUBGRUPOS DE PRODUCTOS");
    d.fields = {number("SUBGRUPO", QStringLiteral("Código SubGrupo  :")),
                text("NOMBRE", QStringLiteral("Nombre del SubGrupo  :")),
                text("CUENTA", QStringLiteral("Cuenta  :")), text("MODELO", QStringLiteral("Modelo  :"))};
    d.grid = {{QStringLiteral("SUBGRUPO"), QStringLiteral("Código")},
              {QStringLiteral("NOMBRE"), QStringLiteral("Nombre del SubGrupo")},
              {QStringLiteral("CUENTA"), QStringLiteral("Cuenta")},
              {QStringLiteral("MODELO"), QStringLiteral("Modelo")}};
    d.searchHint = kSearchHint;
    d.report = lists::kSubgroups;
    d.rangeFrom = QStringLiteral("1");
    d.rangeTo = QStringLiteral("999");
    d.deleteCheck = refuseIfUsed(references, "SUBGRUPOS", "SUBGRUPO");
    d.textLoad = textLoad(TextLoadKind::Subgroups);
    return d;
}

// Units: code and name, with a delete check against other tables that name the unit.
Decl units(const ReferenceRegistry& references) {
    Decl d;
    d.table = QStringLiteral("UNIDADES");
    d.caption = QStringLiteral("Unidades de Movimiento");
    d.heading = QStringLiteral("U N I D A D E S");
    d.fields = {text("UNIDAD", QStringLiteral("Código Unidad  :")),
                text("NOMBRE", QStringLiteral("Nombre Unidad  :"))};
    d.grid = {{QStringLiteral("UNIDAD"), QStringLiteral("Código")},
              {QStringLiteral("NOMBRE"), QStringLiteral("Nombre Unidad")}};
    d.searchHint = kSearchHint;
    d.report = lists::kUnits;
    d.rangeFrom = QStringLiteral("A");
    d.rangeTo = QStringLiteral("Z");
    d.deleteCheck = refuseIfUsed(references, "UNIDADES", "UNIDAD");
    return d;
}

// Conversions has no delete check and no range in its declaration, which is why the builder takes
// no registry. Both unit fields take their choices from the same query, so each conversion links
// two rows of UNIDADES ordered by name.
Decl conversions() {
    const QString unitList = QStringLiteral("SELECT UNIDAD, NOMBRE FROM UNIDADES ORDER BY NOMBRE");
    Decl d;
    d.table = QStringLiteral("UNIDADCONVERSION");
    d.caption = QStringLiteral("CONVERSION DE UNIDADES");
    d.heading = QStringLiteral("CONVERSION DE UNIDADES");
    d.fields = {
        Field{.column = QStringLiteral("CODIGOUNIDAD"),
              .label = QStringLiteral("Código Unidad  :"),
              .kind = Kind::Choice,
              .choicesSql = unitList},
        Field{.column = QStringLiteral("CODIGOUNIDADRECIBIR"),
              .label = QStringLiteral("Unidad Recibe  :"),
              .kind = Kind::Choice,
              .choicesSql = unitList},
        number("CANTIDAD", QStringLiteral("Cantidad Conversión  :"), QStringLiteral("###,###.######")),
        choice("OPERADOR", QStringLiteral("Tipo de Operador"),
               {{QStringLiteral("Dividir"), QStringLiteral("D")},
                {QStringLiteral("Multiplicar"), QStringLiteral("M")}}),
    };
    d.grid = {{QStringLiteral("CODIGOUNIDAD"), QStringLiteral("Unidad")},
              {QStringLiteral("CODIGOUNIDADRECIBIR"), QStringLiteral("Unidad Recibe")},
              {QStringLiteral("CANTIDAD"), QStringLiteral("Cantidad"), QStringLiteral("###,###.######")},
              {QStringLiteral("OPERADOR"), QStringLiteral("Operador")}};
    // The search column and the Nearest search mode are set only here; every other table keeps the
    // declaration's defaults.
    d.searchColumn = QStringLiteral("CODIGOUNIDAD");
    d.search = Decl::Search::Nearest;
    d.searchHint = kSearchHint;
    d.report = lists::kConversions;
    return d;
}

// Cost centres use a six-digit range, "000000" to "999999", and the budget is shown with two
// decimals both in the field and in the list.
Decl costCentres(const ReferenceRegistry& references) {
    Decl d;
    d.table = QStringLiteral("CENTROCOSTOS");
    d.caption = QStringLiteral("Centro de Costos");
    d.heading = QStringLiteral("CENTRO DE COSTOS");
    d.fields = {text("CENTROCOSTO", QStringLiteral("Código Centro de Costos  :")),
                text("NOMBRE", QStringLiteral("Nombre Centro de Costos  :")),
                number("PRESUPUESTO", QStringLiteral("Presupuesto  :"), QStringLiteral("###,###.00"))};
    d.grid = {{QStringLiteral("CENTROCOSTO"), QStringLiteral("Costo")},
              {QStringLiteral("NOMBRE"), QStringLiteral("Descripcion")},
              {QStringLiteral("PRESUPUESTO"), QStringLiteral("Presupuesto"), QStringLiteral("###,###.00")}};
    d.searchHint = kSearchHint;
    d.report = lists::kCostCentres;
    d.rangeFrom = QStringLiteral("000000");
    d.rangeTo = QStringLiteral("999999");
    d.deleteCheck = refuseIfUsed(references, "CENTROCOSTOS", "CENTROCOSTO");
    return d;
}

// Warehouses: a numeric code with a two-digit range and a delete check on BODEGA.
Decl warehouses(const ReferenceRegistry& references) {
    Decl d;
    d.table = QStringLiteral("BODEGAS");
    d.caption = QStringLiteral("Bodegas");
    d.heading = QStringLiteral("B O D E G A S");
    d.fields = {number("BODEGA", QStringLiteral("Código Bodega  :")),
                text("NOMBRE", QStringLiteral("Nombre Bodega:"))};
    d.grid = {{QStringLiteral("BODEGA"), QStringLiteral("Código")},
              {QStringLiteral("NOMBRE"), QStringLiteral("Nombre Bodega")}};
    d.searchHint = kSearchHint;
    d.report = lists::kWarehouses;
    d.rangeFrom = QStringLiteral("01");
    d.rangeTo = QStringLiteral("99");
    d.deleteCheck = refuseIfUsed(references, "BODEGAS", "BODEGA");
    return d;
}

// Document types spread their fields over four named pages, and every field is given one of them.
// The page strings are the tab names, so fields sharing a string share a page.
Decl documentTypes(const ReferenceRegistry& references) {
    const QString general = QStringLiteral("Datos Generales");
    const QString accounts = QStringLiteral("Cuentas Contables");
    const QString parameters = QStringLiteral("Parametros Generales");
    const QString resolution = QStringLiteral("Resolucion Dian");
    Decl d;
    d.table = QStringLiteral("DOCUMENTOS");
    d.caption = QStringLiteral("Documentos");
    d.heading = QStringLiteral("D O C U M E N T O S");
    d.fields = {
        text("DOCUMENTO", QStringLiteral("Código Documento  :"), general),
        text("NOMBRE", QStringLiteral("Nombre Documento:"), general),
        number("CONSECUTIVO", QStringLiteral("Consecutivo:"), {}, general),
        text("CODIGODOCUMENTO", QStringLiteral("Codigo Documento"), general),
        choice("CENTROCOSTOS", QStringLiteral("Manejo Centro de Costos"), yesNo(), general),
        choice("ORDENCOMPRA", QStringLiteral("Requiere Orden de Compra"), yesNo(), general),
        choice("CONTROLACCOSTOS", QStringLiteral("Controla Autorizacion Centro de Costos"), yesNo(), general),
        choice("CONTROLASALDO", QStringLiteral("Control de Saldo"), yesNo(), general),
        choice("SUBPRODUCTO", QStringLiteral("Requiere Subproductos"), yesNo(), general),
        choice("CONTROLAPROVEEDOR", QStringLiteral("Controla Proveedor"), yesNo(), general),
        choice("OPERADOR", QStringLiteral("Operador"),
               {{QStringLiteral("Suma"), QStringLiteral("S")},
                {QStringLiteral("Resta"), QStringLiteral("R")},
                {QStringLiteral("Sin Cantidad"), QStringLiteral("N")}},
               general),
        choice("ENTRA", QStringLiteral("Tipo Documento"),
               {{QStringLiteral("Venta"), QStringLiteral("V")},
                {QStringLiteral("Compra"), QStringLiteral("C")},
                {QStringLiteral("Inventario"), QStringLiteral("I")},
                {QStringLiteral("Salida Producciòn"), QStringLiteral("S")},
                {QStringLiteral("Entrada Produccciòn"), QStringLiteral("E")},
                {QStringLiteral("Salida Muestras"), QStringLiteral("M")},
                {QStringLiteral("Nota Credito"), QStringLiteral("R")},
                {QStringLiteral("Nota Debito"), QStringLiteral("D")}},
               accounts),
        text("CUENTACONTABLEV", QStringLiteral("Cuenta \nIngreso o Pago"), accounts),
        text("CUENTACONTABLECE", QStringLiteral("Cuenta CE"), accounts),
        choice("CUENTAS", QStringLiteral("Afecta (Contabilidad, Cxp, Cxc) o Importaciones"),
               {{QStringLiteral("Si"), QStringLiteral("S")},
                {QStringLiteral("No"), QStringLiteral("N")},
                {QStringLiteral("Impotaciones"), QStringLiteral("I")}},
               accounts),
        Field{.column = QStringLiteral("MONEDA"),
              .label = QStringLiteral("Moneda a Usar?"),
              .kind = Kind::Choice,
              .choicesSql =
                  QStringLiteral("SELECT CODIGOMONEDA, DESCRIPCION FROM MONEDA ORDER BY DESCRIPCION"),
              .page = accounts},
        number("INFORME", QStringLiteral("Configuracion Informe:"), {}, parameters),
        text("DOCUMENTOLEGALIZACION", QStringLiteral("Documento de Legalizacion Tipo Comprobante:"),
             parameters),
        text("DOCUMENTOCR", QStringLiteral("Recibo de Caja Tipo Comprobante:"), parameters),
        text("PREFIJO", QStringLiteral("Prefijo"), parameters),
        Field{.column = QStringLiteral("RESOLUCIONFACTURACION"),
              .label = QStringLiteral("Resolucion Dian"),
              .kind = Kind::Memo,
              .page = resolution},
    };
    // The list shows only five of the many document columns.
    d.grid = {{QStringLiteral("DOCUMENTO"), QStringLiteral("Documento")},
              {QStringLiteral("NOMBRE"), QStringLiteral("Nombre")},
              {QStringLiteral("OPERADOR"), QStringLiteral("Operador")},
              {QStringLiteral("CONSECUTIVO"), QStringLiteral("Consecutivo")},
              {QStringLiteral("CENTROCOSTOS"), QStringLiteral("C. Costos")}};
    d.searchHint = kSearchHint;
    d.report = lists::kDocumentTypes;
    d.rangeFrom = QStringLiteral("AA");
    d.rangeTo = QStringLiteral("ZZ");
    d.deleteCheck = refuseIfUsed(references, "DOCUMENTOS", "DOCUMENTO");
    return d;
}

// Account pairs have no delete check and no text load. The column name CUENTAINVANTARIO is used as
// it stands in the table.
Decl accountPairs() {
    Decl d;
    d.table = QStringLiteral("CUENTAS");
    d.caption = QStringLiteral("Cuentas de Inventario Vs gastos");
    d.heading = QStringLiteral("CUENTAS INV. Vs CUENTAS GASTOS");
    d.fields = {text("CUENTAINVANTARIO", QStringLiteral("Cuenta Inventario  :")),
                text("CUENTAGASTO", QStringLiteral("Cuenta del Gasto :")),
                text("OBSERVACION", QStringLiteral("Observación :"))};
    d.grid = {{QStringLiteral("CUENTAINVANTARIO"), QStringLiteral("Inventario")},
              {QStringLiteral("CUENTAGASTO"), QStringLiteral("Gasto")},
              {QStringLiteral("OBSERVACION"), QStringLiteral("Observación")}};
    d.searchHint = kSearchHint;
    d.report = lists::kAccounts;
    d.rangeFrom = QStringLiteral("A");
    d.rangeTo = QStringLiteral("Z");
    return d;
}

} // namespace

// Each window's object name matches its key in masterDeclarations.
TFrmALM005::TFrmALM005(const ui::WindowContext& context, const ReferenceRegistry& references, QWidget* parent)
    : MasterWindow(context, companies(references), parent) {
    setObjectName(QStringLiteral("TFrmALM005"));
}

TFrmALM001::TFrmALM001(const ui::WindowContext& context, const ReferenceRegistry& references, QWidget* parent)
    : MasterWindow(context, groups(references), parent) {
    setObjectName(QStringLiteral("TFrmALM001"));
}

// Beyond the declaration, the subgroup window adds an "Asignar Cuenta" box under the master
// fields. It holds a three-column grid of group, subgroup and account, an account editor preset to
// kDefaultInventoryAccount and limited to 16 characters, and a button that runs passAccount.
TFrmALM002::TFrmALM002(const ui::WindowContext& context, const ReferenceRegistry& references, QWidget* parent)
    : MasterWindow(context, subgroups(references), parent) {
    setObjectName(QStringLiteral("TFrmALM002"));
    auto* box = new QGroupBox(QStringLiteral("Asignar Cuenta"), this);
    box->setObjectName(QStringLiteral("grpAsignarCuenta"));
    auto* layout = new QVBoxLayout(box);
    accountRows_ = new QStandardItemModel(0, 3, this);
    accountRows_->setHorizontalHeaderLabels(
        {QStringLiteral("Grupo"), QStringLiteral("SubGrupo"), QStringLiteral("Cuenta Contable")});
    accounts_ = new QTableView(box);
    accounts_->setObjectName(QStringLiteral("grdProductoPucCuenta"));
    accounts_->setModel(accountRows_);
    ui::styleGrid(accounts_);
    layout->addWidget(accounts_);
    auto* row = new QHBoxLayout;
    auto* label = new QLabel(QStringLiteral("Cuenta :"), box);
    account_ = new QLineEdit(kDefaultInventoryAccount, box);
    account_->setObjectName(QStringLiteral("edtCuenta"));
    account_->setMaxLength(16);
    label->setBuddy(account_);
    auto* pass = new QPushButton(QStringLiteral("Pasa Cuenta"), box);
    pass->setObjectName(QStringLiteral("btnPasaCuenta"));
    // With auto-default off, the button does not become the dialog's default when it takes focus,
    // so Enter does not press it.
    pass->setAutoDefault(false);
    connect(pass, &QPushButton::clicked, this, [this] { passAccount(); });
    row->addWidget(label);
    row->addWidget(account_);
    row->addWidget(pass);
    row->addStretch();
    layout->addLayout(row);
    mainLayout()->addWidget(box);
    // The rows are loaded before the columns are fitted, so the widths follow the loaded contents.
    reloadAccounts();
    ui::fitGridColumns(accounts_);
}

// Refills the grid from groupAccounts and keeps the selection near where it was. The old row is
// clamped into the new row count: row 5 of a list reloaded with 3 rows becomes row 2. With no
// selection the row is -1, which clamps to 0, so the first row is selected. An empty result leaves
// nothing selected.
void TFrmALM002::reloadAccounts() {
    const int current = accounts_->currentIndex().row();
    accountRows_->removeRows(0, accountRows_->rowCount());
    for (const GroupAccount& pair : groupAccounts(session())) {
        QList<QStandardItem*> items;
        // Each cell shows the value as text and also keeps the raw value under UserRole, so
        // passAccount reads the stored group and subgroup rather than the displayed text.
        for (const QVariant& value : {pair.grupo, pair.subgrupo, pair.cuenta}) {
            auto* item = new QStandardItem(value.toString());
            item->setData(value, Qt::UserRole);
            items << item;
        }
        accountRows_->appendRow(items);
    }
    if (accountRows_->rowCount() > 0)
        accounts_->setCurrentIndex(accountRows_->index(qBound(0, current, accountRows_->rowCount() - 1), 0));
}

// Assigns the typed account to the selected group and subgroup, then reloads the grid. Without a
// selected row it warns and does nothing.
bool TFrmALM002::passAccount() {
    const QModelIndex at = accounts_->currentIndex();
    if (!at.isValid()) {
        ui::Messages::current().warning(this, QStringLiteral("Elija en la lista el grupo y subgrupo"));
        return false;
    }
    // The group is read as text and the subgroup as an int, both from the UserRole values that
    // reloadAccounts stored.
    const QString grupo = accountRows_->item(at.row(), 0)->data(Qt::UserRole).toString();
    const int subgrupo = accountRows_->item(at.row(), 1)->data(Qt::UserRole).toInt();
    int changed = 0;
    // The assignment and the reload both run inside the guard. If either fails, the guard returns
    // false and the count message is skipped. The editor text is passed untrimmed; only the
    // message trims it.
    if (!ui::guard(this, [&] {
            changed = assignInventoryAccount(session(), grupo, subgrupo, account_->text());
            reloadAccounts();
        }))
        return false;
    // The count is whatever assignInventoryAccount returned, so a group with no items reports 0
    // products.
    ui::Messages::current().information(
        this,
        QStringLiteral("Cuenta %1 asignada a %2 productos").arg(account_->text().trimmed()).arg(changed));
    return true;
}

TFrmALM003::TFrmALM003(const ui::WindowContext& context, const ReferenceRegistry& references, QWidget* parent)
    : MasterWindow(context, units(references), parent) {
    setObjectName(QStringLiteral("TFrmALM003"));
}

// The conversion declaration has no range, so the range boxes are filled once the base window
// exists and its session can be queried.
TFrmALM010::TFrmALM010(const ui::WindowContext& context, QWidget* parent)
    : MasterWindow(context, conversions(), parent) {
    setObjectName(QStringLiteral("TFrmALM010"));
    // The list covers the whole table: from its first unit code to its last.
    const auto [first, last] = conversionUnitRange(session());
    rangeFromBox()->setText(first);
    rangeToBox()->setText(last);
}

TFrmALM004::TFrmALM004(const ui::WindowContext& context, const ReferenceRegistry& references, QWidget* parent)
    : MasterWindow(context, costCentres(references), parent) {
    setObjectName(QStringLiteral("TFrmALM004"));
}

TFrmALM006::TFrmALM006(const ui::WindowContext& context, const ReferenceRegistry& references, QWidget* parent)
    : MasterWindow(context, warehouses(references), parent) {
    setObjectName(QStringLiteral("TFrmALM006"));
}

TFrmALM008::TFrmALM008(const ui::WindowContext& context, const ReferenceRegistry& references, QWidget* parent)
    : MasterWindow(context, documentTypes(references), parent) {
    setObjectName(QStringLiteral("TFrmALM008"));
}

// Before a document type is posted, a changed posting-account column is copied into every column
// PostingAccount::copies names, so those columns hold the same value. When the column did not
// change, nothing is copied.
void TFrmALM008::beforePost() {
    if (!fieldChanged(PostingAccount::kColumn)) return;
    const QVariant account = dataset().value(PostingAccount::kColumn);
    for (const QString& copy : PostingAccount::copies())
        dataset().setValue(copy, account);
}

// The account pairs window has no object-name counterpart with extra widgets; it is the
// declaration alone.
TFrmCuenta::TFrmCuenta(const ui::WindowContext& context, QWidget* parent)
    : MasterWindow(context, accountPairs(), parent) {
    setObjectName(QStringLiteral("TFrmCuenta"));
}

// Pairs each window's object name with the declaration its constructor uses, in the same order the
// programs are registered, without the item window. Only the declaration is returned: the subgroup
// window's account panel, the conversion range filled in its constructor and the document type
// post step are not part of it.
std::vector<std::pair<QString, ui::MasterWindowDeclaration>>
masterDeclarations(const ReferenceRegistry& references) {
    return {{QStringLiteral("TFrmALM005"), companies(references)},
            {QStringLiteral("TFrmALM001"), groups(references)},
            {QStringLiteral("TFrmALM002"), subgroups(references)},
            {QStringLiteral("TFrmALM003"), units(references)},
            {QStringLiteral("TFrmALM010"), conversions()},
            {QStringLiteral("TFrmALM004"), costCentres(references)},
            {QStringLiteral("TFrmALM006"), warehouses(references)},
            {QStringLiteral("TFrmALM008"), documentTypes(references)},
            {QStringLiteral("TFrmCuenta"), accountPairs()}};
}

} // namespace master
