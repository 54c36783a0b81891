/*
 * Adds a document-type combo to the reactivation window, filled once with each type's name as text
 * and its code as item data. activate refuses when no type is chosen. Otherwise it reactivates the
 * document with that type code for the shown company and typed number.
 */
#include "purchasing/ui/TFrmActivarDocumento.h"

#include "platform/db/Refusal.h"
#include "platform/ui/Guard.h"
#include "purchasing/FollowUpChoices.h"
#include "purchasing/Reactivation.h"

#include <QComboBox>
#include <QFormLayout>
#include <QVBoxLayout>

namespace purchasing {

TFrmActivarDocumento::TFrmActivarDocumento(const ui::WindowContext& context, QWidget* parent)
    : ReactivationWindow(context, QStringLiteral("TFrmActivarDocumento"), QStringLiteral("Activar Documento"),
                         QStringLiteral("Numero De Documento"), parent) {
    type_ = new QComboBox(this);
    type_->setObjectName(QStringLiteral("cbDocumento"));
    // If loading fails the combo stays empty, so currentIndex is -1 and every activation is
    // refused at the check below.
    ui::guard(this, [&] {
        for (const FollowUpChoice& c : FollowUpChoices::documentTypes(context_.inventory))
            type_->addItem(c.name, c.code);
    });
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Documento"), type_);
    extra()->addLayout(form);
}

QString TFrmActivarDocumento::activate(Reactivation& reactivation, const QString& empresa,
                                       const QString& numero) {
    if (type_->currentIndex() < 0) throw db::Refusal(QStringLiteral("Escoja el tipo de documento"));
    return reactivation.document(empresa, type_->currentData().toString(), numero);
}

} // namespace purchasing
