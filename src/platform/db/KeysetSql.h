#pragma once
// The SELECTs of a dataset's ordered browse, built as text with their bound values and nothing else:
// every read starts from the ordering values of a row (a keyset) instead of an offset, so a move or a
// page costs the same anywhere in the table. No session: Dataset runs what these build.

#include "platform/db/ColumnCatalog.h"
#include "platform/db/Params.h"

#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>
#include <vector>

namespace db {

// An SQL text and the values of its markers, in marker order.
struct BoundSql {
    QString sql{};
    QVariantList binds{};
};

// Conditions joined with AND, with their values in marker order.
struct SqlConditions {
    QStringList parts{};
    QVariantList binds{};

    void add(const QString& condition, const QVariantList& values = {});
    // " WHERE (a) AND (b)", or nothing when there is no condition.
    QString whereClause() const;
};

// "NAME" with inner quotes doubled: identifiers keep their case and may be reserved words.
QString quotedIdentifier(const QString& identifier);
QString quotedIdentifiers(const QStringList& names);
// "A" = ? AND "B" = ?, for a key or a master-detail link.
QString columnsEqual(const QStringList& columns);

// A filter with "?" or ":NAME" markers as a condition with positional markers and its values. Throws
// std::invalid_argument for a :NAME that `params` lacks.
BoundSql filterCondition(const QString& condition, const Params& params);

// A value typed into a search box, brought to the column's type, and the marker that compares it:
// text is compared as VARCHAR of its own length, so a search longer than a CHAR key finds nothing
// instead of failing on truncation. Nothing when the text cannot be a value of the column (letters
// for a numeric key).
std::optional<QVariant> searchValue(const DatasetColumn& column, const QVariant& value, QString* placeholder);
// `column` equal to a typed search value (IS NULL for an empty one), or nothing when the value cannot
// be one of the column's. Throws std::invalid_argument for a blob column.
std::optional<BoundSql> searchTerm(const DatasetColumn& column, const QVariant& value);

struct KeysetSql {
    enum class Seek { After, AtOrAfter, Before };

    // A quoted table name, or "(query) Q".
    QString source{};
    // The ordering, ascending, ending with the key so that it is total.
    QStringList order{};
    // Per ordering column: whether it may hold NULL, which sorts before every value.
    std::vector<bool> nullable{};
    // What every read keeps to: the filter and the master-detail link.
    SqlConditions base{};

    // The first row in order, or the last.
    BoundSql end(const QStringList& columns, bool last) const;
    // The first row in order that also meets `match` (an exact search).
    BoundSql firstWhere(const QStringList& columns, const BoundSql& match) const;
    // The row nearest to the ordering values `at` (a prefix of the ordering) in the direction of `how`:
    // the first one after (or at or after) them, or the last one before them. `placeholders` replace
    // the "?" of each value (a typed search's CAST).
    BoundSql seek(const QStringList& columns, const QVariantList& at, Seek how,
                  const QStringList& placeholders = {}) const;
    // Up to `limit` rows in order after the ordering values `after`, or from the first row.
    BoundSql page(const QStringList& columns, const QVariantList* after, int limit) const;
    // The row whose key columns hold `key`, within `base` or anywhere in the source.
    BoundSql row(const QStringList& columns, const QStringList& keyColumns, const QVariantList& key,
                 bool withinBase) const;
    BoundSql count() const;

    // The condition of seek() alone: the ordering tuple after / at or after / before `at`.
    BoundSql beyond(const QVariantList& at, Seek how, const QStringList& placeholders = {}) const;

  private:
    BoundSql select(const QStringList& columns, const SqlConditions& where, bool descending, int first) const;
};

} // namespace db
