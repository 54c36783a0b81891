/*
 * Applies versioned SQL scripts to a database in ascending version order and keeps one row per
 * applied version in a version table. The constructor sorts the scripts once, so upgrade can walk
 * them front to back and latestVersion can read the last one. currentVersion reads the highest
 * recorded version and treats a missing table as version 0. upgrade creates the version table on
 * first use, runs each pending script statement by statement, then records its version.
 */
#include "platform/db/SchemaUpgrader.h"

#include "platform/db/DbError.h"
#include "platform/db/SqlScript.h"

#include <QDateTime>
#include <algorithm>

namespace db {

bool SchemaUpgrader::hasTable(Session& session, const QString& table) {
    return session
               .scalar(QStringLiteral("SELECT COUNT(*) FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = ?"),
                       {table})
               .toInt() > 0;
}

SchemaUpgrader::SchemaUpgrader(std::vector<SchemaScript> scripts, QString versionTable)
    : scripts_(std::move(scripts)), versionTable_(std::move(versionTable)) {
    // Sorting here makes the scripts run in version order whatever order the caller passed: given
    // versions {3, 1, 2}, upgrade runs 1, then 2, then 3.
    std::sort(scripts_.begin(), scripts_.end(),
              [](const SchemaScript& a, const SchemaScript& b) { return a.version < b.version; });
}

int SchemaUpgrader::currentVersion(Session& session, const QString& versionTable) {
    if (!hasTable(session, versionTable)) return 0;
    // The table's name comes from the code, never from a user.
    return session.scalar(QStringLiteral("SELECT MAX(VERSION) FROM %1").arg(versionTable)).toInt();
}

int SchemaUpgrader::latestVersion() const {
    return scripts_.empty() ? 0 : scripts_.back().version;
}

int SchemaUpgrader::upgrade(Session& session, int upTo,
                            const std::function<void(const SchemaScript&)>& onScript) const {
    if (upTo < 0) upTo = latestVersion();
    int current = versionOf(session);
    // Both checks are needed, because version 0 also comes from a version table that exists but
    // holds no rows, and that table must not be created again.
    if (current == 0 && !hasTable(session, versionTable_)) {
        session.execute(QStringLiteral("CREATE TABLE %1 (VERSION INTEGER NOT NULL PRIMARY KEY, "
                                       "NAME VARCHAR(100), APPLIED TIMESTAMP)")
                            .arg(versionTable_));
    }
    int ran = 0;
    for (const SchemaScript& script : scripts_) {
        // With current 2 and upTo 4, scripts 3 and 4 run, while 1, 2 and 5 are skipped.
        if (script.version <= current || script.version > upTo) continue;
        if (onScript) onScript(script);
        // DDL runs one statement at a time: Firebird makes a new table usable by the next
        // statement (a view, an index) only once its creation has committed.
        for (const QString& stmt : splitSqlScript(script.text)) {
            try {
                session.execute(stmt);
            } catch (const DbError& e) {
                // The error is rethrown with the script's name added to the engine text, so the
                // caller sees which script failed; the SQL code, statement and status codes are
                // kept.
                throw DbError(QStringLiteral("%1\n(%2)").arg(e.engineText(), script.name), e.sqlCode(),
                              e.statement(), e.gdsCodes());
            }
        }
        // Recording each version right after its script means a later call counts it in
        // currentVersion and skips it.
        session.execute(
            QStringLiteral("INSERT INTO %1 (VERSION, NAME, APPLIED) VALUES (?, ?, ?)").arg(versionTable_),
            {script.version, script.name, QDateTime::currentDateTime()});
        current = script.version;
        ++ran;
    }
    return ran;
}

} // namespace db
