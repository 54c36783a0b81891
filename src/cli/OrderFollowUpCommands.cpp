// The follow-up of purchase orders from the command line: "reactivar" sets an order, a requisition or
// an inventory document back to status "A" and prints the audit-log text; the annulment of an order or
// of one of its lines (annulOrder, "orden anular") asks --confirmar as the window asks
// Yes/No. A refusal prints its text, writes nothing and exits 1.

#include "cli/Cli.h"
#include "platform/db/Refusal.h"
#include "platform/numbers/Format.h"
#include "purchasing/OrderAnnulment.h"
#include "purchasing/Reactivation.h"

namespace cli {

namespace {

// Ends in a newline, so the usage lambda prints it straight after the reason;
// registerOrderFollowUpCommands also cuts its argument part out of this text.
const QString kReactivateUsage =
    QStringLiteral("Uso: almacen-cli reactivar orden|requisicion|documento BASE --empresa E --numero N "
                   "[--documento D]\n");
const QString kAnnulUsage =
    QStringLiteral("Uso: almacen-cli orden anular BASE --empresa E --numero N [--linea L] [--confirmar]\n");

int reactivar(const Args& args, Context& ctx) {
    const auto usage = [&](const QString& why) {
        ctx.err << why << "\n" << kReactivateUsage;
        return kUsage;
    };
    // Exactly two positionals are needed, what to reactivate and the database; the message says
    // whether one is missing or there are extra.
    if (args.positional().size() != 2)
        return usage(args.positional().size() < 2 ? QStringLiteral("Falta qué reactivar o la base de datos.")
                                                  : QStringLiteral("Sobran argumentos."));
    const QString what = args.positional()[0];
    if (what != QLatin1String("orden") && what != QLatin1String("requisicion") &&
        what != QLatin1String("documento"))
        return usage(
            QStringLiteral("Se reactiva una orden, una requisicion o un documento, no \"%1\".").arg(what));
    // --empresa and --numero are required for all three kinds.
    for (const char* option : {"empresa", "numero"})
        if (!args.has(QString::fromLatin1(option)))
            return usage(QStringLiteral("Falta la opción --%1").arg(QString::fromLatin1(option)));
    const bool document = what == QLatin1String("documento");
    // --documento must be given exactly when reactivating a documento: missing for a document, or
    // present for an order or requisition, is a usage error.
    if (document != args.has(QStringLiteral("documento")))
        return usage(document ? QStringLiteral("Falta la opción --documento (el tipo de documento)")
                              : QStringLiteral("La opción --documento es solo para reactivar un documento"));
    // The database is opened only after all arguments pass, so a usage error never touches it; an
    // empty handle exits kFailed.
    auto s = ctx.attachExisting(args.positional()[1], args);
    if (!s) return kFailed;
    const QString empresa = args.value(QStringLiteral("empresa")).trimmed();
    // The number stays as untrimmed text, unlike empresa and the document type.
    const QString numero = args.value(QStringLiteral("numero"));
    try {
        purchasing::Reactivation r(*s);
        // Each Reactivation method returns the audit-log text, printed on success; a Refusal
        // instead prints its text and exits kFailed.
        ctx.out << (what == QLatin1String("orden") ? r.order(empresa, numero)
                    : what == QLatin1String("requisicion")
                        ? r.requisition(empresa, numero)
                        : r.document(empresa, args.value(QStringLiteral("documento")).trimmed(), numero))
                << "\n";
    } catch (const db::Refusal& refusal) {
        ctx.err << refusal.text() << "\n";
        return kFailed;
    }
    return kOk;
}

} // namespace

// Unlike reactivar, this has external linkage and no entry in registerOrderFollowUpCommands.
int annulOrder(const Args& args, Context& ctx) {
    const auto usage = [&](const QString& why) {
        ctx.err << why << "\n" << kAnnulUsage;
        return kUsage;
    };
    // Called by "orden" with its action first: "anular BASE".
    if (args.positional().size() != 2)
        return usage(args.positional().size() < 2 ? QStringLiteral("Falta la base de datos.")
                                                  : QStringLiteral("Sobran argumentos."));
    bool ok = false;
    // The order number must parse as an integer after trimming, and empresa must be non-blank;
    // either failing gives the same usage error.
    const int numero = args.value(QStringLiteral("numero")).trimmed().toInt(&ok);
    if (args.value(QStringLiteral("empresa")).trimmed().isEmpty() || !ok)
        return usage(QStringLiteral("Faltan --empresa y --numero (un número de orden)."));
    std::optional<int> linea;
    if (args.has(QStringLiteral("linea"))) {
        // --linea, when given, must also be an integer; without it the whole order is the target.
        linea = args.value(QStringLiteral("linea")).trimmed().toInt(&ok);
        if (!ok) return usage(QStringLiteral("La opción --linea debe ser un número de línea."));
    }
    auto s = ctx.attachExisting(args.positional()[1], args);
    if (!s) return kFailed;
    const QString empresa = args.value(QStringLiteral("empresa")).trimmed();
    purchasing::OrderAnnulment annulment(*s);
    try {
        // find runs before the confirmation check, so an order it refuses is reported and exits
        // kFailed even without --confirmar.
        const purchasing::AnnulmentOrder order = annulment.find(empresa, numero);
        // Without --confirmar, the order's date, supplier and line count go to the error stream,
        // nothing is annulled, and the exit code is kUsage.
        if (!args.has(QStringLiteral("confirmar"))) {
            ctx.err << "Orden de Compra " << numero << " del "
                    << numbers::formatDate(order.fecha.date(), QStringLiteral("dd/mm/yyyy")) << ", proveedor "
                    << numbers::formatValue(order.proveedor, QStringLiteral("###,###.")) << " "
                    << order.nombreProveedor << ", " << order.lines.size() << " lineas.\n"
                    << "No se anuló nada: use --confirmar para anular"
                    << (linea ? QStringLiteral(" la linea %1").arg(*linea) : QStringLiteral(" la orden"))
                    << ".\n";
            return kUsage;
        }
        // With --linea only that line is annulled; otherwise the whole order.
        if (linea) {
            annulment.annulLine(empresa, numero, *linea);
            ctx.out << "Linea " << *linea << " de la Orden de Compra " << numero << " anulada\n";
        } else {
            annulment.annul(empresa, numero);
            ctx.out << "Orden de Compra " << numero << " anulada\n";
        }
    } catch (const db::Refusal& refusal) {
        ctx.err << refusal.text() << "\n";
        return kFailed;
    }
    return kOk;
}

void registerOrderFollowUpCommands(CommandTable& table) {
    table[QStringLiteral("reactivar")] = {
        QStringLiteral("Reactiva (estado A) una orden de compra, una requisicion o un documento"),
        kReactivateUsage.section(QLatin1Char(' '), 3).trimmed(),
        {QStringLiteral("empresa"), QStringLiteral("numero"), QStringLiteral("documento")},
        {},
        reactivar};
}

} // namespace cli
