/*
 * Supplies the SQL and the printed values of signature blocks. addColumns extends a query's select
 * list and joins, for each signature, with the identity number and stamp date of the given row
 * alias plus the outer-joined third-party name, contact and authoriser name. signerName,
 * signerPosition and signedAt then read those same columns from a band by the same suffix, so they
 * only work on data whose query went through addColumns with that suffix. A signature counts as
 * signed when its CEDULA column holds a valid value.
 */
#include "purchasing/reports/Signatures.h"

#include "platform/numbers/Format.h"
#include "platform/report/ReportData.h"

namespace purchasing::signatures {

namespace {

QString name(const char* prefix, const char* suffix) {
    return QLatin1String(prefix) + QLatin1String(suffix);
}

// Every reader checks this first, so an unstamped stage prints "SIN APROBAR" and blanks rather
// than a stale name or date.
bool isSigned(const report::BandValues& b, const char* suffix) {
    return b.value(name("CEDULA", suffix)).isValid();
}

} // namespace

void addColumns(QString& select, QString& joins, const QString& alias,
                std::span<const Signature> signatures) {
    // Counts from 1 so each signature gets its own join aliases T1/A1, T2/A2 and so on. For suffix
    // SOLICITA, alias R and n 1, the select gains ", R.CEDULASOLICITA, R.FECHASOLICITA, T1.NOMBRE
    // AS TERCEROSOLICITA, …" (%1 suffix, %2 n, %3 alias).
    int n = 0;
    for (const Signature& s : signatures) {
        ++n;
        const QString suffix = QLatin1String(s.suffix);
        select +=
            QStringLiteral(", %3.CEDULA%1, %3.FECHA%1, T%2.NOMBRE AS TERCERO%1, T%2.CONTACTO AS CARGO%1, "
                           "A%2.NOMBRE AS FIRMA%1")
                .arg(suffix)
                .arg(n)
                .arg(alias);
        joins += QStringLiteral(" LEFT JOIN PROVEEDORES T%2 ON T%2.NIT = %3.CEDULA%1"
                                " LEFT JOIN POSCAJEROS A%2 ON A%2.CEDULA = %3.CEDULA%1")
                     .arg(suffix)
                     .arg(n)
                     .arg(alias);
    }
}

QVariant signerName(const report::BandValues& b, const char* suffix) {
    if (!isSigned(b, suffix)) return QStringLiteral("SIN APROBAR");
    const QString party = b.text(name("TERCERO", suffix));
    if (!party.isEmpty()) return party;
    const QString authoriser = b.text(name("FIRMA", suffix));
    if (!authoriser.isEmpty()) return authoriser;
    // Last fallback when the number matches neither table: the identity number itself with
    // thousands separators and no decimals.
    return numbers::formatMask(b.number(name("CEDULA", suffix)), QStringLiteral("###,###."));
}

QVariant signerPosition(const report::BandValues& b, const char* suffix) {
    if (!isSigned(b, suffix)) return {};
    return b.value(name("CARGO", suffix));
}

QVariant signedAt(const report::BandValues& b, const char* suffix) {
    if (!isSigned(b, suffix)) return {};
    return numbers::formatDate(b.value(name("FECHA", suffix)).toDateTime(),
                               QStringLiteral("yyyy-mm-dd\" Hora \"hh:nn:ss"));
}

} // namespace purchasing::signatures
