#pragma once
// What a window test hands the windows it builds: the test's database and the program's catalogue
// of reports, built once per test binary, with no ledger. Tests that use it link
// almacen_report_catalog.

#include "platform/report/Registry.h"
#include "platform/ui/WindowContext.h"
#include "reports/ReportCatalog.h"

namespace test {

inline const report::Registry& programReports() {
    static const report::Registry registry = [] {
        report::Registry r;
        reports::registerAll(r);
        return r;
    }();
    return registry;
}

inline ui::WindowContext windowContext(db::Session& session) {
    return ui::WindowContext{session, programReports()};
}

} // namespace test
