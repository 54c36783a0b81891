/*
 * Loads the demonstration data into a fresh test database before every test and checks it against
 * what the rest of the program relies on. Documents of every kind must carry quantity signs
 * matching their type, header totals must match their lines, and no warehouse may run short. Third
 * parties must carry their check digits, every reference must resolve, items must be coded and
 * named consistently, and user menus, purchasing signers, the budget and the requisition stages
 * must be in place. A second load, or a load into a database holding data of its own, must be
 * refused without changing anything, and two loads must write identical rows.
 */
#include "demo/DemoData.h"
#include "DocumentChecks.h"
#include "app/NitCheckDigit.h"
#include "app/SystemRows.h"
#include "support/RowsAsText.h"
#include "support/TestDatabase.h"

#include <QRegularExpression>
#include <QSet>
#include <gtest/gtest.h>
#include <stdexcept>

namespace {

class DemoDataTest : public ::testing::Test {
  protected:
    test::TestDatabase tdb;
    db::Session& s = tdb.session();
    // Every test starts from a freshly loaded database, so no test sees another's changes.
    void SetUp() override { demo::DemoData::load(s); }
    int count(const QString& sql, const db::Params& params = {}) { return s.scalar(sql, params).toInt(); }
};

// One document type of every kind, with the direction its kind implies, and documents of each kind.
TEST_F(DemoDataTest, EveryKindOfDocumentIsThereWithTheSignOfItsType) {
    const struct {
        const char* kind;
        QSet<QString> operators;
    } kinds[] = {
        {"V", {"R"}}, {"C", {"S"}}, {"I", {"S", "R"}}, {"S", {"R"}},
        {"E", {"S"}}, {"M", {"R"}}, {"R", {"S"}},      {"D", {"N"}},
    };
    for (const auto& k : kinds) {
        QSet<QString> seen;
        // Comparing whole sets catches a missing operator as well as an unexpected one for the
        // kind.
        for (const db::Row& t : s.all("SELECT OPERADOR FROM DOCUMENTOS WHERE ENTRA = ?", {k.kind}))
            seen.insert(t.text("OPERADOR"));
        EXPECT_EQ(k.operators, seen) << "kind " << k.kind;
        EXPECT_GT(
            count("SELECT COUNT(*) FROM MOVIMIENTODETALLE D JOIN DOCUMENTOS T ON T.DOCUMENTO = D.DOCUMENTO "
                  "WHERE T.ENTRA = ?",
                  {k.kind}),
            0)
            << "no document of kind " << k.kind;
    }
    // A type with no document would leave its kind's rules untested by the checks below.
    EXPECT_EQ(0, count("SELECT COUNT(*) FROM DOCUMENTOS D WHERE NOT EXISTS "
                       "(SELECT 1 FROM MOVIMIENTO M WHERE M.DOCUMENTO = D.DOCUMENTO)"))
        << "every document type has a document";
    EXPECT_TRUE(test::documentLineFaults(s).isEmpty()) << test::faultLines(test::documentLineFaults(s));
}

TEST_F(DemoDataTest, HeaderTotalsAreTheSumsOfTheirLines) {
    // Fewer than 24 headers would not cover every kind with several documents.
    EXPECT_GE(count("SELECT COUNT(*) FROM MOVIMIENTO"), 24);
    EXPECT_TRUE(test::documentTotalFaults(s).isEmpty()) << test::faultLines(test::documentTotalFaults(s));
    EXPECT_TRUE(test::entryTotalFaults(s).isEmpty()) << test::faultLines(test::entryTotalFaults(s));
    EXPECT_GT(count("SELECT COUNT(*) FROM ENTRADASPRODUCTO"), 0);
    // Discounts and VAT really occur, so the sums are not trivially zero.
    EXPECT_GT(count("SELECT COUNT(*) FROM MOVIMIENTO WHERE DESCUENTO > 0"), 0);
    EXPECT_GT(count("SELECT COUNT(*) FROM MOVIMIENTO WHERE IVA > 0"), 0);
}

// What the tax and commission reports have to show: sales at 5 % beside 19 % and exempt ones,
// withholdings of 2.5 % of the base on large sales to companies only, and commission percentages
// that are no number.
TEST_F(DemoDataTest, SalesCarryEveryRateWithholdingsAndAPercentageThatIsNoNumber) {
    // The fragment ends in a space so each use can append an AND clause directly.
    const QString sales = QStringLiteral(
        "FROM MOVIMIENTO M JOIN DOCUMENTOS T ON T.DOCUMENTO = M.DOCUMENTO WHERE T.ENTRA = 'V' ");
    // Lines at 0 %, 5 % and 19 % must each occur in sales.
    for (const int rate : {0, 5, 19})
        EXPECT_GT(count(QStringLiteral("SELECT COUNT(*) FROM MOVIMIENTODETALLE L JOIN DOCUMENTOS T ON "
                                       "T.DOCUMENTO = L.DOCUMENTO WHERE T.ENTRA = 'V' AND L.IVA = ?"),
                        {rate}),
                  0)
            << rate;
    EXPECT_GT(count("SELECT COUNT(*) " + sales + "AND M.RETENCION > 0"), 0);
    // A withholding must be within 0.5 of 2.5 % of SUBTOTAL minus DESCUENTO, for example 24000 on
    // 1000000 less 40000, and the customer must not be a party of TIPOTERCERO 'P'.
    EXPECT_EQ(
        0, count("SELECT COUNT(*) " + sales +
                 "AND M.RETENCION > 0 AND (ABS(M.RETENCION - (M.SUBTOTAL - M.DESCUENTO) * 0.025) > 0.5 "
                 "OR EXISTS (SELECT 1 FROM PROVEEDORES P WHERE P.NIT = M.CLIENTE AND P.TIPOTERCERO = 'P'))"));
    // 'N/A' in SOLICITADOPOR is the commission percentage that is no number.
    EXPECT_GT(count("SELECT COUNT(*) " + sales + "AND M.SOLICITADOPOR = 'N/A'"), 0);
}

TEST_F(DemoDataTest, NoWarehouseEverRunsShort) {
    // The running balance by date never drops below zero, and the stored warehouse balances agree
    // below.
    EXPECT_TRUE(test::negativeBalanceFaults(s).isEmpty()) << test::faultLines(test::negativeBalanceFaults(s));
    EXPECT_EQ(0, count("SELECT COUNT(*) FROM SALDOSBODEGA WHERE SALDO < 0"));
    EXPECT_GT(count("SELECT COUNT(*) FROM SALDOSBODEGA WHERE SALDO > 0"), 0);
}

TEST_F(DemoDataTest, ThirdPartiesCarryTheirCheckDigit) {
    const auto parties = s.all("SELECT NIT, DV, TIPOTERCERO, CLASETERCERO FROM PROVEEDORES");
    EXPECT_GE(parties.size(), 40u);
    QSet<QString> types, classes;
    for (const db::Row& p : parties) {
        // DV is stored as the decimal text of the digit computed from the NIT.
        EXPECT_EQ(QString::number(app::NitCheckDigit::compute(p.number("NIT"))), p.text("DV"))
            << qint64(p.number("NIT"));
        types.insert(p.text("TIPOTERCERO"));
        classes.insert(p.text("CLASETERCERO"));
    }
    EXPECT_EQ((QSet<QString>{"C", "P"}), types) << "companies and natural persons";
    EXPECT_EQ((QSet<QString>{"C", "P"}), classes) << "customers and suppliers";
    // Exactly one third party shares its NIT with a REGISTRO row.
    EXPECT_EQ(1, count("SELECT COUNT(*) FROM PROVEEDORES P JOIN REGISTRO R ON R.NIT = P.NIT"));
}

// Every reference between the rows resolves; each query counts the rows that break one.
TEST_F(DemoDataTest, EveryReferenceResolves) {
    // Each query counts the rows that break one reference. Unit conversions are only needed when
    // the two units of an item differ, and a cost centre is only required when the line's document
    // type has CENTROCOSTOS = 'S'.
    const char* broken[] = {
        "SELECT COUNT(*) FROM PRODUCTOS P WHERE NOT EXISTS (SELECT 1 FROM GRUPOS G WHERE G.GRUPO = P.GRUPO)",
        "SELECT COUNT(*) FROM PRODUCTOS P WHERE NOT EXISTS (SELECT 1 FROM SUBGRUPOS G WHERE G.SUBGRUPO = "
        "P.SUBGRUPO)",
        "SELECT COUNT(*) FROM PRODUCTOS P WHERE NOT EXISTS (SELECT 1 FROM UNIDADES U WHERE U.UNIDAD = "
        "P.UNIDAD) "
        "OR NOT EXISTS (SELECT 1 FROM UNIDADES U WHERE U.UNIDAD = P.UNIDADS)",
        "SELECT COUNT(*) FROM PRODUCTOS P WHERE P.UNIDAD <> P.UNIDADS AND NOT EXISTS (SELECT 1 FROM "
        "UNIDADCONVERSION C "
        "WHERE C.CODIGOUNIDAD = P.UNIDAD AND C.CODIGOUNIDADRECIBIR = P.UNIDADS)",
        "SELECT COUNT(*) FROM PRODUCTOS WHERE VALORIVA NOT IN (0, 5, 19) OR VALORUNIDAD <= 0 OR "
        "VALORPROMEDIO "
        "<= 0",
        "SELECT COUNT(*) FROM PRODUCTOS P WHERE NOT EXISTS (SELECT 1 FROM CUENTAS C WHERE C.CUENTAINVANTARIO "
        "= "
        "P.CUENTACONTABLE AND C.CUENTAGASTO = P.CUENTACONTABLECOSTO)",
        "SELECT COUNT(*) FROM PRODUCTOSPROVEEDOR X WHERE NOT EXISTS (SELECT 1 FROM PROVEEDORES P WHERE P.NIT "
        "= "
        "X.PROVEEDOR AND P.CLASETERCERO = 'P') OR NOT EXISTS (SELECT 1 FROM PRODUCTOS P WHERE P.PRODUCTO = "
        "X.PRODUCTO)",
        "SELECT COUNT(*) FROM PRODUCTOSVALORVENTA X WHERE NOT EXISTS (SELECT 1 FROM UNIDADES U WHERE "
        "U.UNIDAD = X.UNIDAD)",
        "SELECT COUNT(*) FROM MOVIMIENTO M WHERE NOT EXISTS (SELECT 1 FROM EMPRESAS E WHERE E.EMPRESA = "
        "M.EMPRESA) "
        "OR NOT EXISTS (SELECT 1 FROM BODEGAS B WHERE B.BODEGA = M.BODEGA) "
        "OR NOT EXISTS (SELECT 1 FROM PROVEEDORES P WHERE P.NIT = M.CLIENTE) "
        "OR (M.VENDEDOR IS NOT NULL AND NOT EXISTS (SELECT 1 FROM PROVEEDORES P WHERE P.NIT = M.VENDEDOR))",
        "SELECT COUNT(*) FROM MOVIMIENTODETALLE D WHERE NOT EXISTS (SELECT 1 FROM PRODUCTOS P WHERE "
        "P.PRODUCTO = "
        "D.PRODUCTO) OR (D.CENTROCOSTOS IS NOT NULL AND NOT EXISTS (SELECT 1 FROM CENTROCOSTOS C WHERE "
        "C.CENTROCOSTO = D.CENTROCOSTOS))",
        "SELECT COUNT(*) FROM MOVIMIENTODETALLE D JOIN DOCUMENTOS T ON T.DOCUMENTO = D.DOCUMENTO "
        "WHERE T.CENTROCOSTOS = 'S' AND D.CENTROCOSTOS IS NULL",
        "SELECT COUNT(*) FROM DOCUMENTOS D WHERE D.CONSECUTIVO <> (SELECT MAX(M.CONSECUTIVO) FROM MOVIMIENTO "
        "M "
        "WHERE M.DOCUMENTO = D.DOCUMENTO)",
    };
    // The failing query is printed so the broken reference can be told apart.
    for (const char* sql : broken)
        EXPECT_EQ(0, count(QString::fromLatin1(sql))) << sql;
}

TEST_F(DemoDataTest, ItemsAreCodedAndNamedAsTheItemWindowKeepsThem) {
    const auto items = s.all("SELECT CODIGO, GRUPO, SUBGRUPO, PRODUCTO, NOMBRE, CODIGOBARRAS FROM PRODUCTOS");
    EXPECT_GE(items.size(), 200u);
    QSet<QString> names;
    const QRegularExpression digits(QStringLiteral("^[0-9]+$"));
    for (const db::Row& it : items) {
        const QString name = it.text("NOMBRE");
        // CODIGO is GRUPO, SUBGRUPO and PRODUCTO joined by '-', such as '01-1-1'.
        EXPECT_EQ(it.text("GRUPO") + '-' + it.text("SUBGRUPO") + '-' + it.text("PRODUCTO"),
                  it.text("CODIGO"));
        EXPECT_EQ(name.toUpper(), name) << name.toStdString();
        // Names must be unique across all items, not only within a group.
        EXPECT_FALSE(names.contains(name)) << name.toStdString();
        names.insert(name);
        // A bar code, when present, is digits only.
        if (!it.isNull("CODIGOBARRAS")) {
            EXPECT_TRUE(digits.match(it.text("CODIGOBARRAS")).hasMatch());
        }
    }
    EXPECT_GT(count("SELECT COUNT(*) FROM PRODUCTOS WHERE CODIGOBARRAS IS NOT NULL"), 0);
    EXPECT_GT(count("SELECT COUNT(*) FROM PRODUCTOSVALORVENTA"), 0);
    EXPECT_GT(count("SELECT COUNT(*) FROM PRODUCTOSPROVEEDOR"), 0);
}

// Users of every type; a module a user may not see hides all its programs; the system rows came along.
TEST_F(DemoDataTest, UsersHaveTheirTypesAndMenus) {
    EXPECT_GT(count("SELECT COUNT(*) FROM PROGRAMAS"), 0);
    QSet<QString> types;
    const auto& menu = app::SystemRows::menuRows();
    int hiding = 0;
    for (const db::Row& u : s.all("SELECT U.CODIGO, U.NOMBRE, U.ACTIVO, M.OPCIONES FROM USUARIOS U "
                                  "LEFT JOIN MENU M ON M.CODIGOUSUARIO = U.CODIGO")) {
        const std::string who = u.text("NOMBRE").toStdString();
        types.insert(u.text("ACTIVO"));
        const QString options = u.text("OPCIONES");
        // One character per menu row; a size other than 200 stops this test, since the indexing
        // below would go out of step.
        ASSERT_EQ(200, options.size()) << who;
        if (options.contains(QLatin1Char('0'))) ++hiding;
        // ADMIN must see every row.
        if (u.text("NOMBRE") == QLatin1String("ADMIN")) {
            EXPECT_EQ(QString(200, QLatin1Char('1')), options);
        }
        // Row r of the menu is governed by character r (counted from 1).
        for (size_t r = 1; r < menu.size(); ++r) {
            if (!menu[r].isModule() || options[qsizetype(r - 1)] != QLatin1Char('0')) continue;
            for (size_t c = r + 1; c < menu.size() && !menu[c].isModule(); ++c)
                EXPECT_EQ(QLatin1Char('0'), options[qsizetype(c - 1)])
                    << who << " sees a program of a hidden module";
        }
    }
    // ACTIVO holds the user type: 1 to 4 and T.
    EXPECT_EQ((QSet<QString>{"1", "2", "3", "4", "T"}), types);
    // At least one user must hide something, or the module rule above would never be exercised.
    EXPECT_GT(hiding, 0);
    // Equal counts pair one menu row with each user.
    EXPECT_EQ(count("SELECT COUNT(*) FROM USUARIOS"), count("SELECT COUNT(*) FROM MENU"));
}

// The purchasing users who sign are authorisers, found by their user code as plain text.
TEST_F(DemoDataTest, PurchasingSignersAreAuthorisers) {
    std::vector<std::pair<QString, QString>> signers; // user type, NIVEL
    // The user code is cast to text and CLAVE is trimmed, so padding stored in CLAVE does not stop
    // the match.
    for (const db::Row& a : s.all("SELECT U.ACTIVO, P.NIVEL FROM POSCAJEROS P "
                                  "JOIN USUARIOS U ON CAST(U.CODIGO AS VARCHAR(10)) = TRIM(P.CLAVE) "
                                  "ORDER BY U.ACTIVO"))
        signers.emplace_back(a.text("ACTIVO"), a.text("NIVEL"));
    // Each signer's NIVEL equals their user type, one signer for each of types 1 to 4.
    EXPECT_EQ((std::vector<std::pair<QString, QString>>{{"1", "1"}, {"2", "2"}, {"3", "3"}, {"4", "4"}}),
              signers);
    // Every POSCAJEROS row must have matched a user; an unmatched one would make the counts
    // differ.
    EXPECT_EQ(count("SELECT COUNT(*) FROM POSCAJEROS"), int(signers.size()));
}

// A valued fortnightly budget for the year, and a requisition at each stage of the committee, the last
// one closed by the director's print.
TEST_F(DemoDataTest, ABudgetAndRequisitionsAtEachStage) {
    const int year = QDate::currentDate().year();
    EXPECT_EQ(
        count(QStringLiteral("SELECT ITEM FROM PRESUPUESTOPLAN WHERE EMPRESA = '01' AND ANO = %1").arg(year)),
        24);
    // 24 rows: one per fortnight of the current year.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM PRESUPUESTOCONTROL WHERE ANO = %1").arg(year)), 24);
    EXPECT_GT(count("SELECT COUNT(*) FROM PRESUPUESTO WHERE VALORINCREMENTADO > VALOR AND CANTIDAD > 0"), 0);
    // Every budget line with a quantity also carries an increased value.
    EXPECT_EQ(count("SELECT COUNT(*) FROM PRESUPUESTO WHERE CANTIDAD > 0 AND VALORINCREMENTADO = 0"), 0);
    QStringList stages;
    for (const db::Row& r :
         s.all("SELECT CONSECUTIVO, CEDULARESIDENTE, CEDULAINGENIERO, CEDULAFINANCIERO, STATUS "
               "FROM COMITECOMPRAS ORDER BY CONSECUTIVO"))
        stages << QStringLiteral("%1:%2%3%4%5")
                      .arg(r.integer("CONSECUTIVO"))
                      .arg(r.isNull("CEDULARESIDENTE") ? "-" : "R")
                      .arg(r.isNull("CEDULAINGENIERO") ? "-" : "I")
                      .arg(r.isNull("CEDULAFINANCIERO") ? "-" : "D")
                      .arg(r.text("STATUS"));
    EXPECT_EQ(stages, (QStringList{"1:---", "2:R--", "3:RI-", "4:RIDC"}));
    // Every requisition line has a requested quantity.
    EXPECT_EQ(count("SELECT COUNT(*) FROM COMITECOMPRASDETALLE WHERE CANTIDADSOLICITUD IS NULL"), 0);
}

TEST_F(DemoDataTest, LoadingAgainIsRefusedAndChangesNothing) {
    const char* tables[] = {"EMPRESAS", "PRODUCTOS",  "PROVEEDORES",
                            "USUARIOS", "MOVIMIENTO", "MOVIMIENTODETALLE"};
    std::vector<int> before;
    for (const char* t : tables)
        before.push_back(count(QStringLiteral("SELECT COUNT(*) FROM %1").arg(t)));
    // The refusal is a runtime_error whose message contains "ya tiene".
    try {
        demo::DemoData::load(s);
        FAIL() << "a second load must be refused";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("ya tiene"), std::string::npos) << e.what();
    }
    // Every counted table keeps its row count after the refused load.
    for (size_t i = 0; i < std::size(tables); ++i)
        EXPECT_EQ(before[i], count(QStringLiteral("SELECT COUNT(*) FROM %1").arg(tables[i]))) << tables[i];
}

