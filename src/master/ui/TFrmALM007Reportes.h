#pragma once
// "Excel Movimiento", opened with "&Impresiones" from the item window: the chosen item columns shown
// ("Validar") and copied into a sheet with the sale prices ("Copiar a Excel"), and the two printed
// item lists by group ("&Grupo") and by item ("&Producto") over a range of item numbers.

#include "master/ItemSelection.h"
#include "platform/ui/WindowContext.h"

#include <QDialog>
#include <functional>
#include <memory>
#include <vector>

class QCheckBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QStandardItemModel;
class QTableView;

namespace report {
class ReportData;
}
namespace sheet {
class Workbook;
}

namespace master {

class TFrmALM007Reportes : public QDialog {
    Q_OBJECT
  public:
    using Output = std::function<void(std::shared_ptr<const report::ReportData>, QWidget*)>;
    using ShowSheet = std::function<void(sheet::Workbook&)>;

    TFrmALM007Reportes(const ui::WindowContext& context, QWidget* parent = nullptr, Output output = {},
                       ShowSheet show = {});

    void validate();
    void copyToSheet();
    void print(bool byGroup);
    const ItemSelectionResult& selection() const { return selection_; }

  private:
    bool range(qint64& from, qint64& to);

    ui::WindowContext context_;
    Output output_;
    ShowSheet show_;
    std::vector<QCheckBox*> boxes_;
    QCheckBox* prices_;
    QLineEdit* from_;
    QLineEdit* to_;
    QRadioButton* alphabetic_;
    QStandardItemModel* model_;
    QTableView* grid_;
    QLabel* status_;
    ItemSelectionResult selection_;
    bool validated_ = false;
};

} // namespace master
