/*
 * Reads the lists and ranges the follow-up windows offer, through two helpers. choices turns
 * columns 0 and 1 of every row into code and name strings, in the order the query sorts them;
 * range returns the first row's two columns. setCutOffDate is the only write.
 */
#include "purchasing/FollowUpChoices.h"

#include "platform/db/Row.h"
#include "platform/db/Session.h"

namespace purchasing {

namespace {

std::vector<FollowUpChoice> choices(db::Session& s, const QString& sql) {
    std::vector<FollowUpChoice> out;
    for (const db::Row& r : s.all(sql))
        out.push_back({r.at(0).toString(), r.at(1).toString()});
    return out;
}

// When there is no row at all, both values of the pair are default-constructed, that is, invalid
// QVariants.
std::pair<QVariant, QVariant> range(db::Session& s, const QString& sql) {
    const auto r = s.first(sql);
    return r ? std::pair{r->at(0), r->at(1)} : std::pair<QVariant, QVariant>{};
}

} // namespace

std::vector<FollowUpChoice> FollowUpChoices::companies(db::Session& s) {
    return choices(s, QStringLiteral("SELECT EMPRESA, NOMBRE FROM EMPRESAS ORDER BY EMPRESA"));
}

std::vector<FollowUpChoice> FollowUpChoices::documentTypes(db::Session& s) {
    return choices(s, QStringLiteral("SELECT DOCUMENTO, NOMBRE FROM DOCUMENTOS ORDER BY NOMBRE, DOCUMENTO"));
}

std::pair<QVariant, QVariant> FollowUpChoices::supplierRange(db::Session& s) {
    return range(s, QStringLiteral("SELECT MIN(NIT), MAX(NIT) FROM PROVEEDORES"));
}

std::pair<QVariant, QVariant> FollowUpChoices::itemRange(db::Session& s) {
    return range(s, QStringLiteral("SELECT MIN(PRODUCTO), MAX(PRODUCTO) FROM PRODUCTOS"));
}

void FollowUpChoices::setCutOffDate(db::Session& s, const QString& empresa, const QDate& fecha) {
    // The number of rows changed is not checked: an unknown empresa updates nothing and reports
    // nothing.
    s.execute(QStringLiteral("UPDATE EMPRESAS SET FECHACORTE = ? WHERE EMPRESA = ?"), {fecha, empresa});
}

} // namespace purchasing
