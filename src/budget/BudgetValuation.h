#pragma once
// The valuation of a company's budget year: unit prices from the items, VALOR = unit price x quantity,
// and VALORINCREMENTADO after the compounded quarterly increases of the item's group, rounded half to
// even. Every line is valued or, when anything fails, none is.

#include <QString>
#include <vector>

namespace db {
class Session;
}

namespace budget {

// A group's price increase for a quarter (INCREMENTOS).
struct Increase {
    QString grupo{};
    int trimestre = 0;
    double valor = 0;
};

struct ValuationResult {
    int priced = 0; // lines that took the item's price
    int valued = 0; // lines given an increased value (quantity above 0)
};

class BudgetValuation {
  public:
    static constexpr const char* kDone = "Termino la Valorizaciòn correctamente";

    // updatePrices: "Actualiza Precios de Productos"; without it only lines without a price take the
    // item's.
    static ValuationResult run(db::Session& session, const QString& empresa, int year, bool updatePrices);

    // Creates or replaces a group's increase (percent) for a quarter 1 to 4; refuses an unknown group.
    static void setIncrease(db::Session& session, const QString& grupo, int trimestre, double valor);
    // Every increase, by group and quarter.
    static std::vector<Increase> increases(db::Session& session);
    static void removeIncrease(db::Session& session, const QString& grupo, int trimestre);

    // The unit price after the increases (percent, in quarter order), each applied on the price the
    // earlier ones left.
    static double increasedPrice(double price, const std::vector<double>& increases);
    // Quantity x increased price, rounded to a whole amount with halves to the even neighbour.
    static double increasedValue(double quantity, double price, const std::vector<double>& increases);
};

} // namespace budget
