#pragma once
// A document type (DOCUMENTOS) as the movement windows and rules read it, found by its code, and the
// list of types a user may open documents of. The one-letter columns are read here, once, into
// flags and kinds; nothing else compares their letters.

#include <QString>
#include <optional>
#include <vector>

namespace db {
class Row;
class Session;
} // namespace db

namespace movements {

// OPERADOR: "S" adds stock, "R" removes it, anything else ("N") moves no quantity.
enum class StockEffect { Adds, Removes, None };

// ENTRA: what kind of document the type makes.
enum class DocumentKind {
    Sale,            // "V"
    Purchase,        // "C"
    Inventory,       // "I"
    ProductionIssue, // "S"
    ProductionEntry, // "E"
    SampleIssue,     // "M"
    CreditNote,      // "R"
    DebitNote,       // "D"
    Other            // any other letter, or none
};

// CUENTAS: whether documents of the type are posted, to accounting ("S") or as imports ("I").
enum class Posting { None, Accounting, Imports };

struct DocumentType {
    QString documento; // the code: what every document stores and every window finds it by
    QString nombre;
    StockEffect stock = StockEffect::None;
    DocumentKind kind = DocumentKind::Other;
    // ENTRA as stored: a user's type (USUARIOS.ACTIVO) is compared with it to choose the types the
    // user sees.
    QString kindCode{};
    bool costCentres = false;    // CENTROCOSTOS "S": lines carry a cost centre
    bool purchaseOrder = false;  // ORDENCOMPRA "S": received against a purchase order
    bool subItems = false;       // SUBPRODUCTO "S": lines work with sub-items
    bool balanceControl = false; // CONTROLASALDO "S": an issue may not take more than the warehouse holds
    Posting posting = Posting::None;
    QString moneda{};
    int informe = 0; // print layout

    bool adds() const { return stock == StockEffect::Adds; }
    bool removes() const { return stock == StockEffect::Removes; }

    static StockEffect stockEffectOf(const QString& operador);
    static DocumentKind kindOf(const QString& entra);
    static Posting postingOf(const QString& cuentas);
    // A "S"/"N" column: true for "S" only.
    static bool flagOf(const QString& column);

    static DocumentType fromRow(const db::Row& row);
    // nullopt when no type has that code.
    static std::optional<DocumentType> byCode(db::Session& session, const QString& code);
};

// The document types the chooser offers a user, in code order. The administrator ("ADMIN") and users
// of type "T" see every type except the point-of-sale documents ("POS"), which that system writes
// itself; any other user sees only the types whose kind (ENTRA) equals the user's type (ACTIVO),
// from the first display on.
std::vector<DocumentType> documentTypesForUser(db::Session& session, const QString& userName,
                                               const QString& userType);

} // namespace movements
