// The entry totals must always give what summing the entry lines through MOVIMIENTOGENERALBODEGA
// gives, whatever is done to lines and headers, in whatever order.

#include "movements/EntryTotals.h"
#include "platform/db/DbError.h"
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

// Builds a local date-time from its parts, with hour and minute defaulting to midnight, so
// at(2026, 1, 20) is the very start of that day and at(2026, 1, 20, 10, 30) falls inside it.
QDateTime at(int y, int m, int d, int h = 0, int min = 0) {
    return QDateTime(QDate(y, m, d), QTime(h, min));
}

// The database's key carries a renumbered header's lines after the user triggers of MOVIMIENTO have
// run. The totals must not depend on that order: in the CascadeBeforeTheTotals run a trigger that
// fires before MOVIMIENTO_ENTRADAS carries the lines itself, as an engine that ran the cascade first
// would.
class EntryTotalsTest : public ::testing::TestWithParam<bool> {
  protected:
    // Members initialise in declaration order, so tdb exists before s binds to its session;
    // swapping these two lines would leave s referring to an unbuilt object.
    test::TestDatabase tdb;
    db::Session& s = tdb.session();

    // Only the true run changes the trigger order; the false run keeps the order the schema
    // installs, so both cases run the same steps and checks.
    void SetUp() override {
        if (!GetParam()) return;
        s.execute("ALTER TRIGGER MOVIMIENTO_ENTRADAS POSITION 10");
        // Position 0 is lower than the 10 given to MOVIMIENTO_ENTRADAS, so this trigger runs first
        // on every header update; it acts only when one of the three key columns changed, and then
        // moves every line with the old key to the new one.
        s.execute("CREATE TRIGGER CASCADA_ANTES_DE_ENTRADAS FOR MOVIMIENTO ACTIVE AFTER UPDATE POSITION 0 AS "
                  "BEGIN "
                  "  IF (OLD.EMPRESA <> NEW.EMPRESA OR OLD.DOCUMENTO <> NEW.DOCUMENTO "
                  "      OR OLD.CONSECUTIVO <> NEW.CONSECUTIVO) THEN "
                  "    UPDATE MOVIMIENTODETALLE SET EMPRESA = NEW.EMPRESA, DOCUMENTO = NEW.DOCUMENTO, "
                  "           CONSECUTIVO = NEW.CONSECUTIVO "
                  "     WHERE EMPRESA = OLD.EMPRESA AND DOCUMENTO = OLD.DOCUMENTO "
                  "       AND CONSECUTIVO = OLD.CONSECUTIVO; "
                  "END");
    }

    // Every header is for company '01' and warehouse 1; a null QVariant for fecha stores a header
    // with no date.
    void header(const char* doc, int number, const QVariant& fecha) {
        s.execute("INSERT INTO MOVIMIENTO (EMPRESA, DOCUMENTO, CONSECUTIVO, BODEGA, FECHA) VALUES ('01', ?, "
                  "?, 1, ?)",
                  {doc, number, fecha});
    }
    // A null QVariant for subtotal stores a line without value; the header must already exist,
    // since the refused INSERT in a later step shows that an orphan line is turned away.
    void line(const char* doc, int number, int linea, int producto, double cantidad,
              const QVariant& subtotal) {
        s.execute(
            "INSERT INTO MOVIMIENTODETALLE (EMPRESA, DOCUMENTO, CONSECUTIVO, LINEA, PRODUCTO, CANTIDAD, "
            "SUBTOTAL, BODEGA) VALUES ('01', ?, ?, ?, ?, ?, ?, 1)",
            {doc, number, linea, producto, cantidad, subtotal});
    }
    // A write the key between lines and headers must refuse.
    void refused(const char* sql) {
        // Passes only when the write raises a DbError whose engine text names the line-to-header
        // key; an accepted write, or a refusal by some other constraint, fails the test.
        try {
            s.execute(sql);
            ADD_FAILURE() << "accepted: " << sql;
        } catch (const db::DbError& e) {
            EXPECT_TRUE(e.engineText().contains("FK_MOVIMIENTODETALLE_MOVIMIENTO"))
                << sql << "\n"
                << e.engineText().toStdString();
        }
    }

