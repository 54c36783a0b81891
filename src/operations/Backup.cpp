/*
 * Checks that a database is of the expected kind and writes its online backup. backUp first
 * attaches in its own scope to record the kind and schema version and to refuse a wrong kind. It
 * then streams the engine's backup through a callback into a QSaveFile, counting the bytes and
 * reporting progress. Any failure cancels the save file and leaves the target untouched. A stream
 * of zero bytes is refused, and only commit puts the finished file in place.
 */
#include "operations/Backup.h"

#include "platform/db/DbError.h"
#include "platform/db/Refusal.h"
#include "platform/db/Services.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QSaveFile>

namespace operations {

namespace {

void refuseKind(const db::ConnectionParams& database, DatabaseKind kind, Expect expect) {
    const bool fits = expect == Expect::Inventory
                          ? kind == DatabaseKind::Inventory
                          : kind == DatabaseKind::StandInLedger || kind == DatabaseKind::Ledger;
    if (fits) return;
    throw db::Refusal(
        expect == Expect::Inventory
            ? QStringLiteral("%1 no es una base de datos de inventarios de este programa.")
                  .arg(database.database)
            : QStringLiteral("%1 no es una base de datos de contabilidad.").arg(database.database));
}

} // namespace

void checkSource(const db::ConnectionParams& database, Expect expect) {
    auto session = attachExisting(database);
    refuseKind(database, kindOf(*session), expect);
}

BackupOutcome backUp(const db::ConnectionParams& database, const QString& file, Expect expect,
                     const std::function<void(qint64)>& progress) {
    BackupOutcome outcome;
    outcome.file = file;
    {
        auto session = attachExisting(database);
        outcome.kind = kindOf(*session);
        refuseKind(database, outcome.kind, expect);
        outcome.schemaVersion = schemaVersion(*session, outcome.kind);
    }
    // QSaveFile writes beside the target under a temporary name and renames on commit; dropped
    // uncommitted, it removes what it wrote.
    QSaveFile out(file);
    if (!out.open(QIODevice::WriteOnly))
        throw db::Refusal(
            QStringLiteral("No se puede escribir el respaldo %1: %2").arg(file, out.errorString()));
    QElapsedTimer clock;
    clock.start();
    try {
        db::Services(database).backup([&](const char* data, qsizetype size) {
            if (out.write(data, size) != size)
                throw db::Refusal(
                    QStringLiteral("No se pudo escribir el respaldo %1: %2").arg(file, out.errorString()));
            outcome.bytes += size;
            if (progress) progress(outcome.bytes);
        });
    } catch (const db::DbError& e) {
        out.cancelWriting();
        throw db::Refusal(QStringLiteral("El respaldo de %1 falló: %2").arg(database.database, e.userText()));
    } catch (...) {
        out.cancelWriting();
        throw;
    }
    // An empty stream would commit as an empty file, so it is refused and discarded instead.
    if (outcome.bytes == 0) {
        out.cancelWriting();
        throw db::Refusal(
            QStringLiteral("El motor no entregó ningún dato del respaldo de %1.").arg(database.database));
    }
    if (!out.commit())
        throw db::Refusal(
            QStringLiteral("No se pudo terminar el respaldo %1: %2").arg(file, out.errorString()));
    // The time covers only the streaming and commit, not the kind check. For example, 2.5e9 ns
    // gives 2.5 s.
    outcome.seconds = double(clock.nsecsElapsed()) / 1e9;
    return outcome;
}

} // namespace operations
