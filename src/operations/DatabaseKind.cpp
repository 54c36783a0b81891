/*
 * Classifies a database and provides the attach helpers the operations use. kindOf maps
 * schema::ledgerKind to DatabaseKind. schemaVersion reads the version table that fits the kind,
 * and mainTables lists which of the expected main tables are present. attachExisting and exists
 * turn a missing file and engine errors into db::Refusal, treating the engine's I/O error on a
 * remote path as a missing database.
 */
#include "operations/DatabaseKind.h"

#include "platform/db/DbError.h"
#include "platform/db/Refusal.h"
#include "platform/db/SchemaUpgrader.h"
#include "schema/LedgerSchema.h"

#include <QFileInfo>
#include <ibase.h>

namespace operations {

DatabaseKind kindOf(db::Session& session) {
    // Empty, like a movement table without SCHEMA_VERSION, ends as Foreign, so only those two
    // cases carry a schema version.
    switch (schema::ledgerKind(session)) {
    case schema::LedgerKind::Inventory:
        // A database with a movement table but none of this program's versions is not ours.
        return db::SchemaUpgrader::hasTable(session, QStringLiteral("SCHEMA_VERSION"))
                   ? DatabaseKind::Inventory
                   : DatabaseKind::Foreign;
    case schema::LedgerKind::StandIn:
        return DatabaseKind::StandInLedger;
    case schema::LedgerKind::Real:
        return DatabaseKind::Ledger;
    case schema::LedgerKind::Empty:
        break;
    }
    return DatabaseKind::Foreign;
}

int schemaVersion(db::Session& session, DatabaseKind kind) {
    switch (kind) {
    case DatabaseKind::Inventory:
        return db::SchemaUpgrader::currentVersion(session);
    case DatabaseKind::StandInLedger:
        return db::SchemaUpgrader::currentVersion(session, schema::kLedgerVersionTable);
    // A real ledger and a foreign database both report version 0 here.
    default:
        return 0;
    }
}

QStringList mainTables(db::Session& session, DatabaseKind kind) {
    static const QStringList inventory = {QStringLiteral("EMPRESAS"),
                                          QStringLiteral("BODEGAS"),
                                          QStringLiteral("PRODUCTOS"),
                                          QStringLiteral("PROVEEDORES"),
                                          QStringLiteral("DOCUMENTOS"),
                                          QStringLiteral("MOVIMIENTO"),
                                          QStringLiteral("MOVIMIENTODETALLE"),
                                          QStringLiteral("ORDENCOMPRA"),
                                          QStringLiteral("ORDENCOMPRADETALLE"),
                                          QStringLiteral("SALDOSPERIODO"),
                                          QStringLiteral("USUARIOS")};
    static const QStringList ledger = {QStringLiteral("COMPROBANTECONTABLE"),
                                       QStringLiteral("MOVIMIENTOCONTABLE"),
                                       QStringLiteral("CXP"),
                                       QStringLiteral("CXC"),
                                       QStringLiteral("RC"),
                                       QStringLiteral("PLANUNICOCUENTAS")};
    // Every kind other than Inventory selects the ledger list. Foreign returns an empty list on
    // the next line before that list is used.
    const QStringList& all = kind == DatabaseKind::Inventory ? inventory : ledger;
    if (kind == DatabaseKind::Foreign) return {};
    QStringList present;
    // The list's order is kept and absent tables are left out. A ledger without CXC, for example,
    // gives five names.
    for (const QString& table : all)
        if (db::SchemaUpgrader::hasTable(session, table)) present << table;
    return present;
}

std::unique_ptr<db::Session> attachExisting(const db::ConnectionParams& params) {
    // A local path is checked on disk before attaching. A remote one cannot be, so the engine's
    // I/O error on attach gives the same message.
    if (!params.isRemote() && !QFileInfo::exists(params.database))
        throw db::Refusal(QStringLiteral("No existe la base de datos: %1").arg(params.database));
    try {
        return db::Session::attach(params);
    } catch (const db::DbError& e) {
        if (e.hasCode(isc_io_error) && params.isRemote())
            throw db::Refusal(QStringLiteral("No existe la base de datos: %1").arg(params.database));
        // Any other engine error is passed on wrapped as a Refusal.
        throw db::Refusal(e);
    }
}

bool exists(const db::ConnectionParams& params) {
    // A local path is answered from the file system without attaching.
    if (!params.isRemote()) return QFileInfo::exists(params.database);
    try {
        // The returned session is not kept, so the attach only shows that the database opens.
        db::Session::attach(params);
        return true;
    } catch (const db::DbError& e) {
        // The server answered and found no file there.
        if (e.hasCode(isc_io_error)) return false;
        // Errors other than a missing file are raised rather than answered false. False therefore
        // means only that the server found no file.
        throw db::Refusal(e);
    }
}

} // namespace operations