    // Every total as stored, for the steps that must leave them exactly as they were.
    std::vector<std::string> stored() {
        // Seventeen significant digits print each double exactly, so two snapshots compare equal
        // only if no stored total moved at all, not just by a rounding.
        std::vector<std::string> out;
        // Sorting by company, item, period and date lines two snapshots up row by row.
        for (const db::Row& r : s.all("SELECT EMPRESA, PRODUCTO, PERIODO, FECHA, CANTIDAD, VALOR FROM "
                                      "ENTRADASPRODUCTO ORDER BY 1, 2, 3, 4"))
            out.push_back(QStringLiteral("%1 %2 %3 %4: %5 %6")
                              .arg(r.at(0).toString(), r.at(1).toString(), r.at(2).toString(),
                                   r.at(3).toDateTime().toString(Qt::ISODate),
                                   QString::number(r.at(4).toDouble(), 'g', 17),
                                   QString::number(r.at(5).toDouble(), 'g', 17))
                              .toStdString());
        return out;
    }

    // Every item and a spread of dates: month starts, inside a month, either side of a time of day.
    void expectSameAsTheLines(const std::string& step) {
        // The reference counts only rows with positive quantity dated strictly before the moment,
        // so zero lines, issues and rows without a date never count; quantity must match within
        // 1e-9 and value within 1e-6.
        movements::EntryTotals totals(s);
        const QDateTime dates[] = {at(2025, 11, 20),    at(2025, 12, 31),    at(2026, 1, 1),
                                   at(2026, 1, 15),     at(2026, 1, 20, 10), at(2026, 1, 20, 10, 30),
                                   at(2026, 1, 20, 11), at(2026, 2, 1),      at(2026, 2, 6),
                                   at(2026, 3, 1),      at(2027, 1, 1)};
        for (int producto : {5, 6}) {
            for (const QDateTime& when : dates) {
                const auto r = s.first("SELECT SUM(CANTIDAD), SUM(SUBTOTAL) FROM MOVIMIENTOGENERALBODEGA "
                                       "WHERE EMPRESA = '01' AND FECHA < ? AND PRODUCTO = ? AND CANTIDAD > 0",
                                       {when, producto});
                const movements::Entries e = totals.before(QStringLiteral("01"), producto, when);
                const std::string where = step + ", item " + std::to_string(producto) + ", before " +
                                          when.toString(Qt::ISODate).toStdString();
                EXPECT_NEAR(r->at(0).toDouble(), e.quantity, 1e-9) << where;
                EXPECT_NEAR(r->at(1).toDouble(), e.value, 1e-6) << where;
            }
        }
    }
};

