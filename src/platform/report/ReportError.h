#pragma once
// A report that cannot be prepared or written: a missing or bad parameter, a declaration that names a
// value nobody gives, a file that cannot be written. The text is Spanish and meant for the user.

#include "platform/db/Refusal.h"

#include <QString>

namespace report {

class ReportError : public db::Refusal {
  public:
    explicit ReportError(const QString& text) : db::Refusal(text) {}
};

// The user stopped the work from the progress indication; nothing was written.
class Cancelled : public ReportError {
  public:
    Cancelled() : ReportError(QStringLiteral("Informe cancelado por el usuario")) {}
};

} // namespace report
