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
#include "purchasing/OrderLines.h"
#include "purchasing/Orders.h"
#include "purchasing/Requisitions.h"
#include "purchasing/reports/PurchasingReports.h"

#include <QFile>
#include <functional>

namespace cli {

namespace {

using purchasing::Requisitions;
using purchasing::Stage;

// One usage text covers all three actions. Registration keeps everything after its first space, so
// the table shows "crear BASE ..." without the leading command word.
const QString kUsageText = QStringLiteral(
    "requisicion crear BASE --empresa E --centro CC --usuario CODIGO --lineas ARCHIVO [--fecha AAAA-MM-DD] "
    "[--sede T] [--direccion T] [--mail T] [--telefono T] [--observaciones T]\n"
    "  | requisicion aprobar BASE --empresa E --numero N --usuario CODIGO --etapa "
    "residente|ingeniero|director "
    "[--cantidad LINEA=Q]...\n"
    "  | requisicion imprimir BASE --empresa E --numero N --usuario CODIGO --pdf ARCHIVO");

// The reason, when given, prints on its own line before the usage. The signature matches
// runAction's usageOf pointer, so runAction can call it with an empty reason.
int usage(Context& ctx, const QString& why = {}) {
    if (!why.isEmpty()) ctx.err << why << "\n";
    ctx.err << "Uso: almacen-cli " << kUsageText << "\n";
    return kUsage;
}

// The value is trimmed before toInt, so " 12 " reads as 12. Any text toInt rejects gives nullopt,
// and callers treat that as a missing option.
std::optional<int> integer(const Args& args, const char* name) {
    bool ok = false;
    const int v = args.value(QString::fromLatin1(name)).trimmed().toInt(&ok);
    if (!ok) return std::nullopt;
    return v;
}

// Calls `row` with the number and the ';'-separated fields of each non-empty line of a lines file;
// false, with *error set, when the file cannot be read or `row` refuses a line.
bool forEachLine(const QString& path, QString* error,
                 const std::function<bool(int number, const QStringList& fields)>& row) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text)) {
        *error = QStringLiteral("No se puede leer el archivo de lineas %1").arg(path);
        return false;
    }
    // The number counts every line, blank ones included, so messages point at the file's real
    // line.
    int number = 0;
    while (!f.atEnd()) {
        ++number;
        const QString text = QString::fromUtf8(f.readLine()).trimmed();
        // Blank lines never reach `row`. The first line that `row` refuses stops the read, and the
        // rest of the file is not looked at.
        if (!text.isEmpty() && !row(number, text.split(QLatin1Char(';')))) return false;
    }
    return true;
}

// The lines file: PRODUCTO;CANTIDAD[;PRECIOUNIDAD[;UNIDADCOMPRA]], an empty field taking the item's
// value. Blank lines are skipped. Sets *error on the first line that cannot be read.
std::optional<std::vector<purchasing::LineInput>> readLines(const QString& path, QString* error) {
    std::vector<purchasing::LineInput> lines;
    const bool read = forEachLine(path, error, [&](int number, const QStringList& fields) {
        purchasing::LineInput l;
        bool ok = false;
        // QStringList::value gives an empty string past the end, so a line with a missing quantity
        // fails the number check instead of indexing out of range.
        l.producto = fields.value(0).trimmed().toInt(&ok);
        const auto quantity = numbers::parseNumber(fields.value(1));
        // More than four fields is refused. For example, "12;3;;" splits into four fields and
        // passes, while "12;3;;;" has five and is refused.
        if (!ok || !quantity || fields.size() > 4) {
            *error = QStringLiteral(
                         "Linea %1 del archivo: se espera PRODUCTO;CANTIDAD[;PRECIOUNIDAD[;UNIDADCOMPRA]]")
                         .arg(number);
            return false;
        }
        l.cantidad = *quantity;
        // An empty price leaves precioUnidad as LineInput has it, and likewise an empty unit
        // leaves unidadCompra.
        if (!fields.value(2).trimmed().isEmpty()) {
            const auto price = numbers::parseNumber(fields.value(2));
            if (!price) {
                *error = QStringLiteral("Linea %1 del archivo: el precio no es un número").arg(number);
                return false;
            }
            l.precioUnidad = *price;
        }
        if (!fields.value(3).trimmed().isEmpty()) l.unidadCompra = fields.value(3).trimmed();
        lines.push_back(l);
        return true;
    });
    if (!read) return std::nullopt;
    return lines;
}

