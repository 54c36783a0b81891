#pragma once
// What the three reactivation windows share: the company bar, a number box (initially "0") under its
// caption and "Activar", which sets the shown company's row of that number back to status "A". A
// number that is not one, or names nothing, is told and nothing changes; what was done shows under
// the button.

#include "platform/ui/WindowContext.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QVBoxLayout;

namespace purchasing {

class FollowUpCompanyBar;
class Reactivation;

class ReactivationWindow : public QDialog {
    Q_OBJECT
  protected:
    ReactivationWindow(const ui::WindowContext& context, const QString& objectName, const QString& title,
                       const QString& numberCaption, QWidget* parent);
    // Reactivates the typed number of the shown company and returns the log text; refuses through
    // db::Refusal.
    virtual QString activate(Reactivation& reactivation, const QString& empresa, const QString& numero) = 0;
    // Where a window puts what it asks besides the number (the document type).
    QVBoxLayout* extra() const { return extra_; }
    ui::WindowContext context_;

  private:
    void run();

    FollowUpCompanyBar* company_;
    QLineEdit* numero_;
    QLabel* done_;
    QVBoxLayout* extra_;
};

} // namespace purchasing
