// The item master and the third parties: "producto" creates an item through the insert rules,
// "producto-precio" writes a price per packing unit as the item window computes it, "producto-cuenta"
// replaces an account over the items that share it, "tercero" creates or changes a third party and
// registers it in the ledger, "terceros-contabilidad" takes over the ledger's third parties and
// "tercero-cambiar" moves the headers of a wrong NIT to the right one.

#include "bench/Timing.h"
#include "cli/Cli.h"
#include "master/AccountReplacement.h"
#include "master/ItemPrices.h"
#include "master/ItemRules.h"
#include "master/References.h"
#include "master/ThirdParties.h"
#include "movements/MovementReferences.h"
#include "platform/db/DbError.h"
#include "platform/db/Refusal.h"
#include "purchasing/PurchasingReferences.h"

#include <QElapsedTimer>
#include <cmath>
#include <limits>

namespace cli {

namespace {

std::optional<double> decimal(const Args& args, const QString& name, bool* bad) {
    if (!args.has(name)) return std::nullopt;
    bool ok = false;
    const double v = args.value(name).trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(v)) {
        *bad = true;
        return std::nullopt;
    }
    return v;
}

// Accepts only integers from 0 to the int maximum after trimming; e.g. "-1" and "2147483648" both
// give nullopt.
std::optional<int> whole(const Args& args, const QString& name) {
    bool ok = false;
    const qint64 v = args.value(name).trimmed().toLongLong(&ok);
    if (!ok || v < 0 || v > std::numeric_limits<int>::max()) return std::nullopt;
    return int(v);
}

// No reason line is printed, only the usage text, and the result is kUsage.
int usage(Context& ctx, const QString& text) {
    ctx.err << "Uso: almacen-cli " << text << "\n";
    return kUsage;
}

// Up to 15 significant digits, dropping trailing zeros; e.g. 1234.50 prints "1234.5".
QString num(double v) {
    return QString::number(v, 'g', 15);
}

// Registered with section(' ', 1), which drops "producto" and keeps the text from "BASE" on.
const QString kProducto = QStringLiteral(
    "producto BASE --grupo G --subgrupo S --producto N --nombre NOMBRE [--referencia R] [--barras B] "
    "[--unidad U] [--unidad-salida U] [--precio-compra P] [--iva P] [--empacada Q] [--precio-venta P] "
    "[--precio-con-iva]");

// All four decimals are parsed before the single check, so any bad one fails the command even when
// the required options are present. subgrupo and producto must be non-negative ints, and grupo and
// nombre are required. The creation runs inside ctx.guarded, whose return value becomes the exit
// code.
int producto(const Args& args, Context& ctx) {
    const auto subgrupo = whole(args, QStringLiteral("subgrupo"));
    const auto number = whole(args, QStringLiteral("producto"));
    bool bad = false;
    master::NewItem item;
    item.precioCompra = decimal(args, QStringLiteral("precio-compra"), &bad);
    item.valorIva = decimal(args, QStringLiteral("iva"), &bad);
    item.cantidadEmpacada = decimal(args, QStringLiteral("empacada"), &bad);
    item.valorUnidad = decimal(args, QStringLiteral("precio-venta"), &bad);
    if (args.positional().size() != 1 || !subgrupo || !number || bad || !args.has(QStringLiteral("grupo")) ||
        !args.has(QStringLiteral("nombre")))
        return usage(ctx, kProducto);
    item.grupo = args.value(QStringLiteral("grupo"));
    item.subgrupo = *subgrupo;
    item.producto = *number;
    item.nombre = args.value(QStringLiteral("nombre"));
    item.referencia = args.value(QStringLiteral("referencia"));
    item.codigoBarras = args.value(QStringLiteral("barras"));
    item.unidad = args.value(QStringLiteral("unidad"));
    item.unidadSalida = args.value(QStringLiteral("unidad-salida"));
    // --precio-con-iva is a bare flag: its presence alone sets precioMasIva.
    item.precioMasIva = args.has(QStringLiteral("precio-con-iva"));
    auto s = ctx.attachExisting(args.positional()[0], args);
    if (!s) return kFailed;
    return ctx.guarded([&] {
        ctx.out << "Producto " << master::ItemRules::create(*s, item) << " creado\n";
        return kOk;
    });
}

const QString kPrecio = QStringLiteral("producto-precio BASE --producto N --unidad U [--cantidad Q] "
                                       "(--mostrador V | --indice I | --recalcular)");

int productoPrecio(const Args& args, Context& ctx) {
    const auto number = whole(args, QStringLiteral("producto"));
    bool bad = false;
    const auto cantidad = decimal(args, QStringLiteral("cantidad"), &bad);
    const auto mostrador = decimal(args, QStringLiteral("mostrador"), &bad);
    const auto indice = decimal(args, QStringLiteral("indice"), &bad);
    // Exactly one way must be chosen; e.g. --mostrador 5000 with --recalcular counts 2, and none
    // counts 0, both usage errors.
    const int ways =
        int(mostrador.has_value()) + int(indice.has_value()) + int(args.has(QStringLiteral("recalcular")));
    if (args.positional().size() != 1 || !number || bad || ways != 1 || !args.has(QStringLiteral("unidad")))
        return usage(ctx, kPrecio);
    const QString unidad = args.value(QStringLiteral("unidad")).trimmed();
    auto s = ctx.attachExisting(args.positional()[0], args);
    if (!s) return kFailed;
    return ctx.guarded([&] {
        using master::ItemPrices;
        // --mostrador takes precedence, then --indice, else the index is recomputed. --cantidad,
        // possibly empty, reaches only the first two. The returned row is printed whichever way
        // was taken.
        const master::PriceRow row =
            mostrador ? ItemPrices::typeCounterPrice(*s, *number, unidad, *mostrador, cantidad)
            : indice  ? ItemPrices::setIndex(*s, *number, unidad, *indice, cantidad)
                      : ItemPrices::recomputeIndex(*s, *number, unidad);
        ctx.out << "Mostrador " << num(row.mostrador) << "  Indice " << num(row.ind) << "  Empresa "
                << num(row.empresa) << "\n";
        return kOk;
    });
}

const QString kCuenta =
    QStringLiteral("producto-cuenta BASE --producto N --columna COLUMNA --nueva CUENTA [--confirmar]");

int productoCuenta(const Args& args, Context& ctx) {
    const auto number = whole(args, QStringLiteral("producto"));
    if (args.positional().size() != 1 || !number || !args.has(QStringLiteral("columna")) ||
        !args.has(QStringLiteral("nueva")))
        return usage(ctx, kCuenta);
    // The column is trimmed and upper-cased before the check, so "cuenta" and " CUENTA " name the
    // same column. An unknown column is refused before connecting.
    const QString column = args.value(QStringLiteral("columna")).trimmed().toUpper();
    if (!master::AccountReplacement::target(column)) {
        ctx.err << "La cuenta " << column << " no se puede reemplazar\n";
        return kUsage;
    }
    auto s = ctx.attachExisting(args.positional()[0], args);
    if (!s) return kFailed;
    return ctx.guarded([&] {
        using master::AccountReplacement;
        // The product's current value in that column is the key: count and replace act on every
        // item holding that same value, not only on this product.
        const QVariant current = AccountReplacement::accountOf(*s, *number, column);
        const QString account = args.value(QStringLiteral("nueva"));
        // The 16-character limit applies to the trimmed text and is raised as a db::Refusal inside
        // guarded.
        if (account.trimmed().size() > 16)
            throw db::Refusal(QStringLiteral("La cuenta no puede tener más de 16 caracteres"));
        const int items = AccountReplacement::count(*s, column, current);
        ctx.out << items << " productos\n";
        // Without --confirmar only the count is printed and nothing changes.
        if (!args.has(QStringLiteral("confirmar"))) return kOk;
        ctx.out << AccountReplacement::replace(*s, column, current, account) << " productos cambiados\n";
        return kOk;
    });
}

const QString kTercero = QStringLiteral(
    "tercero BASE CONTABILIDAD --nit N --nombre NOMBRE [--dv D] [--direccion T] [--telefono T] [--email T] "
    "[--ciudad T] [--padre NIT] [--vendedor C] [--cobrador C]");

// --nit is required and --padre optional; both must parse as finite numbers. The third party is
// saved in the inventory first, and only a successful save goes on to the ledger registration.
int tercero(const Args& args, Context& ctx) {
    bool bad = false;
    const auto nit = decimal(args, QStringLiteral("nit"), &bad);
    const auto padre = decimal(args, QStringLiteral("padre"), &bad);
    if (args.positional().size() != 2 || !nit || bad) return usage(ctx, kTercero);
    auto inventory = ctx.attachExisting(args.positional()[0], args);
    if (!inventory) return kFailed;
    auto ledger = ctx.attachExisting(args.positional()[1], args);
    if (!ledger) return kFailed;
    master::ThirdParties parties(*inventory, ledger.get());
    master::ThirdPartyInput p;
    p.nit = *nit;
    p.nombre = args.value(QStringLiteral("nombre"));
    p.dv = args.value(QStringLiteral("dv"));
    p.direccion = args.value(QStringLiteral("direccion"));
    p.telefono = args.value(QStringLiteral("telefono"));
    p.email = args.value(QStringLiteral("email"));
    p.ciudad = args.value(QStringLiteral("ciudad"));
    p.padre = padre;
    p.vendedor = args.value(QStringLiteral("vendedor"));
    p.cobrador = args.value(QStringLiteral("cobrador"));
    // nitText formats the numeric NIT for the messages printed below.
    const QString nitText = master::ThirdParties::nitText(*nit);
    bool created = false;
    const int saved = ctx.guarded([&] {
        created = parties.save(p);
        ctx.out << "Tercero " << nitText << (created ? " creado\n" : " modificado\n");
        return kOk;
    });
    // A failed save returns its own code and skips the ledger step.
    if (saved != kOk) return saved;
    // The inventory row stays whatever the ledger says; the next post tries again.
    try {
        // Ledger failures are caught here rather than in guarded, so the message says the
        // inventory save stood and only the registration failed, ending in kFailed.
        const auto done = parties.registerInLedger(*nit);
        ctx.out << (done == master::ThirdParties::Registration::Added ? "Registrado en contabilidad\n"
                                                                      : "Ya estaba en contabilidad\n");
        return kOk;
    } catch (const db::DbError& e) {
        ctx.err << "No se registró en contabilidad: " << e.userText() << "\n";
    } catch (const db::Refusal& e) {
        ctx.err << "No se registró en contabilidad: " << e.text() << "\n";
    }
    return kFailed;
}

int tercerosContabilidad(const Args& args, Context& ctx) {
    if (args.positional().size() != 2)
        return usage(ctx, QStringLiteral("terceros-contabilidad BASE CONTABILIDAD"));
    auto inventory = ctx.attachExisting(args.positional()[0], args);
    if (!inventory) return kFailed;
    auto ledger = ctx.attachExisting(args.positional()[1], args);
    if (!ledger) return kFailed;
    return ctx.guarded([&] {
        // The report is printed even when some third parties failed; any failure makes the exit
        // code kFailed.
        const auto result = master::ThirdParties(*inventory, ledger.get()).takeOver();
        ctx.out << result.report() << "\n";
        return result.failures.isEmpty() ? kOk : kFailed;
    });
}

const QString kCambiar = QStringLiteral("tercero-cambiar BASE --errado NIT --correcto NIT [--confirmar]");

int terceroCambiar(const Args& args, Context& ctx) {
    if (args.positional().size() != 1 || !args.has(QStringLiteral("errado")) ||
        !args.has(QStringLiteral("correcto")))
        return usage(ctx, kCambiar);
    auto s = ctx.attachExisting(args.positional()[0], args);
    if (!s) return kFailed;
    return ctx.guarded([&] {
        master::ThirdParties parties(*s);
        // prepareCorrection runs first and its count text is always printed; correct() applies
        // that same prepared correction only with --confirmar.
        const auto c = parties.prepareCorrection(args.value(QStringLiteral("errado")),
                                                 args.value(QStringLiteral("correcto")));
        ctx.out << c.countText() << "\n";
        if (!args.has(QStringLiteral("confirmar"))) return kOk;
        ctx.out << parties.correct(c) << " documentos cambiados\n";
        return kOk;
    });
}

// The checks before an item or a third party is deleted and "Cambiar" of the busiest NIT, each
// beside a bare count of that NIT's headers. "Cambiar" moves the headers to a stand-in third party
// and back, so the base ends as it was.
int benchMaestros(const Args& args, Context& ctx) {
    QString error;
    // --repeat defaults to 20 and must be positive.
    const qint64 repeat = args.number(QStringLiteral("repeat"), 20, &error);
    if (args.positional().size() != 1 || !error.isEmpty() || repeat <= 0)
        return usage(ctx, QStringLiteral("bench-maestros BASE [--repeat N]"));
    auto s = ctx.attachExisting(args.positional()[0], args);
    if (!s) return kFailed;
    return ctx.guarded([&] {
        // References from master, movements and purchasing are all registered, so whyInUse checks
        // every table this program knows to point at items or third parties.
        master::ReferenceRegistry references;
        master::registerReferences(references);
        movements::registerReferences(references);
        purchasing::registerReferences(references);
        // The busiest item is the one with the most detail lines, and the busiest NIT the one with
        // the most headers; a base with no movements is refused.
        const auto item = s->first(QStringLiteral(
            "SELECT FIRST 1 PRODUCTO, COUNT(*) FROM MOVIMIENTODETALLE GROUP BY PRODUCTO ORDER BY 2 DESC"));
        const auto nit =
            s->first(QStringLiteral("SELECT FIRST 1 CLIENTE, COUNT(*) FROM MOVIMIENTO WHERE CLIENTE "
                                    "IS NOT NULL GROUP BY CLIENTE ORDER BY 2 DESC"));
        if (!item || !nit) throw db::Refusal(QStringLiteral("La base no tiene movimientos"));
        const QVariant producto = item->at(0);
        const double busiest = nit->at(0).toDouble();
        const double standIn = 999999999;
        master::ThirdParties parties(*s);
        if (!s->first(QStringLiteral("SELECT 1 FROM PROVEEDORES WHERE NIT = ?"), {standIn}))
            s->execute(
                QStringLiteral("INSERT INTO PROVEEDORES (NIT, NOMBRE) VALUES (?, 'TERCERO DE MEDICION')"),
                {standIn});
        // An item nothing names: every check probes its index and finds nothing, the longest answer.
        const QVariant unusedItem = [&] {
            const auto unused = s->first(
                QStringLiteral("SELECT FIRST 1 P.PRODUCTO FROM PRODUCTOS P WHERE NOT EXISTS (SELECT 1 FROM "
                               "MOVIMIENTODETALLE L WHERE L.PRODUCTO = P.PRODUCTO) ORDER BY P.PRODUCTO"));
            // The lowest-numbered item with no detail lines is used. If every item has lines,
            // MAX(PRODUCTO) + 1 is used, a number with no row, e.g. 4801 after 4800. An empty
            // table gives a null MAX, which converts to 0, so the number is 1.
            return unused
                       ? unused->at(0)
                       : QVariant(
                             s->scalar(QStringLiteral("SELECT MAX(PRODUCTO) FROM PRODUCTOS")).toLongLong() +
                             1);
        }();
        const auto n = std::size_t(repeat);
        // Each measure runs its lambda n times and is read below through its median and p95.
        const auto itemCheck = bench::measure(
            n, [&](std::size_t) { references.whyInUse(*s, QStringLiteral("PRODUCTOS"), producto); });
        const auto partyCheck = bench::measure(
            n, [&](std::size_t) { references.whyInUse(*s, QStringLiteral("PROVEEDORES"), busiest); });
        const auto unusedItemCheck = bench::measure(
            n, [&](std::size_t) { references.whyInUse(*s, QStringLiteral("PRODUCTOS"), unusedItem); });
        // The stand-in third party names nothing before and after each move.
        const auto unusedPartyCheck = bench::measure(
            n, [&](std::size_t) { references.whyInUse(*s, QStringLiteral("PROVEEDORES"), standIn); });
        // The bare COUNT(*) of the busiest NIT's headers is the baseline for the "Cambiar" ratio
        // printed at the end.
        const auto count = bench::measure(n, [&](std::size_t) {
            s->scalar(QStringLiteral("SELECT COUNT(*) FROM MOVIMIENTO WHERE CLIENTE = ?"), {busiest});
        });
        // Each run moves the headers away and back; the time of one move is half of it.
        std::vector<double> moves;
        // At most 5 round trips whatever --repeat is, and each direction is timed on its own, so
        // `moves` holds 2 × min(n, 5) samples in milliseconds; e.g. --repeat 20 gives 10.
        for (std::size_t i = 0; i < std::min<std::size_t>(n, 5); ++i) {
            for (const auto& [from, to] : {std::pair{busiest, standIn}, std::pair{standIn, busiest}}) {
                QElapsedTimer t;
                t.start();
                // prepareCorrection is inside the timed span, so each sample covers the count as
                // well as the move.
                parties.correct(parties.prepareCorrection(master::ThirdParties::nitText(from),
                                                          master::ThirdParties::nitText(to)));
                moves.push_back(double(t.nsecsElapsed()) / 1e6);
            }
        }
        const auto move = bench::summarize(moves);
        ctx.out << "Producto " << producto.toString() << " (" << item->at(1).toString() << " lineas), Nit "
                << master::ThirdParties::nitText(busiest) << " (" << nit->at(1).toString()
                << " documentos)\n";
        ctx.out << QStringLiteral("Uso de un producto      mediana %1 ms  p95 %2 ms\n")
                       .arg(itemCheck.median, 0, 'f', 3)
                       .arg(itemCheck.p95, 0, 'f', 3);
        ctx.out << QStringLiteral("Uso de un tercero       mediana %1 ms  p95 %2 ms\n")
                       .arg(partyCheck.median, 0, 'f', 3)
                       .arg(partyCheck.p95, 0, 'f', 3);
        ctx.out << QStringLiteral("Producto sin uso (%1)   mediana %2 ms  p95 %3 ms\n")
                       .arg(unusedItem.toString())
                       .arg(unusedItemCheck.median, 0, 'f', 3)
                       .arg(unusedItemCheck.p95, 0, 'f', 3);
        ctx.out << QStringLiteral("Tercero sin uso (%1) mediana %2 ms  p95 %3 ms\n")
                       .arg(master::ThirdParties::nitText(standIn))
                       .arg(unusedPartyCheck.median, 0, 'f', 3)
                       .arg(unusedPartyCheck.p95, 0, 'f', 3);
        ctx.out << QStringLiteral("COUNT(*) de documentos  mediana %1 ms\n").arg(count.median, 0, 'f', 3);
        // Move median over count median with one decimal, 0 when the count median is 0; e.g. 30 ms
        // against 2 ms prints 15.0.
        ctx.out << QStringLiteral("Cambiar (con conteo)    mediana %1 ms  (%2 veces el conteo)\n")
                       .arg(move.median, 0, 'f', 3)
                       .arg(count.median > 0 ? move.median / count.median : 0, 0, 'f', 1);
        return kOk;
    });
}

} // namespace