TEST_F(DemoDataTest, EveryLoadWritesTheSameData) {
    // A second fresh database loaded the same way must yield identical rows, compared as text in a
    // fixed order.
    test::TestDatabase other;
    demo::DemoData::load(other.session());
    for (const char* sql :
         {"SELECT * FROM PRODUCTOS ORDER BY PRODUCTO", "SELECT * FROM PROVEEDORES ORDER BY NIT",
          "SELECT * FROM MOVIMIENTODETALLE ORDER BY EMPRESA, DOCUMENTO, CONSECUTIVO, LINEA"})
        EXPECT_EQ(test::rowsAsText(s, QString::fromLatin1(sql)),
                  test::rowsAsText(other.session(), QString::fromLatin1(sql)))
            << sql;
}

// A database that already has data of its own is not touched, not even by the system rows.
TEST(DemoDataRefusalTest, ADatabaseWithDataIsLeftAsItIs) {
    // Each seed is tried alone in its own fresh database, so a company, an item or a document
    // header by itself is enough to cause the refusal.
    for (const char* seed :
         {"INSERT INTO EMPRESAS (EMPRESA, NOMBRE) VALUES ('01', 'MI EMPRESA')",
          "INSERT INTO PRODUCTOS (CODIGO, GRUPO, SUBGRUPO, PRODUCTO, UNIDAD) "
          "VALUES ('01-1-1', '01', 1, 1, 'UN')",
          "INSERT INTO MOVIMIENTO (EMPRESA, DOCUMENTO, CONSECUTIVO, BODEGA) VALUES ('01', 'EA', 1, 1)"}) {
        test::TestDatabase tdb;
        tdb.session().execute(QString::fromLatin1(seed));
        EXPECT_THROW(demo::DemoData::load(tdb.session()), std::runtime_error) << seed;
        // Neither the system rows (PROGRAMAS) nor any third parties may be written before the
        // refusal.
        EXPECT_EQ(0, tdb.session().scalar("SELECT COUNT(*) FROM PROGRAMAS").toInt()) << seed;
        EXPECT_EQ(0, tdb.session().scalar("SELECT COUNT(*) FROM PROVEEDORES").toInt()) << seed;
    }
}

} // namespace
