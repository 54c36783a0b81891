/*
 * Edits the stored header fields of one document, which key_ names, in a grid of line edits and
 * one notes box. reload() fills the boxes from DocumentCompletion::headerFields. What the user
 * types sets edited_, and save() then writes all seven fields at once through
 * DocumentCompletion::saveHeaderFields. A save is triggered by finishing a line edit, by the notes
 * box losing focus, or by choosing an address with a double-click. While saving_ is set, both the
 * notes box's change signal and save() itself are ignored, so neither loading nor a save in
 * progress can start another save.
 */
#include "movements/ui/HeaderFieldsPanel.h"

#include "master/Lookups.h"
#include "movements/DocumentCompletion.h"
#include "movements/DocumentLines.h"
#include "platform/db/Row.h"
#include "platform/ui/Guard.h"
#include "platform/ui/LookupDialog.h"

#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace movements {

HeaderFieldsPanel::HeaderFieldsPanel(db::Session& session, HeaderKey document, QWidget* parent)
    : QWidget(parent), session_(session), key_(std::move(document)) {
    auto* fields = new QGridLayout(this);
    fields->setContentsMargins(0, 0, 0, 0);
    // textEdited fires only on user typing and not on setText, so reload() never marks these boxes
    // as edited. editingFinished then saves, and save() does nothing when nothing was typed.
    const auto edit = [this](const char* name, int width) {
        auto* e = new QLineEdit(this);
        e->setObjectName(QString::fromLatin1(name));
        if (width > 0) e->setMaximumWidth(width);
        connect(e, &QLineEdit::textEdited, this, [this] { edited_ = true; });
        connect(e, &QLineEdit::editingFinished, this, [this] { save(); });
        return e;
    };
    const auto caption = [this](const char* text) { return new QLabel(QString::fromUtf8(text), this); };
    despachara_ = edit("edtDespachara", 0);
    despachara_->setMaxLength(60);
    despachara_->setToolTip(QStringLiteral("Doble clic: direcciones del tercero"));
    // The filter turns a double-click on this box into the address chooser.
    despachara_->installEventFilter(this);
    plazo_ = edit("edtPlazo", 60);
    flete_ = edit("edtFlete", 110);
    retencion_ = edit("edtRetencionValor", 110);
    reteica_ = edit("edtReteica", 110);
    reteiva_ = edit("edtReteiva", 110);
    // These fields hold numbers, so they are right-aligned; the address box stays left-aligned.
    for (QLineEdit* e : {plazo_, flete_, retencion_, reteica_, reteiva_})
        e->setAlignment(Qt::AlignRight);
    observaciones_ = new QPlainTextEdit(this);
    observaciones_->setObjectName(QStringLiteral("memObservaciones"));
    observaciones_->setTabChangesFocus(true);
    observaciones_->setMaximumHeight(48);
    // QPlainTextEdit has no editingFinished, so losing focus, caught in the filter, is what saves
    // the notes.
    observaciones_->installEventFilter(this);
    connect(observaciones_, &QPlainTextEdit::textChanged, this, [this] {
        // setPlainText in reload() also fires textChanged, so saving_ keeps loading from counting
        // as an edit.
        if (!saving_) edited_ = true;
    });
    fields->addWidget(caption("Despachar a :"), 0, 0);
    fields->addWidget(despachara_, 0, 1, 1, 5);
    fields->addWidget(caption("Plazo"), 0, 6);
    fields->addWidget(plazo_, 0, 7);
    fields->addWidget(caption("FLETE:"), 1, 0);
    fields->addWidget(flete_, 1, 1);
    fields->addWidget(caption("RETENCION:"), 1, 2);
    fields->addWidget(retencion_, 1, 3);
    fields->addWidget(caption("RTEICA:"), 1, 4);
    fields->addWidget(reteica_, 1, 5);
    fields->addWidget(caption("RTEIVA:"), 1, 6);
    fields->addWidget(reteiva_, 1, 7);
    fields->addWidget(caption("Observaciones"), 2, 0, Qt::AlignTop);
    fields->addWidget(observaciones_, 2, 1, 1, 7);
    // The stretch goes to the columns of the amount boxes; the address and the notes span these
    // columns, so they widen with them.
    fields->setColumnStretch(1, 1);
    fields->setColumnStretch(3, 1);
    fields->setColumnStretch(5, 1);
}

void HeaderFieldsPanel::reload() {
    const HeaderFields f = DocumentCompletion::headerFields(session_, key_);
    // Set before setPlainText so its textChanged is ignored; edited_ is cleared only after every
    // box is filled.
    saving_ = true;
    despachara_->setText(f.despachara);
    plazo_->setText(f.plazo);
    flete_->setText(f.flete);
    retencion_->setText(f.retencion);
    reteica_->setText(f.reteica);
    reteiva_->setText(f.reteiva);
    observaciones_->setPlainText(f.observaciones);
    saving_ = false;
    edited_ = false;
}

bool HeaderFieldsPanel::save() {
    // Returning true when nothing changed lets the window print or close without writing anything.
    if (!edited_ || saving_) return true;
    // The message box of a refusal takes the focus, which finishes the edit once more.
    saving_ = true;
    // Every field is written together, whichever field was left, with the texts exactly as typed.
    const bool saved = ui::guard(this, [&] {
        DocumentCompletion::saveHeaderFields(session_, key_,
                                             {despachara_->text(), plazo_->text(), flete_->text(),
                                              retencion_->text(), reteica_->text(), reteiva_->text(),
                                              observaciones_->toPlainText()});
    });
    // After a refusal edited_ stays true, so the next field left or the next print or close tries
    // the save again.
    if (saved) edited_ = false;
    saving_ = false;
    return saved;
}

// The third party comes from the document's heading; when there is no heading the lookup is given
// 0.
void HeaderFieldsPanel::chooseAddress() {
    const auto heading = DocumentLines::heading(session_, key_);
    const auto chosen = ui::pick(session_, master::addressLookup(heading ? heading->cliente : 0), this);
    if (!chosen) return;
    // Cut to the box's 60-character limit. setText does not fire textEdited, so edited_ is set by
    // hand before saving at once.
    despachara_->setText(master::addressText(*chosen).left(60));
    edited_ = true;
    save();
}

bool HeaderFieldsPanel::eventFilter(QObject* watched, QEvent* event) {
    // The double-click is consumed so the line edit does not also act on it.
    if (watched == despachara_ && event->type() == QEvent::MouseButtonDblClick) {
        chooseAddress();
        return true;
    }
    // Focus-out is only observed, not consumed, so the notes box still handles it.
    if (watched == observaciones_ && event->type() == QEvent::FocusOut) save();
    return QWidget::eventFilter(watched, event);
}

} // namespace movements
