#pragma once
// The company bar of the order follow-up windows: "Empresa :" with the shown company's name and the
// first, prior, next and last buttons over the companies; the windows work on the company shown.

#include "purchasing/FollowUpChoices.h"

#include <QWidget>
#include <vector>

class QLabel;

namespace db {
class Session;
}

namespace purchasing {

class FollowUpCompanyBar : public QWidget {
    Q_OBJECT
  public:
    FollowUpCompanyBar(db::Session& session, QWidget* parent);
    QString empresa() const; // empty when there is no company
    // Moves to the company of that code, if there is one.
    void select(const QString& empresa);

  signals:
    void changed();

  private:
    void moveTo(int index);

    std::vector<FollowUpChoice> companies_;
    int current_ = -1;
    QLabel* name_;
};

} // namespace purchasing
