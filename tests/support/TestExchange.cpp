/*
 * Creates a new exchange database file in a temporary folder, opens a session on it and, unless
 * version 0 is asked for, upgrades it with the exchange schema. params() carries only the file
 * path.
 */
#include "support/TestExchange.h"

#include "schema/ExchangeSchema.h"

#include <stdexcept>

namespace test {

TestExchange::TestExchange(int upToVersion) {
    if (!dir_.isValid()) throw std::runtime_error("no temporary folder");
    path_ = dir_.filePath(QStringLiteral("intercambio.fdb"));
    session_ = db::Session::create(params());
    if (upToVersion != 0) schema::exchangeUpgrader().upgrade(*session_, upToVersion);
}

TestExchange::~TestExchange() {
    if (session_) session_.reset();
}

db::ConnectionParams TestExchange::params() const {
    db::ConnectionParams p;
    p.database = path_;
    return p;
}

} // namespace test
