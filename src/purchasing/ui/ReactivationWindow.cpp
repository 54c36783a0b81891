/*
 * Lays out the shared reactivation dialog from top to bottom: company bar, the subclass's extra
 * rows, the number box, Activar, and a result label. Activar clears the label, then inside
 * ui::guard builds a Reactivation on the inventory session and shows the text that the subclass's
 * activate returns. If activate throws, the label stays empty.
 */
#include "purchasing/ui/ReactivationWindow.h"

#include "platform/ui/Guard.h"
#include "purchasing/Reactivation.h"
#include "purchasing/ui/FollowUpCompanyBar.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace purchasing {

ReactivationWindow::ReactivationWindow(const ui::WindowContext& context, const QString& objectName,
                                       const QString& title, const QString& numberCaption, QWidget* parent)
    : QDialog(parent), context_(context) {
    setObjectName(objectName);
    setWindowTitle(title);
    // Uses the copied context_, already initialised, to load the companies.
    company_ = new FollowUpCompanyBar(context_.inventory, this);
    numero_ = new QLineEdit(QStringLiteral("0"), this);
    numero_->setObjectName(QStringLiteral("edtNumero"));
    auto* activar = new QPushButton(QStringLiteral("Activar"), this);
    activar->setObjectName(QStringLiteral("btnActivar"));
    done_ = new QLabel(this);
    done_->setObjectName(QStringLiteral("lblHecho"));
    // Gets no parent until it is added to the main layout, between the company bar and the number,
    // which is where a subclass's rows appear.
    extra_ = new QVBoxLayout;
    auto* form = new QFormLayout;
    form->addRow(numberCaption, numero_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(company_);
    layout->addLayout(extra_);
    layout->addLayout(form);
    layout->addWidget(activar, 0, Qt::AlignLeft);
    layout->addWidget(done_);
    connect(activar, &QPushButton::clicked, this, &ReactivationWindow::run);
}

void ReactivationWindow::run() {
    // Cleared first so that a refused attempt doesn't leave the previous result showing.
    done_->clear();
    ui::guard(this, [&] {
        Reactivation reactivation(context_.inventory);
        done_->setText(activate(reactivation, company_->empresa(), numero_->text()));
    });
}

} // namespace purchasing
