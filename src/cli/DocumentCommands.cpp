// "documento": an inventory document from a text file of lines, through the same rules as the grid, or
// receiving a purchase order (--orden: its pending lines when no file is given, and the order's
// received quantities refreshed as the receipt's print does);
// "ajuste-inflacion": the inflation adjustment of a company at a date.

#include "cli/Cli.h"
#include "cli/DatabaseFiles.h"
#include "movements/DocumentCompletion.h"
#include "movements/DocumentHeaders.h"
#include "movements/InflationAdjustment.h"
#include "movements/LineCellRules.h"
#include "movements/LineRules.h"
#include "movements/OrderLoading.h"
#include "platform/db/DbError.h"
#include "platform/db/Refusal.h"
#include "platform/db/Session.h"
#include "platform/numbers/Format.h"
#include "purchasing/PurchaseOrders.h"

#include <QDate>
#include <QFile>

namespace cli {

namespace {

// Printed after every usage error of documento. Its second line gives the fields readLines
// accepts, of which the last two are optional.
const QString kUsageText = QStringLiteral(
    "Uso: almacen-cli documento BASE --empresa E --documento D --bodega B --fecha AAAA-MM-DD "
    "--tercero NIT (--lineas ARCHIVO | --orden N) [--orden N] [--valorizadas] [--iva-con-descuento] "
    "[--convertir]\n"
    "Cada línea del archivo: PRODUCTO;CANTIDAD;PRECIOUNIDAD;DESCUENTO[;CENTROCOSTOS[;SUBPRODUCTO]]\n");

// A parsed line paired with its physical line number in the file, so a refusal while posting can
// point back at that line.
struct TypedLine {
    int fileLine = 0;
    movements::MovementLine line;
};

// Reads the whole file before anything is written: a bad line refuses the document.
std::optional<std::vector<TypedLine>> readLines(const QString& path, QString* error) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        *error = QStringLiteral("No se pudo abrir el archivo de líneas %1: %2").arg(path, file.errorString());
        return std::nullopt;
    }
    std::vector<TypedLine> lines;
    int number = 0;
    // number advances for every physical line, blank ones included, so it matches what an editor
    // shows.
    while (!file.atEnd()) {
        ++number;
        const QString text = QString::fromUtf8(file.readLine()).trimmed();
        if (text.isEmpty()) continue;
        const QStringList f = text.split(QLatin1Char(';'));
        // Fills *error with the line number, the trimmed text and the reason, then ends reading
        // with nullopt, which refuses the whole file.
        const auto bad = [&](const QString& why) {
            *error = QStringLiteral("Línea %1 del archivo (%2): %3").arg(number).arg(text, why);
            return std::nullopt;
        };
        // A line needs four to six fields. "12;3;1500;" gives four, with the empty discount read
        // as 0, and "12;3;1500;0;CC1;2" gives six, adding a cost centre and a subproduct.
        if (f.size() < 4 || f.size() > 6)
            return bad(QStringLiteral("se esperan de 4 a 6 campos separados por ;"));
        TypedLine t{number, {}};
        bool ok = false;
        t.line.producto = f[0].trimmed().toInt(&ok);
        if (!ok || t.line.producto <= 0) return bad(QStringLiteral("el producto debe ser un número"));
        const auto quantity = numbers::parseNumber(f[1]);
        const auto price = numbers::parseNumber(f[2]);
        const auto discount =
            f[3].trimmed().isEmpty() ? std::optional<double>(0) : numbers::parseNumber(f[3]);
        // A zero quantity is refused here. documento later passes the quantity through
        // LineCellRules::signedQuantity with the document type before posting.
        if (!quantity || *quantity == 0)
            return bad(QStringLiteral("la cantidad debe ser un número distinto de cero"));
        if (!price || *price < 0) return bad(QStringLiteral("el precio debe ser un número no negativo"));
        if (!discount || *discount < 0 || *discount > 100)
            return bad(QStringLiteral("el descuento debe ser un porcentaje entre 0 y 100"));
        t.line.cantidad = *quantity;
        t.line.precioUnidad = *price;
        t.line.descuento = *discount;
        if (f.size() > 4) t.line.centroCostos = f[4].trimmed();
        // An empty fifth field leaves the cost centre empty. An empty sixth field leaves the
        // subproduct unset, while a non-numeric one is refused.
        if (f.size() > 5 && !f[5].trimmed().isEmpty()) {
            const int sub = f[5].trimmed().toInt(&ok);
            if (!ok) return bad(QStringLiteral("el subproducto debe ser un número"));
            t.line.subproducto = sub;
        }
        lines.push_back(t);
    }
    // A file with only blank lines is refused in the same way as a bad line.
    if (lines.empty()) {
        *error = QStringLiteral("El archivo %1 no tiene líneas").arg(path);
        return std::nullopt;
    }
    return lines;
}

