// The stored stock periods must always give what summing the lines gives: the snapshots of the
// closed periods, and the balances read through them, after every kind of change of lines and
// headers, before and after closings, in whatever order the key's cascade and the triggers fire.

#include "movements/StockPeriods.h"
#include "movements/StockBalances.h"
#include "platform/db/SchemaUpgrader.h"
#include "platform/db/Statement.h"
#include "schema/InventorySchema.h"
#include "support/TestDatabase.h"

#include <QDateTime>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// Builds a local date and time for the steps and the balance dates; the hour and minute default to
// midnight.
QDateTime at(int y, int m, int d, int h = 0, int min = 0) {
    return QDateTime(QDate(y, m, d), QTime(h, min));
}

const QString kValue =
    QStringLiteral("CASE WHEN D.CANTIDAD > 0 THEN COALESCE(D.SUBTOTAL, 0) - COALESCE(D.VALORDESCUENTO, 0) "
                   "WHEN D.CANTIDAD < 0 THEN D.CANTIDAD * COALESCE(D.COSTO, 0) ELSE 0 END");

// Seventeen significant digits keep any change in a stored double visible when two snapshot lists
// are compared as strings.
std::string text(const QVariant& v) {
    return QString::number(v.toDouble(), 'g', 17).toStdString();
}

// The bool parameter picks the trigger order. With true, SetUp adds a trigger that carries
// MOVIMIENTO's key changes down to its lines before the stock triggers run. With false, the
// engine's own order is used.
class StockPeriodsTest : public ::testing::TestWithParam<bool> {
  protected:
    // Members initialise in declaration order, so the database exists before the session is taken
    // from it, and the session exists before periods is built on it.
    test::TestDatabase tdb;
    db::Session& s = tdb.session();
    movements::StockPeriods periods{s};

    void SetUp() override {
        if (!GetParam()) return;
        // As an engine that ran the key's cascade before the user triggers of MOVIMIENTO would.
        s.execute("ALTER TRIGGER MOVIMIENTO_ENTRADAS POSITION 10");
        s.execute("ALTER TRIGGER MOVIMIENTO_FECHALINEAS POSITION 11");
        // The cascade touches lines only when one of the three key columns changes. A header that
        // is only re-dated therefore leaves this trigger without effect.
        s.execute("CREATE TRIGGER CASCADA_ANTES FOR MOVIMIENTO ACTIVE AFTER UPDATE POSITION 0 AS "
                  "BEGIN "
                  "  IF (OLD.EMPRESA <> NEW.EMPRESA OR OLD.DOCUMENTO <> NEW.DOCUMENTO "
                  "      OR OLD.CONSECUTIVO <> NEW.CONSECUTIVO) THEN "
                  "    UPDATE MOVIMIENTODETALLE SET EMPRESA = NEW.EMPRESA, DOCUMENTO = NEW.DOCUMENTO, "
                  "           CONSECUTIVO = NEW.CONSECUTIVO "
                  "     WHERE EMPRESA = OLD.EMPRESA AND DOCUMENTO = OLD.DOCUMENTO "
                  "       AND CONSECUTIVO = OLD.CONSECUTIVO; "
                  "END");
    }

    // Every header is written with warehouse 1. An invalid QVariant for fecha stores a header
    // without a date.
    void header(const char* doc, int number, const QVariant& fecha, const char* empresa = "01") {
        s.execute(
            "INSERT INTO MOVIMIENTO (EMPRESA, DOCUMENTO, CONSECUTIVO, BODEGA, FECHA) VALUES (?, ?, ?, 1, ?)",
            {empresa, doc, number, fecha});
    }
    // VALORDESCUENTO is always 5. An invalid subtotal or cost is stored as NULL, which kValue
    // counts as 0.
    void line(const char* doc, int number, int linea, int producto, int bodega, double cantidad,
              const QVariant& subtotal, const QVariant& costo = {}, const char* empresa = "01") {
        s.execute(
            "INSERT INTO MOVIMIENTODETALLE (EMPRESA, DOCUMENTO, CONSECUTIVO, LINEA, PRODUCTO, CANTIDAD, "
            "SUBTOTAL, VALORDESCUENTO, COSTO, BODEGA) VALUES (?, ?, ?, ?, ?, ?, ?, 5, ?, ?)",
            {empresa, doc, number, linea, producto, cantidad, subtotal, costo, bodega});
    }

