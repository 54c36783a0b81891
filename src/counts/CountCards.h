#pragma once
// Preparing the count cards of a company: one card per item with a stock, numbered from 1, made from
// every item's balance read at once. The old cards go and the new ones come in one transaction.

#include <QDate>
#include <QString>
#include <vector>

namespace db {
class Session;
}

namespace counts {

struct Preparation {
    int cards = 0;
    // Items with a stock that PRODUCTOS no longer holds: no card is made for them.
    std::vector<int> missingItems{};
};

class CountCards {
  public:
    static inline const QString kDone = QStringLiteral("Termino Correctamente");
    static inline const QString kNoCompany = QStringLiteral("No existe la empresa %1");
    // %1 counted cards of company %2.
    static inline const QString kCountedCards =
        QStringLiteral("La empresa %2 tiene %1 tarjetas con conteos; al preparar de nuevo se descartan.");
    static inline const QString kDiscardQuestion =
        QStringLiteral("La empresa %2 tiene %1 tarjetas con conteos, que se descartan al preparar de "
                       "nuevo. ¿Preparar las tarjetas?");
    static inline const QString kMissingItems =
        QStringLiteral("Productos con saldo que no existen (sin tarjeta): %1");

    explicit CountCards(db::Session& session) : s_(session) {}

    // Cards of the company with at least one count typed.
    int countedCards(const QString& empresa);
    // The preparation date of the company's cards; invalid when it has none.
    QDate preparationDate(const QString& empresa);

    // Discards the company's cards (and the mark of an adjustment from its scans) and makes a card for
    // every item whose stock is not 0, dated `fecha`. With counted cards it refuses (kCountedCards)
    // unless `discardCounts`. All or nothing.
    Preparation prepare(const QString& empresa, const QDate& fecha, bool discardCounts);

  private:
    db::Session& s_;
};

// Whether a company code names a company; refuses with CountCards::kNoCompany when it does not.
void requireCompany(db::Session& session, const QString& empresa);

} // namespace counts
