#pragma once
// Program 101, "Presupuesto Inicial": the materials budget of a year is set up here. First the year
// is confirmed; then, for a company, the kind of period is chosen (which builds the calendar), the
// calendar's fortnights, months and quarters are completed, lines are created per cost centre and
// item and given quantities, and the year is valued with the quarterly increases of each group.

#include "budget/ui/BudgetServices.h"
#include "platform/ui/WindowContext.h"

#include <QDialog>
#include <QVariant>
#include <optional>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QSpinBox;
class QStackedWidget;
class QTabWidget;
class QTableView;

namespace db {
class Dataset;
class DatasetModel;
} // namespace db

namespace budget {

class BudgetGridModel;

class TFrmPRE001 : public QDialog {
    Q_OBJECT
  public:
    TFrmPRE001(const ui::WindowContext& context, BudgetServices services, QWidget* parent = nullptr);
    ~TFrmPRE001() override;

    // The company and year the window works on (empty company before one is chosen).
    BudgetYear shown() const { return {empresa_, year_}; }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QWidget* buildYearStep();
    QWidget* buildPlanTab();
    QWidget* buildControlTab();
    QWidget* buildBudgetTab();
    QWidget* buildCreateTab();
    QWidget* buildQuantitiesTab();
    QWidget* buildValuationTab();
    QWidget* buildDeleteTab();

    void confirmYear();
    void chooseCompany(int index);
    void continuePlan();
    void planReady(bool ready);
    void loadCalendar();
    std::optional<QVariant> typeCalendar(int row, int column, const QString& typed);

    void createLines();
    void search();
    void showBudgetOf(const QString& centroCosto, const QString& codigo);
    void loadLines();
    void refreshTotal();
    std::optional<QVariant> typeQuantity(int row, const QString& typed);

    void loadIncreases();
    void addIncrease();
    void removeIncrease();
    std::optional<QVariant> typeIncrease(int row, const QString& typed);
    void value();

    void deleteLines();
    void reportsChosen();

    ui::WindowContext context_;
    BudgetServices services_;
    QString empresa_;
    int year_ = 0;
    QString centro_; // the cost centre and item of the periods shown on "Presupuestar"
    QString codigo_;

    QGroupBox* yearStep_ = nullptr;
    QSpinBox* yearEdit_ = nullptr;
    QGroupBox* budgetBox_ = nullptr;
    QLabel* companyName_ = nullptr;
    QTabWidget* tabs_ = nullptr;
    QTabWidget* budgetTabs_ = nullptr;
    QWidget* reportsPage_ = nullptr;

    QLineEdit* planYear_ = nullptr;
    QComboBox* companies_ = nullptr;
    QGroupBox* kindBox_ = nullptr;
    QButtonGroup* kinds_ = nullptr;

    BudgetGridModel* calendar_ = nullptr;

    db::Dataset* base_ = nullptr;
    db::DatasetModel* baseModel_ = nullptr;
    QTableView* baseList_ = nullptr;
    QTableView* baseSearchList_ = nullptr;

    QWidget* createPage_ = nullptr;
    QLineEdit* createCentre_ = nullptr;
    QLineEdit* createItem_ = nullptr;
    db::Dataset* centres_ = nullptr;
    db::DatasetModel* centresModel_ = nullptr;
    QTableView* centresList_ = nullptr;
    db::Dataset* items_ = nullptr;
    db::DatasetModel* itemsModel_ = nullptr;
    QTableView* itemsList_ = nullptr;

    QWidget* quantitiesPage_ = nullptr;
    QLineEdit* searchCentre_ = nullptr;
    QLineEdit* searchItem_ = nullptr;
    BudgetGridModel* lines_ = nullptr;
    QTableView* linesGrid_ = nullptr;
    QLabel* total_ = nullptr;

    BudgetGridModel* increases_ = nullptr;
    QStackedWidget* valuationStack_ = nullptr;
    QTableView* increasesGrid_ = nullptr;
    db::Dataset* valuing_ = nullptr;
    QTableView* valuingGrid_ = nullptr;
    QCheckBox* updatePrices_ = nullptr;

    QLineEdit* deleteCentre_ = nullptr;
    QLineEdit* deleteItem_ = nullptr;
};

} // namespace budget
