/*
 * Runs SQL typed into the data console under the console's own transaction rules. run trims the
 * text and refuses transaction control and parameter markers. It then prepares the statement and
 * asks the engine whether it is a SELECT: a SELECT hands back its open cursor, and any other
 * statement returns a message. While writes are allowed, the first statement opens one transaction
 * that later statements share until confirm() or undo() ends it, and setWritable refuses to turn
 * writes off while it is open. tableStatement checks a table name in the system catalogue and
 * builds a quoted SELECT with an optional filter.
 */
#include "console/DataConsole.h"

#include "platform/db/Refusal.h"
#include "platform/db/Session.h"
#include "platform/db/Statement.h"

#include <QRegularExpression>

namespace console {

DataConsole::DataConsole(db::Session& session) : session_(session) {}

DataConsole::~DataConsole() = default;

void DataConsole::setWritable(bool writable) {
    // Only switching writes off is checked; switching them on is always allowed.
    if (!writable && pending())
        throw db::Refusal(QStringLiteral("Hay cambios sin confirmar: use \"Confirmar\" o \"Deshacer\""));
    writable_ = writable;
}

QString DataConsole::transactionLine() const {
    if (!writable_) return kReadOnlyLine;
    return pending() ? kWriteLine + QStringLiteral(" (cambios sin confirmar)") : kWriteLine;
}

// Only one final ";" goes. For example, "SELECT 1;;" becomes "SELECT 1;", which then runs as
// typed.
QString DataConsole::statementText(const QString& typed) {
    QString text = typed.trimmed();
    if (text.endsWith(QLatin1Char(';'))) text.chop(1);
    return text.trimmed();
}

QString DataConsole::affectedText(int rows) {
    return rows == 1 ? QStringLiteral("1 fila afectada") : QStringLiteral("%1 filas afectadas").arg(rows);
}

namespace {

// The first words of a statement, in capitals, past blanks and comments.
QString leadingWords(const QString& text, int words) {
    QString rest = text;
    for (;;) {
        rest = rest.trimmed();
        if (rest.startsWith(QLatin1String("--"))) {
            const qsizetype end = rest.indexOf(QLatin1Char('\n'));
            rest = end < 0 ? QString() : rest.mid(end + 1);
        } else if (rest.startsWith(QLatin1String("/*"))) {
            const qsizetype end = rest.indexOf(QLatin1String("*/"));
            rest = end < 0 ? QString() : rest.mid(end + 2);
        } else {
            break;
        }
    }
    return rest.section(QRegularExpression(QStringLiteral("\\s+")), 0, words - 1).toUpper();
}

} // namespace

DataConsole::Outcome DataConsole::run(const QString& typed) {
    const QString text = statementText(typed);
    if (text.isEmpty()) throw db::Refusal(QStringLiteral("Escriba una sentencia SQL"));
    const QString first = leadingWords(text, 1);
    // SAVEPOINT and RELEASE are refused with the same message.
    if (first == QLatin1String("COMMIT") || first == QLatin1String("ROLLBACK") ||
        leadingWords(text, 2) == QLatin1String("SET TRANSACTION") || first == QLatin1String("SAVEPOINT") ||
        first == QLatin1String("RELEASE"))
        throw db::Refusal(QStringLiteral("La consola no acepta COMMIT, ROLLBACK ni SET TRANSACTION: use "
                                         "\"Confirmar\" o \"Deshacer\""));
    auto statement = std::make_unique<db::Statement>(session_, text);
    // Preparing before anything runs lets both the marker count and the statement kind come from
    // the engine.
    if (statement->parameterCount() > 0)
        throw db::Refusal(
            QStringLiteral("La sentencia tiene parámetros (\"?\" o \":NOMBRE\"): escriba los valores"));
    // The engine says what the prepared statement is: only a SELECT runs read-only, in a read-only
    // transaction of its own (the engine refuses a write made by a procedure it calls).
    const bool select = statement->isSelect();
    if (!select && !writable_) throw db::Refusal(kReadOnly);
    // Allowed to write, every statement runs in the one transaction that waits for "Confirmar".
    if (writable_ && !transaction_) transaction_ = std::make_unique<db::Transaction>(session_);
    Outcome out;
    const int affected = statement->execute();
    // The SELECT's cursor is returned unread.
    if (select) {
        out.cursor = std::move(statement);
        return out;
    }
    // Only the leading word decides whether an affected-rows count is reported. Any other
    // statement, EXECUTE PROCEDURE among them, gets a plain message, and affected stays -1.
    if (first == QLatin1String("INSERT") || first == QLatin1String("UPDATE") ||
        first == QLatin1String("DELETE") || first == QLatin1String("MERGE")) {
        out.affected = affected;
        out.message = affectedText(affected);
    } else {
        out.message = QStringLiteral("Sentencia ejecutada");
    }
    return out;
}

QString DataConsole::tableStatement(const QString& table, const QString& filter) {
    const QString typed = table.trimmed();
    QString name;
    // The name is tried as typed first, then in capitals, and the catalogue's answer is trimmed
    // before use.
    for (const QString& candidate : {typed, typed.toUpper()}) {
        const QVariant found = session_.scalar(
            QStringLiteral("SELECT TRIM(RDB$RELATION_NAME) FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = ?"),
            {candidate});
        if (found.isValid()) {
            name = found.toString();
            break;
        }
    }
    if (name.isEmpty() || typed.isEmpty())
        throw db::Refusal(QStringLiteral("La tabla \"%1\" no está en la base de datos").arg(typed));
    // Any double quote in the name is doubled inside the quoted identifier.
    QString sql = QStringLiteral("SELECT * FROM \"%1\"")
                      .arg(QString(name).replace(QLatin1Char('"'), QStringLiteral("\"\"")));
    const QString where = statementText(filter);
    // The filter is appended as typed, after its own trim and removal of a final ";".
    if (!where.isEmpty()) sql += QStringLiteral(" WHERE ") + where;
    return sql;
}

void DataConsole::confirm() {
    if (!transaction_) return;
    // The pointer is moved out before commit, so pending() is false afterwards even if the commit
    // throws.
    auto tx = std::move(transaction_);
    tx->commit();
}

void DataConsole::undo() {
    if (!transaction_) return;
    // As in confirm(), the pointer is moved out first, so pending() is false even if the rollback
    // throws.
    auto tx = std::move(transaction_);
    tx->rollback();
}

} // namespace console
