/*
 * Shows the logged-in user's name and the cedula of their authoriser, and opens the purchasing
 * committee window for that user's stage. The constructor looks the authoriser up once and enables
 * Continuar only when one is found. proceed re-reads the user's type at click time, maps it to a
 * stage with stageOfUserType and runs TFrmComiteCompras modally with the authoriser found at
 * construction.
 */
#include "purchasing/ui/TFrmRequisiciones.h"

#include "platform/numbers/Format.h"
#include "platform/ui/Guard.h"
#include "purchasing/Requisitions.h"
#include "purchasing/ui/TFrmComiteCompras.h"

#include <QFormLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace purchasing {

TFrmRequisiciones::TFrmRequisiciones(const ui::WindowContext& context, std::optional<PurchasingUser> user,
                                     QWidget* parent, RequisitionOutput output)
    : QDialog(parent), context_(context), user_(std::move(user)), output_(std::move(output)) {
    setObjectName(QStringLiteral("TFrmRequisiciones"));
    setWindowTitle(QStringLiteral("Requisiciones"));
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    // Without a user the name label stays empty.
    auto* name = new QLabel(user_ ? user_->name : QString(), this);
    name->setObjectName(QStringLiteral("lblUsuario"));
    form->addRow(QStringLiteral("Usuario :"), name);
    cedula_ = new QLabel(this);
    cedula_->setObjectName(QStringLiteral("lblCedula"));
    form->addRow(QStringLiteral("Cedula :"), cedula_);
    layout->addLayout(form);
    continue_ = new QPushButton(QStringLiteral(">> &Continuar"), this);
    continue_->setObjectName(QStringLiteral("btnContinuar"));
    layout->addWidget(continue_, 0, Qt::AlignRight);
    connect(continue_, &QPushButton::clicked, this, &TFrmRequisiciones::proceed);
    // Wide enough for its caption and the longest message.
    setMinimumWidth(420);

    // Without a user no lookup runs, so authoriser_ stays empty and the label shows
    // Requisitions::kNoAuthoriser instead of a cedula.
    if (user_) ui::guard(this, [&] { authoriser_ = Authorisers::forUser(context_.inventory, user_->code); });
    cedula_->setText(authoriser_ ? numbers::formatMask(authoriser_->cedula, QStringLiteral("###,###."))
                                 : QString::fromUtf8(Requisitions::kNoAuthoriser));
    // Enabled only with an authoriser, which matches the early return in proceed.
    continue_->setEnabled(authoriser_.has_value());
}

void TFrmRequisiciones::proceed() {
    if (!user_ || !authoriser_) return;
    // The type as it stands now: an administrator may have changed it since the login.
    std::optional<PurchasingUser> now;
    // A failed re-read stops here; a read that finds no user falls back to the type captured at
    // login.
    if (!ui::guard(this, [&] { now = Authorisers::user(context_.inventory, user_->code); })) return;
    const auto stage = stageOfUserType(now ? now->type : user_->type);
    // A type that stageOfUserType does not map opens no window.
    if (!stage) return;
    TFrmComiteCompras window(context_, *stage, user_->code, user_->name, *authoriser_, this, output_);
    // exec blocks until the committee window closes; the window lives on the stack and is
    // destroyed on return.
    window.exec();
}

} // namespace purchasing