// The totals are read back after the create or approve call, so they show what the rules saved.
void printTotals(Context& ctx, Requisitions& r, const QString& empresa, int numero) {
    const auto t = r.totals(empresa, numero);
    const QString mask = QStringLiteral("###,###.00");
    ctx.out << "Requisicion No. " << numero << "\n";
    ctx.out << "Total Valor a Comprar: " << numbers::formatMask(t.valorCompra, mask) << "\n";
    ctx.out << "Saldo Presupuesto: " << numbers::formatMask(t.saldoPresupuesto, mask) << "\n";
}

// Arguments, date and the whole lines file are checked before a Requisitions object exists, so a
// bad file ends in usage before any rule runs.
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
        // Unlike cargar-pos, the date here parses with Qt::ISODate.
        fecha = QDate::fromString(args.value(QStringLiteral("fecha")), Qt::ISODate);
        if (!fecha.isValid())
            return usage(ctx, QStringLiteral("La fecha --fecha debe escribirse AAAA-MM-DD"));
    }
    QString error;
    const auto lines = readLines(args.value(QStringLiteral("lineas")), &error);
    if (!lines) return usage(ctx, error);
    Requisitions r(s);
    // create returns the new requisition's number, which the totals printed below are read for.
    const int numero = r.create(*user, h, *lines, fecha);
    printTotals(ctx, r, h.empresa, numero);
    return kOk;
}

// The stage word must be one of the three map keys. Each --cantidad edit copies product, price and
// unit from the requisition's current line of the same number, so only the quantity changes.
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
    // --cantidad may repeat, and each occurrence becomes one edit in the order given.
    for (const QString& pair : args.values(QStringLiteral("cantidad"))) {
        bool ok = false;
        const int linea = pair.section(QLatin1Char('='), 0, 0).trimmed().toInt(&ok);
        const auto q = numbers::parseNumber(pair.section(QLatin1Char('='), 1));
        if (!ok || !q || !pair.contains(QLatin1Char('=')))
            return usage(ctx, QStringLiteral("--cantidad se escribe LINEA=CANTIDAD: %1").arg(pair));
        purchasing::LineInput edit;
        edit.linea = linea;
        edit.cantidad = *q;
        // The loop does not stop at a match; if two current lines shared a number, the last one
        // would supply the fields.
        for (const purchasing::RequisitionLine& l : current)
            if (l.linea == linea) {
                edit.producto = l.producto;
                edit.precioUnidad = l.precioUnidad;
                edit.unidadCompra = l.unidadCompra;
            }
        // An edit whose producto is still 0 after the search is refused. The Refusal reaches
        // ctx.guarded through runAction.
        if (edit.producto == 0)
            throw db::Refusal(
                QStringLiteral("No existe la linea %1 de la requisicion %2").arg(linea).arg(*numero));
        edits.push_back(edit);
    }
    // All edits go to approve in one call together with the stage the user asked for.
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
    // The user's type decides the stage. An unknown user, or a type with no stage, is refused with
    // the rules' own not-authorised text before the requisition is looked at.
    const auto who = purchasing::Authorisers::user(s, *user);
    const auto stage = who ? purchasing::stageOfUserType(who->type) : std::nullopt;
    if (!stage) throw db::Refusal(QString::fromUtf8(Requisitions::kNotAuthorised));
    Requisitions r(s);
    // checkPrint runs before the report is looked up, so a user who may not print is refused even
    // when the report is installed.
    r.checkPrint(*stage, *user, empresa, *numero);
    const auto def = ctx.reports.find(purchasing::reportNames::kRequisition);
    if (!def) throw db::Refusal(QStringLiteral("El informe de la requisicion no esta instalado"));
    report::DataPass::Options options;
    options.parameters = {{QStringLiteral("EMPRESA"), empresa},
                          {QStringLiteral("CONSECUTIVO"), *numero},
                          {QStringLiteral("USUARIO"), who->name}};
    // The data pass binds empresa, number and the user's name as USUARIO; `who` is known to be set
    // here because a missing user was refused above.
    const auto data = report::DataPass::run(def, s, options);
    const int pages = report::Output::write(*data, report::OutputFormat::Pdf, pdf);
    // printed is called only once Output::write has returned, so the stage's print record is made
    // after the PDF exists.
    r.printed(*stage, *user, empresa, *numero);
    ctx.out << "Requisicion No. " << *numero << ": " << pages << (pages == 1 ? " página" : " páginas")
            << " en " << pdf << "\n";
    if (*stage == Stage::Director) ctx.out << "Requisicion cerrada\n";
    return kOk;
}