    // Lists every SALDOSPERIODO row in key order as "company date item/warehouse: quantity value".
    // It is taken before and after a step to prove the step wrote no snapshot.
    std::vector<std::string> snapshots() {
        std::vector<std::string> out;
        for (const db::Row& r : s.all("SELECT EMPRESA, FECHA, PRODUCTO, BODEGA, CANTIDAD, VALOR FROM "
                                      "SALDOSPERIODO ORDER BY 1, 2, 3, 4"))
            out.push_back(r.at(0).toString().toStdString() + " " +
                          r.at(1).toDate().toString(Qt::ISODate).toStdString() + " " +
                          r.at(2).toString().toStdString() + "/" + r.at(3).toString().toStdString() + ": " +
                          text(r.at(4)) + " " + text(r.at(5)));
        return out;
    }

    // Every snapshot against the raw sums of the lines at its day, and the balances read through the
    // snapshots against the views at a spread of dates.
    void expectSameAsTheLines(const std::string& step) {
        for (const db::Row& p : s.all("SELECT EMPRESA, FECHA FROM PERIODOSSALDOS")) {
            // The cutoff is midnight after the period's date. A header at 23:00 on the closing day
            // (SA 2 after re-dating) therefore falls inside that snapshot. A header with a NULL
            // FECHA fails M.FECHA < ? and is in no snapshot.
            const QDateTime next(p.at(1).toDate().addDays(1), QTime(0, 0));
            // COALESCE puts lines without a warehouse under -1, a key the loops below never ask
            // for.
            const auto raw = s.all(
                QStringLiteral("SELECT D.PRODUCTO, COALESCE(D.BODEGA, -1), SUM(D.CANTIDAD), SUM(") + kValue +
                    QStringLiteral(") FROM MOVIMIENTODETALLE D JOIN MOVIMIENTO M ON "
                                   "M.EMPRESA = D.EMPRESA AND M.DOCUMENTO = D.DOCUMENTO AND "
                                   "M.CONSECUTIVO = D.CONSECUTIVO WHERE D.EMPRESA = ? AND "
                                   "M.FECHA < ? GROUP BY 1, 2"),
                {p.at(0), next});
            // The steps use only items 5 and 6 and warehouses 1 and 2. A group with no lines and a
            // snapshot row that is absent both count as 0, so a period needs no row for an item it
            // never saw.
            for (int producto : {5, 6})
                for (int bodega : {1, 2}) {
                    double q = 0, v = 0;
                    for (const db::Row& r : raw)
                        if (r.at(0).toInt() == producto && r.at(1).toInt() == bodega) {
                            q = r.at(2).toDouble();
                            v = r.at(3).toDouble();
                        }
                    const auto stored =
                        s.first("SELECT CANTIDAD, VALOR FROM SALDOSPERIODO WHERE EMPRESA = ? AND "
                                "FECHA = ? AND PRODUCTO = ? AND BODEGA = ?",
                                {p.at(0), p.at(1), producto, bodega});
                    const std::string where =
                        step + ", snapshot " + p.at(1).toDate().toString(Qt::ISODate).toStdString() +
                        " item " + std::to_string(producto) + "/" + std::to_string(bodega);
                    // The quantity is held to 1e-9 and the value to the looser 1e-6, because
                    // values are products and sums of money figures.
                    EXPECT_NEAR(q, stored ? stored->at(0).toDouble() : 0.0, 1e-9) << where;
                    EXPECT_NEAR(v, stored ? stored->at(1).toDouble() : 0.0, 1e-6) << where;
                }
        }
        // The same balances are read a second way: through the snapshots, and against the plain
        // views SALDOSBODEGA (now) and MOVIMIENTOGENERAL1 (up to a moment). The dates straddle
        // every month end and closing. They include 10:00 and 11:00 on 20 January, either side of
        // EA 2 at 10:30.
        movements::StockBalances balances(s);
        const QDateTime dates[] = {at(2025, 11, 20),    at(2025, 11, 30, 23), at(2025, 12, 1),
                                   at(2025, 12, 31),    at(2026, 1, 1),       at(2026, 1, 20, 10),
                                   at(2026, 1, 20, 11), at(2026, 1, 31),      at(2026, 2, 1),
                                   at(2026, 2, 6),      at(2026, 3, 1),       at(2027, 1, 1)};
        for (int producto : {5, 6}) {
            for (int bodega : {1, 2}) {
                const double now =
                    s.scalar("SELECT SALDO FROM SALDOSBODEGA WHERE EMPRESA = '01' AND PRODUCTO = ? "
                             "AND BODEGA = ?",
                             {producto, bodega})
                        .toDouble();
                EXPECT_NEAR(now, balances.warehouseNow("01", producto, bodega), 1e-9)
                    << step << ", now, item " << producto << "/" << bodega;
            }
            for (const QDateTime& when : dates) {
                const double upTo =
                    s.scalar("SELECT SUM(CANTIDAD) FROM MOVIMIENTOGENERAL1 WHERE EMPRESA = '01' "
                             "AND PRODUCTO = ? AND FECHA <= ?",
                             {producto, when})
                        .toDouble();
                EXPECT_NEAR(upTo, balances.companyUpTo("01", producto, when), 1e-9)
                    << step << ", item " << producto << " up to " << when.toString(Qt::ISODate).toStdString();
            }
        }
        // An empty result means verify's own comparison of stored and recomputed figures finds no
        // difference after this step.
        EXPECT_TRUE(periods.verify().empty()) << step;
    }
};