// The steps build on one another in the order listed, each in its own transaction, and the totals
// are compared only after the commit.
TEST_P(EntryTotalsTest, FollowTheLinesThroughEveryChangeOfLinesAndHeaders) {
    struct Step {
        const char* what;
        std::function<void(db::Session&)> run;
        bool sameTotals = false; // the document keeps its lines and its date: nothing to move
    };
    const std::vector<Step> steps = {
        {"entries, issues, a zero line and a line without value",
         [this](db::Session&) {
             // After this step, item 5 before at(2026, 1, 20, 10, 30) counts EA 1 (10, 800) and EA
             // 4 (2, 150): the zero line, the issue, the header dated exactly at that moment and
             // the undated EA 3 are all left out.
             header("EA", 1, at(2026, 1, 10));
             line("EA", 1, 1, 5, 10, 800);
             line("EA", 1, 2, 6, 3, QVariant());
             line("EA", 1, 3, 5, 0, 0);
             header("EA", 2, at(2026, 1, 20, 10, 30)); // a header with a time of day
             line("EA", 2, 1, 5, 4, 420);
             header("SA", 1, at(2026, 2, 5));
             line("SA", 1, 1, 5, -3, 240);
             header("EA", 4, at(2025, 11, 20)); // the year before
             line("EA", 4, 1, 5, 2, 150);
             line("EA", 4, 2, 6, 1, 70);
             header("EA", 3, QVariant()); // no date: never before anything
             line("EA", 3, 1, 5, 7, 700);
         }},
        {"a line's quantity, value and item changed",
         [](db::Session& s) {
             // The second update moves EA 2's 4 units and 420 from item 5 to item 6, so both
             // items' totals shift at once.
             s.execute("UPDATE MOVIMIENTODETALLE SET CANTIDAD = 12, SUBTOTAL = 990 WHERE DOCUMENTO = 'EA' "
                       "AND CONSECUTIVO = 1 AND LINEA = 1");
             s.execute(
                 "UPDATE MOVIMIENTODETALLE SET PRODUCTO = 6 WHERE DOCUMENTO = 'EA' AND CONSECUTIVO = 2");
         }},
        {"an entry turned into an issue and back",
         [](db::Session& s) {
             s.execute(
                 "UPDATE MOVIMIENTODETALLE SET CANTIDAD = -2 WHERE DOCUMENTO = 'EA' AND CONSECUTIVO = 1 "
                 "AND LINEA = 2");
             s.execute(
                 "UPDATE MOVIMIENTODETALLE SET CANTIDAD = 5 WHERE DOCUMENTO = 'SA' AND CONSECUTIVO = 1");
         }},
        {"headers re-dated across months, to no date and back",
         [](db::Session& s) {
             // EA 1 moves to exactly 2026-02-01, which the strict comparison excludes at that
             // checkpoint but counts by 2026-02-06; EA 2 loses its date and drops out everywhere,
             // and the undated EA 3 gains one equal to a checkpoint.
             s.execute("UPDATE MOVIMIENTO SET FECHA = ? WHERE DOCUMENTO = 'EA' AND CONSECUTIVO = 1",
                       {at(2026, 2, 1)});
             s.execute("UPDATE MOVIMIENTO SET FECHA = NULL WHERE DOCUMENTO = 'EA' AND CONSECUTIVO = 2");
             s.execute("UPDATE MOVIMIENTO SET FECHA = ? WHERE DOCUMENTO = 'EA' AND CONSECUTIVO = 3",
                       {at(2026, 1, 20, 10)});
         }},
        {"renumbered, header first",
         [](db::Session& s) {
             // Only the number changes while date and lines stay, so this step is flagged to leave
             // every stored total identical.
             s.execute("UPDATE MOVIMIENTO SET CONSECUTIVO = 11 WHERE DOCUMENTO = 'EA' AND CONSECUTIVO = 1");
             // What a writer that carried the lines itself still does: the key has already moved them.
             s.execute(
                 "UPDATE MOVIMIENTODETALLE SET CONSECUTIVO = 11 WHERE DOCUMENTO = 'EA' AND CONSECUTIVO = 1");
         },
         true},
        {"lines renumbered before their header are refused; the header carries them",
         [this](db::Session& s) {
             // No header numbered 13 exists yet, so moving the lines first is refused; renumbering
             // the header then takes them along.
             refused(
                 "UPDATE MOVIMIENTODETALLE SET CONSECUTIVO = 13 WHERE DOCUMENTO = 'EA' AND CONSECUTIVO = 3");
             s.execute("UPDATE MOVIMIENTO SET CONSECUTIVO = 13 WHERE DOCUMENTO = 'EA' AND CONSECUTIVO = 3");
         },
         true},
        {"renumbered and re-dated at once, into another month",
         [](db::Session& s) {
             // SA 1, an entry of 5 since the earlier step, changes number and moves from February
             // back to 20 January in one statement, so its entry has to move between months.
             s.execute("UPDATE MOVIMIENTO SET CONSECUTIVO = 7, FECHA = ? WHERE DOCUMENTO = 'SA' AND "
                       "CONSECUTIVO = 1",
                       {at(2026, 1, 20, 11)});
         }},
        {"a line moved to another existing document",
         [](db::Session& s) {
             s.execute("UPDATE MOVIMIENTODETALLE SET CONSECUTIVO = 11, LINEA = 9 WHERE DOCUMENTO = 'EA' AND "
                       "CONSECUTIVO = 2 AND LINEA = 1");
         }},
        {"a line deleted; a header with lines and a line without its header are refused",
         [this](db::Session& s) {
             // Header EA 20 does not exist yet, so the orphan insert is refused along with
             // deleting EA 13 while it still has lines.
             s.execute(
                 "DELETE FROM MOVIMIENTODETALLE WHERE DOCUMENTO = 'EA' AND CONSECUTIVO = 11 AND LINEA = 1");
             refused("DELETE FROM MOVIMIENTO WHERE DOCUMENTO = 'EA' AND CONSECUTIVO = 13");
             refused("INSERT INTO MOVIMIENTODETALLE (EMPRESA, DOCUMENTO, CONSECUTIVO, LINEA, PRODUCTO, "
                     "CANTIDAD, SUBTOTAL, BODEGA) VALUES ('01', 'EA', 20, 1, 5, 6, 600, 1)");
         }},
        {"a document deleted lines first, a header written before its lines",
         [this](db::Session& s) {
             // Lines go before their header because a header with lines cannot be deleted, and the
             // new header is written before its line for the same key.
             s.execute("DELETE FROM MOVIMIENTODETALLE WHERE DOCUMENTO = 'EA' AND CONSECUTIVO = 13");
             s.execute("DELETE FROM MOVIMIENTO WHERE DOCUMENTO = 'EA' AND CONSECUTIVO = 13");
             header("EA", 20, at(2026, 1, 15));
             line("EA", 20, 1, 5, 6, 600);
         }},
        {"fractions added and taken out again",
         [this](db::Session& s) {
             // Three thirds are added and removed within one transaction; the totals must come
             // back to nothing, which the check on emptied rows at the end confirms.
             header("EA", 21, at(2025, 6, 1));
             for (int i = 1; i <= 3; ++i)
                 line("EA", 21, i, 6, 10.0 / 3.0, 1000.0 / 3.0);
             s.execute("DELETE FROM MOVIMIENTODETALLE WHERE DOCUMENTO = 'EA' AND CONSECUTIVO = 21");
         }},
    };
    // The snapshot is taken before the transaction opens, so a flagged step is compared against
    // the committed state of the previous step.
    for (const Step& step : steps) {
        const auto before = stored();
        db::Transaction t(s);
        step.run(s);
        t.commit();
        expectSameAsTheLines(step.what);
        if (step.sameTotals) {
            EXPECT_EQ(before, stored()) << step.what;
        }
    }
    // Nothing was left behind by a renumbering: every line is under a header.
    EXPECT_EQ(s.scalar("SELECT COUNT(*) FROM MOVIMIENTODETALLE").toInt(),
              s.scalar("SELECT COUNT(*) FROM MOVIMIENTOGENERALBODEGA").toInt());
    // Emptied totals are gone, not left as remainders; the year keeps what is left in it.
    EXPECT_EQ(0, s.scalar("SELECT COUNT(*) FROM ENTRADASPRODUCTO WHERE PERIODO <> 'A' AND FECHA < ?",
                          {at(2025, 11, 1)})
                     .toInt());
    // The 2025 yearly total keeps EA 4's 2 units of item 5 and 1 of item 6, giving 3, while the
    // thirds of EA 21 added and removed in June leave no remainder.
    EXPECT_NEAR(3,
                s.scalar("SELECT SUM(CANTIDAD) FROM ENTRADASPRODUCTO WHERE PERIODO = 'A' AND FECHA = ?",
                         {at(2025, 1, 1)})
                    .toDouble(),
                1e-9);
}

