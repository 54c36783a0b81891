// A batch of new lines must leave every stored figure the line rules leave when they post the same
// lines one by one: the lines themselves, the header totals, the items' averages, the warehouse
// balances, the entry totals and the closed periods' snapshots; and a refused line writes nothing.

#include "movements/LineBatch.h"
#include "movements/LineRules.h"
#include "movements/StockPeriods.h"
#include "platform/db/Session.h"
#include "support/TestDatabase.h"

#include <QDateTime>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

namespace {

using movements::MovementLine;

std::string text(const QVariant& v) {
    if (v.isNull() || !v.isValid()) return "null";
    if (v.typeId() == QMetaType::Double) return QString::number(v.toDouble(), 'g', 17).toStdString();
    if (v.typeId() == QMetaType::QDateTime) return v.toDateTime().toString(Qt::ISODate).toStdString();
    return v.toString().trimmed().toStdString();
}

class LineBatchTest : public ::testing::Test {
  protected:
    test::TestDatabase tdb;
    db::Session& s = tdb.session();

    void SetUp() override {
        s.execute("INSERT INTO EMPRESAS (EMPRESA, NOMBRE) VALUES ('01', 'UNO')");
        s.execute("INSERT INTO BODEGAS (BODEGA, NOMBRE) VALUES (1, 'PRINCIPAL')");
        s.execute(
            "INSERT INTO PROVEEDORES (NIT, DV, NOMBRE, TIPOTERCERO) VALUES (800, '1', 'FERRETERIA', 'J')");
        for (const char* type : {"'EA', 'ENTRADA', 'S', 'C', 'N'", "'SA', 'SALIDA', 'R', 'S', 'S'",
                                 "'IN', 'INVENTARIO', 'S', 'I', 'N'"})
            s.execute(
                QStringLiteral("INSERT INTO DOCUMENTOS (DOCUMENTO, NOMBRE, OPERADOR, ENTRA, CONTROLASALDO) "
                               "VALUES (%1)")
                    .arg(QLatin1String(type)));
        for (const auto& [p, iva, promedio] : {std::tuple{1, 19.0, 95.0}, {2, 0.0, 50.0}, {3, 5.0, 0.0}})
            s.execute("INSERT INTO PRODUCTOS (PRODUCTO, CODIGO, GRUPO, SUBGRUPO, NOMBRE, UNIDAD, UNIDADS, "
                      "VALORIVA, VALORPROMEDIO, VALORUNIDAD) VALUES (?, ?, 'FE', 1, ?, 'UN', 'UN', ?, ?, 7)",
                      {p, QStringLiteral("C-%1").arg(p), QStringLiteral("ITEM %1").arg(p), iva, promedio});
        // History: entries in January and an issue in February, then January to March closed.
        header("EA", 1, QDateTime(QDate(2026, 1, 10), QTime(9, 0)));
        historic("EA", 1, 1, 1, 10, 1000, 0);
        historic("EA", 1, 2, 2, 4, 200, 0);
        header("SA", 1, QDateTime(QDate(2026, 2, 1), QTime(0, 0)));
        historic("SA", 1, 1, 1, -3, 0, 100);
        movements::StockPeriods(s).close(QDate(2026, 3, 31), QStringLiteral("01"));
    }

    void header(const char* doc, int number, const QDateTime& fecha) {
        s.execute("INSERT INTO MOVIMIENTO (EMPRESA, DOCUMENTO, CONSECUTIVO, BODEGA, FECHA, CLIENTE) "
                  "VALUES ('01', ?, ?, 1, ?, 800)",
                  {doc, number, fecha});
    }
    void historic(const char* doc, int number, int linea, int producto, double cantidad, double subtotal,
                  double costo) {
        s.execute("INSERT INTO MOVIMIENTODETALLE (EMPRESA, DOCUMENTO, CONSECUTIVO, LINEA, PRODUCTO, "
                  "CANTIDAD, SUBTOTAL, COSTO, BODEGA) VALUES ('01', ?, ?, ?, ?, ?, ?, ?, 1)",
                  {doc, number, linea, producto, cantidad, subtotal, costo});
    }

