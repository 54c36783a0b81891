/*
 * Turns DOCUMENTOS rows into DocumentType values. fromRow reads each column by name and maps the
 * one-letter codes through stockEffectOf, kindOf, postingOf and flagOf. Each of these trims first,
 * so a value padded with spaces still matches, and each maps an unknown letter to None, Other or
 * false rather than failing. byCode and documentTypesForUser both select kColumns, so every type
 * they return is filled the same way.
 */
#include "movements/DocumentTypes.h"

#include "platform/db/Row.h"
#include "platform/db/Session.h"

#include <utility>

namespace movements {

namespace {

// Both queries select this list, and fromRow reads by column name, so any column fromRow reads
// must be listed here.
const QString kColumns = QStringLiteral(
    "DOCUMENTO, NOMBRE, OPERADOR, ENTRA, CENTROCOSTOS, ORDENCOMPRA, SUBPRODUCTO, CONTROLASALDO, CUENTAS, "
    "MONEDA, INFORME");

} // namespace

StockEffect DocumentType::stockEffectOf(const QString& operador) {
    const QString c = operador.trimmed();
    if (c == QLatin1String("S")) return StockEffect::Adds;
    if (c == QLatin1String("R")) return StockEffect::Removes;
    return StockEffect::None;
}

DocumentKind DocumentType::kindOf(const QString& entra) {
    // Each column has its own table of letters: here "S" is ProductionIssue, while in OPERADOR "S"
    // means Adds. The letters are distinct, so the order of the search does not change the result.
    static const std::pair<const char*, DocumentKind> kinds[] = {
        {"V", DocumentKind::Sale},
        {"C", DocumentKind::Purchase},
        {"I", DocumentKind::Inventory},
        {"S", DocumentKind::ProductionIssue},
        {"E", DocumentKind::ProductionEntry},
        {"M", DocumentKind::SampleIssue},
        {"R", DocumentKind::CreditNote},
        {"D", DocumentKind::DebitNote},
    };
    const QString c = entra.trimmed();
    for (const auto& [letter, kind] : kinds)
        if (c == QLatin1String(letter)) return kind;
    return DocumentKind::Other;
}

Posting DocumentType::postingOf(const QString& cuentas) {
    const QString c = cuentas.trimmed();
    if (c == QLatin1String("S")) return Posting::Accounting;
    if (c == QLatin1String("I")) return Posting::Imports;
    return Posting::None;
}

bool DocumentType::flagOf(const QString& column) {
    return column.trimmed() == QLatin1String("S");
}

DocumentType DocumentType::fromRow(const db::Row& r) {
    // Reads by name, so the order of kColumns does not matter to fromRow.
    const auto text = [&](const char* column) { return r[QString::fromLatin1(column)].toString(); };
    DocumentType t;
    t.documento = text("DOCUMENTO");
    t.nombre = text("NOMBRE");
    t.stock = stockEffectOf(text("OPERADOR"));
    // The raw ENTRA text is kept beside the mapped kind, because the user filter compares stored
    // letters, not kinds.
    t.kindCode = text("ENTRA");
    t.kind = kindOf(t.kindCode);
    t.costCentres = flagOf(text("CENTROCOSTOS"));
    t.purchaseOrder = flagOf(text("ORDENCOMPRA"));
    t.subItems = flagOf(text("SUBPRODUCTO"));
    t.balanceControl = flagOf(text("CONTROLASALDO"));
    t.posting = postingOf(text("CUENTAS"));
    t.moneda = text("MONEDA");
    // An INFORME that is NULL or not a number reads as 0.
    t.informe = r[QStringLiteral("INFORME")].toInt();
    return t;
}

std::optional<DocumentType> DocumentType::byCode(db::Session& session, const QString& code) {
    const auto row = session.first(QStringLiteral("SELECT ") + kColumns +
                                       QStringLiteral(" FROM DOCUMENTOS WHERE DOCUMENTO = ?"),
                                   {code});
    if (!row) return std::nullopt;
    return fromRow(*row);
}

std::vector<DocumentType> documentTypesForUser(db::Session& session, const QString& userName,
                                               const QString& userType) {
    // Both tests trim and are case-sensitive, so "admin" or "t" do not see every type.
    const bool everything =
        userName.trimmed() == QStringLiteral("ADMIN") || userType.trimmed() == QStringLiteral("T");
    // Example: user "JUAN" of type "V" gives "... WHERE DOCUMENTO <> 'POS' AND ENTRA = ? ORDER BY
    // DOCUMENTO", bound to "V"; the administrator's query has no ENTRA condition.
    const QString sql =
        QStringLiteral("SELECT ") + kColumns + QStringLiteral(" FROM DOCUMENTOS WHERE DOCUMENTO <> 'POS'") +
        (everything ? QString() : QStringLiteral(" AND ENTRA = ?")) + QStringLiteral(" ORDER BY DOCUMENTO");
    std::vector<DocumentType> types;
    // The parameter list must match the placeholder: it is empty exactly when the ENTRA condition
    // is left out.
    for (const db::Row& r : session.all(sql, everything ? db::Params{} : db::Params{userType.trimmed()}))
        types.push_back(DocumentType::fromRow(r));
    return types;
}

} // namespace movements
