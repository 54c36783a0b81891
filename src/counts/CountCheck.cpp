/*
 * Computes every card's adjustment for one company. check() refuses first when the cards or the
 * scans were already adjusted, then reads every card in card-number order, picks the count that
 * CONTEOS points at through lastCount and turns it into an adjustment with cardAdjustment. Only
 * after all cards are read are the adjustments written back, card by card. Reading and writing
 * share one transaction, so a failure partway leaves every AJUSTE as it was.
 */
#include "counts/CountCheck.h"

#include "platform/db/Refusal.h"
#include "platform/db/Statement.h"
#include "platform/numbers/Rounding.h"

#include <QDateTime>
#include <vector>

namespace counts {

QVariant lastCount(const QVariant& conteos, const QVariant& cantidad1, const QVariant& cantidad2,
                   const QVariant& cantidad3) {
    // A CONTEOS of 0, of null (toInt gives 0) or of anything outside 1 to 3 yields a null
    // QVariant, which cardAdjustment turns into an adjustment of 0.
    switch (conteos.toInt()) {
    case 1:
        return cantidad1;
    case 2:
        return cantidad2;
    case 3:
        return cantidad3;
    default:
        return {};
    }
}

double cardAdjustment(const QVariant& count, double saldo) {
    if (count.isNull() || !count.isValid()) return 0;
    // Example: a last count of 7.5 against a balance of 10 gives -2.5, a shortage of 2.5; a count
    // of 12 gives 2, a surplus.
    return numbers::roundTo(count.toDouble() - saldo, 2);
}

void requireNotAdjusted(db::Session& session, const QString& empresa) {
    // MAX over no rows gives null, so the cards' mark decides first; only when no card carries one
    // is the scans' adjustment record asked.
    QVariant when = session.scalar(
        QStringLiteral("SELECT MAX(FECHAAJUSTE) FROM TARJETASINVENTARIO WHERE EMPRESA = ?"), {empresa});
    if (when.isNull() || !when.isValid())
        when = session.scalar(QStringLiteral("SELECT FECHAAJUSTE FROM AJUSTESTOMA WHERE EMPRESA = ?"),
                              {empresa});
    // With neither mark the company may be checked; otherwise the refusal shows the company and
    // the mark's date and time.
    if (when.isNull() || !when.isValid()) return;
    throw db::Refusal(CountCheck::kAlreadyAdjusted.arg(
        empresa, when.toDateTime().toString(QStringLiteral("dd/MM/yyyy HH:mm"))));
}

int CountCheck::check(const QString& empresa, const std::function<void(int, int)>& progress) {
    db::Transaction tx(s_);
    // Checking adjusted cards again would make the sheet tell other figures than the documents.
    requireNotAdjusted(s_, empresa);
    struct Card {
        int consecutivo;
        double ajuste;
    };
    std::vector<Card> cards;
    {
        db::Statement read(s_, QStringLiteral("SELECT CONSECUTIVO, PRODUCTO, SALDO, CONTEOS, CANTIDAD1, "
                                              "CANTIDAD2, CANTIDAD3 FROM TARJETASINVENTARIO "
                                              "WHERE EMPRESA = ? ORDER BY CONSECUTIVO"));
        read.bind({empresa});
        read.execute();
        while (read.next()) {
            const db::Row& r = read.row();
            // Columns: 0 card number, 1 item, 2 balance, 3 CONTEOS, 4 to 6 the three counts.
            if (progress) progress(r.at(1).toInt(), r.at(3).toInt());
            cards.push_back({r.at(0).toInt(), cardAdjustment(lastCount(r.at(3), r.at(4), r.at(5), r.at(6)),
                                                             r.at(2).toDouble())});
        }
    }
    db::Statement write(s_, QStringLiteral("UPDATE TARJETASINVENTARIO SET AJUSTE = ? "
                                           "WHERE EMPRESA = ? AND CONSECUTIVO = ?"));
    for (const Card& c : cards) {
        write.bind({c.ajuste, empresa, c.consecutivo});
        write.execute();
    }
    tx.commit();
    // Every card read is counted here, counted or not, since each one got an AJUSTE.
    return int(cards.size());
}

} // namespace counts
