#pragma once
// Creating or upgrading a stand-in ledger for the command line ("create-ledger", "demo"). An
// inventory database or the accounting product's own ledger is refused untouched; a new ledger that
// fails half-way is removed.

#include "platform/db/Session.h"

#include <QString>
#include <QTextStream>
#include <memory>

namespace cli {

struct LedgerOutcome {
    bool created = false;
    int before = 0; // the ledger version found (0: none)
    int after = 0;
    QString refusal; // why nothing was done
};

// With `demoRows`, the demo's account plan, voucher types, cities and (from `inventory`) third parties.
LedgerOutcome makeLedger(const db::ConnectionParams& params, bool demoRows, db::Session* inventory = nullptr);
// An empty stand-in ledger for a benchmark: one left by an earlier run is made anew, anything else
// (an inventory database, the accounting product's ledger) is refused untouched. Null, with the reason
// written to `err`, when refused.
std::unique_ptr<db::Session> freshBenchLedger(const db::ConnectionParams& params, QTextStream& err);
// "Contabilidad creada: ...", "... actualizada ...", "... ya está al día ...".
void tellLedger(const LedgerOutcome& outcome, const QString& path, QTextStream& out);

} // namespace cli
