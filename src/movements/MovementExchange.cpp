/*
 * Copies purchase orders and inventory movements between the local inventory database and a
 * separate exchange database, in either direction. Each public operation compares column layouts
 * first, then works in one transaction on the destination: copyDocuments moves the headers of a
 * number range and the lines of the headers it copied, copyMaster adds master rows whose key the
 * destination lacks, and receiveItems merges items by number and code. Keys are compared as
 * trimmed texts joined by spaces, and each table's copies and skips are counted in an
 * ExchangeResult. Sending orders first empties the exchange's order and master tables; received
 * movements go through a DocumentBatch.
 */
#include "movements/MovementExchange.h"

#include "movements/LineBatch.h"
#include "platform/db/ColumnCatalog.h"
#include "platform/db/Refusal.h"
#include "platform/db/Statement.h"
#include "schema/ExchangeSchema.h"

#include <QHash>
#include <QProcessEnvironment>
#include <QSet>
#include <memory>
#include <stdexcept>

namespace movements {

namespace {

const QString kOrders = QStringLiteral("ORDENCOMPRA");
const QString kOrderLines = QStringLiteral("ORDENCOMPRADETALLE");
const QString kItems = QStringLiteral("PRODUCTOS");
const QString kParties = QStringLiteral("PROVEEDORES");
const QString kGroups = QStringLiteral("GRUPOS");
const QString kSubgroups = QStringLiteral("SUBGRUPOS");
const QString kDocuments = QStringLiteral("MOVIMIENTO");
const QString kDocumentLines = QStringLiteral("MOVIMIENTODETALLE");

// A header table, its lines and the columns that name one document in both.
struct DocumentTables {
    QString header;
    QString lines;
    QStringList key;
};

// Orders are keyed by company and number, movements also by document type; copyDocuments relies on
// those three movement key columns when it hands a header to a batch.
const DocumentTables kOrderTables{kOrders, kOrderLines, {"EMPRESA", "CONSECUTIVO"}};
const DocumentTables kMovementTables{kDocuments, kDocumentLines, {"EMPRESA", "DOCUMENTO", "CONSECUTIVO"}};

// The master tables and their keys, in the order a receiver adds them.
const std::vector<std::pair<QString, QStringList>> kMasters = {
    {kParties, {"NIT"}}, {kGroups, {"GRUPO"}}, {kSubgroups, {"SUBGRUPO"}}};

// The columns a copy writes: every stored column of the source table, by name.
QStringList copiedColumns(db::Session& source, const QString& table) {
    // Computed columns are left out; the rest keep the catalog's order, which every SELECT and
    // INSERT built from this list follows, so row positions line up.
    QStringList names;
    for (const db::DatasetColumn& c : db::ColumnCatalog::ofTable(source, table).columns)
        if (!c.computed) names << c.name;
    return names;
}

QString keyOf(const db::Row& row, const std::vector<int>& positions) {
    // Each value is trimmed, so a value read as '800  ' and one read as '800' both give the key
    // '800'; several key columns are joined by single spaces.
    QStringList parts;
    for (int p : positions)
        parts << row.at(p).toString().trimmed();
    return parts.join(QLatin1Char(' '));
}

std::vector<int> positionsOf(const QStringList& columns, const QStringList& wanted) {
    std::vector<int> positions;
    for (const QString& w : wanted)
        positions.push_back(int(columns.indexOf(w)));
    return positions;
}

// One prepared INSERT of the copied columns, run once per row; `also` are columns after the copied
// ones, given with each row.
class RowInserter {
  public:
    // The placeholder list has one '?' per copied and extra column; three copied columns and one
    // extra give '?, ?, ?, ?'.
    RowInserter(db::Session& destination, const QString& table, const QStringList& columns,
                const QStringList& also = {})
        : insert_(destination, QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                   .arg(table, (columns + also).join(QStringLiteral(", ")),
                                        QStringList(columns.size() + also.size(), QStringLiteral("?"))
                                            .join(QStringLiteral(", ")))) {}
    void add(const db::Row& row, const QVariantList& also = {}) {
        // Binding is by position, so the row must carry the copied columns in the constructor's
        // order, and the extra values follow them.
        for (int i = 0; i < row.size(); ++i)
            insert_.bind(i, row.at(i));
        for (int i = 0; i < also.size(); ++i)
            insert_.bind(row.size() + i, also[i]);
        insert_.execute();
    }