// A purchasing subcommand, ACTION BASE: the action runs on that database with its refusals told.
using Action = int (*)(const Args&, Context&, db::Session&);
// The command needs exactly ACTION and BASE. An unknown action reaches usage before the database
// is attached, and the chosen action runs inside ctx.guarded with the attached session.
int runAction(const Args& args, Context& ctx, const std::map<QString, Action>& actions,
              int (*usageOf)(Context&, const QString&)) {
    if (args.positional().size() != 2) return usageOf(ctx, {});
    const QString action = args.positional()[0];
    const auto it = actions.find(action);
    if (it == actions.end()) return usageOf(ctx, QStringLiteral("Acción desconocida: %1").arg(action));
    auto s = ctx.attachExisting(args.positional()[1], args);
    if (!s) return kFailed;
    return ctx.guarded([&] { return it->second(args, ctx, *s); });
}

int requisicion(const Args& args, Context& ctx) {
    return runAction(args, ctx,
                     {{QStringLiteral("crear"), create},
                      {QStringLiteral("aprobar"), approve},
                      {QStringLiteral("imprimir"), print}},
                     usage);
}

// ---- orden: purchase orders as program 52 makes them ----

const QString kOrderUsage = QStringLiteral(
    "orden crear BASE --empresa E --requisicion R --proveedor NIT --usuario CODIGO "
    "(--lineas ARCHIVO | --carga-requisicion) [--fecha AAAA-MM-DD] [--fecha-entrega AAAA-MM-DD] "
    "[--vendedor T] [--solicitado-por T] [--ccp N] [--fletes V] [--seguros V] [--observaciones T]\n"
    "  | orden linea BASE --empresa E --numero N --usuario CODIGO --producto P --cantidad Q [--linea L] "
    "[--precio V] [--descuento D] [--iva V]\n"
    "  | orden aprobar BASE --empresa E --numero N --usuario CODIGO\n"
    "  | orden imprimir BASE --empresa E --numero N --usuario CODIGO --pdf ARCHIVO\n"
    "  | orden anular BASE --empresa E --numero N [--linea L] [--confirmar]");

// Same shape as usage, so runAction can take it as the usage pointer for "orden".
int orderUsage(Context& ctx, const QString& why = {}) {
    if (!why.isEmpty()) ctx.err << why << "\n";
    ctx.err << "Uso: almacen-cli " << kOrderUsage << "\n";
    return kUsage;
}

// An optional number option; *bad is set when it is given but is no number.
std::optional<double> optionalNumber(const Args& args, const char* name, bool* bad) {
    // An absent option gives nullopt and leaves *bad alone. A present option that does not parse
    // gives nullopt and sets *bad, so callers must start with bad = false.
    const QString key = QString::fromLatin1(name);
    if (!args.has(key)) return std::nullopt;
    const auto v = numbers::parseNumber(args.value(key));
    if (!v) *bad = true;
    return v;
}

