#pragma once
// The automatic posting window ("Contabilización Automatica"): posts the requested document into the
// ledger while it is created, then shows the voucher written (header, lines, totals with "Ok!" or
// "(Revisar!)") and prints it. For a cash sale it offers the cash receipt; when the ledger cannot be
// reached it says so and opens empty.

#include "accounting/PostingPlan.h"
#include "movements/DocumentCompletion.h"
#include "platform/ui/WindowContext.h"

#include <QDate>
#include <QDialog>
#include <functional>

class QLabel;
class QStatusBar;
class QTableWidget;

namespace db {
class Session;
}
namespace report {
class ReportData;
}

namespace accounting {

struct PostingWindowOptions {
    QDate today = QDate::currentDate(); // the date the debit-note rule compares with
    // Shows a prepared voucher printout; the print preview unless a test replaces it.
    std::function<void(const report::ReportData&, QWidget*)> preview = {};
};

class TFrmMovimientoBodegaAsiento : public QDialog {
    Q_OBJECT

  public:
    static inline const QString kCaption = QStringLiteral("Contabilización Automatica");
    static inline const QString kNoLedger = QStringLiteral("No Existe Conexción con Contabilidad");

    using Options = PostingWindowOptions;

    TFrmMovimientoBodegaAsiento(const ui::WindowContext& context, const movements::PostingRequest& request,
                                QWidget* parent = nullptr, Options options = {});

    const PostingPlan& plan() const { return plan_; }

  private:
    void post(const movements::PostingRequest& request);
    void offerReceipt(db::Session& ledger, const ReceiptOffer& offer);
    void showVoucher(const Voucher& voucher);
    void print(const VoucherKey& key);
    void progress(const QString& text);

    ui::WindowContext context_;
    Options options_;
    PostingPlan plan_;
    db::Session* ledger_ = nullptr;
    QLabel* company_;
    QLabel* type_;
    QLabel* number_;
    QLabel* date_;
    QLabel* ledgerCompany_;
    QTableWidget* grid_;
    QLabel* totals_;
    QStatusBar* status_;
    QLabel* statusText_;
};

} // namespace accounting