// Validates every option and reads the whole file before attaching to the database. It then checks
// the referenced rows, creates the header, posts each line and prints the header's totals.
int documento(const Args& args, Context& ctx) {
    // With an order, the file may be left out: the order's pending lines are loaded instead.
    const bool withOrder = args.has(QStringLiteral("orden"));
    // Each required option must be non-blank, except --lineas when --orden is given. The
    // positional count is checked in the same test and is reported before any option.
    for (const char* required : {"empresa", "documento", "bodega", "fecha", "tercero", "lineas"})
        if ((args.value(QString::fromLatin1(required)).trimmed().isEmpty() &&
             !(withOrder && QLatin1String(required) == QLatin1String("lineas"))) ||
            args.positional().size() != 1) {
            ctx.err << "Falta "
                    << (args.positional().size() != 1 ? QStringLiteral("la base de datos")
                                                      : QStringLiteral("--") + QString::fromLatin1(required))
                    << ".\n"
                    << kUsageText;
            return kUsage;
        }
    const QDate fecha = QDate::fromString(args.value(QStringLiteral("fecha")), Qt::ISODate);
    bool ok = false;
    const int bodega = args.value(QStringLiteral("bodega")).toInt(&ok);
    const auto nit = numbers::parseNumber(args.value(QStringLiteral("tercero")));
    // Only the first failing value is reported, checked in this order: date, warehouse,
    // third-party NIT.
    if (!fecha.isValid() || !ok || !nit) {
        ctx.err << (!fecha.isValid() ? QStringLiteral("La fecha debe escribirse AAAA-MM-DD")
                    : !ok            ? QStringLiteral("La bodega debe ser un número")
                                     : QStringLiteral("El tercero debe ser un NIT numérico"))
                << "\n";
        return kUsage;
    }
    // ok is reused here; without --orden the parse result is ignored.
    const int order = args.value(QStringLiteral("orden")).trimmed().toInt(&ok);
    if (withOrder && (!ok || order <= 0)) {
        ctx.err << "La orden de compra debe ser un número\n";
        return kUsage;
    }
    QString error;
    // The list starts empty, so an order-only run posts no lines from a file. readLines replaces
    // it, and a nullopt from it means the file was refused.
    std::optional<std::vector<TypedLine>> lines{std::vector<TypedLine>{}};
    if (args.has(QStringLiteral("lineas"))) lines = readLines(args.value(QStringLiteral("lineas")), &error);
    if (!lines) {
        ctx.err << error << "\n";
        return kUsage;
    }
    auto s = ctx.attachExisting(args.positional()[0], args);
    if (!s) return kFailed;
    const QString empresa = args.value(QStringLiteral("empresa")).trimmed();
    const auto type = movements::DocumentType::byCode(*s, args.value(QStringLiteral("documento")).trimmed());
    // Checks the document type, the company, the warehouse and, with --orden, the purchase order,
    // and reports only the first that is missing. All of this happens before the header is
    // created.
    const QString missing = !type ? QStringLiteral("El tipo de documento no existe")
                            : !s->first(QStringLiteral("SELECT 1 FROM EMPRESAS WHERE EMPRESA = ?"), {empresa})
                                ? QStringLiteral("La empresa no existe")
                            : !s->first(QStringLiteral("SELECT 1 FROM BODEGAS WHERE BODEGA = ?"), {bodega})
                                ? QStringLiteral("La bodega no existe")
                            : withOrder && !purchasing::PurchaseOrders::exists(*s, empresa, order)
                                ? movements::OrderLoading::kNoOrder
                                : QString();
    if (!missing.isEmpty()) {
        ctx.err << missing << "\n";
        return kFailed;
    }
    movements::LineOptions options;
    options.valuedIssues = args.has(QStringLiteral("valorizadas"));
    options.vatWithDiscount = args.has(QStringLiteral("iva-con-descuento"));
    const bool convert = args.has(QStringLiteral("convertir"));
    // Every conversion question is answered by --convertir alone; the question texts are ignored.
    options.confirmConversion = [convert](const QString&, const QString&) { return convert; };

    // The header is created before any line, and the consecutive it returns completes the key that
    // every line is posted under.
    const int number = movements::DocumentHeaders::create(*s, {.empresa = empresa,
                                                               .documento = type->documento,
                                                               .bodega = bodega,
                                                               .fecha = fecha,
                                                               .cliente = *nit});
    const movements::HeaderKey key{empresa, type->documento, number};
    ctx.out << "Documento " << type->documento << " No. " << number << "\n";
    movements::LineRules rules(*s);
    movements::HeaderTotals totals;
    // The order number is stored in the new header's ORDENCOMPRASALIDA column.
    if (withOrder)
        s->execute(QStringLiteral("UPDATE MOVIMIENTO SET ORDENCOMPRASALIDA = ? WHERE EMPRESA = ? AND "
                                  "DOCUMENTO = ? AND CONSECUTIVO = ?"),
                   {order, empresa, type->documento, number});
    // The order's pending lines are loaded only with --orden and no file. Lines it refuses are
    // listed on the error stream without failing, while a LineRefused thrown out of loadPending
    // ends the command with kFailed.
    if (withOrder && !args.has(QStringLiteral("lineas"))) {
        try {
            const auto loaded = movements::OrderLoading::loadPending(*s, rules, key, options);
            ctx.out << "Lineas cargadas de la Orden de Compra " << order << ": " << loaded.loaded << "\n";
            for (const QString& refused : loaded.refused)
                ctx.err << refused << "\n";
        } catch (const movements::LineRefused& e) {
            ctx.err << e.message() << "\n";
            return kFailed;
        }
        // The totals are read back from the header after loading, so they are the totals printed
        // when no lines from a file follow.
        if (const auto h =
                s->first(QStringLiteral("SELECT SUBTOTAL, DESCUENTO, IVA, NETO FROM MOVIMIENTO WHERE "
                                        "EMPRESA = ? AND DOCUMENTO = ? AND CONSECUTIVO = ?"),
                         {empresa, type->documento, number}))
            totals = {h->at(0).toDouble(), h->at(1).toDouble(), h->at(2).toDouble(), h->at(3).toDouble()};
    }
    // File lines are posted in file order, each with its received quantity equal to its signed
    // quantity, and the totals from the last post are the ones printed. The first refused or
    // failing line ends the command with kFailed and names its file line; the lines before it have
    // already been posted.
    for (const TypedLine& t : *lines) {
        movements::MovementLine line = t.line;
        line.cantidad = movements::LineCellRules::signedQuantity(line.cantidad, *type);
        line.cantidadRecibida = line.cantidad;
        try {
            totals = rules.post(key, line, true, options).totals;
        } catch (const movements::LineRefused& e) {
            ctx.err << "Línea " << t.fileLine << " del archivo: " << e.message() << "\n";
            return kFailed;
        } catch (const db::DbError& e) {
            ctx.err << "Línea " << t.fileLine << " del archivo: " << e.userText() << "\n";
            return kFailed;
        }
    }
    // What the receipt's print writes back: the order lines' received quantities and the statuses.
    if (withOrder && type->purchaseOrder) movements::DocumentCompletion::finishOrderReceipt(*s, key, *type);
    const QString mask = QStringLiteral("###,###.00");
    ctx.out << "Subtotal " << numbers::formatMask(totals.subtotal, mask) << "  Descuento "
            << numbers::formatMask(totals.descuento, mask) << "  Iva "
            << numbers::formatMask(totals.iva, mask) << "  Neto " << numbers::formatMask(totals.neto, mask)
            << "\n";
    return kOk;
}

