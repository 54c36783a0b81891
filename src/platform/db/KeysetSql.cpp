/*
 * Builds the SQL text and bound values for keyset browsing. Small helpers quote identifiers, join
 * conditions with AND, turn :NAME filters into positional markers and bring typed search values to
 * a column's type. Every KeysetSql read copies `base`, adds its own condition and goes through
 * select, which appends the ORDER BY. seek and page rest on beyond's tuple comparison. Binds are
 * always appended in the order their "?" markers appear in the text.
 */
#include "platform/db/KeysetSql.h"

#include "platform/db/Statement.h"

#include <algorithm>
#include <stdexcept>

namespace db {

namespace {

// An invalid QVariant and a valid but null one both count as NULL.
bool isNull(const QVariant& v) {
    return !v.isValid() || v.isNull();
}

bool isNumeric(QMetaType::Type t) {
    return t == QMetaType::Int || t == QMetaType::LongLong || t == QMetaType::Double;
}

} // namespace

// The parentheses keep an OR inside one condition from mixing with the AND that whereClause joins
// with; values are appended so binds follow the markers as conditions are added.
void SqlConditions::add(const QString& condition, const QVariantList& values) {
    parts << QLatin1Char('(') + condition + QLatin1Char(')');
    binds += values;
}

QString SqlConditions::whereClause() const {
    return parts.isEmpty() ? QString() : QStringLiteral(" WHERE ") + parts.join(" AND ");
}

QString quotedIdentifier(const QString& identifier) {
    QString s = identifier;
    // For example, A"B becomes "A""B".
    s.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + s + QLatin1Char('"');
}

QString quotedIdentifiers(const QStringList& names) {
    QStringList out;
    for (const QString& n : names)
        out << quotedIdentifier(n);
    return out.join(QStringLiteral(", "));
}

QString columnsEqual(const QStringList& columns) {
    QStringList eq;
    for (const QString& c : columns)
        eq << quotedIdentifier(c) + QStringLiteral(" = ?");
    return eq.join(QStringLiteral(" AND "));
}

// Positional values are bound only when the condition has no :NAME marker. Otherwise one named
// value is bound per marker, in the order translateNamedParameters lists them, matched
// case-insensitively, and positional values are ignored.
BoundSql filterCondition(const QString& condition, const Params& params) {
    QStringList markers;
    BoundSql out;
    out.sql = translateNamedParameters(condition, &markers);
    if (markers.isEmpty()) {
        for (const QVariant& v : params.positional())
            out.binds << v;
    }
    for (const QString& marker : markers) {
        const auto& named = params.named();
        const auto it = std::find_if(named.begin(), named.end(), [&](const auto& p) {
            return p.first.compare(marker, Qt::CaseInsensitive) == 0;
        });
        if (it == named.end())
            throw std::invalid_argument("no value for filter parameter :" + marker.toStdString());
        out.binds << it->second;
    }
    return out;
}

std::optional<QVariant> searchValue(const DatasetColumn& c, const QVariant& value, QString* placeholder) {
    *placeholder = QStringLiteral("?");
    if (isNull(value)) return QVariant();
    const bool text = value.typeId() == QMetaType::QString;
    // Numeric text is trimmed and parsed. For an Int column " 42 " gives 42 as LongLong, "4a"
    // gives nothing, and blank text gives NULL, which searchTerm turns into IS NULL.
    if (isNumeric(c.type) && text) {
        const QString s = value.toString().trimmed();
        if (s.isEmpty()) return QVariant();
        bool ok = false;
        QVariant v = c.type == QMetaType::Double ? QVariant(s.toDouble(&ok)) : QVariant(s.toLongLong(&ok));
        if (!ok) return std::nullopt;
        return v;
    }
    // Text typed for a column of unknown type is also compared as text. "ABC" gets CAST(? AS
    // VARCHAR(3)); an empty string still gets VARCHAR(1) because of the lower clamp.
    if (c.type == QMetaType::QString || (text && c.type == QMetaType::UnknownType)) {
        const QString s = value.toString();
        *placeholder = QStringLiteral("CAST(? AS VARCHAR(%1))").arg(std::clamp<qsizetype>(s.size(), 1, 8191));
        return s;
    }
    return value;
}

std::optional<BoundSql> searchTerm(const DatasetColumn& c, const QVariant& value) {
    if (c.blob) throw std::invalid_argument("cannot search a blob column: " + c.name.toStdString());
    QString ph;
    const auto v = searchValue(c, value, &ph);
    if (!v) return std::nullopt;
    if (isNull(*v)) return BoundSql{quotedIdentifier(c.name) + QStringLiteral(" IS NULL"), {}};
    return BoundSql{quotedIdentifier(c.name) + QStringLiteral(" = ") + ph, {*v}};
}

// Each ordering column gets DESC when descending. With order {A, B} and first 1 this reads SELECT
// FIRST 1 ... ORDER BY "A" DESC, "B" DESC. The row count is written into the text, so the binds
// are only the WHERE's.
BoundSql KeysetSql::select(const QStringList& columns, const SqlConditions& where, bool descending,
                           int first) const {
    QStringList by;
    for (const QString& o : order)
        by << quotedIdentifier(o) + (descending ? QStringLiteral(" DESC") : QString());
    return {QStringLiteral("SELECT FIRST %1 %2 FROM %3%4 ORDER BY %5")
                .arg(first)
                .arg(quotedIdentifiers(columns), source, where.whereClause(), by.join(QStringLiteral(", "))),
            where.binds};
}

// The last row is the first one in reversed order.
BoundSql KeysetSql::end(const QStringList& columns, bool last) const {
    return select(columns, base, last, 1);
}

BoundSql KeysetSql::firstWhere(const QStringList& columns, const BoundSql& match) const {
    SqlConditions w = base;
    w.add(match.sql, match.binds);
    return select(columns, w, false, 1);
}

BoundSql KeysetSql::seek(const QStringList& columns, const QVariantList& at, Seek how,
                         const QStringList& placeholders) const {
    const BoundSql cond = beyond(at, how, placeholders);
    SqlConditions w = base;
    w.add(cond.sql, cond.binds);
    // Before reads in descending order, so the single row returned is the nearest one before `at`
    // rather than the table's first.
    return select(columns, w, how == Seek::Before, 1);
}

BoundSql KeysetSql::page(const QStringList& columns, const QVariantList* after, int limit) const {
    SqlConditions w = base;
    if (after) {
        // Strictly after, so the row holding `after` (the previous page's last row) is not read
        // twice.
        const BoundSql cond = beyond(*after, Seek::After);
        w.add(cond.sql, cond.binds);
    }
    return select(columns, w, false, limit);
}

BoundSql KeysetSql::row(const QStringList& columns, const QStringList& keyColumns, const QVariantList& key,
                        bool withinBase) const {
    SqlConditions w;
    if (withinBase) w = base;
    // Without `base` the key is found even where the filter hides it. The condition uses "=", so a
    // NULL key value matches no row.
    w.add(columnsEqual(keyColumns), key);
    return select(columns, w, false, 1);
}

BoundSql KeysetSql::count() const {
    return {QStringLiteral("SELECT COUNT(*) FROM %1%2").arg(source, base.whereClause()), base.binds};
}

// Firebird 3 has no row-value comparison, so (a, b) > (x, y) is spelled (a > x) OR (a = x AND b > y).
// NULL sorts before every value, as in Firebird's ascending order (and after it, descending), so each
// comparison with NULL is written out instead of being left to three-valued logic.
// The leading "a >= x" repeats what the terms imply so that the optimizer can use an index on a.
BoundSql KeysetSql::beyond(const QVariantList& values, Seek how, const QStringList& placeholders) const {
    const bool after = how != Seek::Before;
    const bool inclusive = how == Seek::AtOrAfter;
    const QStringList& cols = order;
    const int k = int(values.size());
    // When there are fewer placeholders than values, the rest fall back to "?".
    auto ph = [&](int i) { return i < placeholders.size() ? placeholders[i] : QStringLiteral("?"); };
    auto eq = [&](int i, QVariantList& b) {
        // "= NULL" is never true, so NULL is tested with IS NULL, and no value is bound for it.
        if (isNull(values[i])) return quotedIdentifier(cols[i]) + QStringLiteral(" IS NULL");
        b << values[i];
        return quotedIdentifier(cols[i]) + QStringLiteral(" = ") + ph(i);
    };
    // Empty when no row can be beyond the value in that direction.
    auto beyondOne = [&](int i, QVariantList& b) -> QString {
        const QString c = quotedIdentifier(cols[i]);
        if (after) {
            // Going forward, every non-null value sorts after NULL. Going back, nothing sorts
            // before NULL, so the empty result drops the term.
            if (isNull(values[i])) return c + QStringLiteral(" IS NOT NULL");
            b << values[i];
            return c + QStringLiteral(" > ") + ph(i);
        }
        if (isNull(values[i])) return {};
        b << values[i];
        // In a nullable column, NULLs sort before every value and so count as less.
        return nullable[size_t(i)] ? QStringLiteral("(%1 < %2 OR %1 IS NULL)").arg(c, ph(i))
                                   : c + QStringLiteral(" < ") + ph(i);
    };

    QStringList terms;
    QVariantList termBinds;
    // Term i holds the first i columns equal and compares column i. With order {A, B}, values {1,
    // 2} and After, this gives ("A" > ?) OR ("A" = ? AND "B" > ?). Only AtOrAfter adds the i == k
    // term with every column equal, meaning the row at the values itself.
    for (int i = 0; i <= k; ++i) {
        if (i == k && !inclusive) break;
        QStringList parts;
        QVariantList b;
        for (int j = 0; j < i; ++j)
            parts << eq(j, b);
        if (i < k) {
            const QString cmp = beyondOne(i, b);
            // b is local to the pass, so a skipped term drops its binds with it.
            if (cmp.isEmpty()) continue;
            parts << cmp;
        }
        terms << QLatin1Char('(') + (parts.isEmpty() ? QStringLiteral("1 = 1") : parts.join(" AND ")) +
                     QLatin1Char(')');
        termBinds += b;
    }
    // No term is possible, for example Before with one NULL value, or After with no values. This
    // condition matches no row.
    if (terms.isEmpty()) return {QStringLiteral("1 = 0"), {}};

    BoundSql out;
    QString lead;
    // The lead is added only for more than one column whose first value is not NULL. It is dropped
    // going back over a nullable first column, because "<=" would exclude the NULLs that sort
    // before. Its bind goes first, like its text: the example above binds 1, 1, 1, 2.
    if (k > 1 && !isNull(values[0])) {
        if (after) {
            lead = quotedIdentifier(cols[0]) + QStringLiteral(" >= ") + ph(0) + QStringLiteral(" AND ");
            out.binds << values[0];
        } else if (!nullable[0]) {
            lead = quotedIdentifier(cols[0]) + QStringLiteral(" <= ") + ph(0) + QStringLiteral(" AND ");
            out.binds << values[0];
        }
    }
    out.binds += termBinds;
    out.sql = lead + QLatin1Char('(') + terms.join(QStringLiteral(" OR ")) + QLatin1Char(')');
    return out;
}

} // namespace db