  private:
    db::Statement insert_;
};

// The keys `table` holds in `session` among the rows `where` selects.
QSet<QString> keysIn(db::Session& session, const QString& table, const QStringList& key, const QString& where,
                     const db::Params& params) {
    QSet<QString> keys;
    // The same WHERE text and parameters are run against this session, so only keys inside the
    // range are gathered; an empty `where` reads the whole table.
    db::Statement s(session,
                    QStringLiteral("SELECT %1 FROM %2%3").arg(key.join(QStringLiteral(", ")), table, where));
    s.bind(params);
    s.execute();
    std::vector<int> all;
    // Only the key columns are selected, so their positions are 0 to key size - 1.
    for (int i = 0; i < key.size(); ++i)
        all.push_back(i);
    while (s.next())
        keys.insert(keyOf(s.row(), all));
    return keys;
}

// Every row of a master table missing in the destination is added; the rest are counted as skipped.
ExchangeCount copyMaster(db::Session& source, db::Session& destination, const QString& table,
                         const QStringList& key) {
    ExchangeCount count{table};
    const QStringList columns = copiedColumns(source, table);
    // Keys already present are read once; each copied key joins the set, so a second source row
    // with the same trimmed key is skipped instead of inserted twice.
    QSet<QString> existing = keysIn(destination, table, key, {}, {});
    const std::vector<int> keyAt = positionsOf(columns, key);
    RowInserter insert(destination, table, columns);
    db::Statement read(source,
                       QStringLiteral("SELECT %1 FROM %2").arg(columns.join(QStringLiteral(", ")), table));
    read.execute();
    while (read.next()) {
        const QString k = keyOf(read.row(), keyAt);
        if (existing.contains(k)) {
            ++count.skipped;
            continue;
        }
        insert.add(read.row());
        existing.insert(k);
        ++count.copied;
    }
    return count;
}

QString rangeWhere(const ExchangeRange& range, bool byType, db::Params* params) {
    // BETWEEN includes both ends; parameters are added in placeholder order: company, first
    // number, last number, then the type when it filters.
    QString where = QStringLiteral(" WHERE EMPRESA = ? AND CONSECUTIVO BETWEEN ? AND ?");
    params->add(range.empresa).add(range.desde).add(range.hasta);
    if (byType) {
        where += QStringLiteral(" AND DOCUMENTO = ?");
        params->add(range.documento);
    }
    return where;
}

// The headers of the range and their lines. A header whose key the destination holds is skipped with
// all its lines, and listed; so is a line without a header copied in this run. Movements received into
// an inventory (`asBatch`) are written as one batch of documents: each line takes its header's date and
// the entry totals and stock snapshots are added once for all of them.
void copyDocuments(db::Session& source, db::Session& destination, const DocumentTables& tables,
                   const ExchangeRange& range, bool byType, ExchangeResult& result, bool asBatch = false) {
    db::Params params;
    const QString where = rangeWhere(range, byType, &params);
    ExchangeCount headers{tables.header};
    ExchangeCount lines{tables.lines};
    std::unique_ptr<DocumentBatch> batch;
    if (asBatch) batch = std::make_unique<DocumentBatch>(destination);
    const QString kLineDate = QStringLiteral("FECHAMOVIMIENTO");

    // Destination keys are read with the range filter before anything is written, so a header is
    // skipped only when the destination already held it.
    const QSet<QString> existing = keysIn(destination, tables.header, tables.key, where, params);
    QHash<QString, QVariant> copied; // key of each header copied, and its date
    {
        const QStringList columns = copiedColumns(source, tables.header);
        const std::vector<int> keyAt = positionsOf(columns, tables.key);
        const int dateAt = int(columns.indexOf(QStringLiteral("FECHA")));
        RowInserter insert(destination, tables.header, columns);
        db::Statement read(source, QStringLiteral("SELECT %1 FROM %2%3 ORDER BY %4")
                                       .arg(columns.join(QStringLiteral(", ")), tables.header, where,
                                            tables.key.join(QStringLiteral(", "))));
        read.bind(params);
        read.execute();
        while (read.next()) {
            const db::Row& row = read.row();
            const QString k = keyOf(row, keyAt);
            if (existing.contains(k)) {
                ++headers.skipped;
                result.skippedDocuments << tables.header + QLatin1Char(' ') + k;
                continue;
            }
            insert.add(row);
            // A table without FECHA records an invalid date; the line copy looks headers up in
            // this hash, so only lines of headers inserted in this run are written.
            copied.insert(k, dateAt >= 0 ? row.at(dateAt) : QVariant());
            if (batch)
                batch->add(
                    {row.at(keyAt[0]).toString(), row.at(keyAt[1]).toString(), row.at(keyAt[2]).toInt()});
            ++headers.copied;
        }
    }
    {
        QStringList columns = copiedColumns(source, tables.lines);
        // In a batch the line's own FECHAMOVIMIENTO is dropped from the copied columns and
        // appended as an extra column bound to its header's FECHA, so every line carries its
        // header's date.
        if (batch) columns.removeAll(kLineDate);
        const std::vector<int> keyAt = positionsOf(columns, tables.key);
        RowInserter insert(destination, tables.lines, columns,
                           batch ? QStringList{kLineDate} : QStringList{});
        db::Statement read(source, QStringLiteral("SELECT %1 FROM %2%3 ORDER BY %4, LINEA")
                                       .arg(columns.join(QStringLiteral(", ")), tables.lines, where,
                                            tables.key.join(QStringLiteral(", "))));
        read.bind(params);
        read.execute();
        while (read.next()) {
            const auto header = copied.constFind(keyOf(read.row(), keyAt));
            // A line of a header that was not copied is counted as skipped but, unlike a header,
            // is not added to skippedDocuments.
            if (header == copied.constEnd()) {
                ++lines.skipped;
                continue;
            }
            insert.add(read.row(), batch ? QVariantList{*header} : QVariantList{});
            ++lines.copied;
        }
    }
    // settle runs once, after every header and line of the run is inserted.
    if (batch) batch->settle();
    result.tables.push_back(headers);
    result.tables.push_back(lines);
}

// Items received: a new number is added unless its code belongs to another item; an existing item
// takes the received reference, name and sale price only when its code is the received one too.
ExchangeCount receiveItems(db::Session& exchange, db::Session& local, ExchangeResult& result) {
    struct LocalItem {
        QString codigo;
        QString referencia;
        QString nombre;
        QVariant valorUnidad;
    };
    // Local items are indexed by number and by trimmed code before any exchange row is read; both
    // maps also take each inserted item, so later exchange rows see it.
    QHash<int, LocalItem> items;
    QHash<QString, int> byCode;
    {
        db::Statement s(
            local, QStringLiteral("SELECT PRODUCTO, CODIGO, REFERENCIA, NOMBRE, VALORUNIDAD FROM PRODUCTOS"));
        s.execute();
        while (s.next()) {
            const db::Row& r = s.row();
            items.insert(r.at(0).toInt(),
                         {r.at(1).toString().trimmed(), r.at(2).toString(), r.at(3).toString(), r.at(4)});
            byCode.insert(r.at(1).toString().trimmed(), r.at(0).toInt());
        }
    }
    ExchangeCount count{kItems};
    const QStringList columns = copiedColumns(exchange, kItems);
    const int productoAt = int(columns.indexOf(QStringLiteral("PRODUCTO")));
    const int codigoAt = int(columns.indexOf(QStringLiteral("CODIGO")));
    const int referenciaAt = int(columns.indexOf(QStringLiteral("REFERENCIA")));
    const int nombreAt = int(columns.indexOf(QStringLiteral("NOMBRE")));
    const int valorAt = int(columns.indexOf(QStringLiteral("VALORUNIDAD")));
    RowInserter insert(local, kItems, columns);
    db::Statement update(local,
                         QStringLiteral("UPDATE PRODUCTOS SET REFERENCIA = ?, NOMBRE = ?, VALORUNIDAD = ? "
                                        "WHERE PRODUCTO = ? AND CODIGO = ?"));
    db::Statement read(
        exchange,
        QStringLiteral("SELECT %1 FROM PRODUCTOS ORDER BY PRODUCTO").arg(columns.join(QStringLiteral(", "))));
    read.execute();
    while (read.next()) {
        const db::Row& r = read.row();
        const int producto = r.at(productoAt).toInt();
        const QString codigo = r.at(codigoAt).toString().trimmed();
        const auto found = items.constFind(producto);
        if (found == items.constEnd()) {
            // A new number whose trimmed code a local item already holds is not inserted and is
            // reported with the owner's number.
            const auto owner = byCode.constFind(codigo);
            if (owner != byCode.constEnd()) {
                ++count.skipped;
                result.unchangedItems
                    << QStringLiteral("Producto %1: el código %2 ya es del producto %3; no se copia")
                           .arg(producto)
                           .arg(codigo)
                           .arg(*owner);
                continue;
            }
            insert.add(r);
            items.insert(producto,
                         {codigo, r.at(referenciaAt).toString(), r.at(nombreAt).toString(), r.at(valorAt)});
            byCode.insert(codigo, producto);
            ++count.copied;
            continue;
        }
        // An existing number is always counted as skipped; when its columns differ it is counted
        // as updated as well.
        ++count.skipped;
        if (found->codigo != codigo) {
            result.unchangedItems
                << QStringLiteral("Producto %1: el código local %2 no es el recibido %3; no se actualiza")
                       .arg(producto)
                       .arg(found->codigo, codigo);
            continue;
        }
        // VALORUNIDAD must agree both in being NULL and in value: NULL against 0 counts as a
        // change, 12 against 12.0 does not.
        const bool same = found->referencia == r.at(referenciaAt).toString() &&
                          found->nombre == r.at(nombreAt).toString() &&
                          found->valorUnidad.isValid() == r.at(valorAt).isValid() &&
                          found->valorUnidad.toDouble() == r.at(valorAt).toDouble();
        if (same) continue;
        update.bind(0, r.at(referenciaAt));
        update.bind(1, r.at(nombreAt));
        update.bind(2, r.at(valorAt));
        update.bind(3, producto);
        update.bind(4, r.at(codigoAt));
        update.execute();
        ++count.updated;
    }
    return count;
}

QString databaseName(db::Session& session) {
    // RDB$GET_CONTEXT('SYSTEM', 'DB_NAME') gives Firebird's name of the connected database;
    // checkExchange compares these names to tell whether two connections reach one database.
    return session.scalar(QStringLiteral("SELECT RDB$GET_CONTEXT('SYSTEM', 'DB_NAME') FROM RDB$DATABASE"))
        .toString();
}

int rowsOf(db::Session& session, const QString& table) {
    return session.scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(table)).toInt();
}

} // namespace

