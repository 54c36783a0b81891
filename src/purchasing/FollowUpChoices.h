#pragma once
// What the order follow-up windows read besides the rules: the companies of their company bar, the
// document types a document is reactivated by, the ranges their boxes start with, and the cut-off
// date the average-cost consultation stores before it prints.

#include <QDate>
#include <QString>
#include <QVariant>
#include <utility>
#include <vector>

namespace db {
class Session;
}

namespace purchasing {

struct FollowUpChoice {
    QString code;
    QString name;
};

class FollowUpChoices {
  public:
    static std::vector<FollowUpChoice> companies(db::Session& session);     // by code
    static std::vector<FollowUpChoice> documentTypes(db::Session& session); // by name
    // The lowest and highest supplier NIT and item number (invalid when the table is empty).
    static std::pair<QVariant, QVariant> supplierRange(db::Session& session);
    static std::pair<QVariant, QVariant> itemRange(db::Session& session);
    // EMPRESAS.FECHACORTE of the company, which the balance views read.
    static void setCutOffDate(db::Session& session, const QString& empresa, const QDate& fecha);
};

} // namespace purchasing
