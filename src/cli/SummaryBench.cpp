// Measurements of the slow movers and the data console on a bench-data base: "bench-bajo-consumo"
// times each slow-mover data pass over every item beside the raw grouped reads of the views they
// replace; "bench-consola" times the console's first page and the memory its grid and a full read take.

#include "cli/Cli.h"
#include "console/DataConsole.h"
#include "platform/db/DbError.h"
#include "platform/db/Refusal.h"
#include "platform/db/Statement.h"
#include "platform/report/DataPass.h"
#include "platform/report/ReportError.h"
#include "reports/SlowMoverReports.h"

#include <QDate>
#include <QElapsedTimer>
#include <QFile>
#include <algorithm>
#include <functional>
#include <limits>
#include <vector>

namespace cli {

namespace {

// Sorts its own copy and takes the element at size/2, which is the upper middle for an even count.
// For example, the timings 4, 1, 3, 2 sort to 1, 2, 3, 4 and give 3. An empty vector gives 0.
double medianOf(std::vector<double> ms) {
    std::sort(ms.begin(), ms.end());
    return ms.empty() ? 0 : ms[ms.size() / 2];
}

// Resident memory of this process in MB (Linux).
double residentMb() {
    // Reads the kernel's status file for this process. When the file cannot be opened, or it has
    // no VmRSS line, the result is 0.
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly)) return 0;
    // A line such as "VmRSS:    20480 kB" is read past its six-character label and trimmed, then
    // split at a space. The first piece, 20480 kB, is divided by 1024, giving 20 MB.
    for (const QByteArray& line : f.readAll().split('\n'))
        if (line.startsWith("VmRSS:")) return line.mid(6).trimmed().split(' ').value(0).toDouble() / 1024.0;
    return 0;
}

// Binds, executes and steps through every row without keeping any, so a timing around this call
// covers fetching the whole result. Returns the number of rows.
qint64 readAll(db::Session& s, const QString& sql, const db::Params& params) {
    db::Statement st(s, sql);
    st.bind(params);
    st.execute();
    qint64 rows = 0;
    while (st.next())
        ++rows;
    return rows;
}

