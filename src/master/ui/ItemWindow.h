#pragma once
// Program 8, the items (PRODUCTOS): six pages, the search by number and by name, the barcode, the
// three detail grids that follow the item (sub-items, sale prices per packing unit, cost centres),
// the price calculations and the replacement of an account over many items.

#include "master/References.h"
#include "platform/ui/MasterWindow.h"

#include <QString>
#include <memory>

class QLabel;
class QLineEdit;

namespace ui {
class DetailGrid;
}

namespace master {

// What the item window asks of windows it does not bring itself (the item report and the
// spreadsheet prices): each says the option is not installed until a subsystem overrides it.
class ItemWindowServices {
  public:
    virtual ~ItemWindowServices() = default;
    // "&Impresiones": the item report window.
    virtual void printItems(QWidget* parent);
    // "...": the spreadsheet price window.
    virtual void priceSheet(QWidget* parent);

    // The account the "Remplaza Cuenta" dialog offers: the one entered the previous time while the
    // program runs.
    QString lastAccount{};
};

class TFrmALM007 : public ui::MasterWindow {
    Q_OBJECT
  public:
    TFrmALM007(const ui::WindowContext& context, const ReferenceRegistry& references,
               ItemWindowServices& services, QWidget* parent = nullptr);

    QLineEdit* nameSearchBox() const { return nameSearch_; }
    QLabel* barcodePicture() const { return barcode_; }
    ui::DetailGrid* subItems() const { return subItems_; }
    ui::DetailGrid* prices() const { return prices_; }
    ui::DetailGrid* costCentres() const { return costCentres_; }

    // "Remplaza Cuenta" for one account column; false when nothing changed.
    bool replaceAccount(const QString& column);
    // "Calcula Indice" and "Calcula Precio X Indice" on the price grid's current row.
    bool counterPriceFromIndex();
    bool indexFromPrice();
    // The barcode of the row as shown: drawn, or "000000" when it cannot be.
    QString drawnBarcode() const { return drawn_; }

  protected:
    void beforePost() override;
    void focusAfterNavigator() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void refreshBarcode();
    // The field Enter reaches from the chain's `column`, passing fields that cannot be typed now.
    QString nextInChain(QString column) const;
    // Adds, beside the field of `besideColumn`, a second editor of `column` under its own label.
    void mirror(const QString& besideColumn, const QString& column, const QString& label, const char* name);
    void followState();
    int currentItem() const;
    // The item must be stored before its prices are computed: a row being written is posted first.
    bool itemStored();

    ItemWindowServices& services_;
    QLineEdit* nameSearch_ = nullptr;
    QLabel* barcode_ = nullptr;
    QString drawn_;
    ui::DetailGrid* subItems_ = nullptr;
    ui::DetailGrid* prices_ = nullptr;
    ui::DetailGrid* costCentres_ = nullptr;
};

} // namespace master
