// "cerrar-periodos", "verificar-saldos" and "costo-promedio" as an administrator runs them: what they
// print and the exit codes scripts rely on.

#include "support/CliRun.h"
#include "support/TestDatabase.h"

#include <QDateTime>
#include <gtest/gtest.h>

namespace {

TEST(StockCommands, CloseVerifyMendAndRecompute) {
    test::TestDatabase tdb;
    db::Session& s = tdb.session();
    s.execute("INSERT INTO EMPRESAS (EMPRESA, NOMBRE) VALUES ('01', 'UNO')");
    // Two EA movements for product 5 in warehouse 1: 10 units with subtotal 1000 on January 10 and
    // −4 units with subtotal 999 on January 20, both at cost 7.
    for (const auto& [number, day, cantidad, subtotal] :
         {std::tuple{1, 10, 10.0, 1000.0}, {2, 20, -4.0, 999.0}}) {
        s.execute("INSERT INTO MOVIMIENTO (EMPRESA, DOCUMENTO, CONSECUTIVO, BODEGA, FECHA) VALUES ('01', "
                  "'EA', ?, 1, ?)",
                  {number, QDateTime(QDate(2026, 1, day), QTime(0, 0))});
        s.execute(
            "INSERT INTO MOVIMIENTODETALLE (EMPRESA, DOCUMENTO, CONSECUTIVO, LINEA, PRODUCTO, CANTIDAD, "
            "SUBTOTAL, COSTO, BODEGA) VALUES ('01', 'EA', ?, 1, 5, ?, ?, 7, 1)",
            {number, cantidad, subtotal});
    }
    const QString base = tdb.path();

    // Closing up to February 28 closes each month end in turn, one balance row each; a second run
    // finds nothing left to close.
    auto r = test::runCli({"cerrar-periodos", base, "--hasta", "2026-02-28"});
    EXPECT_EQ(cli::kOk, r.rc) << r.err.toStdString();
    EXPECT_EQ("Empresa 01: periodo cerrado al 2026-01-31 (1 saldos)\n"
              "Empresa 01: periodo cerrado al 2026-02-28 (1 saldos)\n",
              r.out.toStdString());
    r = test::runCli({"cerrar-periodos", base, "--hasta", "2026-02-28"});
    EXPECT_EQ("No hay periodos por cerrar\n", r.out.toStdString());
    // A day/month/year date is a usage error.
    EXPECT_EQ(cli::kUsage, test::runCli({"cerrar-periodos", base, "--hasta", "28/02/2026"}).rc);

    r = test::runCli({"verificar-saldos", base});
    EXPECT_EQ(cli::kOk, r.rc);
    EXPECT_EQ("Diferencias: 0\n", r.out.toStdString());

    // The cost becomes the average (100): the snapshots follow through their triggers.
    r = test::runCli(
        {"costo-promedio", base, "--empresa", "01", "--desde", "2026-01-01", "--hasta", "2026-01-31"});
    // The average is 1000/10 = 100, so the 6 units left (10 − 4) hold 600 at the February close.
    EXPECT_EQ(cli::kOk, r.rc) << r.err.toStdString();
    EXPECT_TRUE(r.out.endsWith("Termino Correctamente\n")) << r.out.toStdString();
    EXPECT_DOUBLE_EQ(600, s.scalar("SELECT VALOR FROM SALDOSPERIODO WHERE FECHA = '2026-02-28'").toDouble());
    // Without --empresa "costo-promedio" is a usage error.
    EXPECT_EQ(cli::kUsage,
              test::runCli({"costo-promedio", base, "--desde", "2026-01-01", "--hasta", "2026-01-31"}).rc);

    // Corrupting the January snapshot makes the check list the stored 1 against the recomputed 600
    // and exit kFailed.
    s.execute("UPDATE SALDOSPERIODO SET VALOR = 1 WHERE FECHA = '2026-01-31'");
    r = test::runCli({"verificar-saldos", base, "--empresa", "01"});
    EXPECT_EQ(cli::kFailed, r.rc);
    EXPECT_EQ("SALDOSPERIODO.VALOR  empresa 01  producto 5  bodega 1  fecha 2026-01-31  guardado 1  "
              "recalculado 600\n"
              "Diferencias: 1\n",
              r.out.toStdString());
    // The run with --corregir still exits kFailed for the difference it found, yet the next plain
    // check exits kOk, so the row was mended.
    EXPECT_EQ(cli::kFailed, test::runCli({"verificar-saldos", base, "--corregir"}).rc);
    EXPECT_EQ(cli::kOk, test::runCli({"verificar-saldos", base}).rc);
}

} // namespace
