#pragma once
// The budget lines of a company's year (PRESUPUESTO): one per cost centre, item code and period,
// created together for every period of the plan, given quantities period by period, and deleted
// together ("Borrar").

#include <QDate>
#include <QString>
#include <vector>

namespace db {
class Session;
}

namespace budget {

struct BudgetLine {
    QString centroCosto{};
    QString codigo{};
    int item = 0;
    double cantidad = 0;
    double valor = 0;
    QDate inicio{};   // the period's first day in the calendar
    QString unidad{}; // the item's unit
};

// The item a typed number names.
struct BudgetItem {
    int producto = 0;
    QString codigo{};
    QString nombre{};
};

class BudgetLines {
  public:
    // The caption of the sum of one cost centre's and item's quantities in the year.
    static constexpr const char* kTotalCaption = "Total Cantidad  C.c Producto";

    BudgetLines(db::Session& session, QString empresa, int year);

    // Asked before "Borrar": number of lines, cost centre, item code.
    static constexpr const char* kDeleteQuestion =
        "Se borrarán %1 lineas de presupuesto del centro de costos %2 y el producto %3. ¿Desea continuar?";

    // The item of that number; refuses "Producto No existe".
    BudgetItem item(int producto) const;
    // The item of that number or, when there is none, of the next number up (the last item when every
    // number is smaller); refuses "Producto No existe" when there are no items.
    BudgetItem nearestItem(int producto) const;
    // Creates the lines of the cost centre and item for every period of the plan, quantity 0 and value
    // the item's price, in one transaction. Returns false, creating nothing, when the year already has
    // them. Refuses a year without plan, an unknown cost centre or item.
    bool create(const QString& centroCosto, int producto);
    std::vector<BudgetLine> lines(const QString& centroCosto, const QString& codigo) const;
    // Sets the quantities of some periods in one transaction; refuses a period the lines do not have.
    void setQuantities(const QString& centroCosto, const QString& codigo,
                       const std::vector<std::pair<int, double>>& quantityByPeriod);
    // "Total Cantidad  C.c Producto": the sum of the quantities of the cost centre and item in the year.
    double totalQuantity(const QString& centroCosto, const QString& codigo) const;
    // How many lines "Borrar" would delete for the cost centre and item number; refuses an unknown
    // item ("Producto No existe").
    int countForDelete(const QString& centroCosto, int producto) const;
    // "Borrar": deletes every line of the cost centre and item in the year; returns how many.
    int remove(const QString& centroCosto, int producto);

  private:
    db::Session& session_;
    QString empresa_;
    int year_;
};

} // namespace budget
