// "almacen-cli conteo" as a warehouse script runs it: a whole count from preparing the cards to the
// two documents, with what it prints and the exit codes.

#include "counts/CountFixture.h"
#include "support/CliRun.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// runCli is handed the fixture database's file path, as a script would pass it. The temporary
// directory holds the lines file and is removed with the fixture.
class CountCommandsTest : public ::testing::Test, protected test::CountFixture {
  protected:
    QTemporaryDir dir;
    QString base = tdb.path();

    // Always writes lineas.txt in the temporary directory, truncating it, so each call replaces
    // the previous content. Returns the path for --lineas.
    QString file(const char* text) {
        const QString path = dir.filePath(QStringLiteral("lineas.txt"));
        QFile f(path);
        f.open(QIODevice::WriteOnly | QIODevice::Truncate);
        f.write(text);
        return path;
    }
};

TEST_F(CountCommandsTest, ACountFromTheCardsToTheDocuments) {
    auto r = test::runCli({"conteo", "preparar", base, "--empresa", "01", "--fecha", "2025-06-30"});
    EXPECT_EQ(cli::kOk, r.rc) << r.err.toStdString();
    // Item 99 has balance lines but no item row, so it is reported. Cards go to items 1, 3 and 4.
    EXPECT_EQ("Productos con saldo que no existen (sin tarjeta): 99\nTarjetas preparadas: 3\nTermino "
              "Correctamente\n",
              r.out.toStdString());

    r = test::runCli({"conteo", "registrar", base, "--empresa", "01", "--conteo", "1", "--auxiliar", "ANA",
                      "--lineas", file("1;12\n2;5\n3;x\n3;4\n3;3.5\n\n4;\n")});
    EXPECT_EQ(cli::kFailed, r.rc);
    EXPECT_EQ("Línea 1: producto 1 tarjeta 1 conteo 1 = 12\n"
              "Línea 2: Producto Invalido\n"
              "Línea 3: La cantidad \"x\" no es un número: escríbala con punto decimal, por ejemplo 7.5\n"
              "Línea 4: producto 3 tarjeta 2 conteo 1 = 4\n"
              "Línea 5: Producto Ya Digitado (conteo 1); producto 3 tarjeta 2 conteo 1 = 3.5\n"
              "Línea 7: Digitar Valor\n"
              "Registradas: 3  Rechazadas: 3\n",
              r.out.toStdString());

    // Without a confirming option, preparing again is refused because items 1 and 3 have counts.
    r = test::runCli({"conteo", "preparar", base, "--empresa", "01"});
    EXPECT_EQ(cli::kFailed, r.rc);
    EXPECT_EQ("La empresa 01 tiene 2 tarjetas con conteos; al preparar de nuevo se descartan.\n",
              r.err.toStdString());

    const QStringList adjust = {"conteo",      "ajustar",  base,          "--empresa", "01",
                                "--sobrantes", "ES",       "--faltantes", "SA",        "--bodega",
                                "1",           "--centro", "CC1"};
    // Without --chequear the adjustment is refused while counted cards are unchecked. With it, the
    // check runs first.
    r = test::runCli(adjust);
    EXPECT_EQ(cli::kFailed, r.rc);
    EXPECT_EQ("Hay 2 tarjetas contadas sin chequear: chequee las diferencias antes de ajustar\n",
              r.err.toStdString());
    r = test::runCli(QStringList(adjust) << "--chequear");
    EXPECT_EQ(cli::kOk, r.rc) << r.err.toStdString();
    // Item 1: 12 − 10 = +2, written to ES 3, the number after the fixture's ES 1 and ES 2. Item 3:
    // 3.5 − 4 = −0.5, written to SA 2. Item 4 was never counted, so it gives no line.
    EXPECT_EQ("Tarjetas chequeadas: 3\nSobrantes: documento ES 3 con 1 líneas\n"
              "Faltantes: documento SA 2 con 1 líneas\nTermino\n",
              r.out.toStdString());
    EXPECT_EQ(12, saldo("01", 1));
    EXPECT_EQ(3.5, saldo("01", 3));
    r = test::runCli(adjust);
    EXPECT_EQ(cli::kFailed, r.rc);
    EXPECT_TRUE(r.err.startsWith("Las tarjetas de la empresa 01 ya fueron ajustadas el "))
        << r.err.toStdString();
}

TEST_F(CountCommandsTest, ScansByBarcodeOrNumberAndTheirAdjustment) {
    // 7701 is item 1's barcode, and "1" finds the same item by its number. --cuantos records six
    // units at once, seven in all.
    auto r = test::runCli({"conteo", "toma", base, "--empresa", "02", "--codigo", "7701"});
    EXPECT_EQ(cli::kOk, r.rc) << r.err.toStdString();
    EXPECT_EQ("1 JABON: 1 unidades registradas\n", r.out.toStdString());
    r = test::runCli({"conteo", "toma", base, "--empresa", "02", "--codigo", "1", "--cuantos", "6"});
    EXPECT_EQ("1 JABON: 6 unidades registradas\n", r.out.toStdString());
    r = test::runCli({"conteo", "toma", base, "--empresa", "02", "--codigo", "NADA"});
    EXPECT_EQ(cli::kFailed, r.rc);
    EXPECT_EQ("No Existe Producto\n", r.err.toStdString());
    // The seven scanned units equal company 02's balance of 7, so both documents are empty. ES 1
    // already exists for company 02, which makes the surplus ES 2, and SA 1 is its first shortage.
    r = test::runCli({"conteo", "ajustar", base, "--empresa", "02", "--sobrantes", "ES", "--faltantes", "SA",
                      "--bodega", "1", "--centro", "CC1", "--por-toma"});
    EXPECT_EQ(cli::kOk, r.rc) << r.err.toStdString();
    EXPECT_EQ("Sobrantes: documento ES 2 con 0 líneas\nFaltantes: documento SA 1 con 0 líneas\nTermino\n",
              r.out.toStdString());
}

TEST_F(CountCommandsTest, BadArgumentsAreUsageErrors) {
    // Each command line must end as a usage error (kUsage), not as a failed count.
    for (const QStringList& args : std::vector<QStringList>{
             {"conteo", "preparar", base},
             {"conteo", "contar", base, "--empresa", "01"},
             {"conteo", "preparar", base, "--empresa", "01", "--fecha", "30/06/2025"},
             {"conteo", "registrar", base, "--empresa", "01", "--conteo", "4", "--auxiliar", "A", "--lineas",
              "x"},
             {"conteo", "ajustar", base, "--empresa", "01", "--sobrantes", "ES", "--faltantes", "SA",
              "--bodega", "uno", "--centro", "CC1"},
         })
        EXPECT_EQ(cli::kUsage, test::runCli(args).rc) << args.join(' ').toStdString();
}

} // namespace
