// "consola", "catalogo" and "hoja-cargar" on the command line: what they print, their refusals (exit 1)
// and their bad arguments (exit 2).

#include "platform/sheet/Workbook.h"
#include "support/CliRun.h"
#include "support/TestDatabase.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class ConsoleCliTest : public ::testing::Test {
  protected:
    test::TestDatabase tdb;
    // One company and product 5 with minimum 2, maximum 10 and unit value 1234.5, the values the
    // catalogue line shows.
    void SetUp() override {
        tdb.session().execute("INSERT INTO EMPRESAS (EMPRESA, NOMBRE) VALUES ('01', 'UNO')");
        tdb.session().execute(
            "INSERT INTO PRODUCTOS (PRODUCTO, CODIGO, GRUPO, SUBGRUPO, NOMBRE, UNIDAD, "
            "CANTIDADMINIMA, CANTIDADMAXIMA, VALORUNIDAD) VALUES (5, 'C-5', 'FE', 1, 'TORNILLO', "
            "'UN', 2, 10, 1234.5)");
    }
    // Inserts the database path right after the command name.
    test::CliRun run(QStringList args) {
        args.insert(1, tdb.path());
        return test::runCli(args);
    }
};

TEST_F(ConsoleCliTest, ConsoleReadsUnlessToldAndReportsWhatItDid) {
    // A query runs read-only; the output opens with the transaction kind and ends with the row
    // count.
    auto r = run({"consola", "--sql", "SELECT EMPRESA, NOMBRE FROM EMPRESAS;"});
    EXPECT_EQ(cli::kOk, r.rc) << r.err.toStdString();
    EXPECT_EQ(QStringLiteral("Transacción: solo lectura\nEMPRESA;NOMBRE\n01;UNO\n1 fila\n"), r.out);

    // A writing statement is refused without --escribir; with --escribir and --deshacer it runs
    // and is rolled back.
    r = run({"consola", "--sql", "UPDATE EMPRESAS SET NOMBRE = 'X'"});
    EXPECT_EQ(cli::kFailed, r.rc);
    EXPECT_EQ(QStringLiteral("La consola está en solo lectura: use --escribir\n"), r.err);

    r = run({"consola", "--sql", "UPDATE EMPRESAS SET NOMBRE = 'X'", "--escribir", "--deshacer"});
    EXPECT_EQ(QStringLiteral("Transacción: escritura\n1 fila afectada\nCambios deshechos\n"), r.out);
    // A lowercase table name with a filter is accepted.
    r = run({"consola", "--tabla", "empresas", "--filtro", "NOMBRE = 'UNO'"});
    EXPECT_TRUE(r.out.endsWith(QStringLiteral("1 fila\n"))) << r.out.toStdString();

    // A statement run with --escribir is committed, while a COMMIT typed as SQL is refused with
    // exit 1.
    r = run({"consola", "--sql", "CREATE TABLE T1 (N INTEGER)", "--escribir"});
    EXPECT_EQ(QStringLiteral("Transacción: escritura\nSentencia ejecutada\nCambios confirmados\n"), r.out);
    r = run({"consola", "--sql", "COMMIT", "--escribir"});
    EXPECT_EQ(cli::kFailed, r.rc);

    // Usage errors: neither --sql nor --tabla, both at once, or --deshacer without --escribir.
    EXPECT_EQ(cli::kUsage, run({"consola"}).rc);
    EXPECT_EQ(cli::kUsage, run({"consola", "--sql", "SELECT 1 FROM RDB$DATABASE", "--tabla", "EMPRESAS"}).rc);
    EXPECT_EQ(cli::kUsage, run({"consola", "--sql", "SELECT 1 FROM RDB$DATABASE", "--deshacer"}).rc);

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("c.xlsx"));
    // Export to a workbook reports rows, sheets and the path instead of printing rows.
    r = run({"consola", "--tabla", "EMPRESAS", "--xlsx", path});
    EXPECT_EQ(QStringLiteral("Transacción: solo lectura\n1 fila en 1 hoja: %1\n").arg(path), r.out);
}

TEST_F(ConsoleCliTest, CatalogueLinesAreSemicolonSeparatedWithPlainNumbers) {
    // --hoy fixes the date the catalogue is computed for.
    auto r = run({"catalogo", "--empresa", "01", "--hoy", "2026-05-20"});
    ASSERT_EQ(cli::kOk, r.rc) << r.err.toStdString();
    const QStringList lines = r.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_EQ(2, lines.size());
    EXPECT_TRUE(lines[0].startsWith(QStringLiteral("Producto;Descripcion;Unidad Compra;")));
    // Numbers are plain, 1234.5 with no thousands separator; the order column reads Pedir (10.00),
    // equal to CANTIDADMAXIMA.
    EXPECT_EQ(QStringLiteral("5;TORNILLO;UN;;2;10;0;0;1234.5;0;0;0;0;Pedir (10.00);;"), lines[1]);
    // No product had an order, so clearing reports 0.
    r = run({"catalogo", "--empresa", "01", "--borrar-pedido"});
    EXPECT_EQ(QStringLiteral("0 productos con pedido\n"), r.out);
    // Without --empresa "catalogo" is a usage error.
    EXPECT_EQ(cli::kUsage, run({"catalogo"}).rc);
}

TEST_F(ConsoleCliTest, SheetItemsLoadAllOrNoneRowByRow) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("productos.xlsx"));
    // Writes two rows with the name in column 2 and value in column 3; only row 2's name changes
    // between calls.
    const auto write = [&](const QString& second) {
        sheet::Workbook book;
        book.firstSheet().setCell(1, 2, QStringLiteral("ARANDELA"));
        book.firstSheet().setCell(1, 3, 250.0);
        book.firstSheet().setCell(2, 2, second);
        book.firstSheet().setCell(2, 3, 10.0);
        book.saveAs(path);
    };
    write(QStringLiteral("TORNILLO"));
    // TORNILLO already exists, so row 2 fails and row 1 is not loaded either.
    auto r = run({"hoja-cargar", "--archivo", path, "--productos"});
    EXPECT_EQ(cli::kFailed, r.rc);
    EXPECT_EQ(QStringLiteral("Fila 2: Nombre del Producto Ya Existe [TORNILLO]\n"
                             "Hoja rechazada: no se cargó nada\n"),
              r.err);
    // With PERNO both rows load, each reporting the product number it got.
    write(QStringLiteral("PERNO"));
    r = run({"hoja-cargar", "--archivo", path, "--productos"});
    EXPECT_EQ(cli::kOk, r.rc) << r.err.toStdString();
    EXPECT_EQ(QStringLiteral("Fila 1: Ok producto 8\nFila 2: Ok producto 11\n2 productos cargados\n"), r.out);
    // Asking for two kinds of rows at once is a usage error.
    EXPECT_EQ(cli::kUsage, run({"hoja-cargar", "--archivo", path, "--productos", "--terceros"}).rc);
}

} // namespace
