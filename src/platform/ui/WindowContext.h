#pragma once
// What the composition root hands every window it opens: the inventory database, the ledger
// database (attached on first use) and the catalogue of reports the window prints from. Windows keep
// it by value; the objects it refers to live as long as the program.

#include <functional>

namespace db {
class Session;
}
namespace report {
class Registry;
}

namespace ui {

struct WindowContext {
    db::Session& inventory;
    const report::Registry& reports;
    // Attaches to the ledger on first use; throws db::DbError when it cannot be reached. Empty where
    // nothing of the ledger is needed (tests of inventory windows).
    std::function<db::Session&()> ledger{};
};

} // namespace ui
