// "create-intercambio" and "intercambio": the exchange database that head office and the branches
// share, made or upgraded, and the five operations of the exchange between it and an inventory.

#include "cli/Cli.h"
#include "cli/DatabaseFiles.h"
#include "movements/LineBatch.h"
#include "movements/MovementExchange.h"
#include "movements/reports/ExchangeListing.h"
#include "platform/db/ColumnCatalog.h"
#include "platform/db/Refusal.h"
#include "platform/db/Statement.h"
#include "platform/report/Output.h"
#include "platform/report/ReportData.h"
#include "schema/ExchangeSchema.h"

#include <QElapsedTimer>
#include <QTemporaryDir>
#include <optional>

namespace cli {

namespace {

// Registers three commands: one creates or upgrades the exchange database, one runs an exchange
// operation between an inventory and the exchange (or clears the exchange's movements), and one
// times sending and receiving movements against a bare copy. Each command writes results to
// ctx.out and problems to ctx.err, and returns kOk, kUsage or kFailed. The exchange is always
// opened through attachExchange, which supplies a default user and takes the password from an
// option or the environment. Deletions go through confirmed, which only lists what would be
// removed unless --confirmar is given. The benchmark works on throwaway databases in a temporary
// folder.
const QString kCreateUsage = QStringLiteral("INTERCAMBIO");
// Printed after every usage error of "intercambio". It also describes "borrar", which
// exchangeCommand hands off before it checks the four operations.
const QString kExchangeUsage = QStringLiteral(
    "OPERACION BASE INTERCAMBIO --empresa E --desde N --hasta N\n"
    "       OPERACION: enviar-ordenes [--confirmar] [--pdf ARCHIVO] | recibir-ordenes |\n"
    "                  enviar-movimientos --documento D | recibir-movimientos\n"
    "       almacen-cli intercambio borrar INTERCAMBIO [--confirmar]\n"
    "       La base de intercambio se abre con --usuario-intercambio U (ALMACENES) --clave-intercambio C\n"
    "       (o la variable ALMACEN_INTERCAMBIO_CLAVE).");

// Takes exactly one positional argument, the exchange path. An existing database is classified
// before anything is written. Only an empty database or an existing exchange goes on to the
// upgrade; inventories, ledgers and databases with foreign tables are refused, so their data is
// never touched.
int createExchange(const Args& args, Context& ctx) {
    if (args.positional().size() != 1) {
        ctx.err << (args.positional().isEmpty() ? "Falta la base de datos de intercambio.\n"
                                                : "Sobran argumentos.\n")
                << "Uso: almacen-cli create-intercambio " << kCreateUsage << "\n";
        return kUsage;
    }
    // The connection uses the command's ordinary user and password, not the exchange user that
    // attachExchange picks for the other commands.
    const auto params = ctx.connection(args.positional()[0], args);
    const auto upgrader = schema::exchangeUpgrader();
    std::unique_ptr<db::Session> session;
    bool created = false;
    if (databaseExists(params)) {
        session = db::Session::attach(params);
        switch (schema::exchangeKind(*session)) {
        case schema::ExchangeKind::Inventory:
            ctx.err << params.database << " es una base de datos de inventarios, no una de intercambio\n";
            return kFailed;
        case schema::ExchangeKind::Ledger:
            ctx.err << params.database << " es una contabilidad, no una base de datos de intercambio\n";
            return kFailed;
        case schema::ExchangeKind::Other:
            ctx.err << params.database << " tiene tablas de otro sistema; no se modifica\n";
            return kFailed;
        case schema::ExchangeKind::Empty:
        case schema::ExchangeKind::Exchange:
            break;
        }
        // A schema newer than this program knows is refused rather than run through the upgrader.
        // For example, a database at version 7 with latestVersion 5 stops here.
        if (upgrader.versionOf(*session) > upgrader.latestVersion()) {
            ctx.err << "La base de intercambio tiene la versión " << upgrader.versionOf(*session)
                    << ", más nueva que la de este programa (" << upgrader.latestVersion()
                    << "). Actualice el programa.\n";
            return kFailed;
        }
    } else {
        session = db::Session::create(params);
        created = true;
    }
    // The version is read before upgrading so the message can tell "ya está al día" (before equals
    // after) from an upgrade "de before a after". A newly created database always reports
    // "creada".
    const int before = upgrader.versionOf(*session);
    try {
        upgrader.upgrade(*session);
    } catch (...) {
        // When the upgrade throws on a database this call created, that half-built database is
        // dropped, so a retry starts from nothing. An existing database is left as the failed
        // upgrade left it. The exception is rethrown in both cases.
        if (created) session->dropDatabase();
        throw;
    }
    // This is the program's latest version, not a version read back from the session. After a
    // successful upgrade the two are taken to be equal.
    const int after = upgrader.latestVersion();
    if (created)
        ctx.out << "Base de intercambio creada: " << params.database << " (versión " << after << ")\n";
    else if (before == after)
        ctx.out << "La base de intercambio " << params.database << " ya está al día (versión " << after
                << ")\n";
    else
        ctx.out << "Base de intercambio actualizada: " << params.database << " (versión " << before << " a "
                << after << ")\n";
    return kOk;
}

// Prints skipped documents first, then unchanged items as given, then one count line per table.
// Only PRODUCTOS also shows its updated count, for example "PRODUCTOS: 10 copiados, 2 omitidos, 3
// actualizados".
void printResult(const movements::ExchangeResult& result, Context& ctx) {
    for (const QString& skipped : result.skippedDocuments)
        ctx.out << "Omitido: " << skipped << " ya existe en el destino\n";
    for (const QString& item : result.unchangedItems)
        ctx.out << item << "\n";
    for (const movements::ExchangeCount& c : result.tables) {
        ctx.out << c.table << ": " << c.copied << " copiados, " << c.skipped << " omitidos";
        if (c.table == QLatin1String("PRODUCTOS")) ctx.out << ", " << c.updated << " actualizados";
        ctx.out << "\n";
    }
}

// The exchange as this command opens it: ALMACENES unless told otherwise.
std::unique_ptr<db::Session> attachExchange(const QString& path, const Args& args, Context& ctx) {
    db::ConnectionParams p = ctx.connection(path, args);
    // The user defaults to ALMACENES. For the password, --clave-intercambio wins over
    // ALMACEN_INTERCAMBIO_CLAVE; with neither, the password from ctx.connection is kept.
    p.user = args.value(QStringLiteral("usuario-intercambio"), QStringLiteral("ALMACENES"));
    if (args.has(QStringLiteral("clave-intercambio")))
        p.password = args.value(QStringLiteral("clave-intercambio"));
    else if (qEnvironmentVariableIsSet("ALMACEN_INTERCAMBIO_CLAVE"))
        p.password = qEnvironmentVariable("ALMACEN_INTERCAMBIO_CLAVE");
    // Existence is checked before attaching, so a wrong path gives a message and nullptr instead
    // of a new database.
    if (!databaseExists(p)) {
        ctx.err << "No existe la base de datos de intercambio: " << p.database << "\n";
        return nullptr;
    }
    return db::Session::attach(p);
}

// Without --confirmar a deletion only tells what would go.
bool confirmed(const std::vector<movements::PendingDelete>& pending, const Args& args, Context& ctx) {
    // Returns false after listing every table and its row count. Callers then return kUsage, so
    // nothing is deleted or sent.
    if (args.has(QStringLiteral("confirmar"))) return true;
    ctx.out << "Se borrarían de la base de datos de intercambio:\n";
    for (const movements::PendingDelete& d : pending)
        ctx.out << "  " << d.table << ": " << d.rows << " registros\n";
    ctx.out << "Nada se ha borrado: repita con --confirmar.\n";
    return false;
}

// Positional 0 is "borrar" and positional 1 is the exchange path. No inventory is opened.
int clearExchange(const Args& args, Context& ctx) {
    if (args.positional().size() != 2) {
        ctx.err << "Uso: almacen-cli intercambio borrar INTERCAMBIO [--confirmar]\n";
        return kUsage;
    }
    auto exchange = attachExchange(args.positional()[1], args, ctx);
    if (!exchange) return kFailed;
    // "borrar" touches no inventory: the exchange's own mark is checked.
    if (schema::exchangeKind(*exchange) != schema::ExchangeKind::Exchange) {
        ctx.err << args.positional()[1] << " no es una base de datos de intercambio\n";
        return kFailed;
    }
    // Without --confirmar, the list shown comes from movementsToDelete. With it, clearMovements
    // deletes, and its returned counts are printed as "borrados".
    if (!confirmed(movements::MovementExchange::movementsToDelete(*exchange), args, ctx)) return kUsage;
    try {
        for (const movements::PendingDelete& d : movements::MovementExchange::clearMovements(*exchange))
            ctx.out << d.table << ": " << d.rows << " borrados\n";
    } catch (const db::Refusal& r) {
        ctx.err << r.text() << "\n";
        return kFailed;
    }
    return kOk;
}

// Arguments are checked in this order before any database is opened: the operation; "borrar",
// which keeps its own argument rules; the operation name; exactly three positionals (operation,
// inventory, exchange); the range options; and the option combinations.
int exchangeCommand(const Args& args, Context& ctx) {
    const QStringList& pos = args.positional();
    auto usage = [&](const QString& why) {
        ctx.err << why << "\nUso: almacen-cli intercambio " << kExchangeUsage << "\n";
        return kUsage;
    };
    if (pos.isEmpty()) return usage(QStringLiteral("Falta la operación."));
    const QString op = pos[0];
    if (op == QLatin1String("borrar")) return clearExchange(args, ctx);
    static const QStringList ops = {QStringLiteral("enviar-ordenes"), QStringLiteral("recibir-ordenes"),
                                    QStringLiteral("enviar-movimientos"),
                                    QStringLiteral("recibir-movimientos")};
    if (!ops.contains(op)) return usage(QStringLiteral("Operación desconocida: %1").arg(op));
    if (pos.size() != 3)
        return usage(pos.size() < 3 ? QStringLiteral("Faltan la base de datos y la de intercambio.")
                                    : QStringLiteral("Sobran argumentos."));
    // Only presence is checked here. The values are read by ExchangeRange::parse inside the try
    // below.
    for (const char* option : {"empresa", "desde", "hasta"})
        if (!args.has(QString::fromLatin1(option)))
            return usage(QStringLiteral("Falta la opción --%1").arg(QString::fromLatin1(option)));
    const bool sendMovements = op == QLatin1String("enviar-movimientos");
    // --documento is required with enviar-movimientos and refused with every other operation.
    if (sendMovements && !args.has(QStringLiteral("documento")))
        return usage(QStringLiteral("Falta la opción --documento"));
    if (!sendMovements && args.has(QStringLiteral("documento")))
        return usage(QStringLiteral("--documento va con enviar-movimientos"));
    const bool sendOrders = op == QLatin1String("enviar-ordenes");
    // --pdf and --confirmar are accepted only with enviar-ordenes.
    if (!sendOrders && (args.has(QStringLiteral("pdf")) || args.has(QStringLiteral("confirmar"))))
        return usage(QStringLiteral("--pdf y --confirmar van con enviar-ordenes"));

    try {
        // Everything from parsing the range onward runs inside the try. Any db::Refusal raised
        // there, including one from the listing, ends as a message and kFailed.
        const auto range = movements::ExchangeRange::parse(
            args.value(QStringLiteral("empresa")), args.value(QStringLiteral("desde")),
            args.value(QStringLiteral("hasta")), args.value(QStringLiteral("documento")));
        // The inventory is opened before the exchange. If either fails to open, its own message
        // has already been printed and only kFailed is returned.
        auto local = ctx.attachExisting(pos[1], args);
        if (!local) return kFailed;
        auto exchange = attachExchange(pos[2], args, ctx);
        if (!exchange) return kFailed;
        movements::MovementExchange exchanger(*local, *exchange);
        movements::ExchangeResult result;
        if (sendOrders) {
            // Sending orders first shows what ordersToDelete reports. It sends nothing unless
            // --confirmar is given.
            if (!confirmed(exchanger.ordersToDelete(), args, ctx)) return kUsage;
            result = exchanger.sendOrders(range);
        } else if (op == QLatin1String("recibir-ordenes")) {
            result = exchanger.receiveOrders(range);
        } else if (sendMovements) {
            result = exchanger.sendMovements(range);
        } else {
            result = exchanger.receiveMovements(range);
        }
        printResult(result, ctx);
        // The listing is produced only after the send has succeeded and its counts are printed. It
        // reads both databases for range.empresa.
        if (sendOrders && args.has(QStringLiteral("pdf"))) {
            const auto data = movements::exchangeListingData(*local, *exchange, range.empresa);
            const QString pdf = args.value(QStringLiteral("pdf"));
            const int pages = report::Output::write(*data, report::OutputFormat::Pdf, pdf, {});
            ctx.out << "Listado: " << data->detailCount() << " órdenes, " << pages
                    << (pages == 1 ? " página" : " páginas") << " en " << pdf << "\n";
        }
        return kOk;
    } catch (const db::Refusal& r) { // a report's refusals too
        ctx.err << r.text() << "\n";
        return kFailed;
    }
}

// The bare floor: the same headers and lines read and inserted with prepared statements into empty
// tables of the same layout, with no check and no trigger, in one transaction. Into an inventory
// (`deferred`), the line triggers are deferred: its own keys and indexes are all the copy pays.
qint64 bareCopy(db::Session& source, db::Session& target, const movements::ExchangeRange& range,
                bool deferred = false) {
    qint64 lines = 0;
    // The whole copy of both tables is committed at once at the end.
    db::Transaction tx(target);
    std::optional<movements::DocumentBatch> batch; // never settled: no totals are added
    // The batch exists only for an inventory target and lives until the function returns, so it
    // spans every insert.
    if (deferred) batch.emplace(target);
    for (const QString& table : {QStringLiteral("MOVIMIENTO"), QStringLiteral("MOVIMIENTODETALLE")}) {
        QStringList columns;
        // The column list comes from the source's catalog and is used for both the SELECT and the
        // INSERT, so positions line up. The target must have columns with those names. For
        // example, columns A, B, C give "INSERT INTO MOVIMIENTO (A, B, C) VALUES (?, ?, ?)".
        for (const auto& c : db::ColumnCatalog::ofTable(source, table).columns)
            columns << c.name;
        db::Statement insert(
            target, QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                        .arg(table, columns.join(QStringLiteral(", ")),
                             QStringList(columns.size(), QStringLiteral("?")).join(QStringLiteral(", "))));
        db::Statement read(source, QStringLiteral("SELECT %1 FROM %2 WHERE EMPRESA = ? AND DOCUMENTO = ? AND "
                                                  "CONSECUTIVO BETWEEN ? AND ?")
                                       .arg(columns.join(QStringLiteral(", ")), table));
        // Bound in placeholder order: company, document type, then the first and last number.
        read.bind(db::Params{range.empresa, range.documento, range.desde, range.hasta});
        read.execute();
        while (read.next()) {
            // Each read column is bound to the insert by its position.
            for (int i = 0; i < read.row().size(); ++i)
                insert.bind(i, read.row().at(i));
            insert.execute();
            // Only detail rows are counted, so the return value is lines, not documents.
            if (table == QLatin1String("MOVIMIENTODETALLE")) ++lines;
        }
    }
    tx.commit();
    return lines;
}

int benchExchange(const Args& args, Context& ctx) {
    if (args.positional().size() != 1) {
        ctx.err << "Falta la base de datos.\nUso: almacen-cli bench-intercambio BASE [--lineas N]\n";
        return kUsage;
    }
    QString error;
    // Defaults to 100000 lines. A bad --lineas value fills error and ends with kUsage.
    const qint64 wanted = args.number(QStringLiteral("lineas"), 100000, &error);
    if (!error.isEmpty()) {
        ctx.err << error << "\n";
        return kUsage;
    }
    auto base = ctx.attachExisting(args.positional()[0], args);
    if (!base) return kFailed;
    // The busiest company and type, from its first number up to about the lines asked for.
    const auto top =
        base->first(QStringLiteral("SELECT FIRST 1 EMPRESA, DOCUMENTO, COUNT(*) FROM MOVIMIENTODETALLE "
                                   "GROUP BY EMPRESA, DOCUMENTO ORDER BY 3 DESC"));
    // No row means MOVIMIENTODETALLE is empty.
    if (!top) {
        ctx.err << "La base no tiene movimiento: genérelo con bench-data\n";
        return kFailed;
    }
    movements::ExchangeRange range;
    range.empresa = top->at(0).toString().trimmed();
    range.documento = top->at(1).toString().trimmed();
    qint64 lines = 0;
    int documents = 0;
    {
        db::Statement per(
            *base, QStringLiteral("SELECT CONSECUTIVO, COUNT(*) FROM MOVIMIENTODETALLE WHERE EMPRESA = ? "
                                  "AND DOCUMENTO = ? GROUP BY CONSECUTIVO ORDER BY CONSECUTIVO"));
        per.bind(db::Params{range.empresa, range.documento});
        per.execute();
        // Whole documents are added in number order until the total reaches wanted, so the last
        // document can take it past the target. For example, with wanted 100 and documents 5 (60
        // lines) and 6 (60 lines), both are taken: 120 lines, desde 5, hasta 6. With fewer lines
        // available, every document is taken.
        while (lines < wanted && per.next()) {
            // Only the first row sets desde; every row moves hasta forward.
            if (documents++ == 0) range.desde = per.value(0).toInt();
            range.hasta = per.value(0).toInt();
            lines += per.value(1).toLongLong();
        }
        // The grouping statement is closed before the timed work starts.
        per.close();
    }
    QTemporaryDir dir;
    if (!dir.isValid()) {
        ctx.err << "No se pudo crear una carpeta temporal\n";
        return kFailed;
    }
    auto params = [&](const char* name) {
        return ctx.connection(dir.filePath(QString::fromLatin1(name)), args);
    };
    // Four fresh targets. An exchange receives sendMovements. A second database with the exchange
    // layout receives the first bare copy. A new inventory receives receiveMovements, and a second
    // new inventory receives the deferred bare copy.
    auto exchange = db::Session::create(params("intercambio.fdb"));
    schema::exchangeUpgrader().upgrade(*exchange);
    auto floorTarget = db::Session::create(params("plano.fdb"));
    schema::exchangeUpgrader().upgrade(*floorTarget);
    auto fresh = createDatabase(params("recibe.fdb"));
    auto freshFloor = createDatabase(params("recibe-plano.fdb"));
    ctx.out << "Empresa " << range.empresa << ", documento " << range.documento << ", números " << range.desde
            << " a " << range.hasta << ": " << documents << " documentos, " << lines << " líneas\n";

    QElapsedTimer t;
    t.start();
    // The floor is timed first, reading the same range from the same source that the send then
    // reads.
    const qint64 bare = bareCopy(*base, *floorTarget, range);
    const double floorSeconds = t.nsecsElapsed() / 1e9;
    t.restart();
    const auto sent = movements::MovementExchange(*base, *exchange).sendMovements(range);
    const double sendSeconds = t.nsecsElapsed() / 1e9;
    // The receive uses the same range with documento cleared. The new exchange holds only what the
    // send just put there.
    movements::ExchangeRange everyType = range;
    everyType.documento.clear();
    t.restart();
    const auto received = movements::MovementExchange(*fresh, *exchange).receiveMovements(everyType);
    const double receiveSeconds = t.nsecsElapsed() / 1e9;
    t.restart();
    bareCopy(*base, *freshFloor, range, true);
    const double inventoryFloorSeconds = t.nsecsElapsed() / 1e9;

    // Lines per second of the bare copy. Each rate below is divided by it; for example, a floor of
    // 50000 lines/s and a send of 20000 lines/s give a ratio of 0.40.
    const double floorRate = bare / floorSeconds;
    auto tell = [&](const char* what, const movements::ExchangeResult& r, double seconds) {
        // The rate counts only MOVIMIENTODETALLE rows copied by the operation.
        const double copied = r.count(QStringLiteral("MOVIMIENTODETALLE"))->copied;
        const double rate = copied / seconds;
        ctx.out << what << ": " << qint64(copied) << " líneas en " << QString::number(seconds, 'f', 2)
                << " s, " << QString::number(rate, 'f', 0) << " líneas/s; piso "
                << QString::number(floorRate, 'f', 0) << " líneas/s; razón "
                << QString::number(rate / floorRate, 'f', 2) << "\n";
    };
    ctx.out << "Piso (lectura e inserción preparada sin controles ni disparadores): " << bare << " líneas en "
            << QString::number(floorSeconds, 'f', 2) << " s\n";
    tell("Enviar movimientos", sent, sendSeconds);
    tell("Recibir movimientos", received, receiveSeconds);
    // This ratio is the bare inventory copy's time over the receive time. For example, 2 s against
    // 8 s gives 0.25.
    ctx.out << "Las mismas filas en un inventario nuevo sin reglas (disparadores diferidos): "
            << QString::number(inventoryFloorSeconds, 'f', 2)
            << " s; razón de recibir: " << QString::number(inventoryFloorSeconds / receiveSeconds, 'f', 2)
            << "\n";
    return kOk;
}

} // namespace

// Each entry gives, in order, a description, a usage line, the options that take a value, the
// options that stand alone, and the handler.
void registerExchangeCommands(CommandTable& table) {
    table[QStringLiteral("create-intercambio")] = {
        QStringLiteral("Crea o actualiza la base de datos de intercambio entre principal y sucursales"),
        kCreateUsage,
        {},
        {},
        createExchange};
    table[QStringLiteral("intercambio")] = {
        QStringLiteral("Envía o recibe órdenes de compra y movimientos por la base de intercambio"),
        kExchangeUsage,
        {QStringLiteral("empresa"), QStringLiteral("desde"), QStringLiteral("hasta"),
         QStringLiteral("documento"), QStringLiteral("pdf"), QStringLiteral("usuario-intercambio"),
         QStringLiteral("clave-intercambio")},
        {QStringLiteral("confirmar")},
        exchangeCommand};
    // --lineas is the only option of the benchmark.
    table[QStringLiteral("bench-intercambio")] = {
        QStringLiteral("Mide el envío y el recibo de movimientos por una base de intercambio nueva"),
        QStringLiteral("BASE [--lineas N]"),
        {QStringLiteral("lineas")},
        {},
        benchExchange};
}

} // namespace cli
