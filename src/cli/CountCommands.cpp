// The physical count: "conteo preparar", "conteo registrar", "conteo toma" and "conteo ajustar".

#include "bench/CountBench.h"
#include "cli/Cli.h"
#include "counts/CountAdjustments.h"
#include "counts/CountCards.h"
#include "counts/CountCheck.h"
#include "counts/CountEntry.h"
#include "counts/InventoryScans.h"
#include "platform/db/DbError.h"
#include "platform/db/Refusal.h"

#include <QDate>
#include <QFile>
#include <QTextStream>
#include <algorithm>
#include <stdexcept>

namespace cli {

namespace {

// Shared by usage() and the command table's help. Its first line has no prefix because usage()
// writes "Uso: almacen-cli conteo " in front of it, while the later lines spell out the whole
// command on their own.
const QString kUsageText = QStringLiteral(
    "preparar BASE --empresa E [--fecha AAAA-MM-DD] [--forzar]\n"
    "       almacen-cli conteo registrar BASE --empresa E --conteo 1|2|3 --auxiliar NOMBRE --lineas ARCHIVO\n"
    "       almacen-cli conteo toma BASE --empresa E --codigo CODIGO [--cuantos N]\n"
    "       almacen-cli conteo ajustar BASE --empresa E --sobrantes DOC --faltantes DOC --bodega B --centro "
    "CC "
    "[--por-toma] [--chequear]");

// Prints the reason first when one is given, then the full usage. It returns kUsage, so each
// caller can return its result directly.
int usage(Context& ctx, const QString& why = {}) {
    if (!why.isEmpty()) ctx.err << why << "\n";
    ctx.err << "Uso: almacen-cli conteo " << kUsageText << "\n";
    return kUsage;
}

// Prepares the count cards for the company at --fecha, or at today's date when that option is
// absent. --forzar goes to CountCards::prepare as its third argument.
int preparar(db::Session& s, const Args& args, Context& ctx, const QString& empresa) {
    QDate fecha = QDate::currentDate();
    if (args.has(QStringLiteral("fecha"))) {
        fecha = QDate::fromString(args.value(QStringLiteral("fecha")), Qt::ISODate);
        if (!fecha.isValid())
            return usage(ctx, QStringLiteral("La fecha --fecha debe escribirse AAAA-MM-DD"));
    }
    const counts::Preparation p =
        counts::CountCards(s).prepare(empresa, fecha, args.has(QStringLiteral("forzar")));
    // The reported product numbers are joined into one list, so 14, 27 and 31 become "14, 27, 31"
    // in kMissingItems' placeholder. The card count and kDone are printed either way.
    if (!p.missingItems.empty()) {
        QStringList numbers;
        for (int n : p.missingItems)
            numbers << QString::number(n);
        ctx.out << counts::CountCards::kMissingItems.arg(numbers.join(QStringLiteral(", "))) << "\n";
    }
    ctx.out << "Tarjetas preparadas: " << p.cards << "\n" << counts::CountCards::kDone << "\n";
    return kOk;
}

// Each line "PRODUCTO;CANTIDAD" typed as the count window takes it; a refused line is told and the
// rest go on. Exit 1 when any line was refused.
int registrar(db::Session& s, const Args& args, Context& ctx, const QString& empresa) {
    bool ok = false;
    const int conteo = args.value(QStringLiteral("conteo")).toInt(&ok);
    if (!ok || conteo < 1 || conteo > 3) return usage(ctx, counts::CountEntry::kBadCount);
    const QString auxiliar = args.value(QStringLiteral("auxiliar")).trimmed();
    if (auxiliar.isEmpty()) return usage(ctx, QStringLiteral("Falta --auxiliar"));
    QFile file(args.value(QStringLiteral("lineas")));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        ctx.err << "No se puede leer el archivo de líneas: " << file.fileName() << "\n";
        return kFailed;
    }
    counts::CountEntry entry(s, empresa, conteo);
    QTextStream in(&file);
    // number counts every physical line, blank ones included, so the printed numbers match the
    // lines of the file. Blank lines are skipped without output.
    int number = 0, accepted = 0, refused = 0;
    while (!in.atEnd()) {
        const QString text = in.readLine();
        ++number;
        if (text.trimmed().isEmpty()) continue;
        // A line without a ';' gives one part, so parts.value(1) is an empty string and record()
        // gets an empty quantity. Fields after the second are ignored.
        const QStringList parts = text.split(QLatin1Char(';'));
        ctx.out << "Línea " << number << ": ";
        try {
            // Each line runs locate, then warning, then record, and any warning is printed on the
            // same output line. A db::Refusal from any of the three refuses only this line.
            const counts::LocatedCard card = entry.locate(parts.value(0));
            if (const auto warning = entry.warning(card)) ctx.out << *warning << "; ";
            const double value = entry.record(card, auxiliar, parts.value(1));
            ctx.out << "producto " << card.producto << " tarjeta " << card.consecutivo << " conteo " << conteo
                    << " = " << QString::number(value, 'g', 15) << "\n";
            ++accepted;
        } catch (const db::Refusal& r) {
            ctx.out << r.text() << "\n";
            ++refused;
        }
    }
    ctx.out << "Registradas: " << accepted << "  Rechazadas: " << refused << "\n";
    return refused == 0 ? kOk : kFailed;
}

// Records one inventory scan of --codigo. With --cuantos the given quantity text goes to
// InventoryScans::record; without it InventoryScans::scan is used, and both return the item that
// is printed.
int toma(db::Session& s, const Args& args, Context& ctx, const QString& empresa) {
    const QString codigo = args.value(QStringLiteral("codigo"));
    if (codigo.trimmed().isEmpty()) return usage(ctx, QStringLiteral("Falta --codigo"));
    counts::InventoryScans scans(s);
    const counts::ScannedItem item =
        args.has(QStringLiteral("cuantos"))
            ? scans.record(empresa, codigo, args.value(QStringLiteral("cuantos")))
            : scans.scan(empresa, codigo);
    ctx.out << item.producto << " " << item.nombre << ": " << item.units << " unidades registradas\n";
    return kOk;
}

// Builds the adjustment request from the two document codes, the cost centre and the warehouse.
// All four are required, and the warehouse must parse as an integer.
int ajustar(db::Session& s, const Args& args, Context& ctx, const QString& empresa) {
    counts::AdjustmentRequest r;
    r.empresa = empresa;
    r.sobrantes = args.value(QStringLiteral("sobrantes")).trimmed();
    r.faltantes = args.value(QStringLiteral("faltantes")).trimmed();
    r.centroCostos = args.value(QStringLiteral("centro")).trimmed();
    bool ok = false;
    r.bodega = args.value(QStringLiteral("bodega")).toInt(&ok);
    if (r.sobrantes.isEmpty() || r.faltantes.isEmpty() || r.centroCostos.isEmpty() || !ok)
        return usage(ctx, QStringLiteral("Faltan --sobrantes, --faltantes, --bodega (un número) o --centro"));
    const bool byScans = args.has(QStringLiteral("por-toma"));
    // The check runs before the adjustment, so its card count is printed first. It belongs only to
    // the card-based adjustment, so combining it with --por-toma is refused before anything runs.
    if (args.has(QStringLiteral("chequear"))) {
        if (byScans) return usage(ctx, QStringLiteral("--chequear es para el ajuste por tarjetas"));
        ctx.out << "Tarjetas chequeadas: " << counts::CountCheck(s).check(empresa) << "\n";
    }
    counts::CountAdjustments adjustments(s);
    // --por-toma selects the adjustment from inventory scans, otherwise the one from count cards.
    // Either way the surplus and shortage documents are printed with their consecutive and line
    // count.
    const counts::AdjustmentResult result = byScans ? adjustments.byScans(r) : adjustments.byCards(r);
    ctx.out << "Sobrantes: documento " << result.sobrantes.documento << " " << result.sobrantes.consecutivo
            << " con " << result.sobrantes.lines << " líneas\n"
            << "Faltantes: documento " << result.faltantes.documento << " " << result.faltantes.consecutivo
            << " con " << result.faltantes.lines << " líneas\n"
            << "Termino\n";
    return kOk;
}

// Dispatches a "conteo" subcommand. Exactly two positionals are required, the subcommand and the
// database, and the subcommand and --empresa are checked before any database is attached.
int conteo(const Args& args, Context& ctx) {
    if (args.positional().size() != 2) return usage(ctx);
    const QString sub = args.positional()[0];
    const std::map<QString, int (*)(db::Session&, const Args&, Context&, const QString&)> subcommands = {
        {QStringLiteral("preparar"), preparar},
        {QStringLiteral("registrar"), registrar},
        {QStringLiteral("toma"), toma},
        {QStringLiteral("ajustar"), ajustar}};
    const auto it = subcommands.find(sub);
    if (it == subcommands.end()) return usage(ctx, QStringLiteral("Subcomando desconocido: %1").arg(sub));
    const QString empresa = args.value(QStringLiteral("empresa")).trimmed();
    if (empresa.isEmpty()) return usage(ctx, QStringLiteral("Falta --empresa"));
    auto s = ctx.attachExisting(args.positional()[1], args);
    if (!s) return kFailed;
    // A db::Refusal or db::DbError that escapes a subcommand is written to the error stream, and
    // the command ends with kFailed. Refusals of single lines in registrar are caught there and
    // never reach this point.
    try {
        return it->second(*s, args, ctx, empresa);
    } catch (const db::Refusal& r) {
        ctx.err << r.text() << "\n";
    } catch (const db::DbError& e) {
        ctx.err << e.userText() << "\n";
    }
    return kFailed;
}

// Times the count steps on an existing database and prints each duration with three decimals.
// --empresa is optional and is passed trimmed, possibly empty, to benchCount.
int benchConteo(const Args& args, Context& ctx) {
    if (args.positional().size() != 1) {
        ctx.err << "Uso: almacen-cli bench-conteo BASE [--empresa E]\n";
        return kUsage;
    }
    auto s = ctx.attachExisting(args.positional()[0], args);
    if (!s) return kFailed;
    bench::CountBenchResult r;
    try {
        r = bench::benchCount(*s, args.value(QStringLiteral("empresa")).trimmed());
    } catch (const std::invalid_argument&) {
        ctx.err << "La base de datos no tiene líneas ni tipos de documento que sumen y resten.\n";
        return kFailed;
    } catch (const db::Refusal& e) {
        ctx.err << e.text() << "\n";
        return kFailed;
    }
    const auto s3 = [](double v) { return QString::number(v, 'f', 3); };
    // The ratio divides the direct-sum time by the stored-period time, with the divisor floored at
    // 1e-6 s so a zero time cannot divide by zero. For example, 2.0 s against 0.5 s prints 4.0.
    ctx.out << "Empresa " << r.empresa << ": " << r.lines << " líneas, " << r.items
            << " productos con saldo\n"
            << "  saldos de todos los productos (periodos guardados)  " << s3(r.balances) << " s\n"
            << "  los mismos saldos por SALDOS (suma directa)         " << s3(r.balancesRaw) << " s  razón "
            << QString::number(r.balancesRaw / std::max(r.balances, 1e-6), 'f', 1) << "\n"
            << "  preparar " << r.cards << " tarjetas                           " << s3(r.prepare) << " s\n"
            << "  chequear diferencias                                " << s3(r.check) << " s\n"
            << "  ajustar por tarjetas (" << r.surplusLines << " sobrantes, " << r.shortageLines
            << " faltantes)  " << s3(r.adjust) << " s\n";
    return kOk;
}

} // namespace

// The second set holds the switches that handlers only test for presence; the first holds the
// options that carry a value.
void registerCountCommands(CommandTable& table) {
    table[QStringLiteral("conteo")] = {
        QStringLiteral("Conteo físico: prepara las tarjetas, registra conteos y toma, ajusta el inventario"),
        kUsageText,
        {QStringLiteral("empresa"), QStringLiteral("fecha"), QStringLiteral("conteo"),
         QStringLiteral("auxiliar"), QStringLiteral("lineas"), QStringLiteral("codigo"),
         QStringLiteral("cuantos"), QStringLiteral("sobrantes"), QStringLiteral("faltantes"),
         QStringLiteral("bodega"), QStringLiteral("centro")},
        {QStringLiteral("forzar"), QStringLiteral("por-toma"), QStringLiteral("chequear")},
        conteo};
    table[QStringLiteral("bench-conteo")] = {
        QStringLiteral("Mide el conteo físico: saldos, preparar tarjetas, chequear y ajustar (escribe)"),
        QStringLiteral("BASE [--empresa E]"),
        {QStringLiteral("empresa")},
        {},
        benchConteo};
}

} // namespace cli
