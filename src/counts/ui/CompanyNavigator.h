#pragma once
// The record navigator over the companies the count windows share: first, prior, next, last and
// refresh, with the current company's name after "Empresa :".

#include "counts/CountChoices.h"

#include <QWidget>
#include <vector>

class QLabel;

namespace db {
class Session;
}

namespace counts {

class CompanyNavigator : public QWidget {
    Q_OBJECT
  public:
    CompanyNavigator(db::Session& session, QWidget* parent);
    // The current company's code; empty when there is none.
    QString empresa() const;
    QString nombre() const;
    // Moves to the company with that code, if there is one.
    void select(const QString& empresa);

  signals:
    void changed();

  private:
    void refresh();
    void moveTo(int index);

    db::Session& s_;
    std::vector<Choice> companies_;
    int current_ = -1;
    QLabel* name_;
};

} // namespace counts
