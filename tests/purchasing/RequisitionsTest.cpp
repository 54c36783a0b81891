// Requisitions through the purchase committee: numbering, line amounts, the remaining budget, who may
// approve each stage, the approval written whole or not at all, printing and the delete guard.

#include "purchasing/Requisitions.h"
#include "platform/db/DbError.h"
#include "platform/db/Refusal.h"
#include "purchasing/Authorisers.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using namespace purchasing;

// Checks `Requisitions` and `Authorisers` through the purchase committee's stages on a freshly
// seeded test database. A requisition is created with its lines by a user. Each stage's approver
// then signs, optionally editing lines. Every stage records per-line quantities in `cantidadEtapa`
// and a CEDULA and date in the header, indexed by stage. The budget check depends on the cost
// centre's PRESUPUESTO and on the day of each requisition. `refusal` maps a `db::Refusal` to its
// text and anything thrown without one propagates, so the failed-approval test catches
// `db::DbError` itself.
QString refusal(const std::function<void()>& f) {
    try {
        f();
    } catch (const db::Refusal& r) {
        return r.text();
    }
    return QStringLiteral("ok");
}

// A company, two groups, a cost centre with a budget and one without, and a user of each type with an
// authoriser (cedula 1000 + code); user 6 is a resident without one.
class Committee : public ::testing::Test {
  protected:
    // Users 1 to 6 get the types listed in `types`. Users 1 to 5 get an authoriser with CEDULA
    // 1000 + code and a NIVEL equal to the code. Only users 1 and 4 get IMPRIMIR 'S'. User 6, a
    // second resident, is left without an authoriser.
    void SetUp() override {
        for (const char* sql : {
                 "INSERT INTO EMPRESAS (EMPRESA, NOMBRE) VALUES ('01', 'Obras del Norte')",
                 "INSERT INTO EMPRESAS (EMPRESA, NOMBRE) VALUES ('02', 'Obras del Sur')",
                 "INSERT INTO GRUPOS (GRUPO, NOMBRE) VALUES ('G1', 'Cementos')",
                 "INSERT INTO GRUPOS (GRUPO, NOMBRE) VALUES ('G2', 'Aceros')",
                 "INSERT INTO UNIDADES (UNIDAD, NOMBRE) VALUES ('UN', 'Unidad')",
                 "INSERT INTO UNIDADES (UNIDAD, NOMBRE) VALUES ('KG', 'Kilo')",
                 "INSERT INTO CENTROCOSTOS (CENTROCOSTO, NOMBRE, EMPRESA, PRESUPUESTO) VALUES ('100', 'Torre "
                 "A', "
                 "'01', 1000000)",
                 "INSERT INTO CENTROCOSTOS (CENTROCOSTO, NOMBRE, EMPRESA) VALUES ('200', 'Torre B', '01')",
                 "INSERT INTO PRODUCTOS (CODIGO, GRUPO, SUBGRUPO, PRODUCTO, NOMBRE, UNIDAD, VALORUNIDAD) "
                 "VALUES ('C-1', 'G1', 1, 1, 'Cemento gris', 'UN', 2.5)",
                 "INSERT INTO PRODUCTOS (CODIGO, GRUPO, SUBGRUPO, PRODUCTO, NOMBRE, UNIDAD, VALORUNIDAD) "
                 "VALUES ('A-2', 'G2', 1, 2, 'Varilla', 'KG', 2.25)",
                 "INSERT INTO PRODUCTOS (CODIGO, GRUPO, SUBGRUPO, PRODUCTO, NOMBRE, UNIDAD, VALORUNIDAD) "
                 "VALUES ('A-3', 'G2', 1, 3, 'Alambre', 'KG', 1000)",
             })
            s().execute(QString::fromLatin1(sql));
        const char* types[] = {"1", "2", "3", "4", "T", "2"};
        for (int code = 1; code <= 6; ++code) {
            s().execute(QStringLiteral("INSERT INTO USUARIOS (CODIGO, NOMBRE, ACTIVO) VALUES (?, ?, ?)"),
                        {code, QStringLiteral("Usuario %1").arg(code), QString::fromLatin1(types[code - 1])});
            if (code <= 5)
                s().execute(QStringLiteral("INSERT INTO POSCAJEROS (CEDULA, NOMBRE, CLAVE, IMPRIMIR, NIVEL) "
                                           "VALUES (?, ?, ?, ?, ?)"),
                            {1000 + code, QStringLiteral("Firma %1").arg(code), QString::number(code),
                             code == 1 || code == 4 ? QStringLiteral("S") : QStringLiteral("N"),
                             QString::number(code)});
        }
    }
    db::Session& s() { return tdb.session(); }
    QVariant scalar(const char* sql, const db::Params& p = {}) {
        return s().scalar(QString::fromLatin1(sql), p);
    }
    // Cost centre 100 carries a budget of 1,000,000; centre 200 has none.
    RequisitionHeader header(const char* centre = "100") {
        RequisitionHeader h;
        h.empresa = company;
        h.centroCosto = QString::fromLatin1(centre);
        h.sede = QStringLiteral("Obra 1");
        return h;
    }
    // A missing price lets the line take the item's VALORUNIDAD.
    static LineInput line(int producto, double cantidad, std::optional<double> price = std::nullopt) {
        LineInput l;
        l.producto = producto;
        l.cantidad = cantidad;
        l.precioUnidad = price;
        return l;
    }
    test::TestDatabase tdb;
    const QString company = QStringLiteral("01");
};

