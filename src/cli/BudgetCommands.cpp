// The materials budget from the command line: "presupuesto" sets up a company's plan and calendar,
// its periods, the group increases, the lines of a cost centre and item, the valuation and "Borrar",
// through the same rules as program 101. A refusal prints its text and writes nothing.

#include "budget/BudgetLines.h"
#include "budget/BudgetPlan.h"
#include "budget/BudgetValuation.h"
#include "cli/Cli.h"
#include "platform/db/DbError.h"
#include "platform/db/Refusal.h"
#include "platform/numbers/Format.h"

#include <functional>

namespace cli {

namespace {

// Also the source of the registered usage, where the first word, "presupuesto", is cut off.
const QString kUsageText = QStringLiteral(
    "presupuesto plan BASE --empresa E --ano A [--tipo 12|24|52|53] [--confirmar]\n"
    "  | presupuesto periodo BASE --empresa E --ano A --item K [--quincena Q] [--mes M] [--trimestre T]\n"
    "  | presupuesto incremento BASE --grupo G --trimestre T --valor V\n"
    "  | presupuesto linea BASE --empresa E --ano A --centro CC --producto N [--cantidad K=Q]...\n"
    "  | presupuesto valorizar BASE --empresa E --ano A [--actualiza-precios]\n"
    "  | presupuesto borrar BASE --empresa E --ano A --centro CC --producto N [--confirmar]");

// Prints the reason when given, then the usage, and returns kUsage, so callers can return its
// result directly.
int usage(Context& ctx, const QString& why = {}) {
    if (!why.isEmpty()) ctx.err << why << "\n";
    ctx.err << "Uso: almacen-cli " << kUsageText << "\n";
    return kUsage;
}

// Zero prints as an empty field, so an unset fortnight, month or quarter leaves a blank; example:
// 0 gives "" and 3 gives "3".
QString cell(int v) {
    return v ? QString::number(v) : QString();
}

// One period per line, separated by semicolons: item, start, end, fortnight, month and quarter,
// with dates in ISO form.
void printPeriod(Context& ctx, const budget::Period& p) {
    ctx.out << p.item << ";" << p.start.toString(Qt::ISODate) << ";" << p.end.toString(Qt::ISODate) << ";"
            << cell(p.fortnight) << ";" << cell(p.month) << ";" << cell(p.quarter) << "\n";
}

// An integer option; nullopt (after telling why) when it is missing or not a whole number.
std::optional<int> integer(const Args& args, const char* name, Context& ctx) {
    const QString key = QString::fromLatin1(name);
    bool ok = false;
    // The value is read before the presence check; an absent option and a value that is not a
    // whole number both get the same message.
    const int v = args.value(key).trimmed().toInt(&ok);
    if (!args.has(key) || !ok) {
        ctx.err << "La opción --" << key << " debe ser un número entero\n";
        return std::nullopt;
    }
    return v;
}

int plan(const Args& args, Context& ctx, db::Session& s, const QString& empresa, int year) {
    // With no --tipo option, the plan's first kind is used.
    int kind = budget::BudgetPlan::kFirstKind;
    if (args.has(QStringLiteral("tipo"))) {
        const auto k = integer(args, "tipo", ctx);
        // Only 12, 24, 52 and 53 are accepted; a non-integer fails first inside integer().
        if (!k || !QList<int>{12, 24, 52, 53}.contains(*k))
            return usage(ctx, QStringLiteral("--tipo es 12, 24, 52 o 53"));
        kind = *k;
    }
    budget::BudgetPlan p(s, empresa, year);
    const auto current = p.kind();
    // The calendar is rebuilt only when there is no plan or its kind differs; asking again for the
    // current kind changes nothing and just prints the calendar.
    if (!current || *current != kind) {
        // Lines are counted only when a plan exists; without one there is nothing to lose.
        const int lines = current ? p.linesOfYear() : 0;
        // Lines that would be deleted need --confirmar; without it nothing is written and kUsage
        // is returned.
        if (lines > 0 && !args.has(QStringLiteral("confirmar"))) {
            ctx.err << "El presupuesto " << year << " de la empresa " << empresa << " tiene " << lines
                    << " lineas que se borrarán al cambiar el tipo: repita con --confirmar\n";
            return kUsage;
        }
        p.rebuild(kind);
        if (lines > 0) ctx.err << lines << " lineas de presupuesto borradas\n";
    }
    // The whole calendar is printed after any rebuild.
    for (const budget::Period& period : p.calendar())
        printPeriod(ctx, period);
    return kOk;
}

int period(const Args& args, Context& ctx, db::Session& s, const QString& empresa, int year) {
    const auto item = integer(args, "item", ctx);
    if (!item) return usage(ctx);
    // Each of the three columns is left nullopt when its option is absent, set to a null QVariant
    // when its value is empty, and set to the integer otherwise; setPeriodColumns receives all
    // three.
    std::optional<QVariant> columns[3];
    const char* names[] = {"quincena", "mes", "trimestre"};
    for (int i = 0; i < 3; ++i) {
        const QString key = QString::fromLatin1(names[i]);
        if (!args.has(key)) continue;
        if (args.value(key).trimmed().isEmpty()) {
            columns[i] = QVariant();
            continue;
        }
        // A non-empty value that is not a whole number stops the command before anything is
        // written.
        const auto v = integer(args, names[i], ctx);
        if (!v) return usage(ctx);
        columns[i] = QVariant(*v);
    }
    budget::BudgetPlan p(s, empresa, year);
    p.setPeriodColumns(*item, columns[0], columns[1], columns[2]);
    // Only the edited item's period is printed back.
    for (const budget::Period& each : p.calendar())
        if (each.item == *item) printPeriod(ctx, each);
    return kOk;
}

int line(const Args& args, Context& ctx, db::Session& s, const QString& empresa, int year) {
    const QString centro = args.value(QStringLiteral("centro"));
    const auto producto = integer(args, "producto", ctx);
    if (centro.isEmpty() || !producto) return usage(ctx, QStringLiteral("Faltan --centro y --producto"));
    std::vector<std::pair<int, double>> quantities;
    // Each repeated --cantidad is PERIOD=QUANTITY; example: "3=12" adds period 3 with quantity 12.
    for (const QString& pair : args.values(QStringLiteral("cantidad"))) {
        bool ok = false;
        const int k = pair.section(QLatin1Char('='), 0, 0).trimmed().toInt(&ok);
        const auto q = numbers::parseNumber(pair.section(QLatin1Char('='), 1));
        // A pair without '=' is refused even when both halves parse.
        if (!ok || !q || !pair.contains(QLatin1Char('=')))
            return usage(ctx, QStringLiteral("--cantidad se escribe PERIODO=CANTIDAD: %1").arg(pair));
        quantities.emplace_back(k, *q);
    }
    budget::BudgetLines lines(s, empresa, year);
    // The product number is resolved to its item, whose codigo keys the quantities and the total
    // below.
    const budget::BudgetItem item = lines.item(*producto);
    // Creating the lines and typing their quantities is one piece of work: a refused period leaves no
    // lines behind.
    db::Transaction tx(s);
    // The message appears only when create reports new lines; lines that already exist just take
    // the quantities.
    if (lines.create(centro, *producto))
        ctx.out << "Lineas creadas para " << centro << " " << item.codigo << "\n";
    lines.setQuantities(centro, item.codigo, quantities);
    tx.commit();
    // The total is formatted with two decimals and thousands separators.
    ctx.out << budget::BudgetLines::kTotalCaption << ": "
            << numbers::formatMask(lines.totalQuantity(centro, item.codigo), QStringLiteral("###,###.00"))
            << "\n";
    return kOk;
}

int remove(const Args& args, Context& ctx, db::Session& s, const QString& empresa, int year) {
    const QString centro = args.value(QStringLiteral("centro"));
    const auto producto = integer(args, "producto", ctx);
    if (centro.isEmpty() || !producto) return usage(ctx, QStringLiteral("Faltan --centro y --producto"));
    budget::BudgetLines lines(s, empresa, year);
    // The lines are counted first so the deletion can require confirmation.
    const int count = lines.countForDelete(centro, *producto);
    // Zero lines to delete need no --confirmar; remove still runs and reports 0.
    if (count > 0 && !args.has(QStringLiteral("confirmar"))) {
        ctx.err << "Se borrarán " << count << " lineas de presupuesto: repita con --confirmar\n";
        return kUsage;
    }
    ctx.out << lines.remove(centro, *producto) << " lineas de presupuesto borradas\n";
    return kOk;
}

// Expects two positionals, the action and the database path, in that order.
int presupuesto(const Args& args, Context& ctx) {
    if (args.positional().size() != 2) return usage(ctx);
    const QString action = args.positional()[0];
    // An unknown action is refused before any other option is checked.
    const QStringList actions{"plan", "periodo", "incremento", "linea", "valorizar", "borrar"};
    if (!actions.contains(action)) return usage(ctx, QStringLiteral("Acción desconocida: %1").arg(action));

    const QString empresa = args.value(QStringLiteral("empresa"));
    std::optional<int> year;
    // Every action but "incremento" needs a company and a year; increases belong to a group and
    // quarter only.
    if (action != QLatin1String("incremento")) {
        year = integer(args, "ano", ctx);
        if (empresa.isEmpty() || !year) return usage(ctx, QStringLiteral("Faltan --empresa y --ano"));
    }
    std::optional<int> trimestre;
    std::optional<double> valor;
    // "incremento" needs a group, a quarter and a numeric value; all three are checked before the
    // database is opened.
    if (action == QLatin1String("incremento")) {
        trimestre = integer(args, "trimestre", ctx);
        valor = numbers::parseNumber(args.value(QStringLiteral("valor")));
        if (!args.has(QStringLiteral("grupo")) || !trimestre || !valor)
            return usage(ctx, QStringLiteral("Faltan --grupo, --trimestre y --valor"));
    }

    // The database is attached only after every argument check, so usage errors never open it.
    auto s = ctx.attachExisting(args.positional()[1], args);
    if (!s) return kFailed;
    // Every action runs inside ctx.guarded, and the lambda's return value is what the command
    // returns.
    return ctx.guarded([&] {
        if (action == QLatin1String("plan")) return plan(args, ctx, *s, empresa, *year);
        if (action == QLatin1String("periodo")) return period(args, ctx, *s, empresa, *year);
        if (action == QLatin1String("linea")) return line(args, ctx, *s, empresa, *year);
        if (action == QLatin1String("borrar")) return remove(args, ctx, *s, empresa, *year);
        if (action == QLatin1String("incremento")) {
            budget::BudgetValuation::setIncrease(*s, args.value(QStringLiteral("grupo")), *trimestre, *valor);
            ctx.out << "Incremento del grupo " << args.value(QStringLiteral("grupo")) << " trimestre "
                    << *trimestre << ": " << *valor << "\n";
            return kOk;
        }
        // Reaching here means the action is "valorizar", since the list above admits no other;
        // --actualiza-precios makes the valuation take prices from the products.
        const auto result =
            budget::BudgetValuation::run(*s, empresa, *year, args.has(QStringLiteral("actualiza-precios")));
        ctx.out << result.priced << " precios tomados de los productos, " << result.valued
                << " lineas valorizadas\n";
        ctx.out << budget::BudgetValuation::kDone << "\n";
        return kOk;
    });
}

} // namespace

// The usage shown for the command is kUsageText without its leading word.
void registerBudgetCommands(CommandTable& table) {
    table[QStringLiteral("presupuesto")] = {
        QStringLiteral(
            "Plan, periodos, incrementos, lineas, valorizacion y borrado del presupuesto de materiales"),
        kUsageText.section(QLatin1Char(' '), 1),
        {QStringLiteral("empresa"), QStringLiteral("ano"), QStringLiteral("tipo"), QStringLiteral("item"),
         QStringLiteral("quincena"), QStringLiteral("mes"), QStringLiteral("trimestre"),
         QStringLiteral("grupo"), QStringLiteral("valor"), QStringLiteral("centro"),
         QStringLiteral("producto"), QStringLiteral("cantidad")},
        {QStringLiteral("confirmar"), QStringLiteral("actualiza-precios")},
        presupuesto};
}

} // namespace cli