void registerMasterCommands(CommandTable& table) {
    table[QStringLiteral("bench-maestros")] = {
        QStringLiteral("Mide el uso de un producto y de un tercero y Cambiar del Nit con mas documentos"),
        QStringLiteral("BASE [--repeat N]"),
        {QStringLiteral("repeat")},
        {},
        benchMaestros};
    // section(' ', 1) keeps the text from the first space on, so the table holds "BASE --grupo
    // ..." without the command name.
    table[QStringLiteral("producto")] = {
        QStringLiteral("Crea un producto con las reglas y valores iniciales de un producto nuevo"),
        kProducto.section(QLatin1Char(' '), 1),
        {QStringLiteral("grupo"), QStringLiteral("subgrupo"), QStringLiteral("producto"),
         QStringLiteral("nombre"), QStringLiteral("referencia"), QStringLiteral("barras"),
         QStringLiteral("unidad"), QStringLiteral("unidad-salida"), QStringLiteral("precio-compra"),
         QStringLiteral("iva"), QStringLiteral("empacada"), QStringLiteral("precio-venta")},
        {QStringLiteral("precio-con-iva")},
        producto};
    table[QStringLiteral("producto-precio")] = {
        QStringLiteral(
            "Escribe el precio de un producto por unidad de empaque (mostrador, indice o recalculo)"),
        kPrecio.section(QLatin1Char(' '), 1),
        {QStringLiteral("producto"), QStringLiteral("unidad"), QStringLiteral("cantidad"),
         QStringLiteral("mostrador"), QStringLiteral("indice")},
        {QStringLiteral("recalcular")},
        productoPrecio};
    table[QStringLiteral("producto-cuenta")] = {
        QStringLiteral(
            "Cuenta o reemplaza (--confirmar) una cuenta en los productos que comparten la del producto"),
        kCuenta.section(QLatin1Char(' '), 1),
        {QStringLiteral("producto"), QStringLiteral("columna"), QStringLiteral("nueva")},
        {QStringLiteral("confirmar")},
        productoCuenta};
    table[QStringLiteral("tercero")] = {
        QStringLiteral("Crea o cambia un tercero y lo registra en contabilidad si no lo conoce"),
        kTercero.section(QLatin1Char(' '), 1),
        {QStringLiteral("nit"), QStringLiteral("nombre"), QStringLiteral("dv"), QStringLiteral("direccion"),
         QStringLiteral("telefono"), QStringLiteral("email"), QStringLiteral("ciudad"),
         QStringLiteral("padre"), QStringLiteral("vendedor"), QStringLiteral("cobrador")},
        {},
        tercero};
    table[QStringLiteral("terceros-contabilidad")] = {
        QStringLiteral("Agrega al inventario los terceros de contabilidad que le faltan"),
        QStringLiteral("BASE CONTABILIDAD"),
        {},
        {},
        tercerosContabilidad};
    table[QStringLiteral("tercero-cambiar")] = {
        QStringLiteral("Cuenta o cambia (--confirmar) el Nit de los documentos de un Nit errado"),
        kCambiar.section(QLatin1Char(' '), 1),
        {QStringLiteral("errado"), QStringLiteral("correcto")},
        {QStringLiteral("confirmar")},
        terceroCambiar};
}

} // namespace cli
