/*
 * Reads, saves and labels the point-of-sale load's two document types, kept in the single
 * PARAMETROSVENTAS row.
 */
#include "movements/PosParameters.h"

#include "platform/db/Session.h"

#include <QVariant>

namespace movements {

namespace {
QVariant codeOrNull(const QString& code) {
    const QString t = code.trimmed();
    return t.isEmpty() ? QVariant() : QVariant(t);
}
} // namespace

std::optional<PosParameters> PosParameters::read(db::Session& s) {
    const auto row =
        s.first(QStringLiteral("SELECT DOCUMENTOCARGUE, DOCUMENTOFACTURA FROM PARAMETROSVENTAS"));
    if (!row) return std::nullopt;
    // A NULL column reads back as an empty string, the same as a code that was never set.
    return PosParameters{row->at(0).toString(), row->at(1).toString()};
}

void PosParameters::save(db::Session& s, const PosParameters& p) {
    s.execute(
        QStringLiteral("UPDATE OR INSERT INTO PARAMETROSVENTAS (FILA, DOCUMENTOCARGUE, DOCUMENTOFACTURA) "
                       "VALUES (1, ?, ?) MATCHING (FILA)"),
        {codeOrNull(p.documentoCargue), codeOrNull(p.documentoFactura)});
}

QString PosParameters::typeLabel(db::Session& s, const QString& documento) {
    const QString name =
        s.scalar(QStringLiteral("SELECT NOMBRE FROM DOCUMENTOS WHERE DOCUMENTO = ?"), {documento}).toString();
    return documento + QStringLiteral(" [") + name.trimmed() + QStringLiteral("]");
}

} // namespace movements
