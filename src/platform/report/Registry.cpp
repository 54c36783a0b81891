/*
 * Holds each declaration once in a std::map keyed by name, so names() follows the map's key order
 * and find() returns the shared declaration or null.
 */
#include "platform/report/Registry.h"

#include <stdexcept>

namespace report {

void Registry::add(ReportDefinition definition) {
    // The name is copied first because the definition is moved away when it is stored.
    const QString name = definition.name;
    if (reports_.count(name)) throw std::logic_error("report registered twice: " + name.toStdString());
    reports_[name] = std::make_shared<const ReportDefinition>(std::move(definition));
}

std::shared_ptr<const ReportDefinition> Registry::find(const QString& name) const {
    const auto it = reports_.find(name);
    return it == reports_.end() ? nullptr : it->second;
}

QStringList Registry::names() const {
    QStringList out;
    for (const auto& [name, definition] : reports_)
        out << name;
    return out;
}

} // namespace report
