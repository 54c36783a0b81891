// "bench-ordenes": requisitions with N purchase-order lines against them (100,000 by default, a third
// partly received), then 1,000 line saves through the order rules against the busiest requisitions,
// each in its own transaction under the requisition's lock, beside a bare insert of the same lines;
// generated data of company "BO", measured in one run.

#include "bench/Timing.h"
#include "cli/Cli.h"
#include "platform/db/Statement.h"
#include "purchasing/OrderLines.h"

#include <QElapsedTimer>
#include <algorithm>
#include <random>

namespace cli {

namespace {

// Company code for every generated row; product codes in the SQL use the same 'BO' prefix.
const QString kCompany = QStringLiteral("BO");
// Items 1..50 become products 800001..800050; requisition lines, order lines and saved lines all
// draw product numbers from this range.
constexpr int kItems = 50;         // items of every requisition
constexpr int kLinesPerOrder = 10; // order lines of every generated order
constexpr int kOrdersPerRequisition = 100;
// Number of lines timed in each measured run, for the rule-based save and the bare insert alike.
constexpr int kSaves = 1000;

// Milliseconds with two decimals, e.g. 3.456 becomes "3.46 ms".
QString ms(double v) {
    return QString::number(v, 'f', 2) + QStringLiteral(" ms");
}

// Every row set is written by one statement in the engine.
void generate(db::Session& s, int orders, int requisitions) {
    // Every insert below runs inside this one transaction, committed at the end.
    db::Transaction tx(s);
    s.execute(QStringLiteral("INSERT INTO EMPRESAS (EMPRESA, NOMBRE) VALUES (?, 'BANCO DE ORDENES')"),
              {kCompany});
    s.execute(QStringLiteral("INSERT INTO GRUPOS (GRUPO, NOMBRE) VALUES ('O1', 'PRUEBA ORDENES')"));
    s.execute(QStringLiteral("INSERT INTO UNIDADES (UNIDAD, NOMBRE) VALUES ('OU', 'UNIDAD')"));
    s.execute(QStringLiteral("INSERT INTO PROVEEDORES (NIT, NOMBRE) VALUES (990990, 'PROVEEDOR DE PRUEBA')"));
    s.execute(
        QStringLiteral(
            "INSERT INTO PRODUCTOS (CODIGO, GRUPO, SUBGRUPO, PRODUCTO, NOMBRE, UNIDAD, VALORUNIDAD, "
            "VALORIVA) "
            "WITH RECURSIVE N AS (SELECT 1 AS I FROM RDB$DATABASE UNION ALL SELECT I + 1 FROM N WHERE I < ?) "
            "SELECT 'BO' || I, 'O1', 1, 800000 + I, 'PRODUCTO ' || I, 'OU', 100 + I, 19 FROM N"),
        {kItems});
    // Two counters, as a recursive query goes no deeper than 1024 levels.
    const QString numbers = QStringLiteral(
        "WITH RECURSIVE M AS (SELECT 0 AS I FROM RDB$DATABASE UNION ALL SELECT I + 1 FROM M WHERE I < ?), "
        "U AS (SELECT 0 AS I FROM RDB$DATABASE UNION ALL SELECT I + 1 FROM U WHERE I < 999), "
        "N AS (SELECT M.I * 1000 + U.I + 1 AS I FROM M CROSS JOIN U) ");
    // Parameters in order: M's top, company, requisition count; dates cycle through 360 days from
    // a fixed start.
    s.execute(
        QStringLiteral("INSERT INTO COMITECOMPRAS (EMPRESA, CONSECUTIVO, FECHA) ") + numbers +
            QStringLiteral("SELECT ?, I, DATEADD(MOD(I, 360) DAY TO DATE '2024-01-01') FROM N WHERE I <= ?"),
        {(requisitions - 1) / 1000, kCompany, requisitions});
    // Every requisition gets kItems detail lines, one per product, each for 1,000,000 units at
    // 100, so the subtotal is 100,000,000.
    s.execute(
        QStringLiteral("INSERT INTO COMITECOMPRASDETALLE (EMPRESA, CONSECUTIVO, LINEA, PRODUCTO, CANTIDAD, "
                       "PRECIOUNIDAD, SUBTOTAL) "
                       "WITH RECURSIVE L AS (SELECT 1 AS J FROM RDB$DATABASE UNION ALL "
                       "SELECT J + 1 FROM L WHERE J < ?) "
                       "SELECT R.EMPRESA, R.CONSECUTIVO, L.J, 800000 + L.J, 1000000, 100, 100000000 "
                       "FROM COMITECOMPRAS R CROSS JOIN L WHERE R.EMPRESA = ?"),
        {kItems, kCompany});
    // Orders are dealt round-robin via 1 + MOD(I - 1, requisitions): with 100 requisitions, orders
    // 1, 101, 201 and so on belong to requisition 1. Header totals match ten lines of subtotal
    // 1000 and IVA 190: 10000 + 1900 = 11900.
    s.execute(QStringLiteral(
                  "INSERT INTO ORDENCOMPRA (EMPRESA, CONSECUTIVO, PROVEEDOR, FECHA, REQUISICION, SUBTOTAL, "
                  "DESCUENTO, IVA, FLETES, SEGUROS, NETO) ") +
                  numbers +
                  QStringLiteral("SELECT ?, I, 990990, DATEADD(MOD(I, 360) DAY TO DATE '2024-01-01'), "
                                 "1 + MOD(I - 1, ?), 10000, 0, 1900, 0, 0, 11900 FROM N WHERE I <= ?"),
              {(orders - 1) / 1000, kCompany, requisitions, orders});
    // A third of the lines partly received.
    s.execute(
        QStringLiteral("INSERT INTO ORDENCOMPRADETALLE (EMPRESA, CONSECUTIVO, LINEA, PRODUCTO, CANTIDAD, "
                       "RECIBIDA, PRECIOUNIDAD, DESCUENTO, SUBTOTAL, IVA, VALORIVA, VALORDESCUENTO, "
                       "UNIDADCOMPRA) "
                       "WITH RECURSIVE L AS (SELECT 1 AS J FROM RDB$DATABASE UNION ALL "
                       "SELECT J + 1 FROM L WHERE J < ?) "
                       "SELECT O.EMPRESA, O.CONSECUTIVO, L.J, 800001 + MOD(O.CONSECUTIVO * 7 + L.J, ?), 10, "
                       "IIF(MOD(O.CONSECUTIVO + L.J, 3) = 0, 4, 0), 100, 0, 1000, 19, 190, 0, 'OU' "
                       "FROM ORDENCOMPRA O CROSS JOIN L WHERE O.EMPRESA = ?"),
        {kLinesPerOrder, kItems, kCompany});
    // Order lines above use product 800001 + MOD(order*7 + line, 50), inside the generated range,
    // and have 4 of 10 units received where MOD(order + line, 3) = 0; this commit ends the single
    // generation transaction before any timing.
    tx.commit();
}

// Whether an index of ORDENCOMPRA starts with EMPRESA, REQUISICION.
bool requisitionIndexed(db::Session& s) {
    // Counts any index on ORDENCOMPRA whose segment 0 is EMPRESA and segment 1 is REQUISICION, so
    // longer indexes with that prefix count too; TRIM is needed because Firebird system tables
    // keep names as blank-padded CHAR.
    return s.scalar(QStringLiteral("SELECT COUNT(*) FROM RDB$INDICES I "
                                   "JOIN RDB$INDEX_SEGMENTS A ON A.RDB$INDEX_NAME = I.RDB$INDEX_NAME "
                                   "AND A.RDB$FIELD_POSITION = 0 AND TRIM(A.RDB$FIELD_NAME) = 'EMPRESA' "
                                   "JOIN RDB$INDEX_SEGMENTS B ON B.RDB$INDEX_NAME = I.RDB$INDEX_NAME "
                                   "AND B.RDB$FIELD_POSITION = 1 AND TRIM(B.RDB$FIELD_NAME) = 'REQUISICION' "
                                   "WHERE TRIM(I.RDB$RELATION_NAME) = 'ORDENCOMPRA'"))
               .toInt() > 0;
}

// kSaves new lines, each against an order of one of the busiest requisitions, one transaction each.
bench::Timing timeSaves(db::Session& s, int orders, std::mt19937& random) {
    purchasing::OrderLines rules(s);
    // The order number is drawn uniformly from 1..orders and the product from the kItems generated
    // items.
    std::uniform_int_distribution<int> order(1, orders), item(1, kItems);
    std::vector<double> times;
    times.reserve(kSaves);
    QElapsedTimer t;
    for (int i = 0; i < kSaves; ++i) {
        purchasing::OrderLineInput line;
        line.producto = 800000 + item(random);
        line.cantidad = 1;
        line.precioUnidad = 100;
        const int orden = order(random);
        // The timer starts after the input and order are drawn, so only the save is measured;
        // nanoseconds divided by 1e6 give milliseconds.
        t.start();
        rules.save(kCompany, orden, line);
        times.push_back(t.nsecsElapsed() / 1e6);
    }
    // summarize reduces the samples to the median, p95 and worst figures the caller reports.
    return bench::summarize(times);
}

// The same number of lines written by a bare INSERT, one transaction each: the floor of a line save.
bench::Timing timeBareInserts(db::Session& s, int orders, std::mt19937& random) {
    // Prepared once and rebound in the loop, so statement preparation stays out of the timings.
    db::Statement insert(
        s, QStringLiteral("INSERT INTO ORDENCOMPRADETALLE (EMPRESA, CONSECUTIVO, LINEA, PRODUCTO, "
                          "CANTIDAD, RECIBIDA, PRECIOUNIDAD, SUBTOTAL) "
                          "VALUES (?, ?, ?, ?, 1, 0, 100, 100)"));
    std::uniform_int_distribution<int> order(1, orders), item(1, kItems);
    std::vector<double> times;
    QElapsedTimer t;
    for (int i = 0; i < kSaves; ++i) {
        const db::Params values{kCompany, order(random), 10000 + i, 800000 + item(random)};
        // The timed span covers starting the transaction, binding, executing and committing,
        // matching the one-transaction-per-line shape of the saves.
        t.start();
        db::Transaction tx(s);
        insert.bind(values);
        insert.execute();
        tx.commit();
        times.push_back(t.nsecsElapsed() / 1e6);
    }
    return bench::summarize(times);
}

int benchOrdenes(const Args& args, Context& ctx) {
    QString error;
    // --lineas defaults to 100,000; fewer than kLinesPerOrder lines would make zero orders, so
    // such values are refused as usage errors.
    const qint64 lines = args.number(QStringLiteral("lineas"), 100000, &error);
    if (args.positional().size() != 1 || !error.isEmpty() || lines < kLinesPerOrder) {
        if (!error.isEmpty()) ctx.err << error << "\n";
        ctx.err << "Uso: almacen-cli bench-ordenes BASE [--lineas N]\n";
        return kUsage;
    }
    const auto session = ctx.benchDatabase(args.positional()[0], args, kCompany);
    if (!session) return kFailed;
    db::Session& s = *session;
    // Lines that do not fill a whole order are dropped: 100,005 gives 10,000 orders. Requisitions
    // are orders/100 but at least one, so 500 lines make 50 orders on a single requisition.
    const int orders = int(lines / kLinesPerOrder);
    const int requisitions = std::max(1, orders / kOrdersPerRequisition);
    QElapsedTimer t;
    t.start();
    generate(s, orders, requisitions);
    ctx.out << "Ordenes de compra: " << orders * kLinesPerOrder << " lineas en " << orders << " ordenes de "
            << requisitions << " requisiciones (" << kOrdersPerRequisition * kLinesPerOrder
            << " lineas por requisicion, un tercio recibidas en parte); generado en "
            << QString::number(t.nsecsElapsed() / 1e9, 'f', 1) << " s\n";
    // Flushed so the generation summary appears before the long timing runs.
    ctx.out.flush();

    // The fixed seed makes the order and product picks repeat from run to run; one generator feeds
    // every timing loop in sequence.
    std::mt19937 random(19);
    const bool indexed = requisitionIndexed(s);
    const auto report = [&](const char* what, const bench::Timing& timing) {
        ctx.out << "  " << what << ": mediana " << ms(timing.median) << ", p95 " << ms(timing.p95)
                << ", peor " << ms(timing.worst) << "\n";
        ctx.out.flush();
    };
    ctx.out << kSaves << " lineas guardadas con las reglas (bloqueo de la requisicion, limite, totales)"
            << (indexed ? "" : ", sin indice de ORDENCOMPRA (EMPRESA, REQUISICION)") << ":\n";
    const bench::Timing saves = timeSaves(s, orders, random);
    report("guardar linea", saves);
    const bench::Timing bare = timeBareInserts(s, orders, random);
    report("INSERT simple", bare);
    // Divides the save p95 by the bare-insert p95, with the divisor clamped to 1e-9 so a zero p95
    // cannot divide by zero.
    ctx.out << "  razon p95: " << QString::number(saves.p95 / std::max(bare.p95, 1e-9), 'f', 1)
            << "x (meta: p95 menor de 10 ms)\n";
    // The index is created only when missing, and the saves are then timed again, with the
    // generator continuing its sequence.
    if (!indexed) {
        // What the index the schema gives ORDENCOMPRA (EMPRESA, REQUISICION) changes, measured on this
        // scratch database.
        s.execute(
            QStringLiteral("CREATE INDEX IX_BENCH_ORDENCOMPRA_REQ ON ORDENCOMPRA (EMPRESA, REQUISICION)"));
        ctx.out << "Con indice de ORDENCOMPRA (EMPRESA, REQUISICION):\n";
        report("guardar linea", timeSaves(s, orders, random));
    }
    // Finishes by timing the pending list over all generated lines; its result becomes the
    // command's exit code.
    return timePendingList(s, ctx, orders * kLinesPerOrder);
}

} // namespace

void registerOrderBench(CommandTable& table) {
    table[QStringLiteral("bench-ordenes")] = {
        QStringLiteral("Mide el guardado de lineas de ordenes de compra contra requisiciones concurridas"),
        QStringLiteral("BASE [--lineas N]"),
        {QStringLiteral("lineas")},
        {},
        benchOrdenes};
}

} // namespace cli
