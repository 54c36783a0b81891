/*
 * Runs a master window: a form of field editors over one table, a navigator of buttons and
 * shortcut keys, a search box, a grid of rows and an optional print and text-load row, all driven
 * by one db::Dataset. The constructor builds these from the MasterWindowDeclaration and opens the
 * dataset. From then on the dataset's currentChanged redraws the fields through showRow(), and its
 * stateChanged sets the buttons through updateButtons(). Typing into a browsed row puts the
 * dataset in edit, and post() copies only the changed editors into it before writing. The showing_
 * flag marks changes the window makes itself, so that filling fields or moving the grid's
 * selection is not taken for a user edit or move.
 */
#include "platform/ui/MasterWindow.h"

#include "platform/db/Dataset.h"
#include "platform/db/DatasetModel.h"
#include "platform/db/DbError.h"
#include "platform/db/Session.h"
#include "platform/report/DataPass.h"
#include "platform/report/Registry.h"
#include "platform/report/ReportError.h"
#include "platform/report/ui/Preview.h"
#include "platform/ui/EnterMovesFocus.h"
#include "platform/ui/GridStyle.h"
#include "platform/ui/Guard.h"
#include "platform/ui/MasterFieldEditor.h"
#include "platform/ui/Messages.h"
#include "platform/ui/PictureFile.h"
#include "platform/ui/ScreenFit.h"
#include "platform/ui/WaitCursor.h"

#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QFileDialog>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>
#include <stdexcept>