TEST_F(Committee, RequisitionsAndLinesAreNumberedFromOneWithAmountsRoundedHalfToEven) {
    Requisitions r(s());
    // The third line's price of 7 replaces item 3's 1000.
    const int first = r.create(1, header(), {line(1, 3), line(2, 2), line(3, 1, 7.0)});
    EXPECT_EQ(first, 1);
    EXPECT_EQ(r.create(1, header(), {line(1, 1)}), 2);
    RequisitionHeader other = header();
    other.empresa = QStringLiteral("02");
    // Company 02 numbers its requisitions separately from 1, and a requisition may have no lines.
    EXPECT_EQ(r.create(1, other, {}), 1);

    const auto lines = r.lines(company, 1);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].linea, 1);
    EXPECT_EQ(lines[0].subtotal, 8.0);                      // 3 x 2.5 = 7.5 goes to 8
    EXPECT_EQ(lines[1].subtotal, 4.0);                      // 2 x 2.25 = 4.5 goes to 4
    EXPECT_EQ(lines[1].unidadCompra, QStringLiteral("KG")); // the item's unit and price when left empty
    EXPECT_EQ(lines[1].precioUnidad, 2.25);
    // 1 x 7 = 7 exactly, so there is nothing to round.
    EXPECT_EQ(lines[2].subtotal, 7.0);
    // Stage 0 records the quantity as drawn up; stage 1 stays empty until the resident approves.
    EXPECT_EQ(lines[2].cantidadEtapa[0].toDouble(), 1.0);
    EXPECT_FALSE(lines[2].cantidadEtapa[1].isValid());
    const auto h = r.header(company, 1);
    ASSERT_TRUE(h);
    EXPECT_EQ(h->cedula[0].toDouble(), 1001.0);
    EXPECT_TRUE(h->fechaFirma[0].isValid());
    // No date is passed, so the requisition takes today's date.
    EXPECT_EQ(h->fecha, QDate::currentDate());
    // 8 + 4 + 7 = 19, the rounded line subtotals added up.
    EXPECT_EQ(r.totals(company, 1).valorCompra, 19.0);
}

