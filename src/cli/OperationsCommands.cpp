// The administrators' operations: "respaldo", "restaurar", "revisar" and "mover-a-servidor".

#include "cli/Cli.h"
#include "operations/Backup.h"
#include "operations/HealthCheck.h"
#include "operations/Restore.h"
#include "operations/ServerMove.h"
#include "platform/db/Refusal.h"

namespace cli {

namespace {

// Formats a byte count in mebibytes with one decimal beside the exact count, e.g. 1572864 becomes
// "1.5 MB (1572864 bytes)".
QString size(qint64 bytes) {
    return QStringLiteral("%1 MB (%2 bytes)")
        .arg(QString::number(double(bytes) / (1024.0 * 1024.0), 'f', 1))
        .arg(bytes);
}

// One decimal place, so 2.04 prints as "2.0".
QString seconds(double s) {
    return QString::number(s, 'f', 1);
}

// Spanish label for the kind of database found; Foreign and any value not listed fall through to
// "otra".
QString kindName(operations::DatabaseKind kind) {
    switch (kind) {
    case operations::DatabaseKind::Inventory:
        return QStringLiteral("inventarios");
    case operations::DatabaseKind::StandInLedger:
        return QStringLiteral("contabilidad de demostración");
    case operations::DatabaseKind::Ledger:
        return QStringLiteral("contabilidad");
    case operations::DatabaseKind::Foreign:
        break;
    }
    return QStringLiteral("otra");
}

// Prints the usage line to the error stream and returns false, so callers can write "return
// usage(...), kUsage;" where the comma operator discards the false and returns kUsage.
bool usage(Context& ctx, const QString& text) {
    ctx.err << "Uso: almacen-cli " << text << "\n";
    return false;
}

void tellBackup(Context& ctx, const QString& base, const operations::BackupOutcome& b) {
    ctx.out << "Respaldo de " << base << " en " << b.file << "\n"
            << "  " << kindName(b.kind);
    // A schema version of zero or less is left out of the line.
    if (b.schemaVersion > 0) ctx.out << ", versión del esquema " << b.schemaVersion;
    ctx.out << "; " << size(b.bytes) << "; " << seconds(b.seconds) << " segundos\n";
}

void tellCounts(Context& ctx, const operations::RestoreOutcome& r) {
    // Columns are the table name padded to 22 characters, then the row count in the backup and the
    // count restored, each right-aligned in 12, so a mismatch lines up under its header.
    ctx.out << "  " << QStringLiteral("tabla").leftJustified(22)
            << QStringLiteral("respaldo").rightJustified(12)
            << QStringLiteral("restaurada").rightJustified(12) << "\n";
    for (const operations::TableCount& c : r.counts)
        ctx.out << "  " << c.table.leftJustified(22) << QString::number(c.inBackup).rightJustified(12)
                << QString::number(c.restored).rightJustified(12) << "\n";
}

void tellRestore(Context& ctx, const QString& target, const operations::RestoreOutcome& r) {
    ctx.out << "Base de datos restaurada: " << target << " (" << kindName(r.kind);
    // Prints the version held in the backup and, when restore raised it, the version reached: a
    // backup at 3 restored to 5 reads ", versión del esquema 3 en el respaldo, actualizada a la
    // 5".
    if (r.version > 0) {
        ctx.out << ", versión del esquema " << r.versionInBackup;
        if (r.version != r.versionInBackup) ctx.out << " en el respaldo, actualizada a la " << r.version;
    }
    ctx.out << ")\n";
    tellCounts(ctx, r);
    // Only an inventory database gets the balance-check line; an empty corrected list reports zero
    // differences, otherwise the count of figures replaced by ones recalculated from the lines.
    if (r.kind == operations::DatabaseKind::Inventory) {
        if (r.corrected.empty())
            ctx.out << "  verificar-saldos: Diferencias: 0\n";
        else
            ctx.out << "  verificar-saldos: " << r.corrected.size()
                    << " cifras corregidas con las recalculadas de las líneas\n";
    }
    // Printed only when the outcome names a previous database; an empty path prints nothing.
    if (!r.previous.isEmpty()) ctx.out << "  La base anterior quedó en " << r.previous << "\n";
    ctx.out << "  " << seconds(r.seconds) << " segundos\n";
}

int respaldo(const Args& args, Context& ctx) {
    const QString text = QStringLiteral("respaldo BASE ARCHIVO [--contabilidad CONTABILIDAD ARCHIVO2]");
    const bool withLedger = args.has(QStringLiteral("contabilidad"));
    // With --contabilidad, three positionals are needed (base, its file, the ledger's file), and
    // the ledger's own name comes from the option value; otherwise exactly two.
    if (args.positional().size() != (withLedger ? 3 : 2)) return usage(ctx, text), kUsage;
    try {
        const QString base = args.positional()[0];
        // Both are checked before either is written: a refused ledger leaves no inventory backup behind.
        if (withLedger)
            operations::checkSource(ctx.connection(args.value(QStringLiteral("contabilidad")), args),
                                    operations::Expect::Ledger);
        // The inventory is backed up and reported before the ledger, so a refusal during the
        // ledger backup reaches the catch after the inventory lines were printed.
        tellBackup(ctx, base,
                   operations::backUp(ctx.connection(base, args), args.positional()[1],
                                      operations::Expect::Inventory));
        if (withLedger) {
            const QString ledger = args.value(QStringLiteral("contabilidad"));
            tellBackup(ctx, ledger,
                       operations::backUp(ctx.connection(ledger, args), args.positional()[2],
                                          operations::Expect::Ledger));
        }
        return kOk;
    } catch (const db::Refusal& r) {
        ctx.err << r.text() << "\n";
        return kFailed;
    }
}

int restaurar(const Args& args, Context& ctx) {
    // Positionals are the backup file first, then the target database.
    if (args.positional().size() != 2)
        return usage(ctx, QStringLiteral("restaurar ARCHIVO BASE [--reemplazar] [--corregir]")), kUsage;
    try {
        const QString target = args.positional()[1];
        operations::RestoreOptions options;
        // Both options are plain flags read with args.has and handed to restore together in
        // RestoreOptions.
        options.replace = args.has(QStringLiteral("reemplazar"));
        options.correct = args.has(QStringLiteral("corregir"));
        tellRestore(ctx, target,
                    operations::restore(args.positional()[0], ctx.connection(target, args), options));
        return kOk;
    } catch (const db::Refusal& r) {
        ctx.err << r.text() << "\n";
        return kFailed;
    }
}

int revisar(const Args& args, Context& ctx) {
    if (args.positional().size() != 1) return usage(ctx, QStringLiteral("revisar BASE")), kUsage;
    try {
        const QStringList findings =
            operations::HealthCheck(ctx.connection(args.positional()[0], args)).run();
        for (const QString& f : findings)
            ctx.out << f << "\n";
        // The exit code carries the result: no findings gives kOk, any finding gives kFailed.
        return findings.isEmpty() ? kOk : kFailed;
    } catch (const db::Refusal& r) {
        ctx.err << r.text() << "\n";
        return kFailed;
    }
}

int moverAServidor(const Args& args, Context& ctx) {
    const QString text = QStringLiteral("mover-a-servidor BASE servidor:/ruta [--alias Almacen] "
                                        "[--contabilidad CONTABILIDAD servidor:/ruta2]");
    const bool withLedger = args.has(QStringLiteral("contabilidad"));
    // Same count rule as respaldo: base and server path, plus the ledger's server path when
    // --contabilidad names the ledger.
    if (args.positional().size() != (withLedger ? 3 : 2)) return usage(ctx, text), kUsage;
    operations::MoveRequest request;
    request.inventory = ctx.connection(args.positional()[0], args);
    request.server = args.positional()[1];
    request.alias = args.value(QStringLiteral("alias")).trimmed();
    // Server credentials come from the inventory connection; the request carries no separate ones
    // for the ledger.
    request.user = request.inventory.user;
    request.password = request.inventory.password;
    if (withLedger) {
        request.ledger = ctx.connection(args.value(QStringLiteral("contabilidad")), args);
        request.ledgerServer = args.positional()[2];
    }
    try {
        const operations::MoveOutcome m = operations::moveToServer(request);
        // Reports one copied database: backup size and time, then the same restore summary
        // restaurar prints, under the destination name.
        const auto tell = [&](const operations::MovedDatabase& d) {
            ctx.out << "Copiada " << d.from << " a " << d.to << " (respaldo de " << size(d.backupBytes)
                    << " en " << seconds(d.backupSeconds) << " segundos)\n";
            tellRestore(ctx, d.to, d.restored);
        };
        tell(m.inventory);
        // The ledger part of the outcome is optional and reported only when present.
        if (m.ledger) tell(*m.ledger);
        ctx.out << "Archivo de instalación de cada estación:\n"
                << "  línea 7: " << m.line7 << "\n";
        if (m.ledger) ctx.out << "  línea 5: " << m.line5 << "\n";
        // The alias entry uses the text after the first colon of the server argument:
        // "srv:/datos/almacen.fdb" gives "/datos/almacen.fdb"; with no colon, indexOf returns -1
        // and mid(0) keeps the whole string.
        if (!request.alias.isEmpty())
            ctx.out << "En el servidor, databases.conf: " << request.alias << " = "
                    << request.server.mid(request.server.indexOf(QLatin1Char(':')) + 1) << "\n";
        // The embedded source is only read here; the message tells the administrator to stop using
        // it once stations switch.
        ctx.out
            << "La base embebida " << m.inventory.from
            << " no se modificó: deje de usarla cuando las estaciones cambien su archivo de instalación.\n";
        return kOk;
    } catch (const db::Refusal& r) {
        ctx.err << r.text() << "\n";
        return kFailed;
    }
}

} // namespace

// Each entry holds the description, the usage text, options taking a value (read with args.value),
// bare flags (read with args.has), and the handler.
void registerOperationsCommands(CommandTable& table) {
    table[QStringLiteral("respaldo")] = {
        QStringLiteral(
            "Respalda en línea la base de datos (y la contabilidad) en un archivo de respaldo de Firebird"),
        QStringLiteral("BASE ARCHIVO [--contabilidad CONTABILIDAD ARCHIVO2]"),
        {QStringLiteral("contabilidad")},
        {},
        respaldo};
    table[QStringLiteral("restaurar")] = {
        QStringLiteral(
            "Restaura un respaldo en una base nueva (o, con --reemplazar, en lugar de la existente) y la "
            "verifica"),
        QStringLiteral("ARCHIVO BASE [--reemplazar] [--corregir]"),
        {},
        {QStringLiteral("reemplazar"), QStringLiteral("corregir")},
        restaurar};
    table[QStringLiteral("revisar")] = {
        QStringLiteral(
            "Revisa la salud de la base de datos: una línea por hallazgo, salida 0 si todo está bien"),
        QStringLiteral("BASE"),
        {},
        {},
        revisar};
    table[QStringLiteral("mover-a-servidor")] = {
        QStringLiteral(
            "Lleva la base embebida (y la contabilidad) a un servidor Firebird y dice las líneas del "
            "archivo de instalación"),
        QStringLiteral("BASE servidor:/ruta [--alias Almacen] [--contabilidad CONTABILIDAD servidor:/ruta2]"),
        {QStringLiteral("alias"), QStringLiteral("contabilidad")},
        {},
        moverAServidor};
}

} // namespace cli