// The order lines file: PRODUCTO;CANTIDAD[;PRECIOUNIDAD[;DESCUENTO[;IVA[;OBSERVACIONES[;MASOBS]]]]],
// an empty price or VAT taking the item's. Each line keeps its number in the file for the messages.
std::optional<std::vector<std::pair<int, purchasing::OrderLineInput>>> readOrderLines(const QString& path,
                                                                                      QString* error) {
    std::vector<std::pair<int, purchasing::OrderLineInput>> lines;
    const bool read = forEachLine(path, error, [&](int number, const QStringList& fields) {
        purchasing::OrderLineInput l;
        bool ok = false;
        l.producto = fields.value(0).trimmed().toInt(&ok);
        const auto quantity = numbers::parseNumber(fields.value(1));
        // bad collects every failure, so all optional fields are parsed before one message is set.
        // At most seven fields are allowed.
        bool bad = !ok || !quantity || fields.size() > 7;
        // An empty field gives nullopt without marking the line bad. Only text that is present but
        // not a number marks it.
        auto optional = [&](int i) -> std::optional<double> {
            if (fields.value(i).trimmed().isEmpty()) return std::nullopt;
            const auto v = numbers::parseNumber(fields.value(i));
            if (!v) bad = true;
            return v;
        };
        l.precioUnidad = optional(2);
        // A missing discount becomes 0, while price and VAT stay nullopt so they can take the
        // item's values.
        l.descuento = optional(3).value_or(0);
        l.iva = optional(4);
        l.observaciones = fields.value(5).trimmed();
        l.masObs = fields.value(6).trimmed();
        if (bad) {
            *error =
                QStringLiteral("Linea %1 del archivo: se espera PRODUCTO;CANTIDAD[;PRECIOUNIDAD[;DESCUENTO["
                               ";IVA[;OBSERVACIONES[;MASOBS]]]]]")
                    .arg(number);
            return false;
        }
        // The quantity is set only after the bad check, since it may be empty when the line is
        // bad.
        l.cantidad = *quantity;
        // The file line number is kept beside each line so that a refusal met later while saving
        // can name it.
        lines.emplace_back(number, l);
        return true;
    });
    if (!read) return std::nullopt;
    return lines;
}

void printOrderTotals(Context& ctx, purchasing::Orders& orders, const QString& empresa, int numero) {
    const auto h = orders.header(empresa, numero);
    const QString mask = QStringLiteral("###,###.00");
    const auto f = [&](double v) { return numbers::formatMask(v, mask); };
    ctx.out << "Orden de Compra No. " << numero << "\n";
    ctx.out << "Subtotal " << f(h->totals.subtotal) << "  Descuento " << f(h->totals.descuento) << "  Iva "
            << f(h->totals.iva) << "  Fletes " << f(h->totals.fletes) << "  Seguros " << f(h->totals.seguros)
            << "  Neto " << f(h->totals.neto) << "\n";
}

int orderCreate(const Args& args, Context& ctx, db::Session& s) {
    purchasing::OrderHeader h;
    h.empresa = args.value(QStringLiteral("empresa"));
    const auto requisicion = integer(args, "requisicion");
    const auto user = integer(args, "usuario");
    bool bad = false;
    const auto proveedor = optionalNumber(args, "proveedor", &bad);
    const bool fromFile = args.has(QStringLiteral("lineas"));
    const bool load = args.has(QStringLiteral("carga-requisicion"));
    // fromFile == load is true when both --lineas and --carga-requisicion are given, or neither,
    // so exactly one of them is required. A --proveedor that does not parse also lands here.
    if (h.empresa.isEmpty() || !requisicion || !user || !proveedor || fromFile == load)
        return orderUsage(ctx, QStringLiteral("Faltan --empresa, --requisicion, --proveedor, --usuario y "
                                              "--lineas o --carga-requisicion"));
    h.requisicion = *requisicion;
    h.proveedor = *proveedor;
    h.vendedor = args.value(QStringLiteral("vendedor"));
    h.solicitadoPor = args.value(QStringLiteral("solicitado-por"));
    h.observaciones = args.value(QStringLiteral("observaciones"));
    h.fletes = optionalNumber(args, "fletes", &bad).value_or(0);
    h.seguros = optionalNumber(args, "seguros", &bad).value_or(0);
    // --ccp is only checked when given; a value integer rejects marks the call bad instead of
    // leaving ccp unset.
    if (args.has(QStringLiteral("ccp"))) {
        const auto ccp = integer(args, "ccp");
        if (!ccp)
            bad = true;
        else
            h.ccp = *ccp;
    }
    QDate fecha = QDate::currentDate();
    // Both date options parse the same way. fecha defaults to today, and fechaEntrega keeps the
    // header's value when not given. A bad date returns before the other number errors are
    // reported.
    for (const auto& [option, target] : {std::pair<const char*, QDate*>{"fecha", &fecha},
                                         std::pair<const char*, QDate*>{"fecha-entrega", &h.fechaEntrega}})
        if (args.has(QString::fromLatin1(option))) {
            *target = QDate::fromString(args.value(QString::fromLatin1(option)), Qt::ISODate);
            if (!target->isValid())
                return orderUsage(ctx,
                                  QStringLiteral("La fecha --%1 debe escribirse AAAA-MM-DD").arg(option));
        }
    // One message covers every bad number, because bad does not record which option failed.
    if (bad) return orderUsage(ctx, QStringLiteral("--proveedor, --fletes, --seguros y --ccp son números"));
    std::vector<std::pair<int, purchasing::OrderLineInput>> lines;
    // The lines file is read in full before any write, so a malformed file ends in usage with
    // nothing saved.
    if (fromFile) {
        QString error;
        auto read = readOrderLines(args.value(QStringLiteral("lineas")), &error);
        if (!read) return orderUsage(ctx, error);
        lines = std::move(*read);
    }
    purchasing::Orders orders(s);
    // The actor is resolved before the transaction opens; the header, every file line and the
    // requisition load then share one transaction, committed only when all of them succeed.
    const purchasing::OrderActor actor = orders.actorFor(*user);
    db::Transaction tx(s);
    const int numero = orders.create(actor, h, fecha);
    purchasing::OrderLines rules(s);
    for (const auto& [number, line] : lines) {
        try {
            rules.save(h.empresa, numero, line);
        } catch (const db::Refusal& e) {
            // A line refusal is thrown again with its file line number in front, as in "Línea 4
            // del archivo: ...".
            throw db::Refusal(QStringLiteral("Línea %1 del archivo: %2").arg(number).arg(e.text()));
        }
    }
    if (load) {
        // Requisition lines the rules refuse are printed and skipped. The order is abandoned only
        // when none were added.
        const purchasing::RequisitionLoad loaded = rules.loadRequisition(h.empresa, numero);
        for (const QString& refused : loaded.refused)
            ctx.err << refused << "\n";
        if (loaded.added == 0)
            throw db::Refusal(QStringLiteral("La requisicion no tiene cantidades por ordenar"));
    }
    tx.commit();
    printOrderTotals(ctx, orders, h.empresa, numero);
    return kOk;
}

