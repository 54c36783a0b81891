#pragma once
// The exchange of rows between an inventory database and the exchange database that head office and
// the branches share: purchase orders with the master rows they name go out from head office and come
// in at a branch, warehouse documents go out from a branch and come in at head office. Rows are copied
// column for column by name; a document or order whose key is already in the destination is skipped
// whole and listed. Each operation is one transaction on the database it writes.

#include "platform/db/ConnectionParams.h"
#include "platform/db/Session.h"

#include <QString>
#include <QStringList>
#include <vector>

namespace movements {

// The company and the range of numbers an operation copies; the document type only when sending
// movements.
struct ExchangeRange {
    QString empresa;
    int desde = 1;
    int hasta = 1;
    QString documento{};

    // The range as typed in the window or given on the command line: whole numbers, first <= last.
    // Refuses (db::Refusal) naming the field at fault.
    static ExchangeRange parse(const QString& empresa, const QString& desde, const QString& hasta,
                               const QString& documento = {});
};

// What one table gave: rows copied, rows skipped because their key was already there, and for the
// items, existing ones brought up to date.
struct ExchangeCount {
    QString table;
    int copied = 0;
    int skipped = 0;
    int updated = 0;
};

struct ExchangeResult {
    std::vector<ExchangeCount> tables;
    // "MOVIMIENTO E D N", "ORDENCOMPRA E N": whole documents left out because the destination has them.
    QStringList skippedDocuments;
    // Items received whose number is there under another code (or whose code is there under another
    // number): listed and left unchanged.
    QStringList unchangedItems;

    const ExchangeCount* count(const QString& table) const;
};

// Rows an operation deletes from the exchange database, by table, in the order it deletes them.
struct PendingDelete {
    QString table;
    int rows = 0;
};

class MovementExchange {
  public:
    // `local` is the workstation's inventory database, `exchange` the shared one. Refuses (db::Refusal)
    // an exchange that is the local database itself or that is not marked as an exchange database,
    // before anything is read or written.
    MovementExchange(db::Session& local, db::Session& exchange);

    // Head office: replaces the exchange's orders and master rows with the range's orders and lines and
    // every item, group, sub-group and third party.
    ExchangeResult sendOrders(const ExchangeRange& range);
    // Branch: adds the exchange's items, third parties, groups and sub-groups that are missing, brings
    // existing items' reference, name and sale price up to date, and adds the range's orders.
    ExchangeResult receiveOrders(const ExchangeRange& range);
    // Branch: adds the range's documents of one type to the exchange.
    ExchangeResult sendMovements(const ExchangeRange& range);
    // Head office: adds the range's documents of every type from the exchange.
    ExchangeResult receiveMovements(const ExchangeRange& range);
    // What sendOrders deletes, for the question asked before it.
    std::vector<PendingDelete> ordersToDelete();

    // Empties an exchange database's documents (lines first); orders and master rows stay. Returns the
    // rows deleted by table. Needs no inventory, but refuses a database not marked as exchange.
    static std::vector<PendingDelete> clearMovements(db::Session& exchange);
    // What clearMovements deletes, for the question asked before it.
    static std::vector<PendingDelete> movementsToDelete(db::Session& exchange);
    // "Se borrarán de la base de datos de intercambio: ...": the question naming what goes.
    static QString deleteQuestion(const std::vector<PendingDelete>& pending);

  private:
    db::Session& local_;
    db::Session& exchange_;
};

// Refuses (db::Refusal) when `exchange` is the database `local` is attached to, or is not an exchange
// database; MovementExchange's constructor asks it.
void checkExchange(db::Session& local, db::Session& exchange);

// Refuses (db::Refusal) naming table and column when `destination` lacks a column `source` has in
// `table`, or holds it in a narrower or different type.
void compareTables(db::Session& source, db::Session& destination, const QStringList& tables);

// What the exchange window offers: companies and document types, code and name, by name.
struct ExchangeChoice {
    QString code;
    QString name;
};
std::vector<ExchangeChoice> exchangeCompanies(db::Session& local);
std::vector<ExchangeChoice> exchangeDocumentTypes(db::Session& local);

// Where a workstation finds the exchange database: ALMACEN_INTERCAMBIO (a file or "host:/path"), else
// the alias AlmacenMovimiento on the inventory's server (or of the embedded engine); user "ALMACENES",
// password ALMACEN_INTERCAMBIO_CLAVE.
db::ConnectionParams exchangeConnection(const db::ConnectionParams& inventory);

} // namespace movements
