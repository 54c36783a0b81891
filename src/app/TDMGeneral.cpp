/*
 * Holds the logged-in user and answers the shell's questions about menu rows, permissions and
 * company data by reading through the inventory session it was given. The static helpers pass
 * straight to the check-digit and barcode code.
 */
#include "app/TDMGeneral.h"

#include "app/NitCheckDigit.h"
#include "platform/db/Session.h"
#include "platform/numbers/Format.h"
#include "platform/report/Barcode.h"

namespace app {

TDMGeneral::TDMGeneral(db::Session& inventory, QObject* parent) : QObject(parent), almacen_(inventory) {}

void TDMGeneral::setCurrentUser(const UserRow& user) {
    currentUser_ = user;
    emit currentUserChanged();
}

std::optional<QString> TDMGeneral::permissions() const {
    // No user yet and no MENU row both give nothing, which MenuTree treats as everything shown.
    if (!currentUser_) return std::nullopt;
    return MenuTree::readPermissions(almacen_, currentUser_->codigo);
}

CompanyProfile TDMGeneral::companyProfile() {
    // A missing profile yields a default-constructed one, so statusText still builds a line.
    return CompanyProfile::read(almacen_).value_or(CompanyProfile{});
}

QString TDMGeneral::statusText() {
    const CompanyProfile p = companyProfile();
    return p.nombre + QStringLiteral("  Nit : ") + numbers::formatMask(p.nit, QStringLiteral("###,###"));
}

int TDMGeneral::DigitoVerificacion(const QString& nit) {
    return NitCheckDigit::compute(nit);
}

void TDMGeneral::CreaCodigo(const QString& code, QPainter& canvas) {
    report::Barcode::draw(canvas, code);
}

void TDMGeneral::EscribeLog(const QString&, const QString&, const QDateTime&) {}

} // namespace app
