/*
 * Restores a backup file through the engine's services into a staged database, checks that copy,
 * and only then puts it in the target's place. For a file target the stage is a sibling path with
 * a random tag, which is either renamed into place or swapped with the old file by swapInto. For a
 * server target the stage is the target itself. RestoredRows reads the restore's verbose lines to
 * learn each table's row count in the backup, and checkRestored compares these with the restored
 * tables. Every failure after the restore starts goes through discard.
 */
#include "operations/Restore.h"

#include "platform/db/DbError.h"
#include "platform/db/Refusal.h"
#include "platform/db/Services.h"
#include "schema/InventorySchema.h"
#include "schema/LedgerSchema.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QUuid>
#include <algorithm>
#include <map>

namespace operations {

namespace {

// Removes a database the restore made, whatever state it was left in.
void discard(const db::ConnectionParams& params) {
    // When attaching or dropping raises DbError, a local stage is removed as a plain file and a
    // server stage is left as it is; other exceptions pass through.
    try {
        db::Session::attach(params)->dropDatabase();
    } catch (const db::DbError&) {
        if (!params.isRemote()) QFile::remove(params.database);
    }
}

// The restore reports, table by table, "restoring data for table X" and then "N records restored":
// the rows the backup holds.
class RestoredRows {
  public:
    void hear(const QString& line) {
        static const QRegularExpression table(QStringLiteral("restoring data for table (\\S+)"));
        static const QRegularExpression rows(QStringLiteral("(\\d+) records restored"));
        // A table line starts a new count at 0, so a table announced without a records line counts
        // as empty; a records line before any table line is ignored. Example: "restoring data for
        // table productos" followed by "1520 records restored" stores PRODUCTOS = 1520, uppercased
        // for lookups.
        if (const auto m = table.match(line); m.hasMatch()) {
            current_ = m.captured(1).toUpper();
            counts_[current_] = 0;
        } else if (const auto r = rows.match(line); r.hasMatch() && !current_.isEmpty()) {
            counts_[current_] = r.captured(1).toLongLong();
        }
        last_ = line;
    }
    qint64 rows(const QString& table) const {
        const auto it = counts_.find(table);
        // A table the restore never announced gives 0, so its restored copy must be empty for
        // checkRestored to accept it.
        return it == counts_.end() ? 0 : it->second;
    }

  private:
    QString current_;
    QString last_;
    std::map<QString, qint64> counts_;
};

// The backup reader's own errors (facility 12 of the engine's messages): the file is not a backup,
// or it ends before the backup does.
bool fromBackupReader(const db::DbError& e) {
    // The range covers the 65536 codes that start at first; one code in it anywhere in the error's
    // codes is enough.
    constexpr long first = 335544320L + (12L << 16), last = first + 0xffff;
    return std::any_of(e.gdsCodes().begin(), e.gdsCodes().end(),
                       [](long c) { return c >= first && c <= last; });
}

QString besideName(const QString& path, const QString& tag) {
    // Example: /data/inv.fdb with tag restaurando-1a2b3c4d gives
    // /data/inv.fdb.restaurando-1a2b3c4d, in the target's own folder.
    return path + QLatin1Char('.') + tag;
}

// Checks the restored copy and brings an inventory database or a stand-in ledger to this program's
// schema. Throws db::Refusal when the copy must not be used.
void checkRestored(db::Session& s, const RestoredRows& rows, const RestoreOptions& options,
                   RestoreOutcome& outcome) {
    outcome.kind = kindOf(s);
    if (outcome.kind == DatabaseKind::Foreign)
        throw db::Refusal(QStringLiteral(
            "El respaldo no es de una base de datos de inventarios ni de contabilidad de este programa."));
    // This is read before the upgrade, so the outcome reports both versions. The accounting
    // product's Ledger is neither version-checked nor upgraded.
    outcome.versionInBackup = schemaVersion(s, outcome.kind);
    if (outcome.kind == DatabaseKind::Inventory) {
        const auto upgrader = schema::inventoryUpgrader();
        if (outcome.versionInBackup > upgrader.latestVersion())
            throw db::Refusal(
                QStringLiteral("El respaldo tiene la versión %1 del esquema, más nueva que la de "
                               "este programa (%2). Actualice el programa.")
                    .arg(outcome.versionInBackup)
                    .arg(upgrader.latestVersion()));
        upgrader.upgrade(s);
    } else if (outcome.kind == DatabaseKind::StandInLedger) {
        schema::ledgerUpgrader().upgrade(s);
    }
    outcome.version = schemaVersion(s, outcome.kind);

    for (const QString& table : mainTables(s, outcome.kind)) {
        // Rows are counted after the upgrade, and each count is compared with the backup's figure
        // for the same table.
        const qint64 restored = s.scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(table)).toLongLong();
        outcome.counts.push_back({table, rows.rows(table), restored});
    }
    for (const TableCount& c : outcome.counts)
        if (c.inBackup != c.restored)
            throw db::Refusal(
                QStringLiteral("La tabla %1 tiene %2 filas en el respaldo y %3 en la base restaurada.")
                    .arg(c.table)
                    .arg(c.inBackup)
                    .arg(c.restored));

