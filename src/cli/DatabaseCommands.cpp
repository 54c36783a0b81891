// "create" and "demo": make or upgrade an inventory database, with or without the demo data.

#include "app/SystemRows.h"
#include "cli/Cli.h"
#include "cli/DatabaseFiles.h"
#include "cli/LedgerFiles.h"
#include "demo/DemoData.h"
#include "platform/db/SchemaUpgrader.h"
#include "schema/InventorySchema.h"
#include "schema/LedgerSchema.h"

#include <algorithm>

namespace cli {

namespace {

// True only when exactly one positional, the database, was given. Otherwise it says whether the
// database is missing or there are extra arguments, and prints the given usage line.
bool onePath(const Args& args, Context& ctx, const QString& usage) {
    if (args.positional().size() == 1) return true;
    ctx.err << (args.positional().isEmpty() ? "Falta la base de datos." : "Sobran argumentos.") << "\n"
            << "Uso: almacen-cli " << usage << "\n";
    return false;
}

// Lines that had no header got a stand-in one in the upgrade; users look for them by its observation.
QString headersRecreated(int documents) {
    // One document gets the singular wording; any other count, such as 3, fills %1 in the plural
    // one.
    if (documents == 1)
        return QStringLiteral(
            "Se creó un encabezado para 1 documento cuyas líneas no lo tenían (con la fecha "
            "de hoy y la observación \"Encabezado recreado...\"); revíselo.");
    return QStringLiteral("Se crearon encabezados para %1 documentos cuyas líneas no lo tenían (con la fecha "
                          "de hoy y la observación \"Encabezado recreado...\"); revíselos.")
        .arg(documents);
}

// An existing database is upgraded in place; otherwise a new one is created at the latest schema
// version.
int create(const Args& args, Context& ctx) {
    if (!onePath(args, ctx, QStringLiteral("create BASE"))) return kUsage;
    const auto params = ctx.connection(args.positional()[0], args);
    const auto upgrader = schema::inventoryUpgrader();
    if (databaseExists(params)) {
        auto session = db::Session::attach(params);
        const int before = db::SchemaUpgrader::currentVersion(*session);
        // A database newer than the latest version this program knows is refused before any script
        // runs.
        if (before > upgrader.latestVersion()) {
            ctx.err << "La base de datos tiene la versión " << before
                    << ", más nueva que la de este programa (" << upgrader.latestVersion()
                    << "). Actualice el programa.\n";
            return kFailed;
        }
        // Counted just before the step that gives them a header, when the tables are as it finds them.
        int headerless = 0;
        // ran is the number of scripts the upgrade executed, so 0 means the database was already
        // current.
        const int ran = upgrader.upgrade(*session, -1, [&](const db::SchemaScript& script) {
            if (script.version == schema::kLinesTiedToHeaders)
                headerless = schema::documentsWithoutHeader(*session);
        });
        // The system rows are installed after every upgrade, even when no script ran.
        app::SystemRows::install(*session);
        if (ran == 0)
            ctx.out << "La base de datos ya está al día (versión " << before << ").\n";
        else
            ctx.out << "Base de datos actualizada de la versión " << before << " a la "
                    << upgrader.latestVersion() << ".\n";
        if (headerless > 0) ctx.out << headersRecreated(headerless) << "\n";
        return kOk;
    }
    // createDatabase runs the upgrader and installs the system rows itself, so the new database is
    // already at the version printed.
    createDatabase(params);
    ctx.out << "Base de datos creada: " << params.database << " (versión " << upgrader.latestVersion()
            << ").\n"
            << "Usuario administrador: ADMIN, clave: admin\n";
    return kOk;
}

// The demo ledger's default place: contabilidad.fdb beside the inventory database.
QString ledgerBeside(const QString& base) {
    // Keeps the input up to its last '/' or '\', else up to its first ':', else nothing. So
    // "C:\datos\inv.fdb" gives "C:\datos\contabilidad.fdb", "servidor:inv.fdb" gives
    // "servidor:contabilidad.fdb", and "inv.fdb" gives "contabilidad.fdb".
    const int slash = std::max(base.lastIndexOf(QLatin1Char('/')), base.lastIndexOf(QLatin1Char('\\')));
    const int colon = base.indexOf(QLatin1Char(':'));
    const int cut = slash >= 0 ? slash + 1 : colon >= 0 ? colon + 1 : 0;
    return base.left(cut) + QStringLiteral("contabilidad.fdb");
}

int demo(const Args& args, Context& ctx) {
    if (!onePath(args, ctx, QStringLiteral("demo BASE [--force] [--contabilidad CONTABILIDAD]")))
        return kUsage;
    const auto params = ctx.connection(args.positional()[0], args);
    // The ledger path is --contabilidad when given, else the file beside the inventory database.
    // Both paths go through the same connection options.
    const auto ledgerParams =
        ctx.connection(args.value(QStringLiteral("contabilidad"), ledgerBeside(args.positional()[0])), args);
    // An existing database is replaced only with --force, and it is dropped before the new one is
    // created.
    if (databaseExists(params)) {
        if (!args.has(QStringLiteral("force"))) {
            ctx.err << "La base de datos ya existe: " << params.database
                    << "\nUse --force para reemplazarla por una de demostración nueva.\n";
            return kFailed;
        }
        dropDatabase(params);
    }
    // The demo data loads inside createDatabase's fill, so a failure while loading drops the new
    // database. Each step is printed and flushed at once, so progress shows during the load.
    auto session = createDatabase(params, [&](db::Session& s) {
        demo::DemoData::load(s, [&](const QString& step) {
            ctx.out << "  " << step << "\n";
            ctx.out.flush();
        });
    });
    // Counts the rows of a fixed table name for the summary.
    auto count = [&](const char* table) {
        return session->scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(table))).toInt();
    };
    // The demo ledger starts empty of postings: a stand-in ledger left by an earlier demo is made anew.
    if (databaseExists(ledgerParams) && args.has(QStringLiteral("force"))) {
        auto old = db::Session::attach(ledgerParams);
        if (schema::ledgerKind(*old) == schema::LedgerKind::StandIn) {
            old->dropDatabase();
        }
    }
    // The ledger is attempted only after the inventory database is complete. If it is refused, the
    // inventory summary is still printed, the reason goes to the error stream and the command
    // returns kFailed.
    const LedgerOutcome ledger = makeLedger(ledgerParams, true, session.get());
    ctx.out << "Base de datos de demostración creada: " << params.database << "\n"
            << "  Empresas: " << count("EMPRESAS") << ", bodegas: " << count("BODEGAS")
            << ", productos: " << count("PRODUCTOS") << ", terceros: " << count("PROVEEDORES") << "\n"
            << "  Documentos: " << count("MOVIMIENTO") << ", líneas: " << count("MOVIMIENTODETALLE")
            << ", usuarios: " << count("USUARIOS") << "\n"
            << "Usuario administrador: ADMIN, clave: admin\n";
    if (!ledger.refusal.isEmpty()) {
        ctx.err << "No se creó la contabilidad de demostración: " << ledger.refusal << "\n";
        return kFailed;
    }
    ctx.out << "Contabilidad de demostración: " << ledgerParams.database << "\n";
    return kOk;
}

} // namespace

// Registers create with no options, and demo with --contabilidad and the --force switch.
void registerDatabaseCommands(CommandTable& table) {
    table[QStringLiteral("create")] = {QStringLiteral("Crea una base de datos de inventarios o la actualiza"),
                                       QStringLiteral("BASE"),
                                       {},
                                       {},
                                       create};
    table[QStringLiteral("demo")] = {QStringLiteral("Crea una base de datos con datos de demostración"),
                                     QStringLiteral("BASE [--force] [--contabilidad CONTABILIDAD]"),
                                     {QStringLiteral("contabilidad")},
                                     {QStringLiteral("force")},
                                     demo};
}

} // namespace cli
