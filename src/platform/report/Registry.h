#pragma once
// Every report declaration by its stable name, so the command line, the report hub and the windows
// find a report and its parameters without knowing where it was declared. The programs build one
// registry at start-up and hand it to whatever prints.

#include "platform/report/ReportDefinition.h"
#include "platform/report/ReportId.h"

#include <QStringList>
#include <map>
#include <memory>

namespace report {

class Registry {
  public:
    // Throws std::logic_error when a report of the same name is already there: two declarations
    // under one name would make one of them unreachable.
    void add(ReportDefinition definition);
    // nullptr when there is no report of that name.
    std::shared_ptr<const ReportDefinition> find(const QString& name) const;
    std::shared_ptr<const ReportDefinition> find(const ReportId& id) const { return find(id.name()); }
    QStringList names() const; // sorted

  private:
    std::map<QString, std::shared_ptr<const ReportDefinition>> reports_;
};

} // namespace report
