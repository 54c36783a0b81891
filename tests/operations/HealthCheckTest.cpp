// "revisar": quiet with exit 0 on a healthy demo database, one line per finding and a non-zero exit
// when a stored figure was altered behind the triggers, a referenced row is gone or the schema is old.

#include "operations/HealthCheck.h"
#include "schema/InventorySchema.h"
#include "support/CliRun.h"
#include "support/TestDatabase.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using test::runCli;

TEST(HealthCheck, QuietOnAHealthyDemoAndOneLinePerFinding) {
    QTemporaryDir dir;
    const QString base = dir.filePath("demo.fdb");
    ASSERT_EQ(cli::kOk, runCli({"demo", base}).rc);
    ASSERT_EQ(cli::kOk, runCli({"cerrar-periodos", base, "--hasta", "2100-01-01"}).rc);

    auto r = runCli({"revisar", base});
    EXPECT_EQ(cli::kOk, r.rc) << r.err.toStdString();
    EXPECT_EQ("", r.out);
    EXPECT_EQ("", r.err);

    db::ConnectionParams p;
    p.database = base;
    {
        auto s = db::Session::attach(p);
        // Behind the triggers: a snapshot's value, and an item that lines still name.
        ASSERT_EQ(1, s->execute("UPDATE SALDOSPERIODO SET VALOR = VALOR + 1 WHERE EMPRESA = '01' AND FECHA = "
                                "(SELECT MAX(FECHA) FROM SALDOSPERIODO WHERE EMPRESA = '01') ROWS 1"));
        const int item =
            s->scalar("SELECT FIRST 1 D.PRODUCTO FROM MOVIMIENTODETALLE D WHERE NOT EXISTS (SELECT 1 "
                      "FROM PRODUCTOSSUB S WHERE S.PRODUCTO = D.PRODUCTO) AND NOT EXISTS (SELECT 1 "
                      "FROM ORDENCOMPRADETALLE O WHERE O.PRODUCTO = D.PRODUCTO) ORDER BY 1")
                .toInt();
        s->execute("DELETE FROM PRODUCTOS WHERE PRODUCTO = ?", {item});
    }
    r = runCli({"revisar", base});
    EXPECT_EQ(cli::kFailed, r.rc);
    const QStringList lines = r.out.split('\n', Qt::SkipEmptyParts);
    ASSERT_EQ(2, lines.size()) << r.out.toStdString();
    EXPECT_TRUE(lines[0].startsWith("Filas huérfanas: ")) << lines[0].toStdString();
    EXPECT_TRUE(lines[0].endsWith(" de MOVIMIENTODETALLE (PRODUCTO) sin su fila en PRODUCTOS"))
        << lines[0].toStdString();
    EXPECT_TRUE(lines[1].startsWith("Saldos: SALDOSPERIODO.VALOR  empresa 01  producto "))
        << lines[1].toStdString();
}

TEST(HealthCheck, AnOlderSchemaIsAFinding) {
    test::TestDatabase old(10);
    const auto r = runCli({"revisar", old.path()});
    EXPECT_EQ(cli::kFailed, r.rc);
    EXPECT_EQ(QStringLiteral("Esquema: la base de datos tiene la versión 10 y este programa usa la %1 "
                             "(almacen-cli create BASE la actualiza).\n")
                  .arg(schema::inventoryUpgrader().latestVersion()),
              r.out);
}

// Every relation names columns that exist: a relation whose table or column was renamed would make
// the check silently useless.
TEST(HealthCheck, EveryReliedRelationNamesRealColumns) {
    test::TestDatabase tdb;
    for (const operations::Relation& r : operations::reliedRelations()) {
        SCOPED_TRACE(r.table.toStdString() + " -> " + r.parent.toStdString());
        ASSERT_EQ(r.columns.size(), r.parentColumns.size());
        const auto columnsOf = [&](const QString& table, const QStringList& columns) {
            for (const QString& c : columns)
                EXPECT_EQ(1,
                          tdb.session()
                              .scalar("SELECT COUNT(*) FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = ? "
                                      "AND RDB$FIELD_NAME = ?",
                                      {table, c})
                              .toInt())
                    << table.toStdString() << "." << c.toStdString();
        };
        columnsOf(r.table, r.columns);
        columnsOf(r.parent, r.parentColumns);
    }
}

} // namespace
