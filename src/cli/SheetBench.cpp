// "bench-hoja": a sheet of "Inventario" rows over a bench-data base, loaded as one document through the
// bridge's batch and line by line through the line rules, each beside the same number of rows inserted
// bare in one transaction into a table without triggers, with and without the line table's indexes, and
// into the line table itself.
// Both loads commit their documents.

#include "cli/Cli.h"
#include "master/SheetBridge.h"
#include "movements/LineBatch.h"
#include "platform/db/DbError.h"
#include "platform/db/Refusal.h"
#include "platform/db/Statement.h"
#include "platform/sheet/SheetError.h"
#include "platform/sheet/Workbook.h"
#include "platform/sheet/XlsxReader.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <vector>

namespace cli {

namespace {

double seconds(const QElapsedTimer& t) {
    return double(t.nsecsElapsed()) / 1e9;
}

QString fixed(double value) {
    return QString::number(value, 'f', 2);
}

// The rows inserted by a prepared INSERT into a table of the line's columns without triggers, in one
// transaction: the floor of any load; with `indexed`, the table has the line table's indexes.
// The same rows inserted bare into the line table itself, under a header of their own, with the line
// triggers deferred: what writing them costs with the history's indexes and keys, before any rule.
// Rolled back afterwards.
double lineTableInsert(db::Session& s, const std::vector<int>& products, const QString& empresa,
                       const QString& documento, int bodega) {
    // The header insert and the line inserts share this transaction, so the rollback at the end
    // removes both and the database is left as it was found.
    db::Transaction tx(s);
    // The next free header number for this empresa and documento: with 41 as the highest existing
    // CONSECUTIVO the header gets 42, and with none it gets 1.
    const int number =
        s.scalar(QStringLiteral("SELECT COALESCE(MAX(CONSECUTIVO), 0) + 1 FROM MOVIMIENTO WHERE EMPRESA = ? "
                                "AND DOCUMENTO = ?"),
                 {empresa, documento})
            .toInt();
    const QDateTime now = QDateTime::currentDateTime();
    s.execute(QStringLiteral("INSERT INTO MOVIMIENTO (EMPRESA, DOCUMENTO, CONSECUTIVO, BODEGA, FECHA) "
                             "VALUES (?, ?, ?, ?, ?)"),
              {empresa, documento, number, bodega, now});
    // Built after the header exists and still alive when the rollback runs, since it is destroyed
    // only when the function returns.
    const movements::DocumentBatch deferred(s); // never settled: everything is rolled back

    // Nine placeholders (product, quantity, price, warehouse, empresa, documento, header number,
    // line, date); discount, tax and their values are fixed at zero, with subtotal 700 and cost
    // 95.
    db::Statement insert(
        s, QStringLiteral("INSERT INTO MOVIMIENTODETALLE (PRODUCTO, CANTIDAD, PRECIOUNIDAD, DESCUENTO, IVA, "
                          "SUBTOTAL, VALORIVA, VALORDESCUENTO, COSTO, BODEGA, EMPRESA, DOCUMENTO, "
                          "CONSECUTIVO, LINEA, FECHAMOVIMIENTO) VALUES (?, ?, ?, 0, 0, 700, 0, 0, 95, ?, ?, "
                          "?, ?, ?, ?)"));
    // The clock starts after the header insert and the prepare, so only the line inserts are
    // measured.
    QElapsedTimer t;
    t.start();
    for (int i = 0; i < int(products.size()); ++i) {
        insert.bind({products[size_t(i)], double(i % 7 + 1), 100.0 + i % 50, bodega, empresa, documento,
                     number, i + 1, now});
        insert.execute();
    }
    // Read before the rollback, so undoing the rows is not counted, unlike bareInsert, whose time
    // includes its commit.
    const double elapsed = seconds(t);
    tx.rollback();
    return elapsed;
}

// Creates the scratch table on each call and drops it before returning, so the plain and indexed
// runs each start from an empty table with the same name.
double bareInsert(db::Session& s, int rows, bool indexed) {
    s.execute(QStringLiteral(
        "CREATE TABLE BENCH_HOJA_PLANA (PRODUCTO INTEGER, CENTROCOSTOS CHAR(10), CANTIDAD DOUBLE PRECISION, "
        "PRECIOUNIDAD DOUBLE PRECISION, DESCUENTO DOUBLE PRECISION, IVA DOUBLE PRECISION, "
        "SUBTOTAL DOUBLE PRECISION, VALORIVA DOUBLE PRECISION, VALORDESCUENTO DOUBLE PRECISION, "
        "COSTO DOUBLE PRECISION, BODEGA INTEGER, UNIDADMOVIMIENTO CHAR(2), UNIDADCOMPRA CHAR(2), "
        "CANTIDADRECIBIDA DOUBLE PRECISION, OBSERVACION VARCHAR(60), SUBPRODUCTO INTEGER, EMPRESA CHAR(5), "
        "DOCUMENTO CHAR(5), CONSECUTIVO INTEGER, LINEA INTEGER, FECHAMOVIMIENTO TIMESTAMP)"));
    if (indexed) {
        // The line table's key, its descending twin, the header key and the item and reference indexes.
        const char* const indexes[] = {
            "UNIQUE INDEX IX_BENCH_HOJA_1 ON BENCH_HOJA_PLANA (EMPRESA, DOCUMENTO, CONSECUTIVO, LINEA)",
            "DESCENDING INDEX IX_BENCH_HOJA_2 ON BENCH_HOJA_PLANA (EMPRESA, DOCUMENTO, CONSECUTIVO, LINEA)",
            "INDEX IX_BENCH_HOJA_3 ON BENCH_HOJA_PLANA (EMPRESA, DOCUMENTO, CONSECUTIVO)",
            "INDEX IX_BENCH_HOJA_4 ON BENCH_HOJA_PLANA (PRODUCTO, EMPRESA, BODEGA)",
            "INDEX IX_BENCH_HOJA_5 ON BENCH_HOJA_PLANA (PRODUCTO, EMPRESA, FECHAMOVIMIENTO)",
            "INDEX IX_BENCH_HOJA_6 ON BENCH_HOJA_PLANA (CENTROCOSTOS)",
            "INDEX IX_BENCH_HOJA_7 ON BENCH_HOJA_PLANA (UNIDADMOVIMIENTO)",
            "INDEX IX_BENCH_HOJA_8 ON BENCH_HOJA_PLANA (UNIDADCOMPRA)"};
        // Each entry lacks its leading keyword: "UNIQUE INDEX ..." becomes "CREATE UNIQUE INDEX
        // ...".
        for (const char* index : indexes)
            s.execute(QStringLiteral("CREATE ") + QLatin1String(index));
    }
    double elapsed = 0;
    {
        // The inner block ends the prepared statement's life before the DROP TABLE below runs on
        // its table.
        db::Statement insert(
            s, QStringLiteral("INSERT INTO BENCH_HOJA_PLANA VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
                              "?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
        const QDateTime now = QDateTime::currentDateTime();
        // The clock starts before the transaction opens and is read after the commit, so the begin
        // and commit are part of the figure.
        QElapsedTimer t;
        t.start();
        db::Transaction tx(s);
        for (int i = 0; i < rows; ++i) {
            // Twenty-one values for the table's twenty-one columns in declaration order. Products
            // cycle 1..3000 (i = 3000 gives 1 again), the optional columns are null, and EMPRESA,
            // DOCUMENTO and CONSECUTIVO are constant. LINEA = i + 1 keeps every key distinct, so
            // the unique index never rejects a row.
            insert.bind({i % 3000 + 1,
                         QVariant(),
                         double(i % 7 + 1),
                         100.0 + i % 50,
                         0.0,
                         0.0,
                         700.0,
                         0.0,
                         0.0,
                         95.0,
                         1,
                         QVariant(),
                         QVariant(),
                         QVariant(),
                         QVariant(),
                         QVariant(),
                         QStringLiteral("01"),
                         QStringLiteral("IN"),
                         1,
                         i + 1,
                         now});
            insert.execute();
        }
        tx.commit();
        elapsed = seconds(t);
    }
    s.execute(QStringLiteral("DROP TABLE BENCH_HOJA_PLANA"));
    return elapsed;
}

// Runs in a fixed order: build the sheet, time the two bare inserts and the line-table insert,
// then time the bridge's batch and line-by-line loads. Every later figure is also shown as a ratio
// to the earlier ones.
int benchHoja(const Args& args, Context& ctx) {
    // Exactly one positional argument, the database.
    if (args.positional().size() != 1) {
        ctx.err << "Uso: almacen-cli bench-hoja BASE [--filas N]\n";
        return kUsage;
    }
    QString error;
    // --filas defaults to 10000. A malformed value is reported through `error` and ends the
    // command with the usage code.
    const int rows = int(args.number(QStringLiteral("filas"), 10000, &error));
    if (!error.isEmpty()) {
        ctx.err << error << "\n";
        return kUsage;
    }
    auto s = ctx.attachExisting(args.positional()[0], args);
    if (!s) return kFailed;
    try {
        master::InventoryLoad load;
        // The empresa with the most MOVIMIENTO rows, trimmed of the CHAR padding.
        load.empresa = s->scalar(QStringLiteral("SELECT FIRST 1 EMPRESA FROM MOVIMIENTO GROUP BY EMPRESA "
                                                "ORDER BY COUNT(*) DESC"))
                           .toString()
                           .trimmed();
        // The first document type in name order whose OPERADOR is 'S'.
        load.documento =
            s->scalar(QStringLiteral("SELECT FIRST 1 DOCUMENTO FROM DOCUMENTOS WHERE OPERADOR = 'S' "
                                     "ORDER BY DOCUMENTO"))
                .toString()
                .trimmed();
        // The lowest warehouse and the lowest supplier NIT. On an empty table the NULL result
        // converts to 0, and neither value is checked below.
        load.bodega = s->scalar(QStringLiteral("SELECT MIN(BODEGA) FROM BODEGAS")).toInt();
        load.tercero = s->scalar(QStringLiteral("SELECT MIN(NIT) FROM PROVEEDORES")).toDouble();
        load.fecha = QDate::currentDate();
        QStringList names;
        std::vector<int> named;
        // Only names held by exactly one product are kept, so MAX(PRODUCTO) is that product's code
        // and names[k] and named[k] describe the same product.
        for (const db::Row& r : s->all(QStringLiteral("SELECT MAX(PRODUCTO), NOMBRE FROM PRODUCTOS GROUP BY "
                                                      "NOMBRE HAVING COUNT(*) = 1 ORDER BY NOMBRE"))) {
            named.push_back(r.at(0).toInt());
            names << r.at(1).toString().trimmed();
        }
        // An empty empresa or documento, or no uniquely named product, leaves nothing to measure.
        if (load.empresa.isEmpty() || load.documento.isEmpty() || names.isEmpty()) {
            ctx.err << "La base no tiene movimientos, tipos de entrada o productos que medir.\n";
            return kFailed;
        }
        // The sheet file lives in a temporary directory that is removed when `dir` goes out of
        // scope on return.
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("inventario.xlsx"));
        {
            sheet::Workbook book;
            // Column 3 holds the quantity, column 4 the product name and column 6 the price. Row r
            // uses the same cycles as i = r - 1 in the bare inserts; with 3 names, row 5 names
            // names[1].
            for (int r = 1; r <= rows; ++r) {
                book.firstSheet().setCell(r, 3, double((r - 1) % 7 + 1));
                book.firstSheet().setCell(r, 4, names[(r - 1) % names.size()]);
                book.firstSheet().setCell(r, 6, 100.0 + (r - 1) % 50);
            }
            // The writing workbook is confined to this block, so it is gone before the file is
            // read back.
            book.saveAs(path);
        }
        // Times only the opening of the saved file, because seconds(t) is evaluated after the
        // reader is built.
        QElapsedTimer t;
        t.start();
        const sheet::XlsxReader book(path);
        // When there are fewer rows than names only `rows` products appear, hence the minimum.
        ctx.out << "Hoja de " << rows << " filas sobre " << std::min<qsizetype>(names.size(), rows)
                << " productos, empresa " << load.empresa << ", documento " << load.documento << "; leída en "
                << fixed(seconds(t)) << " s\n";
        ctx.out.flush();

        // The unindexed insert is the baseline that every later ratio divides by.
        const double bare = bareInsert(*s, rows, false);
        ctx.out << "Inserción simple de " << rows << " filas en una transacción: " << fixed(bare) << " s\n";
        ctx.out.flush();
        const double indexed = bareInsert(*s, rows, true);
        ctx.out << "La misma, en una tabla con los índices de MOVIMIENTODETALLE: " << fixed(indexed) << " s ("
                << fixed(indexed / bare) << " x)\n";
        ctx.out.flush();
        std::vector<int> products;
        // Row r gets named[(r - 1) % n], the same product whose name the sheet holds in that row,
        // so this run writes the products the loads will write.
        for (int r = 1; r <= rows; ++r)
            products.push_back(named[size_t((r - 1) % names.size())]);
        // Rolled back inside, so it adds no document of its own before the two measured loads.
        const double lineTable = lineTableInsert(*s, products, load.empresa, load.documento, load.bodega);
        ctx.out << "La misma, en MOVIMIENTODETALLE con su historia (sin reglas, disparadores diferidos): "
                << fixed(lineTable) << " s (" << fixed(lineTable / bare) << " x)\n";
        ctx.out.flush();
        // Switches the shared `load` between the two modes and loads the whole sheet from row 1
        // with end row 0, the values hoja-cargar passes when --desde and --hasta are omitted.
        const auto measure = [&](bool lineByLine, const char* label) {
            load.lineByLine = lineByLine;
            QElapsedTimer clock;
            clock.start();
            const auto result = master::SheetBridge(*s).loadInventory(book, 1, 0, load);
            const double took = seconds(clock);
            // A rejected load is turned into a Refusal naming its first row message. The catch
            // below prints it and the command fails without running the next measurement.
            if (!result.loaded)
                throw db::Refusal(
                    QStringLiteral("Fila %1: %2").arg(result.rows.front().row).arg(result.rows.front().text));
            ctx.out << label << ": " << fixed(took) << " s, documento " << load.documento << " No. "
                    << result.documentNumber << " (" << result.count << " líneas); " << fixed(took / bare)
                    << " x la inserción simple, " << fixed(took / indexed) << " x la indexada, "
                    << fixed(took / lineTable) << " x la de MOVIMIENTODETALLE\n";
            ctx.out.flush();
        };
        // Each call commits its own document, so the second load gets a new document number.
        measure(false, "Carga en lote (revisión y escritura)");
        measure(true, "Carga línea por línea");
        return kOk;
    } catch (const db::Refusal& e) {
        ctx.err << e.text() << "\n";
    } catch (const db::DbError& e) {
        ctx.err << e.userText() << "\n";
    } catch (const sheet::SheetError& e) {
        ctx.err << QString::fromUtf8(e.what()) << "\n";
    }
    return kFailed;
}

} // namespace

// The entry holds the description, the usage text, the options that take a value, the bare flags
// and the handler.
void registerSheetBench(CommandTable& table) {
    table[QStringLiteral("bench-hoja")] = {
        QStringLiteral("Mide la carga \"Inventario\" de una hoja en lote y línea por línea frente a una "
                       "inserción simple"),
        QStringLiteral("BASE [--filas N]"),
        {QStringLiteral("filas")},
        {},
        benchHoja};
}

} // namespace cli
