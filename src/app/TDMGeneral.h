#pragma once
// The shared data module of the shell: the current user, the menu rows, the permissions and the
// company profile, read through the inventory connection it is given, and the shared helpers (NIT
// check digit, barcode drawing, audit-log entry). The connections themselves belong to the
// composition root (app::Workstation), which hands them to whoever needs them.

#include "app/LoginFlow.h"
#include "app/MenuTree.h"
#include "platform/report/CompanyProfile.h"

#include <QDateTime>
#include <QObject>
#include <QString>
#include <optional>

class QPainter;

namespace db {
class Session;
}

namespace app {

// Read by the same rule as the report headers, so both name the same company.
using CompanyProfile = report::CompanyProfile;

class TDMGeneral : public QObject {
    Q_OBJECT
  public:
    explicit TDMGeneral(db::Session& inventory, QObject* parent = nullptr);

    // The current user; empty until the first successful login.
    const std::optional<UserRow>& currentUser() const { return currentUser_; }
    void setCurrentUser(const UserRow& user);

    std::vector<ProgramRow> programs() { return MenuTree::readPrograms(almacen_); }
    std::optional<QString> permissions() const;
    CompanyProfile companyProfile();

    // Status text of the main window: NOMBRE + "  Nit : " + NIT with "###,###".
    QString statusText();

    static int DigitoVerificacion(const QString& nit);
    // Draws the Interleaved 2 of 5 barcode of a digit string; throws std::invalid_argument for any
    // other character.
    static void CreaCodigo(const QString& code, QPainter& canvas);
    // The audit-log entry of document windows. It stores nothing: the LOG table stays empty.
    static void EscribeLog(const QString& userCode, const QString& action, const QDateTime& moment);

  signals:
    void currentUserChanged();

  private:
    db::Session& almacen_;
    std::optional<UserRow> currentUser_;
};

} // namespace app
