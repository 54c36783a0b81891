/*
 * Keeps the company list loaded from the session and an index into it, shown as a row of tool
 * buttons and a name label. Every move, whether from a button, select() or refresh(), ends in
 * moveTo(). moveTo() clamps the index, rewrites the label and emits changed(). Owners read
 * empresa() and nombre() after that signal.
 */
#include "counts/ui/CompanyNavigator.h"

#include "platform/ui/Guard.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <algorithm>

namespace counts {

CompanyNavigator::CompanyNavigator(db::Session& session, QWidget* parent) : QWidget(parent), s_(session) {
    setObjectName(QStringLiteral("navEmpresas"));
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // Each button's clicked signal goes to the given lambda with this navigator as context, so the
    // connection ends when the navigator is destroyed.
    const auto add = [&](const char* name, const QString& text, const QString& tip, auto&& action) {
        auto* b = new QToolButton(this);
        b->setObjectName(QString::fromLatin1(name));
        b->setText(text);
        b->setToolTip(tip);
        connect(b, &QToolButton::clicked, this, action);
        layout->addWidget(b);
    };
    add("btnPrimero", QStringLiteral("|<"), QStringLiteral("Primero"), [this] { moveTo(0); });
    // Prior and next rely on the clamp in moveTo(), so at either end the index stays put, yet
    // changed() still fires.
    add("btnAnterior", QStringLiteral("<"), QStringLiteral("Anterior"), [this] { moveTo(current_ - 1); });
    add("btnSiguiente", QStringLiteral(">"), QStringLiteral("Siguiente"), [this] { moveTo(current_ + 1); });
    add("btnUltimo", QStringLiteral(">|"), QStringLiteral("Último"),
        [this] { moveTo(int(companies_.size()) - 1); });
    add("btnRefrescar", QStringLiteral("↻"), QStringLiteral("Refrescar"), [this] { refresh(); });
    layout->addSpacing(12);
    layout->addWidget(new QLabel(QStringLiteral("Empresa :"), this));
    name_ = new QLabel(this);
    name_->setObjectName(QStringLiteral("lblEmpresa"));
    name_->setMinimumWidth(260);
    layout->addWidget(name_, 1);
    refresh();
}

QString CompanyNavigator::empresa() const {
    return current_ >= 0 && current_ < int(companies_.size()) ? companies_[size_t(current_)].code : QString();
}

QString CompanyNavigator::nombre() const {
    return current_ >= 0 && current_ < int(companies_.size()) ? companies_[size_t(current_)].name : QString();
}

void CompanyNavigator::select(const QString& empresa) {
    // Codes are compared exactly, and a code not in the list leaves the current company unchanged
    // and emits nothing.
    for (int i = 0; i < int(companies_.size()); ++i)
        if (companies_[size_t(i)].code == empresa) moveTo(i);
}

void CompanyNavigator::refresh() {
    const QString was = empresa();
    ui::guard(this, [&] { companies_ = companies(s_); });
    // The company shown before reloading is kept while its code is still listed; otherwise the
    // first is taken. For example, with "02" shown and a new list 01, 02, 03, current_ ends at 1.
    current_ = companies_.empty() ? -1 : 0;
    for (int i = 0; i < int(companies_.size()); ++i)
        if (companies_[size_t(i)].code == was) current_ = i;
    moveTo(current_);
}

void CompanyNavigator::moveTo(int index) {
    if (companies_.empty()) {
        current_ = -1;
    } else {
        // With three companies, index 3 becomes 2 and index -1 becomes 0.
        current_ = std::clamp(index, 0, int(companies_.size()) - 1);
    }
    name_->setText(current_ < 0 ? QString() : empresa() + QStringLiteral("  ") + nombre());
    emit changed();
}

} // namespace counts
