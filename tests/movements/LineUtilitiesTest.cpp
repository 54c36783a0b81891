// The utilities that fill or adjust a document's lines: the transfer of a remission, the production
// order, the unit-price calculator and the rename of a line's item.

#include "movements/LineUtilities.h"
#include "movements/ProductionOrder.h"
#include "movements/RemissionTransfer.h"
#include "platform/db/Refusal.h"
#include "platform/db/Session.h"
#include "support/RowsAsText.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

namespace {

using movements::HeaderKey;
using movements::LineRefused;
using movements::LineUtilities;
using movements::ProductionOrder;
using movements::RemissionTransfer;

// Items 1 (A), 2 (B) and 3 (C); item 10 is made of 2 A and 0.5 B. The entry EA 1 brings 4 A, 10 B and
// 10 C; the open remission RM 1 took 3 A, 2 B and 4 C; the invoice FV 1 (balance-controlled) sold 1 A
// and 1 B. A's whole stock now sits in the remission.
class Utilities : public ::testing::Test {
  protected:
    // The three entries, the remission and the invoice are written as detail rows straight into
    // the table. The production order OP 1 starts with no lines.
    void SetUp() override {
        for (const char* sql : {
                 "INSERT INTO EMPRESAS (EMPRESA, NOMBRE) VALUES ('01', 'COMERCIAL')",
                 "INSERT INTO BODEGAS (BODEGA, NOMBRE) VALUES (1, 'PRINCIPAL')",
                 "INSERT INTO PROVEEDORES (NIT, NOMBRE) VALUES (900, 'CLIENTE')",
                 "INSERT INTO DOCUMENTOS (DOCUMENTO, NOMBRE, OPERADOR, ENTRA, CONTROLASALDO) "
                 "VALUES ('EA', 'ENTRADA', 'S', 'I', 'N')",
                 "INSERT INTO DOCUMENTOS (DOCUMENTO, NOMBRE, OPERADOR, ENTRA, CONTROLASALDO) "
                 "VALUES ('RM', 'REMISION', 'R', 'V', 'N')",
                 "INSERT INTO DOCUMENTOS (DOCUMENTO, NOMBRE, OPERADOR, ENTRA, CONTROLASALDO) "
                 "VALUES ('FV', 'FACTURA', 'R', 'V', 'S')",
                 "INSERT INTO DOCUMENTOS (DOCUMENTO, NOMBRE, OPERADOR, ENTRA, CONTROLASALDO) "
                 "VALUES ('OP', 'ORDEN DE PRODUCCION', 'R', 'S', 'S')",
                 "INSERT INTO PRODUCTOS (CODIGO, GRUPO, SUBGRUPO, PRODUCTO, UNIDAD, UNIDADS, NOMBRE, "
                 "VALORPROMEDIO, "
                 "VALORUNIDAD) VALUES ('A', '01', 1, 1, 'UN', 'UN', 'TORNILLO', 100, 150)",
                 "INSERT INTO PRODUCTOS (CODIGO, GRUPO, SUBGRUPO, PRODUCTO, UNIDAD, UNIDADS, NOMBRE, "
                 "VALORPROMEDIO, "
                 "VALORUNIDAD) VALUES ('B', '01', 1, 2, 'KG', 'KG', 'PINTURA', 40, 60)",
                 "INSERT INTO PRODUCTOS (CODIGO, GRUPO, SUBGRUPO, PRODUCTO, UNIDAD, UNIDADS, NOMBRE, "
                 "VALORPROMEDIO, "
                 "VALORUNIDAD) VALUES ('C', '01', 1, 3, 'UN', 'UN', 'TUERCA', 10, 20)",
                 "INSERT INTO PRODUCTOS (CODIGO, GRUPO, SUBGRUPO, PRODUCTO, UNIDAD, UNIDADS, NOMBRE) "
                 "VALUES ('M', '01', 1, 10, 'UN', 'UN', 'MUEBLE')",
                 "INSERT INTO PRODUCTOSSUB (PRODUCTO, SUBPRODUCTO, NOMBRE, CANTIDAD) VALUES (10, 1, 'PATAS', "
                 "2)",
                 "INSERT INTO PRODUCTOSSUB (PRODUCTO, SUBPRODUCTO, NOMBRE, CANTIDAD) VALUES (10, 2, "
                 "'ACABADO', 0.5)",
                 "INSERT INTO MOVIMIENTO (EMPRESA, DOCUMENTO, CONSECUTIVO, BODEGA, FECHA, CLIENTE, STATUS, "
                 "TASA) "
                 "VALUES ('01', 'EA', 1, 1, '2026-01-05', 900, 'C', 1)",
                 "INSERT INTO MOVIMIENTO (EMPRESA, DOCUMENTO, CONSECUTIVO, BODEGA, FECHA, CLIENTE, STATUS, "
                 "TASA) "
                 "VALUES ('01', 'RM', 1, 1, '2026-01-10', 900, 'C', 1)",
                 "INSERT INTO MOVIMIENTO (EMPRESA, DOCUMENTO, CONSECUTIVO, BODEGA, FECHA, CLIENTE, STATUS, "
                 "TASA) "
                 "VALUES ('01', 'FV', 1, 1, '2026-01-12', 900, 'G', 1)",
                 "INSERT INTO MOVIMIENTO (EMPRESA, DOCUMENTO, CONSECUTIVO, BODEGA, FECHA, CLIENTE, STATUS, "
                 "TASA) "
                 "VALUES ('01', 'OP', 1, 1, '2026-01-12', 900, 'G', 1)",
             })
            s().execute(QString::fromLatin1(sql));
        // Writes one detail line in warehouse 1 with subtotal |quantity| x price, so the
        // remission's and invoice's subtotals are unsigned, with VAT and discount 0.
        const auto line = [&](const char* doc, int linea, int producto, double cantidad, double precio) {
            s().execute(
                QStringLiteral(
                    "INSERT INTO MOVIMIENTODETALLE (EMPRESA, DOCUMENTO, CONSECUTIVO, LINEA, "
                    "PRODUCTO, BODEGA, CANTIDAD, PRECIOUNIDAD, SUBTOTAL, IVA, VALORIVA, "
                    "DESCUENTO, VALORDESCUENTO) VALUES ('01', ?, 1, ?, ?, 1, ?, ?, ?, 0, 0, 0, 0)"),
                {QString::fromLatin1(doc), linea, producto, cantidad, precio, std::abs(cantidad) * precio});
        };
        line("EA", 1, 1, 4, 100);
        line("EA", 2, 2, 10, 40);
        line("EA", 3, 3, 10, 10);
        line("RM", 1, 1, -3, 150);
        line("RM", 2, 2, -2, 60);
        line("RM", 3, 3, -4, 20);
        line("FV", 1, 1, -1, 150);
        line("FV", 2, 2, -1, 60);
        // Recomputes the remission's and invoice's header totals from their lines, so the transfer
        // tests start from consistent headers.
        movements::LineRules rules(s());
        for (const HeaderKey& k : {remission, invoice})
            rules.recomputeTotals(k);
    }
    db::Session& s() { return tdb.session(); }
    // What a failed transfer must leave as it was.
    QStringList state() {
        // Snapshots headers, lines, stock per item, averages and the ENTRADASPRODUCTO rows,
        // separated by "--". Comparing two snapshots shows whether a refused operation changed
        // anything.
        QStringList out;
        for (const char* sql :
             {"SELECT DOCUMENTO, CONSECUTIVO, STATUS, SUBTOTAL, IVA, NETO FROM MOVIMIENTO "
              "ORDER BY DOCUMENTO",
              "SELECT DOCUMENTO, LINEA, PRODUCTO, CANTIDAD, SUBTOTAL FROM MOVIMIENTODETALLE "
              "ORDER BY DOCUMENTO, LINEA",
              "SELECT PRODUCTO, SUM(CANTIDAD) FROM MOVIMIENTODETALLE GROUP BY PRODUCTO",
              "SELECT PRODUCTO, VALORPROMEDIO FROM PRODUCTOS ORDER BY PRODUCTO",
              "SELECT * FROM ENTRADASPRODUCTO ORDER BY PRODUCTO, PERIODO, FECHA"})
            out << test::rowsAsText(s(), QString::fromLatin1(sql)) << QStringLiteral("--");
        return out;
    }
    // Sums the item's quantity over every document and warehouse. For A, that is 4 - 3 - 1 = 0.
    double stock(int producto) {
        return s()
            .scalar(QStringLiteral("SELECT SUM(CANTIDAD) FROM MOVIMIENTODETALLE WHERE PRODUCTO = ?"),
                    {producto})
            .toDouble();
    }

