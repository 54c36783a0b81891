/*
 * Shows a company's product catalogue in a table that loads pages as it scrolls, lets the user
 * type order quantities into it, and shows an item's last purchases and kardex on double-click.
 * CatalogueModel holds a shared Catalogue and a search, and pulls kPage rows at a time through
 * Qt's canFetchMore/fetchMore. TFrmProductos builds a fresh Catalogue in reload whenever the
 * company or search changes and hands it to the model. The supplier, clear and export actions act
 * on that same Catalogue, and the first two then reset the model so the table rereads what
 * changed.
 */
#include "master/ui/TFrmProductos.h"

#include "platform/db/Refusal.h"
#include "platform/numbers/Format.h"
#include "platform/sheet/SheetError.h"
#include "platform/sheet/Workbook.h"
#include "platform/ui/Guard.h"
#include "platform/ui/Messages.h"
#include "platform/ui/WaitCursor.h"

#include <QComboBox>
#include <QDir>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QVBoxLayout>
#include <limits>

namespace master {

// Replaces the catalogue and search, drops every loaded row and fetches the first page straight
// away. With a null catalogue atEnd_ becomes true, so the table stays empty and no fetch is ever
// asked for.
void CatalogueModel::reset(std::shared_ptr<Catalogue> catalogue, CatalogueSearch search) {
    beginResetModel();
    catalogue_ = std::move(catalogue);
    search_ = std::move(search);
    rows_.clear();
    atEnd_ = !catalogue_;
    endResetModel();
    if (canFetchMore({})) fetchMore({});
}

// Keeps fetching until a short page marks the end, so the vector holds every row of the search;
// the reference is to rows_ itself and changes with the next reset or fetch.
const std::vector<CatalogueRow>& CatalogueModel::all() {
    while (canFetchMore({}))
        fetchMore({});
    return rows_;
}

int CatalogueModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(rows_.size());
}

int CatalogueModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(Catalogue::labels().size());
}

// EditRole gives the raw value to the editor. DisplayRole formats doubles in columns 4 and up with
// the "###,###.00" mask and everything else with formatValue. Doubles in any column are
// right-aligned, and rows past rows_ give an empty value.
QVariant CatalogueModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= int(rows_.size())) return {};
    const QVariant v = rows_[size_t(index.row())].values().value(index.column());
    if (role == Qt::EditRole) return v;
    if (role == Qt::DisplayRole) {
        if (v.typeId() == QMetaType::Double && index.column() >= 4)
            return numbers::formatMask(v.toDouble(), QStringLiteral("###,###.00"));
        return numbers::formatValue(v);
    }
    if (role == Qt::TextAlignmentRole && v.typeId() == QMetaType::Double)
        return QVariant::fromValue(Qt::AlignVCenter | Qt::AlignRight);
    return {};
}

QVariant CatalogueModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole || orientation != Qt::Horizontal) return {};
    return Catalogue::labels().value(section);
}

Qt::ItemFlags CatalogueModel::flags(const QModelIndex& index) const {
    Qt::ItemFlags f = QAbstractTableModel::flags(index);
    if (index.column() == kToOrder) f |= Qt::ItemIsEditable;
    return f;
}

// Blank text clears the quantity by sending a null QVariant. Other text must parse as a number, or
// a db::Refusal is thrown before the catalogue or the row is touched. The catalogue is written
// first and the cached row second. Any role but EditRole, any other column or a null catalogue
// returns false.
bool CatalogueModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (role != Qt::EditRole || index.column() != kToOrder || !catalogue_) return false;
    QVariant quantity;
    const QString text = value.toString().trimmed();
    if (!text.isEmpty()) {
        const auto n = numbers::parseNumber(text);
        if (!n) throw db::Refusal(QStringLiteral("\"A Pedir\" debe ser un número: %1").arg(text));
        quantity = *n;
    }
    CatalogueRow& row = rows_[size_t(index.row())];
    catalogue_->setQuantity(row.producto, quantity);
    row.solicitar = quantity;
    emit dataChanged(index, index);
    return true;
}

// Only the root can fetch, and only until a page shorter than kPage has come back.
bool CatalogueModel::canFetchMore(const QModelIndex& parent) const {
    return !parent.isValid() && !atEnd_;
}

// Pages are keyed, not counted: the producto of the last loaded row is passed as `after`, and with
// no rows loaded yet the smallest int is passed.
void CatalogueModel::fetchMore(const QModelIndex& parent) {
    if (parent.isValid() || atEnd_ || !catalogue_) return;
    const qint64 after = rows_.empty() ? qint64(std::numeric_limits<int>::min()) : rows_.back().producto;
    auto page = catalogue_->page(search_, after, kPage);
    // Example: 237 matching rows arrive as 100, 100 and 37, and the 37 sets atEnd_. With exactly
    // 200, the third request returns nothing, sets atEnd_ and returns before beginInsertRows,
    // which can't announce an empty range.
    if (int(page.size()) < kPage) atEnd_ = true;
    if (page.empty()) return;
    beginInsertRows({}, int(rows_.size()), int(rows_.size() + page.size()) - 1);
    for (auto& r : page)
        rows_.push_back(std::move(r));
    endInsertRows();
}

