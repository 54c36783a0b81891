#include "reports/ReportChoices.h"

#include "platform/db/Session.h"

#include <QDateTime>

namespace reports {

std::vector<CompanyChoice> companyChoices(db::Session& s) {
    std::vector<CompanyChoice> out;
    for (const db::Row& r :
         s.all(QStringLiteral("SELECT EMPRESA, NOMBRE, FECHACORTE FROM EMPRESAS ORDER BY EMPRESA")))
        out.push_back(
            {r.at(0).toString().trimmed(), r.at(1).toString().trimmed(), r.at(2).toDateTime().date()});
    return out;
}

std::optional<qint64> itemNumber(const QString& text) {
    bool ok = false;
    const qint64 n = text.trimmed().toLongLong(&ok);
    if (!ok || n < 0 || n > 2147483647) return std::nullopt;
    return n;
}

} // namespace reports
