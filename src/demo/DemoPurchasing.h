#pragma once
// The demo's budget and requisitions: a valued fortnightly plan for the demo year of the first
// company, and requisitions at each stage of the purchase committee, written through the rules.

#include "demo/DemoModel.h"

namespace db {
class Session;
}

namespace demo {

class DemoPurchasing {
  public:
    static void write(db::Session& session, const model::DemoSet& set);
};

} // namespace demo
