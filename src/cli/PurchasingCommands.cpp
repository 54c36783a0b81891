// Requisitions from the command line: "requisicion crear" draws one up as a type '1' user with an
// authoriser, "requisicion aprobar" makes an approval window's line edits and its "OK", "requisicion
// imprimir" is the "&Imprimir " of the user's window. Each goes through the
// requisition rules in one transaction; a refusal prints its text and writes nothing.

#include "cli/Cli.h"
#include "platform/db/DbError.h"
#include "platform/db/Refusal.h"
#include "platform/numbers/Format.h"
#include "platform/report/DataPass.h"
#include "platform/report/Output.h"
#include "purchasing/Requisitions.h"
#include "purchasing/reports/PurchasingReports.h"

#include <QFile>
#include <functional>

namespace cli {

namespace {

using purchasing::Requisitions;
using purchasing::Stage;

const QString kUsageText = QStringLiteral(
    "requisicion crear BASE --empresa E --centro CC --usuario CODIGO --lineas ARCHIVO [--fecha AAAA-MM-DD] "
    "[--sede T] [--direccion T] [--mail T] [--telefono T] [--observaciones T]\n"
    "  | requisicion aprobar BASE --empresa E --numero N --usuario CODIGO --etapa "
    "residente|ingeniero|director "
    "[--cantidad LINEA=Q]...\n"
    "  | requisicion imprimir BASE --empresa E --numero N --usuario CODIGO --pdf ARCHIVO");

int usage(Context& ctx, const QString& why = {}) {
    if (!why.isEmpty()) ctx.err << why << "\n";
    ctx.err << "Uso: almacen-cli " << kUsageText << "\n";
    return kUsage;
}

std::optional<int> integer(const Args& args, const char* name) {
    bool ok = false;
    const int v = args.value(QString::fromLatin1(name)).trimmed().toInt(&ok);
    if (!ok) return std::nullopt;
    return v;
}

// The lines file: PRODUCTO;CANTIDAD[;PRECIOUNIDAD[;UNIDADCOMPRA]], an empty field taking the item's
// value. Blank lines are skipped. Sets *error on the first line that cannot be read.
std::optional<std::vector<purchasing::LineInput>> readLines(const QString& path, QString* error) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text)) {
        *error = QStringLiteral("No se puede leer el archivo de lineas %1").arg(path);
        return std::nullopt;
    }
    std::vector<purchasing::LineInput> lines;
    int number = 0;
    while (!f.atEnd()) {
        ++number;
        const QString text = QString::fromUtf8(f.readLine()).trimmed();
        if (text.isEmpty()) continue;
        const QStringList fields = text.split(QLatin1Char(';'));
        purchasing::LineInput l;
        bool ok = false;
        l.producto = fields.value(0).trimmed().toInt(&ok);
        const auto quantity = numbers::parseNumber(fields.value(1));
        if (!ok || !quantity || fields.size() > 4) {
            *error = QStringLiteral(
                         "Linea %1 del archivo: se espera PRODUCTO;CANTIDAD[;PRECIOUNIDAD[;UNIDADCOMPRA]]")
                         .arg(number);
            return std::nullopt;
        }
        l.cantidad = *quantity;
        if (!fields.value(2).trimmed().isEmpty()) {
            const auto price = numbers::parseNumber(fields.value(2));
            if (!price) {
                *error = QStringLiteral("Linea %1 del archivo: el precio no es un número").arg(number);
                return std::nullopt;
            }
            l.precioUnidad = *price;
        }
        if (!fields.value(3).trimmed().isEmpty()) l.unidadCompra = fields.value(3).trimmed();
        lines.push_back(l);
    }
    return lines;
}

void printTotals(Context& ctx, Requisitions& r, const QString& empresa, int numero) {
    const auto t = r.totals(empresa, numero);
    const QString mask = QStringLiteral("###,###.00");
    ctx.out << "Requisicion No. " << numero << "\n";
    ctx.out << "Total Valor a Comprar: " << numbers::formatMask(t.valorCompra, mask) << "\n";
    ctx.out << "Saldo Presupuesto: " << numbers::formatMask(t.saldoPresupuesto, mask) << "\n";
}

int create(const Args& args, Context& ctx, db::Session& s) {
    purchasing::RequisitionHeader h;
    h.empresa = args.value(QStringLiteral("empresa"));
    h.centroCosto = args.value(QStringLiteral("centro"));
    h.sede = args.value(QStringLiteral("sede"));
    h.direccion = args.value(QStringLiteral("direccion"));
    h.mail = args.value(QStringLiteral("mail"));
    h.telefono = args.value(QStringLiteral("telefono"));
    h.observaciones = args.value(QStringLiteral("observaciones"));
    const auto user = integer(args, "usuario");
    if (h.empresa.isEmpty() || h.centroCosto.isEmpty() || !user || !args.has(QStringLiteral("lineas")))
        return usage(ctx, QStringLiteral("Faltan --empresa, --centro, --usuario y --lineas"));
    QDate fecha = QDate::currentDate();
    if (args.has(QStringLiteral("fecha"))) {
        fecha = QDate::fromString(args.value(QStringLiteral("fecha")), Qt::ISODate);
        if (!fecha.isValid())
            return usage(ctx, QStringLiteral("La fecha --fecha debe escribirse AAAA-MM-DD"));
    }
    QString error;
    const auto lines = readLines(args.value(QStringLiteral("lineas")), &error);
    if (!lines) return usage(ctx, error);
    Requisitions r(s);
    const int numero = r.create(*user, h, *lines, fecha);
    printTotals(ctx, r, h.empresa, numero);
    return kOk;
}