namespace ui {

namespace {

// One navigator entry: buildNavigator makes both a button and a QAction from it, the hint serving
// as the action's text and, with keyNames, as the button's tooltip.
struct NavigatorButton {
    const char* name;
    const char* text;
    const char* hint;
    // The keys, as the tooltip names them and as Qt knows them. None of them is a key a field needs
    // while a row is written: the ones a line edit uses (Ctrl+Supr deletes a word) are off while
    // their button is.
    const char* keyNames;
    QList<QKeySequence> keys;
};

// Same order as MasterWindow::Button.
const NavigatorButton kNavigator[] = {
    {"navFirst", "|<", "Primero", "Ctrl+Inicio", {QKeySequence(Qt::CTRL | Qt::Key_Home)}},
    {"navPrior", "<", "Anterior", "Ctrl+RePág", {QKeySequence(Qt::CTRL | Qt::Key_PageUp)}},
    {"navNext", ">", "Siguiente", "Ctrl+AvPág", {QKeySequence(Qt::CTRL | Qt::Key_PageDown)}},
    {"navLast", ">|", "Último", "Ctrl+Fin", {QKeySequence(Qt::CTRL | Qt::Key_End)}},
    {"navInsert", "+", "Insertar", "Insert", {QKeySequence(Qt::Key_Insert)}},
    {"navDelete", "-", "Borrar", "Ctrl+Supr", {QKeySequence(Qt::CTRL | Qt::Key_Delete)}},
    {"navEdit", "^", "Modificar", "F2", {QKeySequence(Qt::Key_F2)}},
    {"navPost",
     "\u2713",
     "Grabar",
     "F10 o Ctrl+S",
     {QKeySequence(Qt::Key_F10), QKeySequence(Qt::CTRL | Qt::Key_S)}},
    {"navCancel", "x", "Cancelar", "Mayús+Esc", {QKeySequence(Qt::SHIFT | Qt::Key_Escape)}},
    {"navRefresh", "\u21bb", "Refrescar", "F5", {QKeySequence(Qt::Key_F5)}},
};

// The fields of a form or page: they scroll when the window is shorter than they are, and otherwise
// ask for all the room they need, so that a window opens with every field in view when the screen
// allows it.
class FieldScroll : public QScrollArea {
  public:
    // The content is stretched to the area's width and there is no horizontal bar, so the fields
    // must fit the width, which minimumSizeHint asks for.
    FieldScroll(QWidget* content, QWidget* parent) : QScrollArea(parent) {
        setWidget(content);
        setWidgetResizable(true);
        setFrameShape(QFrame::NoFrame);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        // The fields take the focus, not the area around them.
        setFocusPolicy(Qt::NoFocus);
    }
    // The full content size plus the width of a vertical bar, so a bar that appears later does not
    // cover the fields.
    QSize sizeHint() const override {
        return widget()->sizeHint() + QSize(verticalScrollBar()->sizeHint().width(), 0);
    }
    // As wide as the fields, so that none is cut; eight lines high at the least, so that the grid and
    // the groups below give up their room before the fields do.
    QSize minimumSizeHint() const override {
        const QSize content = widget()->sizeHint();
        // A form taller than eight lines may shrink to eight lines and scroll; a shorter form is
        // never squeezed below its own height.
        const int lines = fontMetrics().height() * 8;
        return {widget()->minimumSizeHint().width() + verticalScrollBar()->sizeHint().width(),
                qMin(content.height(), lines)};
    }
};

db::DatasetDefinition definitionOf(const MasterWindowDeclaration& d) {
    // Without a nearest search the definition leaves the order unset.
    db::DatasetDefinition def{.table = d.table, .key = d.key};
    // A nearest search walks the table in the order of the column it searches.
    if (d.search == MasterWindowDeclaration::Search::Nearest && !d.searchColumn.isEmpty())
        def.order = QStringList{d.searchColumn};
    return def;
}

// The grid asks for no more than its least height: on a short screen it gives up its room before
// the fields do, and it takes whatever is left over.
class Grid : public QTableView {
  public:
    using QTableView::QTableView;
    // The width stays the table's usual hint; only the height request drops to the minimum, which
    // the constructor sets to eight rows.
    QSize sizeHint() const override { return {QTableView::sizeHint().width(), minimumHeight()}; }
};

} // namespace

MasterWindow::MasterWindow(const WindowContext& context, MasterWindowDeclaration declaration, QWidget* parent)
    : QDialog(parent), context_(context), declaration_(std::move(declaration)) {
    // A named report missing from the registry throws before anything is built, rather than
    // failing when Imprimir is pressed.
    if (!declaration_.report.isNull() && !context_.reports.find(declaration_.report))
        throw std::logic_error("list report not registered: " + declaration_.report.name().toStdString());
    setObjectName(QStringLiteral("MasterWindow") + declaration_.table);
    setWindowTitle(declaration_.caption);
    data_ = new db::Dataset(session(), definitionOf(declaration_), this);
    if (declaration_.deleteRow)
        data_->setDeleter([this](const db::Row& stored) { declaration_.deleteRow(session(), stored); });
    // With no declared search column the first key column is searched; value(0) gives an empty
    // string for a table without key columns.
    if (declaration_.searchColumn.isEmpty()) declaration_.searchColumn = data_->keyColumns().value(0);
    // After each navigator action the focus goes to the first field, unless the declaration names
    // another column.
    if (declaration_.focusColumn.isEmpty() && !declaration_.fields.empty())
        declaration_.focusColumn = declaration_.fields.front().column;

    auto* layout = layout_ = new QVBoxLayout(this);
    if (!declaration_.heading.isEmpty()) {
        auto* heading = new QLabel(declaration_.heading, this);
        heading->setObjectName(QStringLiteral("lblHeading"));
        QFont f = heading->font();
        f.setBold(true);
        f.setPointSizeF(f.pointSizeF() * 1.5);
        heading->setFont(f);
        heading->setAlignment(Qt::AlignCenter);
        layout->addWidget(heading);
    }
    // Runs after data_ exists, since each editor takes its column description from the dataset,
    // and before the navigator, so the fields sit above it.
    buildFields();

    auto* navigator = new QHBoxLayout;
    buildNavigator(navigator);
    layout->addLayout(navigator);

    auto* registro = new QGroupBox(QStringLiteral("Registro"), this);
    registro->setObjectName(QStringLiteral("grpRegistro"));
    search_ = new QLineEdit(registro);
    search_->setObjectName(QStringLiteral("edtRegistro"));
    search_->setToolTip(declaration_.searchHint);
    search_->setPlaceholderText(declaration_.searchHint);
    auto* registroLayout = new QHBoxLayout(registro);
    registroLayout->addWidget(search_);
    layout->addWidget(registro);
    // Each keystroke searches at once; searchTyped skips empty text and any text typed while a row
    // is being written.
    connect(search_, &QLineEdit::textChanged, this, &MasterWindow::searchTyped);

    QStringList columns, captions, masks;
    for (const auto& g : declaration_.grid) {
        columns << g.column;
        captions << g.caption;
        masks << g.mask;
    }
    db::Dataset* gridRows = data_;
    // With a gridQuery the grid reads its own dataset with the window's key, order and filter, so
    // rowOfKey can map the window's current key to a grid row.
    if (!declaration_.gridQuery.isEmpty()) {
        gridData_ = new db::Dataset(session(),
                                    {.query = declaration_.gridQuery,
                                     .key = data_->keyColumns(),
                                     .order = data_->orderColumns(),
                                     .filter = declaration_.filter,
                                     .filterParams = db::Params::fromList(declaration_.filterValues)},
                                    this);
        gridRows = gridData_;
    }
    model_ = new db::DatasetModel(*gridRows, columns, this);
    model_->setHeaderLabels(captions);
    model_->setColumnMasks(masks);
    grid_ = new Grid(this);
    grid_->setObjectName(QStringLiteral("grdDatos"));
    grid_->setModel(model_);
    styleGrid(grid_);
    grid_->setMinimumHeight(grid_->verticalHeader()->defaultSectionSize() * 8);
    layout->addWidget(grid_, 1);
    buildPrintGroup();
    connect(grid_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) {
                // Moves the window's dataset to the grid row the user chose, but not while the
                // window moves the selection itself (showing_), nor while a row is being written.
                if (showing_ || !current.isValid() || data_->state() != db::Dataset::State::Browse) return;
                guard(this, [&] { data_->locateExact(data_->keyColumns(), model_->keyAt(current.row())); });
            });

