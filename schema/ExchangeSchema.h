#pragma once
// The versioned scripts of the exchange database (schema/exchange/NNN_name.sql), through which head
// office and the branches pass orders and movements, and how to tell one from any other database.

#include "platform/db/SchemaUpgrader.h"

#include <QStringList>
#include <vector>

namespace schema {

inline const QString kExchangeVersionTable = QStringLiteral("INTERCAMBIO_SCHEMA_VERSION");

std::vector<db::SchemaScript> exchangeScripts();
db::SchemaUpgrader exchangeUpgrader();

// The tables an exchange database carries, named and laid out as the inventory's.
QStringList exchangeTables();

// What an existing database is, as far as using or making an exchange database of it goes.
enum class ExchangeKind {
    Empty,     // no tables: may become an exchange database
    Exchange,  // carries the exchange's version table
    Inventory, // an inventory database
    Ledger,    // a stand-in ledger or the accounting product's ledger
    Other,     // tables of something else
};
ExchangeKind exchangeKind(db::Session& session);

} // namespace schema
