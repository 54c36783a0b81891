/*
 * Builds the search declarations that the master-data pickers open, and reads single values out of
 * the row a user picks. Each lookup function returns a fresh db::LookupDeclaration naming the
 * table, the sort choices (caption plus sort columns), the grid columns (column, optional caption,
 * optional number format) and, for the scoped searches, a bound filter. Each reader takes the
 * chosen db::Row and pulls one named column, so that column must be one the matching lookup's row
 * carries.
 */
#include "master/Lookups.h"

#include "platform/db/Row.h"

namespace master {

// Suppliers and customers share PROVEEDORES; PADRE is not a grid column, so it is named in
// resultColumns as the extra column the chosen row carries for supplierReferrer.
db::LookupDeclaration supplierLookup() {
    return db::LookupDeclaration{
        .className = QStringLiteral("TFrmBuscarProveedor"),
        .title = QStringLiteral("FrmBuscarProveedor"),
        .table = QStringLiteral("PROVEEDORES"),
        .searchLabel = QStringLiteral("Buscar nit: "),
        .orders = {{QStringLiteral("Por Nit"), {QStringLiteral("NIT")}},
                   {QStringLiteral("Por Nombre Razon Social"), {QStringLiteral("NOMBRE")}},
                   {QStringLiteral("Por Telefono"), {QStringLiteral("TELEFONO")}},
                   {QStringLiteral("Por Ciudad"), {QStringLiteral("CIUDAD")}}},
        .grid = {{QStringLiteral("NIT")},
                 {QStringLiteral("DV")},
                 {QStringLiteral("NOMBRE")},
                 {QStringLiteral("DIRECCION")},
                 {QStringLiteral("TELEFONO")},
                 {QStringLiteral("FAX")},
                 {QStringLiteral("CIUDAD")}},
        .resultColumns = {QStringLiteral("PADRE")},
    };
}

// Items open sorted by NOMBRE; VALORUNIDAD and VALORIVA are the only grid columns with a display
// format, and the last five grid columns show under their own column names.
db::LookupDeclaration itemLookup() {
    // Shortens the eight sort choices: the caption is read as UTF-8 and the single sort column as
    // Latin-1, each becoming a one-column Order.
    auto by = [](const char* caption, const char* column) {
        return db::LookupDeclaration::Order{QString::fromUtf8(caption), {QString::fromLatin1(column)}};
    };
    return db::LookupDeclaration{
        .className = QStringLiteral("TFrmBuscarProducto"),
        .title = QStringLiteral("FrmBuscarProducto"),
        .table = QStringLiteral("PRODUCTOS"),
        .searchLabel = QStringLiteral("Buscar Producto :"),
        .orders = {by("Producto", "PRODUCTO"), by("Nombre", "NOMBRE"), by("Referencia", "REFERENCIA"),
                   by("Titulo", "TITULO"), by("Autor", "AUTOR"), by("Editorial", "EDITORIAL"),
                   by("Tema", "TEMA"), by("Lote", "LOTE")},
        .openingOrder = {QStringLiteral("NOMBRE")},
        .preselected = 1,
        .grid = {{QStringLiteral("CODIGO"), QStringLiteral("Codigo")},
                 {QStringLiteral("PRODUCTO"), QStringLiteral("Producto")},
                 {QStringLiteral("REFERENCIA"), QStringLiteral("Referencia")},
                 {QStringLiteral("NOMBRE"), QStringLiteral("Nombre Producto")},
                 {QStringLiteral("UNIDAD"), QStringLiteral("Unidad")},
                 {QStringLiteral("VALORUNIDAD"), QStringLiteral("Valor Unidad"), QStringLiteral("#,##0.00")},
                 {QStringLiteral("VALORIVA"), QStringLiteral("Valor Iva"), QStringLiteral("0.000")},
                 {QStringLiteral("TITULO")},
                 {QStringLiteral("AUTOR")},
                 {QStringLiteral("EDITORIAL")},
                 {QStringLiteral("TEMA")},
                 {QStringLiteral("LOTE")}},
    };
}

// Scopes the search to one item: `item` is bound to the PRODUCTO = ? filter and also fixed as the
// PRODUCTO value, so every row shown belongs to that item; subItemLookup(42) lists only rows whose
// PRODUCTO is 42.
db::LookupDeclaration subItemLookup(int item) {
    return db::LookupDeclaration{
        .className = QStringLiteral("TFrmBuscarSubProducto"),
        .title = QStringLiteral("FrmBuscarSubProducto"),
        .table = QStringLiteral("PRODUCTOSSUB"),
        .searchLabel = QStringLiteral("Buscar Producto :"),
        .orders = {{QStringLiteral("Por SubProducto"), {QStringLiteral("SUBPRODUCTO")}},
                   {QStringLiteral("Por Nombre"), {QStringLiteral("NOMBRE")}}},
        .openingOrder = {QStringLiteral("PRODUCTO"), QStringLiteral("SUBPRODUCTO")},
        .grid = {{QStringLiteral("PRODUCTO"), QStringLiteral("Producto")},
                 {QStringLiteral("SUBPRODUCTO"), QStringLiteral("SubProducto")},
                 {QStringLiteral("NOMBRE"), QStringLiteral("Nombre")}},
        .filter = QStringLiteral("PRODUCTO = ?"),
        .filterParams = {item},
        // In the opening order the typed number is the sub-item's.
        .fixedColumns = {{QStringLiteral("PRODUCTO"), item}},
    };
}

// Scopes the search to one third party's addresses by binding `nit` to the NIT = ? filter; NIT is
// not in the grid, since with the filter every listed row has that same NIT.
db::LookupDeclaration addressLookup(double nit) {
    return db::LookupDeclaration{
        .className = QStringLiteral("TFrmBuscarDirecciones"),
        .title = QStringLiteral("FrmBuscarDirecciones"),
        .table = QStringLiteral("TERCEROSDIRECCIONES"),
        .searchLabel = QStringLiteral("Buscar nit: "),
        // An address row has no name of its own: the name choice sorts by the contact person, the
        // name an address is known by.
        .orders = {{QStringLiteral("Por Nit"), {QStringLiteral("NIT")}},
                   {QStringLiteral("Por Nombre Razon Social"), {QStringLiteral("CONTACTO")}},
                   {QStringLiteral("Por Telefono"), {QStringLiteral("TELEFONO")}},
                   {QStringLiteral("Por Ciudad"), {QStringLiteral("CIUDAD")}}},
        .grid = {{QStringLiteral("CONTACTO")},
                 {QStringLiteral("DIRECCION")},
                 {QStringLiteral("TELEFONO")},
                 {QStringLiteral("FAX")},
                 {QStringLiteral("CIUDAD")},
                 {QStringLiteral("PAIS")},
                 {QStringLiteral("EMAIL")}},
        .filter = QStringLiteral("NIT = ?"),
        .filterParams = {nit},
    };
}

// A plain search of cost centres by code or by description, with both grid columns captioned.
db::LookupDeclaration costCentreLookup() {
    return db::LookupDeclaration{
        .className = QStringLiteral("TFrmBuscarCentroCosto"),
        .title = QStringLiteral("FrmBuscarCentroCosto"),
        .table = QStringLiteral("CENTROCOSTOS"),
        .searchLabel = QStringLiteral("Buscar c.c.: "),
        .orders = {{QStringLiteral("Por Codigo"), {QStringLiteral("CENTROCOSTO")}},
                   {QStringLiteral("Por Descripción"), {QStringLiteral("NOMBRE")}}},
        .grid = {{QStringLiteral("CENTROCOSTO"), QStringLiteral("Centro de Costos")},
                 {QStringLiteral("NOMBRE"), QStringLiteral("Descripción")}},
    };
}

// Each reader returns one column of the chosen row by name: the NIT readers read it as a number,
// the item and sub-item readers as an integer, and the rest as text.
double supplierNit(const db::Row& chosen) {
    return chosen.number(QStringLiteral("NIT"));
}

double supplierReferrer(const db::Row& chosen) {
    return chosen.number(QStringLiteral("PADRE"));
}

int itemNumber(const db::Row& chosen) {
    return chosen.integer(QStringLiteral("PRODUCTO"));
}

QString itemUnit(const db::Row& chosen) {
    return chosen.text(QStringLiteral("UNIDAD"));
}

int subItemNumber(const db::Row& chosen) {
    return chosen.integer(QStringLiteral("SUBPRODUCTO"));
}

QString addressText(const db::Row& chosen) {
    return chosen.text(QStringLiteral("DIRECCION"));
}

QString costCentreCode(const db::Row& chosen) {
    return chosen.text(QStringLiteral("CENTROCOSTO"));
}

} // namespace master
