#pragma once
// Program 54, "CATALOGO DE PRODUCTOS": the items of the chosen company a page at a time with their
// balance, today's sales and the reorder hint; an item's last purchases and movements; the purchase
// wish list ("A Pedir" typed, "Comprar A:" from a purchase line, "Borrar Pedido").

#include "master/Catalogue.h"
#include "platform/ui/WindowContext.h"

#include <QAbstractTableModel>
#include <QDialog>
#include <functional>
#include <memory>

class QComboBox;
class QLineEdit;
class QTableView;
class QTableWidget;
class QTabWidget;

namespace sheet {
class Workbook;
}

namespace master {

class CatalogueModel : public QAbstractTableModel {
    Q_OBJECT
  public:
    static constexpr int kPage = 100;
    static constexpr int kToOrder = 14; // "A Pedir", typed

    explicit CatalogueModel(QObject* parent = nullptr) : QAbstractTableModel(parent) {}
    void reset(std::shared_ptr<Catalogue> catalogue, CatalogueSearch search);
    const CatalogueRow& at(int row) const { return rows_[size_t(row)]; }
    // Every row of the search, read to the end (the copy).
    const std::vector<CatalogueRow>& all();

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    bool canFetchMore(const QModelIndex& parent) const override;
    void fetchMore(const QModelIndex& parent) override;

  private:
    std::shared_ptr<Catalogue> catalogue_;
    CatalogueSearch search_;
    std::vector<CatalogueRow> rows_;
    bool atEnd_ = true;
};

class TFrmProductos : public QDialog {
    Q_OBJECT
  public:
    using ShowSheet = std::function<void(sheet::Workbook&)>;
    TFrmProductos(const ui::WindowContext& context, QWidget* parent = nullptr, ShowSheet show = {});

    CatalogueModel& model() { return *model_; }
    void searchByName();
    void searchByNumber();
    void showItem(int row);       // double-click on an item
    void chooseSupplier(int row); // double-click on a purchase line
    void clearOrders();
    void exportRows();

  private:
    void reload(CatalogueSearch search);

    ui::WindowContext context_;
    ShowSheet show_;
    std::shared_ptr<Catalogue> catalogue_;
    CatalogueModel* model_;
    QComboBox* company_;
    QLineEdit* byName_;
    QLineEdit* byNumber_;
    QTabWidget* pages_;
    QTableView* items_;
    QTableWidget* purchases_;
    QTableWidget* kardex_;
    std::vector<PurchaseRow> shownPurchases_;
    qint64 shownItem_ = 0;
};

} // namespace master