    if (gridData_) {
        // The grid's rows follow the window's: written rows show, a new order is the grid's order.
        connect(data_, &db::Dataset::dataChanged, model_, &db::DatasetModel::reload);
        connect(data_, &db::Dataset::reopened, this, [this] {
            guard(this, [&] {
                if (!data_->isOpen()) {
                    gridData_->close();
                    return;
                }
                // Re-ordering or opening the grid's rows reloads the grid by itself.
                const bool reordered = gridData_->orderColumns() != data_->orderColumns();
                if (reordered) gridData_->setOrder(data_->orderColumns());
                if (!gridData_->isOpen())
                    gridData_->open();
                else if (!reordered)
                    model_->reload();
            });
        });
    }
    connect(data_, &db::Dataset::currentChanged, this, &MasterWindow::showRow);
    connect(data_, &db::Dataset::stateChanged, this, &MasterWindow::updateButtons);
    // A reset drops the selection, so after each reload it is put back on the window's current
    // row.
    connect(model_, &db::DatasetModel::modelReset, this, &MasterWindow::followInGrid);
    connect(model_, &db::DatasetModel::modelReset, this, [this] { fitGridColumns(grid_); });

    EnterMovesFocus::install(this);
    // Focus changes are watched application-wide, and only widgets inside this window are scrolled
    // into view.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        if (now && isAncestorOf(now)) scrollToFocus(now);
    });
    // The filter is set before open(), so the first read already applies it.
    if (!declaration_.filter.isEmpty())
        data_->setFilter(declaration_.filter, db::Params::fromList(declaration_.filterValues));
    // These run outside guard(), so whatever they throw leaves the constructor.
    data_->open();
    data_->first();
    // Fills the fields, selects the current row in the grid and sets the buttons for the opened
    // table.
    showRow();
    fitGridColumns(grid_);
}

MasterWindow::~MasterWindow() {
    // The children go in creation order: the dataset first, and the model follows its end.
    disconnect(model_, nullptr, this, nullptr);
    disconnect(data_, nullptr, this, nullptr);
}

