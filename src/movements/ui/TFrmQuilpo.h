#pragma once
// "Carga Archivos De Quilpo": loads the point-of-sale system's sales and receipts files into the chosen
// company and document type, posts each invoice (in the posting window, or quietly with one summary
// when "Mostrar Comprobantes" is cleared), and shows the documents, their lines and payments and the
// lines of the last files, refused lines with their reason.

#include "movements/PosFiles.h"
#include "platform/ui/WindowContext.h"

#include <QDialog>
#include <functional>

class QCheckBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QTabWidget;
class QTableWidget;

namespace db {
class Dataset;
}

namespace movements {

class DocumentServices;
struct PosGrid;

class TFrmQuilpo : public QDialog {
    Q_OBJECT
  public:
    static inline const QString kCaption = QStringLiteral("Carga Archivos De Quilpo");
    // Asks for a file to load under a title; empty when the user cancels. Tests hand a recorded one.
    using ChooseFile = std::function<QString(QWidget* parent, const QString& title)>;

    TFrmQuilpo(const ui::WindowContext& context, DocumentServices& services, const QString& empresa,
               QWidget* parent = nullptr, ChooseFile choose = {});

    QString company() const;
    QString documentType() const;
    db::Dataset& companies() const { return *companies_; }
    db::Dataset& types() const { return *types_; }

    // "Cargar Archivo Ventas" and "Cargar Archivo Recaudo".
    void loadSales();
    void loadReceipts();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void showCompany();
    void showType();
    void showInvoices();
    void showDocument();
    void showFile(QTableWidget* grid, const std::vector<PosFileLine>& lines,
                  const std::vector<PosIssue>& issues);
    void pickSeller();

    ui::WindowContext context_;
    DocumentServices& services_;
    ChooseFile choose_;
    db::Dataset* companies_ = nullptr;
    db::Dataset* types_ = nullptr;
    QLabel* companyName_ = nullptr;
    QLabel* typeName_ = nullptr;
    QDateEdit* fecha_ = nullptr;
    QLineEdit* vendedor_ = nullptr;
    QLineEdit* cargue_ = nullptr;
    QCheckBox* showVouchers_ = nullptr;
    QTabWidget* tabs_ = nullptr;
    QTableWidget* invoices_ = nullptr;
    QTableWidget* lines_ = nullptr;
    QTableWidget* salesFile_ = nullptr;
    QTableWidget* receiptsFile_ = nullptr;
    QTableWidget* payments_ = nullptr;
};

// Fills a read-only grid with the captions and rows of a PosGrid.
void fillGrid(QTableWidget* grid, const PosGrid& data);

} // namespace movements