TEST_P(StockPeriodsTest, SnapshotsFollowTheLinesThroughEveryChangeAndClosing) {
    // Each step runs after the ones before it and depends on their data.
    struct Step {
        const char* what;
        std::function<void()> run;
        bool sameSnapshots = false; // nothing dated in a closed period moved: no snapshot is written
    };
    const std::vector<Step> steps = {
        {"entries, issues at cost, a zero line, another company and a header without a date",
         [this] {
             header("EA", 1, at(2025, 11, 20));
             line("EA", 1, 1, 5, 1, 10, 805);
             line("EA", 1, 2, 6, 2, 3, QVariant());
             line("EA", 1, 3, 5, 1, 0, 100);
             header("SA", 1, at(2025, 12, 5));
             line("SA", 1, 1, 5, 1, -4, 999, 80);
             line("SA", 1, 2, 5, 2, -1, 50, 80); // negative stock in warehouse 2
             header("EA", 2, at(2026, 1, 20, 10, 30));
             line("EA", 2, 1, 5, 1, 4, 425);
             header("EA", 3, QVariant());
             line("EA", 3, 1, 5, 1, 7, 705);
             header("EA", 1, at(2025, 12, 1), "02");
             line("EA", 1, 1, 5, 1, 50, 5005, QVariant(), "02");
         }},
        {"closing to January", [this] { EXPECT_EQ(3u, periods.close(QDate(2026, 1, 31), "01").size()); }},
        {"posting in the open period",
         [this] {
             // SA 2 is dated 5 February, after the last closed period, so the step is marked as
             // writing no snapshot.
             header("SA", 2, at(2026, 2, 5));
             line("SA", 2, 1, 5, 1, -3, 300, 81);
         },
         true},
        {"back-dated lines into closed periods, a new item and warehouse among them",
         [this] {
             // EA 4 is dated 25 November, in the first closed period. The new line of SA 1 brings
             // item 6 into warehouse 2 in December.
             header("EA", 4, at(2025, 11, 25));
             line("EA", 4, 1, 6, 1, 2, 155);
             line("SA", 1, 3, 6, 2, -1, 10, 70);
         }},
        {"a closed line's quantity, cost, item and warehouse changed",
         [this] {
             s.execute("UPDATE MOVIMIENTODETALLE SET CANTIDAD = 12, SUBTOTAL = 995 WHERE DOCUMENTO = 'EA' "
                       "AND CONSECUTIVO = 1 AND LINEA = 1 AND EMPRESA = '01'");
             s.execute("UPDATE MOVIMIENTODETALLE SET COSTO = 90 WHERE DOCUMENTO = 'SA' AND CONSECUTIVO = 1");
             s.execute("UPDATE MOVIMIENTODETALLE SET PRODUCTO = 6, BODEGA = 2 WHERE DOCUMENTO = 'EA' AND "
                       "CONSECUTIVO = 2");
         }},
        {"headers re-dated into and out of closed periods, to no date and back",
         [this] {
             // EA 1 moves out of the closed periods to 1 February; EMPRESA is named because
             // company 02 also has EA 1. SA 2 moves into December at 23:00 on the 31st. EA 2 loses
             // its date. EA 3 gains one, 10 December.
             s.execute("UPDATE MOVIMIENTO SET FECHA = ? WHERE EMPRESA = '01' AND DOCUMENTO = 'EA' AND "
                       "CONSECUTIVO = 1",
                       {at(2026, 2, 1)});
             s.execute("UPDATE MOVIMIENTO SET FECHA = ? WHERE DOCUMENTO = 'SA' AND CONSECUTIVO = 2",
                       {at(2025, 12, 31, 23)});
             s.execute("UPDATE MOVIMIENTO SET FECHA = NULL WHERE DOCUMENTO = 'EA' AND CONSECUTIVO = 2");
             s.execute("UPDATE MOVIMIENTO SET FECHA = ? WHERE DOCUMENTO = 'EA' AND CONSECUTIVO = 3",
                       {at(2025, 12, 10)});
         }},
        {"renumbered",
         [this] {
             // The number changes but the date does not, so no snapshot may change. The lines must
             // still follow the header, through the cascade or the triggers, in either trigger
             // order.
             s.execute("UPDATE MOVIMIENTO SET CONSECUTIVO = 13 WHERE DOCUMENTO = 'EA' AND CONSECUTIVO = 3");
         },
         true},
        {"renumbered and re-dated at once, out of the closed periods",
         [this] {
             // Both the key and the date change in one update, which takes SA 1's issues out of
             // December into 6 February.
             s.execute("UPDATE MOVIMIENTO SET CONSECUTIVO = 7, FECHA = ? WHERE DOCUMENTO = 'SA' AND "
                       "CONSECUTIVO = 1",
                       {at(2026, 2, 6)});
         }},
        {"a line moved to another document, a line and a document deleted",
         [this] {
             s.execute("UPDATE MOVIMIENTODETALLE SET CONSECUTIVO = 4, LINEA = 9 WHERE DOCUMENTO = 'EA' AND "
                       "CONSECUTIVO = 13 AND LINEA = 1");
             s.execute(
                 "DELETE FROM MOVIMIENTODETALLE WHERE DOCUMENTO = 'EA' AND CONSECUTIVO = 4 AND LINEA = 1");
             s.execute("DELETE FROM MOVIMIENTODETALLE WHERE DOCUMENTO = 'SA' AND CONSECUTIVO = 7");
             s.execute("DELETE FROM MOVIMIENTO WHERE DOCUMENTO = 'SA' AND CONSECUTIVO = 7");
         }},
        {"closing to February, then again",
         [this] {
             // February for company 01; December to February for 02, closed for the first time.
             EXPECT_EQ(4u, periods.close(QDate(2026, 3, 15)).size());
             // Closing to the same date again finds nothing left to close.
             EXPECT_TRUE(periods.close(QDate(2026, 3, 15)).empty());
         }},
    };
    // Each step commits in its own transaction before the check, so every trigger's writes are
    // visible to it. before is captured outside that transaction.
    for (const Step& step : steps) {
        const auto before = snapshots();
        db::Transaction t(s);
        step.run();
        t.commit();
        expectSameAsTheLines(step.what);
        if (step.sameSnapshots) {
            EXPECT_EQ(before, snapshots()) << step.what;
        }
    }
}

