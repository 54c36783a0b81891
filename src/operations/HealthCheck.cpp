/*
 * Runs read-only checks over an inventory database and turns each problem into one Spanish line.
 * run attaches once and refuses a database of any other kind. It then compares the schema version
 * with the upgrader's latest and asks the engine to validate the database. Next it counts orphaned
 * rows for each relation in reliedRelations and compares the stored stock figures through
 * StockPeriods. For a local file it also compares free disk space with the file's size. orphansSql
 * turns one relation into a count query, and validationFinding filters the engine's report.
 */
#include "operations/HealthCheck.h"

#include "movements/StockPeriods.h"
#include "operations/DatabaseKind.h"
#include "platform/db/DbError.h"
#include "platform/db/Refusal.h"
#include "platform/db/SchemaUpgrader.h"
#include "platform/db/Services.h"
#include "schema/InventorySchema.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <QStorageInfo>

namespace operations {

// Built on the first call by an immediately invoked lambda into a function-local static, so every
// caller shares one vector. Each entry lists the child table, its columns, the parent table and
// the parent's columns. The columns pair by position, so ORDENCOMPRA.PROVEEDOR is matched against
// PROVEEDORES.NIT.
const std::vector<Relation>& reliedRelations() {
    static const std::vector<Relation> relations = [] {
        const auto L = [](std::initializer_list<const char*> names) {
            QStringList out;
            for (const char* n : names)
                out << QString::fromLatin1(n);
            return out;
        };
        const QString lines = QStringLiteral("MOVIMIENTODETALLE");
        const QString headers = QStringLiteral("MOVIMIENTO");
        return std::vector<Relation>{
            {lines, L({"EMPRESA", "DOCUMENTO", "CONSECUTIVO"}), headers,
             L({"EMPRESA", "DOCUMENTO", "CONSECUTIVO"})},
            {lines, L({"PRODUCTO"}), QStringLiteral("PRODUCTOS"), L({"PRODUCTO"})},
            {lines, L({"BODEGA"}), QStringLiteral("BODEGAS"), L({"BODEGA"})},
            {headers, L({"EMPRESA"}), QStringLiteral("EMPRESAS"), L({"EMPRESA"})},
            {headers, L({"DOCUMENTO"}), QStringLiteral("DOCUMENTOS"), L({"DOCUMENTO"})},
            {headers, L({"BODEGA"}), QStringLiteral("BODEGAS"), L({"BODEGA"})},
            {QStringLiteral("MOVIMIENTOABONOS"), L({"EMPRESA", "DOCUMENTO", "CONSECUTIVO"}), headers,
             L({"EMPRESA", "DOCUMENTO", "CONSECUTIVO"})},
            {QStringLiteral("PRODUCTOS"), L({"GRUPO"}), QStringLiteral("GRUPOS"), L({"GRUPO"})},
            {QStringLiteral("PRODUCTOS"), L({"SUBGRUPO"}), QStringLiteral("SUBGRUPOS"), L({"SUBGRUPO"})},
            {QStringLiteral("PRODUCTOS"), L({"UNIDAD"}), QStringLiteral("UNIDADES"), L({"UNIDAD"})},
            {QStringLiteral("PRODUCTOSSUB"), L({"PRODUCTO"}), QStringLiteral("PRODUCTOS"), L({"PRODUCTO"})},
            {QStringLiteral("TERCEROSDIRECCIONES"), L({"NIT"}), QStringLiteral("PROVEEDORES"), L({"NIT"})},
            {QStringLiteral("ORDENCOMPRA"), L({"PROVEEDOR"}), QStringLiteral("PROVEEDORES"), L({"NIT"})},
            {QStringLiteral("ORDENCOMPRADETALLE"), L({"EMPRESA", "CONSECUTIVO"}),
             QStringLiteral("ORDENCOMPRA"), L({"EMPRESA", "CONSECUTIVO"})},
            {QStringLiteral("ORDENCOMPRADETALLE"), L({"PRODUCTO"}), QStringLiteral("PRODUCTOS"),
             L({"PRODUCTO"})},
            {QStringLiteral("SALDOSPERIODO"), L({"EMPRESA", "FECHA"}), QStringLiteral("PERIODOSSALDOS"),
             L({"EMPRESA", "FECHA"})},
            {QStringLiteral("MENU"), L({"CODIGOUSUARIO"}), QStringLiteral("USUARIOS"), L({"CODIGO"})},
        };
    }();
    return relations;
}

namespace {

// Identifiers come from the table above, never from input.
QString orphansSql(const Relation& r) {
    // A child row counts only when every key column is set. For MOVIMIENTODETALLE against
    // MOVIMIENTO this builds C.EMPRESA IS NOT NULL AND C.DOCUMENTO IS NOT NULL AND C.CONSECUTIVO
    // IS NOT NULL, with P.EMPRESA = C.EMPRESA AND ... inside NOT EXISTS. A row with any key column
    // null is therefore never an orphan. parentColumns needs at least as many entries as columns.
    QStringList set, match;
    for (int i = 0; i < r.columns.size(); ++i) {
        set << QStringLiteral("C.%1 IS NOT NULL").arg(r.columns[i]);
        match << QStringLiteral("P.%1 = C.%2").arg(r.parentColumns[i], r.columns[i]);
    }
    return QStringLiteral("SELECT COUNT(*) FROM %1 C WHERE %2 AND NOT EXISTS (SELECT 1 FROM %3 P WHERE %4)")
        .arg(r.table, set.join(QStringLiteral(" AND ")), r.parent, match.join(QStringLiteral(" AND ")));
}

// What the engine's validation reports as wrong; the rest of its lines say what it walked through.
bool validationFinding(const QString& line) {
    // This is a case-insensitive substring match, so "Errors", "failed" or "missing" anywhere in a
    // line make it a finding; lines with none of these words are dropped.
    static const QRegularExpression bad(QStringLiteral("error|warning|corrupt|fail|wrong|missing|orphan"),
                                        QRegularExpression::CaseInsensitiveOption);
    return bad.match(line).hasMatch();
}

QString megabytes(qint64 bytes) {
    // Binary megabytes with one decimal: 1572864 bytes gives "1.5 MB".
    return QString::number(double(bytes) / (1024.0 * 1024.0), 'f', 1) + QStringLiteral(" MB");
}

} // namespace

QStringList HealthCheck::run() const {
    QStringList findings;
    // attachExisting refuses when no database answers at params_, so run throws before collecting
    // anything. The session stays attached for the orphan counts and the stock check.
    auto s = attachExisting(params_);
    if (kindOf(*s) != DatabaseKind::Inventory)
        throw db::Refusal(QStringLiteral("%1 no es una base de datos de inventarios de este programa.")
                              .arg(params_.database));

    const int version = db::SchemaUpgrader::currentVersion(*s);
    const int latest = schema::inventoryUpgrader().latestVersion();
    // A mismatch in either direction is a finding, not a refusal, so the remaining checks still
    // run.
    if (version < latest)
        findings << QStringLiteral("Esquema: la base de datos tiene la versión %1 y este programa usa la %2 "
                                   "(almacen-cli create BASE la actualiza).")
                        .arg(version)
                        .arg(latest);
    else if (version > latest)
        findings << QStringLiteral("Esquema: la base de datos tiene la versión %1, más nueva que la de este "
                                   "programa (%2).")
                        .arg(version)
                        .arg(latest);

    try {
        // A DbError from the engine's validation becomes one finding instead of ending the check,
        // so the orphan and stock checks still run.
        for (const QString& line : db::Services(params_).validate())
            if (validationFinding(line)) findings << QStringLiteral("Validación del motor: ") + line;
    } catch (const db::DbError& e) {
        findings << QStringLiteral("Validación del motor: no se pudo hacer (%1)").arg(e.userLine());
    }

    for (const Relation& r : reliedRelations()) {
        // A relation whose child or parent table does not exist in this database is skipped rather
        // than queried.
        if (!db::SchemaUpgrader::hasTable(*s, r.table) || !db::SchemaUpgrader::hasTable(*s, r.parent))
            continue;
        const qint64 orphans = s->scalar(orphansSql(r)).toLongLong();
        if (orphans > 0)
            findings << QStringLiteral("Filas huérfanas: %1 de %2 (%3) sin su fila en %4")
                            .arg(orphans)
                            .arg(r.table, r.columns.join(QStringLiteral(", ")), r.parent);
    }

    // Each stored figure that differs from the one recomputed from the lines is one finding; an
    // empty bodega prints as "-".
    for (const movements::StoredDifference& d : movements::StockPeriods(*s).verify())
        findings << QStringLiteral("Saldos: %1  empresa %2  producto %3  bodega %4  fecha %5  guardado %6  "
                                   "recalculado %7")
                        .arg(d.figure, d.empresa)
                        .arg(d.producto)
                        .arg(d.bodega.isEmpty() ? QStringLiteral("-") : d.bodega, d.fecha, d.stored,
                             d.recomputed);

    // A backup and a restore beside the database each need about its size again.
    if (!params_.isRemote()) {
        const QFileInfo file(params_.database);
        const QStorageInfo disk(file.absolutePath());
        // This is skipped when QStorageInfo cannot read the disk. Example: an 800.0 MB file with
        // 500.0 MB free gives a finding, while equal or more free space gives none.
        if (disk.isValid() && disk.bytesAvailable() < file.size())
            findings << QStringLiteral(
                            "Espacio libre: %1 en el disco de la base de datos, menos que su tamaño "
                            "(%2); no cabe un respaldo ni una restauración a su lado.")
                            .arg(megabytes(disk.bytesAvailable()), megabytes(file.size()));
    }
    return findings;
}

} // namespace operations
