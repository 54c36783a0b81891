/*
 * Replaces one account column of PRODUCTOS over many items. The column is checked against a fixed
 * list before its name is spliced into SQL. count and replace build the same WHERE through
 * condition, so the number put into question matches the rows replace touches if the data does not
 * change between the calls. accountOf reads the current value that both calls then match on.
 */
#include "master/AccountReplacement.h"

#include "platform/db/Refusal.h"
#include "platform/db/Session.h"

namespace master {

namespace {

// Matches the column case-insensitively and returns the listed entry, so its spelling is the one
// used in SQL, not the caller's. Any other name is refused with a Warning before any statement
// runs.
const AccountReplacement::Target& known(const QString& column) {
    for (const auto& t : AccountReplacement::targets())
        if (t.column.compare(column, Qt::CaseInsensitive) == 0) return t;
    throw db::Refusal(QStringLiteral("La cuenta %1 no se puede reemplazar").arg(column),
                      db::Refusal::Severity::Warning);
}

// Invalid, null and blank values all count as an empty account, so "   " matches the same rows as
// NULL.
bool isEmptyAccount(const QVariant& v) {
    return !v.isValid() || v.isNull() || v.toString().trimmed().isEmpty();
}

// The condition over the column (a name from the fixed list) and its bound values.
QString condition(const AccountReplacement::Target& t, const QVariant& current, db::Params& params) {
    // EveryItem columns ignore current and get no WHERE, so the whole table is counted or updated.
    if (t.scope == AccountReplacement::Scope::EveryItem) return {};
    // An empty current account matches both NULL and '' rows. The column name is used twice and
    // nothing is bound.
    if (isEmptyAccount(current)) return QStringLiteral(" WHERE %1 IS NULL OR %1 = ''").arg(t.column);
    params.add(current.toString().trimmed());
    return QStringLiteral(" WHERE %1 = ?").arg(t.column);
}

} // namespace

const std::vector<AccountReplacement::Target>& AccountReplacement::targets() {
    using S = Scope;
    // The list is built once, on the first call. The last six entries use EveryItem, and two
    // columns share the "Cuenta Nueva Ventas" prompt.
    static const std::vector<Target> list{
        {QStringLiteral("CUENTACONTABLE"), QStringLiteral("Cuenta Nueva"), S::SameAccount},
        {QStringLiteral("CUENTACONTABLEC"), QStringLiteral("Cuenta Nueva Compras"), S::SameAccount},
        {QStringLiteral("CUENTACONTABLEV"), QStringLiteral("Cuenta Nueva Ventas"), S::SameAccount},
        {QStringLiteral("CUENTACONTABLEV1"), QStringLiteral("Cuenta Nueva Ventas"), S::SameAccount},
        {QStringLiteral("CUENTACONTABLEIVAC"), QStringLiteral("Cuenta Nueva Iva Compras"), S::SameAccount},
        {QStringLiteral("CUENTACONTABLEIVAV"), QStringLiteral("Cuenta Nueva Iva Ventas"), S::SameAccount},
        {QStringLiteral("PROSACUENTADB"), QStringLiteral("Cuenta Nueva Salida"), S::EveryItem},
        {QStringLiteral("PROSACUENTACR"), QStringLiteral("Cuenta Nueva Salida"), S::EveryItem},
        {QStringLiteral("PROENCUENTADB"), QStringLiteral("Cuenta Nueva Entrada"), S::EveryItem},
        {QStringLiteral("PROENCUENTACR"), QStringLiteral("Cuenta Nueva Entrada"), S::EveryItem},
        {QStringLiteral("SALMCUENTADB"), QStringLiteral("Cuenta Nueva Salidas"), S::EveryItem},
        {QStringLiteral("SALMCUENTACR"), QStringLiteral("Cuenta Nueva Salidas"), S::EveryItem},
    };
    return list;
}

// Unlike known, this returns a copy and nullopt instead of a refusal, so callers can test
// membership.
std::optional<AccountReplacement::Target> AccountReplacement::target(const QString& column) {
    for (const auto& t : targets())
        if (t.column.compare(column, Qt::CaseInsensitive) == 0) return t;
    return std::nullopt;
}

int AccountReplacement::count(db::Session& session, const QString& column, const QVariant& current) {
    const Target& t = known(column);
    db::Params params;
    const QString where = condition(t, current, params);
    return session.scalar(QStringLiteral("SELECT COUNT(*) FROM PRODUCTOS") + where, params).toInt();
}

// The column is upper-cased and the account trimmed, as replace stores it. For example
// ("cuentacontable", " 1435 ", 12) gives "¿Cambiar CUENTACONTABLE a la cuenta 1435 en 12
// productos?".
QString AccountReplacement::question(const QString& column, const QString& newAccount, int items) {
    return QStringLiteral("¿Cambiar %1 a la cuenta %2 en %3 productos?")
        .arg(column.toUpper(), newAccount.trimmed())
        .arg(items);
}

int AccountReplacement::replace(db::Session& session, const QString& column, const QVariant& current,
                                const QString& newAccount) {
    const Target& t = known(column);
    const QString account = newAccount.trimmed();
    // The column check above still runs first, so an unknown column is refused even when the new
    // account is empty.
    if (account.isEmpty()) return 0;
    if (account.size() > 16)
        throw db::Refusal(QStringLiteral("La cuenta no puede tener más de 16 caracteres"),
                          db::Refusal::Severity::Warning);
    db::Params params;
    // The new account is added before condition runs, so it binds to the ? in SET, and the current
    // account, if any, binds to the ? in WHERE.
    params.add(account);
    const QString where = condition(t, current, params);
    return session.execute(QStringLiteral("UPDATE PRODUCTOS SET %1 = ?").arg(t.column) + where, params);
}

QVariant AccountReplacement::accountOf(db::Session& session, int producto, const QString& column) {
    const Target& t = known(column);
    const auto r = session.first(QStringLiteral("SELECT %1 FROM PRODUCTOS WHERE PRODUCTO = ?").arg(t.column),
                                 {producto});
    // A missing item is refused. A found item with a NULL account returns that null, which
    // condition treats as an empty account.
    if (!r)
        throw db::Refusal(QStringLiteral("El producto %1 no existe").arg(producto),
                          db::Refusal::Severity::Warning);
    return r->at(0);
}

} // namespace master
