#pragma once
// What the line window of a document reads: its header as the window heads it, its stored lines with
// the item's name and reference beside each, and its totals.

#include "movements/HeaderRules.h"
#include "movements/LineRules.h"

#include <QString>
#include <QVariant>
#include <optional>
#include <vector>

namespace db {
class Session;
}

namespace movements {

struct DocumentHeading {
    int bodega = 0;
    double cliente = 0;
    QString clienteNombre{};
    QString empresaNombre{};
};

// The totals stored on the header, NULL where a writer left them empty.
struct StoredTotals {
    QVariant subtotal{};
    QVariant descuento{};
    QVariant iva{};
    QVariant neto{};
};

// A stored line with what the window shows beside it.
struct ShownLine {
    MovementLine line{};
    QString nombre{};
    QString referencia{};
};

class DocumentLines {
  public:
    // nullopt when the document is not there.
    static std::optional<DocumentHeading> heading(db::Session& session, const HeaderKey& document);
    // The document's lines in line order.
    static std::vector<ShownLine> read(db::Session& session, const HeaderKey& document);
    // The totals stored on the header; all NULL when the document is not there.
    static StoredTotals totals(db::Session& session, const HeaderKey& document);
};

} // namespace movements
