#pragma once
// What the inventory report windows offer to choose from: the companies with their cut-off dates.

#include <QDate>
#include <QString>
#include <optional>
#include <vector>

namespace db {
class Session;
}

namespace reports {

struct CompanyChoice {
    QString empresa;
    QString nombre;
    QDate fechaCorte; // invalid when the company has none
};

std::vector<CompanyChoice> companyChoices(db::Session& session);

// A whole item number typed in a range field, or nothing when the text is not one.
std::optional<qint64> itemNumber(const QString& text);

} // namespace reports
