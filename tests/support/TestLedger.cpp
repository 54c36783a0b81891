/*
 * Creates a new ledger database file in a temporary folder, opens a session and, unless version 0
 * is asked for, upgrades it with the ledger schema. attachAnother() opens a second session on the
 * same file.
 */
#include "support/TestLedger.h"

#include "schema/LedgerSchema.h"

#include <stdexcept>

namespace test {

TestLedger::TestLedger(int upToVersion) {
    if (!dir_.isValid()) throw std::runtime_error("no temporary folder");
    path_ = dir_.filePath(QStringLiteral("contabilidad.fdb"));
    session_ = db::Session::create(params());
    if (upToVersion != 0) schema::ledgerUpgrader().upgrade(*session_, upToVersion);
}

TestLedger::~TestLedger() {
    if (session_) session_.reset();
}

db::ConnectionParams TestLedger::params() const {
    db::ConnectionParams p;
    p.database = path_;
    return p;
}

std::unique_ptr<db::Session> TestLedger::attachAnother() const {
    return db::Session::attach(params());
}

} // namespace test
