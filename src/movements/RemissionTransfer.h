#pragma once
// "Translado de Remisiones a Facturas": the lines of a remission move into the current document. The
// move is all or nothing: the remission's lines are taken out through the line rules (its header
// stays, with totals 0) and their copies go in through the line rules, in one transaction, so the
// balance guard sees the stock the remission held; the first refused line or database failure
// leaves both documents and the stock as they were.

#include "movements/HeaderRules.h"
#include "movements/LineRules.h"

#include <utility>
#include <vector>

namespace db {
class Session;
}

namespace movements {

struct TransferResult {
    int moved = 0;
    int firstLine = 0; // the numbers the copies took in the target
    int lastLine = 0;
    HeaderTotals totals{}; // the target's
};

class RemissionTransfer {
  public:
    static inline const QString kSameDocument =
        QStringLiteral("Una remisión no puede trasladarse al mismo documento");
    static inline const QString kNoLines = QStringLiteral("La remisión no tiene líneas");
    // Put before the text of the line rules' refusal: "Línea 3 de la remisión: Saldo menor ...".
    static inline const QString kLinePrefix = QStringLiteral("Línea %1 de la remisión: ");

    // The document types the window offers as the source: (DOCUMENTO, NOMBRE) by name.
    static std::vector<std::pair<QString, QString>> sourceTypes(db::Session& session);

    // "Validar": the source document's lines in line order (empty when it has none or is not there).
    static std::vector<MovementLine> lines(db::Session& session, const HeaderKey& source);

    // "Ejecute Pasar": every line of `source` moved into `target`, numbered after its highest line;
    // the target's STATUS becomes "L". Throws LineRefused (HeaderRules::kNotFound, kSameDocument,
    // kNoLines, or kLinePrefix + the reason a line was refused, a database failure included);
    // nothing is then changed.
    static TransferResult run(db::Session& session, const HeaderKey& target, const HeaderKey& source,
                              const LineOptions& options = {});
};

} // namespace movements
