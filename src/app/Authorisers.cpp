/*
 * Checks a typed authoriser code against USUARIOS and returns it in one fixed text form.
 */
#include "app/Authorisers.h"

#include "platform/db/Refusal.h"

namespace app {

QString Authorisers::userCodeText(db::Session& session, const QString& typed) {
    const QString text = typed.trimmed();
    bool number = false;
    const int code = text.toInt(&number);
    if (text.isEmpty() || !number || code <= 0)
        throw db::Refusal(QStringLiteral("El Codigo Usuario debe ser el código de un usuario"));
    if (!session.first(QStringLiteral("SELECT CODIGO FROM USUARIOS WHERE CODIGO = ?"), {code}))
        throw db::Refusal(QStringLiteral("No existe el usuario %1").arg(code));
    // " 007 " becomes "7", so exact-text lookups match however the code was typed.
    return QString::number(code);
}

} // namespace app
