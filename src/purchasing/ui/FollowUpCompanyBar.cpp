/*
 * Shows one company at a time, from the list loaded once at construction, with four buttons that
 * step through it. Every move goes through moveTo, which clamps the index to the list, shows that
 * company's name and emits changed; current_ is -1 only when the list is empty. empresa() returns
 * the code at current_, and select() jumps to a company by its code.
 */
#include "purchasing/ui/FollowUpCompanyBar.h"

#include "platform/ui/Guard.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <algorithm>

namespace purchasing {

FollowUpCompanyBar::FollowUpCompanyBar(db::Session& session, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("navEmpresas"));
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new QLabel(QStringLiteral("Empresa :"), this));
    name_ = new QLabel(this);
    name_->setObjectName(QStringLiteral("lblEmpresa"));
    name_->setMinimumWidth(260);
    layout->addWidget(name_, 1);
    // Captures layout by reference, so it is only called inside this constructor.
    const auto add = [&](const char* name, const QString& text, const QString& tip, auto&& action) {
        auto* b = new QToolButton(this);
        b->setObjectName(QString::fromLatin1(name));
        b->setText(text);
        b->setToolTip(tip);
        connect(b, &QToolButton::clicked, this, action);
        layout->addWidget(b);
    };
    add("btnPrimero", QStringLiteral("|<"), QStringLiteral("Primero"), [this] { moveTo(0); });
    // Passes current_ ± 1 unchecked. moveTo clamps it, so "<" on the first company stays there but
    // still emits changed.
    add("btnAnterior", QStringLiteral("<"), QStringLiteral("Anterior"), [this] { moveTo(current_ - 1); });
    add("btnSiguiente", QStringLiteral(">"), QStringLiteral("Siguiente"), [this] { moveTo(current_ + 1); });
    add("btnUltimo", QStringLiteral(">|"), QStringLiteral("Último"),
        [this] { moveTo(int(companies_.size()) - 1); });
    // If loading throws, companies_ keeps its empty default, and the moveTo below then sets
    // current_ to -1 and clears the name.
    ui::guard(this, [&] { companies_ = FollowUpChoices::companies(session); });
    moveTo(0);
}

QString FollowUpCompanyBar::empresa() const {
    return current_ >= 0 ? companies_[size_t(current_)].code : QString();
}

// An unknown code moves nothing and emits nothing. A duplicated code moves to each match in turn,
// ending on the last.
void FollowUpCompanyBar::select(const QString& empresa) {
    for (int i = 0; i < int(companies_.size()); ++i)
        if (companies_[size_t(i)].code == empresa) moveTo(i);
}

void FollowUpCompanyBar::moveTo(int index) {
    // With three companies, index 5 clamps to 2 and index -1 to 0.
    current_ = companies_.empty() ? -1 : std::clamp(index, 0, int(companies_.size()) - 1);
    name_->setText(current_ < 0 ? QString() : companies_[size_t(current_)].name);
    emit changed();
}

} // namespace purchasing