static std::vector<ExchangeChoice> choices(db::Session& local, const QString& sql) {
    std::vector<ExchangeChoice> out;
    for (const db::Row& r : local.all(sql))
        out.push_back({r.at(0).toString().trimmed(), r.at(1).toString().trimmed()});
    return out;
}

std::vector<ExchangeChoice> exchangeCompanies(db::Session& local) {
    return choices(local, QStringLiteral("SELECT EMPRESA, NOMBRE FROM EMPRESAS ORDER BY NOMBRE, EMPRESA"));
}

std::vector<ExchangeChoice> exchangeDocumentTypes(db::Session& local) {
    return choices(local,
                   QStringLiteral("SELECT DOCUMENTO, NOMBRE FROM DOCUMENTOS ORDER BY NOMBRE, DOCUMENTO"));
}

db::ConnectionParams exchangeConnection(const db::ConnectionParams& inventory) {
    const auto env = QProcessEnvironment::systemEnvironment();
    db::ConnectionParams p;
    // ALMACEN_INTERCAMBIO names the exchange database outright; without it AlmacenMovimiento is
    // used, prefixed for a remote inventory by the inventory's text up to its first colon:
    // 'srv:/data/inv.fdb' gives 'srv:AlmacenMovimiento'.
    p.database = env.value(QStringLiteral("ALMACEN_INTERCAMBIO"));
    if (p.database.isEmpty()) {
        p.database = QStringLiteral("AlmacenMovimiento");
        if (inventory.isRemote())
            p.database.prepend(inventory.database.left(inventory.database.indexOf(QLatin1Char(':')) + 1));
    }
    p.user = QStringLiteral("ALMACENES");
    // The password comes only from ALMACEN_INTERCAMBIO_CLAVE and is empty when that is unset; the
    // character set follows the inventory connection.
    p.password = env.value(QStringLiteral("ALMACEN_INTERCAMBIO_CLAVE"));
    p.charset = inventory.charset;
    return p;
}

