#pragma once
// Every subsystem that declares reports registers them through this one list, so the GUI, the
// command line and the golden tests build the same catalogue. A new subsystem adds one line here.

namespace report {
class Registry;
}

namespace reports {

// Adds every declaration of every subsystem to `registry`; throws std::logic_error when two share a
// name.
void registerAll(report::Registry& registry);

} // namespace reports
