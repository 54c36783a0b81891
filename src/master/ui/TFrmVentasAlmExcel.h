#pragma once
// "Excel Movimiento", opened with "..." from the item window: a document type's movements of a
// company between two days copied into a sheet ("Copiar ") or shown ("Validar"), and a sheet's rows
// loaded as the lines of a new document ("Inventario") or as third parties ("Terceros"), checked
// first and written all together or not at all.

#include "master/SheetBridge.h"
#include "platform/ui/WindowContext.h"

#include <QDialog>
#include <functional>

class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QTableWidget;

namespace sheet {
class Workbook;
}

namespace master {

class TFrmVentasAlmExcel : public QDialog {
    Q_OBJECT
  public:
    // Where a sheet to load comes from (a file chooser by default) and how a finished sheet is shown.
    using ChooseFile = std::function<QString(QWidget*)>;
    using ShowSheet = std::function<void(sheet::Workbook&, const QString& name)>;

    TFrmVentasAlmExcel(const ui::WindowContext& context, QWidget* parent = nullptr, ChooseFile choose = {},
                       ShowSheet show = {});

    void copyMovements();
    void validate();
    void loadInventory();
    void loadItems();
    void loadThirdParties();

  private:
    void finish(const sheet::XlsxReader& book, const LoadResult& result, int column, const QString& done);

    ui::WindowContext context_;
    ChooseFile choose_;
    ShowSheet show_;
    QComboBox* company_;
    QComboBox* type_;
    QDateEdit* from_;
    QDateEdit* to_;
    QLineEdit* firstRow_;
    QLineEdit* lastRow_;
    QLineEdit* document_;
    QLineEdit* warehouse_;
    QLineEdit* party_;
    QDateEdit* date_;
    QTableWidget* grid_;
    QLabel* status_;
};

} // namespace master