int orderLine(const Args& args, Context& ctx, db::Session& s) {
    const QString empresa = args.value(QStringLiteral("empresa"));
    const auto numero = integer(args, "numero");
    const auto user = integer(args, "usuario");
    const auto producto = integer(args, "producto");
    bool bad = false;
    const auto cantidad = optionalNumber(args, "cantidad", &bad);
    // Any of the five required options absent or unreadable gives this one message, before the
    // optional numbers are looked at.
    if (empresa.isEmpty() || !numero || !user || !producto || !cantidad)
        return orderUsage(ctx,
                          QStringLiteral("Faltan --empresa, --numero, --usuario, --producto y --cantidad"));
    purchasing::OrderLineInput l;
    l.producto = *producto;
    l.cantidad = *cantidad;
    l.precioUnidad = optionalNumber(args, "precio", &bad);
    l.descuento = optionalNumber(args, "descuento", &bad).value_or(0);
    l.iva = optionalNumber(args, "iva", &bad);
    if (args.has(QStringLiteral("linea"))) {
        const auto linea = integer(args, "linea");
        // --linea must be a positive integer when given; without it the line number is left as
        // OrderLineInput has it.
        if (!linea || *linea <= 0)
            bad = true;
        else
            l.linea = *linea;
    }
    if (bad)
        return orderUsage(ctx,
                          QStringLiteral("--cantidad, --precio, --descuento, --iva y --linea son números"));
    purchasing::Orders orders(s);
    // actorFor runs for the user before the header is read; the actor it returns is not kept here.
    orders.actorFor(*user);
    if (!orders.header(empresa, *numero))
        throw db::Refusal(QString::fromUtf8(purchasing::Orders::kNotGenerated));
    // A changed line keeps its typed remarks.
    for (const purchasing::OrderLine& old : purchasing::OrderLines(s).lines(empresa, *numero))
        if (old.linea == l.linea) {
            l.observaciones = old.observaciones;
            l.masObs = old.masObs;
            if (!args.has(QStringLiteral("descuento"))) l.descuento = old.descuento;
        }
    // save returns the number the line was saved under, which is printed before the new totals.
    const int linea = purchasing::OrderLines(s).save(empresa, *numero, l);
    ctx.out << "Linea " << linea << "\n";
    printOrderTotals(ctx, orders, empresa, *numero);
    return kOk;
}

