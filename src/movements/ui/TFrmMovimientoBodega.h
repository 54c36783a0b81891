#pragma once
// The lines of one movement document (caption "R"): a grid in which the user types item, quantity,
// price or subtotal line after line. Leaving a cell checks and fills it; leaving a line (or Enter on
// its last cell) posts it through the line rules; the header's totals follow every post and delete.
// Closing offers the posting to accounting and marks the document closed. The windows of other parts
// it opens (posting, printed layouts, price calculator, name change) are reached through the
// DocumentServices it is handed.

#include "movements/DocumentCompletion.h"
#include "movements/LineCellRules.h"
#include "movements/LineRules.h"
#include "movements/ui/DocumentServices.h"
#include "movements/ui/LineGridModel.h"
#include "movements/ui/TFrmMovimientoBodegas.h"

#include <QDialog>
#include <functional>
#include <memory>

class QCheckBox;
class QLabel;
class QLineEdit;
class QTableView;

namespace movements {

class HeaderFieldsPanel;

class TFrmMovimientoBodega : public QDialog {
    Q_OBJECT
  public:
    using Column = LineGridModel::Column;
    static inline const QString kBadDiscount =
        QStringLiteral("El descuento debe ser un porcentaje entre 0 y 100");

    TFrmMovimientoBodega(db::Session& session, DocumentServices& services, MovementChoice choice,
                         int consecutivo, QWidget* parent = nullptr);
    ~TFrmMovimientoBodega() override;

    QTableView* grid() const { return grid_; }
    LineGridModel* lines() const { return model_; }
    HeaderKey document() const { return key_; }
    QLineEdit* retentionPercent() const { return retention_; }
    QString balanceStatus() const;

    // Leaves the cell (row, column) as moving away from it would: false when the cell refuses and
    // keeps the cursor.
    bool leaveCell(int row, int column);
    // Posts the line of a grid row through the line rules; false after telling the user why.
    bool postRow(int row);
    // Deletes the line of a grid row (after confirmation).
    bool deleteRow(int row);
    // "&Imprimir": withholding, the purchase order's received quantities, the point-of-sale files and
    // the printed document.
    bool print();
    // Stores the header fields typed in the window; false after telling the user why not.
    bool saveHeader();

  protected:
    void done(int result) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void loadLines();
    void showTotals();
    void setCurrentCell(int row, int column);
    void cellMoved(const QModelIndex& current, const QModelIndex& previous);
    void cellDoubleClicked(const QModelIndex& index);
    QString subItemName(const MovementLine& line) const;
    // Why the numbers typed into a row cannot be written; empty when they can.
    QString numberRefusal(int row) const;

    db::Session& session_;
    DocumentServices& services_;
    MovementChoice choice_;
    HeaderKey key_;
    int bodega_ = 0;
    LineRules rules_;
    LineGridModel* model_ = nullptr;
    QTableView* grid_ = nullptr;
    HeaderFieldsPanel* header_ = nullptr;
    QLineEdit* subtotal_ = nullptr;
    QLineEdit* descuento_ = nullptr;
    QLineEdit* iva_ = nullptr;
    QLineEdit* neto_ = nullptr;
    QLabel* thirdParty_ = nullptr;
    QLineEdit* retention_ = nullptr;
    QCheckBox* barcodes_ = nullptr;
    QLabel* balanceStatus_ = nullptr;
    QLabel* conversionStatus_ = nullptr;
    double subtotalBefore_ = 0;
    bool moving_ = false;
};

} // namespace movements
