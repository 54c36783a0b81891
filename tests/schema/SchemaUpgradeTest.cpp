/*
 * This file checks the inventory schema and its upgrader. A new database is at the latest version
 * and has every view with its required columns. The historic column names and widths are kept.
 * Lines are tied to headers by FK_MOVIMIENTODETALLE_MOVIMIENTO: a line needs its header, follows
 * it when the header is renumbered, and keeps the header from being deleted. A database upgraded
 * past kLinesTiedToHeaders gets a header for each document whose lines had none. An up-to-date
 * database is left unchanged, an older one gains what it lacks and keeps its rows, and the scripts
 * are numbered 1 to n.
 */
#include "platform/db/DbError.h"
#include "platform/db/SchemaUpgrader.h"
#include "platform/db/Statement.h"
#include "schema/InventorySchema.h"
#include "support/TestDatabase.h"

#include <QDate>
#include <QDateTime>
#include <gtest/gtest.h>
#include <tuple>

namespace {

QStringList columnsOf(db::Session& s, const QString& relation) {
    QStringList cols;
    for (const auto& r :
         s.all("SELECT TRIM(RDB$FIELD_NAME) FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = ? "
               "ORDER BY RDB$FIELD_POSITION",
               {relation}))
        cols << r.at(0).toString();
    return cols;
}

// The count is the number of field rows plus the number of index rows. An upgrade that added a
// column or an index would raise it.
int metadataCount(db::Session& s) {
    return s
        .scalar("SELECT (SELECT COUNT(*) FROM RDB$RELATION_FIELDS) + (SELECT COUNT(*) FROM RDB$INDICES) "
                "FROM RDB$DATABASE")
        .toInt();
}

TEST(Schema, NewDatabaseHasEveryViewWithItsContractedColumns) {
    test::TestDatabase tdb;
    auto& s = tdb.session();
    EXPECT_EQ(schema::inventoryUpgrader().latestVersion(), db::SchemaUpgrader::currentVersion(s));
    const std::vector<std::pair<QString, QStringList>> views = {
        {"MOVIMIENTOGENERAL",
         {"EMPRESA", "DOCUMENTO", "CONSECUTIVO", "LINEA", "FECHA", "PRODUCTO", "SUBPRODUCTO", "CANTIDAD",
          "SUBTOTAL", "CENTROCOSTOS", "BODEGA", "NIT", "UNIDADMOVIMIENTO"}},
        {"MOVIMIENTOGENERAL1",
         {"EMPRESA", "PRODUCTO", "FECHA", "CANTIDAD", "SUBTOTAL", "GRUPO", "SUBGRUPO", "CUENTA"}},
        {"MOVIMIENTOGENERALBODEGA",
         {"EMPRESA", "DOCUMENTO", "CONSECUTIVO", "LINEA", "FECHA", "PRODUCTO", "CANTIDAD", "SUBTOTAL",
          "CENTROCOSTOS", "BODEGA"}},
        {"MOVIMIENTOCOSTO", {"EMPRESA", "PRODUCTO", "FECHA", "CANTIDAD", "COSTO"}},
        {"MOVIMIENTOEXTRACTO",
         {"EMPRESA", "PRODUCTO", "NIT", "DOCUMENTO", "FECHA", "CONSECUTIVO", "CANTIDAD", "CENTROCOSTOS",
          "SUBTOTAL"}},
        {"MOVIMIENTOSUBPRODUCTO",
         {"EMPRESA", "PRODUCTO", "SUBPRODUCTO", "NIT", "DOCUMENTO", "FECHA", "CONSECUTIVO", "LINEA",
          "CANTIDAD", "CENTROCOSTOS", "SUBTOTAL", "GRUPO", "CODIGO", "SUBGRUPO", "CUENTA",
          "UNIDADMOVIMIENTO"}},
        {"MOVIMIENTOACTUALIZAR", {"EMPRESA", "PRODUCTO", "ORDENCOMPRA", "CANTIDADRECIBIDA"}},
        {"SALDOS", {"EMPRESA", "PRODUCTO", "SALDO"}},
        {"SALDOSBODEGA", {"EMPRESA", "PRODUCTO", "BODEGA", "SALDO"}},
        {"SALDOSFECHACORTE", {"EMPRESA", "PRODUCTO", "SALDO", "ULTIMOMOVIMIENTO"}},
        {"SALDOSXGRUPOFECHA", {"EMPRESA", "PRODUCTO", "SALDO"}},
        {"SALDOSXGRUPO1", {"EMPRESA", "PRODUCTO", "SALDO"}},
        {"SALDOSINVENTARIOS", {"EMPRESA", "PRODUCTO", "SALDO"}},
        {"FECHAULTIMOMOVIMIENTO", {"EMPRESA", "PRODUCTO", "DOCUMENTO", "ULTIMOMOVIMIENTO"}},
        {"PRODUCTOPUCCUENTA", {"GRUPO", "SUBGRUPO", "CUENTACONTABLE"}},
    };
    // Only a subset is checked: a view may have more columns than the ones listed, but none of
    // these may be missing.
    for (const auto& [view, wanted] : views) {
        const QStringList have = columnsOf(s, view);
        for (const QString& col : wanted)
            EXPECT_TRUE(have.contains(col)) << view.toStdString() << "." << col.toStdString();
    }
}

// The odd column names are the ones stored data and other programs use; they must not be "corrected".
TEST(Schema, KeepsTheHistoricColumnNamesAndWidths) {
    test::TestDatabase tdb;
    auto& s = tdb.session();
    struct Case {
        const char* table;
        const char* column;
        int chars;
    } cases[] = {{"CUENTAS", "CUENTAINVANTARIO", 16},
                 {"MOVIMIENTO", "VENDEDEDOR", 0},
                 {"POSMOVIMIENTODETALLE", "BUSCADOR", 25},
                 {"MENU", "OPCIONES", 200},
                 {"PRODUCTOS", "CODIGO", 12},
                 {"MOVIMIENTO", "OBSERVACIONES", 160}};
    // A chars value of 0 checks only that the column exists, not its width.
    for (const auto& c : cases) {
        auto r = s.first("SELECT F.RDB$CHARACTER_LENGTH FROM RDB$RELATION_FIELDS RF JOIN RDB$FIELDS F "
                         "ON F.RDB$FIELD_NAME = RF.RDB$FIELD_SOURCE WHERE RF.RDB$RELATION_NAME = ? "
                         "AND RF.RDB$FIELD_NAME = ?",
                         {c.table, c.column});
        ASSERT_TRUE(r) << c.table << "." << c.column;
        if (c.chars) {
            EXPECT_EQ(c.chars, r->at(0).toInt()) << c.table << "." << c.column;
        }
    }
    // Headers and lines are unique by their document key.
    s.execute("INSERT INTO MOVIMIENTO (EMPRESA, DOCUMENTO, CONSECUTIVO, BODEGA) VALUES ('01', 'EA', 1, 1)");
    // The first header used BODEGA 1 and this one uses 2. With the same EMPRESA, DOCUMENTO and
    // CONSECUTIVO, the insert is still refused, so BODEGA is not part of the header key.
    EXPECT_ANY_THROW(s.execute(
        "INSERT INTO MOVIMIENTO (EMPRESA, DOCUMENTO, CONSECUTIVO, BODEGA) VALUES ('01', 'EA', 1, 2)"));
}

// A write that the key between lines and headers must refuse.
void expectRefusedByTheKey(db::Session& s, const QString& sql, const db::Params& params = {}) {
    // The engine text must name the constraint, so a refusal for any other reason does not pass as
    // this one.
    try {
        s.execute(sql, params);
        ADD_FAILURE() << "accepted: " << sql.toStdString();
    } catch (const db::DbError& e) {
        EXPECT_TRUE(e.engineText().contains(QLatin1String("FK_MOVIMIENTODETALLE_MOVIMIENTO")))
            << e.engineText().toStdString();
    }
}

// Parameters are DOCUMENTO, CONSECUTIVO, LINEA, CANTIDAD, SUBTOTAL and BODEGA. The company is
// always 01 and the product always 10.
const char* kLine =
    "INSERT INTO MOVIMIENTODETALLE (EMPRESA, DOCUMENTO, CONSECUTIVO, LINEA, PRODUCTO, CANTIDAD, "
    "SUBTOTAL, BODEGA) VALUES ('01', ?, ?, ?, 10, ?, ?, ?)";
// Parameters are DOCUMENTO, CONSECUTIVO, BODEGA and FECHA for company 01.
const char* kHeader = "INSERT INTO MOVIMIENTO (EMPRESA, DOCUMENTO, CONSECUTIVO, BODEGA, FECHA) "
                      "VALUES ('01', ?, ?, ?, ?)";

// A line is written after its header, follows it when it is renumbered and keeps it from being
// deleted, so no balance can count a line that another one does not.
TEST(Schema, EveryLineBelongsToAHeader) {
    test::TestDatabase tdb;
    auto& s = tdb.session();
    // The line is refused before its header exists.
    expectRefusedByTheKey(s, kLine, {"EA", 7, 1, 25.0, 2500.0, 1});
    s.execute(kHeader, {"EA", 7, 1, QDate(2026, 3, 2)});
    s.execute(kLine, {"EA", 7, 1, 25.0, 2500.0, 1});
    expectRefusedByTheKey(s, "DELETE FROM MOVIMIENTO WHERE DOCUMENTO = 'EA' AND CONSECUTIVO = 7");
    // Renumbering the line alone to 8 is refused because no header EA 8 exists.
    expectRefusedByTheKey(s, "UPDATE MOVIMIENTODETALLE SET CONSECUTIVO = 8 WHERE CONSECUTIVO = 7");

    // Renumbering the header carries its line along to 8. The line is then counted in
    // MOVIMIENTOGENERALBODEGA under 8, and SALDOS still shows the 25 units.
    s.execute("UPDATE MOVIMIENTO SET CONSECUTIVO = 8 WHERE DOCUMENTO = 'EA' AND CONSECUTIVO = 7");
    EXPECT_EQ(0, s.scalar("SELECT COUNT(*) FROM MOVIMIENTODETALLE WHERE CONSECUTIVO = 7").toInt());
    EXPECT_EQ(1, s.scalar("SELECT COUNT(*) FROM MOVIMIENTOGENERALBODEGA WHERE CONSECUTIVO = 8").toInt());
    EXPECT_DOUBLE_EQ(25,
                     s.scalar("SELECT SALDO FROM SALDOS WHERE EMPRESA = '01' AND PRODUCTO = 10").toDouble());
}

// Lines that were written without a header before the key existed are kept: the upgrade gives each
// such document a header dated that day, so that the balances that read only the lines and those that
// read the header's date count the same lines from then on, and users can find them to review.
TEST(SchemaUpgrade, LinesWithoutAHeaderGetAStandInHeaderDatedTheDayOfTheUpgrade) {
    // The database is built one version before the key exists, so lines can still be written
    // without a header.
    test::TestDatabase tdb(schema::kLinesTiedToHeaders - 1);
    auto& s = tdb.session();
    s.execute(kHeader, {"EA", 1, 1, QDate(2026, 1, 10)});
    s.execute(kLine, {"EA", 1, 1, 5.0, 500.0, 1});
    s.execute(kLine, {"EA", 2, 1, 8.0, 800.0, 2}); // two lines of one document without a header
    s.execute(kLine, {"EA", 2, 2, 4.0, 400.0, 2});
    s.execute(kLine, {"SA", 9, 1, -3.0, 300.0, 3});
    const auto balances = [&] {
        QStringList out;
        for (const char* sql :
             {"SELECT SALDO FROM SALDOS WHERE EMPRESA = '01' AND PRODUCTO = 10",
              "SELECT SALDO FROM SALDOSXGRUPO1 WHERE EMPRESA = '01' AND PRODUCTO = 10",
              "SELECT SUM(CANTIDAD) FROM MOVIMIENTOGENERALBODEGA WHERE EMPRESA = '01' AND PRODUCTO = 10 "
              "AND FECHA <= CURRENT_TIMESTAMP",
              "SELECT LIST(BODEGA || ':' || CAST(SALDO AS INTEGER), ' ') FROM (SELECT BODEGA, SALDO "
              "FROM SALDOSBODEGA WHERE EMPRESA = '01' AND PRODUCTO = 10 ORDER BY BODEGA)",
              "SELECT LIST(BODEGA || ':' || CAST(SALDO AS INTEGER), ' ') FROM (SELECT BODEGA, "
              "SUM(CANTIDAD) SALDO FROM MOVIMIENTOGENERALBODEGA WHERE EMPRESA = '01' AND PRODUCTO = 10 "
              "AND FECHA <= CURRENT_TIMESTAMP GROUP BY BODEGA ORDER BY BODEGA)"})
            out << s.scalar(QString::fromLatin1(sql)).toString();
        return out.join(QLatin1String(" | ")).toStdString();
    };
    // SALDOS, SALDOSXGRUPO1, the dated balance; by warehouse, SALDOSBODEGA and the dated balance.
    ASSERT_EQ(balances(), "14 | 14 | 5 | 1:5 2:12 3:-3 | 1:5");
    // There are two documents: EA 2 counts once despite its two lines, and SA 9 is the other.
    EXPECT_EQ(2, schema::documentsWithoutHeader(s));

    schema::inventoryUpgrader().upgrade(s);
    EXPECT_EQ(0, schema::documentsWithoutHeader(s));
    // The new headers are dated today at midnight, which is not after CURRENT_TIMESTAMP, so the
    // dated balances now count every line.
    EXPECT_EQ(balances(), "14 | 14 | 14 | 1:5 2:12 3:-3 | 1:5 2:12 3:-3");

    // Every header except the original EA 1 must be a new header created by the upgrade.
    const auto standIns = s.all("SELECT DOCUMENTO, CONSECUTIVO, BODEGA, FECHA, STATUS, OBSERVACIONES "
                                "FROM MOVIMIENTO WHERE NOT (DOCUMENTO = 'EA' AND CONSECUTIVO = 1) "
                                "ORDER BY DOCUMENTO, CONSECUTIVO");
    ASSERT_EQ(2u, standIns.size());
    const QDateTime today(QDate::currentDate(), QTime(0, 0));
    // Each new header takes its lines' warehouse: 2 for EA 2, whose two lines both use 2, and 3
    // for SA 9. STATUS is 'G'.
    for (const auto& [row, documento, numero, bodega] :
         {std::tuple{&standIns[0], "EA", 2, 2}, std::tuple{&standIns[1], "SA", 9, 3}}) {
        EXPECT_EQ(row->at(0).toString(), QLatin1String(documento));
        EXPECT_EQ(row->at(1).toInt(), numero);
        EXPECT_EQ(row->at(2).toInt(), bodega) << documento;
        EXPECT_EQ(row->at(3).toDateTime(), today) << documento;
        EXPECT_EQ(row->at(4).toString(), QStringLiteral("G")) << documento;
        EXPECT_EQ(row->at(5).toString(),
                  QStringLiteral("Encabezado recreado al actualizar la base de datos para líneas que no "
                                 "tenían encabezado; revise el documento"));
    }
    // The entry totals count the re-attached entries at their new header's date.
    EXPECT_DOUBLE_EQ(12, s.scalar("SELECT CANTIDAD FROM ENTRADASPRODUCTO WHERE EMPRESA = '01' AND "
                                  "PRODUCTO = 10 AND PERIODO = 'F' AND FECHA = ?",
                                  {today})
                             .toDouble());
    // After the upgrade the key is in force, so a new line without a header is refused.
    expectRefusedByTheKey(s, kLine, {"SA", 10, 1, -1.0, 100.0, 3});
}

TEST(SchemaUpgrade, UpToDateDatabaseIsLeftAlone) {
    test::TestDatabase tdb;
    auto& s = tdb.session();
    const int before = metadataCount(s);
    // The upgrade returns the number of scripts run, here 0, and leaves the metadata count
    // unchanged.
    EXPECT_EQ(0, schema::inventoryUpgrader().upgrade(s));
    EXPECT_EQ(before, metadataCount(s));
    EXPECT_EQ(schema::inventoryUpgrader().latestVersion(), db::SchemaUpgrader::currentVersion(s));
}

TEST(SchemaUpgrade, OlderDatabaseGainsWhatIsMissingAndKeepsItsRows) {
    test::TestDatabase tdb(2); // master and movement tables only: no indexes, no views
    auto& s = tdb.session();
    ASSERT_EQ(2, db::SchemaUpgrader::currentVersion(s));
    // An empty list shows that the SALDOS view does not exist yet at version 2.
    EXPECT_TRUE(columnsOf(s, "SALDOS").isEmpty());
    s.execute("INSERT INTO EMPRESAS (EMPRESA, NOMBRE) VALUES ('01', 'Ferreteria Central')");
    s.execute("INSERT INTO MOVIMIENTO (EMPRESA, DOCUMENTO, CONSECUTIVO, BODEGA) VALUES ('01', 'EA', 7, 1)");
    s.execute(
        "INSERT INTO MOVIMIENTODETALLE (EMPRESA, DOCUMENTO, CONSECUTIVO, LINEA, PRODUCTO, CANTIDAD, BODEGA) "
        "VALUES ('01', 'EA', 7, 1, 10, 25, 1)");

    const int ran = schema::inventoryUpgrader().upgrade(s);
    // One script runs for each version above 2.
    EXPECT_EQ(schema::inventoryUpgrader().latestVersion() - 2, ran);
    EXPECT_EQ(QStringLiteral("Ferreteria Central"), s.scalar("SELECT NOMBRE FROM EMPRESAS").toString());
    // SALDOS, created by the upgrade, counts the 25 units written before it.
    EXPECT_DOUBLE_EQ(25,
                     s.scalar("SELECT SALDO FROM SALDOS WHERE EMPRESA = '01' AND PRODUCTO = 10").toDouble());
}

TEST(SchemaUpgrade, ScriptsAreNumberedWithoutGaps) {
    const auto scripts = schema::inventoryScripts();
    ASSERT_FALSE(scripts.empty());
    // The i-th script must carry version i+1, so versions start at 1 with no gap, duplicate or
    // misordering.
    for (size_t i = 0; i < scripts.size(); ++i)
        EXPECT_EQ(int(i + 1), scripts[i].version) << scripts[i].name.toStdString();
}

} // namespace
