#pragma once
// Typing count 1, 2 or 3 of a company's cards: the card is found by its item number, and a quantity
// replaces that count. The last count (CONTEOS) never goes back to an earlier one.

#include <QString>
#include <optional>

namespace db {
class Session;
}

namespace counts {

struct LocatedCard {
    int consecutivo = 0;
    int producto = 0;
    QString nombre{}; // the item's name
    int conteos = 0;  // the last count typed, 0 before the first
    bool adjusted = false;
};

class CountEntry {
  public:
    static inline const QString kInvalidItem = QStringLiteral("Producto Invalido");
    static inline const QString kAlreadyTyped = QStringLiteral("Producto Ya Digitado (conteo %1)");
    static inline const QString kNoQuantity = QStringLiteral("Digitar Valor");
    static inline const QString kBadQuantity =
        QStringLiteral("La cantidad \"%1\" no es un número: escríbala con punto decimal, por ejemplo 7.5");
    static inline const QString kNegativeQuantity =
        QStringLiteral("La cantidad contada no puede ser negativa");
    static inline const QString kAdjusted =
        QStringLiteral("La tarjeta %1 ya fue ajustada: prepare las tarjetas de nuevo para otro conteo");
    static inline const QString kBadCount = QStringLiteral("El conteo debe ser 1, 2 o 3");

    // `conteo` is 1, 2 or 3; anything else is refused (kBadCount).
    CountEntry(db::Session& session, QString empresa, int conteo);

    // The card of the typed item number; refuses with kInvalidItem when the text is not an item number
    // of a card of the company.
    LocatedCard locate(const QString& producto);
    // The warning to show for a located card: kAlreadyTyped when this count or a later one was typed.
    std::optional<QString> warning(const LocatedCard& card) const;
    // Records the typed quantity as this count of the card: refuses an empty (kNoQuantity), a
    // non-numeric (kBadQuantity) or a negative quantity, and an adjusted card; nothing is changed then.
    double record(const LocatedCard& card, const QString& responsable, const QString& cantidad);

    // A quantity as typed: "." is the decimal separator. Refuses as record() does.
    static double parseQuantity(const QString& text);

  private:
    db::Session& s_;
    QString empresa_;
    int conteo_;
};

} // namespace counts