TEST_F(Committee, TheRemainingBudgetCountsEachRequisitionOnceUpToItsDay) {
    Requisitions r(s());
    const QDate day(2026, 5, 10);
    // At item 3's 1000 each, these lines are worth 300,000, 100,000, 50,000 and 70,000.
    r.create(1, header(), {line(3, 300)}, day.addDays(-1));       // 300,000 the day before
    const int shown = r.create(1, header(), {line(3, 100)}, day); // 100,000
    r.create(1, header(), {line(3, 50)}, day.addDays(1));         // later: does not count
    r.create(1, header("200"), {line(3, 70)}, day);               // another cost centre

    const RequisitionTotals t = r.totals(company, shown);
    EXPECT_EQ(t.valorCompra, 100000.0);
    EXPECT_EQ(t.presupuestoCentro, 1000000.0);
    // 1,000,000 - 300,000 the day before - 100,000 on the day = 600,000. The later requisition and
    // the one on centre 200 are not counted.
    EXPECT_EQ(t.saldoPresupuesto, 600000.0);
    EXPECT_EQ(r.header(company, shown)->presupuesto, 600000.0); // stored when it was drawn up
    // An empty budget counts as 0.
    EXPECT_EQ(r.totals(company, 4).saldoPresupuesto, -70000.0);
    // A line added later is counted at that save, and so is an approval.
    r.saveLine(Stage::Elaboracion, company, shown, line(3, 10));
    // The extra 10 x 1000 brings this requisition to 110,000, so 1,000,000 - 300,000 - 110,000 =
    // 590,000.
    EXPECT_EQ(r.header(company, shown)->presupuesto, 590000.0);
    s().execute(QStringLiteral("UPDATE CENTROCOSTOS SET PRESUPUESTO = 2000000 WHERE CENTROCOSTO = '100'"));
    // The approval recomputes with the raised budget: 2,000,000 - 300,000 - 110,000 = 1,590,000.
    r.approve(Stage::Residente, 2, company, shown);
    EXPECT_EQ(r.header(company, shown)->presupuesto, 1590000.0);

    // Whatever writes the lines, each header keeps their total: lines changed, deleted, moved to
    // another requisition or written by hand.
    r.deleteLine(company, shown, 2);
    // Requisition 1's line is rewritten by hand to a subtotal of 5.
    s().execute(QStringLiteral("UPDATE COMITECOMPRASDETALLE SET SUBTOTAL = 5 WHERE CONSECUTIVO = 1"));
    s().execute(QStringLiteral("INSERT INTO COMITECOMPRAS (EMPRESA, CONSECUTIVO) VALUES ('01', 9)"));
    s().execute(QStringLiteral("UPDATE COMITECOMPRASDETALLE SET CONSECUTIVO = 9 WHERE CONSECUTIVO = 3"));
    EXPECT_EQ(
        scalar(
            "SELECT COUNT(*) FROM COMITECOMPRAS R WHERE R.VALORCOMPRA <> (SELECT COALESCE(SUM(SUBTOTAL), 0) "
            "FROM COMITECOMPRASDETALLE D WHERE D.EMPRESA = R.EMPRESA AND D.CONSECUTIVO = R.CONSECUTIVO)")
            .toInt(),
        0);
    // Requisition 1 now counts 5 and this one 100,000; requisition 3 no longer has lines under its
    // own number.
    EXPECT_EQ(r.totals(company, shown).saldoPresupuesto, 2000000.0 - 5 - 100000);
}

TEST_F(Committee, EachStageIsOpenOnlyToItsUserTypeWithAnAuthoriser) {
    Requisitions r(s());
    const int n = r.create(1, header(), {line(1, 4)});
    const Stage stages[] = {Stage::Residente, Stage::Ingeniero, Stage::Director};
    const QString no = QString::fromUtf8(Requisitions::kNotAuthorised);
    // User codes 1 to 5 are of types 1, 2, 3, 4 and T; user 6 is a resident without an authoriser.
    const QString expected[3][6] = {
        {no, "ok", no, no, no, QString::fromUtf8(Requisitions::kNoAuthoriser)},
        {no, no, "ok", no, no, QString::fromUtf8(Requisitions::kNoAuthoriser)},
        {no, no, no, "ok", no, QString::fromUtf8(Requisitions::kNoAuthoriser)},
    };
    for (int st = 0; st < 3; ++st)
        for (int user = 1; user <= 6; ++user) {
            SCOPED_TRACE(testing::Message() << "stage " << st << " user " << user);
            EXPECT_EQ(refusal([&] { r.approve(stages[st], user, company, n); }), expected[st][user - 1]);
        }
    // A resident may not draw up a requisition, and user 6 is refused on the authoriser first.
    EXPECT_EQ(refusal([&] { r.create(2, header(), {}); }), no);
    EXPECT_EQ(refusal([&] { r.create(6, header(), {}); }), QString::fromUtf8(Requisitions::kNoAuthoriser));
    EXPECT_EQ(refusal([&] { r.approve(Stage::Residente, 2, company, 99); }),
              QStringLiteral("No existe la requisicion 99 de la empresa 01"));
    // Type T maps to no stage, and type 3 maps to the engineer's stage.
    EXPECT_EQ(stageOfUserType(QStringLiteral("T")), std::nullopt);
    EXPECT_EQ(stageOfUserType(QStringLiteral("3")), Stage::Ingeniero);
}