    if (outcome.kind != DatabaseKind::Inventory) return;
    movements::StockPeriods periods(s);
    const auto differences = periods.verify();
    if (differences.empty()) return;
    // Differences are refused unless options.correct is set. With it, verify({}, true) writes the
    // recomputed figures and returns them, and a second plain verify must then find none.
    if (!options.correct)
        throw db::Refusal(
            QStringLiteral("La base restaurada tiene %1 cifras de saldos que no coinciden con las "
                           "líneas (verificar-saldos). Restaure con --corregir para escribir "
                           "las cifras recalculadas.")
                .arg(differences.size()));
    outcome.corrected = periods.verify({}, true);
    if (!periods.verify().empty())
        throw db::Refusal(
            QStringLiteral("Las cifras de saldos de la base restaurada no quedaron corregidas."));
}

// The restored copy takes the place of the database at `target`: the old one is shut down (refused by
// the engine while anyone is attached), kept beside under another name, and brought back online there.
QString swapInto(const db::ConnectionParams& staged, const db::ConnectionParams& target) {
    const db::Services old(target);
    try {
        // The engine refuses a shutdown while anyone is attached. That refusal is reported in
        // Spanish before anything has been renamed.
        old.shutDown();
    } catch (const db::DbError& e) {
        throw db::Refusal(
            QStringLiteral("No se puede reemplazar %1: la base de datos está en uso o no se pudo "
                           "cerrar (%2). Pida a los usuarios que salgan del programa.")
                .arg(target.database, e.userLine()));
    }
    const QString kept =
        besideName(target.database, QStringLiteral("anterior-") + QDateTime::currentDateTime().toString(
                                                                      QStringLiteral("yyyyMMdd-HHmmss")));
    // Each failed step undoes the ones before it. If the old file cannot be moved aside, it is
    // brought back online. If the staged copy cannot take its path, the old file is renamed back
    // first, so the target path again holds the old database.
    if (!QFile::rename(target.database, kept)) {
        old.bringOnline();
        throw db::Refusal(QStringLiteral("No se pudo apartar la base de datos %1.").arg(target.database));
    }
    if (!QFile::rename(staged.database, target.database)) {
        QFile::rename(kept, target.database);
        old.bringOnline();
        throw db::Refusal(QStringLiteral("No se pudo poner la base restaurada en %1.").arg(target.database));
    }
    db::ConnectionParams keptParams = target;
    keptParams.database = kept;
    try {
        // The kept file was renamed while shut down, so it is brought online under its new name; a
        // failure here leaves the swap done.
        db::Services(keptParams).bringOnline();
    } catch (const db::DbError&) {
        // The kept copy stays shut down; it is only there to be looked at or deleted.
    }
    return kept;
}

} // namespace