// The plain form is made on the first field without a page, and a page's tab on that page's first
// field, so the form and the tabs sit in the layout in the order their first fields appear.
void MasterWindow::buildFields() {
    // Fields that name a page go on tabs, in the order the pages first appear.
    QFormLayout* plain = nullptr;
    std::vector<std::pair<QString, QFormLayout*>> pageForms;
    const auto formFor = [&](const QString& page) -> QFormLayout* {
        if (page.isEmpty()) {
            if (!plain) {
                // The content has no parent until FieldScroll's setWidget takes it.
                auto* content = new QWidget;
                plain = new QFormLayout(content);
                auto* scroll = new FieldScroll(content, this);
                scroll->setObjectName(QStringLiteral("scrCampos"));
                layout_->addWidget(scroll, 1);
                forms_.push_back(plain);
            }
            return plain;
        }
        for (const auto& [name, form] : pageForms)
            if (name == page) return form;
        if (!pages_) {
            pages_ = new QTabWidget(this);
            pages_->setObjectName(QStringLiteral("pgcPaginas"));
            layout_->addWidget(pages_, 1);
        }
        auto* content = new QWidget;
        auto* form = new QFormLayout(content);
        forms_.push_back(form);
        pages_->addTab(new FieldScroll(content, pages_), page);
        pageForms.emplace_back(page, form);
        return form;
    };
    for (auto& field : declaration_.fields) {
        // Each row of choicesSql adds one choice, its code from the first column and its caption
        // from the second, after any choices the declaration lists; a failing query leaves the
        // constructor by exception.
        if (!field.choicesSql.isEmpty()) {
            for (const db::Row& r : session().all(field.choicesSql))
                field.choices.push_back({r.at(1).toString(), r.at(0).toString()});
        }
        QFormLayout* form = formFor(field.page);
        auto* editor = new MasterFieldEditor(field, data_->column(field.column),
                                             form->parentWidget() ? form->parentWidget() : this);
        auto* label = new QLabel(field.label, editor->widget()->parentWidget());
        label->setObjectName(QStringLiteral("lbl") + field.column);
        label->setBuddy(editor->widget());
        form->addRow(label, editor->widget());
        connect(editor, &MasterFieldEditor::edited, this, &MasterWindow::userEdited);
        // The column is captured by value, so the lambda does not depend on the loop's field.
        connect(editor, &MasterFieldEditor::pictureRequested, this, [this, column = field.column] {
            const QString file = QFileDialog::getOpenFileName(this, QStringLiteral("Cargar imagen"),
                                                              QString(), pictureFileFilter());
            if (!file.isEmpty()) loadPicture(column, file);
        });
        // post() writes the editors in this order, and fieldWidget() returns the first editor that
        // matches.
        editors_.push_back(editor);
    }
}

void MasterWindow::buildPrintGroup() {
    // The row is built only when there is a report to print or a text load to offer.
    if (declaration_.report.isNull() && !declaration_.textLoad) return;
    auto* row = new QHBoxLayout;
    if (!declaration_.report.isNull()) {
        auto* group = new QGroupBox(QStringLiteral("Imprimir"), this);
        group->setObjectName(QStringLiteral("grpImprimir"));
        auto* g = new QHBoxLayout(group);
        auto* print = new QPushButton(QStringLiteral("&Imprimir"), group);
        print->setObjectName(QStringLiteral("btnImprimir"));
        print->setAutoDefault(false);
        connect(print, &QPushButton::clicked, this, [this] { printList(); });
        from_ = new QLineEdit(declaration_.rangeFrom, group);
        from_->setObjectName(QStringLiteral("edtDesde"));
        from_->setToolTip(QStringLiteral("Registro Inicial del Informe"));
        to_ = new QLineEdit(declaration_.rangeTo, group);
        to_->setObjectName(QStringLiteral("edtHasta"));
        to_->setToolTip(QStringLiteral("Registro Final del Informe"));
        g->addWidget(print);
        g->addWidget(from_);
        g->addWidget(to_);
        auto* orderBox = new QGroupBox(QStringLiteral("Orden"), group);
        orderBox->setObjectName(QStringLiteral("grpOrden"));
        auto* o = new QHBoxLayout(orderBox);
        orders_ = new QButtonGroup(this);
        // The orders the list offers, unless the window names its own.
        if (declaration_.orders.empty())
            if (const auto definition = context_.reports.find(declaration_.report))
                for (const auto& o : definition->orderings)
                    declaration_.orders.push_back({o.caption, o.code});
        // Each button's id is its index, and its 'code' property is what chosenOrder() sends to
        // the report as ORDEN; the first one starts checked.
        for (size_t i = 0; i < declaration_.orders.size(); ++i) {
            const auto& choice = declaration_.orders[i];
            auto* b = new QRadioButton(choice.caption, orderBox);
            b->setObjectName(QStringLiteral("rbOrden") + QString::number(i));
            b->setProperty("code", choice.code);
            b->setChecked(i == 0);
            orders_->addButton(b, int(i));
            o->addWidget(b);
        }
        g->addWidget(orderBox);
        row->addWidget(group, 1);
    }
    if (declaration_.textLoad) {
        // Loads rows from a fixed-width text file; the icon alone marks it, as beside the navigator.
        auto* load = textLoad_ = new QPushButton(this);
        load->setObjectName(QStringLiteral("btnCargaTexto"));
        load->setIcon(style()->standardIcon(QStyle::SP_DialogOpenButton));
        load->setToolTip(QStringLiteral("Cargar desde un archivo de texto"));
        load->setAutoDefault(false);
        connect(load, &QPushButton::clicked, this, [this] {
            const QString file = QFileDialog::getOpenFileName(this, QStringLiteral("Archivo a cargar"));
            if (!file.isEmpty()) loadTextFile(file);
        });
        row->addWidget(load);
    }
    layout_->addLayout(row);
}

