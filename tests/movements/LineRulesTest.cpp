// The line rules: completion of a line, the balance guard, header totals and the item's average cost.

#include "movements/LineRules.h"
#include "movements/DocumentHeaders.h"
#include "platform/db/DbError.h"
#include "platform/db/Session.h"
#include "support/TestDatabase.h"

#include <QDate>
#include <cmath>
#include <gtest/gtest.h>

namespace {

using movements::HeaderKey;
using movements::LineContext;
using movements::LineOptions;
using movements::LineRefused;
using movements::LineRules;
using movements::MovementLine;

// Builds a completion context for document type "XX" whose kind comes from the one-letter entry
// code, such as "V", "C", "I", "S", "R" or "E". The optional callback then sets whatever else a
// case needs; when none is passed, every other field keeps its default.
LineContext context(const char* entra, const std::function<void(LineContext&)>& more = {}) {
    LineContext c;
    c.type.documento = QStringLiteral("XX");
    c.type.kind = movements::DocumentType::kindOf(QString::fromLatin1(entra));
    if (more) more(c);
    return c;
}

// Every line is for item 5. A negative quantity is an issue, such as a sale or a production issue,
// and a positive one is an entry. The discount is a percentage: 10 on a 1000 subtotal gives a
// discount value of 100.
MovementLine line(double cantidad, double precio, double descuento = 0) {
    MovementLine l;
    l.producto = 5;
    l.cantidad = cantidad;
    l.precioUnidad = precio;
    l.descuento = descuento;
    return l;
}

// Runs LineRules::complete on a copy of each input line with no database involved. The case then
// checks the six fields that complete derives: quantity, unit price, subtotal, VAT value, discount
// value and cost.
TEST(LineCompletion, PricesVatCostAndSubtotals) {
    struct Expect {
        double cantidad, precio, subtotal, valorIva, valorDescuento, costo;
    };
    struct Case {
        const char* name;
        LineContext c;
        MovementLine in;
        LineOptions o;
        Expect e;
    };
    // Returns a context modifier that sets the item's VAT rate and whether the typed price already
    // contains it. With 16 and true, a price of 1160 splits into 1000 net and 160 VAT.
    const auto withVat = [](double vat, bool included) {
        return [=](LineContext& c) {
            c.itemVat = vat;
            c.pricesIncludeVat = included;
        };
    };
    // Sets the quantity and value of the item's earlier entries. The cost is their ratio, so 10
    // units worth 800 give a cost of 80.
    const auto entries = [](double quantity, double value) {
        return [=](LineContext& c) {
            c.entriesQuantity = quantity;
            c.entriesValue = value;
        };
    };
    // Traced examples. A VAT-included sale at 16 gives 1160 / 1.16 = 1000 subtotal and 160 VAT. A
    // VAT-on-top sale at 19 with a 10 discount gives 1000 subtotal, 100 discount and 19% of 900 =
    // 171 VAT. 3 x 10.33 = 30.99 is rounded to 31.0. At a rate of 4000, 2 x 1.5 x 4000 = 12000.
    // Cost from entries is 800 / 10 = 80, while 4 / 10 = 0.4 is below 1 and falls back to the
    // price 250.
    const Case cases[] = {
        {"a sale takes the price of its break",
         context("V", [](LineContext& c) { c.breakPrice = 900; }),
         line(-12, 1000),
         {},
         {-12, 900, 10800, 0, 0, 900}},
        {"a break priced 0 keeps the typed price",
         context("V", [](LineContext& c) { c.breakPrice = 0; }),
         line(-12, 1000),
         {},
         {-12, 1000, 12000, 0, 0, 1000}},
        {"a negative price becomes the item's",
         context("I", [](LineContext& c) { c.itemPrice = 70; }),
         line(2, -1),
         {},
         {2, 70, 140, 0, 0, 70}},
        {"subtotal to one decimal: 3 x 10.33",
         context("I"),
         line(3, 10.33),
         {},
         {3, 10.33, 31.0, 0, 0, 10.33}},
        {"subtotal in local currency at the header's rate",
         context("I", [](LineContext& c) { c.tasa = 4000; }),
         line(2, 1.5),
         {},
         {2, 1.5, 12000, 0, 0, 1.5}},
        {"VAT-included sale at 16",
         context("V", withVat(16, true)),
         line(-1, 1160),
         {},
         {-1, 1160, 1000, 160, 0, 1160}},
        {"VAT-included credit note at 5",
         context("R", withVat(5, true)),
         line(1, 1050),
         {},
         {1, 1050, 1000, 50, 0, 1050}},
        {"VAT-included sale at 2.5",
         context("V", withVat(2.5, true)),
         line(-1, 1025),
         {},
         {-1, 1025, 1000, 25, 0, 1025}},
        {"VAT on top of a discounted sale",
         context("V", withVat(19, false)),
         line(-1, 1000, 10),
         {},
         {-1, 1000, 1000, 171, 100, 1000}},
        {"a sale of an item without VAT carries none",
         context("V"),
         [] {
             // The line arrives with VAT of its own, but the context leaves the item's VAT at its
             // default. Completion must clear both the rate and the value to 0.
             auto l = line(-1, 1000);
             l.iva = 19;
             l.valorIva = 190;
             return l;
         }(),
         {},
         {-1, 1000, 1000, 0, 0, 1000}},
        {"purchase VAT on the subtotal",
         context("C", withVat(19, false)),
         line(10, 100),
         {},
         {10, 100, 1000, 190, 0, 100}},
        {"purchase from a natural person has no VAT",
         context("C",
                 [](LineContext& c) {
                     // The item has 16% VAT, but the supplier is a natural person, so the expected
                     // VAT value is 0 on a 1000 subtotal.
                     c.itemVat = 16;
                     c.naturalPerson = true;
                 }),
         line(10, 100),
         {},
         {10, 100, 1000, 0, 0, 100}},
        {"purchase VAT in local currency",
         context("C",
                 [](LineContext& c) {
                     // At a rate of 2, the subtotal is 10 x 100 x 2 = 2000 and the VAT is 19% of
                     // that, 380. This shows the VAT is taken after the currency conversion.
                     c.itemVat = 19;
                     c.tasa = 2;
                 }),
         line(10, 100),
         {},
         {10, 100, 2000, 380, 0, 100}},
        {"purchase return: amounts stay unsigned",
         context("C", withVat(19, false)),
         line(-10, 100),
         {},
         {-10, 100, 1000, 190, 0, 100}},
        {"purchase with VAT on the discounted subtotal switch",
         context("C", withVat(19, false)),
         line(3, 10.33, 10),
         {.vatWithDiscount = true},
         {3, 10.33, 31.0, 6, 3, 10.33}},
        {"cost from earlier entries",
         context("I", entries(10, 800)),
         line(-2, 95),
         {},
         {-2, 95, 190, 0, 0, 80}},
        {"a cost below 1 is the price",
         context("I", entries(10, 4)),
         line(-2, 250),
         {},
         {-2, 250, 500, 0, 0, 250}},
        {"a purchase invoice costs at its price",
         context("C",
                 [](LineContext& c) {
                     // Document type "FC" keeps the cost at the typed price of 95, although
                     // earlier entries would average to 800 / 10 = 80.
                     c.type.documento = QStringLiteral("FC");
                     c.entriesQuantity = 10;
                     c.entriesValue = 800;
                 }),
         line(1, 95),
         {},
         {1, 95, 95, 0, 0, 95}},
        {"valued production issue at the average of earlier entries",
         context("S", entries(10, 800)),
         line(-3, 120),
         {.valuedIssues = true},
         {-3, 80, 240, 0, 0, 80}},
        {"first valued issue without earlier entries keeps its price",
         context("S"),
         line(-3, 120),
         {.valuedIssues = true},
         {-3, 120, 360, 0, 0, 120}},
        {"production issue without the switch keeps its price",
         context("S", entries(10, 800)),
         line(-3, 120),
         {},
         {-3, 120, 360, 0, 0, 80}},
        {"sub-item documents keep the subtotal they carry, unsigned",
         context("I", [](LineContext& c) { c.type.subItems = true; }),
         [] {
             // The subtotal of -400 does not match 2 x 50. The expected 400 shows that a sub-item
             // document keeps the carried amount and only drops its sign, and that the carried
             // cost of 45 stays too.
             auto l = line(-2, 50);
             l.subtotal = -400;
             l.costo = 45;
             return l;
         }(),
         {},
         {-2, 50, 400, 0, 0, 45}},
    };
    // Each case works on a copy, so the const table is never changed. None of these cases sets
    // confirmConversion, so complete must return an empty message.
    for (const Case& k : cases) {
        MovementLine l = k.in;
        EXPECT_EQ(LineRules::complete(l, k.c, k.o), QString()) << k.name;
        EXPECT_EQ(l.cantidad, k.e.cantidad) << k.name;
        EXPECT_DOUBLE_EQ(l.precioUnidad, k.e.precio) << k.name;
        EXPECT_DOUBLE_EQ(l.subtotal, k.e.subtotal) << k.name;
        EXPECT_DOUBLE_EQ(l.valorIva, k.e.valorIva) << k.name;
        EXPECT_DOUBLE_EQ(l.valorDescuento, k.e.valorDescuento) << k.name;
        EXPECT_DOUBLE_EQ(l.costo, k.e.costo) << k.name;
    }
}

// In this test, the callback answering true returns the same message as the text asserted on the
// complete result below.
TEST(LineCompletion, UnitConversionIsAskedAndAppliedAfterTheAmounts) {
    int asked = 0;
    LineOptions yes;
    // Counts how often a conversion is offered and checks that it goes from the line's unit "UN"
    // to the item's second unit "DO". Returning true accepts the conversion.
    yes.confirmConversion = [&](const QString& from, const QString& to) {
        ++asked;
        EXPECT_EQ(from, QStringLiteral("UN"));
        EXPECT_EQ(to, QStringLiteral("DO"));
        return true;
    };
    // Builds an entry context ("E") whose item has unit "UN" and second unit "DO". The factor and
    // operator letter come from the caller; the messages below show that "D" divides and "M"
    // multiplies.
    const auto units = [](double factor, const char* op) {
        return context("E", [=](LineContext& c) {
            c.unidad = QStringLiteral("UN");
            c.unidadS = QStringLiteral("DO");
            c.conversionFactor = factor;
            c.conversionOperator = QString::fromLatin1(op);
        });
    };

    // Dividing by 12 turns 24 units at 100 into 2 units at 100 x 12 = 1200. The subtotal of 2400
    // was computed from 24 x 100 before the conversion.
    MovementLine l = line(24, 100);
    EXPECT_EQ(LineRules::complete(l, units(12, "D"), yes),
              QStringLiteral("Convertir de UN a DO  Dividir Por 12"));
    EXPECT_EQ(l.cantidad, 2);
    EXPECT_EQ(l.precioUnidad, 1200);
    EXPECT_EQ(l.subtotal, 2400); // computed before the conversion, not again

    // Multiplying by 0.5 turns 2 units at 1250 into 2 x 0.5 = 1 unit at 1250 / 0.5 = 2500. This
    // second accepted conversion brings the count of offers to 2.
    l = line(2, 1250);
    EXPECT_EQ(LineRules::complete(l, units(0.5, "M"), yes),
              QStringLiteral("Convertir de UN a DO  Multiplicar Por 0.5"));
    EXPECT_EQ(l.cantidad, 1);
    EXPECT_EQ(l.precioUnidad, 2500);
    EXPECT_EQ(asked, 2);

    // A factor of 0 cannot convert anything, an answer No keeps the line, an issue is never converted.
    l = line(24, 100);
    // With a factor of 0, complete returns no message and keeps the quantity of 24. The isfinite
    // check shows the price was not divided by zero.
    EXPECT_EQ(LineRules::complete(l, units(0, "D"), yes), QString());
    EXPECT_EQ(l.cantidad, 24);
    EXPECT_TRUE(std::isfinite(l.precioUnidad));
    // Declining the conversion returns an empty message and leaves the quantity at 24.
    LineOptions no;
    no.confirmConversion = [](const QString&, const QString&) { return false; };
    EXPECT_EQ(LineRules::complete(l, units(12, "D"), no), QString());
    EXPECT_EQ(l.cantidad, 24);
    // An issue line with a negative quantity is not offered the conversion at all, so the counter
    // stays at 2.
    l = line(-24, 100);
    EXPECT_EQ(LineRules::complete(l, units(12, "D"), yes), QString());
    EXPECT_EQ(asked, 2);
}

// Documents of one company and warehouse 1, dated 10 March 2026, over a stock history written
// straight into the tables.
class Lines : public ::testing::Test {
  protected:
    // Declaration order matters here: the database must exist before its session is taken, and the
    // session must exist before LineRules binds to it.
    test::TestDatabase tdb;
    db::Session& s = tdb.session();
    LineRules rules{s};

