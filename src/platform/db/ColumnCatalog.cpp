/*
 * Describes a table's or a query's columns by reading the engine's system tables. ofTable joins
 * each relation field with its domain to get the value type, length, integer width, nullability,
 * blob and computed flags, in column order. ofQuery takes only names from a statement. primaryKey
 * lists the key columns in index order. find looks a column up by name, ignoring case.
 */
#include "platform/db/ColumnCatalog.h"

#include "platform/db/Row.h"
#include "platform/db/Session.h"
#include "platform/db/Statement.h"

#include <stdexcept>

namespace db {

namespace {

// The type rows carry for a column, so that searches and cleared fields can be brought to it before
// they reach the engine. The codes are RDB$FIELD_TYPE's: 7 SMALLINT, 8 INTEGER, 16 BIGINT, 10 FLOAT,
// 27 DOUBLE, 12 DATE, 13 TIME, 35 TIMESTAMP, 14 CHAR, 37 VARCHAR, 261 BLOB, 23 BOOLEAN; character
// set 1 is OCTETS. Scaled integers (NUMERIC, DECIMAL) come back as doubles.
QMetaType::Type valueType(int fieldType, int subType, int scale, int charsetId) {
    switch (fieldType) {
    case 7:
    case 8:
        // A scale below 0 marks a scaled integer: NUMERIC(9,2) is stored as INTEGER with scale -2
        // and comes back as Double.
        return scale < 0 ? QMetaType::Double : QMetaType::Int;
    case 16:
        return scale < 0 ? QMetaType::Double : QMetaType::LongLong;
    case 10:
    case 27:
        return QMetaType::Double;
    case 12:
        return QMetaType::QDate;
    case 13:
        return QMetaType::QTime;
    case 35:
        return QMetaType::QDateTime;
    case 14:
    case 37:
        return charsetId == 1 ? QMetaType::QByteArray : QMetaType::QString;
    case 261:
        // Sub-type 1 is a text blob; every other sub-type is read as bytes.
        return subType == 1 ? QMetaType::QString : QMetaType::QByteArray;
    case 23:
        return QMetaType::Bool;
    default:
        return QMetaType::UnknownType;
    }
}

} // namespace

ColumnCatalog ColumnCatalog::ofTable(Session& session, const QString& table) {
    const QString sql = QStringLiteral(
        "SELECT RF.RDB$FIELD_NAME, F.RDB$FIELD_TYPE, F.RDB$FIELD_SUB_TYPE, F.RDB$FIELD_SCALE, "
        "F.RDB$CHARACTER_LENGTH, F.RDB$CHARACTER_SET_ID, COALESCE(RF.RDB$NULL_FLAG, F.RDB$NULL_FLAG, 0), "
        "IIF(F.RDB$COMPUTED_BLR IS NULL, 0, 1) "
        "FROM RDB$RELATION_FIELDS RF JOIN RDB$FIELDS F ON F.RDB$FIELD_NAME = RF.RDB$FIELD_SOURCE "
        "WHERE RF.RDB$RELATION_NAME = ? ORDER BY RF.RDB$FIELD_POSITION");
    QString name = table;
    auto fields = session.all(sql, {name});
    // Unquoted names are stored uppercased, so "productos" finds nothing and the retry with
    // "PRODUCTOS" does. name keeps whichever form matched and becomes catalog.table.
    if (fields.empty()) fields = session.all(sql, {name = table.toUpper()});
    if (fields.empty()) throw std::invalid_argument("no table " + table.toStdString());
    ColumnCatalog catalog;
    catalog.table = name;
    for (const Row& f : fields) {
        DatasetColumn c;
        c.name = f.at(0).toString();
        c.type = valueType(f.at(1).toInt(), f.at(2).toInt(), f.at(3).toInt(), f.at(5).toInt());
        c.length = f.at(4).toInt();
        // Integer width is only set for unscaled integers: SMALLINT 2, INTEGER 4, BIGINT 8, and
        // any other type 0.
        if (f.at(3).toInt() == 0) {
            const int fieldType = f.at(1).toInt();
            c.integerBytes = fieldType == 7 ? 2 : fieldType == 8 ? 4 : fieldType == 16 ? 8 : 0;
        }
        // The column's own NOT NULL flag is taken before its domain's; with neither set, the
        // COALESCE gives 0 and the column is nullable.
        c.nullable = f.at(6).toInt() == 0;
        c.blob = f.at(1).toInt() == 261;
        c.computed = f.at(7).toInt() != 0;
        catalog.columns.push_back(c);
    }
    return catalog;
}

ColumnCatalog ColumnCatalog::ofQuery(Session& session, const QString& sql) {
    ColumnCatalog catalog;
    Statement probe(session, sql);
    // Only names are filled in; type, length and flags keep DatasetColumn's defaults, and table
    // stays empty.
    for (const QString& n : probe.columnNames()) {
        DatasetColumn c;
        c.name = n;
        catalog.columns.push_back(c);
    }
    return catalog;
}

QStringList ColumnCatalog::primaryKey(Session& session, const QString& table) {
    QStringList key;
    // Unlike ofTable, the name is not retried uppercased, and a table without a primary key gives
    // an empty list.
    for (const Row& r :
         session.all(QStringLiteral("SELECT S.RDB$FIELD_NAME FROM RDB$RELATION_CONSTRAINTS C "
                                    "JOIN RDB$INDEX_SEGMENTS S ON S.RDB$INDEX_NAME = C.RDB$INDEX_NAME "
                                    "WHERE C.RDB$RELATION_NAME = ? AND "
                                    "C.RDB$CONSTRAINT_TYPE = 'PRIMARY KEY' "
                                    "ORDER BY S.RDB$FIELD_POSITION"),
                     {table}))
        key << r.at(0).toString();
    return key;
}

const DatasetColumn* ColumnCatalog::find(const QString& name) const {
    // The returned pointer points into columns, so adding to columns can invalidate it.
    for (const DatasetColumn& c : columns)
        if (c.name.compare(name, Qt::CaseInsensitive) == 0) return &c;
    return nullptr;
}

} // namespace db