int benchBajoConsumo(const Args& args, Context& ctx) {
    if (args.positional().size() != 1) {
        ctx.err << "Uso: almacen-cli bench-bajo-consumo BASE [--empresa E] [--fechacorte AAAA-MM-DD] "
                   "[--repeat N]\n";
        return kUsage;
    }
    QString error;
    // --repeat defaults to 3. A value that is not a number fills error, and the command ends as a
    // usage error before any database is attached.
    const int repeat = int(args.number(QStringLiteral("repeat"), 3, &error));
    if (!error.isEmpty()) {
        ctx.err << error << "\n";
        return kUsage;
    }
    auto s = ctx.attachExisting(args.positional()[0], args);
    if (!s) return kFailed;
    try {
        // Without --empresa, the company with the most MOVIMIENTO rows is measured. Its code is
        // trimmed of surrounding blanks before it is bound into the queries below.
        const QString empresa =
            args.value(QStringLiteral("empresa"),
                       s->scalar(QStringLiteral("SELECT FIRST 1 EMPRESA FROM MOVIMIENTO GROUP BY EMPRESA "
                                                "ORDER BY COUNT(*) DESC"))
                           .toString()
                           .trimmed());
        // The cut-off day comes from --fechacorte, else from the company's stored FECHACORTE, else
        // from 90 days before its latest movement. An unparsable --fechacorte falls through to the
        // database values just like an absent one.
        QDate cut = QDate::fromString(args.value(QStringLiteral("fechacorte")), Qt::ISODate);
        if (!cut.isValid())
            cut = s->scalar(QStringLiteral("SELECT CAST(FECHACORTE AS DATE) FROM EMPRESAS WHERE EMPRESA = ?"),
                            {empresa})
                      .toDate();
        if (!cut.isValid())
            cut =
                s->scalar(QStringLiteral("SELECT CAST(MAX(FECHA) AS DATE) FROM MOVIMIENTO WHERE EMPRESA = ?"),
                          {empresa})
                    .toDate()
                    .addDays(-90);
        // The views read the company's own cut-off day: give it the one measured.
        s->execute(QStringLiteral("UPDATE EMPRESAS SET FECHACORTE = ? WHERE EMPRESA = ?"), {cut, empresa});
        // Both counts cover the whole tables, not only the chosen company, and are printed only as
        // context for the timings.
        const qint64 lines = s->scalar(QStringLiteral("SELECT COUNT(*) FROM MOVIMIENTODETALLE")).toLongLong();
        const qint64 items = s->scalar(QStringLiteral("SELECT COUNT(*) FROM PRODUCTOS")).toLongLong();
        ctx.out << "Empresa " << empresa << ", corte " << cut.toString(Qt::ISODate) << ", " << lines
                << " líneas, " << items << " productos\n";
        // Runs the work repeat + 1 times and drops the first run as a warm-up. With the default 3
        // it runs four times and returns the median of the last three timings. The row count is
        // overwritten on each run, so the last run's count is the one printed. With --repeat 0 no
        // timing is kept and the median is 0.
        const auto time = [&](const std::function<qint64()>& work, qint64* rows) {
            std::vector<double> ms;
            for (int i = 0; i < repeat + 1; ++i) {
                QElapsedTimer t;
                t.start();
                *rows = work();
                if (i > 0) ms.push_back(double(t.nsecsElapsed()) / 1e6);
            }
            return medianOf(ms);
        };
        qint64 baseRows = 0, baseRows2 = 0;
        // Each view is read with the company filter and every row fetched, as the baselines that
        // the report data passes are compared against.
        const double base = time(
            [&] {
                return readAll(*s, QStringLiteral("SELECT * FROM FECHAULTIMOMOVIMIENTO WHERE EMPRESA = ?"),
                               {empresa});
            },
            &baseRows);
        const double base2 = time(
            [&] {
                return readAll(*s, QStringLiteral("SELECT * FROM SALDOSFECHACORTE WHERE EMPRESA = ?"),
                               {empresa});
            },
            &baseRows2);
        ctx.out << "FECHAULTIMOMOVIMIENTO agrupado: " << base << " ms (" << baseRows << " filas)\n";
        ctx.out << "SALDOSFECHACORTE agrupado: " << base2 << " ms (" << baseRows2 << " filas)\n";
        for (const auto& make :
             {reports::slowLastMovementReport, reports::slowWithoutMovementReport, reports::slowDaysReport}) {
            // Each factory builds a fresh definition, which is then shared with the data pass.
            const auto def = std::make_shared<report::ReportDefinition>(make());
            report::DataPass::Options options;
            // The item bounds 0 and 2147483647, the largest 32-bit signed integer, let every item
            // code fall within the range.
            options.parameters = {{QStringLiteral("EMPRESA"), empresa},
                                  {QStringLiteral("FECHACORTE"), cut},
                                  {QStringLiteral("PRODUCTOI"), qint64(0)},
                                  {QStringLiteral("PRODUCTOF"), qint64(2147483647)},
                                  {QStringLiteral("ORDEN"), QStringLiteral("#")}};
            // HASTA, 30 days past the cut-off, is set only for a definition that declares that
            // parameter.
            if (def->parameter(QStringLiteral("HASTA")))
                options.parameters.insert(QStringLiteral("HASTA"), cut.addDays(30));
            // The print time is fixed from the cut-off day rather than taken from the clock.
            options.printedAt = QDateTime(cut.addDays(30), QTime(8, 0));
            qint64 rows = 0;
            // The timed work is a full data pass, and its row figure is the pass's detail count.
            const double ms =
                time([&] { return qint64(report::DataPass::run(def, *s, options)->detailCount()); }, &rows);
            // The slow-days report is set against the SALDOSFECHACORTE read, and the other two
            // against FECHAULTIMOMOVIMIENTO. When that baseline timed 0, the printed ratio is 0
            // rather than a division by zero.
            const double against = def->name == QLatin1String(reports::names::kSlowDays) ? base2 : base;
            ctx.out << def->name << ": " << ms << " ms (" << rows << " filas), "
                    << (against > 0 ? ms / against : 0) << " x la lectura agrupada\n";
        }
        return kOk;
    } catch (const db::DbError& e) {
        ctx.err << e.userText() << "\n";
    } catch (const report::ReportError& e) {
        ctx.err << e.text() << "\n";
    }
    return kFailed;
}

