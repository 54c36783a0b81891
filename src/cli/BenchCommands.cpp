// "bench-data", "bench", "bench-lines" and "bench-ventas": generate a realistic movement history and
// measure the hot reads, line posts and sales reports on it. What is measured, and how, lives in bench/;
// these parse and print.

#include "bench/LineBench.h"
#include "bench/ReadBench.h"
#include "bench/SalesBench.h"
#include "cli/Cli.h"
#include "cli/DatabaseFiles.h"
#include "demo/BenchData.h"
#include "platform/db/SchemaUpgrader.h"
#include "schema/InventorySchema.h"

#include <algorithm>
#include <stdexcept>

namespace cli {

namespace {

int benchData(const Args& args, Context& ctx) {
    // Exactly one positional argument, the database path, is accepted; any other count prints the
    // usage and stops before anything is opened.
    if (args.positional().size() != 1) {
        ctx.err << "Falta la base de datos.\nUso: almacen-cli bench-data BASE --lines N\n";
        return kUsage;
    }
    QString error;
    // Every option falls back to the BenchOptions default when absent, and all of them are read
    // before `error` is checked, so a bad value is reported only after the whole command line has
    // been parsed.
    demo::BenchOptions o;
    o.lines = args.number(QStringLiteral("lines"), o.lines, &error);
    o.items = int(args.number(QStringLiteral("items"), o.items, &error));
    o.warehouses = int(args.number(QStringLiteral("warehouses"), o.warehouses, &error));
    o.years = int(args.number(QStringLiteral("years"), o.years, &error));
    o.seed = quint32(args.number(QStringLiteral("seed"), o.seed, &error));
    const int centres = int(args.number(QStringLiteral("centros"), 0, &error));
    // --centros is validated here together with any parse error: the range is 0 to 999, and 0 (the
    // default) means no lines are charged to cost centres later.
    if (!error.isEmpty() || centres < 0 || centres > 999) {
        // A parse error already in `error` takes precedence; the range message is written only
        // when parsing itself succeeded.
        if (error.isEmpty()) error = QStringLiteral("--centros debe estar entre 0 y 999");
        ctx.err << error << "\n";
        return kUsage;
    }
    const auto params = ctx.connection(args.positional()[0], args);
    std::unique_ptr<db::Session> session;
    // An existing database is attached and upgraded to the inventory schema before generating; a
    // missing one is created, so the command works on a fresh path too.
    if (databaseExists(params)) {
        session = db::Session::attach(params);
        schema::inventoryUpgrader().upgrade(*session);
    } else {
        session = createDatabase(params);
    }
    ctx.out << "Generando " << o.lines << " líneas sobre " << o.items << " productos, " << o.warehouses
            << " bodegas y " << o.years << " años...\n";
    // Flushed so the announcement appears before the generation, which can run for a long time.
    ctx.out.flush();
    qint64 lastShown = 0;
    const auto result = demo::BenchData::generate(*session, o, [&](qint64 done, qint64 total) {
        // The callback prints about every tenth of the total, plus always the final count.
        // Example: with total 1,000,000 it prints at 100,000, 200,000 and so on; with a total
        // under 10, total / 10 is 0, so every call prints.
        if (done == total || done - lastShown >= total / 10) {
            lastShown = done;
            ctx.out << "  " << done << " / " << total << " líneas ("
                    << (100 * done / std::max<qint64>(total, 1)) << "%)\n";
            ctx.out.flush();
        }
    });
    // The rate divides by max(seconds, 1e-9), so a run too fast to measure still yields a finite
    // number instead of dividing by zero.
    ctx.out << "Generadas " << result.lines << " líneas en " << result.documents << " documentos en "
            << QString::number(result.seconds, 'f', 1)
            << " s: " << QString::number(result.lines / std::max(result.seconds, 1e-9), 'f', 0)
            << " líneas/s\n";
    // Charging only happens when --centros is above zero; it runs after generation because it
    // works on the lines just written.
    if (centres > 0) {
        const qint64 charged = demo::BenchData::chargeCostCentres(*session, centres);
        ctx.out << charged << " líneas de salida (SA) cargadas a " << centres << " centros de costos\n";
    }
    // --compare-raw is a flag without a value; it measures plain prepared inserts of the same row
    // count as a baseline for the generation rate above.
    if (args.has(QStringLiteral("compare-raw"))) {
        ctx.out << "Comparando con un ciclo de inserciones preparadas de " << o.lines << " filas...\n";
        ctx.out.flush();
        const double raw = demo::BenchData::rawInsertRate(*session, o.lines);
        ctx.out << "Inserción directa: " << QString::number(raw, 'f', 0) << " filas/s\n";
    }
    return kOk;
}

// Runs hot read queries `repeat` times each on an existing database and prints the median and
// worst time of each.
int bench(const Args& args, Context& ctx) {
    if (args.positional().size() != 1) {
        ctx.err << "Falta la base de datos.\nUso: almacen-cli bench BASE [--repeat N]\n";
        return kUsage;
    }
    QString error;
    // With no --repeat option, 20 runs per measure are made.
    const int repeat = int(args.number(QStringLiteral("repeat"), 20, &error));
    if (!error.isEmpty()) {
        ctx.err << error << "\n";
        return kUsage;
    }
    auto s = ctx.attachExisting(args.positional()[0], args);
    if (!s) return kFailed;
    bench::ReadBenchResult r;
    try {
        // An invalid_argument from benchReads is reported as a database with nothing to measure
        // (no products, warehouses or companies), and the command fails without printing results.
        r = bench::benchReads(*s, repeat);
    } catch (const std::invalid_argument&) {
        ctx.err << "La base de datos no tiene productos, bodegas o empresas que medir.\n";
        return kFailed;
    }
    // Formats one Timing as its median and worst time in milliseconds, with two decimals each.
    const auto times = [](const bench::Timing& t) {
        return QStringLiteral("mediana %1 ms, peor %2 ms\n")
            .arg(QString::number(t.median, 'f', 2), QString::number(t.worst, 'f', 2));
    };
    ctx.out << "Base con " << r.lines << " líneas, " << r.items << " productos; " << repeat
            << " consultas en caliente por medida:\n"
            << "  saldo por bodega (SALDOSBODEGA):     " << times(r.stock)
            << "  costo antes de fecha (líneas):       " << times(r.costFromLines)
            << "  costo antes de fecha (totales):      " << times(r.costFromTotals);
    ctx.out << "Comprobación antes de borrar un registro maestro sin uso:\n";
    // Each entry pairs a table name with the time of its unused-key check; the name is padded to
    // 14 characters so the times line up in one column.
    for (const auto& [table, ms] : r.unusedKeyChecks)
        ctx.out << "  " << table.leftJustified(14) << QString::number(ms, 'f', 1) << " ms\n";
    // The unindexed line scan is printed last, as the reference against which the key checks above
    // are compared.
    ctx.out << "  " << QStringLiteral("(líneas sin índice, recorridas: %1 ms)").arg(r.lineScan, 0, 'f', 1)
            << "\n";
    return kOk;
}

// Posts test documents through the line rules and compares them with the same lines inserted raw,
// one transaction per line.
int benchLines(const Args& args, Context& ctx) {
    if (args.positional().size() != 1) {
        ctx.err
            << "Falta la base de datos.\nUso: almacen-cli bench-lines BASE [--lines N] [--per-document N]\n";
        return kUsage;
    }
    QString error;
    bench::LineBenchOptions options;
    options.lines = int(args.number(QStringLiteral("lines"), 10000, &error));
    // --per-document is read only when --lines parsed cleanly, so the first parse error is the one
    // reported.
    if (error.isEmpty())
        options.linesPerDocument = int(args.number(QStringLiteral("per-document"), 20, &error));
    // Both counts must be positive; the fixed message is used only when there was no parse error.
    if (!error.isEmpty() || options.lines <= 0 || options.linesPerDocument <= 0) {
        ctx.err << (error.isEmpty() ? QStringLiteral("Las cantidades deben ser mayores que cero") : error)
                << "\n";
        return kUsage;
    }
    auto s = ctx.attachExisting(args.positional()[0], args);
    if (!s) return kFailed;
    // The history is counted before the benchmark writes its own documents, so the printed figure
    // is the size of the database the posts ran against.
    const qint64 history = s->scalar(QStringLiteral("SELECT COUNT(*) FROM MOVIMIENTODETALLE")).toLongLong();
    bench::LineBenchResult r;
    try {
        r = bench::benchPostLines(*s, options, [&](int done, int total) {
            // A progress line appears only when `done` lands exactly on a multiple of 2000.
            if (done % 2000 == 0) ctx.out << "  " << done << " / " << total << " líneas\n";
        });
    } catch (const std::invalid_argument& e) {
        ctx.err << QString::fromUtf8(e.what()) << "\n";
        return kFailed;
    }
    // Lines attempted are posted plus refused; refused ones are those turned down for lack of
    // stock.
    ctx.out << "Historial de " << history << " líneas; " << r.posted + r.refused << " líneas en "
            << r.documents << " documentos por las reglas de línea (" << r.refused
            << " rechazadas por saldo) en " << QString::number(r.seconds, 'f', 1)
            << " s: " << QString::number(r.linesPerSecond(), 'f', 0) << " líneas/s\n"
            << "  por línea: mediana " << QString::number(r.medianMs, 'f', 2) << " ms, percentil 95 "
            << QString::number(r.p95Ms, 'f', 2) << " ms, peor " << QString::number(r.worstMs, 'f', 2)
            << " ms\n"
            << "Las mismas " << r.rawLines << " líneas insertadas sin reglas, una transacción por línea, en "
            << QString::number(r.rawSeconds, 'f', 1)
            << " s: " << QString::number(r.rawLinesPerSecond(), 'f', 0) << " líneas/s (mediana "
            << QString::number(r.rawMedianMs, 'f', 2) << " ms, percentil 95 "
            << QString::number(r.rawP95Ms, 'f', 2) << " ms)\n";
    return kOk;
}

// Times the VAT base and sales-by-seller reports (data pass alone and with PDF) against an
// equivalent grouped query.
int benchVentas(const Args& args, Context& ctx) {
    // Kept in one string because it is printed after both the missing-database error and the
    // option errors.
    const QString use = QStringLiteral("Uso: almacen-cli bench-ventas BASE [--empresa E] [--documento D] "
                                       "[--desde AAAA-MM-DD --hasta AAAA-MM-DD] [--repeat N]\n");
    if (args.positional().size() != 1) {
        ctx.err << "Falta la base de datos.\n" << use;
        return kUsage;
    }
    QString error;
    bench::SalesBenchOptions o;
    o.repeat = int(args.number(QStringLiteral("repeat"), 5, &error));
    o.empresa = args.value(QStringLiteral("empresa"));
    o.documento = args.value(QStringLiteral("documento"));
    // Both date options go through one loop that pairs each option name with the field it fills;
    // an absent option leaves its field untouched.
    for (const auto& [option, date] : {std::pair{"desde", &o.desde}, {"hasta", &o.hasta}}) {
        if (!args.has(QLatin1String(option))) continue;
        *date = QDate::fromString(args.value(QLatin1String(option)), Qt::ISODate);
        // A date that is not ISO YYYY-MM-DD sets the error; if both dates are bad, the message for
        // --hasta overwrites the one for --desde.
        if (!date->isValid())
            error = QStringLiteral("--%1 debe ser una fecha AAAA-MM-DD").arg(QLatin1String(option));
    }
    // A range needs both ends or neither. Example: --desde 2024-01-01 without --hasta is refused.
    // This check runs only when the dates themselves parsed.
    if (error.isEmpty() && (o.desde.isValid() != o.hasta.isValid()))
        error = QStringLiteral("Indique --desde y --hasta juntas");
    // --repeat must be positive; the fixed message applies only when no other error was found.
    if (!error.isEmpty() || o.repeat <= 0) {
        ctx.err << (error.isEmpty() ? QStringLiteral("--repeat debe ser mayor que cero") : error) << "\n"
                << use;
        return kUsage;
    }
    auto s = ctx.attachExisting(args.positional()[0], args);
    if (!s) return kFailed;
    bench::SalesBenchResult r;
    try {
        // An invalid_argument from benchSales is reported as a database without sales to measure.
        r = bench::benchSales(*s, o);
    } catch (const std::invalid_argument&) {
        ctx.err << "La base de datos no tiene ventas que medir.\n";
        return kFailed;
    }
    const auto ms = [](double v) { return QString::number(v, 'f', 1); };
    // Prints one report's timings. The ratio divides the data-pass median by the grouped-query
    // median, floored at 0.001 ms to avoid dividing by zero. Example: medians of 12.0 and 4.0 ms
    // give a ratio of 3.00.
    const auto row = [&](const char* what, const bench::Timing& pass, const bench::Timing& pdf,
                         const bench::Timing& raw) {
        ctx.out << "  " << QString::fromUtf8(what).leftJustified(16) << "paso de datos " << ms(pass.median)
                << " ms, con PDF " << ms(pdf.median) << " ms; consulta agrupada " << ms(raw.median)
                << " ms; razón " << QString::number(pass.median / std::max(raw.median, 0.001), 'f', 2)
                << "\n";
    };
    // The company, document and dates are printed from the result, as benchSales settled on them,
    // whether or not they were given as options.
    ctx.out << "Empresa " << r.empresa << ", documento " << r.documento << ", del "
            << r.desde.toString(Qt::ISODate) << " al " << r.hasta.toString(Qt::ISODate) << ": " << r.lines
            << " líneas, " << r.vatRows << " filas por factura y tarifa, " << r.headers
            << " documentos con vendedor; medianas de " << o.repeat << " medidas:\n";
    row("base-iva", r.vatPass, r.vatPdf, r.vatRaw);
    row("ventas-vendedor", r.sellerPass, r.sellerPdf, r.sellerRaw);
    return kOk;
}

} // namespace

// In each entry, the third list names the options that take a value and the fourth the bare flags,
// matching how each handler reads them through number/value and has.
void registerBenchCommands(CommandTable& table) {
    table[QStringLiteral("bench-data")] = {
        QStringLiteral("Genera un historial de movimientos para medir (crea la base si no existe)"),
        QStringLiteral("BASE --lines N [--items N] [--warehouses N] [--years N] [--seed N] [--centros C] "
                       "[--compare-raw]"),
        {QStringLiteral("lines"), QStringLiteral("items"), QStringLiteral("warehouses"),
         QStringLiteral("years"), QStringLiteral("seed"), QStringLiteral("centros")},
        {QStringLiteral("compare-raw")},
        benchData};
    table[QStringLiteral("bench-lines")] = {
        QStringLiteral("Mide el registro de líneas por las reglas de línea (escribe documentos de prueba)"),
        QStringLiteral("BASE [--lines N] [--per-document N]"),
        {QStringLiteral("lines"), QStringLiteral("per-document")},
        {},
        benchLines};
    table[QStringLiteral("bench")] = {
        QStringLiteral("Mide las consultas de saldo y costo por producto sobre una base existente"),
        QStringLiteral("BASE [--repeat N]"),
        {QStringLiteral("repeat")},
        {},
        bench};
    table[QStringLiteral("bench-ventas")] = {
        QStringLiteral("Mide la base de IVA y las ventas por vendedor frente a su consulta agrupada"),
        QStringLiteral(
            "BASE [--empresa E] [--documento D] [--desde AAAA-MM-DD --hasta AAAA-MM-DD] [--repeat N]"),
        {QStringLiteral("empresa"), QStringLiteral("documento"), QStringLiteral("desde"),
         QStringLiteral("hasta"), QStringLiteral("repeat")},
        {},
        benchVentas};
}

} // namespace cli
