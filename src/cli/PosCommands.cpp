// "cargar-pos" and "facturas-pos": the point-of-sale sales and receipts load and its sales report.
// The loads themselves are the movement rules (PosSalesLoad, PosReceiptsLoad); the invoices are
// posted through the automatic posting, as the load window does without showing the vouchers.

#include "accounting/PosLedgerPosting.h"
#include "bench/PosBench.h"
#include "cli/Cli.h"
#include "movements/PosInvoiceList.h"
#include "movements/PosParameters.h"
#include "movements/PosReceiptsLoad.h"
#include "movements/PosSalesLoad.h"
#include "platform/db/Refusal.h"
#include "platform/numbers/Format.h"

#include <QTemporaryDir>
#include <stdexcept>

namespace cli {

namespace {

const QString kAmountMask = QStringLiteral("###,###.00");

// Every amount these commands print goes through this one "###,###.00" mask, so invoice lines,
// sales totals, receipts and the invoice list all share a format.
QString amount(double v) {
    return numbers::formatMask(v, kAmountMask);
}

// The Refused state is the only one that adds the outcome's own text after a fixed label.
// NotPosted breaks out of the switch and gets the text after it, and so would any state the switch
// does not name.
QString postingText(const movements::PosPostingOutcome& o) {
    using State = movements::PosPostingOutcome::State;
    switch (o.state) {
    case State::Posted:
        return QStringLiteral("contabilizada");
    case State::Unbalanced:
        return QStringLiteral("contabilizada (Revisar!)");
    case State::Refused:
        return QStringLiteral("no contabilizada: ") + o.text;
    case State::NotPosted:
        break;
    }
    return QStringLiteral("sin contabilizar");
}

const QString kLoadUsage = QStringLiteral(
    "BASE [CONTABILIDAD] --empresa E --documento D [--ventas ARCHIVO] [--recibos ARCHIVO] "
    "[--fecha AAAA-MM-DD] [--vendedor NIT] [--cargue N] [--omitir-existentes] [--sin-contabilizar]");

// The checks run in a fixed order: database given, no third argument, --empresa and --documento
// present, at least one file, then a ledger when sales will be posted, and a readable date. Sales
// load before receipts, and a failed sales load returns before any receipts are read.
int cargarPos(const Args& args, Context& ctx) {
    auto usage = [&](const QString& why) {
        ctx.err << why << "\nUso: almacen-cli cargar-pos " << kLoadUsage << "\n";
        return kUsage;
    };
    const QStringList& pos = args.positional();
    if (pos.isEmpty()) return usage(QStringLiteral("Falta la base de datos."));
    if (pos.size() > 2) return usage(QStringLiteral("Sobran argumentos."));
    // Both options are checked in turn, and the message names the first one found empty.
    for (const char* option : {"empresa", "documento"})
        if (args.value(QString::fromLatin1(option)).isEmpty())
            return usage(QStringLiteral("Falta la opción --%1").arg(QString::fromLatin1(option)));
    const bool sales = args.has(QStringLiteral("ventas"));
    const bool receipts = args.has(QStringLiteral("recibos"));
    if (!sales && !receipts) return usage(QStringLiteral("Indique --ventas, --recibos o ambos."));
    // Posting is on unless --sin-contabilizar is given. It decides both whether the ledger is
    // required and whether the sales load gets a posting object.
    const bool post = !args.has(QStringLiteral("sin-contabilizar"));
    // Only the sales load posts, so receipts alone, or sales with --sin-contabilizar, run with
    // just the inventory database.
    if (sales && post && pos.size() < 2)
        return usage(QStringLiteral("Falta la contabilidad (o --sin-contabilizar) para cargar ventas."));
    // The date defaults to today and must parse as yyyy-MM-dd; the same date goes to both the
    // sales and the receipts load.
    QDate fecha = QDate::currentDate();
    if (args.has(QStringLiteral("fecha"))) {
        fecha = QDate::fromString(args.value(QStringLiteral("fecha")), QStringLiteral("yyyy-MM-dd"));
        if (!fecha.isValid()) return usage(QStringLiteral("La opción --fecha debe ser una fecha AAAA-MM-DD"));
    }

    auto inventory = ctx.attachExisting(pos[0], args);
    if (!inventory) return kFailed;
    std::unique_ptr<db::Session> ledger;
    const QString ledgerPath = pos.size() > 1 ? pos[1] : QString();
    // The ledger session is attached inside the lambda on its first call and kept for later calls,
    // so a run in which nothing asks the posting for its session never opens the ledger.
    // ledgerPath is empty when only BASE was given.
    accounting::PosLedgerPosting posting(*inventory, [&]() -> db::Session& {
        if (!ledger) ledger = db::Session::attach(ctx.connection(ledgerPath, args));
        return *ledger;
    });

    // A db::Refusal thrown by either load prints its text and ends with kFailed. Any other
    // exception is not caught here.
    try {
        if (sales) {
            movements::PosSalesOptions o;
            o.empresa = args.value(QStringLiteral("empresa"));
            o.documento = args.value(QStringLiteral("documento"));
            o.fecha = fecha;
            // --vendedor and --cargue fall back to the values PosSalesOptions already holds.
            o.vendedor = args.value(QStringLiteral("vendedor"), o.vendedor);
            o.cargue = args.value(QStringLiteral("cargue"), o.cargue);
            o.skipExisting = args.has(QStringLiteral("omitir-existentes"));
            o.post = post;
            const auto lines = movements::PosFiles::read(args.value(QStringLiteral("ventas")));
            // With --sin-contabilizar the load gets a null posting pointer and o.post is false, so
            // the invoices are saved without vouchers.
            const auto r = movements::PosSalesLoad::load(*inventory, lines, o, post ? &posting : nullptr);
            for (int factura : r.skipped)
                ctx.out << "Factura " << factura << ": ya existe, omitida\n";
            for (const auto& i : r.invoices)
                ctx.out << "Factura " << i.factura << ": " << i.lines << " líneas  Subtotal "
                        << amount(i.subtotal) << "  Iva " << amount(i.iva) << "  Neto " << amount(i.neto)
                        << "  " << postingText(i.posting) << "\n";
            ctx.out << "Ventas: " << r.invoices.size() << " facturas, " << r.lines << " líneas, "
                    << r.customersCreated << " clientes creados\n";
            // The failure text is printed after the invoices that did load have been listed, and
            // then r.failed() alone decides whether the command stops before the receipts.
            if (!r.failure.isEmpty()) ctx.err << r.failure << "\n";
            if (r.failed()) return kFailed;
        }
        if (receipts) {
            const auto lines = movements::PosFiles::read(args.value(QStringLiteral("recibos")));
            // The receipts options are brace-built from the same empresa, documento and date as
            // the sales, and receipts get no posting.
            const auto r = movements::PosReceiptsLoad::load(
                *inventory, lines,
                {args.value(QStringLiteral("empresa")), args.value(QStringLiteral("documento")), fecha});
            for (const auto& p : r.payments)
                ctx.out << "Abono " << p.item << " a la factura " << p.factura << ": " << amount(p.valor)
                        << "\n";
            ctx.out << "Recaudo: " << r.payments.size() << " abonos por " << amount(r.total) << "\n";
        }
    } catch (const db::Refusal& r) {
        ctx.err << r.text() << "\n";
        return kFailed;
    }
    return kOk;
}

// The document comes from --documento, or else from the sales parameters' documentoFactura; an
// empty one in either place fails. --empresa is passed as given, even when absent.
int facturasPos(const Args& args, Context& ctx) {
    if (args.positional().size() != 1) {
        ctx.err
            << "Falta la base de datos.\nUso: almacen-cli facturas-pos BASE [--documento D] [--empresa E]\n";
        return kUsage;
    }
    auto s = ctx.attachExisting(args.positional()[0], args);
    if (!s) return kFailed;
    QString documento = args.value(QStringLiteral("documento"));
    if (documento.isEmpty()) {
        const auto parameters = movements::PosParameters::read(*s);
        if (!parameters || parameters->documentoFactura.isEmpty()) {
            ctx.err << "No hay documento de venta en los parámetros de ventas (PARAMETROSVENTAS): indique "
                       "--documento\n";
            return kFailed;
        }
        documento = parameters->documentoFactura;
    }
    // This header names the columns in the order of the join below. The first "Factura" is the
    // consecutive number and the second is the invoice's own factura value.
    ctx.out << "Empresa;Factura;Fecha;Factura;Valor;Saldo;Nit;Nombre;Vendedor\n";
    for (const auto& r :
         movements::PosInvoiceList::read(*s, documento, args.value(QStringLiteral("empresa"))))
        ctx.out << QStringList{r.empresa,
                               QString::number(r.consecutivo),
                               numbers::formatDate(r.fecha.date(), QStringLiteral("dd/mm/yyyy")),
                               numbers::formatValue(r.factura),
                               amount(r.neto),
                               amount(r.saldo),
                               numbers::formatValue(r.nit),
                               r.nombre,
                               numbers::formatValue(r.vendedor)}
                       .join(QLatin1Char(';'))
                << "\n";
    return kOk;
}

// --lineas and --por-factura default to the values already in PosBenchOptions. Any parse error
// reported through `error` ends in usage before the database is attached.
int benchPos(const Args& args, Context& ctx) {
    const QString usageText =
        QStringLiteral("Uso: almacen-cli bench-pos BASE [--lineas N] [--por-factura K]\n");
    if (args.positional().size() != 1) {
        ctx.err << "Falta la base de datos.\n" << usageText;
        return kUsage;
    }
    QString error;
    bench::PosBenchOptions o;
    o.lines = int(args.number(QStringLiteral("lineas"), o.lines, &error));
    o.perInvoice = int(args.number(QStringLiteral("por-factura"), o.perInvoice, &error));
    if (!error.isEmpty()) {
        ctx.err << error << "\n" << usageText;
        return kUsage;
    }
    auto s = ctx.attachExisting(args.positional()[0], args);
    if (!s) return kFailed;
    // The temporary folder exists only while this function runs; benchPos works in its path and
    // the folder is removed on return.
    QTemporaryDir folder;
    ctx.out << "Cargando " << o.lines << " líneas de ventas en facturas de " << o.perInvoice
            << " líneas, sin contabilizar...\n";
    ctx.out.flush();
    bench::PosBenchResult r;
    try {
        r = bench::benchPos(*s, o, folder.path());
    } catch (const std::invalid_argument&) {
        ctx.err << "La base de datos no tiene empresas o productos que vender.\n";
        return kFailed;
    }
    // The ratio is load speed over floor speed, and it is 0 when the floor speed is not positive
    // so nothing divides by zero. For example, 4,000 lines/s against a floor of 10,000 prints
    // 0.40. The tables ratio below is guarded the same way.
    const double ratio = r.floorPerSecond() > 0 ? r.linesPerSecond() / r.floorPerSecond() : 0;
    ctx.out << "Empresa " << r.empresa << ", documento " << r.documento << ": " << r.invoices << " facturas, "
            << r.lines << " líneas\n"
            << "  carga (leer, revisar, grabar): " << QString::number(r.loadSeconds, 'f', 2) << " s, "
            << QString::number(r.linesPerSecond(), 'f', 0) << " líneas/s\n"
            << "  piso (inserción preparada, 1.000 por commit): " << QString::number(r.rawSeconds, 'f', 2)
            << " s, " << QString::number(r.floorPerSecond(), 'f', 0) << " líneas/s\n"
            << "  proporción: " << QString::number(ratio, 'f', 2) << " del piso\n"
            << "  las mismas facturas en MOVIMIENTO y MOVIMIENTODETALLE sin reglas (disparadores diferidos, "
               "commits como la carga): "
            << QString::number(r.tablesSeconds, 'f', 2) << " s, "
            << QString::number(r.tablesPerSecond(), 'f', 0) << " líneas/s; proporción de la carga: "
            << QString::number(r.tablesPerSecond() > 0 ? r.linesPerSecond() / r.tablesPerSecond() : 0, 'f', 2)
            << "\n";
    return kOk;
}

} // namespace

// The first list of each entry holds the options this command reads with value(), and the second
// holds the ones it only tests with has(), such as --omitir-existentes and --sin-contabilizar.
void registerPosCommands(CommandTable& table) {
    table[QStringLiteral("cargar-pos")] = {
        QStringLiteral("Carga los archivos de ventas y de recaudo del punto de venta"),
        kLoadUsage,
        {QStringLiteral("empresa"), QStringLiteral("documento"), QStringLiteral("ventas"),
         QStringLiteral("recibos"), QStringLiteral("fecha"), QStringLiteral("vendedor"),
         QStringLiteral("cargue")},
        {QStringLiteral("omitir-existentes"), QStringLiteral("sin-contabilizar")},
        cargarPos};
    table[QStringLiteral("facturas-pos")] = {
        QStringLiteral("Lista las facturas del punto de venta con su saldo (Reporte de Viajes)"),
        QStringLiteral("BASE [--documento D] [--empresa E]"),
        {QStringLiteral("documento"), QStringLiteral("empresa")},
        {},
        facturasPos};
    table[QStringLiteral("bench-pos")] = {
        QStringLiteral("Mide la carga de ventas del punto de venta contra una inserción simple"),
        QStringLiteral("BASE [--lineas N] [--por-factura K]"),
        {QStringLiteral("lineas"), QStringLiteral("por-factura")},
        {},
        benchPos};
}

} // namespace cli