namespace {

// Read-only table with whole-row selection, used for both detail tabs.
QTableWidget* table(const char* name, const QStringList& labels, QWidget* parent) {
    auto* t = new QTableWidget(0, int(labels.size()), parent);
    t->setObjectName(QString::fromLatin1(name));
    t->setHorizontalHeaderLabels(labels);
    t->setEditTriggers(QAbstractItemView::NoEditTriggers);
    t->setSelectionBehavior(QAbstractItemView::SelectRows);
    return t;
}

// Trimmed formatted text, with doubles right-aligned like the catalogue grid; the table takes
// ownership of the new item.
void put(QTableWidget* t, int row, int column, const QVariant& v) {
    auto* item = new QTableWidgetItem(numbers::formatValue(v).trimmed());
    if (v.typeId() == QMetaType::Double) item->setTextAlignment(Qt::AlignVCenter | Qt::AlignRight);
    t->setItem(row, column, item);
}

} // namespace

// Without a show callback the export is saved as Catalogo.xlsx in the temp folder and shown;
// passing one lets the caller take the workbook instead.
TFrmProductos::TFrmProductos(const ui::WindowContext& context, QWidget* parent, ShowSheet show)
    : QDialog(parent), context_(context), show_(std::move(show)) {
    setObjectName(QStringLiteral("TFrmProductos"));
    setWindowTitle(QStringLiteral("CATALOGO DE PRODUCTOS"));
    if (!show_)
        show_ = [](sheet::Workbook& book) {
            sheet::saveAndShow(book, QDir::temp().filePath(QStringLiteral("Catalogo.xlsx")));
        };
    model_ = new CatalogueModel(this);

    company_ = new QComboBox(this);
    company_->setObjectName(QStringLiteral("cmbEmpresa"));
    // Companies are added before the currentIndexChanged connection below, so filling the combo
    // triggers no reload; the one initial load is the reload({}) at the end.
    ui::guard(this, [&] {
        for (const auto& [code, name] : Catalogue::companies(context_.inventory))
            company_->addItem(code + QStringLiteral("  ") + name, code);
    });
    byName_ = new QLineEdit(this);
    byName_->setObjectName(QStringLiteral("edtBuscarNombre"));
    byNumber_ = new QLineEdit(this);
    byNumber_->setObjectName(QStringLiteral("edtBuscarCodigo"));
    auto* clear = new QPushButton(QStringLiteral("Borrar Pedido"), this);
    clear->setObjectName(QStringLiteral("btnBorrarPedido"));
    auto* exportButton = new QPushButton(QStringLiteral("Exportar a Excel"), this);
    exportButton->setObjectName(QStringLiteral("btnExportar"));
    // With auto-default off, Enter in a search box only fires returnPressed and doesn't also press
    // one of these buttons.
    for (QPushButton* b : {clear, exportButton})
        b->setAutoDefault(false);

    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("Empresa"), this));
    top->addWidget(company_);
    top->addWidget(new QLabel(QStringLiteral("Bucar Alfabetico"), this));
    top->addWidget(byName_, 1);
    top->addWidget(new QLabel(QStringLiteral("Bucar Codigo"), this));
    top->addWidget(byNumber_);
    top->addWidget(clear);
    top->addWidget(exportButton);

    pages_ = new QTabWidget(this);
    pages_->setObjectName(QStringLiteral("pgPaginas"));
    items_ = new QTableView(pages_);
    items_->setObjectName(QStringLiteral("grdProductos"));
    items_->setModel(model_);
    items_->verticalHeader()->setDefaultSectionSize(20);
    items_->setColumnWidth(1, 260);
    purchases_ = table("grdCompras",
                       {QStringLiteral("Producto"), QStringLiteral("Descripcion"), QStringLiteral("Iva"),
                        QStringLiteral("Valor Compra"), QStringLiteral("Nit"), QStringLiteral("Proveedor"),
                        QStringLiteral("Direccion"), QStringLiteral("Telefono")},
                       pages_);
    kardex_ = table("grdKardex",
                    {QStringLiteral("Documento"), QStringLiteral("Numero Documento"), QStringLiteral("Fecha"),
                     QStringLiteral("Linea"), QStringLiteral("Cantidad"), QStringLiteral("Valor")},
                    pages_);
    pages_->addTab(items_, QStringLiteral("Producto"));
    pages_->addTab(purchases_, QStringLiteral("Ultimas Compras"));
    pages_->addTab(kardex_, QStringLiteral("Kardex"));

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(pages_, 1);
    resize(1200, 640);

    connect(company_, &QComboBox::currentIndexChanged, this, [this] { reload(CatalogueSearch{}); });
    connect(byName_, &QLineEdit::returnPressed, this, &TFrmProductos::searchByName);
    connect(byNumber_, &QLineEdit::returnPressed, this, &TFrmProductos::searchByNumber);
    // Double-clicks in the "A Pedir" column are left to editing and don't open the item.
    connect(items_, &QTableView::doubleClicked, this, [this](const QModelIndex& i) {
        if (i.column() != CatalogueModel::kToOrder) showItem(i.row());
    });
    connect(purchases_, &QTableWidget::cellDoubleClicked, this,
            [this](int row, int) { chooseSupplier(row); });
    connect(clear, &QPushButton::clicked, this, &TFrmProductos::clearOrders);
    connect(exportButton, &QPushButton::clicked, this, &TFrmProductos::exportRows);
    reload({});
}

