#pragma once
// The point-of-sale load's two document types (PARAMETROSVENTAS, one row at most): the load type,
// shown only, and the sales type whose invoices the sales report lists.

#include <QString>
#include <optional>

namespace db {
class Session;
}

namespace movements {

struct PosParameters {
    QString documentoCargue;
    QString documentoFactura;

    // The row, or nullopt when none was saved yet.
    static std::optional<PosParameters> read(db::Session& session);
    // Saves the row, adding it when it is missing. Codes are trimmed; an empty one is stored as NULL.
    static void save(db::Session& session, const PosParameters& parameters);
    // "CODE [NOMBRE]" as the report window labels a type; the name is left empty for an unknown code.
    static QString typeLabel(db::Session& session, const QString& documento);
};

} // namespace movements
