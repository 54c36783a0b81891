/*
 * Creates and deletes items in PRODUCTOS. create requires a group and a name, then upper-cases the
 * name. It runs checkNew for the number, the name and the code length, merges the defaults, the
 * extra columns and the typed fields into one map, and writes that map with a single INSERT.
 * remove checks the item's references and deletes it, detail rows first, inside one transaction.
 */
#include "master/ItemRules.h"

#include "master/References.h"
#include "platform/db/Row.h"
#include "platform/db/Session.h"

namespace master {

const std::map<QString, QVariant>& ItemRules::defaults() {
    // Built once on the first call; create copies it before changing anything, so the shared map
    // is never altered.
    static const std::map<QString, QVariant> values{
        {QStringLiteral("UNIDAD"), QStringLiteral("UN")},
        {QStringLiteral("UNIDADS"), QStringLiteral("UN")},
        {QStringLiteral("CUENTACONTABLE"), QStringLiteral("14552503")},
        {QStringLiteral("CUENTACONTABLECOSTO"), QStringLiteral("710103")},
        {QStringLiteral("CUENTACONTABLEC"), QStringLiteral("1435010120")},
        {QStringLiteral("CUENTACONTABLEV"), QStringLiteral("41354825")},
        {QStringLiteral("CUENTACONTABLEV1"), QStringLiteral("41354825")},
        {QStringLiteral("CUENTACONTABLEIVAV"), QStringLiteral("2408050516")},
        {QStringLiteral("CUENTACONTABLEIVAC"), QStringLiteral("2408101016")},
    };
    return values;
}

bool ItemRules::numberTaken(db::Session& session, int producto) {
    // Number 0 stands for "no item" on lines and lists: it is never given to one.
    if (producto == 0) return true;
    // Only existence matters, so one constant column of at most one row is read.
    return session.first(QStringLiteral("SELECT FIRST 1 1 FROM PRODUCTOS WHERE PRODUCTO = ?"), {producto})
        .has_value();
}

std::optional<QString> ItemRules::nameTaken(db::Session& session, const QString& nombre) {
    // Bound, so that a name with an apostrophe ("TUERCA 1/2' ZINC") is compared like any other.
    const auto r =
        session.first(QStringLiteral("SELECT FIRST 1 NOMBRE FROM PRODUCTOS WHERE NOMBRE = ?"), {nombre});
    // Returns the name as stored, so the refusal text shows the existing item's own spelling. The
    // match is exact; create passes the trimmed, upper-cased name.
    if (!r) return std::nullopt;
    return r->at(0).toString();
}

QString ItemRules::composeCode(const QString& grupo, int subgrupo, int producto) {
    // Group " AB ", subgroup 3 and item 1234 give "AB-3-1234", which is 9 characters; only the
    // group is trimmed.
    const QString code = grupo.trimmed() + QLatin1Char('-') + QString::number(subgrupo) + QLatin1Char('-') +
                         QString::number(producto);
    if (code.size() > 12)
        throw ItemRefusal(QStringLiteral("El código del producto %1 tiene más de 12 caracteres").arg(code),
                          QStringLiteral("PRODUCTO"));
    return code;
}

QString ItemRules::checkNew(db::Session& session, const QString& grupo, int subgrupo, int producto,
                            const QString& nombre) {
    // The checks stop at the first failure, so the refusal names the column of the first rule
    // broken: number, then name, then code length.
    if (numberTaken(session, producto)) throw ItemRefusal(kNumberTaken, QStringLiteral("PRODUCTO"));
    if (const auto taken = nameTaken(session, nombre.trimmed()))
        throw ItemRefusal(nameTakenText(*taken), QStringLiteral("NOMBRE"));
    return composeCode(grupo, subgrupo, producto);
}

QString ItemRules::barcodeOf(const QString& codigoBarras, const QString& referencia) {
    const QString typed = codigoBarras.trimmed();
    // When both values are blank, the result is empty, and create stores no barcode from it.
    return typed.isEmpty() ? referencia.trimmed() : typed;
}

QString ItemRules::drawableBarcode(const QString& codigoBarras) {
    const QString code = codigoBarras.trimmed();
    bool digits = !code.isEmpty();
    for (const QChar c : code)
        digits = digits && c.isDigit() && c.unicode() < 128;
    return digits ? code : QStringLiteral("000000");
}

QString ItemRules::subItemName(db::Session& session, int producto, int subproducto) {
    // Refused before any read, so an item can never list itself as a component.
    if (subproducto == producto)
        throw db::Refusal(QStringLiteral("Un producto no puede ser subproducto de sí mismo"),
                          db::Refusal::Severity::Warning);
    const auto r =
        session.first(QStringLiteral("SELECT NOMBRE FROM PRODUCTOS WHERE PRODUCTO = ?"), {subproducto});
    if (!r)
        throw db::Refusal(QStringLiteral("El subproducto %1 no es un producto").arg(subproducto),
                          db::Refusal::Severity::Warning);
    return r->at(0).toString();
}

QVariant ItemRules::subItemPrice(db::Session& session, int subproducto) {
    return session.scalar(QStringLiteral("SELECT VALORUNIDAD FROM PRODUCTOS WHERE PRODUCTO = ?"),
                          {subproducto});
}

QString ItemRules::create(db::Session& session, const NewItem& item) {
    if (item.grupo.trimmed().isEmpty())
        throw ItemRefusal(QStringLiteral("Falta el Código Grupo del producto"), QStringLiteral("GRUPO"));
    if (item.nombre.trimmed().isEmpty())
        throw ItemRefusal(QStringLiteral("Falta el Nombre del producto"), QStringLiteral("NOMBRE"));
    const QString nombre = item.nombre.trimmed().toUpper();
    const QString codigo = checkNew(session, item.grupo, item.subgrupo, item.producto, nombre);

    std::map<QString, QVariant> values = defaults();
    // The extra columns overwrite the defaults; the typed fields below overwrite both, but only
    // when they hold a value.
    for (const auto& [column, value] : item.otros)
        values[column] = value;
    const auto put = [&](const char* column, const QVariant& value) {
        if (value.isValid()) values[QString::fromLatin1(column)] = value;
    };
    // A blank text becomes an invalid QVariant, which put skips. A blank unit therefore keeps "UN"
    // or the value given in otros.
    const auto text = [](const QString& t) {
        return t.trimmed().isEmpty() ? QVariant() : QVariant(t.trimmed());
    };
    const auto number = [](const std::optional<double>& v) { return v ? QVariant(*v) : QVariant(); };
    put("CODIGO", codigo);
    put("GRUPO", item.grupo.trimmed());
    put("SUBGRUPO", item.subgrupo);
    put("PRODUCTO", item.producto);
    put("NOMBRE", nombre);
    put("REFERENCIA", text(item.referencia));
    put("CODIGOBARRAS", text(barcodeOf(item.codigoBarras, item.referencia)));
    put("UNIDAD", text(item.unidad));
    put("UNIDADS", text(item.unidadSalida));
    put("PRECIOCOMPRA", number(item.precioCompra));
    put("VALORIVA", number(item.valorIva));
    put("CANTIDADEMPACADA", number(item.cantidadEmpacada));
    put("VALORUNIDAD", number(item.valorUnidad));
    // Always written, as "S" or "N", so the extra columns can never set it.
    put("PRECIOMASIVA", item.precioMasIva ? QStringLiteral("S") : QStringLiteral("N"));

    QStringList columns, markers;
    db::Params params;
    // std::map iterates in key order, so the column names, the markers and the bound values stay
    // aligned one to one.
    for (const auto& [column, value] : values) {
        columns << column;
        markers << QStringLiteral("?");
        params.add(value);
    }
    session.execute(QStringLiteral("INSERT INTO PRODUCTOS (%1) VALUES (%2)")
                        .arg(columns.join(QStringLiteral(", ")), markers.join(QStringLiteral(", "))),
                    params);
    return codigo;
}

void ItemRules::remove(db::Session& session, const ReferenceRegistry& references, int producto) {
    db::Transaction t(session);
    // Checked inside the transaction that deletes, so nothing can come to name the item in between
    // unseen by this workstation.
    const QString why = references.whyInUse(session, QStringLiteral("PRODUCTOS"), producto);
    if (!why.isEmpty()) throw db::Refusal(why, db::Refusal::Severity::Warning);
    // The sub-items, sale prices and cost centres go before the item row, so no detail row is left
    // naming a deleted item.
    for (const char* detail : {"PRODUCTOSSUB", "PRODUCTOSVALORVENTA", "PRODUCTOSCCOSTOS"})
        session.execute(QStringLiteral("DELETE FROM %1 WHERE PRODUCTO = ?").arg(QString::fromLatin1(detail)),
                        {producto});
    session.execute(QStringLiteral("DELETE FROM PRODUCTOS WHERE PRODUCTO = ?"), {producto});
    t.commit();
}

} // namespace master
