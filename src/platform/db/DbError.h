#pragma once
// Error raised by the database layer: carries the engine's own message text, its SQL code, the
// engine's primary error code and the statement that failed. A user is told what it means in Spanish
// with the engine's text as detail (userText); logs and tests read the engine's text itself.

#include <QString>
#include <stdexcept>
#include <vector>

namespace db {

class DbError : public std::runtime_error {
  public:
    DbError(QString engineText, int sqlCode, QString statement, std::vector<long> gdsCodes = {});

    const QString& engineText() const { return engineText_; }
    int sqlCode() const { return sqlCode_; }
    const QString& statement() const { return statement_; }
    const std::vector<long>& gdsCodes() const { return gdsCodes_; }

    bool hasCode(long gds) const;
    // Another transaction holds the row (no-wait lock conflict, update conflict, deadlock).
    bool isLockConflict() const;
    // A primary or unique key already holds the value.
    bool isKeyViolation() const;

    // The Spanish sentence for the errors users meet (a duplicate key, a missing or still used
    // referenced row, a row another user holds, a value too long or too large for its column, a lost
    // connection); empty for any other error.
    QString sentence() const;
    // What a message box shows: the sentence with the engine's text below it as detail, or the
    // engine's text alone when the error has no sentence.
    QString userText() const;
    // The same on one line, for one entry of a list of refused lines.
    QString userLine() const;

  private:
    QString engineText_;
    int sqlCode_;
    QString statement_;
    std::vector<long> gdsCodes_;
};

} // namespace db
