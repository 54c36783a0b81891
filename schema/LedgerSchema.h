#pragma once
// The versioned scripts of the stand-in ledger (schema/ledger/NNN_name.sql), whose version is kept in
// a table of its own, and how to tell a stand-in ledger from an inventory database or a real ledger.

#include "platform/db/SchemaUpgrader.h"

#include <vector>

namespace schema {

inline const QString kLedgerVersionTable = QStringLiteral("LEDGER_SCHEMA_VERSION");

std::vector<db::SchemaScript> ledgerScripts();
db::SchemaUpgrader ledgerUpgrader();

// What an existing database is, as far as making a stand-in ledger of it goes.
enum class LedgerKind {
    Empty,     // no tables of either kind: may become a stand-in ledger
    StandIn,   // a stand-in ledger (it has the ledger's version table)
    Inventory, // an inventory database
    Real,      // the accounting product's own ledger: voucher tables without the stand-in's version
};
LedgerKind ledgerKind(db::Session& session);

} // namespace schema