int orderApprove(const Args& args, Context& ctx, db::Session& s) {
    const QString empresa = args.value(QStringLiteral("empresa"));
    const auto numero = integer(args, "numero");
    const auto user = integer(args, "usuario");
    if (empresa.isEmpty() || !numero || !user)
        return orderUsage(ctx, QStringLiteral("Faltan --empresa, --numero y --usuario"));
    purchasing::Orders orders(s);
    // The actor for the user goes straight to approve; the totals and the approval notice print
    // only if approve returns.
    orders.approve(orders.actorFor(*user), empresa, *numero);
    printOrderTotals(ctx, orders, empresa, *numero);
    ctx.out << "Orden de Compra aprobada\n";
    return kOk;
}

int orderPrint(const Args& args, Context& ctx, db::Session& s) {
    const QString empresa = args.value(QStringLiteral("empresa"));
    const auto numero = integer(args, "numero");
    const auto user = integer(args, "usuario");
    const QString pdf = args.value(QStringLiteral("pdf"));
    if (empresa.isEmpty() || !numero || !user || pdf.isEmpty())
        return orderUsage(ctx, QStringLiteral("Faltan --empresa, --numero, --usuario y --pdf"));
    purchasing::Orders orders(s);
    const purchasing::OrderActor actor = orders.actorFor(*user);
    // checkPrint comes before the report lookup, and preparePrint comes after it, so an order is
    // not prepared for a report that is missing. An unknown user prints with an empty USUARIO.
    orders.checkPrint(actor, empresa, *numero);
    const auto def = ctx.reports.find(purchasing::reportNames::kOrder);
    if (!def) throw db::Refusal(QStringLiteral("El informe de la orden de compra no esta instalado"));
    orders.preparePrint(actor, empresa, *numero);
    const auto who = purchasing::Authorisers::user(s, *user);
    report::DataPass::Options options;
    options.parameters = {{QStringLiteral("EMPRESA"), empresa},
                          {QStringLiteral("CONSECUTIVO"), *numero},
                          {QStringLiteral("USUARIO"), who ? who->name : QString()}};
    const auto data = report::DataPass::run(def, s, options);
    const int pages = report::Output::write(*data, report::OutputFormat::Pdf, pdf);
    ctx.out << "Orden de Compra No. " << *numero << ": " << pages << (pages == 1 ? " página" : " páginas")
            << " en " << pdf << "\n";
    return kOk;
}

// "anular" with exactly ACTION and BASE goes to annulOrder outside runAction. With any other count
// runAction prints the bare usage, because "anular" is not among the mapped actions.
int orden(const Args& args, Context& ctx) {
    if (args.positional().size() == 2 && args.positional()[0] == QLatin1String("anular"))
        return annulOrder(args, ctx);
    return runAction(args, ctx,
                     {{QStringLiteral("crear"), orderCreate},
                      {QStringLiteral("linea"), orderLine},
                      {QStringLiteral("aprobar"), orderApprove},
                      {QStringLiteral("imprimir"), orderPrint}},
                     orderUsage);
}

} // namespace

// One entry serves every action of a command, so its lists hold the options of all the actions.
// "confirmar" is taken only by "orden anular". The usage shown drops the first word, as in "crear
// BASE ...".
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
    table[QStringLiteral("orden")] = {
        QStringLiteral("Elabora, aprueba e imprime ordenes de compra contra requisiciones"),
        kOrderUsage.section(QLatin1Char(' '), 1),
        {QStringLiteral("empresa"),       QStringLiteral("requisicion"), QStringLiteral("proveedor"),
         QStringLiteral("usuario"),       QStringLiteral("lineas"),      QStringLiteral("fecha"),
         QStringLiteral("fecha-entrega"), QStringLiteral("vendedor"),    QStringLiteral("solicitado-por"),
         QStringLiteral("ccp"),           QStringLiteral("fletes"),      QStringLiteral("seguros"),
         QStringLiteral("observaciones"), QStringLiteral("numero"),      QStringLiteral("producto"),
         QStringLiteral("cantidad"),      QStringLiteral("linea"),       QStringLiteral("precio"),
         QStringLiteral("descuento"),     QStringLiteral("iva"),         QStringLiteral("pdf")},
        {QStringLiteral("carga-requisicion"), QStringLiteral("confirmar")},
        orden};
}

} // namespace cli
