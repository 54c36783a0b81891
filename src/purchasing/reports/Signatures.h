#pragma once
// The signature blocks the requisition and order forms print: the columns each signature reads and
// what its block shows (who signed, their position and when).

#include "platform/report/ReportDefinition.h"

#include <span>

namespace purchasing::signatures {

// A signature: the suffix of its columns (CEDULAsuffix, FECHAsuffix) and the block's caption.
struct Signature {
    const char* suffix;
    const char* caption;
};

// Adds, for each signature, CEDULA and FECHA of the row `alias`, the third party of that identity
// number (TERCERO, its CONTACTO as CARGO) and the authoriser's name (FIRMA), all outer-joined.
void addColumns(QString& select, QString& joins, const QString& alias, std::span<const Signature> signatures);

// The third party of the identity number, else the authoriser's name, else the number; only a
// missing stamp is "SIN APROBAR".
QVariant signerName(const report::BandValues& b, const char* suffix);
// The signer's position; nothing while unsigned.
QVariant signerPosition(const report::BandValues& b, const char* suffix);
// The moment of the stamp; nothing while unsigned.
QVariant signedAt(const report::BandValues& b, const char* suffix);

} // namespace purchasing::signatures
