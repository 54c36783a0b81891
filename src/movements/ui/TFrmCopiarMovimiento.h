#pragma once
// Program 801, "Copiar Datos": purchase orders with their master rows sent to or received from the
// exchange database, warehouse documents sent or received, and the exchange's documents emptied.
// After each operation the window lists what was copied and what was left out.

#include "movements/MovementExchange.h"
#include "platform/ui/WindowContext.h"

#include <QDialog>
#include <functional>
#include <memory>

class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QTabWidget;

namespace db {
class Session;
}
namespace report {
class ReportData;
}

namespace movements {

class TFrmCopiarMovimiento : public QDialog {
    Q_OBJECT
  public:
    // Opens the exchange database for one operation; throws db::DbError when it cannot.
    using ExchangeOpener = std::function<std::unique_ptr<db::Session>()>;

    // Shows the listing of the orders sent; the print preview unless a test says otherwise.
    using ListingShower = std::function<void(std::shared_ptr<const report::ReportData>, QWidget*)>;

    TFrmCopiarMovimiento(const ui::WindowContext& context, ExchangeOpener openExchange,
                         QWidget* parent = nullptr, ListingShower showListing = {});

    // What the last operation copied and skipped, as listed in the window.
    QString outcome() const;

    void sendOrders();
    void receiveOrders();
    void sendMovements();
    void receiveMovements();
    void clearMovements();

  private:
    // Runs one operation on a freshly opened exchange; nothing when it cannot be opened. `range` checks
    // the numbers before the exchange is opened.
    void withExchange(bool range, const std::function<void(db::Session&)>& work);
    ExchangeRange range(const QString& documento = {}) const;
    void list(const ExchangeResult& result);

    ui::WindowContext context_;
    ExchangeOpener openExchange_;
    ListingShower showListing_;
    QComboBox* company_;
    QLineEdit* first_;
    QLineEdit* last_;
    QComboBox* type_;
    QTabWidget* tabs_;
    QPlainTextEdit* outcome_;
};

} // namespace movements
