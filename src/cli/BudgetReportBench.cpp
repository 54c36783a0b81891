// "bench-informes-ppto": on a bench-data base with cost centres (--centros), builds a valued
// fortnightly budget of every item for every cost centre, set-based, beside a bare insert of the same
// rows; then times each consumption-against-budget report's data pass for the first and the last
// fortnight beside the raw grouped sums of the same rows, and counts its statements. The purchases
// report reads purchase orders made, when the company has none in the year, from the year's issues
// (one order per issue document, one order line per issue line).

#include "budget/BudgetPlan.h"
#include "budget/ReportPeriod.h"
#include "budget/reports/BudgetReports.h"
#include "cli/Cli.h"
#include "cli/DatabaseFiles.h"
#include "platform/db/Refusal.h"
#include "platform/db/Statement.h"
#include "platform/db/StatementCount.h"
#include "platform/report/DataPass.h"
#include "platform/report/Registry.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <algorithm>
#include <vector>

namespace cli {

namespace {

// Returns the seconds since the timer's last start or restart and restarts it, so back-to-back
// calls time back-to-back steps. Calls whose result is dropped only reset the clock, which keeps
// preceding work out of the next figure.
double seconds(QElapsedTimer& t) {
    const double s = t.nsecsElapsed() / 1e9;
    t.restart();
    return s;
}

// Formats seconds as milliseconds with one decimal, for example 0.01234 becomes "12.3 ms".
QString ms(double s) {
    return QString::number(s * 1000, 'f', 1) + QStringLiteral(" ms");
}

// Every item for every cost centre and fortnight of the year, quantities from the item and period,
// valued at the item's price raised 2 %.
const char* const kBudgetRows =
    "SELECT CAST(? AS CHAR(5)), CAST(? AS INTEGER), CC.CENTROCOSTO, P.CODIGO, C.ITEM, "
    "CAST(MOD(P.PRODUCTO + C.ITEM, 5) AS DOUBLE PRECISION), P.VALORUNIDAD, "
    "MOD(P.PRODUCTO + C.ITEM, 5) * P.VALORUNIDAD, ROUND(MOD(P.PRODUCTO + C.ITEM, 5) * P.VALORUNIDAD * 1.02, "
    "0), "
    "CAST(0 AS DOUBLE PRECISION), CAST(0 AS DOUBLE PRECISION) "
    "FROM CENTROCOSTOS CC CROSS JOIN PRODUCTOS P JOIN PRESUPUESTOCONTROL C ON C.EMPRESA = ? AND C.ANO = ? "
    "WHERE CC.CENTROCOSTO STARTING WITH 'BC'";

// Takes the vector by value, so sorting leaves the caller's samples alone. With an even count it
// picks the upper middle: {3, 1, 2, 4} sorts to {1, 2, 3, 4}, and index 2 gives 3. An empty vector
// gives 0.
double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

// Reads every row of a statement, as a report's data pass would.
void drain(db::Session& s, const QString& sql, const db::Params& params) {
    db::Statement st(s, sql);
    st.bind(params);
    st.execute();
    // The empty body fetches and discards each row, so the time spent includes fetching and not
    // only executing.
    while (st.next()) {
    }
}

// The raw grouped sums of a report's rows: the year's budget by key, and the consumption (or the
// orders) up to the period's end by key.
void rawSums(db::Session& s, const QString& budgetKey, const QString& realKey, bool byItem,
             const QString& lines, const QString& empresa, int year, const budget::ReportPeriod& p) {
    // The budget side is summed over the whole year, not up to the period. %1 appears twice
    // because the key is both selected and grouped. The PRODUCTOS join is added only for item
    // keys, so that I.GRUPO and I.SUBGRUPO can be resolved.
    drain(s,
          QStringLiteral("SELECT %1, SUM(P.VALORINCREMENTADO), SUM(P.CANTIDAD) FROM PRESUPUESTO P %2"
                         "WHERE P.EMPRESA = ? AND P.ANO = ? GROUP BY %1")
              .arg(budgetKey,
                   byItem ? QStringLiteral("LEFT JOIN PRODUCTOS I ON I.CODIGO = P.CODIGO ") : QString()),
          {empresa, year});
    // The arguments fill %1 to %4 in order: key, optional join, lines table, filter. GENERALCOSTOS
    // drops DOCUMENTO 'DP'; any other table drops zero quantities. The upper bound is midnight
    // after p.last and is exclusive, so the period's whole last day is counted. The range starts
    // at p.yearStart().
    drain(s,
          QStringLiteral("SELECT %1, SUM(G.SUBTOTAL), SUM(G.CANTIDAD) FROM %3 G %2"
                         "WHERE G.EMPRESA = ? AND G.FECHA >= ? AND G.FECHA < ? AND %4 GROUP BY %1")
              .arg(realKey,
                   byItem ? QStringLiteral("LEFT JOIN PRODUCTOS I ON I.PRODUCTO = G.PRODUCTO ") : QString(),
                   lines,
                   lines == QLatin1String("GENERALCOSTOS") ? QStringLiteral("G.DOCUMENTO <> 'DP'")
                                                           : QStringLiteral("G.CANTIDAD <> 0")),
          {empresa, QDateTime(p.yearStart(), QTime(0, 0)), QDateTime(p.last.addDays(1), QTime(0, 0))});
}

// Validates arguments and checks for bench centres. Picks the company and year, then times the
// budget build against a bare insert. Ensures the year has purchase orders, then times each
// report's data pass against its raw sums for fortnights 1 and 24.
int benchInformesPpto(const Args& args, Context& ctx) {
    QString error;
    // Defaults to 3. number() sets error for a non-numeric or non-positive value, and the check
    // below then prints that message before the usage line.
    const int repeat = int(args.number(QStringLiteral("repeat"), 3, &error));
    if (args.positional().size() != 1 || !error.isEmpty() || repeat < 1) {
        if (!error.isEmpty()) ctx.err << error << "\n";
        ctx.err << "Uso: almacen-cli bench-informes-ppto BASE [--empresa E] [--ano A] [--repeat N]\n";
        return kUsage;
    }
    // attachExisting already reports a missing database on err, so only the failure code remains
    // to return.
    auto session = ctx.attachExisting(args.positional()[0], args);
    if (!session) return kFailed;
    db::Session& s = *session;
    // Uses the same 'BC' prefix that kBudgetRows filters on. With zero such centres the cross join
    // would produce no budget rows at all.
    const int centres =
        s.scalar(QStringLiteral("SELECT COUNT(*) FROM CENTROCOSTOS WHERE CENTROCOSTO STARTING "
                                "WITH 'BC'"))
            .toInt();
    if (centres == 0) {
        ctx.err << "La base no tiene centros de costos de prueba: genérela con bench-data --centros C\n";
        return kFailed;
    }
    // By default the company and year with the most consumption.
    QString empresa = args.value(QStringLiteral("empresa"));
    // A missing --ano and a non-numeric one both end up as 0, and both fall back to the busiest
    // year.
    int year = args.has(QStringLiteral("ano")) ? args.value(QStringLiteral("ano")).toInt() : 0;
    if (empresa.isEmpty() || year == 0) {
        // Groups by the positions of company and year and keeps the pair with the most
        // GENERALCOSTOS rows. Each missing value is filled from that pair on its own. A given
        // --empresa is kept even when the year then comes from another company's busiest pair.
        const auto busiest = s.first(QStringLiteral(
            "SELECT FIRST 1 EMPRESA, EXTRACT(YEAR FROM FECHA) ANO, COUNT(*) FROM GENERALCOSTOS "
            "GROUP BY 1, 2 ORDER BY 3 DESC"));
        if (!busiest) {
            ctx.err << "La base no tiene consumos por centro de costos\n";
            return kFailed;
        }
        if (empresa.isEmpty()) empresa = busiest->text(QStringLiteral("EMPRESA"));
        // Column 1 is the extracted year, read by position.
        if (year == 0) year = busiest->at(1).toInt();
    }
    // Counts detail lines of every company, not only the chosen one, as the size of the whole
    // base.
    const qint64 lines = s.scalar(QStringLiteral("SELECT COUNT(*) FROM MOVIMIENTODETALLE")).toLongLong();
    // Covers the calendar year with an exclusive bound at 1 January of the next year.
    const qint64 consumption =
        s.scalar(QStringLiteral("SELECT COUNT(*) FROM GENERALCOSTOS WHERE EMPRESA = ? AND "
                                "FECHA >= ? AND FECHA < ?"),
                 {empresa, QDateTime(QDate(year, 1, 1), QTime(0, 0)),
                  QDateTime(QDate(year + 1, 1, 1), QTime(0, 0))})
            .toLongLong();
    ctx.out << "Base de " << lines << " lineas; empresa " << empresa << ", " << year << ": " << consumption
            << " lineas de consumo en " << centres << " centros de costos\n";
    // Flushed so the summary shows before the long build starts.
    ctx.out.flush();

    QElapsedTimer t;
    t.start();
    budget::BudgetPlan(s, empresa, year).rebuild(24);
    // Drops the plan rebuild's time, so build below measures only the set-based INSERT into
    // PRESUPUESTO.
    seconds(t);
    {
        db::Transaction tx(s);
        // kBudgetRows has four placeholders: the empresa and year cast into the row, then the same
        // pair filtering PRESUPUESTOCONTROL. That is why both values are bound twice. Rows are
        // centres × products × control rows. For example, PRODUCTO 7 with ITEM 4 gives quantity
        // (7+4) mod 5 = 1; at VALORUNIDAD 1000 that is VALOR 1000 and VALORINCREMENTADO
        // ROUND(1020, 0) = 1020.
        s.execute(
            QStringLiteral("INSERT INTO PRESUPUESTO (EMPRESA, ANO, CENTROCOSTO, CODIGO, ITEM, CANTIDAD, "
                           "VALORUNIDAD, VALOR, VALORINCREMENTADO, CANTIDADREAL, VALORREAL) ") +
                QLatin1String(kBudgetRows),
            {empresa, year, empresa, year});
        tx.commit();
    }
    const double build = seconds(t);
    // Counts every PRESUPUESTO row of the company and year once both steps above have run.
    const qint64 budgetLines =
        s.scalar(QStringLiteral("SELECT COUNT(*) FROM PRESUPUESTO WHERE EMPRESA = ? AND "
                                "ANO = ?"),
                 {empresa, year})
            .toLongLong();
    // A scratch table with the same columns; no keys or constraints are declared on it. It is
    // created before the clock reset below, so the DDL is not part of the bare time.
    s.execute(QStringLiteral(
        "CREATE TABLE BENCH_PRESUPUESTO_PLANO (EMPRESA CHAR(5), ANO INTEGER, CENTROCOSTO "
        "CHAR(6), CODIGO CHAR(12), ITEM INTEGER, CANTIDAD DOUBLE PRECISION, VALORUNIDAD DOUBLE "
        "PRECISION, VALOR DOUBLE PRECISION, VALORINCREMENTADO DOUBLE PRECISION, CANTIDADREAL "
        "DOUBLE PRECISION, VALORREAL DOUBLE PRECISION)"));
    seconds(t);
    {
        db::Transaction tx(s);
        s.execute(QStringLiteral("INSERT INTO BENCH_PRESUPUESTO_PLANO ") + QLatin1String(kBudgetRows),
                  {empresa, year, empresa, year});
        tx.commit();
    }
    // Time for the same SELECT inserted into the scratch table, the baseline of the ratio.
    const double bare = seconds(t);
    // Dropped so that a later run's CREATE TABLE does not meet an existing table.
    s.execute(QStringLiteral("DROP TABLE BENCH_PRESUPUESTO_PLANO"));
    // Ratio of build to bare: 3.00 s against 1.50 s prints "2.00x".
    ctx.out << "Presupuesto quincenal de " << budgetLines << " lineas: " << QString::number(build, 'f', 2)
            << " s; insercion simple de las mismas filas: " << QString::number(bare, 'f', 2) << " s; razon "
            << QString::number(build / bare, 'f', 2) << "x (meta: 2x o menos)\n";
    ctx.out.flush();

    // Purchase orders to compare with the budget: the year's issues, one order per issue document.
    const db::Params yearRange = {empresa, QDateTime(QDate(year, 1, 1), QTime(0, 0)),
                                  QDateTime(QDate(year + 1, 1, 1), QTime(0, 0))};
    // Orders are generated only when the year has none, so a rerun reuses those from before
    // instead of adding copies.
    if (s.scalar(QStringLiteral(
                     "SELECT COUNT(*) FROM ORDENCOMPRA WHERE EMPRESA = ? AND FECHA >= ? AND FECHA < ?"),
                 yearRange)
            .toLongLong() == 0) {
        db::Transaction tx(s);
        // Each 'SA' document of the year becomes an order with the same CONSECUTIVO and date and a
        // fixed supplier number.
        s.execute(QStringLiteral("INSERT INTO ORDENCOMPRA (EMPRESA, CONSECUTIVO, PROVEEDOR, FECHA) "
                                 "SELECT EMPRESA, CONSECUTIVO, 800100200, FECHA FROM MOVIMIENTO "
                                 "WHERE EMPRESA = ? AND DOCUMENTO = 'SA' AND FECHA >= ? AND FECHA < ?"),
                  yearRange);
        // Joins issue lines to the year's orders by company and CONSECUTIVO. Only negative issue
        // quantities are kept, and they are negated: an issue of -4 becomes an ordered 4. RECIBIDA
        // starts at 0.
        s.execute(
            QStringLiteral("INSERT INTO ORDENCOMPRADETALLE (EMPRESA, CONSECUTIVO, LINEA, PRODUCTO, "
                           "CANTIDAD, RECIBIDA, PRECIOUNIDAD, SUBTOTAL, UNIDADCOMPRA) "
                           "SELECT D.EMPRESA, D.CONSECUTIVO, D.LINEA, D.PRODUCTO, -D.CANTIDAD, 0, "
                           "D.PRECIOUNIDAD, D.SUBTOTAL, 'UN' FROM ORDENCOMPRA O JOIN MOVIMIENTODETALLE D "
                           "ON D.EMPRESA = O.EMPRESA AND D.DOCUMENTO = 'SA' AND D.CONSECUTIVO = "
                           "O.CONSECUTIVO WHERE O.EMPRESA = ? AND O.FECHA >= ? AND O.FECHA < ? "
                           "AND D.CANTIDAD < 0"),
            yearRange);
        tx.commit();
    }
    // Reads MOVIMIENTOORDENCOMPRA, the same source the purchases report's raw sums use below.
    ctx.out << s.scalar(QStringLiteral("SELECT COUNT(*) FROM MOVIMIENTOORDENCOMPRA WHERE EMPRESA = ? AND "
                                       "FECHA >= ? AND FECHA < ?"),
                        yearRange)
                   .toLongLong()
            << " lineas de ordenes de compra en " << year << "\n";

    // One measured report: its name, the grouping expressions over PRESUPUESTO (budgetKey) and
    // over the lines table (realKey), and whether the PRODUCTOS join is needed. lines defaults to
    // GENERALCOSTOS.
    struct Measured {
        const QString* name;
        QString budgetKey, realKey;
        bool byItem;
        QString lines = QStringLiteral("GENERALCOSTOS");
    };
    // Item key on the lines side: the trimmed item code, or the product number as text when the
    // left join finds no PRODUCTOS row.
    const QString item = QStringLiteral("COALESCE(TRIM(I.CODIGO), CAST(G.PRODUCTO AS VARCHAR(12)))");
    // Five reports; only the purchases one overrides the lines table.
    const Measured reports[] = {
        {&budget::reportNames::kCosts, QStringLiteral("P.CENTROCOSTO"), QStringLiteral("G.CENTROCOSTOS"),
         false},
        {&budget::reportNames::kItems, QStringLiteral("P.CODIGO"), item, true},
        {&budget::reportNames::kItemsByCentre, QStringLiteral("P.CENTROCOSTO, P.CODIGO"),
         QStringLiteral("G.CENTROCOSTOS, ") + item, true},
        {&budget::reportNames::kSubgroupsByCentre, QStringLiteral("P.CENTROCOSTO, I.GRUPO, I.SUBGRUPO"),
         QStringLiteral("G.CENTROCOSTOS, I.GRUPO, I.SUBGRUPO"), true},
        {&budget::reportNames::kPurchases, QStringLiteral("P.CODIGO"), item, true,
         QStringLiteral("MOVIMIENTOORDENCOMPRA")},
    };
    ctx.out << "Informe;Quincena;Filas;Sentencias;Datos (mediana);Sumas directas (mediana);Razon\n";
    for (const Measured& m : reports) {
        const auto def = ctx.reports.find(*m.name);
        // A report missing from the catalogue stops the whole bench rather than skipping its row.
        if (!def) throw db::Refusal(QStringLiteral("El informe %1 no esta instalado").arg(*m.name));
        // Periods 1 and 24 are the first and last fortnight of the year.
        for (const int period : {1, 24}) {
            report::DataPass::Options options;
            options.parameters = {{QStringLiteral("EMPRESA"), empresa},
                                  {QStringLiteral("ANO"), year},
                                  {QStringLiteral("TIPO"), QStringLiteral("Q")},
                                  {QStringLiteral("PERIODO"), period}};
            // ROMPIMIENTO is passed only to reports that declare that parameter.
            if (def->parameter(QStringLiteral("ROMPIMIENTO")))
                options.parameters.insert(QStringLiteral("ROMPIMIENTO"), QStringLiteral("N"));
            // Built from the same year, type and period as the report parameters, so the raw sums
            // cover the report's dates.
            const budget::ReportPeriod p = budget::ReportPeriod::fixed(year, QLatin1Char('Q'), period);
            std::vector<double> pass, raw;
            int rows = 0;
            quint64 statements = 0;
            // rows and statements keep the values of the last repetition; only the timings are
            // collected for medians.
            for (int i = 0; i < repeat; ++i) {
                seconds(t);
                const quint64 before = db::statementsRun(s);
                rows = report::DataPass::run(def, s, options)->detailCount();
                pass.push_back(seconds(t));
                // The statement count brackets the data pass alone, not the raw sums that follow.
                statements = db::statementsRun(s) - before;
                rawSums(s, m.budgetKey, m.realKey, m.byItem, m.lines, empresa, year, p);
                raw.push_back(seconds(t));
            }
            // std::max keeps the ratio finite when the raw median rounds to zero seconds.
            ctx.out << *m.name << ";" << period << ";" << rows << ";" << statements << ";" << ms(median(pass))
                    << ";" << ms(median(raw)) << ";"
                    << QString::number(median(pass) / std::max(median(raw), 1e-9), 'f', 2) << "x\n";
            ctx.out.flush();
        }
    }
    ctx.out << "(metas: cada informe 2 s o menos y 1.5x o menos de sus sumas directas)\n";
    return kOk;
}

} // namespace

// The three options take values, and there are no flags.
void registerBudgetReportBench(CommandTable& table) {
    table[QStringLiteral("bench-informes-ppto")] = {
        QStringLiteral("Mide los informes de consumo y compras contra presupuesto sobre una base de "
                       "bench-data --centros"),
        QStringLiteral("BASE [--empresa E] [--ano A] [--repeat N]"),
        {QStringLiteral("empresa"), QStringLiteral("ano"), QStringLiteral("repeat")},
        {},
        benchInformesPpto};
}

} // namespace cli
