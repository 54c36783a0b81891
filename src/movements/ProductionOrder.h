#pragma once
// "Orden De Produccion": a finished item exploded into its components (PRODUCTOSSUB rows whose
// SUBPRODUCTO is an item), each component a line of the current document through the line rules,
// all in one transaction or none.

#include "movements/HeaderRules.h"
#include "movements/LineRules.h"

#include <vector>

namespace db {
class Session;
}

namespace movements {

struct Component {
    int producto = 0;      // the component (PRODUCTOSSUB.SUBPRODUCTO)
    QString descripcion{}; // PRODUCTOSSUB.NOMBRE
    QString nombre{};      // the component item's NOMBRE
    double cantidad = 0;   // per unit of the finished item
    double valorPromedio = 0;
    QString unidad{};
};

class ProductionOrder {
  public:
    static inline const QString kNoComponents = QStringLiteral("El producto no tiene componentes");
    static inline const QString kBadQuantity =
        QStringLiteral("La cantidad a producir debe ser mayor que cero");
    // Put before the text of the line rules' refusal.
    static inline const QString kComponentPrefix = QStringLiteral("Componente %1: ");

    // "Validar": the components of the finished item, by component code.
    static std::vector<Component> components(db::Session& session, int producto);

    // "Ordenar": one line per component, quantity = its quantity x `quantity`, signed as the grid signs
    // a typed quantity for the document's type, priced at its average cost, with the finished item as
    // cost centre and sub-item; the document's STATUS becomes "L". Returns what was posted. Throws
    // LineRefused (kBadQuantity, kNoComponents, HeaderRules::kNotFound, or kComponentPrefix + why a
    // line was refused); nothing is then written.
    static std::vector<PostedLine> order(db::Session& session, const HeaderKey& document, int producto,
                                         double quantity, const LineOptions& options = {});
};

} // namespace movements