// Printed by the usage lambda in ajusteInflacion, after the reason for the error.
const QString kAdjustUsage = QStringLiteral(
    "Uso: almacen-cli ajuste-inflacion BASE --empresa E --documento D --fecha AAAA-MM-DD [--porcentaje P] "
    "[--confirmar]\n");

// The inflation adjustment of a company at a date, written as a document of value-only lines.
int ajusteInflacion(const Args& args, Context& ctx) {
    // Prints the reason, then the usage text, and returns kUsage.
    auto usage = [&](const QString& why) {
        ctx.err << why << "\n" << kAdjustUsage;
        return kUsage;
    };
    if (args.positional().size() != 1)
        return usage(args.positional().isEmpty() ? QStringLiteral("Falta la base de datos.")
                                                 : QStringLiteral("Sobran argumentos."));
    // These three options must be present and non-empty; --porcentaje and --confirmar are
    // optional.
    for (const char* option : {"empresa", "documento", "fecha"})
        if (args.value(QString::fromLatin1(option)).isEmpty())
            return usage(QStringLiteral("Falta la opción --%1").arg(QString::fromLatin1(option)));
    movements::InflationRequest request;
    request.empresa = args.value(QStringLiteral("empresa"));
    request.documento = args.value(QStringLiteral("documento"));
    // The date must match yyyy-MM-dd exactly, with two-digit month and day; anything else is a
    // usage error.
    request.fecha = QDate::fromString(args.value(QStringLiteral("fecha")), QStringLiteral("yyyy-MM-dd"));
    if (!request.fecha.isValid())
        return usage(QStringLiteral("La opción --fecha debe ser una fecha AAAA-MM-DD"));
    // A missing --porcentaje is read as "1". A value that percentage() refuses becomes a usage
    // error before the database is attached.
    try {
        request.porcentaje = movements::InflationAdjustment::percentage(
            args.value(QStringLiteral("porcentaje"), QStringLiteral("1")));
    } catch (const db::Refusal& r) {
        return usage(r.text());
    }
    auto s = ctx.attachExisting(args.positional()[0], args);
    if (!s) return kFailed;
    QString declined;
    try {
        // The question callback keeps the last question asked and answers yes only with
        // --confirmar. On a Declined outcome, the kept question is printed.
        const auto result = movements::InflationAdjustment::run(*s, request, [&](const QString& question) {
            declined = question;
            return args.has(QStringLiteral("confirmar"));
        });
        // Declined ends with kFailed, and NothingToAdjust prints kNothing and succeeds. Only
        // Written goes on to print the document.
        switch (result.outcome) {
        case movements::InflationResult::Outcome::Declined:
            ctx.err << declined << "\nNo se escribió nada: use --confirmar para ajustar de nuevo.\n";
            return kFailed;
        case movements::InflationResult::Outcome::NothingToAdjust:
            ctx.out << movements::InflationAdjustment::kNothing << "\n";
            return kOk;
        case movements::InflationResult::Outcome::Written:
            break;
        }
        // Prints the document's header line, then one LINEA;PRODUCTO;VALOR row per adjusted line,
        // with the value at two decimals, so 1234.5 prints as 1234.50.
        ctx.out << "Documento " << request.documento << " " << result.consecutivo << " empresa "
                << request.empresa << " fecha " << result.fecha.toString(QStringLiteral("yyyy-MM-dd")) << "\n"
                << "LINEA;PRODUCTO;VALOR\n";
        for (const auto& l : result.lines)
            ctx.out << l.linea << ";" << l.producto << ";" << QString::number(l.valor, 'f', 2) << "\n";
        ctx.out << movements::InflationAdjustment::kDone << "\n";
    } catch (const db::Refusal& r) {
        ctx.err << r.text() << "\n";
        return kFailed;
    }
    return kOk;
}

} // namespace

