// The stored stock periods and the average cost: "cerrar-periodos", "verificar-saldos",
// "costo-promedio", and the measurement "bench-saldos".

#include "bench/BalanceBench.h"
#include "cli/Cli.h"
#include "movements/StockPeriods.h"
#include "platform/db/DbError.h"
#include "reports/AverageCost.h"

#include <QDate>
#include <algorithm>
#include <stdexcept>

namespace cli {

namespace {

// Succeeds only with exactly one positional argument. Otherwise it prints the given usage and
// leaves returning the usage code to the caller.
bool oneDatabase(const Args& args, Context& ctx, const QString& usage) {
    if (args.positional().size() == 1) return true;
    ctx.err << "Uso: almacen-cli " << usage << "\n";
    return false;
}

int cerrarPeriodos(const Args& args, Context& ctx) {
    const QString usage = QStringLiteral("cerrar-periodos BASE --hasta AAAA-MM-DD [--empresa E]");
    if (!oneDatabase(args, ctx, usage)) return kUsage;
    // An absent or malformed --hasta fails isValid and is reported before any database is opened.
    const QDate hasta = QDate::fromString(args.value(QStringLiteral("hasta")), Qt::ISODate);
    if (!hasta.isValid()) {
        ctx.err << "La fecha --hasta debe escribirse AAAA-MM-DD\n";
        return kUsage;
    }
    auto s = ctx.attachExisting(args.positional()[0], args);
    if (!s) return kFailed;
    try {
        // An absent --empresa reaches close as an empty string. Each closed period comes back with
        // its empresa, closing date and balance count.
        const auto closed =
            movements::StockPeriods(*s).close(hasta, args.value(QStringLiteral("empresa")).trimmed());
        for (const movements::ClosedPeriod& p : closed)
            ctx.out << "Empresa " << p.empresa << ": periodo cerrado al " << p.fecha.toString(Qt::ISODate)
                    << " (" << p.rows << " saldos)\n";
        // Nothing to close still counts as success.
        if (closed.empty()) ctx.out << "No hay periodos por cerrar\n";
    } catch (const db::DbError& e) {
        ctx.err << e.userText() << "\n";
        return kFailed;
    }
    return kOk;
}

int verificarSaldos(const Args& args, Context& ctx) {
    if (!oneDatabase(args, ctx, QStringLiteral("verificar-saldos BASE [--empresa E] [--corregir]")))
        return kUsage;
    auto s = ctx.attachExisting(args.positional()[0], args);
    if (!s) return kFailed;
    // With --corregir the differences are listed before being corrected, and the exit code below
    // still reports failure when any were found.
    const bool correct = args.has(QStringLiteral("corregir"));
    try {
        const auto differences =
            movements::StockPeriods(*s).verify(args.value(QStringLiteral("empresa")).trimmed(), correct);
        for (const movements::StoredDifference& d : differences)
            ctx.out << d.figure << "  empresa " << d.empresa << "  producto " << d.producto << "  bodega "
                    << (d.bodega.isEmpty() ? QStringLiteral("-") : d.bodega) << "  fecha " << d.fecha
                    << "  guardado " << d.stored << "  recalculado " << d.recomputed << "\n";
        ctx.out << "Diferencias: " << differences.size() << "\n";
        if (correct && !differences.empty()) ctx.out << "Corregidas con las cifras recalculadas\n";
        // A nonzero exit code signals differences, which makes the command usable as a check in
        // scripts.
        return differences.empty() ? kOk : kFailed;
    } catch (const db::DbError& e) {
        ctx.err << e.userText() << "\n";
        return kFailed;
    }
}

int costoPromedio(const Args& args, Context& ctx) {
    const QString usage =
        QStringLiteral("costo-promedio BASE --empresa E --desde AAAA-MM-DD --hasta AAAA-MM-DD");
    if (!oneDatabase(args, ctx, usage)) return kUsage;
    const QString empresa = args.value(QStringLiteral("empresa")).trimmed();
    const QDate desde = QDate::fromString(args.value(QStringLiteral("desde")), Qt::ISODate);
    const QDate hasta = QDate::fromString(args.value(QStringLiteral("hasta")), Qt::ISODate);
    // --empresa is checked first, so when it and the dates are all missing only "Falta --empresa"
    // is shown.
    if (empresa.isEmpty() || !desde.isValid() || !hasta.isValid()) {
        ctx.err << (empresa.isEmpty()
                        ? QStringLiteral("Falta --empresa")
                        : QStringLiteral("Las fechas --desde y --hasta deben escribirse AAAA-MM-DD"))
                << "\nUso: almacen-cli " << usage << "\n";
        return kUsage;
    }
    auto s = ctx.attachExisting(args.positional()[0], args);
    if (!s) return kFailed;
    try {
        // Returns how many lines were read and how many were rewritten.
        const auto r = reports::AverageCost::recompute(*s, empresa, desde, hasta);
        ctx.out << "Líneas leídas: " << r.lines << "  Líneas reescritas: " << r.rewritten << "\n"
                << "Termino Correctamente\n";
        return kOk;
    } catch (const db::DbError& e) {
        ctx.err << e.userText() << "\n";
        return kFailed;
    }
}

int benchSaldos(const Args& args, Context& ctx) {
    if (!oneDatabase(args, ctx, QStringLiteral("bench-saldos BASE [--repeat N]"))) return kUsage;
    QString error;
    // Ten warm measurements by default.
    const int repeat = int(args.number(QStringLiteral("repeat"), 10, &error));
    if (!error.isEmpty()) {
        ctx.err << error << "\n";
        return kUsage;
    }
    auto s = ctx.attachExisting(args.positional()[0], args);
    if (!s) return kFailed;
    bench::BalanceBenchResult r;
    // Only std::invalid_argument is caught here and is reported as a database without lines to
    // measure.
    try {
        r = bench::benchBalances(*s, repeat);
    } catch (const std::invalid_argument&) {
        ctx.err << "La base de datos no tiene líneas que medir.\n";
        return kFailed;
    }
    // The label is padded to 44 characters so the columns line up. The ratio divides the
    // direct-sum median by the stored one, with the divisor kept at 0.001 ms or more so it is
    // never zero: 12 ms against 0.5 ms prints 24.0.
    const auto row = [&](const char* what, const bench::Timing& stored, const bench::Timing& raw) {
        ctx.out << "  " << QString::fromUtf8(what).leftJustified(44) << "mediana "
                << QString::number(stored.median, 'f', 2) << " ms (peor "
                << QString::number(stored.worst, 'f', 2) << ")   suma directa "
                << QString::number(raw.median, 'f', 2) << " ms (peor " << QString::number(raw.worst, 'f', 2)
                << ")   razón " << QString::number(raw.median / std::max(stored.median, 0.001), 'f', 1)
                << "\n";
    };
    ctx.out << "Base con " << r.lines << " líneas, " << r.items << " productos, " << r.periods
            << " periodos cerrados; último día " << r.lastDay.toString(Qt::ISODate)
            << "; producto más movido " << r.busiestItem << " (" << r.busiestLines << " líneas); " << repeat
            << " medidas en caliente:\n";
    row("kardex del producto, un año (paso de datos)", r.kardex, r.kardexRaw);
    row("saldos de todos los productos a una fecha", r.balances, r.balancesRaw);
    row("saldo por bodega de un registro de línea", r.warehouse, r.warehouseRaw);
    return kOk;
}

} // namespace

// Registers the four stock commands, using the same entry layout as the other command tables.
void registerStockCommands(CommandTable& table) {
    table[QStringLiteral("cerrar-periodos")] = {
        QStringLiteral("Cierra los periodos de saldos (meses) que terminan hasta una fecha"),
        QStringLiteral("BASE --hasta AAAA-MM-DD [--empresa E]"),
        {QStringLiteral("hasta"), QStringLiteral("empresa")},
        {},
        cerrarPeriodos};
    table[QStringLiteral("verificar-saldos")] = {
        QStringLiteral("Compara los saldos guardados con las líneas y, si se pide, los corrige"),
        QStringLiteral("BASE [--empresa E] [--corregir]"),
        {QStringLiteral("empresa")},
        {QStringLiteral("corregir")},
        verificarSaldos};
    table[QStringLiteral("costo-promedio")] = {
        QStringLiteral("Recalcula el costo promedio de las líneas de un periodo"),
        QStringLiteral("BASE --empresa E --desde AAAA-MM-DD --hasta AAAA-MM-DD"),
        {QStringLiteral("empresa"), QStringLiteral("desde"), QStringLiteral("hasta")},
        {},
        costoPromedio};
    table[QStringLiteral("bench-saldos")] = {
        QStringLiteral(
            "Mide el kardex, los saldos a una fecha y el saldo por bodega frente a la suma directa"),
        QStringLiteral("BASE [--repeat N]"),
        {QStringLiteral("repeat")},
        {},
        benchSaldos};
}

} // namespace cli