// Runs every test twice, false named EngineOrder and true named CascadeBeforeTheTotals, so
// failures show which trigger order broke.
INSTANTIATE_TEST_SUITE_P(CascadeOrder, EntryTotalsTest, ::testing::Bool(), [](const auto& info) {
    return std::string(info.param ? "CascadeBeforeTheTotals" : "EngineOrder");
});

// Takes the version just before the script whose name contains entry_totals; if several match, the
// last one listed wins, and the assertion stops the test when none exists.
TEST(EntryTotalsUpgrade, AnOlderDatabaseGetsTheTotalsOfItsHistory) {
    int withoutTotals = 0;
    for (const db::SchemaScript& script : schema::inventoryScripts())
        if (script.name.contains(QLatin1String("entry_totals"))) withoutTotals = script.version - 1;
    ASSERT_GT(withoutTotals, 0);
    // The database is built at that older version, so the history below is written without any
    // totals and the upgrade must compute them from it.
    test::TestDatabase tdb(withoutTotals);
    db::Session& s = tdb.session();
    s.execute("INSERT INTO MOVIMIENTO (EMPRESA, DOCUMENTO, CONSECUTIVO, BODEGA, FECHA) VALUES ('01', 'EA', "
              "1, 1, ?)",
              {at(2026, 3, 4)});
    s.execute("INSERT INTO MOVIMIENTODETALLE (EMPRESA, DOCUMENTO, CONSECUTIVO, LINEA, PRODUCTO, CANTIDAD, "
              "SUBTOTAL, "
              "BODEGA) VALUES ('01', 'EA', 1, 1, 5, 8, 640, 1)");
    // This -2 line is an issue, so only the first line's 8 units and 640 should appear in the
    // entry totals.
    s.execute("INSERT INTO MOVIMIENTODETALLE (EMPRESA, DOCUMENTO, CONSECUTIVO, LINEA, PRODUCTO, CANTIDAD, "
              "SUBTOTAL, "
              "BODEGA) VALUES ('01', 'EA', 1, 2, 5, -2, 160, 1)");
    schema::inventoryUpgrader().upgrade(s);

    movements::EntryTotals totals(s);
    // The header is dated at midnight on 2026-03-04, so it counts before 2026-03-05 but not before
    // that same midnight, since the comparison is strict.
    const movements::Entries later = totals.before(QStringLiteral("01"), 5, at(2026, 3, 5));
    EXPECT_DOUBLE_EQ(8, later.quantity);
    EXPECT_DOUBLE_EQ(640, later.value);
    EXPECT_DOUBLE_EQ(0, totals.before(QStringLiteral("01"), 5, at(2026, 3, 4)).quantity);
}

} // namespace