ExchangeRange ExchangeRange::parse(const QString& empresa, const QString& desde, const QString& hasta,
                                   const QString& documento) {
    ExchangeRange range;
    // Texts are trimmed before the checks; desde equal to hasta selects one number, and an empty
    // document type passes here and is refused only by sendMovements.
    range.empresa = empresa.trimmed();
    range.documento = documento.trimmed();
    if (range.empresa.isEmpty()) throw db::Refusal(QStringLiteral("Escoja la compañía"));
    bool ok = false;
    range.desde = desde.trimmed().toInt(&ok);
    if (!ok) throw db::Refusal(QStringLiteral("El Número Inicial debe ser un número entero: %1").arg(desde));
    range.hasta = hasta.trimmed().toInt(&ok);
    if (!ok) throw db::Refusal(QStringLiteral("El Número Final debe ser un número entero: %1").arg(hasta));
    if (range.desde > range.hasta)
        throw db::Refusal(QStringLiteral("El Número Inicial (%1) es mayor que el Número Final (%2)")
                              .arg(range.desde)
                              .arg(range.hasta));
    return range;
}

const ExchangeCount* ExchangeResult::count(const QString& table) const {
    // The first count kept for the table, or nullptr when the result holds none.
    for (const ExchangeCount& c : tables)
        if (c.table == table) return &c;
    return nullptr;
}