QString MasterWindow::chosenOrder() const {
    // Without a print group, or with no button checked, the code is empty, and printList then
    // sends no ORDEN.
    if (!orders_ || !orders_->checkedButton()) return {};
    return orders_->checkedButton()->property("code").toString();
}

void MasterWindow::chooseOrder(const QString& code) {
    if (!orders_) return;
    // A code that matches no button leaves the current choice; the group is exclusive, so checking
    // a match unchecks the others.
    for (auto* b : orders_->buttons())
        if (b->property("code").toString() == code) b->setChecked(true);
}

bool MasterWindow::printList() {
    const auto definition = context_.reports.find(declaration_.report);
    if (!definition) {
        Messages::current().error(
            this, QStringLiteral("El informe %1 no está disponible").arg(declaration_.report.name()));
        return false;
    }
    report::DataPass::Options options;
    // DESDE and HASTA go to the report trimmed, even when they are empty.
    options.parameters.insert(QStringLiteral("DESDE"), from_->text().trimmed());
    options.parameters.insert(QStringLiteral("HASTA"), to_->text().trimmed());
    if (!chosenOrder().isEmpty()) options.parameters.insert(QStringLiteral("ORDEN"), chosenOrder());
    std::shared_ptr<const report::ReportData> data;
    // When guard reports a failure, no preview opens and printList returns false.
    if (!guard(this, [&] {
            WaitCursor wait;
            data = report::DataPass::run(definition, session(), options);
        }))
        return false;
    report::Preview::exec(*data, this);
    return true;
}

bool MasterWindow::loadPicture(const QString& column, const QString& fileName) {
    // An empty table has no row to hold the picture, unless a new one is being inserted.
    if (data_->isEmpty() && data_->state() != db::Dataset::State::Insert) {
        Messages::current().warning(this, QStringLiteral("Grabe primero el registro"));
        return false;
    }
    const auto bytes = readPictureFile(this, fileName);
    if (!bytes) return false;
    if (!guard(this, [&] {
            // A browsed row is put in edit; a row already in edit or insert takes the picture
            // along with what was typed, and post() below writes both.
            if (data_->state() == db::Dataset::State::Browse) data_->edit();
            data_->setValue(column, *bytes);
        }))
        return false;
    if (!post()) return false;
    // The picture label changes only through show(), so the row is shown again after the post.
    showRow();
    return true;
}

void MasterWindow::loadTextFile(const QString& fileName) {
    // The load shows the table afresh, which would drop a row being written.
    if (!finishEditing()) return;
    QString said;
    const bool loaded = guard(this, [&] {
        WaitCursor wait;
        // What textLoad returns is the message shown to the user once the table is refreshed.
        said = declaration_.textLoad(session(), fileName);
    });
    if (!loaded) return;
    // The refresh runs only after a successful load, and the message is shown even when the
    // refresh fails.
    guard(this, [&] {
        data_->refresh();
        model_->reload();
        showRow();
    });
    Messages::current().information(this, said);
}