    // Everything the posting of document (doc, 50) leaves stored, one text per row.
    std::vector<std::string> figures() {
        std::vector<std::string> out;
        const auto rows = [&](const char* label, const char* sql) {
            for (const db::Row& r : s.all(QString::fromLatin1(sql))) {
                std::string line = label;
                for (int c = 0; c < int(r.values().size()); ++c)
                    line += " " + text(r.at(c));
                out.push_back(line);
            }
        };
        rows("linea", "SELECT DOCUMENTO, LINEA, PRODUCTO, CANTIDAD, PRECIOUNIDAD, IVA, SUBTOTAL, VALORIVA, "
                      "VALORDESCUENTO, COSTO, BODEGA, FECHAMOVIMIENTO FROM MOVIMIENTODETALLE "
                      "WHERE CONSECUTIVO = 50 ORDER BY LINEA");
        rows("documento", "SELECT SUBTOTAL, DESCUENTO, IVA, NETO FROM MOVIMIENTO WHERE CONSECUTIVO = 50");
        rows("promedio", "SELECT PRODUCTO, VALORPROMEDIO FROM PRODUCTOS ORDER BY PRODUCTO");
        rows("saldo", "SELECT PRODUCTO, BODEGA, SALDO FROM SALDOSBODEGA ORDER BY PRODUCTO, BODEGA");
        rows("entradas", "SELECT PRODUCTO, PERIODO, FECHA, CANTIDAD, VALOR FROM ENTRADASPRODUCTO "
                         "ORDER BY PRODUCTO, PERIODO, FECHA");
        rows("periodo", "SELECT FECHA, PRODUCTO, BODEGA, CANTIDAD, VALOR FROM SALDOSPERIODO "
                        "ORDER BY FECHA, PRODUCTO, BODEGA");
        return out;
    }

