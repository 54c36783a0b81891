/*
 * Edits the menu definition rows one at a time. A grid lists every row, the form below shows the
 * current one, and navigator buttons with keyboard shortcuts move, insert, delete, edit, save,
 * cancel and reload. state_ switches between browsing and writing an inserted or edited row;
 * setState enables the buttons that fit the state and locks the grid while writing. showing_ is
 * raised whenever code fills the grid or the fields, so the change signals that filling fires
 * neither move the row nor start an edit. A preview tree shows the menu the loaded rows would
 * build.
 */
#include "app/ui/TFrmAdministrar.h"

#include "app/MenuTree.h"
#include "app/ui/MenuIcons.h"
#include "platform/db/Refusal.h"
#include "platform/numbers/Format.h"
#include "platform/ui/EnterMovesFocus.h"
#include "platform/ui/GridStyle.h"
#include "platform/ui/Guard.h"
#include "platform/ui/Messages.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShortcut>
#include <QSpinBox>
#include <QTableWidget>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>

namespace app {

namespace {

struct NavigatorButton {
    const char* name;
    const char* text;
    const char* hint;
    QKeySequence key;
};

// The order matters: the connections below and setState pick buttons by index, with 7 and 8 being
// the save and cancel buttons.
const NavigatorButton kNavigator[] = {
    {"navFirst", "|<", "Primero (Ctrl+Inicio)", QKeySequence(Qt::CTRL | Qt::Key_Home)},
    {"navPrior", "<", "Anterior (Ctrl+RePág)", QKeySequence(Qt::CTRL | Qt::Key_PageUp)},
    {"navNext", ">", "Siguiente (Ctrl+AvPág)", QKeySequence(Qt::CTRL | Qt::Key_PageDown)},
    {"navLast", ">|", "Último (Ctrl+Fin)", QKeySequence(Qt::CTRL | Qt::Key_End)},
    {"navInsert", "+", "Insertar (Insert)", QKeySequence(Qt::Key_Insert)},
    {"navDelete", "-", "Borrar (Ctrl+Supr)", QKeySequence(Qt::CTRL | Qt::Key_Delete)},
    {"navEdit", "^", "Modificar (F2)", QKeySequence(Qt::Key_F2)},
    {"navPost", "\u2713", "Grabar (F10)", QKeySequence(Qt::Key_F10)},
    {"navCancel", "x", "Cancelar (Mayús+Esc)", QKeySequence(Qt::SHIFT | Qt::Key_Escape)},
    {"navRefresh", "\u21bb", "Refrescar (F5)", QKeySequence(Qt::Key_F5)},
};

// The image spins stop at 3, the last index menuIcon draws with its own icon.
QSpinBox* spin(const char* name, int max, QWidget* parent) {
    auto* s = new QSpinBox(parent);
    s->setObjectName(QString::fromLatin1(name));
    s->setRange(0, max);
    return s;
}

// The rows as the tree build reads them.
std::vector<ProgramRow> programRows(const std::vector<MenuEntry>& rows) {
    std::vector<ProgramRow> out;
    out.reserve(rows.size());
    for (const MenuEntry& e : rows)
        out.push_back({e.description, e.level, e.image, e.selectedImage, QString::number(e.program), e.note});
    return out;
}

void fillPreview(QTreeWidget* tree, const std::vector<MenuNode>& nodes, QTreeWidgetItem* parent) {
    for (const MenuNode& n : nodes) {
        auto* item = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(tree);
        item->setText(0, n.text);
        item->setIcon(0, menuIcon(tree->style(), n.image));
        item->setData(0, Qt::UserRole, n.selectedImage);
        fillPreview(tree, n.children, item);
    }
}

} // namespace

TFrmAdministrar::TFrmAdministrar(db::Session& session, QWidget* parent) : QDialog(parent), menu_(session) {
    setObjectName(QStringLiteral("TFrmAdministrar"));
    setWindowTitle(QStringLiteral("INSERTA MENU"));

    grid_ = new QTableWidget(0, 7, this);
    grid_->setObjectName(QStringLiteral("grdProgramas"));
    grid_->setHorizontalHeaderLabels({QStringLiteral("NUMEROPROGRAMA"), QStringLiteral("DESCRIPCION"),
                                      QStringLiteral("OBSERVACION"), QStringLiteral("INDIMAGEN"),
                                      QStringLiteral("INDSELECION"), QStringLiteral("NIVEL"),
                                      QStringLiteral("PROGRAMA")});
    ui::styleGrid(grid_);

    auto* navigator = new QHBoxLayout;
    for (size_t i = 0; i < std::size(kNavigator); ++i) {
        const NavigatorButton& n = kNavigator[i];
        auto* b = new QPushButton(QString::fromUtf8(n.text), this);
        b->setObjectName(QString::fromLatin1(n.name));
        b->setToolTip(QString::fromUtf8(n.hint));
        // Neither auto-default nor focusable: Enter does not press them, and clicking one leaves
        // focus in the field being typed.
        b->setAutoDefault(false);
        b->setFocusPolicy(Qt::NoFocus);
        navigator->addWidget(b);
        navigator_.push_back(b);
        auto* key = new QShortcut(n.key, this);
        // The shortcut clicks the button, and QAbstractButton::click does nothing on a disabled
        // button, so each key follows the enabled state setState gives its button.
        connect(key, &QShortcut::activated, b, &QPushButton::click);
    }
    navigator->addStretch(1);
    connect(navigator_[0], &QPushButton::clicked, this, [this] { showRow(0); });
    // From no row, Prior lands on the first; on an empty table every move ends at -1 and showRow
    // clears the form.
    connect(navigator_[1], &QPushButton::clicked, this, [this] { showRow(std::max(row_ - 1, 0)); });
    connect(navigator_[2], &QPushButton::clicked, this,
            [this] { showRow(std::min(row_ + 1, int(rows_.size()) - 1)); });
    connect(navigator_[3], &QPushButton::clicked, this, [this] { showRow(int(rows_.size()) - 1); });
    connect(navigator_[4], &QPushButton::clicked, this, &TFrmAdministrar::startInsert);
    connect(navigator_[5], &QPushButton::clicked, this, &TFrmAdministrar::remove);
    connect(navigator_[6], &QPushButton::clicked, this, &TFrmAdministrar::startEdit);
    connect(navigator_[7], &QPushButton::clicked, this, &TFrmAdministrar::post);
    connect(navigator_[8], &QPushButton::clicked, this, &TFrmAdministrar::cancel);
    connect(navigator_[9], &QPushButton::clicked, this, [this] {
        // Refresh finds the current row again by its NUMEROPROGRAMA, since row positions can shift
        // when other rows changed.
        const std::optional<double> at = row_ >= 0 ? std::optional(rows_[size_t(row_)].number) : std::nullopt;
        ui::guard(this, [&] { reload(at); });
    });

    number_ = new QLineEdit(this);
    number_->setObjectName(QStringLiteral("edtNumeroPrograma"));
    description_ = new QLineEdit(this);
    description_->setObjectName(QStringLiteral("edtDescripcion"));
    description_->setMaxLength(40);
    image_ = spin("spnIndImagen", 3, this);
    selectedImage_ = spin("spnIndSeleccion", 3, this);
    level_ = spin("spnNivel", MenuDefinition::kMaxLevel, this);
    program_ = new QLineEdit(this);
    program_->setObjectName(QStringLiteral("edtPrograma"));
    note_ = new QPlainTextEdit(this);
    note_->setObjectName(QStringLiteral("memObservacion"));
    note_->setTabChangesFocus(true);
    note_->setMaximumHeight(110);
    // Two columns of fields: the numbers on the left, the texts on the right.
    auto* numbers = new QFormLayout;
    numbers->addRow(QStringLiteral("NUMEROPROGRAMA"), number_);
    numbers->addRow(QStringLiteral("INDIMAGEN"), image_);
    numbers->addRow(QStringLiteral("INDSELECION"), selectedImage_);
    numbers->addRow(QStringLiteral("NIVEL"), level_);
    numbers->addRow(QStringLiteral("PROGRAMA"), program_);
    auto* texts = new QFormLayout;
    texts->addRow(QStringLiteral("DESCRIPCION"), description_);
    texts->addRow(QStringLiteral("OBSERVACION"), note_);
    auto* form = new QHBoxLayout;
    form->addLayout(numbers, 2);
    form->addLayout(texts, 3);
    // Typing into a field of the row shown starts its modification.
    for (QLineEdit* e : {number_, description_, program_})
        connect(e, &QLineEdit::textEdited, this, [this] {
            // Spin boxes and the memo also fire their change signals when showRow fills them,
            // hence the showing_ check; only a user change while browsing starts an edit.
            if (!showing_ && state_ == State::Browse) startEdit();
        });
    for (QSpinBox* s : {image_, selectedImage_, level_})
        connect(s, &QSpinBox::valueChanged, this, [this] {
            if (!showing_ && state_ == State::Browse) startEdit();
        });
    connect(note_, &QPlainTextEdit::textChanged, this, [this] {
        if (!showing_ && state_ == State::Browse) startEdit();
    });

    preview_ = new QTreeWidget(this);
    preview_->setObjectName(QStringLiteral("tvPreview"));
    preview_->setHeaderHidden(true);
    auto* feed = new QPushButton(QStringLiteral("Alimenta menu"), this);
    feed->setObjectName(QStringLiteral("btnAlimentaMenu"));
    feed->setAutoDefault(false);
    auto* refresh = new QPushButton(QStringLiteral("Refresh Menu"), this);
    refresh->setObjectName(QStringLiteral("btnRefreshMenu"));
    refresh->setAutoDefault(false);
    connect(feed, &QPushButton::clicked, this, &TFrmAdministrar::feedPreview);
    // Refresh Menu only repaints the preview; it does not rebuild it from the rows.
    connect(refresh, &QPushButton::clicked, this, [this] { preview_->viewport()->update(); });

    auto* left = new QVBoxLayout;
    left->addLayout(navigator);
    left->addWidget(grid_, 1);
    left->addLayout(form);
    auto* previewButtons = new QHBoxLayout;
    previewButtons->addWidget(feed);
    previewButtons->addWidget(refresh);
    auto* right = new QVBoxLayout;
    right->addLayout(previewButtons);
    right->addWidget(preview_, 1);
    auto* main = new QHBoxLayout(this);
    main->addLayout(left, 5);
    main->addLayout(right, 2);
    resize(1240, 640);

    connect(grid_, &QTableWidget::currentCellChanged, this, [this](int row) {
        // showRow's own setCurrentCell fires this signal again; showing_ and the row_ comparison
        // keep that from calling showRow a second time.
        if (!showing_ && state_ == State::Browse && row >= 0 && row != row_) showRow(row);
    });
    ui::EnterMovesFocus::install(this);
    reload(std::nullopt);
    // Nothing before this sets the navigator buttons' enabled states, so they are set here for
    // browsing.
    setState(State::Browse);
}

void TFrmAdministrar::reload(std::optional<double> positionOn) {
    rows_ = menu_.rows();
    // Raised while the grid is rebuilt, so any current-cell change the rebuild causes does not
    // call showRow halfway through.
    showing_ = true;
    grid_->setRowCount(int(rows_.size()));
    // Positions on the first row unless a row's number equals positionOn exactly; with duplicate
    // numbers the last one wins, and an empty table leaves no row.
    int target = rows_.empty() ? -1 : 0;
    for (size_t i = 0; i < rows_.size(); ++i) {
        const MenuEntry& e = rows_[i];
        const QStringList cells = {numbers::formatValue(e.number),
                                   e.description,
                                   e.note.section(QLatin1Char('\n'), 0, 0),
                                   QString::number(e.image),
                                   QString::number(e.selectedImage),
                                   QString::number(e.level),
                                   QString::number(e.program)};
        for (int c = 0; c < cells.size(); ++c)
            grid_->setItem(int(i), c, new QTableWidgetItem(cells[c]));
        if (positionOn && e.number == *positionOn) target = int(i);
    }
    ui::fitGridColumns(grid_);
    // The note has the memo below; its column only hints at it, so every other column stays in view.
    grid_->setColumnWidth(1, std::min(grid_->columnWidth(1), 230));
    grid_->setColumnWidth(2, std::min(grid_->columnWidth(2), 170));
    showing_ = false;
    // If showRow returns early because a row is being written, no row stays selected.
    row_ = -1;
    showRow(target);
}

void TFrmAdministrar::showRow(int row) {
    // Never overwrites fields while a row is being written; that is why post sets state_ back to
    // Browse before reloading.
    if (state_ != State::Browse) return;
    showing_ = true;
    // Any out-of-range row, -1 included, shows an empty MenuEntry, with the number and program
    // fields left blank rather than showing 0.
    row_ = row < 0 || row >= int(rows_.size()) ? -1 : row;
    const MenuEntry e = row_ >= 0 ? rows_[size_t(row_)] : MenuEntry{};
    number_->setText(row_ >= 0 ? numbers::formatValue(e.number) : QString());
    description_->setText(e.description);
    image_->setValue(e.image);
    selectedImage_->setValue(e.selectedImage);
    level_->setValue(e.level);
    program_->setText(row_ >= 0 ? QString::number(e.program) : QString());
    note_->setPlainText(e.note);
    if (row_ >= 0) grid_->setCurrentCell(row_, 1);
    showing_ = false;
}

void TFrmAdministrar::setState(State s) {
    state_ = s;
    const bool writing = s != State::Browse;
    for (size_t i = 0; i < navigator_.size(); ++i) {
        // Save and Cancel work only while writing, every other button only while browsing; the
        // grid is locked too, so the row cannot change under the form.
        const bool editButton = i == 7 || i == 8;
        navigator_[i]->setEnabled(editButton ? writing : !writing);
    }
    grid_->setEnabled(!writing);
}

void TFrmAdministrar::startInsert() {
    if (state_ != State::Browse) return;
    // setState comes first, so the image and level changes below cannot start an edit even apart
    // from showing_.
    setState(State::Insert);
    showing_ = true;
    // A new row goes after the one shown, one level as deep.
    const MenuEntry after = row_ >= 0 ? rows_[size_t(row_)] : MenuEntry{};
    // Proposes the shown row's number plus one, so 12 becomes 13, or 1 on an empty table; the
    // level is copied from the shown row and both images start at 0.
    number_->setText(row_ >= 0 ? numbers::formatValue(after.number + 1) : QStringLiteral("1"));
    description_->clear();
    image_->setValue(0);
    selectedImage_->setValue(0);
    level_->setValue(after.level);
    program_->setText(QStringLiteral("0"));
    note_->clear();
    showing_ = false;
    number_->setFocus();
    number_->selectAll();
}

void TFrmAdministrar::startEdit() {
    // Editing needs a shown row, because post reads the number being replaced from rows_[row_].
    if (state_ != State::Browse || row_ < 0) return;
    setState(State::Edit);
}

MenuEntry TFrmAdministrar::typed() const {
    MenuEntry e;
    const auto number = numbers::parseNumber(number_->text());
    // A Refusal thrown here reaches the guard in post, which shows it and leaves the row being
    // written.
    if (!number) throw db::Refusal(QStringLiteral("Escriba el NUMEROPROGRAMA de la opción"));
    e.number = *number;
    e.description = description_->text().trimmed();
    e.note = note_->toPlainText();
    e.image = image_->value();
    e.selectedImage = selectedImage_->value();
    e.level = level_->value();
    bool ok = false;
    // An empty PROGRAMA means 0; any other text must be a whole number: " 7 " gives 7, while "7a"
    // is refused.
    e.program = program_->text().trimmed().isEmpty() ? 0 : program_->text().trimmed().toInt(&ok);
    if (!program_->text().trimmed().isEmpty() && !ok)
        throw db::Refusal(QStringLiteral("El PROGRAMA debe ser un número entero"));
    return e;
}

bool TFrmAdministrar::post() {
    // With nothing being written there is nothing to save, which counts as success.
    if (state_ == State::Browse) return true;
    const std::optional<double> replacing =
        state_ == State::Edit ? std::optional(rows_[size_t(row_)].number) : std::nullopt;
    bool written = false;
    ui::guard(this, [&] {
        const MenuEntry entry = typed();
        // Codes of users whose denied options this change would push past position 200, where the
        // string no longer reaches them.
        const std::vector<int> users = menu_.denialsPushedOut(entry, replacing);
        if (!users.empty()) {
            QStringList codes;
            for (int c : users)
                codes << QString::number(c);
            // Declining returns from the guard before saving, and the row stays in its writing
            // state with what was typed.
            if (!ui::Messages::current().confirm(
                    this,
                    QStringLiteral("Con este cambio, opciones negadas a los usuarios %1 pasan de la posición "
                                   "200 del menú y quedarán visibles para ellos. ¿Desea grabar?")
                        .arg(codes.join(QStringLiteral(", ")))))
                return;
        }
        menu_.save(entry, replacing);
        // Set directly rather than through setState, so that reload's showRow, which runs only
        // while browsing, can show the saved row; the buttons follow at setState below.
        state_ = State::Browse;
        reload(entry.number);
        written = true;
    });
    // If typed or save threw, the guard has shown the error and the form stays in its writing
    // state.
    if (written) setState(State::Browse);
    return written;
}

void TFrmAdministrar::cancel() {
    if (state_ == State::Browse) return;
    setState(State::Browse);
    // Restores the fields from the loaded row; after an insert, that is the row that was shown
    // before it began.
    showRow(row_);
}

bool TFrmAdministrar::remove() {
    if (state_ != State::Browse || row_ < 0) return false;
    if (!ui::Messages::current().confirm(this, kDeleteQuestion)) return false;
    const double number = rows_[size_t(row_)].number;
    // Positions afterwards on the next row's number, else the previous one's: deleting 2 of 1, 2,
    // 3 lands on 3, and deleting 3 lands on 2.
    const std::optional<double> next = row_ + 1 < int(rows_.size())
                                           ? std::optional(rows_[size_t(row_ + 1)].number)
                                       : row_ > 0 ? std::optional(rows_[size_t(row_ - 1)].number)
                                                  : std::nullopt;
    return ui::guard(this, [&] {
        menu_.remove(number);
        reload(next);
    });
}

void TFrmAdministrar::feedPreview() {
    preview_->clear();
    // Built from the rows as last loaded, so unsaved typing does not show in the preview.
    fillPreview(preview_, MenuTree::build(programRows(rows_)), nullptr);
    preview_->expandAll();
}

void TFrmAdministrar::reject() {
    // Esc cancels a row being written first; a second Esc closes.
    if (state_ != State::Browse) {
        cancel();
        return;
    }
    QDialog::reject();
}

} // namespace app
