#pragma once
// The requisition window of one stage of the purchase committee: drawing up ("Requisiciones
// Elaboracion") and the approvals of the resident, the site engineer and the administrative
// director. One window; its stage decides which header fields are open, what "OK" does, which stage
// quantity a line save writes, which navigator buttons it has and whether its print closes the
// requisition. Every read and write goes through purchasing::Requisitions.

#include "platform/ui/WindowContext.h"
#include "purchasing/Authorisers.h"
#include "purchasing/RequisitionChoices.h"
#include "purchasing/Requisitions.h"
#include "purchasing/ui/RequisitionPrint.h"

#include <QDialog>
#include <vector>

class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QTableWidget;
class QTableWidgetItem;
class QToolButton;

namespace purchasing {

class TFrmComiteCompras : public QDialog {
    Q_OBJECT
  public:
    // The grid's columns.
    enum Column {
        ColLinea,
        ColProducto,
        ColNombre,
        ColUnidad,
        ColCantidad,
        ColPrecio,
        ColSubtotal,
        ColCount
    };

    // `userCode` acts at `stage` as `signer`; `userName` heads the prints as who printed them.
    TFrmComiteCompras(const ui::WindowContext& context, Stage stage, int userCode, QString userName,
                      Authoriser signer, QWidget* parent = nullptr,
                      RequisitionOutput output = requisitionOutputDialog());

    // The window's caption and name at each stage.
    static QString caption(Stage stage);
    static QString className(Stage stage);

    Stage stage() const { return stage_; }
    QString empresa() const;
    // The requisition shown; 0 when there is none.
    int numero() const;
    bool inLineMode() const { return lineMode_; }

  private:
    void buildCompanyBar();
    void buildHeader();
    void buildLines();
    void buildButtonBar();

    void moveCompany(int index);
    void reloadNumbers(int keep);
    void moveTo(int index);
    void showRequisition();
    void showLines();
    void showTotals();
    void setLineMode(bool lines);
    RequisitionHeader typedHeader() const;

    bool save();
    void ok();
    void insert();
    void remove();
    void cancel();
    void quickFind(const QString& text);
    void navigated();

    void cellChanged(QTableWidgetItem* item);
    void cellDoubleClicked(int row, int column);
    void writeLine(int row, const LineInput& line);
    void print();
    void budgetPrint();

    ui::WindowContext context_;
    Stage stage_;
    int userCode_;
    QString userName_;
    Authoriser signer_;
    RequisitionOutput output_;
    Requisitions rules_;

    std::vector<RequisitionChoice> companies_;
    int company_ = -1;
    std::vector<int> numbers_;
    int position_ = -1;
    bool inserting_ = false;
    bool lineMode_ = false;
    bool loading_ = false;
    std::vector<RequisitionLine> lines_;

    QGroupBox* companyBar_;
    QLabel* companyName_;
    QGroupBox* header_;
    QLabel* consecutivo_;
    QDateEdit* fecha_;
    QComboBox* centro_;
    QLineEdit* sede_;
    QLineEdit* direccion_;
    QLineEdit* mail_;
    QLineEdit* telefono_;
    QPlainTextEdit* observaciones_;
    QLineEdit* find_;
    QTableWidget* grid_;
    QWidget* bar_;
    QLabel* valorCompra_;
    QLabel* saldo_;
    QLabel* presupuesto_;
};

} // namespace purchasing
