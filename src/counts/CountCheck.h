#pragma once
// "Chequear Diferencias": each card's AJUSTE becomes its last count minus its book balance, rounded to
// hundredths; a card never counted gets 0. Positive is a surplus, negative a shortage.

#include <QString>
#include <QVariant>
#include <functional>

namespace db {
class Session;
}

namespace counts {

// The count CONTEOS names (CANTIDAD1, 2 or 3), null when there is none.
QVariant lastCount(const QVariant& conteos, const QVariant& cantidad1, const QVariant& cantidad2,
                   const QVariant& cantidad3);
// The adjustment of a card: that count minus the balance to hundredths (half to even), 0 uncounted.
double cardAdjustment(const QVariant& count, double saldo);

class CountCheck {
  public:
    static inline const QString kAlreadyAdjusted =
        QStringLiteral("Las tarjetas de la empresa %1 ya fueron ajustadas el %2: prepare las tarjetas de "
                       "nuevo para otro ajuste");

    explicit CountCheck(db::Session& session) : s_(session) {}

    // Writes AJUSTE on every card of the company in one transaction and returns how many cards there
    // are. `progress` is told each card (item, count) as the status line shows it.
    int check(const QString& empresa, const std::function<void(int producto, int conteos)>& progress = {});

  private:
    db::Session& s_;
};

// Refuses (kAlreadyAdjusted) when the company's cards or scans were adjusted since its last preparation.
void requireNotAdjusted(db::Session& session, const QString& empresa);

} // namespace counts
