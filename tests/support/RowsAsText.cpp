/*
 * Flattens a query's result into one string per row, its values joined by '|' in column order, for
 * comparing rows as text.
 */
#include "support/RowsAsText.h"

#include "platform/db/Row.h"

namespace test {

QStringList rowsAsText(db::Session& session, const QString& sql) {
    QStringList out;
    for (const db::Row& row : session.all(sql)) {
        QStringList values;
        for (const QVariant& v : row.values())
            values << v.toString();
        out << values.join(QLatin1Char('|'));
    }
    return out;
}

} // namespace test