void checkExchange(db::Session& local, db::Session& exchange) {
    const QString name = databaseName(exchange);
    // Both the same session object and two sessions reporting one database name are refused, so
    // nothing is copied from a database onto itself.
    if (&local == &exchange || name == databaseName(local))
        throw db::Refusal(
            QStringLiteral("La base de datos de intercambio %1 es la misma base de datos de inventarios")
                .arg(name));
    // Only a schema reported as Exchange passes; an inventory schema gets its own message and any
    // other kind the general one.
    switch (schema::exchangeKind(exchange)) {
    case schema::ExchangeKind::Exchange:
        return;
    case schema::ExchangeKind::Inventory:
        throw db::Refusal(
            QStringLiteral("%1 es una base de datos de inventarios, no una base de datos de intercambio")
                .arg(name));
    default:
        throw db::Refusal(QStringLiteral("%1 no es una base de datos de intercambio").arg(name));
    }
}

void compareTables(db::Session& source, db::Session& destination, const QStringList& tables) {
    for (const QString& table : tables) {
        const db::ColumnCatalog from = db::ColumnCatalog::ofTable(source, table);
        db::ColumnCatalog to;
        try {
            // std::invalid_argument from the destination's catalog is reported as the table
            // missing there.
            to = db::ColumnCatalog::ofTable(destination, table);
        } catch (const std::invalid_argument&) {
            throw db::Refusal(QStringLiteral("La tabla %1 no existe en el destino").arg(table));
        }
        // Only the source's stored columns, the ones a copy writes, are checked; extra destination
        // columns are allowed. Length and integer size may grow but not shrink: a source length of
        // 40 against 30 is refused with '(30, en el origen 40)'.
        for (const db::DatasetColumn& c : from.columns) {
            if (c.computed) continue;
            const db::DatasetColumn* d = to.find(c.name);
            if (!d || d->computed)
                throw db::Refusal(QStringLiteral("La columna %2 de la tabla %1 no existe en el destino")
                                      .arg(table, c.name));
            if (d->type != c.type || d->blob != c.blob)
                throw db::Refusal(QStringLiteral("La columna %2 de la tabla %1 es de otro tipo en el destino")
                                      .arg(table, c.name));
            if (d->length < c.length || d->integerBytes < c.integerBytes)
                throw db::Refusal(
                    QStringLiteral("La columna %2 de la tabla %1 es más angosta en el destino (%3, en el "
                                   "origen %4)")
                        .arg(table, c.name)
                        .arg(d->integerBytes ? d->integerBytes : d->length)
                        .arg(c.integerBytes ? c.integerBytes : c.length));
        }
    }
}

MovementExchange::MovementExchange(db::Session& local, db::Session& exchange)
    : local_(local), exchange_(exchange) {
    // The databases are checked once here, so every operation on the object assumes a distinct
    // exchange database.
    checkExchange(local, exchange);
}

