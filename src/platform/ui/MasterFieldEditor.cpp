/*
 * Builds the edit widget for one field of a master window and converts between the column's stored
 * value and what that widget shows. The constructor picks the widget from the field's kind and
 * connects only its user-driven signal to edited(). show() fills the widget and records the
 * resulting text in shown_, and changed() compares the current text() with that record. read()
 * turns the text back into a value for the dataset: empty text gives an invalid QVariant, and
 * numbers and dates are parsed, with whole-number columns also checked against the range of their
 * integer size.
 */
#include "platform/ui/MasterFieldEditor.h"

#include "platform/numbers/Format.h"
#include "platform/picture/Picture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QDateTime>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <cmath>
#include <limits>
#include <utility>

namespace ui {

using Kind = MasterWindowDeclaration::Field::Kind;

namespace {

// The mask show() hands to numbers::formatDate; read() parses back with both padded and unpadded
// day and month.
const QString kDateMask = QStringLiteral("dd/mm/yyyy");

// The column types read() treats as whole numbers: a typed fraction is refused, and the value is
// checked against rangeOf().
bool isWholeNumberType(QMetaType::Type t) {
    return t == QMetaType::Int || t == QMetaType::LongLong || t == QMetaType::Short || t == QMetaType::UInt ||
           t == QMetaType::ULongLong;
}

// What a SMALLINT, INTEGER or BIGINT holds; a whole-number column of unknown size is taken as an
// INTEGER, the narrowest a value read back as an int can come from safely.
std::pair<qlonglong, qlonglong> rangeOf(int integerBytes) {
    // For example, an integerBytes of 2 gives -32768 to 32767, and 8 gives the full qint64 range;
    // 4, 0 or any other size falls to the INTEGER range.
    switch (integerBytes) {
    case 2:
        return {std::numeric_limits<qint16>::min(), std::numeric_limits<qint16>::max()};
    case 8:
        return {std::numeric_limits<qint64>::min(), std::numeric_limits<qint64>::max()};
    default:
        return {std::numeric_limits<qint32>::min(), std::numeric_limits<qint32>::max()};
    }
}

} // namespace

// Every widget is created with the given parent, so it lives as long as that parent; the editor is
// a QObject child of the same parent.
MasterFieldEditor::MasterFieldEditor(const MasterWindowDeclaration::Field& field,
                                     const db::DatasetColumn& column, QWidget* parent)
    : QObject(parent), field_(field), column_(column) {
    // A column named NOMBRE gives the widget the object name fldNOMBRE.
    const QString name = QStringLiteral("fld") + field.column;
    switch (field.kind) {
    case Kind::Text:
    case Kind::Number:
    case Kind::Date: {
        auto* e = new QLineEdit(parent);
        if (field.kind == Kind::Text) {
            // A declared maxLength wins over the column's length; with neither above zero the edit
            // keeps Qt's default limit of 32767.
            const int length = field.maxLength > 0 ? field.maxLength : column.length;
            if (length > 0) e->setMaxLength(length);
        } else {
            e->setAlignment(field.kind == Kind::Number ? Qt::AlignRight : Qt::AlignLeft);
        }
        // textEdited fires only for user typing, not for the setText() calls in show(), so showing
        // a row emits no edited().
        connect(e, &QLineEdit::textEdited, this, &MasterFieldEditor::edited);
        // As wide as what the column holds, so a two-letter code does not look like a long name.
        const int chars = field.kind == Kind::Text ? qBound(4, e->maxLength() + 2, 48)
                                                   : (field.kind == Kind::Date ? 12 : 18);
        e->setMaximumWidth(e->fontMetrics().averageCharWidth() * chars + 16);
        widget_ = e;
        break;
    }
    case Kind::Memo: {
        auto* e = new QPlainTextEdit(parent);
        // Tab moves on to the next field instead of inserting a tab character into the text.
        e->setTabChangesFocus(true);
        // textChanged also fires for show(); the window ignores edits while it shows a row.
        connect(e, &QPlainTextEdit::textChanged, this, &MasterFieldEditor::edited);
        widget_ = e;
        break;
    }
    case Kind::Tick: {
        auto* b = new QCheckBox(parent);
        // clicked fires for the user's click but not for setChecked() in show(), so filling the
        // box emits no edited().
        connect(b, &QCheckBox::clicked, this, &MasterFieldEditor::edited);
        widget_ = b;
        break;
    }
    case Kind::Choice: {
        auto* c = new QComboBox(parent);
        for (const auto& choice : field.choices)
            c->addItem(choice.caption, choice.code);
        // activated fires only when the user picks an item, not when show() sets the current
        // index.
        connect(c, &QComboBox::activated, this, &MasterFieldEditor::edited);
        c->setMaximumWidth(c->fontMetrics().averageCharWidth() * 36 + 32);
        widget_ = c;
        break;
    }
    case Kind::Picture: {
        auto* l = new QLabel(parent);
        // The fixed size is also the size show() asks Picture::load to fit the image into.
        l->setFixedSize(200, 100);
        l->setFrameShape(QFrame::StyledPanel);
        l->setAlignment(Qt::AlignCenter);
        l->setToolTip(QStringLiteral("Doble clic para cargar una imagen"));
        // Double-clicks on the label reach eventFilter(), which turns them into
        // pictureRequested().
        l->installEventFilter(this);
        widget_ = l;
        break;
    }
    }
    widget_->setObjectName(name);
}

void MasterFieldEditor::show(const QVariant& value) {
    // An invalid QVariant and a SQL NULL are treated alike, and both empty the widget.
    const bool null = !value.isValid() || value.isNull();
    switch (field_.kind) {
    case Kind::Text:
        static_cast<QLineEdit*>(widget_)->setText(null ? QString() : value.toString());
        break;
    case Kind::Number:
        static_cast<QLineEdit*>(widget_)->setText(null ? QString()
                                                       : numbers::formatMask(value.toDouble(), field_.mask));
        break;
    case Kind::Date:
        static_cast<QLineEdit*>(widget_)->setText(null ? QString()
                                                       : numbers::formatDate(value.toDate(), kDateMask));
        break;
    case Kind::Memo:
        static_cast<QPlainTextEdit*>(widget_)->setPlainText(null ? QString() : value.toString());
        break;
    case Kind::Tick:
        // A tick column holds 'S' for checked; NULL or any other value shows unchecked.
        static_cast<QCheckBox*>(widget_)->setChecked(!null && value.toString() == QStringLiteral("S"));
        break;
    case Kind::Choice: {
        auto* c = static_cast<QComboBox*>(widget_);
        // findData gives -1 for a code that is not among the choices, so an unknown code leaves
        // the combo blank, as NULL does.
        c->setCurrentIndex(null ? -1 : c->findData(value.toString()));
        break;
    }
    case Kind::Picture: {
        auto* l = static_cast<QLabel*>(widget_);
        const QImage image = null ? QImage() : picture::Picture::load(value.toByteArray(), l->size());
        // A NULL and a picture that fails to load both show the 'Sin imagen' text.
        if (image.isNull()) {
            l->setPixmap({});
            l->setText(QStringLiteral("Sin imagen"));
        } else {
            l->setPixmap(QPixmap::fromImage(image));
        }
        break;
    }
    }
    // shown_ is taken from the widget after filling it, so changed() compares with what the widget
    // really holds: a NULL tick shown unchecked records 'N', and an untouched box stays unchanged.
    shown_ = text();
}

bool MasterFieldEditor::eventFilter(QObject* watched, QEvent* event) {
    // The double-click is consumed, so the label does nothing else with it; every other event
    // passes on as usual.
    if (watched == widget_ && event->type() == QEvent::MouseButtonDblClick) {
        emit pictureRequested();
        return true;
    }
    return QObject::eventFilter(watched, event);
}

// A tick reads as 'S' or 'N' and a choice as its code, not its caption, so the text compares
// directly with shown_ and with the stored value.
QString MasterFieldEditor::text() const {
    switch (field_.kind) {
    case Kind::Text:
    case Kind::Number:
    case Kind::Date:
        return static_cast<QLineEdit*>(widget_)->text();
    case Kind::Memo:
        return static_cast<QPlainTextEdit*>(widget_)->toPlainText();
    case Kind::Tick:
        return static_cast<QCheckBox*>(widget_)->isChecked() ? QStringLiteral("S") : QStringLiteral("N");
    case Kind::Choice: {
        auto* c = static_cast<QComboBox*>(widget_);
        // No current item (index -1) reads as empty text, which read() turns into an invalid
        // value.
        return c->currentIndex() < 0 ? QString() : c->currentData().toString();
    }
    case Kind::Picture:
        // A picture is written by the load that the double-click starts, never by post().
        return shown_;
    }
    return {};
}

bool MasterFieldEditor::changed() const {
    return text() != shown_;
}

std::optional<QVariant> MasterFieldEditor::read(QString* error) const {
    const QString t = text();
    switch (field_.kind) {
    case Kind::Text:
    case Kind::Memo:
    case Kind::Tick:
    case Kind::Choice:
    case Kind::Picture:
        // Empty text gives an invalid value; a tick never reads empty, since text() always gives
        // 'S' or 'N'.
        return t.isEmpty() ? QVariant() : QVariant(t);
    case Kind::Number:
        return readNumber(t, error);
    case Kind::Date: {
        const QString s = t.trimmed();
        if (s.isEmpty()) return QVariant();
        // The padded form is tried first, then single digits, so both two-digit and one-digit days
        // and months parse; QDate rejects a day that its month does not have.
        for (const char* format : {"dd/MM/yyyy", "d/M/yyyy"}) {
            const QDate d = QDate::fromString(s, QString::fromLatin1(format));
            if (!d.isValid()) continue;
            // A DATETIME column gets midnight at the start of the typed day; any other column gets
            // a plain QDate.
            if (column_.type == QMetaType::QDateTime) return QVariant(d.startOfDay());
            return QVariant(d);
        }
        *error = QStringLiteral("'%1' no es una fecha válida").arg(s);
        return std::nullopt;
    }
    }
    return QVariant();
}

std::optional<QVariant> MasterFieldEditor::readNumber(const QString& typed, QString* error) const {
    const QString t = typed.trimmed();
    if (t.isEmpty()) return QVariant();
    const auto number = numbers::parseNumber(t);
    // Text that parseNumber cannot read is refused, and so is a fraction for a whole-number
    // column; a real column takes the parsed double as it is.
    if (!number || (isWholeNumberType(column_.type) && *number != std::trunc(*number))) {
        *error = QStringLiteral("'%1' no es un número válido").arg(t);
        return std::nullopt;
    }
    if (!isWholeNumberType(column_.type)) return QVariant(*number);

    // Read again as an integer, exactly: a double would round the long numbers and overflow the cast.
    // What follows the point is zeros (checked above).
    QString digits = t;
    // Trace: '1,234.00' loses its comma to give '1234.00', keeps what precedes the point, '1234',
    // and converts exactly; '.0' or '-.0' leave '' or '-', padded to '0' or '-0'.
    digits.remove(QLatin1Char(','));
    digits = digits.section(QLatin1Char('.'), 0, 0);
    if (digits.isEmpty() || digits == QStringLiteral("-") || digits == QStringLiteral("+"))
        digits += QLatin1Char('0');
    // With a 2-byte column, 40000 passes the parse but is greater than 32767, so the message names
    // the range -32768 to 32767; text beyond qlonglong fails toLongLong and gets the same message.
    const auto [lowest, highest] = rangeOf(column_.integerBytes);
    bool fits = false;
    const qlonglong whole = digits.toLongLong(&fits);
    if (!fits || whole < lowest || whole > highest) {
        *error = kOutOfRange.arg(t).arg(lowest).arg(highest);
        return std::nullopt;
    }
    return QVariant(whole);
}

} // namespace ui
