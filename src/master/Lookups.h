#pragma once
// The searches of master data that work windows open (ui::pick shows them), and readers of what a
// caller takes from the chosen row.

#include "platform/db/LookupDeclaration.h"

#include <QString>

namespace db {
class Row;
}

namespace master {

// TFrmBuscarProveedor: suppliers and customers (PROVEEDORES).
db::LookupDeclaration supplierLookup();
// TFrmBuscarProducto: items (PRODUCTOS), opening in name order.
db::LookupDeclaration itemLookup();
// TFrmBuscarSubProducto: the sub-items (PRODUCTOSSUB) of one item.
db::LookupDeclaration subItemLookup(int item);
// TFrmBuscarDirecciones: the further addresses (TERCEROSDIRECCIONES) of one third party.
db::LookupDeclaration addressLookup(double nit);
// TFrmBuscarCentroCosto: cost centres (CENTROCOSTOS).
db::LookupDeclaration costCentreLookup();

// A chosen supplier's NIT, and its referrer (PADRE), which the third-party window writes into its
// parent and grandparent fields; a supplier without a referrer reads as 0, as no NIT.
double supplierNit(const db::Row& chosen);
double supplierReferrer(const db::Row& chosen);
// A chosen item's number (PRODUCTO) and its unit (UNIDAD).
int itemNumber(const db::Row& chosen);
QString itemUnit(const db::Row& chosen);
// A chosen sub-item's SUBPRODUCTO.
int subItemNumber(const db::Row& chosen);
// A chosen address's DIRECCION.
QString addressText(const db::Row& chosen);
// A chosen cost centre's code (CENTROCOSTO).
QString costCentreCode(const db::Row& chosen);

} // namespace master