    // Seeds company 01 and two third parties: 800 of type 'C' and 900 of type 'P', which the
    // purchase VAT test tells apart. It also creates the document types used below and item 5 with
    // price 100 and average 80.
    void SetUp() override {
        for (const char* sql : {
                 "INSERT INTO EMPRESAS (EMPRESA, NOMBRE) VALUES ('01', 'UNO')",
                 "INSERT INTO PROVEEDORES (NIT, NOMBRE, TIPOTERCERO) VALUES (800, 'ACEROS S.A.', 'C')",
                 "INSERT INTO PROVEEDORES (NIT, NOMBRE, TIPOTERCERO) VALUES (900, 'PEDRO PEREZ', 'P')",
             })
            s.execute(QString::fromLatin1(sql));
        type("EA", "S", "C");      // purchase receipt
        type("EP", "S", "E");      // production entry
        type("FV", "R", "V");      // sale
        type("SA", "R", "I", "S"); // issue within the warehouse balance
        type("CN", "N", "C");      // purchase that moves no stock by its type
        item(5, 100, 80);
    }

    // The document type's name repeats its code and it never has sub-items. controlaSaldo "S"
    // turns on the balance guard that post enforces.
    void type(const char* code, const char* operador, const char* entra, const char* controlaSaldo = "N") {
        s.execute("INSERT INTO DOCUMENTOS (DOCUMENTO, NOMBRE, OPERADOR, ENTRA, CONTROLASALDO, SUBPRODUCTO) "
                  "VALUES (?, ?, ?, ?, ?, 'N')",
                  {code, code, operador, entra, controlaSaldo});
    }
    // The item's code is "01-1-" followed by the item number, its first unit is always "UN", and
    // unidadS sets the second unit that conversions aim at.
    void item(int producto, double price, double average, double vat = 0, const char* unidadS = "UN") {
        s.execute("INSERT INTO PRODUCTOS (CODIGO, GRUPO, SUBGRUPO, PRODUCTO, UNIDAD, UNIDADS, VALORUNIDAD, "
                  "VALORPROMEDIO, VALORIVA, PRECIOMASIVA) VALUES (?, '01', 1, ?, 'UN', ?, ?, ?, ?, 'N')",
                  {QStringLiteral("01-1-%1").arg(producto), producto, unidadS, price, average, vat});
    }
    // Creates a fresh header through DocumentHeaders::create, so each call gets a new consecutive.
    // It returns the key that post, remove and the lookups need.
    HeaderKey header(const char* code, int bodega = 1, double cliente = 800,
                     QDate fecha = QDate(2026, 3, 10)) {
        const QString doc = QString::fromLatin1(code);
        return {QStringLiteral("01"), doc,
                movements::DocumentHeaders::create(s, {QStringLiteral("01"), doc, bodega, fecha, cliente})};
    }
    // An earlier line written as it stands, without the rules.
    void history(int producto, double cantidad, double subtotal, int bodega = 1, const char* doc = "EA",
                 QDate fecha = QDate(2026, 1, 5)) {
        const HeaderKey h = header(doc, bodega, 800, fecha);
        s.execute(
            "INSERT INTO MOVIMIENTODETALLE (EMPRESA, DOCUMENTO, CONSECUTIVO, LINEA, PRODUCTO, CANTIDAD, "
            "SUBTOTAL, VALORDESCUENTO, BODEGA) VALUES (?, ?, ?, 1, ?, ?, ?, 0, ?)",
            {h.empresa, h.documento, h.consecutivo, producto, cantidad, subtotal, bodega});
    }
    double average(int producto) {
        return s.scalar("SELECT VALORPROMEDIO FROM PRODUCTOS WHERE PRODUCTO = ?", {producto}).toDouble();
    }
    int lineCount(const HeaderKey& h) {
        return s
            .scalar("SELECT COUNT(*) FROM MOVIMIENTODETALLE WHERE EMPRESA = ? AND DOCUMENTO = ? AND "
                    "CONSECUTIVO = ?",
                    {h.empresa, h.documento, h.consecutivo})
            .toInt();
    }
    // The column name is formatted into the SQL text, while the key goes in as bound values. Only
    // fixed column names are passed here.
    QVariant headerValue(const HeaderKey& h, const char* column) {
        return s.scalar(
            QStringLiteral(
                "SELECT %1 FROM MOVIMIENTO WHERE EMPRESA = ? AND DOCUMENTO = ? AND CONSECUTIVO = ?")
                .arg(QString::fromLatin1(column)),
            {h.empresa, h.documento, h.consecutivo});
    }
};

// The breaks for item 5 start at 1, 10 and 50 units and are priced 1000, 900 and 800. A sale of 12
// takes the break at 10, for 900, and a sale of 60 takes the break at 50, for 800, whatever the
// typed price. Item 6 has only a break priced 0, so its typed 1234 stays.
TEST_F(Lines, SalesTakeTheLargestPriceBreakNotAboveTheQuantity) {
    for (const char* sql : {
             "INSERT INTO PRODUCTOSVALORVENTA (PRODUCTO, UNIDAD, CANTIDAD, VALORVENTAMOSTRADOR) VALUES (5, "
             "'A', 1, 1000)",
             "INSERT INTO PRODUCTOSVALORVENTA (PRODUCTO, UNIDAD, CANTIDAD, VALORVENTAMOSTRADOR) VALUES (5, "
             "'B', 10, 900)",
             "INSERT INTO PRODUCTOSVALORVENTA (PRODUCTO, UNIDAD, CANTIDAD, VALORVENTAMOSTRADOR) VALUES (5, "
             "'C', 50, 800)",
             "INSERT INTO PRODUCTOSVALORVENTA (PRODUCTO, UNIDAD, CANTIDAD, VALORVENTAMOSTRADOR) VALUES (6, "
             "'A', 10, 0)",
         })
        s.execute(QString::fromLatin1(sql));
    item(6, 100, 80);
    const HeaderKey sale = header("FV");
    EXPECT_EQ(rules.post(sale, line(-12, 1100), true).line.precioUnidad, 900);
    EXPECT_EQ(rules.post(sale, line(-60, 1100), true).line.precioUnidad, 800);
    MovementLine other = line(-12, 1234);
    other.producto = 6;
    EXPECT_EQ(rules.post(sale, other, true).line.precioUnidad, 1234);
}

// Each case posts one entry and checks the item's stored average and the average returned by post.
// For a purchase, 10 at 80 plus 10 at 100 gives (800 + 1000) / 20 = 90.
TEST_F(Lines, StockAddingDocumentsUpdateTheAverageFromTheAverageBeforeTheLine) {
    struct Case {
        const char* name;
        const char* doc;
        double stock;    // earlier stock of the item
        int stockBodega; // and where it lies
        double cantidad, precio;
        double expected;
    };
    const Case cases[] = {
        // 10 at 80 plus 10 at a net 1000: (80 x 10 + 1000) / 20.
        {"production entry", "EP", 10, 1, 10, 100, 90},
        // The same for a purchase: the average of all entries is not applied on top of itself (95).
        {"purchase", "EA", 10, 1, 10, 100, 90},
        // The warehouse is empty, stock elsewhere does not count: net / quantity.
        {"first entry into an empty warehouse", "EP", 10, 2, 4, 250.25, 250},
        // The real quantity weighs, not a rounded one ((80 x 0.5 + 250) / 2.5 would give 116).
        {"fractional entry into an empty warehouse", "EP", 0, 1, 2.5, 100, 100},
    };
    // Each case takes a fresh item, 21 to 24, so no case sees the stock or average of another.
    int producto = 20;
    for (const Case& k : cases) {
        ++producto;
        item(producto, 100, 80);
        // The earlier stock is written with a value of 800 in the given warehouse. A stock of 0
        // writes nothing, which leaves warehouse 1 empty for the fractional case.
        if (k.stock) history(producto, k.stock, 800, k.stockBodega);
        MovementLine l = line(k.cantidad, k.precio);
        l.producto = producto;
        // The true argument posts a new line, and the result carries the completed line, the
        // header totals and the new average.
        const auto posted = rules.post(header(k.doc), l, true);
        EXPECT_EQ(average(producto), k.expected) << k.name;
        EXPECT_EQ(posted.valorPromedio, k.expected) << k.name;
    }
}

// Posting 10 at 100 over 10 at 80 gives an average of 90. The edit and the delete below must first
// take the line's own contribution back out.
TEST_F(Lines, AnEditedOrDeletedLineGivesBackItsShareOfTheAverage) {
    history(5, 10, 800);
    const HeaderKey entry = header("EP");
    auto posted = rules.post(entry, line(10, 100), true);
    ASSERT_EQ(average(5), 90);

    // Net 1200 instead of 1000: (80 x 10 + 1200) / 20, not (90 x 10 + 1200) / 20 = 105.
    MovementLine edited = posted.line;
    edited.precioUnidad = 120;
    // Passing false rewrites the existing line named by the line's number, instead of adding a new
    // one.
    posted = rules.post(entry, edited, false);
    EXPECT_EQ(average(5), 100);
    // Reposting the unchanged line must keep the average at 100: the line's share is removed and
    // then added again. Only one row must remain.
    posted = rules.post(entry, posted.line, false); // posted again unchanged
    EXPECT_EQ(average(5), 100);
    EXPECT_EQ(lineCount(entry), 1);

    // Deleting the only line restores the average of 80 that the earlier stock alone gives. The
    // returned totals and the stored header subtotal drop to 0.
    const auto totals = rules.remove(entry, posted.line.linea);
    EXPECT_EQ(average(5), 80);
    EXPECT_EQ(totals.subtotal, 0);
    EXPECT_EQ(headerValue(entry, "SUBTOTAL").toDouble(), 0);
    EXPECT_EQ(lineCount(entry), 0);
}

// Item 5 goes back to 80 once the line leaves it. Item 6, with no stock in warehouse 1, takes 1000
// / 10 = 100 even though its stored average was 50.
TEST_F(Lines, AnEditedLineMovingToAnotherItemLeavesTheFirstItemAsBefore) {
    item(6, 100, 50);
    history(5, 10, 800);
    const HeaderKey entry = header("EP");
    auto posted = rules.post(entry, line(10, 100), true);
    ASSERT_EQ(average(5), 90);
    MovementLine moved = posted.line;
    moved.producto = 6; // empty warehouse: net / quantity
    rules.post(entry, moved, false);
    EXPECT_EQ(average(5), 80);
    EXPECT_EQ(average(6), 100);
}

// Item 7 has a second unit of "DO", and the conversion table divides "UN" by 12 for it. The first
// post converts 24 at 100 into 2 at 1200.
TEST_F(Lines, AConvertedLinePostedAgainIsNotConvertedTwice) {
    item(7, 100, 0, 0, "DO");
    s.execute("INSERT INTO UNIDADCONVERSION (CODIGOUNIDAD, CODIGOUNIDADRECIBIR, CANTIDAD, OPERADOR) VALUES "
              "('UN', 'DO', 12, 'D')");
    int asked = 0;
    LineOptions o;
    o.confirmConversion = [&](const QString&, const QString&) {
        ++asked;
        return true;
    };
    const HeaderKey entry = header("EP");
    MovementLine l = line(24, 100);
    l.producto = 7;
    auto posted = rules.post(entry, l, true, o);
    EXPECT_EQ(posted.conversion, QStringLiteral("Convertir de UN a DO  Dividir Por 12"));
    EXPECT_EQ(posted.line.cantidad, 2);
    EXPECT_EQ(posted.line.precioUnidad, 1200);

    // Reposting the converted line does not offer the conversion again and returns no message. The
    // stored row keeps 2 units at 1200.
    posted = rules.post(entry, posted.line, false, o);
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(posted.conversion, QString());
    EXPECT_EQ(s.scalar("SELECT CANTIDAD FROM MOVIMIENTODETALLE WHERE PRODUCTO = 7").toDouble(), 2);
    EXPECT_EQ(s.scalar("SELECT PRECIOUNIDAD FROM MOVIMIENTODETALLE WHERE PRODUCTO = 7").toDouble(), 1200);
}

// Warehouse 1 holds 5 units of item 5. The 100 units in warehouse 2 and item 6's 50 units must not
// count toward that balance.
TEST_F(Lines, TheBalanceGuardReadsTheLinesItemInTheHeadersWarehouseWhenPosting) {
    history(5, 5, 400, 1);
    history(5, 100, 8000, 2); // another warehouse
    item(6, 100, 80);
    history(6, 50, 4000, 1); // another item
    const HeaderKey issue = header("SA", 1);

    try {
        // The guarded issue of 6 against a balance of 5 is refused with LineRefused. No line is
        // written, and the header's NETO stays 0.
        rules.post(issue, line(-6, 100), true);
        FAIL() << "an issue beyond the balance was posted";
    } catch (const LineRefused& e) {
        EXPECT_EQ(e.message(), QStringLiteral("Saldo menor a la cantidad solicitada"));
    }
    EXPECT_EQ(lineCount(issue), 0);
    EXPECT_EQ(headerValue(issue, "NETO").toDouble(), 0);

    auto posted = rules.post(issue, line(-5, 100), true);
    // Posted again, its own 5 units are given back first: the balance left is 0, yet 5 may stay.
    posted = rules.post(issue, posted.line, false);
    // Growing the posted issue to 6 is refused on edit too, and the stored quantity stays -5.
    MovementLine more = posted.line;
    more.cantidad = -6;
    EXPECT_THROW(rules.post(issue, more, false), LineRefused);
    EXPECT_EQ(s.scalar("SELECT CANTIDAD FROM MOVIMIENTODETALLE WHERE DOCUMENTO = 'SA'").toDouble(), -5);

    // Types that do not ask for it let the balance go below 0.
    EXPECT_NO_THROW(rules.post(header("FV", 1), line(-50, 100), true));
}

// Item 8 carries 19% VAT. Line a is 2 x 1000 = 2000 with 380 VAT. Line b is 1000 with a 10%
// discount of 100 and 171 VAT. The neto is 3000 - 100 + 551 = 3451.
TEST_F(Lines, HeaderTotalsFollowEveryPostAndDelete) {
    item(8, 1000, 600, 19);
    const HeaderKey sale = header("FV");
    MovementLine a = line(-2, 1000);
    a.producto = 8;
    MovementLine b = line(-1, 1000, 10);
    b.producto = 8;
    const auto first = rules.post(sale, a, true);
    const auto second = rules.post(sale, b, true);
    EXPECT_EQ(first.line.linea, 1);
    EXPECT_EQ(second.line.linea, 2);
    EXPECT_EQ(second.totals.subtotal, 3000);
    EXPECT_EQ(second.totals.descuento, 100);
    EXPECT_EQ(second.totals.iva, 551); // 380 + 171
    EXPECT_EQ(second.totals.neto, 3451);
    EXPECT_EQ(headerValue(sale, "NETO").toDouble(), 3451);
    // The smallest stored subtotal is 1000 although both quantities are negative, so subtotals are
    // stored without sign. Each line's warehouse comes from the header, warehouse 1.
    EXPECT_EQ(s.scalar("SELECT MIN(SUBTOTAL) FROM MOVIMIENTODETALLE WHERE DOCUMENTO = 'FV'").toDouble(),
              1000);
    EXPECT_EQ(s.scalar("SELECT MAX(BODEGA) FROM MOVIMIENTODETALLE WHERE DOCUMENTO = 'FV'").toInt(), 1);

    rules.remove(sale, 1);
    EXPECT_EQ(headerValue(sale, "SUBTOTAL").toDouble(), 1000);
    EXPECT_EQ(headerValue(sale, "IVA").toDouble(), 171);
    EXPECT_EQ(headerValue(sale, "NETO").toDouble(), 1071);
    EXPECT_EQ(rules.post(sale, a, true).line.linea, 3);
}

// Third party 800, of type 'C', is charged 10 x 100 x 19% = 190 VAT. Third party 900, of type 'P',
// is charged none.
TEST_F(Lines, PurchasesTakeVatByTheThirdParty) {
    item(8, 1000, 600, 19);
    MovementLine l = line(10, 100);
    l.producto = 8;
    EXPECT_EQ(rules.post(header("EA", 1, 800), l, true).line.valorIva, 190);
    EXPECT_EQ(rules.post(header("EA", 1, 900), l, true).line.valorIva, 0);
}

TEST_F(Lines, ThePurchaseAverageFromAllEntriesCountsTheStockOfTheCompanyOnce) {
    // A second company exists, so any count that repeats the stock once per company would double
    // it.
    s.execute("INSERT INTO EMPRESAS (EMPRESA, NOMBRE) VALUES ('02', 'DOS')");
    history(5, 5, 500);
    history(5, -8, 0, 1, "SA");
    // Stock before the line: -3, so the line's price is the average. Counting the stock once per
    // company (2 x 7 - 10 = 4) would take the average of all entries, 200.
    const auto posted = rules.post(header("CN"), line(10, 250), true);
    // Entries of 5 and an issue of 8 leave a stock of -3 before the line. With that stock, the
    // line's own price of 250 becomes the average.
    EXPECT_EQ(posted.valorPromedio, 250);
    EXPECT_EQ(average(5), 250);
}

// A line of 0 units into an empty warehouse is still written. The average stays at 80, and the
// returned average is empty or 0.
TEST_F(Lines, AZeroQuantityIntoAnEmptyWarehouseLeavesTheAverage) {
    const HeaderKey entry = header("EP");
    const auto posted = rules.post(entry, line(0, 100), true);
    EXPECT_EQ(average(5), 80);
    EXPECT_FALSE(posted.valorPromedio);
    EXPECT_EQ(lineCount(entry), 1);
}

// Another session holds a row lock inside an open transaction. The post must fail with a lock
// conflict, and after the rollback neither the line nor the new average may remain.
TEST_F(Lines, ALockConflictWritesNothing) {
    history(5, 10, 800);
    const HeaderKey entry = header("EP");
    auto other = tdb.attachAnother();
    // The first holder locks item 5's row, and the second holder locks the EP headers. After each
    // holder's rollback, the same checks run again.
    const auto expectConflict = [&](const char* holder) {
        db::Transaction t(*other);
        other->execute(QString::fromLatin1(holder));
        try {
            rules.post(entry, line(10, 100), true);
            ADD_FAILURE() << "posted while " << holder;
        } catch (const db::DbError& e) {
            EXPECT_TRUE(e.isLockConflict()) << e.engineText().toStdString();
        }
        t.rollback();
        EXPECT_EQ(lineCount(entry), 0) << holder;
        EXPECT_EQ(average(5), 80) << holder;
    };
    expectConflict("UPDATE PRODUCTOS SET NOMBRE = 'X' WHERE PRODUCTO = 5");
    // The header is written last: the line and the average written before it are undone too.
    expectConflict("UPDATE MOVIMIENTO SET OBSERVACIONES = 'X' WHERE DOCUMENTO = 'EP'");

    // With no lock held, the same post goes through and gives (800 + 1000) / 20 = 90.
    rules.post(entry, line(10, 100), true);
    EXPECT_EQ(average(5), 90);
}

// Another workstation holds the next line number in a transaction it has not committed: the post takes
// the number after it at once, and the other line keeps its own.
TEST_F(Lines, ALineNumberHeldByAnotherWorkstationIsSkipped) {
    const HeaderKey entry = header("EP");
    auto other = tdb.attachAnother();
    db::Transaction t(*other);
    other->execute(
        "INSERT INTO MOVIMIENTODETALLE (EMPRESA, DOCUMENTO, CONSECUTIVO, LINEA, PRODUCTO, CANTIDAD, "
        "BODEGA) VALUES (?, ?, ?, 1, 5, 0, 1)",
        {entry.empresa, entry.documento, entry.consecutivo});
    EXPECT_EQ(rules.post(entry, line(2, 100), true).line.linea, 2);
    t.commit();
    // After the commit, the next line is 3. The header subtotal is 0 + 200 + 100 = 300, which
    // counts the other session's line.
    EXPECT_EQ(rules.post(entry, line(1, 100), true).line.linea, 3);
    EXPECT_EQ(lineCount(entry), 3);
    EXPECT_EQ(headerValue(entry, "SUBTOTAL").toDouble(), 300.0);
}

// Refusals: a header that does not exist, an unknown item, and an edit of a line number that does
// not exist. Each one throws LineRefused and writes no line.
TEST_F(Lines, RefusalsAndLookups) {
    const HeaderKey missing{QStringLiteral("01"), QStringLiteral("EP"), 99};
    try {
        rules.post(missing, line(1, 1), true);
        FAIL();
    } catch (const LineRefused& e) {
        EXPECT_EQ(e.message(), QStringLiteral("Documento no Existe"));
    }
    const HeaderKey entry = header("EP");
    MovementLine unknown = line(1, 1);
    unknown.producto = 404;
    EXPECT_THROW(rules.post(entry, unknown, true), LineRefused);
    MovementLine gone = line(1, 1);
    gone.linea = 7;
    EXPECT_THROW(rules.post(entry, gone, false), LineRefused);
    EXPECT_EQ(lineCount(entry), 0);

    // A typed text reaches the database as a value only.
    MovementLine remark = line(1, 100);
    // The remark is stored exactly as typed, and PRODUCTOS still has its single row.
    remark.observacion = QStringLiteral("O'Brien'); DELETE FROM PRODUCTOS; --");
    rules.post(entry, remark, true);
    EXPECT_EQ(s.scalar("SELECT OBSERVACION FROM MOVIMIENTODETALLE WHERE DOCUMENTO = 'EP'").toString(),
              remark.observacion);
    EXPECT_EQ(s.scalar("SELECT COUNT(*) FROM PRODUCTOS").toInt(), 1);

    // subItemName returns the stored name, or "Sin Crear" for a sub-item number with no row or for
    // a null number.
    s.execute("INSERT INTO PRODUCTOSSUB (PRODUCTO, SUBPRODUCTO, NOMBRE) VALUES (5, 2, 'TAPA')");
    EXPECT_EQ(LineRules::subItemName(s, 5, 2), QStringLiteral("TAPA"));
    EXPECT_EQ(LineRules::subItemName(s, 5, 3), QStringLiteral("Sin Crear"));
    EXPECT_EQ(LineRules::subItemName(s, 5, QVariant()), QStringLiteral("Sin Crear"));
}

// plans() pairs each SQL statement the rules run with its plan text. No plan may show a full scan
// or use the header date index.
TEST_F(Lines, EveryReadGoesThroughAKeyOrTheLinesOfOneItem) {
    for (const auto& [sql, plan] : rules.plans()) {
        // Neither a whole table nor the headers of a date range, which is nearly all of them.
        EXPECT_FALSE(plan.contains(QStringLiteral("NATURAL"))) << sql.toStdString() << "\n"
                                                               << plan.toStdString();
        EXPECT_FALSE(plan.contains(QStringLiteral("IX_MOV_FECHA"))) << sql.toStdString() << "\n"
                                                                    << plan.toStdString();
    }
}

} // namespace