    // Posts the lines into a new document (doc, 50) dated `fecha` one way or the other and returns
    // what is stored, leaving the database as it was.
    std::vector<std::string> post(const char* doc, const QDateTime& fecha, std::vector<MovementLine> lines,
                                  bool batch, bool valuedIssues) {
        db::Transaction t(s);
        header(doc, 50, fecha);
        const movements::HeaderKey key{QStringLiteral("01"), QString::fromLatin1(doc), 50};
        movements::LineOptions options;
        options.valuedIssues = valuedIssues;
        if (batch) {
            movements::LineBatch(s).post(key, lines, options);
        } else {
            movements::LineRules rules(s);
            for (const MovementLine& l : lines)
                rules.post(key, l, true, options);
        }
        auto out = figures();
        t.rollback();
        return out;
    }
};

MovementLine line(int producto, double cantidad, double precio) {
    MovementLine l;
    l.producto = producto;
    l.cantidad = cantidad;
    l.precioUnidad = precio;
    return l;
}

TEST_F(LineBatchTest, ABatchLeavesWhatPostingLineByLineLeaves) {
    const struct {
        const char* doc;
        QDateTime fecha;
        std::vector<MovementLine> lines;
        bool valuedIssues;
    } cases[] = {
        // A purchase back-dated into a closed month: the item twice, an item with no history.
        {"EA",
         QDateTime(QDate(2026, 3, 15), QTime(10, 0)),
         {line(1, 5, 120), line(2, 2.5, 40), line(1, 1, 130.5), line(3, 4, 10)},
         false},
        // Issues valued at the average, each under the warehouse guard.
        {"SA",
         QDateTime(QDate(2026, 4, 2), QTime(0, 0)),
         {line(1, -2, 0), line(2, -1, 0), line(1, -3, 0)},
         true},
        // An inventory document in the open month, on the day of January's entries.
        {"IN",
         QDateTime(QDate(2026, 1, 10), QTime(9, 0)),
         {line(2, 3, 60), line(3, 1, 12), line(2, 1, 61)},
         false},
    };
    for (const auto& c : cases) {
        const auto oneByOne = post(c.doc, c.fecha, c.lines, false, c.valuedIssues);
        const auto batch = post(c.doc, c.fecha, c.lines, true, c.valuedIssues);
        EXPECT_EQ(oneByOne, batch) << c.doc;
        EXPECT_FALSE(
            s.scalar("SELECT RDB$GET_CONTEXT('USER_TRANSACTION', 'LINEAS_EN_LOTE') FROM RDB$DATABASE")
                .isValid());
    }
}

// The guard follows the lines before it: the third issue finds 4 left of item 1 and is refused by its
// place in the batch; nothing of the document stays, and the line triggers work again afterwards.
TEST_F(LineBatchTest, ARefusedLineWritesNothing) {
    db::Transaction t(s);
    header("SA", 50, QDateTime(QDate(2026, 4, 2), QTime(0, 0)));
    const auto before = figures();
    std::vector<MovementLine> lines = {line(1, -3, 0), line(2, -1, 0), line(1, -5, 0)};
    try {
        movements::LineBatch(s).post({QStringLiteral("01"), QStringLiteral("SA"), 50}, lines);
        ADD_FAILURE() << "an issue above the warehouse balance went through";
    } catch (const movements::BatchLineRefused& e) {
        EXPECT_EQ(2, e.index());
        EXPECT_EQ(movements::LineRules::kBalanceShort, e.text());
    }
    EXPECT_EQ(before, figures());
    historic("SA", 50, 1, 2, 2, 20, 0); // an entry written by hand still reaches the entry totals
    EXPECT_EQ(2.0, s.scalar("SELECT CANTIDAD FROM ENTRADASPRODUCTO WHERE PRODUCTO = 2 AND PERIODO = 'F' "
                            "AND FECHA = '2026-04-02'")
                       .toDouble());
}

// Many small documents of different days in one transaction, written bare with the triggers deferred
// and settled once, leave the totals and snapshots their row triggers leave; a document whose savepoint
// was rolled back counts for nothing.
TEST_F(LineBatchTest, ManyDocumentsSettledOnceLeaveWhatTheirLineTriggersLeave) {
    struct Doc {
        const char* doc;
        int number;
        QDateTime fecha;
        std::vector<std::tuple<int, double, double, double>> lines; // item, quantity, subtotal, cost
        bool rolledBack;
    };
    const std::vector<Doc> docs = {
        {"EA",
         60,
         QDateTime(QDate(2026, 2, 20), QTime(8, 0)),
         {{1, 4, 480, 0}, {2, 1, 45, 0}, {1, 2, 250, 0}},
         false},
        {"SA", 61, QDateTime(QDate(2026, 3, 31), QTime(23, 0)), {{1, -2, 0, 110}, {3, -1, 0, 9}}, false},
        {"EA", 62, QDateTime(QDate(2026, 2, 20), QTime(15, 0)), {{1, 3, 330, 0}}, false},
        {"EA", 63, QDateTime(QDate(2026, 1, 5), QTime(0, 0)), {{2, 7, 700, 0}}, true},
        {"IN", 64, QDateTime(QDate(2026, 4, 1), QTime(0, 0)), {{3, 5, 60, 0}, {2, -1, 0, 50}}, false},
    };
    const auto write = [&](bool batched) {
        db::Transaction t(s);
        std::unique_ptr<movements::DocumentBatch> batch;
        if (batched) batch = std::make_unique<movements::DocumentBatch>(s);
        for (const Doc& d : docs) {
            db::Transaction one(s);
            header(d.doc, d.number, d.fecha);
            int linea = 0;
            for (const auto& [producto, cantidad, subtotal, costo] : d.lines)
                s.execute(
                    "INSERT INTO MOVIMIENTODETALLE (EMPRESA, DOCUMENTO, CONSECUTIVO, LINEA, PRODUCTO, "
                    "CANTIDAD, SUBTOTAL, COSTO, BODEGA, FECHAMOVIMIENTO) VALUES ('01', ?, ?, ?, ?, ?, ?, ?, "
                    "1, ?)",
                    {d.doc, d.number, ++linea, producto, cantidad, subtotal, costo,
                     batched ? QVariant(d.fecha) : QVariant()});
            if (batch) batch->add({QStringLiteral("01"), QString::fromLatin1(d.doc), d.number});
            if (d.rolledBack)
                one.rollback();
            else
                one.commit();
        }
        if (batch) batch->settle();
        std::vector<std::string> out = figures();
        for (const db::Row& r : s.all("SELECT DOCUMENTO, CONSECUTIVO, LINEA, FECHAMOVIMIENTO FROM "
                                      "MOVIMIENTODETALLE ORDER BY 1, 2, 3"))
            out.push_back(text(r.at(0)) + " " + text(r.at(1)) + " " + text(r.at(2)) + " " + text(r.at(3)));
        EXPECT_FALSE(
            s.scalar("SELECT RDB$GET_CONTEXT('USER_TRANSACTION', 'LINEAS_EN_LOTE') FROM RDB$DATABASE")
                .isValid());
        EXPECT_EQ(0, s.scalar("SELECT COUNT(*) FROM DOCUMENTOSLOTE").toInt());
        t.rollback();
        return out;
    };
    EXPECT_EQ(write(false), write(true));
}

} // namespace
