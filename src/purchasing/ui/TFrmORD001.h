#pragma once
// Program 52, "ORDENES DE COMPRA": the orders of the company shown, their header, their lines against
// the requisition they serve, approval ("OK") and print. Who acts is read from the user's authoriser
// record when the window opens; a user without one, or of a type other than '1' and '4', sees the
// caption "Usuario No Autorizado" and the window closes itself.

#include "platform/ui/WindowContext.h"
#include "purchasing/Orders.h"

#include <QDialog>
#include <functional>
#include <memory>
#include <optional>

class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTableWidget;
class QTimer;

namespace report {
class ReportData;
}

namespace purchasing {

// Where a print goes: the output dialog in the program, a recorder in tests.
using OrderOutput = std::function<void(std::shared_ptr<const report::ReportData>, QWidget*)>;

class TFrmORD001 : public QDialog {
    Q_OBJECT
  public:
    static constexpr const char* kCaption = "ORDENES DE COMPRA";

    TFrmORD001(const ui::WindowContext& context, int userCode, QWidget* parent = nullptr,
               OrderOutput output = {});

    // The order shown (0 while a new one is typed or none is shown).
    int numero() const { return numero_; }
    QString empresa() const;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void buildHeaderTab(QWidget* page);
    void buildLinesTab(QWidget* page);
    void moveCompany(int index);
    void refreshList();
    void showOrder(int numero);
    void clearHeader();
    OrderHeader typedHeader() const;
    bool saveHeader();
    void newOrder();
    void deleteOrder();
    void cancel();
    void approve();
    void find();
    void print(int numero, bool save);
    void loadRequisition();
    void fillLines();
    void showTotals();
    void addLine();
    void deleteLine();
    void cellChanged(int row, int column);
    void itemTyped(int row);
    void saveLine(int row);
    void checkRequisition();
    void checkSupplier();
    void tabChanged(int index);

    ui::WindowContext context_;
    Orders orders_;
    OrderLines lines_;
    std::optional<OrderActor> actor_;
    OrderOutput output_;
    std::vector<std::pair<QString, QString>> companies_;
    int company_ = -1;
    QString userName_;
    int numero_ = 0;
    bool filling_ = false;
    bool headerDirty_ = false;

    QLabel* empresaNombre_;
    QTabWidget* tabs_;
    QLabel* numeroLabel_;
    QLineEdit* proveedor_;
    QLabel* proveedorNombre_;
    QDateEdit* fecha_;
    QLineEdit* vendedor_;
    QLineEdit* solicitado_;
    QLineEdit* requisicion_;
    QDateEdit* fechaEntrega_;
    QLineEdit* ccp_;
    QPushButton* ok_;
    QTableWidget* list_;
    QLineEdit* reimprimir_;
    QPushButton* reimprimirButton_;
    QPushButton* buscar_;

    QLabel* numeroDetalle_;
    QLabel* proveedorDetalle_;
    QPushButton* imprimir_;
    QPushButton* carga_;
    QTableWidget* grid_;
    QLabel* subtotal_;
    QLabel* descuento_;
    QLabel* iva_;
    QLineEdit* fletes_;
    QLineEdit* seguros_;
    QLabel* total_;
    QLineEdit* observaciones_;
    QLabel* productoNombre_;
    QTimer* closer_;
};

} // namespace purchasing
