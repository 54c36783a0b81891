#pragma once
// What a dataset reads of its source before it reads any row: a table's columns, their types and
// nullability and its primary key from the system tables, or the column names of a query.

#include <QMetaType>
#include <QString>
#include <QStringList>
#include <vector>

namespace db {

class Session;

struct DatasetColumn {
    QString name{};
    QMetaType::Type type = QMetaType::UnknownType; // what values of the column come back as
    int length = 0;                                // characters, for text columns
    int integerBytes = 0; // 2, 4 or 8 for SMALLINT, INTEGER and BIGINT without a scale; 0 otherwise
    bool nullable = true;
    bool blob = false;
    bool computed = false; // COMPUTED BY: read only
};

struct ColumnCatalog {
    // The table's name as the engine knows it; empty for a query.
    QString table{};
    std::vector<DatasetColumn> columns{};

    // The columns of `table` in field position order. The name is tried as written, then in capitals;
    // throws std::invalid_argument when neither names a table.
    static ColumnCatalog ofTable(Session& session, const QString& table);
    // The columns a SELECT returns, by name only.
    static ColumnCatalog ofQuery(Session& session, const QString& sql);
    // The columns of the table's primary key in key order; empty when it has none.
    static QStringList primaryKey(Session& session, const QString& table);

    // Case-insensitive; nullptr when there is no such column.
    const DatasetColumn* find(const QString& name) const;
};

} // namespace db
