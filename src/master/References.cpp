/*
 * Keeps, for each master table, an ordered list of the tables and columns that may name one of its
 * rows, and asks the database whether any of them does before a delete. add files each Reference
 * under the upper-cased master table at its order position; whyInUse walks that list and stops at
 * the first column holding the key; statements lists every check query so that their index use can
 * be inspected. registerReferences fills the registry with the references among master tables.
 */
#include "master/References.h"

#include "platform/db/Session.h"

#include <algorithm>

namespace master {

void ReferenceRegistry::add(const QString& masterTable, const Reference& reference) {
    // The map key is upper-cased here and in whyInUse, so "unidades" and "UNIDADES" reach the same
    // list.
    auto& checks = byTable_[masterTable.toUpper()];
    // upper_bound places the new check after every check whose order is not greater: inserting
    // order 20 into 10, 20, 30 lands between the existing 20 and the 30, so equal orders keep
    // their insertion order.
    const auto at = std::upper_bound(checks.begin(), checks.end(), reference.order,
                                     [](int order, const Reference& r) { return order < r.order; });
    checks.insert(at, reference);
}

namespace {

// One statement per column, never an OR of columns: each is answered from that column's own index.
QString checkOf(const Reference& r, const QString& column) {
    // Identifiers come from the registrations in the code; the key is bound.
    return QStringLiteral("SELECT FIRST 1 1 FROM %1 WHERE %2 = ?").arg(r.table, column);
}

} // namespace

QString ReferenceRegistry::whyInUse(db::Session& session, const QString& masterTable,
                                    const QVariant& key) const {
    // An unregistered master table has nothing to check and gives an empty text, the same answer
    // as an unused row.
    const auto found = byTable_.find(masterTable.toUpper());
    if (found == byTable_.end()) return {};
    // Checks run in order and, within one check, columns in the order listed; the first hit ends
    // the search, so later tables are not queried. The key is trimmed in the message, so "UN "
    // shows as UN.
    for (const Reference& r : found->second)
        for (const QString& column : r.columns)
            if (session.first(checkOf(r, column), {key}))
                return QStringLiteral("No se puede borrar: el código %1 está en uso en %2.")
                    .arg(key.toString().trimmed(), r.where);
    return {};
}

QStringList ReferenceRegistry::statements() const {
    QStringList all;
    // Walks the master tables in map order, sorted by upper-cased name, yielding the same text
    // whyInUse would run for each column.
    for (const auto& [table, references] : byTable_)
        for (const Reference& r : references)
            for (const QString& column : r.columns)
                all << checkOf(r, column);
    return all;
}

// Orders decide the message when a row has several uses: a unit named in both PRODUCTOS and
// PRODUCTOSVALORVENTA is refused with "productos", order 10 before 20. A multi-column reference,
// such as the three unit columns of PRODUCTOS, makes one query per column.
void registerReferences(ReferenceRegistry& registry) {
    registry.add(QStringLiteral("EMPRESAS"), {QStringLiteral("CENTROCOSTOS"),
                                              {QStringLiteral("EMPRESA")},
                                              QStringLiteral("centros de costos"),
                                              20});
    registry.add(QStringLiteral("GRUPOS"),
                 {QStringLiteral("PRODUCTOS"), {QStringLiteral("GRUPO")}, QStringLiteral("productos"), 10});
    registry.add(
        QStringLiteral("SUBGRUPOS"),
        {QStringLiteral("PRODUCTOS"), {QStringLiteral("SUBGRUPO")}, QStringLiteral("productos"), 10});
    registry.add(QStringLiteral("UNIDADES"),
                 {QStringLiteral("PRODUCTOS"),
                  {QStringLiteral("UNIDAD"), QStringLiteral("UNIDADS"), QStringLiteral("UNIDADALMACEN")},
                  QStringLiteral("productos"),
                  10});
    registry.add(QStringLiteral("UNIDADES"), {QStringLiteral("PRODUCTOSVALORVENTA"),
                                              {QStringLiteral("UNIDAD")},
                                              QStringLiteral("precios de venta"),
                                              20});
    registry.add(QStringLiteral("UNIDADES"),
                 {QStringLiteral("UNIDADCONVERSION"),
                  {QStringLiteral("CODIGOUNIDAD"), QStringLiteral("CODIGOUNIDADRECIBIR")},
                  QStringLiteral("conversiones de unidades"),
                  30});
    registry.add(QStringLiteral("CENTROCOSTOS"), {QStringLiteral("PRODUCTOSCCOSTOS"),
                                                  {QStringLiteral("CODIGOCOSTOS")},
                                                  QStringLiteral("productos"),
                                                  10});
    // An item named in another item's sub-item list or with its suppliers; a third party that
    // supplies items or refers others (their PADRE).
    registry.add(QStringLiteral("PRODUCTOS"), {QStringLiteral("PRODUCTOSSUB"),
                                               {QStringLiteral("SUBPRODUCTO")},
                                               QStringLiteral("listas de subproductos"),
                                               50});
    registry.add(QStringLiteral("PRODUCTOS"), {QStringLiteral("PRODUCTOSPROVEEDOR"),
                                               {QStringLiteral("PRODUCTO")},
                                               QStringLiteral("proveedores de productos"),
                                               60});
    registry.add(QStringLiteral("PROVEEDORES"), {QStringLiteral("PRODUCTOSPROVEEDOR"),
                                                 {QStringLiteral("PROVEEDOR")},
                                                 QStringLiteral("proveedores de productos"),
                                                 40});
    // PROVEEDORES refers to itself: a third party that another one names as PADRE cannot be
    // deleted.
    registry.add(QStringLiteral("PROVEEDORES"), {QStringLiteral("PROVEEDORES"),
                                                 {QStringLiteral("PADRE")},
                                                 QStringLiteral("referencias de otros terceros"),
                                                 50});
    registry.add(
        QStringLiteral("MONEDA"),
        {QStringLiteral("DOCUMENTOS"), {QStringLiteral("MONEDA")}, QStringLiteral("tipos de documento"), 10});
}

} // namespace master
