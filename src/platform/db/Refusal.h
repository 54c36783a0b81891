#pragma once
// The one way a rule says no: a Spanish text for the user, and for a refusal by the database the
// DbError behind it (engine text, SQL code, statement) for whoever needs to find the cause. Windows
// show any refusal through ui::guard; the command line prints its text. A fault of the program is not
// a refusal: it stays a plain exception and is reported as an internal error.

#include "platform/db/DbError.h"

#include <QString>
#include <optional>
#include <stdexcept>

namespace db {

class Refusal : public std::runtime_error {
  public:
    // How a window shows it: most refusals are errors; a line the rules refuse is a warning.
    enum class Severity { Error, Warning };

    explicit Refusal(const QString& text, Severity severity = Severity::Error);
    // The database's own refusal, shown as DbError::userText: Spanish, with the engine's words as detail.
    explicit Refusal(const DbError& error);

    const QString& text() const { return text_; }
    Severity severity() const { return severity_; }
    const std::optional<DbError>& dbError() const { return dbError_; }

  private:
    QString text_;
    Severity severity_;
    std::optional<DbError> dbError_;
};

} // namespace db
