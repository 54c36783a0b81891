/*
 * Keeps the inventory's third parties in PROVEEDORES and moves them between the inventory session
 * and an optional ledger session. Failed checks throw a warning-level db::Refusal through refuse
 * before the method writes anything. Registration and take-over read one session and write the
 * other. save builds its INSERT or UPDATE from only the fields given. A NIT correction is parsed,
 * checked and counted before it is applied. Removal asks a ReferenceRegistry first.
 */
#include "master/ThirdParties.h"

#include "master/References.h"
#include "platform/db/DbError.h"
#include "platform/db/Refusal.h"
#include "platform/db/Row.h"
#include "platform/db/Session.h"
#include "platform/db/Statement.h"

#include <cmath>
#include <set>
#include <stdexcept>

namespace master {

namespace {

void refuse(const QString& text) {
    throw db::Refusal(text, db::Refusal::Severity::Warning);
}

QVariant textOrNull(const QString& text) {
    const QString t = text.trimmed();
    return t.isEmpty() ? QVariant() : QVariant(t);
}

// A ledger text cut to the width of the inventory's column.
QVariant cut(const QVariant& value, int width) {
    // An absent value and a NULL both stay NULL, and so does a text that is blank after trimming;
    // only a real text is cut, so a 45-character name keeps its first 40.
    if (!value.isValid() || value.isNull()) return {};
    const QString t = value.toString().trimmed();
    return t.isEmpty() ? QVariant() : QVariant(t.left(width));
}

bool isThirdParty(db::Session& s, double nit) {
    return s.first(QStringLiteral("SELECT FIRST 1 1 FROM PROVEEDORES WHERE NIT = ?"), {nit}).has_value();
}

double parseNit(const QString& typed, const QString& label) {
    bool ok = false;
    const double nit = typed.trimmed().toDouble(&ok);
    // Text such as "90012A" fails the conversion and is refused; a value that converts to infinity
    // is refused as well.
    if (!ok || !std::isfinite(nit))
        refuse(QStringLiteral("El %1 [%2] no es un número").arg(label, typed.trimmed()));
    return nit;
}

} // namespace

QString ReferenceNames::statusText() const {
    return QStringLiteral("Referencia 1 [") + padre + QStringLiteral("]Referencia 2 [") + abuelo +
           QLatin1Char(']');
}

QString ReferenceNames::listText() const {
    const QString first = padreFound ? QStringLiteral(" Ref1 ") + padre : QStringLiteral("Ref1 Nadie");
    const QString second = abueloFound ? QStringLiteral(" Ref2 ") + abuelo : QStringLiteral(" Ref2 Nadie");
    return first + second;
}

QString TakeOverResult::report() const {
    QString text = QStringLiteral("%1 terceros agregados, %2 ya existían").arg(added).arg(existing);
    if (!failures.isEmpty())
        text += QStringLiteral("\nNo se pudieron agregar:\n") + failures.join(QLatin1Char('\n'));
    return text;
}

QString NitCorrection::countText() const {
    return QStringLiteral("%1 documentos con el Nit %2").arg(headers).arg(ThirdParties::nitText(wrong));
}

QString NitCorrection::question() const {
    return countText() + QStringLiteral(". ¿Cambiarlos al Nit %1?").arg(ThirdParties::nitText(right));
}

QString ThirdParties::nitText(double nit) {
    // A whole NIT prints with 'f' and no decimals, so 900123456 gives "900123456". One with a
    // fraction, such as 123.5, keeps up to 15 significant digits.
    return nit == std::floor(nit) ? QString::number(nit, 'f', 0) : QString::number(nit, 'g', 15);
}

QString ThirdParties::gridQuery() {
    // Two self-joins walk PADRE twice: R1 is the row's referrer and R2 the referrer's referrer. A
    // missing link gives NULL, which COALESCE turns into kNobody, the same text ReferenceNames
    // uses.
    return QStringLiteral(
               "SELECT P.NIT, P.DV, P.NOMBRE, P.DIRECCION, P.TELEFONO, P.EMAIL, P.AUTERRETENEDOR, P.ICA, "
               "CAST(COALESCE(TRIM(R1.NOMBRE), '%1') AS VARCHAR(40)) NOMBREPADRE, "
               "CAST(COALESCE(TRIM(R2.NOMBRE), '%1') AS VARCHAR(60)) NOMBREABUELO FROM PROVEEDORES P "
               "LEFT JOIN PROVEEDORES R1 ON R1.NIT = P.PADRE LEFT JOIN PROVEEDORES R2 ON R2.NIT = R1.PADRE")
        .arg(ReferenceNames::kNobody);
}

std::pair<double, double> ThirdParties::nitRange() {
    const auto r = inventory_.first(QStringLiteral("SELECT MIN(NIT), MAX(NIT) FROM PROVEEDORES"));
    // When the query gives no row, or its MIN is not a valid value, the range falls back to
    // 1..999999999.
    if (!r || !r->at(0).isValid()) return {1, 999999999};
    return {r->at(0).toDouble(), r->at(1).toDouble()};
}

db::Session& ThirdParties::ledger() {
    if (!ledger_) throw std::logic_error("the third parties were given no ledger session");
    return *ledger_;
}

ThirdParties::Registration ThirdParties::registerInLedger(double nit) {
    const auto party = inventory_.first(
        QStringLiteral(
            "SELECT DV, NOMBRE, DIRECCION, TELEFONO, EMAIL, CIUDAD FROM PROVEEDORES WHERE NIT = ?"),
        {nit});
    if (!party) refuse(QStringLiteral("El tercero %1 no existe").arg(nitText(nit)));
    db::Session& l = ledger();
    if (l.first(QStringLiteral("SELECT FIRST 1 1 FROM TERCEROS WHERE NIT = ?"), {nit}))
        return Registration::AlreadyKnown;
    QVariant city;
    // The city name is matched exactly against the ledger's CIUDADES; when several rows share that
    // name, the lowest code is taken.
    if (!party->isNull(QStringLiteral("CIUDAD")))
        city =
            l.scalar(QStringLiteral("SELECT FIRST 1 CIUDAD FROM CIUDADES WHERE NOMBRE = ? ORDER BY CIUDAD"),
                     {party->text(QStringLiteral("CIUDAD"))});
    // Positions 0 to 4 of the inventory row are DV, NOMBRE, DIRECCION, TELEFONO and EMAIL, in the
    // order the INSERT lists them.
    l.execute(
        QStringLiteral("INSERT INTO TERCEROS (NIT, DV, TIPODOC, RAZONSOCIAL, DIRECCION, TELEFONO, EMAIL, "
                       "CODIGOCIUDAD) VALUES (?, ?, 'N', ?, ?, ?, ?, ?)"),
        {nit, party->at(0), party->at(1), party->at(2), party->at(3), party->at(4), city});
    return Registration::Added;
}

TakeOverResult ThirdParties::takeOver(LedgerOrder order) {
    QString orderBy;
    switch (order) {
    case LedgerOrder::ByNit:
        orderBy = QStringLiteral("T.NIT");
        break;
    case LedgerOrder::ByName:
        orderBy = QStringLiteral("T.RAZONSOCIAL, T.NIT");
        break;
    case LedgerOrder::ByPhone:
        orderBy = QStringLiteral("T.TELEFONO, T.NIT");
        break;
    case LedgerOrder::ByCity:
        orderBy = QStringLiteral("T.CODIGOCIUDAD, T.NIT");
        break;
    }
    // The inventory's NITs read once, not one query per ledger row.
    std::set<double> known;
    {
        db::Statement nits(inventory_, QStringLiteral("SELECT NIT FROM PROVEEDORES"));
        nits.execute();
        while (nits.next())
            known.insert(nits.value(0).toDouble());
    }
    // The order only decides the order of inserts and of reported failures. The orders other than
    // ByNit end with T.NIT, so rows with equal names, phones or cities still come in a fixed
    // order.
    const auto rows = ledger().all(
        QStringLiteral(
            "SELECT T.NIT, T.DV, T.RAZONSOCIAL, T.DIRECCION, T.TELEFONO, T.SUJETORETENCION, C.NOMBRE "
            "FROM TERCEROS T LEFT JOIN CIUDADES C ON C.CIUDAD = T.CODIGOCIUDAD ORDER BY ") +
        orderBy);
    TakeOverResult result;
    db::Statement insert(inventory_,
                         QStringLiteral("INSERT INTO PROVEEDORES (NIT, DV, NOMBRE, DIRECCION, TELEFONO, "
                                        "AUTERRETENEDOR, ICA, CIUDAD) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"));
    for (const db::Row& r : rows) {
        const double nit = r.at(0).toDouble();
        if (known.count(nit)) {
            ++result.existing;
            continue;
        }
        try {
            // Texts are cut to the PROVEEDORES widths (DV 1, NOMBRE 40, DIRECCION 40, TELEFONO 20,
            // CIUDAD 20). The city is stored by its name from CIUDADES, not by its code.
            insert.bind(db::Params{nit, cut(r.at(1), 1), cut(r.at(2), 40), cut(r.at(3), 40), cut(r.at(4), 20),
                                   cut(r.at(5), 1), cut(r.at(5), 1), cut(r.at(6), 20)});
            insert.execute();
            // Adding the NIT here makes a later ledger row with the same NIT count as existing
            // instead of failing the insert.
            known.insert(nit);
            ++result.added;
        } catch (const db::DbError& e) {
            result.failures
                << QStringLiteral("%1 %2: %3").arg(nitText(nit), r.at(2).toString().trimmed(), e.userLine());
        }
    }
    // The rows came from the ledger: registering them again would find each there and add nothing.
    return result;
}

bool ThirdParties::save(const ThirdPartyInput& p) {
    // Zero and negative NITs are refused before any query. Each refuse throws, so the later steps
    // see only accepted input.
    if (p.nit <= 0) refuse(QStringLiteral("El Nit debe ser un número mayor que cero"));
    const QString vendedor = p.vendedor.trimmed();
    const QString cobrador = p.cobrador.trimmed();
    for (const QString& code : {vendedor, cobrador})
        if (code.size() > 5) refuse(QStringLiteral("El código %1 no cabe en 5 caracteres").arg(code));
    QVariant abuelo;
    if (p.padre) {
        if (*p.padre == p.nit) refuse(QStringLiteral("Un tercero no puede ser su propia referencia"));
        // The referrer must exist, and its own PADRE becomes this party's ABUELO. Saving 800 with
        // padre 700, whose PADRE is 600, stores PADRE 700 and ABUELO 600.
        const auto referrer =
            inventory_.first(QStringLiteral("SELECT PADRE FROM PROVEEDORES WHERE NIT = ?"), {*p.padre});
        if (!referrer) refuse(QStringLiteral("El Nit %1 no es un tercero").arg(nitText(*p.padre)));
        abuelo = referrer->at(0);
    }
    // textOrNull gives an invalid QVariant for blank text, and the loop below leaves such columns
    // out, so a change never clears a column that was not typed.
    const std::pair<const char*, QVariant> given[] = {
        {"NOMBRE", textOrNull(p.nombre.toUpper())},
        {"DV", textOrNull(p.dv)},
        {"DIRECCION", textOrNull(p.direccion)},
        {"TELEFONO", textOrNull(p.telefono)},
        {"EMAIL", textOrNull(p.email)},
        {"CIUDAD", textOrNull(p.ciudad)},
        {"VENDEDOR", textOrNull(vendedor)},
        {"COBRADOR", textOrNull(cobrador)},
    };
    QStringList columns;
    db::Params values;
    for (const auto& [column, value] : given)
        if (value.isValid()) {
            columns << QString::fromLatin1(column);
            values.add(value);
        }
    if (p.padre) {
        columns << QStringLiteral("PADRE") << QStringLiteral("ABUELO");
        values.add(*p.padre);
        values.add(abuelo);
    }
    const bool exists = isThirdParty(inventory_, p.nit);
    // Checked only after the columns are built, because a change may omit the name but a new row
    // needs one.
    if (!exists && p.nombre.trimmed().isEmpty()) refuse(QStringLiteral("Falta el nombre del tercero"));
    if (exists) {
        if (columns.isEmpty()) return false;
        values.add(p.nit);
        // Joining with " = ?, " plus the format's trailing " = ?" turns NOMBRE, DV into "SET
        // NOMBRE = ?, DV = ?". The NIT added last fills the WHERE marker.
        inventory_.execute(QStringLiteral("UPDATE PROVEEDORES SET %1 = ? WHERE NIT = ?")
                               .arg(columns.join(QStringLiteral(" = ?, "))),
                           values);
        return false;
    }
    QStringList markers;
    // One marker more than the columns, for the NIT: NOMBRE and DV give "?, ?, ?" for NIT, NOMBRE,
    // DV.
    for (int i = 0; i <= columns.size(); ++i)
        markers << QStringLiteral("?");
    db::Params insert;
    insert.add(p.nit);
    for (const QVariant& v : values.positional())
        insert.add(v);
    inventory_.execute(QStringLiteral("INSERT INTO PROVEEDORES (NIT, %1) VALUES (%2)")
                           .arg(columns.join(QStringLiteral(", ")), markers.join(QStringLiteral(", "))),
                       insert);
    return true;
}

ReferenceNames ThirdParties::referenceNames(const QVariant& padre) {
    ReferenceNames names;
    // With no referrer, or one the inventory lacks, both names stay kNobody and both flags stay
    // false.
    if (!padre.isValid() || padre.isNull()) return names;
    const auto referrer =
        inventory_.first(QStringLiteral("SELECT NOMBRE, PADRE FROM PROVEEDORES WHERE NIT = ?"), {padre});
    if (!referrer) return names;
    names.padre = referrer->text(QStringLiteral("NOMBRE"));
    names.padreFound = true;
    const QVariant next = referrer->at(1);
    if (!next.isValid() || next.isNull()) return names;
    const auto second =
        inventory_.first(QStringLiteral("SELECT NOMBRE FROM PROVEEDORES WHERE NIT = ?"), {next});
    if (!second) return names;
    names.abuelo = second->at(0).toString();
    names.abueloFound = true;
    return names;
}

QString ThirdParties::staffCode(double nit) {
    const QString code = nitText(nit);
    // VENDEDOR and COBRADOR hold 5 characters: NIT 12345 gives "12345", while 123456 is refused.
    if (code.size() > 5) refuse(QStringLiteral("El Nit %1 no cabe en el código de 5 caracteres").arg(code));
    return code;
}

NitCorrection ThirdParties::prepareCorrection(const QString& wrongText, const QString& rightText) {
    NitCorrection c;
    c.wrong = parseNit(wrongText, QStringLiteral("Nit Errado"));
    c.right = parseNit(rightText, QStringLiteral("Nit Correcto"));
    // Only the right NIT must exist; the wrong one may already be gone from PROVEEDORES.
    if (!isThirdParty(inventory_, c.right))
        refuse(QStringLiteral("El Nit Correcto %1 no es un tercero").arg(nitText(c.right)));
    if (c.wrong == c.right) return c;
    c.headers =
        inventory_.scalar(QStringLiteral("SELECT COUNT(*) FROM MOVIMIENTO WHERE CLIENTE = ?"), {c.wrong})
            .toInt();
    return c;
}

int ThirdParties::correct(const NitCorrection& c) {
    if (c.wrong == c.right) return 0;
    db::Transaction t(inventory_);
    const int changed = inventory_.execute(
        QStringLiteral("UPDATE MOVIMIENTO SET CLIENTE = ? WHERE CLIENTE = ?"), {c.right, c.wrong});
    t.commit();
    return changed;
}

void ThirdParties::remove(const ReferenceRegistry& references, double nit) {
    db::Transaction t(inventory_);
    // The reference check runs inside the same transaction as the deletes, and a non-empty reason
    // stops the removal before any DELETE.
    const QString why = references.whyInUse(inventory_, QStringLiteral("PROVEEDORES"), nit);
    if (!why.isEmpty()) refuse(why);
    // Addresses go first, so no address row is left naming a NIT that no longer exists.
    inventory_.execute(QStringLiteral("DELETE FROM TERCEROSDIRECCIONES WHERE NIT = ?"), {nit});
    inventory_.execute(QStringLiteral("DELETE FROM PROVEEDORES WHERE NIT = ?"), {nit});
    t.commit();
}

} // namespace master
