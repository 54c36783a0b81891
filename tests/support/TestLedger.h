#pragma once
// TestDatabase's twin for the ledger: a fresh embedded stand-in ledger in a temporary folder, built
// from schema/ledger and removed when the test ends. Seed only the rows a test needs.

#include "platform/db/Session.h"

#include <QString>
#include <QTemporaryDir>
#include <memory>

namespace test {

class TestLedger {
  public:
    // upToVersion < 0: the newest ledger schema; 0: an empty database without any schema.
    explicit TestLedger(int upToVersion = -1);
    ~TestLedger();

    db::Session& session() { return *session_; }
    const QString& path() const { return path_; }
    db::ConnectionParams params() const;
    // A second attachment to the same ledger (another workstation).
    std::unique_ptr<db::Session> attachAnother() const;

  private:
    QTemporaryDir dir_;
    QString path_;
    std::unique_ptr<db::Session> session_;
};

} // namespace test
