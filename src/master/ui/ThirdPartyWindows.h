#pragma once
// Program 10, the third parties (PROVEEDORES) with their addresses, the ledger registration after each
// post, the take-over of the ledger's third parties and the NIT correction; and TFrmBuscarTerceroVek,
// the ledger's third parties.

#include "master/References.h"
#include "master/ThirdParties.h"
#include "platform/ui/MasterWindow.h"

#include <QDialog>

class QButtonGroup;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;

namespace db {
class Dataset;
class DatasetModel;
} // namespace db

namespace ui {
class DetailGrid;
}

namespace master {

// "Terceros en Contabilidad": the ledger's TERCEROS in four orders with a search, and the button that
// takes them over into the inventory.
class TFrmBuscarTerceroVek : public QDialog {
    Q_OBJECT
  public:
    TFrmBuscarTerceroVek(db::Session& inventory, db::Session& ledger, QWidget* parent = nullptr);

    QLineEdit* searchBox() const { return search_; }
    QTableView* grid() const { return grid_; }
    db::Dataset& dataset() const { return *data_; }
    void choose(ThirdParties::LedgerOrder order);
    // ">> Pegar a base de datos Almacèn"; the report is shown and returned.
    TakeOverResult takeOver();

  private:
    db::Session& inventory_;
    db::Session& ledger_;
    db::Dataset* data_ = nullptr;
    db::DatasetModel* model_ = nullptr;
    QLineEdit* search_ = nullptr;
    QTableView* grid_ = nullptr;
    QButtonGroup* orders_ = nullptr;
    ThirdParties::LedgerOrder order_ = ThirdParties::LedgerOrder::ByName;
};

class TFrmALM009 : public ui::MasterWindow {
    Q_OBJECT
  public:
    // The window needs the ledger to open: its caller attaches it first and tells a refusal.
    TFrmALM009(const ui::WindowContext& context, const ReferenceRegistry& references, db::Session& ledger,
               QWidget* parent = nullptr);

    QLabel* statusText() const { return status_; }
    ui::DetailGrid* addresses() const { return addresses_; }
    QLineEdit* wrongNitBox() const { return wrong_; }
    QLineEdit* rightNitBox() const { return right_; }
    // "Cambiar": asks with the count, then moves the headers. False when refused or not confirmed.
    bool changeNit();
    // ">> Adiciona Nit's": the ledger's third parties, modally.
    void openLedgerThirdParties();
    // A NIT chosen for PADRE (ABUELO follows), VENDEDOR or COBRADOR, as the search dialog gives it.
    bool takeChosen(const QString& column, double nit, double referrer);

  protected:
    void afterPost() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void showReferences();
    void followState();

    db::Session& ledger_;
    QLabel* status_ = nullptr;
    QLabel* addressName_ = nullptr;
    ui::DetailGrid* addresses_ = nullptr;
    QLineEdit* wrong_ = nullptr;
    QLineEdit* right_ = nullptr;
};

} // namespace master
