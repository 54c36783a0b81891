#pragma once
// TestDatabase's twin for the exchange database: a fresh embedded exchange database in a temporary
// folder, built from schema/exchange and removed when the test ends.

#include "platform/db/Session.h"

#include <QString>
#include <QTemporaryDir>
#include <memory>

namespace test {

class TestExchange {
  public:
    // upToVersion < 0: the newest exchange schema; 0: an empty database without any schema.
    explicit TestExchange(int upToVersion = -1);
    ~TestExchange();

    db::Session& session() { return *session_; }
    const QString& path() const { return path_; }
    db::ConnectionParams params() const;

  private:
    QTemporaryDir dir_;
    QString path_;
    std::unique_ptr<db::Session> session_;
};

} // namespace test