RestoreOutcome restore(const QString& file, const db::ConnectionParams& target,
                       const RestoreOptions& options) {
    QFile in(file);
    if (!QFileInfo(file).isFile())
        throw db::Refusal(QStringLiteral("No existe el archivo de respaldo: %1").arg(file));
    if (!in.open(QIODevice::ReadOnly))
        throw db::Refusal(QStringLiteral("No se puede leer el respaldo %1: %2").arg(file, in.errorString()));

    if (!target.isRemote() && !QFileInfo(QFileInfo(target.database).absolutePath()).isDir())
        throw db::Refusal(
            QStringLiteral("No existe la carpeta de %1").arg(QFileInfo(target.database).absolutePath()));
    // exists can itself refuse (no server, wrong password) before anything is staged.
    const bool targetExists = exists(target);
    if (targetExists && !options.replace)
        throw db::Refusal(
            QStringLiteral("La base de datos ya existe: %1. Use --reemplazar para restaurar "
                           "sobre ella (se restaura al lado y se cambia solo si todo sale bien).")
                .arg(target.database));
    if (targetExists && target.isRemote())
        throw db::Refusal(
            QStringLiteral("En un servidor se restaura en una base nueva: restaure en otra ruta "
                           "y cambie la línea 7 de las estaciones o el alias del servidor."));

    // A file target is restored beside it and renamed into place; a server's database (never there
    // before) is restored where it goes and dropped when anything fails.
    db::ConnectionParams staged = target;
    // The first 8 hex digits of a fresh UUID make a clash with another restore's stage path
    // unlikely.
    if (!target.isRemote())
        staged.database = besideName(target.database, QStringLiteral("restaurando-") +
                                                          QUuid::createUuid().toString(QUuid::Id128).left(8));
    RestoreOutcome outcome;
    QElapsedTimer clock;
    clock.start();
    RestoredRows rows;
    // The first callback feeds the backup in chunks of up to capacity bytes and returns 0 at end
    // of file. A read error throws a Refusal out of the callback, which catch (...) rethrows after
    // discarding the stage. The second callback hears every verbose line.
    try {
        db::Services(staged).restore(
            [&](char* buffer, qsizetype capacity) {
                const qint64 n = in.read(buffer, capacity);
                if (n < 0)
                    throw db::Refusal(
                        QStringLiteral("No se pudo leer el respaldo %1: %2").arg(file, in.errorString()));
                return qsizetype(n);
            },
            [&](const QString& line) { rows.hear(line); });
    } catch (const db::DbError& e) {
        discard(staged);
        // Errors from the backup reader mean the file is not a backup or ends early, and they get
        // their own message; any other engine error is reported as a failed restore.
        if (fromBackupReader(e))
            throw db::Refusal(
                QStringLiteral("El archivo %1 no es un respaldo válido o está incompleto; %2 quedó como "
                               "estaba.\nDetalle: %3")
                    .arg(file, target.database, e.userLine()));
        throw db::Refusal(QStringLiteral("No se pudo restaurar %1 en %2; %2 quedó como estaba.\nDetalle: %3")
                              .arg(file, target.database, e.userLine()));
    } catch (...) {
        discard(staged);
        throw;
    }
    try {
        // The session lives only inside this try, so it is detached before the stage is discarded
        // or renamed below.
        auto session = db::Session::attach(staged);
        checkRestored(*session, rows, options, outcome);
    } catch (const db::Refusal&) {
        discard(staged);
        throw;
    } catch (const db::DbError& e) {
        discard(staged);
        throw db::Refusal(e);
    }
    // A server target was restored in place and needs no rename.
    if (!target.isRemote()) {
        try {
            if (targetExists)
                outcome.previous = swapInto(staged, target);
            else if (!QFile::rename(staged.database, target.database))
                throw db::Refusal(
                    QStringLiteral("No se pudo poner la base restaurada en %1.").arg(target.database));
        } catch (...) {
            discard(staged);
            throw;
        }
    }
    outcome.seconds = double(clock.nsecsElapsed()) / 1e9;
    return outcome;
}

} // namespace operations