// Names the two instances after the trigger order each one runs.
INSTANTIATE_TEST_SUITE_P(CascadeOrder, StockPeriodsTest, ::testing::Bool(), [](const auto& info) {
    return std::string(info.param ? "CascadeBeforeTheTriggers" : "EngineOrder");
});

// Two entries of 10 units worth 1000, on 10 January and 10 February, give one snapshot for each
// month when closed to 28 February.
TEST(StockPeriodsCheck, CorruptFiguresAreReportedAndMended) {
    test::TestDatabase tdb;
    db::Session& s = tdb.session();
    s.execute("INSERT INTO MOVIMIENTO (EMPRESA, DOCUMENTO, CONSECUTIVO, BODEGA, FECHA) VALUES ('01', 'EA', "
              "1, 1, ?)",
              {at(2026, 1, 10)});
    s.execute("INSERT INTO MOVIMIENTO (EMPRESA, DOCUMENTO, CONSECUTIVO, BODEGA, FECHA) VALUES ('01', 'EA', "
              "2, 1, ?)",
              {at(2026, 2, 10)});
    for (int doc : {1, 2})
        s.execute(
            "INSERT INTO MOVIMIENTODETALLE (EMPRESA, DOCUMENTO, CONSECUTIVO, LINEA, PRODUCTO, CANTIDAD, "
            "SUBTOTAL, BODEGA) VALUES ('01', 'EA', ?, 1, 5, 10, 1000, 1)",
            {doc});
    movements::StockPeriods periods(s);
    ASSERT_EQ(2u, periods.close(QDate(2026, 2, 28)).size());
    ASSERT_TRUE(periods.verify().empty());

    // Three kinds of damage: a snapshot quantity off by one, the monthly ENTRADASPRODUCTO rows
    // deleted, and a line date that no longer matches its header.
    s.execute("UPDATE SALDOSPERIODO SET CANTIDAD = 11 WHERE FECHA = '2026-01-31'");
    s.execute("DELETE FROM ENTRADASPRODUCTO WHERE PERIODO = 'M'");
    // With the two line triggers off, FECHAMOVIMIENTO can be set to 1 March without being
    // corrected or counted. They are turned back on so the later checks run with them active.
    s.execute("ALTER TRIGGER MOVIMIENTODETALLE_FECHA INACTIVE");
    s.execute("ALTER TRIGGER MOVIMIENTODETALLE_SALDOS INACTIVE");
    s.execute("UPDATE MOVIMIENTODETALLE SET FECHAMOVIMIENTO = '2026-03-01' WHERE CONSECUTIVO = 2");
    s.execute("ALTER TRIGGER MOVIMIENTODETALLE_FECHA ACTIVE");
    s.execute("ALTER TRIGGER MOVIMIENTODETALLE_SALDOS ACTIVE");

    std::vector<std::string> found;
    // Each difference reads as figure, key, stored and recomputed figure. The line date comes
    // first, then the snapshot, then the monthly entries of January and February, each given as
    // quantity and value.
    for (const auto& d : periods.verify())
        found.push_back((d.figure + " " + d.fecha + " " + d.stored + " " + d.recomputed).toStdString());
    EXPECT_EQ(
        (std::vector<std::string>{
            "MOVIMIENTODETALLE.FECHAMOVIMIENTO EA 2 línea 1 2026-03-01T00:00:00 2026-02-10T00:00:00",
            "SALDOSPERIODO.CANTIDAD 2026-01-31 11 10", "ENTRADASPRODUCTO.CANTIDAD M 2026-01-01T00:00:00 0 10",
            "ENTRADASPRODUCTO.VALOR M 2026-01-01T00:00:00 0 1000",
            "ENTRADASPRODUCTO.CANTIDAD M 2026-02-01T00:00:00 0 10",
            "ENTRADASPRODUCTO.VALOR M 2026-02-01T00:00:00 0 1000"}),
        found);
    // Checking writes nothing; mending writes the lines' figures, after which nothing differs.
    EXPECT_EQ(found.size(), periods.verify().size());
    // verify({}, true) mends, and it still returns the differences it found before mending.
    EXPECT_EQ(found.size(), periods.verify({}, true).size());
    EXPECT_TRUE(periods.verify().empty());
    // 20 = the two entries of 10 units; the mended line date keeps the February entry counted.
    EXPECT_DOUBLE_EQ(20, movements::StockBalances(s).warehouseNow("01", 5, 1));
}

