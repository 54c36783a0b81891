// "bench-presupuesto": a kind-53 budget of N lines valued against a plain UPDATE of the same rows, and
// the remaining budget and budget print of a 200-line requisition among 100,000 stored requisition
// lines, all measured in one run on generated data (company "BP", year 2024).

#include "budget/BudgetPlan.h"
#include "budget/BudgetValuation.h"
#include "cli/Cli.h"
#include "platform/db/Refusal.h"
#include "platform/db/Statement.h"
#include "platform/report/DataPass.h"
#include "purchasing/Requisitions.h"
#include "purchasing/reports/PurchasingReports.h"

#include <QElapsedTimer>
#include <algorithm>
#include <cmath>

namespace cli {

namespace {

// Every generated row belongs to this company and year.
const QString kCompany = QStringLiteral("BP");
constexpr int kYear = 2024;
constexpr int kCentres = 20;
// 500 requisitions × 200 lines = 100,000 stored lines, among which the measured requisition's
// remaining budget is computed.
constexpr int kRequisitions = 500; // of 200 lines: 100,000 stored lines
constexpr int kLinesPerRequisition = 200;

// Returns the seconds since the last start or restart and restarts the timer, so consecutive calls
// time consecutive phases.
double seconds(QElapsedTimer& t) {
    const double s = t.nsecsElapsed() / 1e9;
    t.restart();
    return s;
}

// Converts seconds to milliseconds with one decimal; example: 0.0123 gives "12.3 ms".
QString ms(double s) {
    return QString::number(s * 1000, 'f', 1) + QStringLiteral(" ms");
}

// Items, cost centres, the plan and N budget lines, each set written by one statement in the engine.
void generate(db::Session& s, qint64 lines, QTextStream& out) {
    // At least as many items as the measured requisition has lines.
    const int items = std::max(kLinesPerRequisition, int(std::ceil(double(lines) / (53.0 * kCentres))));
    // Everything generate writes is committed at once at the end, so the timed phases later start
    // from committed data.
    db::Transaction tx(s);
    s.execute(QStringLiteral("INSERT INTO EMPRESAS (EMPRESA, NOMBRE) VALUES (?, 'BANCO DE PRUEBAS')"),
              {kCompany});
    s.execute(QStringLiteral("INSERT INTO GRUPOS (GRUPO, NOMBRE) VALUES ('B1', 'PRUEBA UNO')"));
    s.execute(QStringLiteral("INSERT INTO GRUPOS (GRUPO, NOMBRE) VALUES ('B2', 'PRUEBA DOS')"));
    s.execute(QStringLiteral("INSERT INTO UNIDADES (UNIDAD, NOMBRE) VALUES ('BU', 'UNIDAD')"));
    // Group B1 rises 1.5 in every quarter and B2 rises 0.75 × quarter, that is 0.75, 1.5, 2.25 and
    // 3.0, so the valuation meets both even and varying increases.
    for (int q = 1; q <= 4; ++q) {
        budget::BudgetValuation::setIncrease(s, QStringLiteral("B1"), q, 1.5);
        budget::BudgetValuation::setIncrease(s, QStringLiteral("B2"), q, 0.75 * q);
    }
    // Twenty centres, B1 to B20, with a large budget each.
    for (int c = 1; c <= kCentres; ++c)
        s.execute(QStringLiteral("INSERT INTO CENTROCOSTOS (CENTROCOSTO, NOMBRE, EMPRESA, PRESUPUESTO) "
                                 "VALUES (?, ?, ?, 900000000)"),
                  {QStringLiteral("B%1").arg(c), QStringLiteral("CENTRO %1").arg(c), kCompany});
    // Two counters, as a recursive query goes no deeper than 1024 levels.
    s.execute(QStringLiteral(
                  "INSERT INTO PRODUCTOS (CODIGO, GRUPO, SUBGRUPO, PRODUCTO, NOMBRE, UNIDAD, VALORUNIDAD) "
                  "WITH RECURSIVE M AS (SELECT 0 AS I FROM RDB$DATABASE UNION ALL "
                  "SELECT I + 1 FROM M WHERE I < ?), "
                  "U AS (SELECT 0 AS I FROM RDB$DATABASE UNION ALL SELECT I + 1 FROM U WHERE I < 999), "
                  "N AS (SELECT M.I * 1000 + U.I + 1 AS I FROM M CROSS JOIN U) "
                  "SELECT 'BP' || I, IIF(MOD(I, 2) = 0, 'B1', 'B2'), 1, 900000 + I, 'PRODUCTO ' || I, "
                  "'BU', 100 + MOD(I * 37, 900) FROM N WHERE I <= ?"),
              {(items - 1) / 1000, items});
    // The kind-53 calendar must exist before the PRESUPUESTO insert, which takes its periods from
    // PRESUPUESTOCONTROL. That insert crosses periods × centres × products and keeps the first N
    // rows; `items` is sized to make the cross large enough. Example: 1,000,000 lines needs
    // ceil(1,000,000 / 1,060) = 944 items.
    budget::BudgetPlan(s, kCompany, kYear).rebuild(53);
    // Quantities with halves and zeros, so that the rounding and the skipped lines are exercised.
    s.execute(
        QStringLiteral("INSERT INTO PRESUPUESTO (EMPRESA, ANO, CENTROCOSTO, CODIGO, ITEM, CANTIDAD, VALOR, "
                       "VALORINCREMENTADO, CANTIDADREAL, VALORREAL) "
                       "SELECT FIRST (?) K.EMPRESA, K.ANO, C.CENTROCOSTO, P.CODIGO, K.ITEM, "
                       "MOD(P.PRODUCTO + K.ITEM, 7) * 0.5, 0, 0, 0, 0 "
                       "FROM PRESUPUESTOCONTROL K CROSS JOIN CENTROCOSTOS C CROSS JOIN PRODUCTOS P "
                       "WHERE K.EMPRESA = ? AND K.ANO = ? AND C.EMPRESA = ? AND P.PRODUCTO > 900000"),
        {lines, kCompany, kYear, kCompany});
    tx.commit();
    // Reports the size of the cross from which the budget lines were taken.
    out << "  " << items << " productos x " << kCentres << " centros x 53 periodos\n";
}

// 500 requisitions of 200 lines of one cost centre over the year, then the measured one of 200 lines.
int generateRequisitions(db::Session& s) {
    db::Transaction tx(s);
    // Requisitions 1 to 500 for centre B1, dated 2024-01-01 plus MOD(I, 360) days, so they spread
    // across the year.
    s.execute(
        QStringLiteral("INSERT INTO COMITECOMPRAS (EMPRESA, CONSECUTIVO, FECHA, CENTROCOSTO, PRESUPUESTO) "
                       "WITH RECURSIVE N AS (SELECT 1 AS I FROM RDB$DATABASE UNION ALL "
                       "SELECT I + 1 FROM N WHERE I < ?) "
                       "SELECT ?, I, DATEADD(MOD(I, 360) DAY TO DATE '2024-01-01'), 'B1', 0 FROM N"),
        {kRequisitions, kCompany});
    s.execute(
        QStringLiteral("INSERT INTO COMITECOMPRASDETALLE (EMPRESA, CONSECUTIVO, LINEA, PRODUCTO, CANTIDAD, "
                       "PRECIOUNIDAD, SUBTOTAL, CANTIDADSOLICITUD) "
                       "WITH RECURSIVE L AS (SELECT 1 AS J FROM RDB$DATABASE UNION ALL "
                       "SELECT J + 1 FROM L WHERE J < ?) "
                       "SELECT R.EMPRESA, R.CONSECUTIVO, L.J, 900000 + L.J, 2, 150, 300, 2 "
                       "FROM COMITECOMPRAS R CROSS JOIN L WHERE R.EMPRESA = ?"),
        {kLinesPerRequisition, kCompany});
    // User and cashier 990 are inserted here and committed below; 990 is the code the create call
    // at the end passes.
    s.execute(QStringLiteral("INSERT INTO USUARIOS (CODIGO, NOMBRE, ACTIVO) VALUES (990, 'BANCO', '1')"));
    s.execute(QStringLiteral(
        "INSERT INTO POSCAJEROS (CEDULA, NOMBRE, CLAVE, IMPRIMIR) VALUES (990, 'BANCO', '990', "
        "'S')"));
    tx.commit();
    // The measured requisition: centre B1, products 900001 to 900200, quantity 3 each, dated
    // 2024-07-15; its number is returned for the timed calls.
    purchasing::RequisitionHeader h;
    h.empresa = kCompany;
    h.centroCosto = QStringLiteral("B1");
    std::vector<purchasing::LineInput> lines;
    for (int j = 1; j <= kLinesPerRequisition; ++j) {
        purchasing::LineInput l;
        l.producto = 900000 + j;
        l.cantidad = 3;
        lines.push_back(l);
    }
    return purchasing::Requisitions(s).create(990, h, lines, QDate(kYear, 7, 15));
}

int benchPresupuesto(const Args& args, Context& ctx) {
    QString error;
    // Defaults to 1,000,000 budget lines when --lineas is absent.
    const qint64 lines = args.number(QStringLiteral("lineas"), 1000000, &error);
    if (args.positional().size() != 1 || !error.isEmpty()) {
        if (!error.isEmpty()) ctx.err << error << "\n";
        ctx.err << "Uso: almacen-cli bench-presupuesto BASE [--lineas N]\n";
        return kUsage;
    }
    const auto session = ctx.benchDatabase(args.positional()[0], args, kCompany);
    if (!session) return kFailed;
    db::Session& s = *session;
    // Started before generation, so the first seconds() call measures it.
    QElapsedTimer t;
    t.start();
    ctx.out << "Presupuesto semanal (53) de " << lines << " lineas\n";
    generate(s, lines, ctx.out);
    ctx.out << "  generado en " << QString::number(seconds(t), 'f', 1) << " s\n";
    ctx.out.flush();

    // Valuation with price updating on; the timer's restart after generation makes `valuation`
    // cover this call alone.
    const auto valued = budget::BudgetValuation::run(s, kCompany, kYear, true);
    const double valuation = seconds(t);
    {
        db::Transaction tx(s);
        s.execute(QStringLiteral(
                      "UPDATE PRESUPUESTO SET VALOR = VALORUNIDAD * CANTIDAD WHERE EMPRESA = ? AND ANO = ?"),
                  {kCompany, kYear});
        tx.commit();
    }
    const double plain = seconds(t);
    // The ratio is valuation time over plain-update time; the printed target is 3x or less.
    ctx.out << "  valorizacion: " << QString::number(valuation, 'f', 2) << " s (" << valued.valued
            << " lineas con cantidad)\n"
            << "  UPDATE simple de las mismas filas: " << QString::number(plain, 'f', 2) << " s\n"
            << "  razon: " << QString::number(valuation / plain, 'f', 2) << "x (meta: 3x o menos)\n";
    ctx.out.flush();

    const int numero = generateRequisitions(s);
    // Discards the time spent creating the requisitions so the first totals run is timed from
    // here.
    seconds(t);
    ctx.out << "Requisicion de " << kLinesPerRequisition << " lineas entre "
            << kRequisitions * kLinesPerRequisition << " lineas guardadas\n";
    purchasing::Requisitions r(s);
    double best = 1e9;
    // Best of five runs of the remaining-budget totals.
    for (int i = 0; i < 5; ++i) {
        r.totals(kCompany, numero);
        best = std::min(best, seconds(t));
    }
    ctx.out << "  saldo de presupuesto: " << ms(best) << " (meta: menos de 20 ms)\n";
    const auto def = ctx.reports.find(purchasing::reportNames::kCommitteeBudget);
    // The print cannot be measured without the report definition installed, so the command stops
    // with a refusal.
    if (!def) throw db::Refusal(QStringLiteral("El informe comite-valorizado no esta instalado"));
    report::DataPass::Options options;
    options.parameters = {{QStringLiteral("EMPRESA"), kCompany}, {QStringLiteral("CONSECUTIVO"), numero}};
    best = 1e9;
    int bands = 0;
    // Best of three data passes; the band count is taken from the last run.
    for (int i = 0; i < 3; ++i) {
        const auto data = report::DataPass::run(def, s, options);
        best = std::min(best, seconds(t));
        bands = int(data->bands().size());
    }
    ctx.out << "  impresion con presupuesto (datos): " << ms(best) << ", " << bands
            << " bandas (meta: menos de 300 ms)\n";
    return kOk;
}

} // namespace

// The third list names --lineas as the one option that takes a value; there are no flags.
void registerBudgetBench(CommandTable& table) {
    table[QStringLiteral("bench-presupuesto")] = {
        QStringLiteral("Mide la valorizacion del presupuesto, el saldo y la impresion de una requisicion"),
        QStringLiteral("BASE [--lineas N]"),
        {QStringLiteral("lineas")},
        {},
        benchPresupuesto};
}

} // namespace cli
