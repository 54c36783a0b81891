/*
 * Times the point-of-sale sales load three ways over the same generated invoices and reports the
 * seconds of each. benchPos takes the first company, up to 3000 items and up to 200 third parties
 * plus 50 further customer numbers, makes a fresh sales type, and writes a semicolon file of
 * o.lines rows while keeping the rows in memory. PosSalesLoad::load reads that file without
 * posting. The kept rows then go into a throwaway table with a bare prepared insert, and last into
 * MOVIMIENTO and MOVIMIENTODETALLE under a second new type. Both new types stay in DOCUMENTOS
 * after the run.
 */
#include "bench/PosBench.h"

#include "movements/LineBatch.h"
#include "movements/PosFiles.h"
#include "movements/PosSalesLoad.h"
#include "platform/db/Session.h"
#include "platform/db/Statement.h"

#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTextStream>
#include <memory>
#include <stdexcept>
#include <vector>

namespace bench {

namespace {

// A sales type no document uses yet: BP1, BP2, ...
QString newSalesType(db::Session& s) {
    // Tries BP1, BP2, and so on in order, and returns the first code found in neither DOCUMENTOS
    // nor any MOVIMIENTO header. For example, if BP1 is a type and BP2 appears only in a movement,
    // BP3 is made.
    for (int n = 1;; ++n) {
        const QString code = QStringLiteral("BP%1").arg(n);
        if (!s.first(QStringLiteral("SELECT 1 FROM DOCUMENTOS WHERE DOCUMENTO = ?"), {code}) &&
            !s.first(QStringLiteral("SELECT FIRST 1 1 FROM MOVIMIENTO WHERE DOCUMENTO = ?"), {code})) {
            s.execute(QStringLiteral("INSERT INTO DOCUMENTOS (DOCUMENTO, NOMBRE, ENTRA, OPERADOR, CUENTAS) "
                                     "VALUES (?, 'VENTAS POS BENCH', 'V', 'R', 'N')"),
                      {code});
            return code;
        }
    }
}

} // namespace

PosBenchResult benchPos(db::Session& s, const PosBenchOptions& o, const QString& folder) {
    // Both must be positive: perInvoice divides the line index, and at least one row is needed for
    // rows.back() below.
    if (o.lines <= 0 || o.perInvoice <= 0)
        throw std::invalid_argument("lines and lines per invoice must be positive");
    PosBenchResult r;
    r.empresa = s.scalar(QStringLiteral("SELECT FIRST 1 EMPRESA FROM EMPRESAS ORDER BY EMPRESA")).toString();
    std::vector<int> items;
    for (const db::Row& row :
         s.all(QStringLiteral("SELECT FIRST 3000 PRODUCTO FROM PRODUCTOS ORDER BY PRODUCTO")))
        items.push_back(row.at(0).toInt());
    if (r.empresa.isEmpty() || items.empty()) throw std::invalid_argument("no company or item to sell");
    std::vector<double> customers;
    for (const db::Row& row : s.all(QStringLiteral("SELECT FIRST 200 NIT FROM PROVEEDORES ORDER BY NIT")))
        customers.push_back(row.at(0).toDouble());
    // Appending these keeps customers.size() above zero for the modulo below, even when
    // PROVEEDORES is empty.
    for (int i = 0; i < 50; ++i) // customers the load registers
        customers.push_back(990000000.0 + i);
    r.documento = newSalesType(s);

    // The file, as the point-of-sale system writes it; the rows kept for the bare insert.
    struct Row {
        int factura, linea, producto;
        double nit, cantidad, precio, iva;
    };
    std::vector<Row> rows;
    rows.reserve(size_t(o.lines));
    const QString path = QDir(folder).filePath(QStringLiteral("bench-ventas-pos.csv"));
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            throw std::runtime_error("cannot write " + path.toStdString());
        QTextStream out(&file);
        for (int i = 0; i < o.lines; ++i) {
            const int factura = i / o.perInvoice + 1;
            const Row row{factura,
                          i % o.perInvoice + 1,
                          items[size_t(i * 7) % items.size()],
                          customers[size_t(factura) % customers.size()],
                          double(i % 5 + 1),
                          double(1000 + (i % 97) * 50),
                          (i % 3 == 0) ? 0.0 : 19.0};
            rows.push_back(row);
            // Written as invoice;customer;item;quantity;price;;vat with CRLF endings, and the
            // customer number as an integer.
            out << row.factura << ';' << qint64(row.nit) << ';' << row.producto << ';' << row.cantidad << ';'
                << row.precio << ";;" << row.iva << "\r\n";
        }
    }
    r.lines = o.lines;
    // The last row carries the highest invoice. For example, 12 lines at 5 per invoice give 3
    // invoices.
    r.invoices = rows.back().factura;

    movements::PosSalesOptions options;
    options.empresa = r.empresa;
    options.documento = r.documento;
    options.post = false;
    QElapsedTimer clock;
    clock.start();
    const auto lines = movements::PosFiles::read(path);
    const auto loaded = movements::PosSalesLoad::load(s, lines, options, nullptr);
    r.loadSeconds = double(clock.nsecsElapsed()) / 1e9;
    // A failure throws before the remove below, so the file is left in the folder.
    if (!loaded.failure.isEmpty()) throw std::runtime_error(loaded.failure.toStdString());
    QFile::remove(path);