// Registers both commands with the value options and switches each handler reads. documento's
// --orden is listed as a value option even though documento also tests it for presence.
void registerDocumentCommands(CommandTable& table) {
    table[QStringLiteral("ajuste-inflacion")] = {
        QStringLiteral(
            "Ajusta por inflación el valor de los productos marcados con un documento de solo valores"),
        QStringLiteral("BASE --empresa E --documento D --fecha AAAA-MM-DD [--porcentaje P] [--confirmar]"),
        {QStringLiteral("empresa"), QStringLiteral("documento"), QStringLiteral("fecha"),
         QStringLiteral("porcentaje")},
        {QStringLiteral("confirmar")},
        ajusteInflacion};
    table[QStringLiteral("documento")] = {
        QStringLiteral("Crea un documento de inventario y registra sus líneas desde un archivo"),
        QStringLiteral(
            "BASE --empresa E --documento D --bodega B --fecha AAAA-MM-DD --tercero NIT "
            "(--lineas ARCHIVO | --orden N) [--orden N] [--valorizadas] [--iva-con-descuento] [--convertir]"),
        {QStringLiteral("empresa"), QStringLiteral("documento"), QStringLiteral("bodega"),
         QStringLiteral("fecha"), QStringLiteral("tercero"), QStringLiteral("lineas"),
         QStringLiteral("orden")},
        {QStringLiteral("valorizadas"), QStringLiteral("iva-con-descuento"), QStringLiteral("convertir")},
        documento};
}

} // namespace cli
