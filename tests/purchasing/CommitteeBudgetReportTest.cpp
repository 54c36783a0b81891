// The committee's budget print: the period of the requisition's date, by day, picks the budget; each
// line is set against its item's budget over every cost centre and each group against its own; a date
// outside the calendar prints a budget of 0.

#include "platform/report/DataPass.h"
#include "platform/report/ReportData.h"
#include "purchasing/reports/PurchasingReports.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

namespace {

// Sets up requisitions 1 and 2, each holding the same single line (product 1, subproduct 2, 12
// units worth 1500). They differ only in date: 31 January, inside period 2, and 1 February, after
// it.
class CommitteeBudget : public ::testing::Test {
  protected:
    void SetUp() override {
        // For C-1 item 2, the budget rows sum to 4+6=10 units and 400+650=1050 over cost centres A
        // and B. C-2 adds 50, bringing group G1 to 1100. The item 3 row of 9900 belongs to another
        // period and must not be counted.
        for (const char* sql : {
                 "INSERT INTO EMPRESAS (EMPRESA, NOMBRE) VALUES ('01', 'Obras del Norte')",
                 "INSERT INTO GRUPOS (GRUPO, NOMBRE) VALUES ('G1', 'Cementos')",
                 "INSERT INTO GRUPOS (GRUPO, NOMBRE) VALUES ('G2', 'Aceros')",
                 "INSERT INTO PRODUCTOS (CODIGO, GRUPO, SUBGRUPO, PRODUCTO, NOMBRE, UNIDAD) "
                 "VALUES ('C-1', 'G1', 1, 1, 'Cemento', 'UN')",
                 "INSERT INTO PRODUCTOS (CODIGO, GRUPO, SUBGRUPO, PRODUCTO, NOMBRE, UNIDAD) "
                 "VALUES ('C-2', 'G1', 1, 2, 'Mortero', 'UN')",
                 "INSERT INTO PRODUCTOSSUB (PRODUCTO, SUBPRODUCTO, NOMBRE) VALUES (1, 2, 'Blanco')",
                 // Period 2 of 2024 runs 16 to 31 January; its end carries a time.
                 "INSERT INTO PRESUPUESTOCONTROL (EMPRESA, ANO, ITEM, FECHAINICIO, FECHAFINAL) "
                 "VALUES ('01', 2024, 2, '2024-01-16', '2024-01-31 18:00')",
                 "INSERT INTO PRESUPUESTO (EMPRESA, ANO, CENTROCOSTO, CODIGO, ITEM, CANTIDAD, "
                 "VALORINCREMENTADO) "
                 "VALUES ('01', 2024, 'A', 'C-1', 2, 4, 400)",
                 "INSERT INTO PRESUPUESTO (EMPRESA, ANO, CENTROCOSTO, CODIGO, ITEM, CANTIDAD, "
                 "VALORINCREMENTADO) "
                 "VALUES ('01', 2024, 'B', 'C-1', 2, 6, 650)",
                 "INSERT INTO PRESUPUESTO (EMPRESA, ANO, CENTROCOSTO, CODIGO, ITEM, CANTIDAD, "
                 "VALORINCREMENTADO) "
                 "VALUES ('01', 2024, 'B', 'C-2', 2, 1, 50)",
                 "INSERT INTO PRESUPUESTO (EMPRESA, ANO, CENTROCOSTO, CODIGO, ITEM, CANTIDAD, "
                 "VALORINCREMENTADO) "
                 "VALUES ('01', 2024, 'B', 'C-1', 3, 99, 9900)",
                 "INSERT INTO COMITECOMPRAS (EMPRESA, CONSECUTIVO, FECHA) VALUES ('01', 1, '2024-01-31')",
                 "INSERT INTO COMITECOMPRAS (EMPRESA, CONSECUTIVO, FECHA) VALUES ('01', 2, '2024-02-01')",
             })
            s().execute(QString::fromLatin1(sql));
        // The bound n fills CONSECUTIVO, giving both requisitions the identical line.
        for (int n : {1, 2})
            s().execute(
                QStringLiteral("INSERT INTO COMITECOMPRASDETALLE (EMPRESA, CONSECUTIVO, LINEA, PRODUCTO, "
                               "SUBPRODUCTO, CANTIDAD, SUBTOTAL) VALUES ('01', ?, 1, 1, 2, 12, 1500)"),
                {n});
    }
    db::Session& s() { return tdb.session(); }
    // The values of the bands of one kind, by name.
    std::vector<QVariant> values(const report::ReportData& d, report::BandKind kind, const char* name) {
        std::vector<QVariant> out;
        // Band indexes are kept because value() reads a field by band index and name.
        for (int b = 0; b < int(d.bands().size()); ++b)
            if (d.bands()[size_t(b)].kind == kind) out.push_back(d.value(b, QString::fromLatin1(name)));
        return out;
    }
    // The company and the requisition number are passed as the report's parameters.
    std::shared_ptr<const report::ReportData> run(int numero) {
        report::DataPass::Options options;
        options.parameters = {{QStringLiteral("EMPRESA"), QStringLiteral("01")},
                              {QStringLiteral("CONSECUTIVO"), numero}};
        return report::DataPass::run(
            std::make_shared<report::ReportDefinition>(purchasing::committeeBudgetReport()), s(), options);
    }
    test::TestDatabase tdb;
};

TEST_F(CommitteeBudget, LinesAndGroupsAreSetAgainstTheBudgetOfTheirPeriod) {
    const auto d = run(1);
    using report::BandKind;
    // SEMANA prints the period found, then the year. 31 January falls in period 2 even though that
    // period's end carries 18:00.
    EXPECT_EQ(d->value(-1, QStringLiteral("SEMANA")).toString(), QStringLiteral("2  2024"));
    // G1 holds the line; G2 prints with nothing.
    EXPECT_EQ(values(*d, BandKind::GroupHeader, "PRESUPUESTOGRUPO"), (std::vector<QVariant>{1100.0, 0.0}));
    const auto detail = values(*d, BandKind::Detail, "VALORPPTO");
    ASSERT_EQ(detail.size(), 2u);
    EXPECT_EQ(detail[0].toDouble(), 1050.0); // C-1 over both cost centres, period 2 only
    EXPECT_EQ(values(*d, BandKind::Detail, "CANTIDADPPTO")[0].toDouble(), 10.0);
    // 12 units requested against a budget of 10 give 2. 1500 against 1050 gives 450.
    EXPECT_EQ(values(*d, BandKind::Detail, "DIFCANTIDAD")[0].toDouble(), 2.0);
    EXPECT_EQ(values(*d, BandKind::Detail, "DIFVALOR")[0].toDouble(), 450.0);
    // The code joins the product code with the subproduct number, and the name with the
    // subproduct's name.
    EXPECT_EQ(values(*d, BandKind::Detail, "CODIGOSP")[0].toString(), QStringLiteral("C-1-2"));
    EXPECT_EQ(values(*d, BandKind::Detail, "NOMBRESP")[0].toString(), QStringLiteral("Cemento Blanco"));
    // With one line in G1, the group difference equals that line's 450.
    EXPECT_EQ(values(*d, BandKind::GroupFooter, "GRUPODIFVALOR")[0].toDouble(), 450.0);
    // TOTALGRUPOS adds group budgets (1100 + 0) and TOTALVALORPPTO adds line budgets (1050), so
    // the two differ by C-2's 50.
    EXPECT_EQ(values(*d, BandKind::Summary, "TOTALGRUPOS")[0].toDouble(), 1100.0);
    EXPECT_EQ(values(*d, BandKind::Summary, "TOTALVALORPPTO")[0].toDouble(), 1050.0);

    // The next day lies outside the calendar: period 0, every budget 0.
    const auto outside = run(2);
    // The only period ends on 31 January, so 1 February matches none and prints as 0.
    EXPECT_EQ(outside->value(-1, QStringLiteral("SEMANA")).toString(), QStringLiteral("0  2024"));
    EXPECT_EQ(values(*outside, BandKind::Detail, "VALORPPTO")[0].toDouble(), 0.0);
    EXPECT_EQ(values(*outside, BandKind::Summary, "TOTALGRUPOS")[0].toDouble(), 0.0);
    // With a budget of 0, the whole subtotal of 1500 becomes the difference.
    EXPECT_EQ(values(*outside, BandKind::Detail, "DIFVALOR")[0].toDouble(), 1500.0);
}

} // namespace
