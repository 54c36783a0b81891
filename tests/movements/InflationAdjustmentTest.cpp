// The inflation adjustment: the chosen company's value at cost at the date (issues at cost, earlier
// adjustments of the type counted), one document of value-only lines written whole or not at all,
// checked before anything is written, and a second adjustment of the same date only when asked for.

#include "movements/InflationAdjustment.h"
#include "platform/db/Refusal.h"
#include "platform/db/Session.h"
#include "support/RowsAsText.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

namespace {

using movements::InflationAdjustment;
using movements::InflationRequest;
using Outcome = movements::InflationResult::Outcome;

// The fixture sets up two companies, three document types and six items that all have an average
// of 77. Only items 1 to 5 carry AJUSTAINFLACION 'S'. Company ZZ also gets an existing ZAI header
// numbered 4.
class Inflation : public ::testing::Test {
  protected:
    void SetUp() override {
        for (const char* sql : {
                 "INSERT INTO EMPRESAS (EMPRESA, NOMBRE) VALUES ('ZZ', 'EMPRESA')",
                 "INSERT INTO EMPRESAS (EMPRESA, NOMBRE) VALUES ('ZO', 'OTRA')",
                 "INSERT INTO DOCUMENTOS (DOCUMENTO, NOMBRE, ENTRA, OPERADOR) VALUES ('ZAI', 'AJUSTES', 'E', "
                 "'S')",
                 "INSERT INTO DOCUMENTOS (DOCUMENTO, NOMBRE, ENTRA, OPERADOR) VALUES ('ZEA', 'ENTRADA', 'E', "
                 "'S')",
                 "INSERT INTO DOCUMENTOS (DOCUMENTO, NOMBRE, ENTRA, OPERADOR) VALUES ('ZFV', 'VENTA', 'V', "
                 "'R')",
             })
            s.execute(QString::fromLatin1(sql));
        // Items 1 to 5 are marked, 6 is not.
        for (int p = 1; p <= 6; ++p)
            s.execute(
                "INSERT INTO PRODUCTOS (CODIGO, GRUPO, SUBGRUPO, PRODUCTO, NOMBRE, UNIDAD, VALORPROMEDIO, "
                "AJUSTAINFLACION) VALUES (?, '01', 1, ?, ?, 'UN', 77, ?)",
                {QStringLiteral("C%1").arg(p), p, QStringLiteral("ITEM %1").arg(p), p <= 5 ? "S" : "N"});
        // This ZAI header numbered 4 has no lines and is dated in 2025, so it adds nothing to any
        // value. The tests expect the next adjustment to be numbered 5 and expect no question to
        // be asked about it.
        s.execute("INSERT INTO MOVIMIENTO (EMPRESA, DOCUMENTO, CONSECUTIVO, BODEGA, FECHA) "
                  "VALUES ('ZZ', 'ZAI', 4, 1, '2025-01-01')");
    }
    // A document of one line per (item, quantity, subtotal, cost).
    void document(const char* empresa, const char* documento, int numero, const QDate& fecha,
                  const std::vector<std::tuple<int, double, double, double>>& lines) {
        // The header always goes to warehouse 1 and has no other fields set. Its lines follow in
        // the order given.
        s.execute(
            "INSERT INTO MOVIMIENTO (EMPRESA, DOCUMENTO, CONSECUTIVO, BODEGA, FECHA) VALUES (?, ?, ?, 1, ?)",
            {empresa, documento, numero, fecha});
        // The counter is pre-incremented, so the first line is numbered 1 and the rest follow in
        // order.
        int linea = 0;
        for (const auto& [producto, cantidad, subtotal, costo] : lines)
            s.execute(
                "INSERT INTO MOVIMIENTODETALLE (EMPRESA, DOCUMENTO, CONSECUTIVO, LINEA, PRODUCTO, CANTIDAD, "
                "SUBTOTAL, COSTO, BODEGA) VALUES (?, ?, ?, ?, ?, ?, ?, ?, 1)",
                {empresa, documento, numero, ++linea, producto, cantidad, subtotal, costo});
    }
    // Every request from this helper is for company ZZ and type ZAI, with a default percentage of
    // 1.
    static InflationRequest request(const QDate& fecha, double porcentaje = 1) {
        return {QStringLiteral("ZZ"), QStringLiteral("ZAI"), fecha, porcentaje};
    }
    // The callback records each question the adjustment asks in `questions` and gives the same
    // answer every time. The answer defaults to yes, so a repeated date goes ahead unless a test
    // passes false.
    movements::InflationResult adjust(const InflationRequest& r, bool answer = true) {
        return InflationAdjustment::run(s, r, [&](const QString& q) {
            questions << q;
            return answer;
        });
    }
    // Returns every stored field of the lines of ZAI `numero`, one text row per line in LINEA
    // order. The expected values show the fields joined by '|', with an empty cost centre.
    QStringList adjustment(int numero) {
        return test::rowsAsText(
            s, QStringLiteral("SELECT LINEA, PRODUCTO, CANTIDAD, PRECIOUNIDAD, SUBTOTAL, "
                              "UNIDADMOVIMIENTO, UNIDADCOMPRA, DESCUENTO, VALORDESCUENTO, IVA, "
                              "VALORIVA, CENTROCOSTOS, BODEGA FROM MOVIMIENTODETALLE WHERE "
                              "EMPRESA = 'ZZ' AND DOCUMENTO = 'ZAI' AND CONSECUTIVO = %1 "
                              "ORDER BY LINEA")
                   .arg(numero));
    }
    // `questions` keeps building up across the calls in one test until it is cleared.
    test::TestDatabase tdb;
    db::Session& s = tdb.session();
    QStringList questions;
};

// Item 1 keeps 1,000,000 - 500,000 = 500,000 at cost. Item 2 ends at 1,000 - 1,200 = -200 and gets
// no line. Item 3's 40 gives 0.4, which rounds to 0. Item 6 is not marked. The three written lines
// are renumbered 1 to 3.
TEST_F(Inflation, TheCompanysValueAtCostRaisedByThePercentageInOneDocument) {
    document("ZZ", "ZEA", 1, {2026, 1, 10},
             {{1, 10, 1000000, 0},
              {2, 10, 1000, 0},
              {3, 1, 40, 0},
              {4, 1, 250, 0},
              {5, 1, 350, 0},
              {6, 1, 5000, 0}});
    // Item 2 sold more than it cost: an issue at cost of 1,200 against entries of 1,000. Item 1's sale
    // counts at its cost (500,000), not at its price.
    document("ZZ", "ZFV", 1, {2026, 2, 1}, {{1, -5, 900000, 100000}, {2, -10, 3000, 120}});
    // Another company's stock and a line after the date do not count.
    document("ZO", "ZEA", 1, {2026, 1, 10}, {{3, 1, 99960, 0}});
    // This April entry of item 4 falls after the requested date, so it is left out. Item 4 stays
    // at 250 and gets 2.5, not 1,002.5.
    document("ZZ", "ZEA", 2, {2026, 4, 1}, {{4, 1, 100000, 0}});

    // No question is expected here, because the only ZAI document of ZZ is dated 2025.
    const auto result = adjust(request({2026, 3, 31}));
    EXPECT_EQ(Outcome::Written, result.outcome);
    EXPECT_TRUE(questions.isEmpty());
    EXPECT_EQ(5, result.consecutivo);
    // The document is dated the day after the requested date: 31 March gives 1 April.
    EXPECT_EQ(QDate(2026, 4, 1), result.fecha);
    // 500,000 x 1 % = 5,000; 40 x 1 % rounds to 0; halves to even: 2.5 -> 2, 3.5 -> 4.
    EXPECT_EQ((QStringList{"1|1|0|5000|5000|UN|UN|0|0|0|0||1", "2|4|0|2|2|UN|UN|0|0|0|0||1",
                           "3|5|0|4|4|UN|UN|0|0|0|0||1"}),
              adjustment(5));
    // The header is written with STATUS 'G' and warehouse 1.
    EXPECT_EQ(QStringList{"2026-04-01T00:00:00.000|G|1"},
              test::rowsAsText(s, "SELECT FECHA, STATUS, BODEGA FROM MOVIMIENTO WHERE DOCUMENTO = 'ZAI' AND "
                                  "CONSECUTIVO = 5"));
    // The lines carry value only, so no item's average moves from 77.
    EXPECT_EQ(QStringList{"77"}, test::rowsAsText(s, "SELECT DISTINCT VALORPROMEDIO FROM PRODUCTOS"));
    // The result's lines match the written ones in order, and each carries the item's code (C1 for
    // item 1).
    ASSERT_EQ(3u, result.lines.size());
    EXPECT_EQ(QStringLiteral("C1"), result.lines[0].codigo);
}

TEST_F(Inflation, TheSameDateAsksBeforeASecondEqualDocumentAndALaterDateAdjustsWhatWasRaised) {
    document("ZZ", "ZEA", 1, {2026, 1, 10}, {{1, 1, 1000000, 0}});
    // Adjustment 5 writes 1,000,000 x 1 % = 10,000 for item 1, dated 1 April.
    ASSERT_EQ(Outcome::Written, adjust(request({2026, 3, 31})).outcome);

    // When the answer is no, the outcome is Declined and nothing is written. The one question
    // names the existing document and shows its date as dd/MM/yyyy.
    EXPECT_EQ(Outcome::Declined, adjust(request({2026, 3, 31}), false).outcome);
    EXPECT_EQ(QStringList{"Ya existe el ajuste ZAI 5 del 31/03/2026. ¿Ajustar de nuevo?"}, questions);
    EXPECT_EQ(QStringList{"5"},
              test::rowsAsText(s, "SELECT MAX(CONSECUTIVO) FROM MOVIMIENTO WHERE DOCUMENTO = 'ZAI'"));

    // Adjustment 5 is dated 1 April, after 31 March, so it does not count toward the new value.
    // Adjustment 6 therefore repeats the same lines exactly.
    const auto again = adjust(request({2026, 3, 31}));
    EXPECT_EQ(6, again.consecutivo);
    EXPECT_EQ(adjustment(5), adjustment(6));

    // A later date counts both earlier adjustments once each: 1,000,000 + 2 x 10,000.
    questions.clear();
    // Both adjustments are dated 1 April, within 30 April, so both are added in. This date has no
    // adjustment of its own, so no question is asked.
    const auto later = adjust(request({2026, 4, 30}));
    EXPECT_TRUE(questions.isEmpty());
    EXPECT_EQ(QStringList{"1|1|0|10200|10200|UN|UN|0|0|0|0||1"}, adjustment(later.consecutivo));
}

TEST_F(Inflation, NothingIsWrittenWhenRefusedFailingOrWithoutAnItemToAdjust) {
    // This snapshot of every header is taken before any entry exists, so it can be compared with
    // the one after.
    const QStringList before = test::rowsAsText(s, "SELECT * FROM MOVIMIENTO ORDER BY 1, 2, 3");
    // Nothing qualifies yet.
    EXPECT_EQ(Outcome::NothingToAdjust, adjust(request({2026, 3, 31})).outcome);

    // Items 1 and 2 each get an entry, so a run at 1 % would write two lines. The trigger set up
    // below refuses the second of them.
    document("ZZ", "ZEA", 1, {2026, 1, 10}, {{1, 1, 1000000, 0}, {2, 1, 1000000, 0}});
    const QStringList withEntry = test::rowsAsText(s, "SELECT * FROM MOVIMIENTO ORDER BY 1, 2, 3");
    // Each of these requests must be refused with exactly its message: a percentage of 0 or below,
    // an unknown document type, or an unknown company.
    for (const auto& [r, text] :
         {std::pair{request({2026, 3, 31}, 0),
                    "Porcentaje Ajustes Por Inflacion debe ser un número mayor que 0"},
          std::pair{request({2026, 3, 31}, -1),
                    "Porcentaje Ajustes Por Inflacion debe ser un número mayor que 0"},
          std::pair{InflationRequest{QStringLiteral("ZZ"), QStringLiteral("ZXX"), {2026, 3, 31}, 1},
                    "El tipo de documento ZXX no existe"},
          std::pair{InflationRequest{QStringLiteral("ZY"), QStringLiteral("ZAI"), {2026, 3, 31}, 1},
                    "La empresa ZY no existe"}}) {
        // If no Refusal is thrown, the case is recorded as a failure and the loop moves on.
        try {
            adjust(r);
            ADD_FAILURE() << text;
        } catch (const db::Refusal& e) {
            // The expected messages contain accented characters, so they are read as UTF-8 before
            // being compared.
            EXPECT_EQ(QString::fromUtf8(text), e.text());
        }
    }
    // The second line is refused by the database: no header, no first line.
    s.execute("CREATE EXCEPTION NO_DOS 'producto 2 bloqueado'");
    s.execute("CREATE TRIGGER REFUSE_DOS FOR MOVIMIENTODETALLE BEFORE INSERT AS BEGIN "
              "IF (NEW.PRODUCTO = 2 AND NEW.DOCUMENTO = 'ZAI') THEN EXCEPTION NO_DOS; END");
    try {
        adjust(request({2026, 3, 31}));
        ADD_FAILURE() << "written";
    } catch (const db::Refusal& e) {
        // The refusal names the line and product that failed and carries the database exception's
        // own text. It must not carry the success message.
        EXPECT_TRUE(e.text().startsWith("No se escribió el ajuste: falló grabando la línea 2 (producto 2)"))
            << e.text().toStdString();
        EXPECT_TRUE(e.text().contains("producto 2 bloqueado")) << e.text().toStdString();
        EXPECT_FALSE(e.text().contains("Termino Correctamente"));
    }
    // The headers match the snapshot taken just after the entry, so no ZAI 5 header is left
    // behind.
    EXPECT_EQ(withEntry, test::rowsAsText(s, "SELECT * FROM MOVIMIENTO ORDER BY 1, 2, 3"));
    // This check proves the snapshot comparison can fail: the entry itself did change MOVIMIENTO.
    EXPECT_NE(before, withEntry);
}

// Surrounding spaces are trimmed. Empty text, zero, negative numbers, words, a decimal comma, nan
// and inf are all refused with db::Refusal.
TEST(InflationPercentage, ANumberAboveZero) {
    EXPECT_DOUBLE_EQ(1.5, InflationAdjustment::percentage(" 1.5 "));
    for (const char* typed : {"", "0", "-2", "uno", "1,5", "nan", "inf"})
        EXPECT_THROW(InflationAdjustment::percentage(QString::fromLatin1(typed)), db::Refusal) << typed;
}

} // namespace