int benchConsola(const Args& args, Context& ctx) {
    if (args.positional().size() != 1) {
        ctx.err << "Uso: almacen-cli bench-consola BASE\n";
        return kUsage;
    }
    auto s = ctx.attachExisting(args.positional()[0], args);
    if (!s) return kFailed;
    try {
        console::DataConsole console(*s);
        // Reads up to rows rows from a cursor that has already been executed, and copies each
        // row's values into kept when kept is given. Returns how many rows were read; it stops
        // early when the cursor runs out.
        const auto page = [](db::Statement& cursor, qint64 rows, std::vector<std::vector<QVariant>>* kept) {
            qint64 n = 0;
            while (n < rows && cursor.next()) {
                if (kept) kept->push_back(cursor.row().values());
                ++n;
            }
            return n;
        };
        // The timer starts before console.run, so the first-page figure includes preparing and
        // executing the query as well as fetching 200 rows.
        QElapsedTimer t;
        t.start();
        {
            // The console's cursor is destroyed at the end of this block, before the memory
            // readings.
            auto first = console.run(QStringLiteral("SELECT * FROM MOVIMIENTODETALLE"));
            page(*first.cursor, 200, nullptr);
            ctx.out << "Primera página (200 filas) de SELECT * FROM MOVIMIENTODETALLE: "
                    << double(t.nsecsElapsed()) / 1e6 << " ms\n";
        }
        // The embedded engine keeps the pages any read touched, up to its page cache (8192 pages of
        // 16 KB): one raw read of the whole table fills it first, so that the figures below are what
        // the console itself holds and not the engine's cache growing.
        {
            db::Statement raw(*s, QStringLiteral("SELECT * FROM MOVIMIENTODETALLE"));
            raw.execute();
            while (raw.next()) {
            }
        }
        // This baseline is taken after the raw read above has filled the engine's cache.
        const double start = residentMb();
        // small outlives its block, so every later reading includes the 1000 kept rows.
        std::vector<std::vector<QVariant>> small;
        {
            auto q = console.run(QStringLiteral("SELECT FIRST 1000 * FROM MOVIMIENTODETALLE"));
            page(*q.cursor, 1000, &small);
        }
        const double afterSmall = residentMb();
        std::vector<std::vector<QVariant>> grid;
        {
            auto q = console.run(QStringLiteral("SELECT * FROM MOVIMIENTODETALLE"));
            page(*q.cursor, 10000, &grid);
            // Measured while the grid's cursor is still open and its 10000 rows are held.
            const double afterGrid = residentMb();
            ctx.out << "Memoria: inicio " << start << " MB, consulta de 1.000 filas " << afterSmall
                    << " MB, rejilla con 10.000 filas " << afterGrid << " MB (+" << afterGrid - afterSmall
                    << " MB)\n";
        }
        // clear alone keeps the vector's capacity; shrink_to_fit lets the rows' storage go before
        // the full read is measured.
        grid.clear();
        grid.shrink_to_fit();
        t.restart();
        qint64 all = 0;
        {
            auto q = console.run(QStringLiteral("SELECT * FROM MOVIMIENTODETALLE"));
            // Using the largest qint64 as the limit makes page read until the cursor is exhausted.
            // No rows are kept.
            all = page(*q.cursor, std::numeric_limits<qint64>::max(), nullptr);
        }
        const double afterAll = residentMb();
        // Growth is reported against the reading taken after the 1000-row query, not against the
        // starting one.
        ctx.out << "Lectura completa: " << all << " filas en " << double(t.nsecsElapsed()) / 1e6
                << " ms, memoria " << afterAll << " MB (+" << afterAll - afterSmall
                << " MB sobre la consulta de 1.000 filas)\n";
        return kOk;
    } catch (const db::DbError& e) {
        ctx.err << e.userText() << "\n";
    } catch (const db::Refusal& e) {
        ctx.err << e.text() << "\n";
    }
    return kFailed;
}

} // namespace

void registerSummaryBench(CommandTable& table) {
    // Each entry gives, in order: the summary, the usage after the command name, the options that
    // take a value, the bare switches, and the handler. Neither bench command has any switches.
    table[QStringLiteral("bench-bajo-consumo")] = {
        QStringLiteral("Mide los informes de bajo consumo frente a la lectura agrupada de sus vistas"),
        QStringLiteral("BASE [--empresa E] [--fechacorte AAAA-MM-DD] [--repeat N]"),
        {QStringLiteral("empresa"), QStringLiteral("fechacorte"), QStringLiteral("repeat")},
        {},
        benchBajoConsumo};
    table[QStringLiteral("bench-consola")] = {
        QStringLiteral("Mide la primera página y la memoria de la consola de datos"),
        QStringLiteral("BASE"),
        {},
        {},
        benchConsola};
}

} // namespace cli
