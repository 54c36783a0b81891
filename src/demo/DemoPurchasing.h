#pragma once
// The demo's budget and requisitions: a valued fortnightly plan for the demo year of the first
// company, and requisitions at each stage of the purchase committee, written through the rules; orders
// on three of them: one approved, one half received, one annulled.

#include "demo/DemoModel.h"

#include <vector>

namespace db {
class Session;
}

namespace demo {

class DemoPurchasing {
  public:
    static void write(db::Session& session, const model::DemoSet& set);

  private:
    static void writeOrders(db::Session& session, const model::DemoSet& set,
                            const std::vector<int>& requisitions);
};

} // namespace demo