// Two workstations writing lines of one item and warehouse at once, after the last closed period:
// neither waits for nor conflicts with the other on a stored figure.
TEST(StockPeriodsCheck, PostingInAnOpenPeriodSharesNoRow) {
    // One entry in January, closed, so the writes below fall in the open period after the last
    // snapshot.
    test::TestDatabase tdb;
    db::Session& s = tdb.session();
    s.execute("INSERT INTO MOVIMIENTO (EMPRESA, DOCUMENTO, CONSECUTIVO, BODEGA, FECHA) VALUES ('01', 'EA', "
              "1, 1, ?)",
              {at(2026, 1, 10)});
    s.execute("INSERT INTO MOVIMIENTODETALLE (EMPRESA, DOCUMENTO, CONSECUTIVO, LINEA, PRODUCTO, CANTIDAD, "
              "SUBTOTAL, BODEGA) VALUES ('01', 'EA', 1, 1, 5, 10, 1000, 1)");
    ASSERT_EQ(1u, movements::StockPeriods(s).close(QDate(2026, 1, 31)).size());
    // A second session on the same database plays the other workstation.
    auto other = tdb.attachAnother();
    // Both transactions are open before either writes, so the two sets of writes overlap in time.
    db::Transaction first(s), second(*other);
    int number = 1;
    // The sessions write documents SA 2 and SA 3, each issuing one unit of item 5 from warehouse 1
    // on 3 February.
    for (db::Session* w : {&s, other.get()}) {
        ++number;
        w->execute("INSERT INTO MOVIMIENTO (EMPRESA, DOCUMENTO, CONSECUTIVO, BODEGA, FECHA) VALUES ('01', "
                   "'SA', ?, 1, ?)",
                   {number, at(2026, 2, 3)});
        w->execute(
            "INSERT INTO MOVIMIENTODETALLE (EMPRESA, DOCUMENTO, CONSECUTIVO, LINEA, PRODUCTO, CANTIDAD, "
            "SUBTOTAL, COSTO, BODEGA) VALUES ('01', 'SA', ?, 1, 5, -1, 150, 100, 1)",
            {number});
    }
    // Neither commit may raise a lock or update conflict.
    EXPECT_NO_THROW(first.commit());
    EXPECT_NO_THROW(second.commit());
    // 10 entered - 1 - 1 issued = 8.
    EXPECT_DOUBLE_EQ(8, movements::StockBalances(s).warehouseNow("01", 5, 1));
    EXPECT_TRUE(movements::StockPeriods(s).verify().empty());
}