TEST_F(Committee, AnApproverKeepsTheLineTheyChangedAndApprovingAgainOnlyRestamps) {
    Requisitions r(s());
    const int n = r.create(1, header(), {line(1, 10), line(2, 10), line(3, 10)});
    r.approve(Stage::Residente, 2, company, n, {[] {
                  LineInput l = line(2, 8);
                  l.linea = 2;
                  return l;
              }()});
    auto lines = r.lines(company, n);
    EXPECT_EQ(lines[1].cantidad, 8.0);
    EXPECT_EQ(lines[1].subtotal, 18.0);
    EXPECT_EQ(lines[1].cantidadEtapa[1].toDouble(), 8.0);
    EXPECT_EQ(lines[1].cantidadEtapa[0].toDouble(), 10.0); // the request stays as it was
    EXPECT_EQ(lines[0].cantidadEtapa[1].toDouble(), 10.0);
    EXPECT_EQ(lines[2].cantidadEtapa[1].toDouble(), 10.0);
    auto h = r.header(company, n);
    EXPECT_EQ(h->cedula[1].toDouble(), 1002.0);
    const QDateTime stamped = h->fechaFirma[1].toDateTime();

    // A line changed after the approval keeps its resident quantity when "OK" is pressed again.
    s().execute(QStringLiteral("UPDATE COMITECOMPRASDETALLE SET CANTIDAD = 5 WHERE LINEA = 1"));
    r.approve(Stage::Residente, 2, company, n);
    lines = r.lines(company, n);
    EXPECT_EQ(lines[0].cantidadEtapa[1].toDouble(), 10.0);
    EXPECT_GE(r.header(company, n)->fechaFirma[1].toDateTime(), stamped);

    // The stages may come in any order.
    r.approve(Stage::Director, 4, company, n);
    lines = r.lines(company, n);
    EXPECT_EQ(lines[0].cantidadEtapa[3].toDouble(), 5.0);
    EXPECT_FALSE(lines[0].cantidadEtapa[2].isValid());
    EXPECT_EQ(r.header(company, n)->cedula[3].toDouble(), 1004.0);
    EXPECT_FALSE(r.header(company, n)->cedula[2].isValid());
}

TEST_F(Committee, AnApprovalThatFailsChangesNothing) {
    Requisitions r(s());
    const int n = r.create(1, header(), {line(1, 10), line(2, 10)});
    s().execute(QStringLiteral("CREATE EXCEPTION E_FALLA 'falla inyectada'"));
    // The trigger fails only when the resident's CEDULA is written to the header, after the line
    // edit has already been sent.
    s().execute(QStringLiteral("CREATE TRIGGER T_FALLA FOR COMITECOMPRAS BEFORE UPDATE AS BEGIN "
                               "IF (NEW.CEDULARESIDENTE IS NOT NULL) THEN EXCEPTION E_FALLA; END"));
    LineInput edit = line(2, 3);
    edit.linea = 2;
    try {
        r.approve(Stage::Residente, 2, company, n, {edit});
        ADD_FAILURE() << "the approval went through";
    } catch (const db::DbError& e) {
        EXPECT_TRUE(e.userText().contains(QStringLiteral("falla inyectada"))) << e.userText().toStdString();
    }
    // The edit and both resident quantities are gone, and no transaction is left open behind them.
    const auto lines = r.lines(company, n);
    EXPECT_EQ(lines[1].cantidad, 10.0);
    EXPECT_FALSE(lines[0].cantidadEtapa[1].isValid());
    EXPECT_FALSE(lines[1].cantidadEtapa[1].isValid());
    EXPECT_FALSE(s().inTransaction());
}