// Each reload builds a new Catalogue for the selected company code and today's date; the later
// actions all use this one, the same the model holds.
void TFrmProductos::reload(CatalogueSearch search) {
    ui::guard(this, [&] {
        catalogue_ = std::make_shared<Catalogue>(context_.inventory, company_->currentData().toString(),
                                                 QDate::currentDate());
        model_->reset(catalogue_, std::move(search));
    });
}

void TFrmProductos::searchByName() {
    CatalogueSearch search;
    search.nameStart = byName_->text(); // as typed: a quote or a "%" is part of the name
    reload(search);
}

// Empty text searches with no product number, so the whole company is listed. Text that isn't an
// integer, say "12a", only warns and keeps the current table.
void TFrmProductos::searchByNumber() {
    const QString text = byNumber_->text().trimmed();
    CatalogueSearch search;
    if (!text.isEmpty()) {
        bool ok = false;
        const qint64 n = text.toLongLong(&ok);
        if (!ok) {
            ui::Messages::current().warning(
                this, QStringLiteral("Bucar Codigo debe ser un número entero: %1").arg(text));
            return;
        }
        search.product = n;
    }
    reload(search);
}

// Rows outside the loaded range are ignored. shownItem_ and shownPurchases_ are kept so
// chooseSupplier can tie a purchase line back to this item. The value order in each list matches
// the column labels given in the constructor.
void TFrmProductos::showItem(int row) {
    if (row < 0 || row >= model_->rowCount()) return;
    shownItem_ = model_->at(row).producto;
    ui::guard(this, [&] {
        shownPurchases_ = catalogue_->lastPurchases(shownItem_);
        purchases_->setRowCount(int(shownPurchases_.size()));
        for (int r = 0; r < int(shownPurchases_.size()); ++r) {
            const PurchaseRow& p = shownPurchases_[size_t(r)];
            const QVariantList values = {p.producto, p.descripcion, p.iva,       p.valorCompra,
                                         p.nit,      p.proveedor,   p.direccion, p.telefono};
            for (int c = 0; c < values.size(); ++c)
                put(purchases_, r, c, values[c]);
        }
        const auto lines = catalogue_->kardex(shownItem_);
        kardex_->setRowCount(int(lines.size()));
        for (int r = 0; r < int(lines.size()); ++r) {
            const KardexLine& k = lines[size_t(r)];
            const QVariantList values = {k.documento, k.consecutivo, k.fecha.date(),
                                         k.linea,     k.cantidad,    k.valor};
            for (int c = 0; c < values.size(); ++c)
                put(kardex_, r, c, values[c]);
        }
        pages_->setCurrentWidget(purchases_);
    });
}

// Sets the chosen line's NIT as supplier of the shown item, then reloads from the first page with
// no search so the change is read back.
void TFrmProductos::chooseSupplier(int row) {
    if (row < 0 || row >= int(shownPurchases_.size())) return;
    ui::guard(this, [&] {
        catalogue_->setSupplier(shownItem_, shownPurchases_[size_t(row)].nit);
        model_->reset(catalogue_, {});
    });
}

// The pending count goes into the question; declining returns before anything is cleared.
void TFrmProductos::clearOrders() {
    ui::guard(this, [&] {
        const int count = catalogue_->pendingOrders();
        if (!ui::Messages::current().confirm(this, Catalogue::pendingText(count) +
                                                       QStringLiteral(". ¿Borra el pedido?")))
            return;
        catalogue_->clearOrders();
        model_->reset(catalogue_, {});
    });
}

// all() reads every remaining page first, so the sheet holds the whole search and not only what
// was scrolled into view. Labels go in bold on row 1 and data from row 2, both with 1-based
// columns.
void TFrmProductos::exportRows() {
    ui::guard(this, [&] {
        const ui::WaitCursor wait;
        const auto& rows = model_->all();
        sheet::Workbook book;
        sheet::Worksheet& sheet = book.firstSheet();
        const QStringList labels = Catalogue::labels();
        for (int c = 0; c < labels.size(); ++c)
            sheet.setBold(1, c + 1, labels[c]);
        int r = 2;
        for (const CatalogueRow& row : rows) {
            const QVariantList values = row.values();
            for (int c = 0; c < values.size(); ++c)
                sheet.setCell(r, c + 1, values[c]);
            ++r;
        }
        // A SheetError from showing the file becomes an error message here; any other exception is
        // left to ui::guard.
        try {
            show_(book);
        } catch (const sheet::SheetError& e) {
            ui::Messages::current().error(this, QString::fromUtf8(e.what()));
        }
    });
}

} // namespace master
