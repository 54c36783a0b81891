#pragma once
// The rules of the item master (PRODUCTOS) shared by the item window and the command line: the checks
// of a new item, its composite code and defaults, the barcode that falls back on the reference, and the
// delete of an item with its detail rows once nothing names it any more.

#include "platform/db/Refusal.h"

#include <QString>
#include <QVariant>
#include <map>
#include <optional>

namespace db {
class Session;
}

namespace master {

class ReferenceRegistry;

// A refusal of a new item, with the column whose field takes the focus.
class ItemRefusal : public db::Refusal {
  public:
    ItemRefusal(const QString& text, QString column) : db::Refusal(text), column_(std::move(column)) {}
    const QString& column() const { return column_; }

  private:
    QString column_;
};

// A new item as the command line gives it; what is left empty takes the defaults of a new item.
struct NewItem {
    QString grupo{};
    int subgrupo = 0;
    int producto = 0;
    QString nombre{};
    QString referencia{};
    QString codigoBarras{};
    QString unidad{};
    QString unidadSalida{};
    std::optional<double> precioCompra{};
    std::optional<double> valorIva{};
    std::optional<double> cantidadEmpacada{};
    std::optional<double> valorUnidad{};
    bool precioMasIva = false;
    // Further columns and their values, written over the defaults (the sheet load's stock limits and
    // accounts).
    std::map<QString, QVariant> otros{};
};

class ItemRules {
  public:
    static inline const QString kNumberTaken = QStringLiteral("Codigo del Producto Ya Existe");
    static QString nameTakenText(const QString& existingName) {
        return QStringLiteral("Nombre del Producto Ya Existe [") + existingName + QLatin1Char(']');
    }

    // The columns of a new item and the values it starts with.
    static const std::map<QString, QVariant>& defaults();

    // Whether the number is taken; 0 is never a free number.
    static bool numberTaken(db::Session& session, int producto);
    // The stored name of an item named exactly `nombre`, when there is one.
    static std::optional<QString> nameTaken(db::Session& session, const QString& nombre);
    // GRUPO-SUBGRUPO-PRODUCTO with the numbers written without leading zeros; refused when the code
    // would not fit the 12 characters of CODIGO.
    static QString composeCode(const QString& grupo, int subgrupo, int producto);
    // The checks before a new item is written, in the order the window runs them; throws ItemRefusal.
    // Returns the item's CODIGO.
    static QString checkNew(db::Session& session, const QString& grupo, int subgrupo, int producto,
                            const QString& nombre);
    // What CODIGOBARRAS holds: the typed barcode, or the reference when it is left empty.
    static QString barcodeOf(const QString& codigoBarras, const QString& referencia);
    // The digits drawn for a barcode: the code itself, or "000000" when it cannot be drawn.
    static QString drawableBarcode(const QString& codigoBarras);

    // The name a sub-item row of `producto` takes from its component; a component that is not an item,
    // or the item itself, is refused.
    static QString subItemName(db::Session& session, int producto, int subproducto);
    // The component's sale price (VALORUNIDAD), shown beside a sub-item row; NULL when none.
    static QVariant subItemPrice(db::Session& session, int subproducto);

    // Writes a new item through the checks and defaults; returns its CODIGO.
    static QString create(db::Session& session, const NewItem& item);

    // Deletes the item with its sub-items, sale prices and cost centres in one transaction; an item
    // still named elsewhere is refused with the reason.
    static void remove(db::Session& session, const ReferenceRegistry& references, int producto);
};

} // namespace master