ExchangeResult MovementExchange::sendOrders(const ExchangeRange& range) {
    compareTables(local_, exchange_, {kOrders, kOrderLines, kItems, kGroups, kSubgroups, kParties});
    ExchangeResult result;
    db::Transaction tx(exchange_);
    // Every row of the six order and master tables in the exchange is deleted first, lines before
    // headers; with the destination emptied, nothing in the range is skipped as already present.
    for (const PendingDelete& d : ordersToDelete())
        exchange_.execute(QStringLiteral("DELETE FROM %1").arg(d.table));
    // Orders are filtered by company and number only.
    copyDocuments(local_, exchange_, kOrderTables, range, false, result);
    result.tables.push_back(copyMaster(local_, exchange_, kItems, {QStringLiteral("PRODUCTO")}));
    result.tables.push_back(copyMaster(local_, exchange_, kGroups, {QStringLiteral("GRUPO")}));
    result.tables.push_back(copyMaster(local_, exchange_, kSubgroups, {QStringLiteral("SUBGRUPO")}));
    result.tables.push_back(copyMaster(local_, exchange_, kParties, {QStringLiteral("NIT")}));
    tx.commit();
    return result;
}

ExchangeResult MovementExchange::receiveOrders(const ExchangeRange& range) {
    compareTables(exchange_, local_, {kItems, kParties, kGroups, kSubgroups, kOrders, kOrderLines});
    ExchangeResult result;
    db::Transaction tx(local_);
    // Items are merged first and the parties, groups and subgroups added before the orders, so the
    // masters are in place when the order rows are written.
    result.tables.push_back(receiveItems(exchange_, local_, result));
    for (const auto& [table, key] : kMasters)
        result.tables.push_back(copyMaster(exchange_, local_, table, key));
    copyDocuments(exchange_, local_, kOrderTables, range, false, result);
    tx.commit();
    return result;
}

ExchangeResult MovementExchange::sendMovements(const ExchangeRange& range) {
    // Sending movements needs one document type, and exchange headers that already hold a key are
    // kept, not replaced.
    if (range.documento.isEmpty()) throw db::Refusal(QStringLiteral("Escoja el tipo de documento"));
    compareTables(local_, exchange_, {kDocuments, kDocumentLines});
    ExchangeResult result;
    db::Transaction tx(exchange_);
    copyDocuments(local_, exchange_, kMovementTables, range, true, result);
    tx.commit();
    return result;
}

ExchangeResult MovementExchange::receiveMovements(const ExchangeRange& range) {
    compareTables(exchange_, local_, {kDocuments, kDocumentLines});
    ExchangeResult result;
    db::Transaction tx(local_);
    // Received movements take every document type in the range and are written as a batch.
    copyDocuments(exchange_, local_, kMovementTables, range, false, result, true);
    tx.commit();
    return result;
}

std::vector<PendingDelete> MovementExchange::clearMovements(db::Session& exchange) {
    if (schema::exchangeKind(exchange) != schema::ExchangeKind::Exchange)
        throw db::Refusal(
            QStringLiteral("%1 no es una base de datos de intercambio").arg(databaseName(exchange)));
    std::vector<PendingDelete> deleted;
    db::Transaction tx(exchange);
    // Lines are deleted before their headers; each count is what execute returns for its DELETE.
    for (const QString& table : {kDocumentLines, kDocuments})
        deleted.push_back({table, exchange.execute(QStringLiteral("DELETE FROM %1").arg(table))});
    tx.commit();
    return deleted;
}

std::vector<PendingDelete> MovementExchange::ordersToDelete() {
    std::vector<PendingDelete> pending;
    // Only counts rows for the confirmation text; sendOrders deletes these same tables without
    // reading the counts.
    for (const QString& t : {kOrderLines, kOrders, kItems, kParties, kGroups, kSubgroups})
        pending.push_back({t, rowsOf(exchange_, t)});
    return pending;
}

std::vector<PendingDelete> MovementExchange::movementsToDelete(db::Session& exchange) {
    // Unlike clearMovements, this counting does not check the schema kind.
    return {{kDocumentLines, rowsOf(exchange, kDocumentLines)}, {kDocuments, rowsOf(exchange, kDocuments)}};
}

QString MovementExchange::deleteQuestion(const std::vector<PendingDelete>& pending) {
    QStringList lines;
    // One line per table, such as 'MOVIMIENTO: 12 registros', under the question.
    for (const PendingDelete& d : pending)
        lines << QStringLiteral("%1: %2 registros").arg(d.table).arg(d.rows);
    return QStringLiteral("Se borrarán de la base de datos de intercambio:\n%1\n¿Desea continuar?")
        .arg(lines.join(QLatin1Char('\n')));
}

} // namespace movements