void MasterWindow::buildNavigator(QHBoxLayout* row) {
    // Index i is also the MasterWindow::Button value, so the button, its key, and the buttons_[i]
    // and keys_[i] pair in updateButtons all refer to the same action.
    for (size_t i = 0; i < std::size(kNavigator); ++i) {
        const auto& n = kNavigator[i];
        auto* b = new QPushButton(QString::fromUtf8(n.text), this);
        b->setObjectName(QString::fromLatin1(n.name));
        b->setToolTip(
            QStringLiteral("%1 (%2)").arg(QString::fromUtf8(n.hint), QString::fromUtf8(n.keyNames)));
        b->setAutoDefault(false);
        // The keys reach the navigator from any field; the focus stays in the fields.
        b->setFocusPolicy(Qt::NoFocus);
        row->addWidget(b);
        connect(b, &QPushButton::clicked, this, [this, i] { run(Button(i)); });
        buttons_.push_back(b);

        auto* key = new QAction(QString::fromUtf8(n.hint), this);
        // 'navFirst' gives 'keyFirst': mid(3) drops the 'nav' prefix.
        key->setObjectName(QStringLiteral("key") + QString::fromLatin1(n.name).mid(3));
        key->setShortcuts(n.keys);
        connect(key, &QAction::triggered, this, [this, i] {
            // A key does only what its button may do at that moment.
            if (button(Button(i))->isEnabled()) run(Button(i));
        });
        addAction(key);
        keys_.push_back(key);
    }
    row->addStretch();
}

void MasterWindow::keyPressEvent(QKeyEvent* event) {
    // Catches navigator keys that a focused child passed up unhandled; a disabled or unmatched key
    // goes on to QDialog's own handling.
    for (QAction* key : keys_) {
        if (!key->isEnabled()) continue;
        for (const QKeySequence& sequence : key->shortcuts()) {
            // The whole combination must match, so Ctrl+Home triggers First but Home alone does
            // not.
            if (sequence == QKeySequence(event->keyCombination())) {
                key->trigger();
                event->accept();
                return;
            }
        }
    }
    QDialog::keyPressEvent(event);
}

bool MasterWindow::finishEditing() {
    // Browsing leaves at once; otherwise the user chooses to save, discard or stay, and any answer
    // but Save or Discard keeps the row being written.
    if (data_->state() == db::Dataset::State::Browse) return true;
    switch (Leave(Messages::current().ask(this, kUnsavedQuestion, kUnsavedChoices))) {
    case Leave::Save:
        // A refused post has told the user why and keeps the row, and the window, as they were.
        return post();
    case Leave::Discard:
        cancel();
        return true;
    default:
        return false;
    }
}

void MasterWindow::reject() {
    // Esc and the close box both reach reject(), and the window stays open while the user keeps a
    // row being written.
    if (!finishEditing()) return;
    QDialog::reject();
}

void MasterWindow::setVisible(bool visible) {
    if (visible && !isVisible()) {
        // Activating the layout first makes sizeHint count every field, the grid and the groups
        // before the first show.
        layout_->activate();
        // As large as the fields, grid and groups want, unless a window chose its own size; then no
        // larger than the screen.
        if (!testAttribute(Qt::WA_Resized)) resize(sizeHint().expandedTo(minimumSize()));
        fitToScreen(this);
    }
    QDialog::setVisible(visible);
}

QWidget* MasterWindow::fieldWidget(const QString& column) const {
    // Columns match without regard to case; a column with no editor gives nullptr.
    for (auto* e : editors_)
        if (e->column().compare(column, Qt::CaseInsensitive) == 0) return e->widget();
    return nullptr;
}

void MasterWindow::run(Button b) {
    // Every action runs in guard, so a refused move or post leaves the row as it was; the buttons
    // and the focus are set afterwards, even after a failure.
    guard(this, [&] {
        switch (b) {
        case Button::First:
            data_->first();
            break;
        case Button::Prior:
            data_->prior();
            break;
        case Button::Next:
            data_->next();
            break;
        case Button::Last:
            data_->last();
            break;
        case Button::Insert:
            insertRow();
            break;
        case Button::Delete:
            remove();
            break;
        case Button::Edit:
            startEdit();
            break;
        case Button::Post:
            post();
            break;
        case Button::Cancel:
            cancel();
            break;
        case Button::Refresh:
            data_->refresh();
            model_->reload();
            break;
        }
    });
    updateButtons();
    focusAfterNavigator();
}

