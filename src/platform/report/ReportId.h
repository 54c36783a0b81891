#pragma once
// The name of a registered report as the code refers to it. Each is declared once, beside the
// declaration that registers it, and windows name their reports by these constants; a window whose
// report is not in the registry it was given refuses to be built, so the fault shows at once in the
// window tests instead of when a user prints.

#include <QString>

namespace report {

class ReportId {
  public:
    constexpr ReportId() = default;
    constexpr explicit ReportId(const char* name) : name_(name) {}

    bool isNull() const { return name_ == nullptr || *name_ == '\0'; }
    QString name() const { return QString::fromLatin1(name_); }
    friend bool operator==(const ReportId& a, const ReportId& b) { return a.name() == b.name(); }

  private:
    const char* name_ = nullptr;
};

} // namespace report
