#pragma once
// Brings a database to the newest schema: applies, in order, the scripts whose version is above the
// one recorded in the database's SCHEMA_VERSION table, and records each version once its script has
// run. On an up-to-date database it runs nothing. A database made of several schemas keeps each one's
// version in a table of its own (the stand-in ledger's beside the inventory's).

#include "platform/db/Session.h"

#include <QString>
#include <functional>
#include <vector>

namespace db {

struct SchemaScript {
    int version = 0;
    QString name;
    QString text;
};

class SchemaUpgrader {
  public:
    explicit SchemaUpgrader(std::vector<SchemaScript> scripts,
                            QString versionTable = QStringLiteral("SCHEMA_VERSION"));

    // Whether the database has a table of that name (as stored: upper case).
    static bool hasTable(Session& session, const QString& table);
    // 0 for a database that has never been given a schema.
    static int currentVersion(Session& session,
                              const QString& versionTable = QStringLiteral("SCHEMA_VERSION"));
    // The same for this upgrader's version table.
    int versionOf(Session& session) const { return currentVersion(session, versionTable_); }
    int latestVersion() const;
    const QString& versionTable() const { return versionTable_; }

    // Applies the missing scripts up to `upTo` (the latest by default); returns how many ran.
    // Throws DbError naming the script and statement that failed.
    int upgrade(Session& session, int upTo = -1,
                const std::function<void(const SchemaScript&)>& onScript = {}) const;

  private:
    std::vector<SchemaScript> scripts_;
    QString versionTable_;
};

} // namespace db