// The database is built at the version just before the script whose name contains "stock_periods".
// If several scripts match, the last one listed wins.
TEST(StockPeriodsUpgrade, AnOlderDatabaseGetsItsLineDatesAndCanClose) {
    int withoutPeriods = 0;
    for (const db::SchemaScript& script : schema::inventoryScripts())
        if (script.name.contains(QLatin1String("stock_periods"))) withoutPeriods = script.version - 1;
    // Fails at once if no such script exists; otherwise the database would be built at version 0.
    ASSERT_GT(withoutPeriods, 0);
    test::TestDatabase tdb(withoutPeriods);
    db::Session& s = tdb.session();
    s.execute("INSERT INTO MOVIMIENTO (EMPRESA, DOCUMENTO, CONSECUTIVO, BODEGA, FECHA) VALUES ('01', 'EA', "
              "1, 1, ?)",
              {at(2026, 1, 10, 9)});
    s.execute("INSERT INTO MOVIMIENTODETALLE (EMPRESA, DOCUMENTO, CONSECUTIVO, LINEA, PRODUCTO, CANTIDAD, "
              "SUBTOTAL, BODEGA) VALUES ('01', 'EA', 1, 1, 5, 8, 640, 1)");
    // The upgrade runs over a line already present, as on a database in use.
    schema::inventoryUpgrader().upgrade(s);

    // The line's new date is copied from its header, time of day included (9:00).
    EXPECT_EQ(at(2026, 1, 10, 9), s.scalar("SELECT FECHAMOVIMIENTO FROM MOVIMIENTODETALLE").toDateTime());
    movements::StockPeriods periods(s);
    EXPECT_EQ(1u, periods.close(QDate(2026, 1, 31)).size());
    EXPECT_TRUE(periods.verify().empty());
    EXPECT_DOUBLE_EQ(8, movements::StockBalances(s).warehouseNow("01", 5, 1));
}

// For every query StockBalances issues, no plan may read a table in full ("NATURAL"). The range on
// FECHAMOVIMIENTO must use the index on item, company and date, and snapshot reads must use
// SALDOSPERIODO's primary key.
TEST(StockPeriodsCheck, BalanceReadsWalkOnlyTheLinesAfterTheSnapshot) {
    test::TestDatabase tdb;
    movements::StockBalances balances(tdb.session());
    for (const auto& [sql, plan] : balances.plans()) {
        EXPECT_FALSE(plan.contains("NATURAL")) << sql.toStdString() << "\n" << plan.toStdString();
        if (sql.contains("FECHAMOVIMIENTO >=")) {
            EXPECT_TRUE(plan.contains("IX_MOVDET_PRODUCTO_EMP_FECHA")) << plan.toStdString();
        }
        if (sql.contains("SALDOSPERIODO")) {
            EXPECT_TRUE(plan.contains("PK_SALDOSPERIODO")) << plan.toStdString();
        }
    }
}

} // namespace