    // tdb must be declared before any test body calls s(). The three keys all name consecutive 1
    // of company 01.
    test::TestDatabase tdb;
    const HeaderKey remission{QStringLiteral("01"), QStringLiteral("RM"), 1};
    const HeaderKey invoice{QStringLiteral("01"), QStringLiteral("FV"), 1};
    const HeaderKey production{QStringLiteral("01"), QStringLiteral("OP"), 1};
};

TEST_F(Utilities, TransferMovesEveryLineAndTheStockTheRemissionHeld) {
    ASSERT_EQ(3u, RemissionTransfer::lines(s(), remission).size());
    const double stockA = stock(1);
    EXPECT_DOUBLE_EQ(0, stockA); // the remission holds A's whole stock; the invoice guards the balance

    const auto result = RemissionTransfer::run(s(), invoice, remission);
    EXPECT_EQ(3, result.moved);
    EXPECT_EQ(3, result.firstLine);
    EXPECT_EQ(5, result.lastLine);
    EXPECT_EQ((QStringList{"1|1|-1", "2|2|-1", "3|1|-3", "4|2|-2", "5|3|-4"}),
              test::rowsAsText(s(), QStringLiteral("SELECT LINEA, PRODUCTO, CANTIDAD FROM MOVIMIENTODETALLE "
                                                   "WHERE DOCUMENTO = 'FV' ORDER BY LINEA")));
    // The remission keeps its header without lines and with totals 0; the invoice's totals count all.
    EXPECT_TRUE(RemissionTransfer::lines(s(), remission).empty());
    EXPECT_EQ(
        (QStringList{"C|0|0"}),
        test::rowsAsText(
            s(), QStringLiteral("SELECT STATUS, SUBTOTAL, NETO FROM MOVIMIENTO WHERE DOCUMENTO = 'RM'")));
    // The invoice header's status becomes "L", and its stored subtotal matches the totals returned
    // by the run.
    const auto header =
        s().first(QStringLiteral("SELECT STATUS, SUBTOTAL FROM MOVIMIENTO WHERE DOCUMENTO = 'FV'"));
    EXPECT_EQ(QStringLiteral("L"), header->at(0).toString());
    EXPECT_DOUBLE_EQ(result.totals.subtotal, header->at(1).toDouble());
    EXPECT_GT(result.totals.subtotal, 0);
    // Stock per item does not change, because the quantities only move from the remission to the
    // invoice. A stays 0, B is 10 - 2 - 1 = 7 and C is 10 - 4 = 6.
    EXPECT_DOUBLE_EQ(0, stock(1));
    EXPECT_DOUBLE_EQ(7, stock(2));
    EXPECT_DOUBLE_EQ(6, stock(3));
}

TEST_F(Utilities, ARefusedLineLeavesBothDocumentsAndTheStockAsTheyWere) {
    // C's entry is gone: the remission took 4 C without a balance guard, the invoice's guard refuses it.
    s().execute(QStringLiteral("DELETE FROM MOVIMIENTODETALLE WHERE DOCUMENTO = 'EA' AND PRODUCTO = 3"));
    const QStringList before = state();
    try {
        RemissionTransfer::run(s(), invoice, remission);
        FAIL() << "the transfer went through";
    } catch (const LineRefused& e) {
        EXPECT_EQ("Línea 3 de la remisión: Saldo menor a la cantidad solicitada", e.message().toStdString());
    }
    EXPECT_EQ(before, state());
}

TEST_F(Utilities, TransferRefusesItselfAnEmptyOrMissingSource) {
    const QStringList before = state();
    struct Case {
        HeaderKey target, source;
        QString message;
    };
    const HeaderKey missing{QStringLiteral("01"), QStringLiteral("RM"), 9};
    // RM 2 is a header with no lines, used for the empty-source case. It is deleted again before
    // the final comparison, so the snapshots can match.
    s().execute(QStringLiteral("INSERT INTO MOVIMIENTO (EMPRESA, DOCUMENTO, CONSECUTIVO, BODEGA, STATUS) "
                               "VALUES ('01', 'RM', 2, 1, 'G')"));
    const HeaderKey empty{QStringLiteral("01"), QStringLiteral("RM"), 2};
    // Each case expects its own message constant: transferring a document into itself, a source
    // header that does not exist, and a source with no lines.
    for (const Case& c : {Case{invoice, invoice, RemissionTransfer::kSameDocument},
                          Case{invoice, missing, movements::HeaderRules::kNotFound},
                          Case{invoice, empty, RemissionTransfer::kNoLines}}) {
        try {
            RemissionTransfer::run(s(), c.target, c.source);
            ADD_FAILURE() << c.message.toStdString();
        } catch (const LineRefused& e) {
            EXPECT_EQ(c.message, e.message());
        }
    }
    s().execute(QStringLiteral("DELETE FROM MOVIMIENTO WHERE DOCUMENTO = 'RM' AND CONSECUTIVO = 2"));
    EXPECT_EQ(before, state());
}

TEST_F(Utilities, ProductionOrderAddsEachComponentSignedAndPricedAtItsAverage) {
    // Raising A's entry to 20 gives A a stock of 20 - 3 - 1 = 16.
    s().execute(
        QStringLiteral("UPDATE MOVIMIENTODETALLE SET CANTIDAD = 20 WHERE DOCUMENTO = 'EA' AND PRODUCTO = 1"));
    const auto parts = ProductionOrder::components(s(), 10);
    ASSERT_EQ(2u, parts.size());
    EXPECT_EQ(QStringLiteral("PATAS"), parts[0].descripcion);
    // Ordering 5 units of item 10 writes A at 2 x 5 = 10 units, priced at its average of 100, for
    // a subtotal of 1000. It writes B at 0.5 x 5 = 2.5 units, priced at 40, for 100. Both
    // quantities are negative, the sub-item column holds the made item 10, and the header's status
    // becomes "L".
    const auto posted = ProductionOrder::order(s(), production, 10, 5);
    ASSERT_EQ(2u, posted.size());
    EXPECT_EQ(
        (QStringList{"1|1|-10|100|1000|10", "2|2|-2.5|40|100|10"}),
        test::rowsAsText(s(), QStringLiteral("SELECT LINEA, PRODUCTO, CANTIDAD, PRECIOUNIDAD, SUBTOTAL, "
                                             "SUBPRODUCTO FROM MOVIMIENTODETALLE WHERE DOCUMENTO = 'OP' "
                                             "ORDER BY LINEA")));
    EXPECT_EQ(QStringLiteral("L"),
              s().scalar(QStringLiteral("SELECT STATUS FROM MOVIMIENTO WHERE DOCUMENTO = 'OP'")).toString());
}

TEST_F(Utilities, ProductionOrderWritesNothingWhenAnyComponentIsRefused) {
    // 2 units need 4 A; none is in stock while the remission is open, so the first component fails.
    const QStringList before = state();
    struct Case {
        int producto;
        double quantity;
        QString message;
    };
    // Two units need 4 A against A's stock of 0, so component 1 is refused. A quantity of 0 or -1
    // is refused as bad. Item 1 has no components.
    for (const Case& c :
         {Case{10, 2, "Componente 1: Saldo menor a la cantidad solicitada"},
          Case{10, 0, ProductionOrder::kBadQuantity}, Case{10, -1, ProductionOrder::kBadQuantity},
          Case{1, 1, ProductionOrder::kNoComponents}}) {
        try {
            ProductionOrder::order(s(), production, c.producto, c.quantity);
            ADD_FAILURE() << c.message.toStdString();
        } catch (const LineRefused& e) {
            EXPECT_EQ(c.message, e.message());
        }
    }
    EXPECT_EQ(before, state());
    // With A in stock only B is short: A's line must not stay behind.
    s().execute(
        QStringLiteral("UPDATE MOVIMIENTODETALLE SET CANTIDAD = 20 WHERE DOCUMENTO = 'EA' AND PRODUCTO = 1"));
    s().execute(
        QStringLiteral("UPDATE MOVIMIENTODETALLE SET CANTIDAD = 1 WHERE DOCUMENTO = 'EA' AND PRODUCTO = 2"));
    const QStringList withStock = state();
    try {
        ProductionOrder::order(s(), production, 10, 2);
        ADD_FAILURE() << "B is short";
    } catch (const LineRefused& e) {
        EXPECT_EQ("Componente 2: Saldo menor a la cantidad solicitada", e.message().toStdString());
    }
    EXPECT_EQ(withStock, state());
    // Checks that the stock changes made after the first snapshot did change the state, so the
    // comparison on the line before tests something.
    EXPECT_NE(before, withStock);
}

TEST(UnitPrice, WorksBackFromTheSubtotalWhateverTheSignOfTheQuantity) {
    for (double cantidad : {4.0, -4.0}) {
        // A 10% discount on the 400 subtotal gives 40, and (400 - 40) / 4 = 90. The same values
        // come out for 4 and -4 units.
        const auto p = LineUtilities::unitPrice(cantidad, 100, 10, 400);
        EXPECT_DOUBLE_EQ(40, p.valorDescuento) << cantidad;
        EXPECT_DOUBLE_EQ(90, p.precioUnidad) << cantidad;
    }
    // Half a peso of discount goes to the even peso.
    EXPECT_DOUBLE_EQ(2, LineUtilities::unitPrice(1, 25, 10, 25).valorDescuento);
    // A quantity of 0 is refused with db::Refusal instead of being divided by.
    try {
        LineUtilities::unitPrice(0, 100, 10, 400);
        FAIL();
    } catch (const db::Refusal& e) {
        EXPECT_EQ(QStringLiteral("La cantidad no puede ser cero"), e.text());
    }
}

TEST_F(Utilities, RenameWritesTheNameAndTheRemarkTogetherOrNeither) {
    LineUtilities::rename(s(), invoice, 1, QStringLiteral("TORNILLO DE ACERO"),
                          QStringLiteral("GALVANIZADO"));
    auto naming = LineUtilities::naming(s(), invoice, 1);
    EXPECT_EQ(1, naming.producto);
    EXPECT_EQ(QStringLiteral("TORNILLO DE ACERO"), naming.nombre);
    EXPECT_EQ(QStringLiteral("GALVANIZADO"), naming.observacion);

    const QStringList before =
        test::rowsAsText(s(), QStringLiteral("SELECT NOMBRE FROM PRODUCTOS ORDER BY PRODUCTO"));
    EXPECT_THROW(
        LineUtilities::rename(s(), invoice, 1, QStringLiteral("OTRO"), QString(61, QLatin1Char('x'))),
        db::Refusal);
    EXPECT_THROW(
        LineUtilities::rename(s(), invoice, 1, QString(41, QLatin1Char('x')), QStringLiteral("OTRA")),
        db::Refusal);
    EXPECT_THROW(LineUtilities::rename(s(), invoice, 9, QStringLiteral("OTRO"), QStringLiteral("OTRA")),
                 db::Refusal);
    naming = LineUtilities::naming(s(), invoice, 1);
    EXPECT_EQ(QStringLiteral("TORNILLO DE ACERO"), naming.nombre);
    EXPECT_EQ(QStringLiteral("GALVANIZADO"), naming.observacion);
    EXPECT_EQ(before,
              test::rowsAsText(s(), QStringLiteral("SELECT NOMBRE FROM PRODUCTOS ORDER BY PRODUCTO")));
}

} // namespace