int approve(const Args& args, Context& ctx, db::Session& s) {
    const QString empresa = args.value(QStringLiteral("empresa"));
    const auto numero = integer(args, "numero");
    const auto user = integer(args, "usuario");
    const QString etapa = args.value(QStringLiteral("etapa"));
    const std::map<QString, Stage> stages{{QStringLiteral("residente"), Stage::Residente},
                                          {QStringLiteral("ingeniero"), Stage::Ingeniero},
                                          {QStringLiteral("director"), Stage::Director}};
    if (empresa.isEmpty() || !numero || !user || !stages.count(etapa))
        return usage(
            ctx,
            QStringLiteral("Faltan --empresa, --numero, --usuario y --etapa residente|ingeniero|director"));
    Requisitions r(s);
    const auto current = r.lines(empresa, *numero);
    std::vector<purchasing::LineInput> edits;
    for (const QString& pair : args.values(QStringLiteral("cantidad"))) {
        bool ok = false;
        const int linea = pair.section(QLatin1Char('='), 0, 0).trimmed().toInt(&ok);
        const auto q = numbers::parseNumber(pair.section(QLatin1Char('='), 1));
        if (!ok || !q || !pair.contains(QLatin1Char('=')))
            return usage(ctx, QStringLiteral("--cantidad se escribe LINEA=CANTIDAD: %1").arg(pair));
        purchasing::LineInput edit;
        edit.linea = linea;
        edit.cantidad = *q;
        for (const purchasing::RequisitionLine& l : current)
            if (l.linea == linea) {
                edit.producto = l.producto;
                edit.precioUnidad = l.precioUnidad;
                edit.unidadCompra = l.unidadCompra;
            }
        if (edit.producto == 0)
            throw db::Refusal(
                QStringLiteral("No existe la linea %1 de la requisicion %2").arg(linea).arg(*numero));
        edits.push_back(edit);
    }
    r.approve(stages.at(etapa), *user, empresa, *numero, edits);
    printTotals(ctx, r, empresa, *numero);
    return kOk;
}

// The form through the user's own window: refused unless the user may print; the director's print
// closes the requisition once the file is written.
int print(const Args& args, Context& ctx, db::Session& s) {
    const QString empresa = args.value(QStringLiteral("empresa"));
    const auto numero = integer(args, "numero");
    const auto user = integer(args, "usuario");
    const QString pdf = args.value(QStringLiteral("pdf"));
    if (empresa.isEmpty() || !numero || !user || pdf.isEmpty())
        return usage(ctx, QStringLiteral("Faltan --empresa, --numero, --usuario y --pdf"));
    const auto who = purchasing::Authorisers::user(s, *user);
    const auto stage = who ? purchasing::stageOfUserType(who->type) : std::nullopt;
    if (!stage) throw db::Refusal(QString::fromUtf8(Requisitions::kNotAuthorised));
    Requisitions r(s);
    r.checkPrint(*stage, *user, empresa, *numero);
    const auto def = ctx.reports.find(purchasing::reportNames::kRequisition);
    if (!def) throw db::Refusal(QStringLiteral("El informe de la requisicion no esta instalado"));
    report::DataPass::Options options;
    options.parameters = {{QStringLiteral("EMPRESA"), empresa},
                          {QStringLiteral("CONSECUTIVO"), *numero},
                          {QStringLiteral("USUARIO"), who->name}};
    const auto data = report::DataPass::run(def, s, options);
    const int pages = report::Output::write(*data, report::OutputFormat::Pdf, pdf);
    r.printed(*stage, *user, empresa, *numero);
    ctx.out << "Requisicion No. " << *numero << ": " << pages << (pages == 1 ? " página" : " páginas")
            << " en " << pdf << "\n";
    if (*stage == Stage::Director) ctx.out << "Requisicion cerrada\n";
    return kOk;
}

int requisicion(const Args& args, Context& ctx) {
    if (args.positional().size() != 2) return usage(ctx);
    const QString action = args.positional()[0];
    if (action != QLatin1String("crear") && action != QLatin1String("aprobar") &&
        action != QLatin1String("imprimir"))
        return usage(ctx, QStringLiteral("Acción desconocida: %1").arg(action));
    auto s = ctx.attachExisting(args.positional()[1], args);
    if (!s) return kFailed;
    try {
        if (action == QLatin1String("crear")) return create(args, ctx, *s);
        if (action == QLatin1String("aprobar")) return approve(args, ctx, *s);
        return print(args, ctx, *s);
    } catch (const db::Refusal& e) { // a report's own refusals too
        ctx.err << e.text() << "\n";
        return kFailed;
    } catch (const db::DbError& e) {
        ctx.err << e.userText() << "\n";
        return kFailed;
    }
}

} // namespace

void registerPurchasingCommands(CommandTable& table) {
    table[QStringLiteral("requisicion")] = {
        QStringLiteral("Elabora y aprueba requisiciones del comite de compras"),
        kUsageText.section(QLatin1Char(' '), 1),
        {QStringLiteral("empresa"), QStringLiteral("centro"), QStringLiteral("usuario"),
         QStringLiteral("lineas"), QStringLiteral("fecha"), QStringLiteral("sede"),
         QStringLiteral("direccion"), QStringLiteral("mail"), QStringLiteral("telefono"),
         QStringLiteral("observaciones"), QStringLiteral("numero"), QStringLiteral("etapa"),
         QStringLiteral("cantidad"), QStringLiteral("pdf")},
        {},
        requisicion};
}

} // namespace cli