    const QString table = QStringLiteral("BENCH_POS_PLANA");
    // A table left by an interrupted run is dropped first, since CREATE TABLE fails on an existing
    // name.
    if (s.first(QStringLiteral("SELECT 1 FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = ?"), {table}))
        s.execute(QStringLiteral("DROP TABLE BENCH_POS_PLANA"));
    s.execute(QStringLiteral(
        "CREATE TABLE BENCH_POS_PLANA (EMPRESA CHAR(5), DOCUMENTO CHAR(5), CONSECUTIVO INTEGER, "
        "LINEA INTEGER, PRODUCTO INTEGER, CANTIDAD DOUBLE PRECISION, PRECIOUNIDAD DOUBLE "
        "PRECISION, IVA DOUBLE PRECISION, VALORIVA DOUBLE PRECISION, SUBTOTAL DOUBLE PRECISION, "
        "BODEGA INTEGER, VALORDESCUENTO DOUBLE PRECISION, DESCUENTO DOUBLE PRECISION)"));
    {
        // The three trailing constants fill BODEGA, VALORDESCUENTO and DESCUENTO, in the column
        // order of the CREATE above.
        db::Statement insert(
            s, QStringLiteral("INSERT INTO BENCH_POS_PLANA VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 1, 0, 0)"));
        clock.restart();
        // Held by pointer so that a new transaction can replace it after each commit.
        auto tx = std::make_unique<db::Transaction>(s);
        for (size_t i = 0; i < rows.size(); ++i) {
            const Row& row = rows[i];
            const auto a = movements::posLineAmounts(row.cantidad, row.precio, row.iva);
            insert.bind(db::Params{r.empresa, r.documento, row.factura, row.linea, row.producto,
                                   -row.cantidad, row.precio, row.iva, a.valorIva, a.subtotal});
            insert.execute();
            // Commits every 1000 rows. For example, 50000 rows make 50 commits here and a last one
            // with no rows.
            if ((i + 1) % 1000 == 0) {
                tx->commit();
                tx = std::make_unique<db::Transaction>(s);
            }
        }
        tx->commit();
        r.rawSeconds = double(clock.nsecsElapsed()) / 1e9;
    }
    s.execute(QStringLiteral("DROP TABLE BENCH_POS_PLANA"));

    // The same invoices bare into the inventory's own tables, under a second new type.
    const QString bare = newSalesType(s);
    {
        const QDateTime fecha = QDate::currentDate().startOfDay();
        db::Statement header(
            s, QStringLiteral("INSERT INTO MOVIMIENTO (EMPRESA, DOCUMENTO, CONSECUTIVO, FACTURA, "
                              "BODEGA, FECHA, CLIENTE) VALUES (?, ?, ?, ?, 1, ?, ?)"));
        db::Statement line(
            s,
            QStringLiteral("INSERT INTO MOVIMIENTODETALLE (EMPRESA, DOCUMENTO, CONSECUTIVO, LINEA, PRODUCTO, "
                           "CANTIDAD, PRECIOUNIDAD, IVA, VALORIVA, SUBTOTAL, BODEGA, VALORDESCUENTO, "
                           "DESCUENTO, FECHAMOVIMIENTO) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 1, 0, 0, ?)"));
        // The line triggers deferred for each transaction, and no totals added: the tables' cost alone.
        clock.restart();
        auto tx = std::make_unique<db::Transaction>(s);
        // Each DocumentBatch is destroyed before its transaction commits, so whatever its
        // destruction does runs inside the transaction it was made in.
        auto deferred = std::make_unique<movements::DocumentBatch>(s);
        for (size_t i = 0; i < rows.size(); ++i) {
            const Row& row = rows[i];
            // The rows are in invoice order, so each header is written on its invoice's first
            // line, before the lines that need it.
            if (row.linea == 1) {
                header.bind(db::Params{r.empresa, bare, row.factura, row.factura, fecha, row.nit});
                header.execute();
            }
            const auto a = movements::posLineAmounts(row.cantidad, row.precio, row.iva);
            line.bind(db::Params{r.empresa, bare, row.factura, row.linea, row.producto, -row.cantidad,
                                 row.precio, row.iva, a.valorIva, a.subtotal, fecha});
            line.execute();
            // Uses the same commit size as the load, so the two times compare like for like.
            if ((i + 1) % movements::PosSalesLoad::kLinesPerCommit == 0) {
                deferred.reset();
                tx->commit();
                tx = std::make_unique<db::Transaction>(s);
                deferred = std::make_unique<movements::DocumentBatch>(s);
            }
        }
        // The last, partial batch is closed the same way before the final commit.
        deferred.reset();
        tx->commit();
        r.tablesSeconds = double(clock.nsecsElapsed()) / 1e9;
    }
    return r;
}

} // namespace bench
