#pragma once
// The defaults the summary and slow-mover reports take from the database or the print day when a
// parameter is left empty: the first company by code, the first and last item or cost centre, the
// company's cut-off day and "today" (the print date). A hook fills them in before any query runs.

#include "platform/report/ReportDefinition.h"

#include <QStringList>
#include <utility>

namespace db {
class Session;
}

namespace reports::defaults {

struct Needs {
    bool company = true;         // :EMPRESA empty: the first company by code
    QStringList todayDates = {}; // date parameters that, left empty, take the print day
    bool itemRange = false;      // :PRODUCTOI / :PRODUCTOF empty: the first and last item number
    bool centreRange = false;    // :CENTROI / :CENTROF empty: the first and last cost centre
    bool cutOff = false;         // :FECHACORTE empty: the company's; none at all is refused
};

// The default of a parameter the hook fills in: a null that any parameter type lets through as it is.
QVariant unset();

// The hook that fills what `needs` names, and sets :HOY, the print day, for the queries. Refuses a
// company without a cut-off day with "La empresa no tiene fecha de corte".
report::DataHook hook(Needs needs);

// The first and last item number (0, 0 without items) and cost centre, the windows' defaults.
std::pair<qint64, qint64> itemBounds(db::Session& session);
std::pair<QString, QString> centreBounds(db::Session& session);

} // namespace reports::defaults
