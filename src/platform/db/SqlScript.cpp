/*
 * Splits a SQL script into single statements at the current terminator, dropping comments and
 * keeping quoted text whole. A SET TERM statement changes the terminator for the rest of the
 * script and is not returned, so PSQL bodies with inner semicolons stay in one piece. For example,
 * "SET TERM ^ ;" followed by a procedure ending in "^" yields that procedure as one statement.
 */
#include "platform/db/SqlScript.h"

#include <QRegularExpression>

namespace db {

QStringList splitSqlScript(const QString& script) {
    QStringList out;
    QString term = QStringLiteral(";");
    QString current;
    const int n = int(script.size());
    static const QRegularExpression setTerm(QStringLiteral("^\\s*SET\\s+TERM\\s+(\\S+)\\s*$"),
                                            QRegularExpression::CaseInsensitiveOption);
    auto flush = [&]() {
        const QString stmt = current.trimmed();
        current.clear();
        if (stmt.isEmpty()) return;
        const auto m = setTerm.match(stmt);
        if (m.hasMatch()) {
            term = m.captured(1);
            return;
        }
        out << stmt;
    };
    for (int i = 0; i < n;) {
        const QChar c = script[i];
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            int j = i + 1;
            // A doubled quote inside a string is an escaped quote, so 'it''s' stays one literal.
            while (j < n && !(script[j] == c && !(j + 1 < n && script[j + 1] == c)))
                j += (script[j] == c) ? 2 : 1;
            current += script.mid(i, j - i + 1);
            i = j + 1;
        } else if (script.mid(i, 2) == QLatin1String("--")) {
            int j = int(script.indexOf(QLatin1Char('\n'), i));
            // A line comment is dropped up to the newline, and the newline itself is kept.
            i = j < 0 ? n : j;
        } else if (script.mid(i, 2) == QLatin1String("/*")) {
            int j = int(script.indexOf(QLatin1String("*/"), i + 2));
            i = j < 0 ? n : j + 2;
        } else if (script.mid(i, term.size()) == term) {
            // flush trims the text gathered so far; if it is a SET TERM, its argument becomes the
            // new terminator.
            flush();
            i += int(term.size());
        } else {
            current += c;
            ++i;
        }
    }
    // Text after the last terminator still becomes a statement.
    flush();
    return out;
}

} // namespace db
