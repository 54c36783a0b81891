// "bench-pendientes": the pending-orders list's data pass against the raw SELECT of the same rows, on
// generated requisitions and N order lines (a third partly received, a third received in full, a
// third not received at all; one item in ten of direct consumption), company "BO", year 2024.

#include "cli/Cli.h"
#include "platform/db/Refusal.h"
#include "platform/db/Statement.h"
#include "platform/report/DataPass.h"
#include "purchasing/reports/PurchasingReports.h"

#include <QDate>
#include <QElapsedTimer>
#include <algorithm>

namespace cli {

namespace {

const QString kCompany = QStringLiteral("BO");
constexpr int kItems = 2000;
constexpr int kSuppliers = 200;
constexpr int kLinesPerOrder = 20;
constexpr int kLinesPerRequisition = 100;

double seconds(QElapsedTimer& t) {
    const double s = t.nsecsElapsed() / 1e9;
    t.restart();
    return s;
}

QString ms(double s) {
    return QString::number(s * 1000, 'f', 1) + QStringLiteral(" ms");
}

// A counter of up to a million rows: a recursive query goes no deeper than 1024 levels.
QString counter(const char* name) {
    return QStringLiteral(
               "WITH RECURSIVE M AS (SELECT 0 AS I FROM RDB$DATABASE UNION ALL SELECT I + 1 FROM M "
               "WHERE I < 999), %1 AS (SELECT A.I * 1000 + B.I + 1 AS I FROM M A CROSS JOIN M B) ")
        .arg(QLatin1String(name));
}

// Every set written by one statement in the engine.
void generate(db::Session& s, qint64 lines) {
    const qint64 orders = (lines + kLinesPerOrder - 1) / kLinesPerOrder;
    const qint64 requisitions = (lines + kLinesPerRequisition - 1) / kLinesPerRequisition;
    db::Transaction tx(s);
    s.execute(QStringLiteral("INSERT INTO EMPRESAS (EMPRESA, NOMBRE) VALUES (?, 'BANCO DE ORDENES')"),
              {kCompany});
    s.execute(QStringLiteral("INSERT INTO GRUPOS (GRUPO, NOMBRE) VALUES ('Q', 'CONSUMO DIRECTO')"));
    s.execute(QStringLiteral("INSERT INTO GRUPOS (GRUPO, NOMBRE) VALUES ('O1', 'MATERIALES')"));
    s.execute(QStringLiteral("INSERT INTO UNIDADES (UNIDAD, NOMBRE) VALUES ('OU', 'UNIDAD')"));
    s.execute(QStringLiteral("INSERT INTO PRODUCTOS (CODIGO, GRUPO, SUBGRUPO, PRODUCTO, NOMBRE, "
                             "REFERENCIA, UNIDAD, VALORUNIDAD) ") +
                  counter("N") +
                  QStringLiteral("SELECT 'BO' || I, IIF(MOD(I, 10) = "
                                 "0, 'Q', 'O1'), 1, 800000 + I, 'PRODUCTO ' || I, 'R-' || I, 'OU', "
                                 "100 + MOD(I * 37, 900) FROM N WHERE I <= ?"),
              {kItems});
    s.execute(QStringLiteral("INSERT INTO PROVEEDORES (NIT, NOMBRE) ") + counter("N") +
                  QStringLiteral("SELECT 700000000 + I, "
                                 "'PROVEEDOR ' || I FROM N WHERE I <= ?"),
              {kSuppliers});
    s.execute(QStringLiteral("INSERT INTO COMITECOMPRAS (EMPRESA, CONSECUTIVO, FECHA) ") + counter("N") +
                  QStringLiteral("SELECT ?, I, "
                                 "DATEADD(MOD(I, 360) DAY TO DATE '2024-01-01') FROM N WHERE I <= ?"),
              {kCompany, requisitions});
    s.execute(
        QStringLiteral("INSERT INTO COMITECOMPRASDETALLE (EMPRESA, CONSECUTIVO, LINEA, PRODUCTO, CANTIDAD, "
                       "PRECIOUNIDAD, SUBTOTAL) ") +
            counter("N") +
            QStringLiteral("SELECT ?, (I - 1) / ? + 1, MOD(I - 1, ?) + 1, "
                           "800000 + MOD(I * 7, ?) + 1, 10, 150, 1500 FROM N WHERE I <= ?"),
        {kCompany, kLinesPerRequisition, kLinesPerRequisition, kItems, lines});
    s.execute(

        QStringLiteral("INSERT INTO ORDENCOMPRA (EMPRESA, CONSECUTIVO, PROVEEDOR, FECHA, REQUISICION, "
                       "SUBTOTAL, NETO) ") +
            counter("N") +
            QStringLiteral("SELECT ?, I, 700000000 + MOD(I, ?) + 1, DATEADD(MOD(I, 360) DAY "
                           "TO DATE '2024-01-01'), (I - 1) * ? / ? + 1, 30000, 30000 FROM N WHERE I <= ?"),
        {kCompany, kSuppliers, kLinesPerOrder, kLinesPerRequisition, orders});
    // RECIBIDA: 4 of 10 (partly), 10 (in full) or nothing, NULL on every other line of the last kind.
    s.execute(

        QStringLiteral("INSERT INTO ORDENCOMPRADETALLE (EMPRESA, CONSECUTIVO, LINEA, PRODUCTO, CANTIDAD, "
                       "RECIBIDA, PRECIOUNIDAD, SUBTOTAL, VALORIVA, UNIDADCOMPRA, OBESERVACIONES) "
                       " ") +
            counter("N") +
            QStringLiteral("SELECT ?, (I - 1) / ? + 1, MOD(I - 1, ?) + 1, 800000 + MOD(I * 7, ?) + 1, 10, "
                           "DECODE(MOD(I, 3), 0, 4, 1, 10, IIF(MOD(I, 2) = 0, 0, NULL)), 150, 1500, 285, "
                           "'OU', 'LINEA ' || I FROM N WHERE I <= ?"),
        {kCompany, kLinesPerOrder, kLinesPerOrder, kItems, lines});
    tx.commit();
}

} // namespace

// The list's data pass against the raw SELECT of its rows, company "BO", the whole of 2024: the
// order benchmark runs it over its own orders too.
int timePendingList(db::Session& s, Context& ctx, qint64 lines) {
    const auto def = ctx.reports.find(purchasing::reportNames::kPendingOrders);
    if (!def) {
        ctx.err << "El informe ordenes-pendientes no esta instalado\n";
        return kFailed;
    }
    QElapsedTimer t;
    t.start();
    // The whole year, by order: the list's own query as the data pass runs it, and the same rows
    // fetched alone.
    report::DataPass::Options options;
    options.parameters = {{QStringLiteral("EMPRESA"), kCompany},
                          {QStringLiteral("FECHAI"), QDate(2024, 1, 1)},
                          {QStringLiteral("FECHAF"), QDate(2024, 12, 31)},
                          {QStringLiteral("ORDEN"), QStringLiteral("O")}};
    const QVariantMap bound = report::DataPass::checkParameters(*def, options.parameters);
    const QString sql = report::DataPass::mainQuery(*def, bound);
    double pass = 1e9, raw = 1e9;
    int details = 0;
    qint64 rows = 0;
    for (int round = 0; round < 4; ++round) {
        // The first round warms the page cache for both; it is not counted.
        seconds(t);
        const auto data = report::DataPass::run(def, s, options);
        const double p = seconds(t);
        details = data->detailCount();
        db::Statement st(s, sql);
        for (const QString& name : st.parameterNames())
            st.bind(name, bound.value(name.toUpper()));
        st.execute();
        rows = 0;
        while (st.next())
            ++rows;
        const double r = seconds(t);
        if (round == 0) continue;
        pass = std::min(pass, p);
        raw = std::min(raw, r);
    }
    ctx.out << "Lista de pendientes (" << details << " lineas pendientes de " << lines << ")\n"
            << "  pasada de datos del informe: " << ms(pass) << " (meta: menos de 1 s)\n"
            << "  SELECT de las mismas filas: " << ms(raw) << " (" << rows << " filas)\n"
            << "  razon: " << QString::number(pass / raw, 'f', 2) << "x (meta: 1.5x o menos)\n";
    return kOk;
}

namespace {

int benchPendientes(const Args& args, Context& ctx) {
    QString error;
    const qint64 lines = args.number(QStringLiteral("lineas"), 100000, &error);
    if (args.positional().size() != 1 || !error.isEmpty() || lines > 1000000) {
        if (!error.isEmpty()) ctx.err << error << "\n";
        ctx.err << "Uso: almacen-cli bench-pendientes BASE [--lineas N] (N hasta 1,000,000)\n";
        return kUsage;
    }
    const auto def = ctx.reports.find(purchasing::reportNames::kPendingOrders);
    if (!def) {
        ctx.err << "El informe ordenes-pendientes no esta instalado\n";
        return kFailed;
    }
    const auto session = ctx.benchDatabase(args.positional()[0], args, kCompany);
    if (!session) return kFailed;
    db::Session& s = *session;
    QElapsedTimer t;
    t.start();
    ctx.out << "Ordenes de compra: " << lines << " lineas de " << kLinesPerOrder << " por orden, " << kItems
            << " productos\n";
    ctx.out.flush();
    generate(s, lines);
    ctx.out << "  generado en " << QString::number(seconds(t), 'f', 1) << " s\n";

    return timePendingList(s, ctx, lines);
}

} // namespace

void registerPendingOrdersBench(CommandTable& table) {
    table[QStringLiteral("bench-pendientes")] = {
        QStringLiteral("Mide la lista de ordenes de compra pendientes contra el SELECT de sus filas"),
        QStringLiteral("BASE [--lineas N]"),
        {QStringLiteral("lineas")},
        {},
        benchPendientes};
}

} // namespace cli