void MasterWindow::focusAfterNavigator() {
    focusField(declaration_.focusColumn);
}

void MasterWindow::focusField(const QString& column) {
    QWidget* w = fieldWidget(column);
    if (!w) return;
    // The tab holding the field comes forward, so the field is in view when it takes the focus.
    if (pages_)
        for (int i = 0; i < pages_->count(); ++i)
            if (pages_->widget(i)->isAncestorOf(w)) pages_->setCurrentIndex(i);
    w->setFocus(Qt::OtherFocusReason);
    scrollToFocus(w);
}

void MasterWindow::scrollToFocus(QWidget* focused) {
    // However the focus got there (Enter, Tab, a navigator button), the field is brought into view.
    for (QWidget* w = focused ? focused->parentWidget() : nullptr; w && w != this; w = w->parentWidget())
        if (auto* scroll = qobject_cast<QScrollArea*>(w)) {
            scroll->ensureWidgetVisible(focused);
            return;
        }
}

void MasterWindow::addBeside(const QString& column, QWidget* extra) {
    // Puts extra on the field's form line, to its right and taking the spare width, by moving the
    // field into a new horizontal layout that replaces it in the field role; a column with no
    // editor, or a field in no form, adds nothing.
    QWidget* field = fieldWidget(column);
    if (!field) return;
    for (QFormLayout* form : forms_) {
        int row = -1;
        QFormLayout::ItemRole role;
        form->getWidgetPosition(field, &row, &role);
        if (row < 0) continue;
        auto* line = new QHBoxLayout;
        form->removeWidget(field);
        line->addWidget(field);
        line->addWidget(extra, 1);
        form->setLayout(row, QFormLayout::FieldRole, line);
        return;
    }
}

bool MasterWindow::fieldChanged(const QString& column) const {
    // A column with no editor counts as unchanged.
    for (auto* e : editors_)
        if (e->column().compare(column, Qt::CaseInsensitive) == 0) return e->changed();
    return false;
}

void MasterWindow::startEdit() {
    // Does nothing unless browsing, so a row already being written is kept as it is.
    if (data_->state() == db::Dataset::State::Browse) data_->edit();
}

void MasterWindow::startInsert() {
    if (data_->state() == db::Dataset::State::Browse) data_->insert();
}

bool MasterWindow::post() {
    // A browsed row has nothing to write, which counts as success.
    if (data_->state() == db::Dataset::State::Browse) return true;
    // Only what the user changed goes into the row, so an untouched field of a new row stays NULL.
    for (auto* editor : editors_) {
        if (!editor->changed()) continue;
        QString problem;
        const auto value = editor->read(&problem);
        // The first field that cannot be read stops the post with its message and takes the focus;
        // values set from earlier fields stay in the row, which remains in edit or insert.
        if (!value) {
            Messages::current().error(this, problem);
            editor->widget()->setFocus(Qt::OtherFocusReason);
            return false;
        }
        data_->setValue(editor->column(), *value);
    }
    // A refused post leaves the row in edit or insert with what was typed, for the user to correct.
    const bool posted = guard(this, [&] {
        // beforePost runs in the same guard, so a throw from it refuses the post like a database
        // error; afterPost runs only after a successful post.
        beforePost();
        data_->post();
    });
    if (posted) afterPost();
    return posted;
}

void MasterWindow::cancel() {
    data_->cancel();
}

bool MasterWindow::remove() {
    // In insert, Delete drops the new row without asking; otherwise it needs a stored row, no
    // refusal text from deleteCheck and the user's confirmation, and any of these failing returns
    // false.
    if (data_->state() == db::Dataset::State::Insert) {
        data_->cancel();
        return true;
    }
    if (data_->isEmpty()) return false;
    QString refused;
    if (declaration_.deleteCheck &&
        !guard(this, [&] { refused = declaration_.deleteCheck(session(), data_->current()); }))
        return false;
    if (!refused.isEmpty()) {
        Messages::current().warning(this, refused);
        return false;
    }
    if (!Messages::current().confirm(this, kDeleteQuestion)) return false;
    return guard(this, [&] { data_->remove(); });
}

