// The exchange between an inventory database and the exchange database: whole documents skipped and
// listed, tables compared before anything is written, one transaction per operation on the database
// written, deletes in the right order and on the right database, items updated only when number and
// code both match.

#include "movements/MovementExchange.h"
#include "movements/StockPeriods.h"
#include "platform/db/DbError.h"
#include "platform/db/Refusal.h"
#include "schema/ExchangeSchema.h"
#include "support/TestDatabase.h"
#include "support/TestExchange.h"

#include <gtest/gtest.h>

namespace {

using movements::ExchangeRange;
using movements::MovementExchange;

// Counts the rows of whatever follows FROM, so the argument is a table name, optionally with a
// WHERE clause; "ORDENCOMPRADETALLE WHERE CONSECUTIVO = 50" counts only the detail lines of order
// 50.
int rows(db::Session& s, const QString& sql, const db::Params& p = {}) {
    return s.scalar("SELECT COUNT(*) FROM " + sql, p).toInt();
}

// Flattens each result row into one string: its values are trimmed and joined by single spaces, so
// a row with EMPRESA '01' and CONSECUTIVO 10 reads "01 10". Trimming lets padded text columns
// compare equal to the short literals the tests expect.
QStringList keys(db::Session& s, const QString& sql) {
    QStringList out;
    for (const auto& r : s.all(sql)) {
        QStringList parts;
        for (const QVariant& v : r.values())
            parts << v.toString().trimmed();
        out << parts.join(' ');
    }
    return out;
}

// Inserts a product that is always in group '01', subgroup 1 and unit 'UN', with the reference
// "REF " plus its name. Tests read the reference back to tell whether an item came from the
// exchange. promedio defaults to 0.
void item(db::Session& s, int producto, const QString& codigo, const QString& nombre, double precio,
          double promedio = 0) {
    s.execute(
        "INSERT INTO PRODUCTOS (CODIGO, GRUPO, SUBGRUPO, PRODUCTO, REFERENCIA, NOMBRE, UNIDAD, VALORUNIDAD, "
        "VALORPROMEDIO) VALUES (?, '01', 1, ?, ?, ?, 'UN', ?, ?)",
        {codigo, producto, "REF " + nombre, nombre, precio, promedio});
}

// Inserts a purchase order with fixed SUBTOTAL 100 and NETO 116, plus `lines` detail lines for
// product 1 whose quantity is the line number times 10; lines = 2 gives quantities 10 and 20. The
// default supplier 900 is one that masters() creates.
void order(db::Session& s, const QString& empresa, int numero, int lines, double proveedor = 900) {
    s.execute("INSERT INTO ORDENCOMPRA (EMPRESA, CONSECUTIVO, PROVEEDOR, SUBTOTAL, NETO) VALUES (?, ?, ?, "
              "100, 116)",
              {empresa, numero, proveedor});
    for (int l = 1; l <= lines; ++l)
        s.execute("INSERT INTO ORDENCOMPRADETALLE (EMPRESA, CONSECUTIVO, LINEA, PRODUCTO, CANTIDAD) "
                  "VALUES (?, ?, ?, 1, ?)",
                  {empresa, numero, l, l * 10});
}

// Inserts a movement header dated 2025-03-01 with status 'C' in warehouse 1, plus `lines` detail
// lines for product 1. Each line's quantity is its line number and its subtotal is 50, so 2 lines
// give quantities 1 and 2, that is 3 units for 100.
void document(db::Session& s, const QString& empresa, const QString& tipo, int numero, int lines) {
    s.execute("INSERT INTO MOVIMIENTO (EMPRESA, DOCUMENTO, CONSECUTIVO, BODEGA, FECHA, STATUS) "
              "VALUES (?, ?, ?, 1, '2025-03-01', 'C')",
              {empresa, tipo, numero});
    for (int l = 1; l <= lines; ++l)
        s.execute(
            "INSERT INTO MOVIMIENTODETALLE (EMPRESA, DOCUMENTO, CONSECUTIVO, LINEA, PRODUCTO, CANTIDAD, "
            "SUBTOTAL, BODEGA) VALUES (?, ?, ?, ?, 1, ?, 50, 1)",
            {empresa, tipo, numero, l, l});
}

// Creates the group and subgroup that item() uses, and the two suppliers 900 and 901.
void masters(db::Session& s) {
    s.execute("INSERT INTO GRUPOS (GRUPO, NOMBRE) VALUES ('01', 'FERRETERIA')");
    s.execute("INSERT INTO SUBGRUPOS (SUBGRUPO, NOMBRE) VALUES (1, 'TORNILLOS')");
    s.execute("INSERT INTO PROVEEDORES (NIT, NOMBRE) VALUES (900, 'PROVEEDOR UNO')");
    s.execute("INSERT INTO PROVEEDORES (NIT, NOMBRE) VALUES (901, 'PROVEEDOR DOS')");
}

// Holds two inventory databases, office and branch, and one exchange database. The session
// references are initialised from the members declared above them, so these three must stay
// declared before o, b and x.
class Exchange : public ::testing::Test {
  protected:
    test::TestDatabase office;
    test::TestDatabase branch;
    test::TestExchange exchange;
    db::Session& o = office.session();
    db::Session& b = branch.session();
    db::Session& x = exchange.session();
};

TEST_F(Exchange, SendingOrdersLeavesExactlyTheRangeWithEveryMasterRow) {
    masters(o);
    item(o, 1, "01-1-1", "TORNILLO", 100);
    item(o, 2, "01-1-2", "TUERCA", 50);
    for (int n = 9; n <= 13; ++n)
        order(o, "01", n, 2);
    order(o, "02", 11, 1);
    // What an earlier sending left there goes.
    order(x, "01", 50, 3);
    item(x, 77, "99-9-77", "VIEJO", 1);

    MovementExchange exchanger(o, x);
    const auto result = exchanger.sendOrders(ExchangeRange::parse("01", "10", "12"));

    EXPECT_EQ(QStringList({"01 10", "01 11", "01 12"}),
              keys(x, "SELECT EMPRESA, CONSECUTIVO FROM ORDENCOMPRA ORDER BY 1, 2"));
    EXPECT_EQ(6, rows(x, "ORDENCOMPRADETALLE"));
    EXPECT_EQ(0, rows(x, "ORDENCOMPRADETALLE WHERE CONSECUTIVO = 50 OR EMPRESA = '02'"));
    // Only the office's items 1 and 2 remain in the exchange; item 77 from the earlier sending is
    // gone.
    EXPECT_EQ(QStringList({"1", "2"}), keys(x, "SELECT PRODUCTO FROM PRODUCTOS ORDER BY 1"));
    EXPECT_EQ(2, rows(x, "PROVEEDORES"));
    EXPECT_EQ(1, rows(x, "GRUPOS"));
    EXPECT_EQ(1, rows(x, "SUBGRUPOS"));
    // This is an ASSERT because the lines below dereference what count() returns.
    ASSERT_NE(nullptr, result.count("ORDENCOMPRA"));
    EXPECT_EQ(3, result.count("ORDENCOMPRA")->copied);
    EXPECT_EQ(6, result.count("ORDENCOMPRADETALLE")->copied);
    EXPECT_EQ(2, result.count("PRODUCTOS")->copied);
    // Columns travel by name, untouched.
    EXPECT_EQ(116.0, x.scalar("SELECT NETO FROM ORDENCOMPRA WHERE CONSECUTIVO = 11").toDouble());
}

// The exchange offers items 1, 2, 3 and 5. Item 1 matches the branch in number and code, so it is
// updated. Item 2 has another code in the branch. Item 3 is new there. Item 5 carries code 01-1-4,
// which the branch already holds as item 4. The expected counts are 1 copied and 3 skipped for
// four items, with 1 updated. So the updated item is counted among the skipped ones.
TEST_F(Exchange, ReceivingOrdersUpdatesOnlyItemsWhoseNumberAndCodeMatchAndSkipsWholeOrders) {
    masters(x);
    item(x, 1, "01-1-1", "TORNILLO NUEVO", 120);
    item(x, 2, "01-1-2", "TUERCA", 50);
    item(x, 3, "01-1-3", "ARANDELA", 10);
    item(x, 5, "01-1-4", "CHAZO", 5);
    order(x, "01", 10, 2);
    order(x, "01", 11, 2);
    order(x, "01", 13, 1);
    // The branch knows item 1 (same code), item 2 under another code, and code 01-1-4 as item 4.
    item(b, 1, "01-1-1", "TORNILLO", 100, 77);
    b.execute("UPDATE PRODUCTOS SET CUENTACONTABLE = '1435' WHERE PRODUCTO = 1");
    item(b, 2, "02-2-2", "OTRA COSA", 9);
    item(b, 4, "01-1-4", "CHAZO LOCAL", 6);
    order(b, "01", 11, 1);
    b.execute("INSERT INTO PROVEEDORES (NIT, NOMBRE) VALUES (900, 'NOMBRE LOCAL')");

    MovementExchange exchanger(b, x);
    const auto result = exchanger.receiveOrders(ExchangeRange::parse("01", "10", "12"));

    const auto one =
        b.first("SELECT REFERENCIA, NOMBRE, VALORUNIDAD, VALORPROMEDIO, CUENTACONTABLE FROM PRODUCTOS "
                "WHERE PRODUCTO = 1");
    // Name, reference and price come from the exchange. VALORPROMEDIO (77) and CUENTACONTABLE stay
    // as the branch had them.
    EXPECT_EQ("REF TORNILLO NUEVO", one->text("REFERENCIA"));
    EXPECT_EQ("TORNILLO NUEVO", one->text("NOMBRE"));
    EXPECT_EQ(120.0, one->number("VALORUNIDAD"));
    EXPECT_EQ(77.0, one->number("VALORPROMEDIO"));
    EXPECT_EQ("1435", one->text("CUENTACONTABLE"));
    EXPECT_EQ("OTRA COSA", b.scalar("SELECT NOMBRE FROM PRODUCTOS WHERE PRODUCTO = 2").toString());
    EXPECT_EQ("ARANDELA", b.scalar("SELECT NOMBRE FROM PRODUCTOS WHERE PRODUCTO = 3").toString());
    // Item 5 is not inserted, since the branch already uses its code for item 4.
    EXPECT_EQ(0, rows(b, "PRODUCTOS WHERE PRODUCTO = 5"));
    // The unchanged items are listed in item-number order, 2 before 5, each entry starting with
    // "Producto <number>:".
    ASSERT_EQ(2, result.unchangedItems.size());
    EXPECT_TRUE(result.unchangedItems[0].startsWith("Producto 2:"));
    EXPECT_TRUE(result.unchangedItems[1].startsWith("Producto 5:"));
    const auto* items = result.count("PRODUCTOS");
    EXPECT_EQ(1, items->copied);
    EXPECT_EQ(3, items->skipped);
    EXPECT_EQ(1, items->updated);
    // Existing master rows stay as they are; missing ones are added.
    EXPECT_EQ("NOMBRE LOCAL", b.scalar("SELECT NOMBRE FROM PROVEEDORES WHERE NIT = 900").toString());
    EXPECT_EQ(1, result.count("PROVEEDORES")->skipped);
    EXPECT_EQ(1, result.count("PROVEEDORES")->copied);
    // Order 11 is there already: skipped with all its lines; 13 is outside the range.
    EXPECT_EQ(QStringList({"ORDENCOMPRA 01 11"}), result.skippedDocuments);
    EXPECT_EQ(1, rows(b, "ORDENCOMPRADETALLE WHERE CONSECUTIVO = 11"));
    EXPECT_EQ(2, rows(b, "ORDENCOMPRADETALLE WHERE CONSECUTIVO = 10"));
    EXPECT_EQ(0, rows(b, "ORDENCOMPRA WHERE CONSECUTIVO = 13"));
    EXPECT_EQ(2, result.count("ORDENCOMPRADETALLE")->skipped);
}

// The branch holds EA 5 (2 lines), EA 6, SA 5 and EA 8 for company 01, and EA 5 for company 02.
// The range 01 / 5..7 / EA selects only EA 5 and EA 6, which is 2 headers and 3 lines.
TEST_F(Exchange, MovementsTravelWholeOnceAndClearingLeavesNothingToReceive) {
    document(b, "01", "EA", 5, 2);
    document(b, "01", "EA", 6, 1);
    document(b, "01", "SA", 5, 1);
    document(b, "01", "EA", 8, 1);
    document(b, "02", "EA", 5, 1);
    MovementExchange send(b, x);
    const auto range = ExchangeRange::parse("01", "5", "7", "EA");
    const auto first = send.sendMovements(range);
    EXPECT_EQ(2, first.count("MOVIMIENTO")->copied);
    EXPECT_EQ(3, first.count("MOVIMIENTODETALLE")->copied);
    EXPECT_EQ(QStringList({"01 EA 5", "01 EA 6"}),
              keys(x, "SELECT EMPRESA, DOCUMENTO, CONSECUTIVO FROM MOVIMIENTO ORDER BY 3"));

    // The same range again adds nothing, and says what it left out.
    const auto second = send.sendMovements(range);
    EXPECT_EQ(0, second.count("MOVIMIENTO")->copied);
    EXPECT_EQ(0, second.count("MOVIMIENTODETALLE")->copied);
    EXPECT_EQ(QStringList({"MOVIMIENTO 01 EA 5", "MOVIMIENTO 01 EA 6"}), second.skippedDocuments);
    EXPECT_EQ(3, rows(x, "MOVIMIENTODETALLE"));

    // Head office receives every type of the range; a document it has keeps its own lines.
    send.sendMovements(ExchangeRange::parse("01", "5", "7", "SA"));
    document(o, "01", "EA", 6, 3);
    movements::StockPeriods(o).close(QDate(2025, 3, 31), QStringLiteral("01"));
    MovementExchange receive(o, x);
    const auto received = receive.receiveMovements(ExchangeRange::parse("01", "1", "10"));
    EXPECT_EQ(QStringList({"01 EA 5", "01 EA 6", "01 SA 5"}),
              keys(o, "SELECT EMPRESA, DOCUMENTO, CONSECUTIVO FROM MOVIMIENTO ORDER BY 2, 3"));
    // EA 6 already exists in the office, so it is skipped. The office keeps its 3 lines rather
    // than the 1 line in the exchange.
    EXPECT_EQ(QStringList({"MOVIMIENTO 01 EA 6"}), received.skippedDocuments);
    EXPECT_EQ(3, rows(o, "MOVIMIENTODETALLE WHERE DOCUMENTO = 'EA' AND CONSECUTIVO = 6"));
    EXPECT_EQ(2, rows(o, "MOVIMIENTODETALLE WHERE DOCUMENTO = 'EA' AND CONSECUTIVO = 5"));
    EXPECT_EQ("C", o.scalar("SELECT STATUS FROM MOVIMIENTO WHERE DOCUMENTO = 'SA'").toString());
    // The received lines count in the stock at once.
    EXPECT_EQ(
        3.0,
        o.scalar("SELECT SUM(CANTIDAD) FROM MOVIMIENTODETALLE WHERE DOCUMENTO = 'EA' AND CONSECUTIVO = 5")
            .toDouble());

    // They carry their header's date into the entry totals and the closed March, as lines written one
    // by one would: EA 6 here (6 for 150), EA 5 and SA 5 received (3 for 100, 1 for 50).
    EXPECT_EQ(0, rows(o, "MOVIMIENTODETALLE WHERE FECHAMOVIMIENTO IS DISTINCT FROM '2025-03-01'"));
    // Product 1 ends with 10 units for 300: 6 for 150 from the office's own EA 6, 3 for 100 from
    // EA 5 and 1 for 50 from SA 5. Each of the three ENTRADASPRODUCTO period rows shows that same
    // total.
    EXPECT_EQ(QStringList({"A 10 300", "F 10 300", "M 10 300"}),
              keys(o, "SELECT PERIODO, CANTIDAD, VALOR FROM ENTRADASPRODUCTO WHERE PRODUCTO = 1 ORDER BY 1"));
    // verify() finds nothing to report, and the balance closed at 2025-03-31 already includes the
    // 10 received units.
    EXPECT_TRUE(movements::StockPeriods(o).verify(QStringLiteral("01")).empty());
    EXPECT_EQ(10.0,
              o.scalar("SELECT SUM(CANTIDAD) FROM SALDOSPERIODO WHERE FECHA = '2025-03-31'").toDouble());

    // "Borrar" deletes lines before headers (a key between them would refuse the other order), then
    // there is nothing to receive.
    x.execute("ALTER TABLE MOVIMIENTODETALLE ADD CONSTRAINT FK_PRUEBA FOREIGN KEY (EMPRESA, DOCUMENTO, "
              "CONSECUTIVO) "
              "REFERENCES MOVIMIENTO (EMPRESA, DOCUMENTO, CONSECUTIVO)");
    // The pending deletes come lines first: 4 detail rows (EA 5, EA 6, SA 5) and then 3 headers.
    // deleteQuestion() words those counts for the user.
    const auto pending = MovementExchange::movementsToDelete(x);
    ASSERT_EQ(2u, pending.size());
    EXPECT_EQ("MOVIMIENTODETALLE", pending[0].table);
    EXPECT_EQ(4, pending[0].rows);
    EXPECT_TRUE(MovementExchange::deleteQuestion(pending).contains("MOVIMIENTO: 3 registros"));
    // clearMovements returns the deleted counts in the same order. It succeeds even with the
    // foreign key added above, which shows that lines are deleted before headers.
    const auto deleted = MovementExchange::clearMovements(x);
    EXPECT_EQ(4, deleted[0].rows);
    EXPECT_EQ(0, rows(x, "MOVIMIENTO"));
    // A brand-new inventory that receives from the cleared exchange gets no documents.
    test::TestDatabase fresh;
    MovementExchange again(fresh.session(), x);
    const auto nothing = again.receiveMovements(ExchangeRange::parse("01", "1", "10"));
    EXPECT_EQ(0, nothing.count("MOVIMIENTO")->copied);
    EXPECT_EQ(0, rows(fresh.session(), "MOVIMIENTO"));
}

// The MovementExchange constructor must refuse four things with a db::Refusal: the inventory's own
// session, a second attachment to the same file, another inventory, and a database that has a
// MOVIMIENTO table but is not marked as an exchange.
TEST_F(Exchange, TheLocalDatabaseOrOneNotMarkedAsExchangeIsRefusedFirst) {
    document(x, "01", "EA", 1, 1);
    auto sameFile = office.attachAnother();
    test::TestExchange unmarked(0);
    unmarked.session().execute("CREATE TABLE MOVIMIENTO (EMPRESA CHAR(5))");
    struct Case {
        const char* what;
        db::Session* exchange;
        const char* says;
    } cases[] = {
        {"the same attachment", &o, "es la misma base de datos de inventarios"},
        {"the same file", sameFile.get(), "es la misma base de datos de inventarios"},
        {"another inventory", &b, "es una base de datos de inventarios"},
        {"unmarked", &unmarked.session(), "no es una base de datos de intercambio"},
    };
    for (const Case& c : cases) {
        try {
            MovementExchange bad(o, *c.exchange);
            ADD_FAILURE() << c.what << " was taken for an exchange";
        } catch (const db::Refusal& r) {
            EXPECT_TRUE(r.text().contains(c.says)) << c.what << ": " << r.text().toStdString();
        }
    }
    // No refused construction wrote anything. The office is still empty and the exchange keeps its
    // one document.
    EXPECT_EQ(0, rows(o, "MOVIMIENTO"));
    EXPECT_EQ(1, rows(x, "MOVIMIENTO"));
    // "Borrar" on an inventory deletes nothing.
    document(b, "01", "EA", 1, 1);
    // clearMovements on an inventory throws before deleting anything, so the branch keeps its
    // line.
    EXPECT_THROW(MovementExchange::clearMovements(b), db::Refusal);
    EXPECT_EQ(1, rows(b, "MOVIMIENTODETALLE"));
}

// Both bounds must be whole numbers after trimming, and the first may not exceed the last. Equal
// bounds are accepted. Text carrying a SQL statement fails the number check like any other
// non-integer, and so does an empty bound.
TEST(ExchangeRanges, AreWholeNumbersFirstNotAboveLast) {
    struct Case {
        const char* desde;
        const char* hasta;
        const char* refusal; // nullptr: accepted
    } cases[] = {
        {" 7 ", "9", nullptr},
        {"3", "3", nullptr},
        {"1.5", "9", "El Número Inicial debe ser un número entero"},
        {"1; DELETE FROM MOVIMIENTO", "9", "El Número Inicial debe ser un número entero"},
        {"", "9", "El Número Inicial debe ser un número entero"},
        {"1", "x", "El Número Final debe ser un número entero"},
        {"5", "3", "El Número Inicial (5) es mayor que el Número Final (3)"},
    };
    for (const Case& c : cases) {
        try {
            const auto r = ExchangeRange::parse("01", c.desde, c.hasta);
            EXPECT_EQ(nullptr, c.refusal) << c.desde;
            // desde holds the trimmed integer, so " 7 " becomes 7.
            EXPECT_EQ(QString(c.desde).trimmed().toInt(), r.desde);
        } catch (const db::Refusal& r) {
            ASSERT_NE(nullptr, c.refusal) << c.desde;
            EXPECT_TRUE(r.text().startsWith(c.refusal)) << r.text().toStdString();
        }
    }
    // An empty company is refused as well.
    EXPECT_THROW(ExchangeRange::parse("", "1", "2"), db::Refusal);
}

// An exchange made from the scripts with one change, to stand for an older or foreign layout.
std::unique_ptr<test::TestExchange> alteredExchange(const QString& from, const QString& to) {
    auto made = std::make_unique<test::TestExchange>(0);
    auto scripts = schema::exchangeScripts();
    // If the expected text is no longer in the first script, the test fails here instead of
    // silently running against an unchanged layout.
    EXPECT_TRUE(scripts.front().text.contains(from));
    scripts.front().text.replace(from, to);
    db::SchemaUpgrader(scripts, schema::kExchangeVersionTable).upgrade(made->session());
    return made;
}

// Each case changes one column in the exchange: a shorter VARCHAR, a removed column, INTEGER
// narrowed to SMALLINT, and DOUBLE PRECISION changed to INTEGER. The sending must be refused with
// a message naming the table and column, and MOVIMIENTO in the destination must stay empty.
TEST_F(Exchange, ANarrowerOrMissingDestinationColumnRefusesBeforeAnythingIsWritten) {
    document(b, "01", "EA", 5, 1);
    struct Case {
        const char* from;
        const char* to;
        const char* says;
    } cases[] = {
        {"OBSERVACIONES           VARCHAR(160)", "OBSERVACIONES VARCHAR(60)",
         "La columna OBSERVACIONES de la tabla MOVIMIENTO es más angosta en el destino"},
        {"FECHAMOVIMIENTO         TIMESTAMP,", "",
         "La columna FECHAMOVIMIENTO de la tabla MOVIMIENTODETALLE no existe en el destino"},
        {"PLAZO                   INTEGER,", "PLAZO SMALLINT,",
         "La columna PLAZO de la tabla MOVIMIENTO es más angosta en el destino"},
        {"FLETE                   DOUBLE PRECISION,", "FLETE INTEGER,",
         "La columna FLETE de la tabla MOVIMIENTO es de otro tipo en el destino"},
    };
    for (const Case& c : cases) {
        // Each case gets a fresh altered exchange, so one case's layout cannot leak into the next.
        auto narrow = alteredExchange(c.from, c.to);
        MovementExchange exchanger(b, narrow->session());
        try {
            exchanger.sendMovements(ExchangeRange::parse("01", "1", "9", "EA"));
            ADD_FAILURE() << c.says;
        } catch (const db::Refusal& r) {
            EXPECT_TRUE(r.text().startsWith(c.says)) << r.text().toStdString();
        }
        EXPECT_EQ(0, rows(narrow->session(), "MOVIMIENTO"));
    }
}

TEST_F(Exchange, AFailureHalfWayChangesNothingOnTheDatabaseWritten) {
    // Sending orders deletes and copies in one transaction: a refused line keeps the earlier sending.
    order(o, "01", 10, 2);
    order(x, "01", 50, 1);
    item(x, 77, "99-9-77", "VIEJO", 1);
    x.execute("CREATE EXCEPTION E_PRUEBA 'linea rechazada'");
    x.execute("CREATE TRIGGER T_PRUEBA FOR ORDENCOMPRADETALLE BEFORE INSERT AS BEGIN "
              "IF (NEW.LINEA = 2) THEN EXCEPTION E_PRUEBA; END");
    MovementExchange send(o, x);
    try {
        send.sendOrders(ExchangeRange::parse("01", "1", "99"));
        ADD_FAILURE() << "the refused line was not reported";
    } catch (const db::DbError& e) {
        // engineText() carries the message raised by the database exception.
        EXPECT_TRUE(e.engineText().contains("linea rechazada")) << e.engineText().toStdString();
    }
    EXPECT_EQ(QStringList({"01 50"}), keys(x, "SELECT EMPRESA, CONSECUTIVO FROM ORDENCOMPRA"));
    EXPECT_EQ(1, rows(x, "PRODUCTOS"));

    // Receiving movements: a refused last line leaves no header behind.
    document(x, "01", "EA", 1, 1);
    document(x, "01", "EA", 2, 2);
    o.execute("CREATE EXCEPTION E_PRUEBA 'linea rechazada'");
    o.execute("CREATE TRIGGER T_PRUEBA FOR MOVIMIENTODETALLE BEFORE INSERT POSITION 10 AS BEGIN "
              "IF (NEW.CONSECUTIVO = 2 AND NEW.LINEA = 2) THEN EXCEPTION E_PRUEBA; END");
    EXPECT_THROW(send.receiveMovements(ExchangeRange::parse("01", "1", "9")), db::DbError);
    EXPECT_EQ(0, rows(o, "MOVIMIENTO"));
    EXPECT_EQ(0, rows(o, "MOVIMIENTODETALLE"));
}

} // namespace
