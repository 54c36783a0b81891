#include "operations/ServerMove.h"

#include "operations/Backup.h"
#include "platform/db/Refusal.h"

#include <QTemporaryDir>

namespace operations {

QString serverOf(const QString& database) {
    // Returns everything before the first colon: "srv/3050:/d/inv.fdb" gives "srv/3050". With no
    // colon, indexOf gives -1 and left returns the whole string.
    return database.left(database.indexOf(QLatin1Char(':')));
}

namespace {

MovedDatabase move(const db::ConnectionParams& from, const QString& to, Expect expect,
                   const MoveRequest& request) {
    if (from.isRemote())
        throw db::Refusal(
            QStringLiteral("%1 ya está en un servidor; mover-a-servidor lleva una base embebida "
                           "(un archivo de esta máquina) a un servidor.")
                .arg(from.database));
    db::ConnectionParams target = from;
    target.database = to;
    target.user = request.user;
    target.password = request.password;
    checkSource(from, expect);
    if (!target.isRemote())
        throw db::Refusal(QStringLiteral("El destino debe ser servidor:/ruta, no %1.").arg(to));
    if (exists(target))
        throw db::Refusal(QStringLiteral("La base de datos ya existe en el servidor: %1").arg(to));

    // The folder and the backup in it are removed when dir goes out of scope, after the restore
    // has read the file.
    QTemporaryDir dir;
    if (!dir.isValid())
        throw db::Refusal(QStringLiteral("No se pudo crear una carpeta temporal para el respaldo."));
    MovedDatabase moved;
    moved.from = from.database;
    moved.to = to;
    const BackupOutcome backup = backUp(from, dir.filePath(QStringLiteral("traslado.fbk")), expect);
    moved.backupSeconds = backup.seconds;
    moved.backupBytes = backup.bytes;
    // Default options mean no replace and no correct, so stock figures that differ from the lines
    // refuse the move.
    moved.restored = restore(backup.file, target, {});
    return moved;
}

} // namespace

MoveOutcome moveToServer(const MoveRequest& request) {
    MoveOutcome outcome;
    outcome.inventory = move(request.inventory, request.server, Expect::Inventory, request);
    outcome.line7 = request.alias.isEmpty() ? request.server
                                            : serverOf(request.server) + QLatin1Char(':') + request.alias;
    if (request.ledger) {
        // This runs after the inventory has already been restored on the server, so a refusal here
        // leaves that copy in place.
        outcome.ledger = move(*request.ledger, request.ledgerServer, Expect::Ledger, request);
        outcome.line5 = request.ledgerServer;
    }
    return outcome;
}

} // namespace operations
