/*
 * Records counts typed for one company's cards. locate() turns a typed item number into its card,
 * warning() tells whether this count or a later one was already typed, and record() writes the
 * quantity as count conteo_. The count number is fixed at construction and is what picks the
 * RESPONSABLE and CANTIDAD columns the update writes. record() changes nothing on a card that
 * carries an adjustment date.
 */
#include "counts/CountEntry.h"

#include "platform/db/Refusal.h"
#include "platform/db/Session.h"

#include <QLocale>
#include <cmath>

namespace counts {

CountEntry::CountEntry(db::Session& session, QString empresa, int conteo)
    : s_(session), empresa_(std::move(empresa)), conteo_(conteo) {
    if (conteo < 1 || conteo > 3) throw db::Refusal(kBadCount);
}

LocatedCard CountEntry::locate(const QString& producto) {
    bool ok = false;
    const int number = producto.trimmed().toInt(&ok);
    if (!ok) throw db::Refusal(kInvalidItem);
    // When one item has several cards, the lowest card number is taken; the left join keeps a card
    // whose item is gone, with a null name.
    const auto row = s_.first(QStringLiteral("SELECT FIRST 1 T.CONSECUTIVO, T.PRODUCTO, P.NOMBRE, T.CONTEOS, "
                                             "T.FECHAAJUSTE FROM TARJETASINVENTARIO T "
                                             "LEFT JOIN PRODUCTOS P ON P.PRODUCTO = T.PRODUCTO "
                                             "WHERE T.EMPRESA = ? AND T.PRODUCTO = ? ORDER BY T.CONSECUTIVO"),
                              {empresa_, number});
    if (!row) throw db::Refusal(kInvalidItem);
    return {row->at(0).toInt(), row->at(1).toInt(), row->at(2).toString(), row->at(3).toInt(),
            !row->at(4).isNull()};
}

std::optional<QString> CountEntry::warning(const LocatedCard& card) const {
    // Example: while typing count 2, a card whose CONTEOS is 2 or 3 is warned about; one at 0 or 1
    // is not.
    if (card.conteos >= conteo_) return kAlreadyTyped.arg(card.conteos);
    return std::nullopt;
}

double CountEntry::parseQuantity(const QString& text) {
    const QString t = text.trimmed();
    if (t.isEmpty()) throw db::Refusal(kNoQuantity);
    bool ok = false;
    const double value = QLocale::c().toDouble(t, &ok);
    // Infinity and NaN are refused, and so is any comma, so a typed quantity never depends on how
    // the locale would read a comma.
    if (!ok || !std::isfinite(value) || t.contains(QLatin1Char(','))) throw db::Refusal(kBadQuantity.arg(t));
    if (value < 0) throw db::Refusal(kNegativeQuantity);
    return value;
}

double CountEntry::record(const LocatedCard& card, const QString& responsable, const QString& cantidad) {
    const double value = parseQuantity(cantidad);
    // The column names come from the count number, checked in the constructor, never from input.
    const QString sql = QStringLiteral("UPDATE TARJETASINVENTARIO SET RESPONSABLE%1 = ?, CANTIDAD%1 = ?, "
                                       "CONTEOS = CASE WHEN COALESCE(CONTEOS, 0) > ? THEN CONTEOS ELSE ? END "
                                       "WHERE EMPRESA = ? AND CONSECUTIVO = ? AND FECHAAJUSTE IS NULL")
                            .arg(conteo_);
    // The responsible's name is cut to 20 characters and stored as null when blank.
    const QString name = responsable.trimmed().left(20);
    if (s_.execute(sql, {name.isEmpty() ? QVariant() : QVariant(name), value, conteo_, conteo_, empresa_,
                         card.consecutivo}) == 0) {
        // No row changed means the card either has FECHAAJUSTE set or no longer exists; this
        // second read chooses which refusal to give.
        if (s_.first(QStringLiteral("SELECT 1 FROM TARJETASINVENTARIO WHERE EMPRESA = ? AND CONSECUTIVO = ?"),
                     {empresa_, card.consecutivo}))
            throw db::Refusal(kAdjusted.arg(card.consecutivo));
        throw db::Refusal(kInvalidItem);
    }
    return value;
}

} // namespace counts