void MasterWindow::showRow() {
    showing_ = true;
    for (auto* editor : editors_) {
        // While userEdited has keepTyped_ set, an editor the user already changed keeps its text.
        if (keepTyped_ && editor->changed()) continue;
        editor->show(data_->value(editor->column()));
    }
    showing_ = false;
    followInGrid();
    updateButtons();
}

void MasterWindow::followInGrid() {
    // A new row has no key to find and an empty table no current row; a key the grid lacks
    // (rowOfKey gives -1) leaves the selection as it is.
    if (data_->state() == db::Dataset::State::Insert || data_->isEmpty()) return;
    const int row = model_->rowOfKey(data_->keyValues(data_->current()));
    if (row < 0) return;
    showing_ = true;
    grid_->selectionModel()->setCurrentIndex(model_->index(row, 0),
                                             QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    grid_->scrollTo(model_->index(row, 0));
    showing_ = false;
}

void MasterWindow::userEdited() {
    if (showing_ || data_->state() != db::Dataset::State::Browse) return;
    // Typing into a field of a browsed row starts editing it (an empty table: a new row, which the
    // window shows afresh; what was typed stays in its field). Nothing is written into the dataset
    // until the row is posted.
    showing_ = true;
    keepTyped_ = true;
    guard(this, [&] { data_->edit(); });
    keepTyped_ = false;
    showing_ = false;
}

void MasterWindow::searchTyped(const QString& text) {
    if (text.isEmpty() || data_->state() != db::Dataset::State::Browse) return;
    // A numeric key is searched only with a number: other text matches no row, as a missing key.
    const auto type = data_->column(declaration_.searchColumn).type;
    // On a whole-number key, '12' is searched and 'ab' is not; a nearest search passes the text as
    // the first order value, and an exact search looks it up in the search column.
    if (type == QMetaType::Int || type == QMetaType::LongLong || type == QMetaType::Short) {
        bool whole = false;
        text.trimmed().toLongLong(&whole);
        if (!whole) return;
    }
    guard(this, [&] {
        if (declaration_.search == MasterWindowDeclaration::Search::Nearest)
            data_->locateNearest({text});
        else
            data_->locateExact(QStringList{declaration_.searchColumn}, {text});
    });
    updateButtons();
}

void MasterWindow::updateButtons() {
    using S = db::Dataset::State;
    const bool browsing = data_->state() == S::Browse;
    const bool hasRow = !data_->isEmpty();
    const bool writable = !data_->isReadOnly();
    const auto enable = [this](Button b, bool on) { button(b)->setEnabled(on); };
    // First and Prior go off when isBof() holds, and Next and Last when isEof() holds; Insert,
    // Delete and Edit need a writable dataset, and Delete and Edit also need a row.
    enable(Button::First, browsing && hasRow && !data_->isBof());
    enable(Button::Prior, browsing && hasRow && !data_->isBof());
    enable(Button::Next, browsing && hasRow && !data_->isEof());
    enable(Button::Last, browsing && hasRow && !data_->isEof());
    enable(Button::Insert, browsing && writable);
    enable(Button::Delete, browsing && writable && hasRow);
    enable(Button::Edit, browsing && writable && hasRow);
    // Post and Cancel are on only while a row is being written, and Refresh only while browsing.
    enable(Button::Post, !browsing);
    enable(Button::Cancel, !browsing);
    enable(Button::Refresh, browsing);
    // Each key follows its button, and both the QAction's handler and keyPressEvent check this.
    for (size_t i = 0; i < keys_.size(); ++i)
        keys_[i]->setEnabled(buttons_[i]->isEnabled());
    search_->setEnabled(browsing);
    // The grid is off while a row is being written, so the user cannot move off that row by
    // clicking.
    grid_->setEnabled(browsing);
    // A load refreshes the table under the row being written.
    if (textLoad_) textLoad_->setEnabled(browsing);
}

} // namespace ui
