/*
 * Keeps a company's inventory cards. prepare replaces them with one card per existing item of
 * non-zero stock. countedCards and preparationDate read how many cards hold counts and the cards'
 * latest FECHA.
 */
#include "counts/CountCards.h"

#include "counts/CardBalances.h"
#include "platform/db/Refusal.h"
#include "platform/db/Statement.h"

#include <QDateTime>

namespace counts {

void requireCompany(db::Session& session, const QString& empresa) {
    if (!session.first(QStringLiteral("SELECT 1 FROM EMPRESAS WHERE EMPRESA = ?"), {empresa}))
        throw db::Refusal(CountCards::kNoCompany.arg(empresa));
}

int CountCards::countedCards(const QString& empresa) {
    return s_
        .scalar(QStringLiteral("SELECT COUNT(*) FROM TARJETASINVENTARIO WHERE EMPRESA = ? AND CONTEOS > 0"),
                {empresa})
        .toInt();
}

QDate CountCards::preparationDate(const QString& empresa) {
    return s_.scalar(QStringLiteral("SELECT MAX(FECHA) FROM TARJETASINVENTARIO WHERE EMPRESA = ?"), {empresa})
        .toDate();
}

Preparation CountCards::prepare(const QString& empresa, const QDate& fecha, bool discardCounts) {
    requireCompany(s_, empresa);
    db::Transaction tx(s_);
    // Read inside the transaction, so that counts typed on another workstation meanwhile are seen.
    if (const int counted = countedCards(empresa); counted > 0 && !discardCounts)
        throw db::Refusal(kCountedCards.arg(counted).arg(empresa));
    // Replacing the cards and deleting the AJUSTESTOMA rows removes both marks that the
    // adjustments leave, so the new count can be adjusted.
    s_.execute(QStringLiteral("DELETE FROM TARJETASINVENTARIO WHERE EMPRESA = ?"), {empresa});
    s_.execute(QStringLiteral("DELETE FROM AJUSTESTOMA WHERE EMPRESA = ?"), {empresa});

    Preparation result;
    db::Statement insert(s_, QStringLiteral("INSERT INTO TARJETASINVENTARIO (EMPRESA, CONSECUTIVO, FECHA, "
                                            "PRODUCTO, SALDO, CODIGO, UNIDAD, VALORUNITARIO) "
                                            "VALUES (?, ?, ?, ?, ?, ?, ?, ?)"));
    const QDateTime when(fecha, QTime(0, 0));
    // Balances for items 5, 7 (zero), 9 (missing from PRODUCTOS) and 12 give card 1 for item 5,
    // card 2 for item 12 and missingItems [9]. CONSECUTIVO follows item order without gaps, and
    // each FECHA is midnight of fecha.
    for (const ItemBalance& b : companyBalances(s_, empresa)) {
        if (isZeroBalance(b.saldo)) continue;
        if (!b.itemExists) {
            result.missingItems.push_back(b.producto);
            continue;
        }
        ++result.cards;
        insert.bind({empresa, result.cards, when, b.producto, b.saldo, b.codigo, b.unidad, b.valorUnidad});
        insert.execute();
    }
    tx.commit();
    return result;
}

} // namespace counts