TEST_F(Committee, PrintingNeedsTheRightToPrintAndTheDirectorsPrintCloses) {
    Requisitions r(s());
    const int n = r.create(1, header(), {line(1, 1)});
    // User 2's authoriser has IMPRIMIR 'N'.
    EXPECT_EQ(refusal([&] { r.printed(Stage::Residente, 2, company, n); }),
              QStringLiteral("Usuario No Autorizado Para Imprimir"));
    // Printing at the drawing-up stage leaves the status empty.
    r.printed(Stage::Elaboracion, 1, company, n);
    EXPECT_TRUE(r.header(company, n)->status.isEmpty());
    r.printed(Stage::Director, 4, company, n); // closes even without any approval
    EXPECT_EQ(r.header(company, n)->status, QStringLiteral("C"));
}

TEST_F(Committee, ARequisitionNamedByAnOrderOfItsCompanyIsNotDeleted) {
    Requisitions r(s());
    const int n = r.create(1, header(), {line(1, 1), line(2, 1)});
    const int free = r.create(1, header(), {line(1, 1)});
    // Company 01's order names requisition `n`; company 02's order names `free`, which belongs to
    // company 01.
    s().execute(
        QStringLiteral("INSERT INTO ORDENCOMPRA (EMPRESA, CONSECUTIVO, REQUISICION) VALUES ('01', 1, ?)"),
        {n});
    s().execute(
        QStringLiteral("INSERT INTO ORDENCOMPRA (EMPRESA, CONSECUTIVO, REQUISICION) VALUES ('02', 1, ?)"),
        {free});
    EXPECT_EQ(refusal([&] { r.remove(company, n); }), QString::fromUtf8(Requisitions::kHasOrders));
    EXPECT_EQ(r.lines(company, n).size(), 2u);
    // The delete also takes the requisition's lines, as the count below shows.
    r.remove(company, free); // another company's order does not name it
    EXPECT_FALSE(r.header(company, free));
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM COMITECOMPRASDETALLE WHERE CONSECUTIVO = ?", {free}).toInt(), 0);
}

TEST_F(Committee, AuthorisersAndQuickFind) {
    s().execute(QStringLiteral("INSERT INTO USUARIOS (CODIGO, NOMBRE, ACTIVO) VALUES (7, 'Siete', '1')"));
    // NIVEL 'x' reads as level 0, and with no IMPRIMIR given the user may not print.
    s().execute(QStringLiteral(
        "INSERT INTO POSCAJEROS (CEDULA, NOMBRE, CLAVE, NIVEL) VALUES (7007, 'S', ' 7', 'x')"));
    const auto seven = Authorisers::forUser(s(), 7);
    ASSERT_TRUE(seven);
    EXPECT_EQ(seven->cedula, 7007.0);
    EXPECT_EQ(seven->nivel, 0);
    EXPECT_FALSE(seven->mayPrint);
    EXPECT_EQ(Authorisers::forUser(s(), 3)->nivel, 3);
    EXPECT_FALSE(Authorisers::forUser(s(), 6));

    Requisitions r(s());
    r.create(1, header(), {});
    r.create(1, header(), {});
    // Surrounding spaces are ignored; a number that is not there, or text after the number, finds
    // nothing.
    EXPECT_EQ(r.find(company, QStringLiteral(" 2")), 2);
    EXPECT_EQ(r.find(company, QStringLiteral("9")), std::nullopt);
    EXPECT_EQ(r.find(company, QStringLiteral("2; DELETE")), std::nullopt);
    EXPECT_EQ(r.numbers(company), (std::vector<int>{1, 2}));
}

} // namespace
