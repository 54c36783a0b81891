// The printing and line-utility subcommands: "letras", "imprimir", "trasladar-remision",
// "orden-produccion".

#include "support/CliRun.h"
#include "support/InvoiceFixture.h"
#include "support/RowsAsText.h"
#include "support/TestDatabase.h"

#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using test::CliRun;
using test::runCli;

// Each value prints one line of words. For 0.5 nothing comes before PESOS but the 50 cents.
// Thousands separators in 1,234,567.89 are accepted. 100 prints no cents yet keeps the blanks
// where they would go.
TEST(LetrasCommand, PrintsOneLineOfWordsPerValueWithEveryBlank) {
    const CliRun r = runCli({"letras", "0.5", "1,234,567.89", "100"});
    ASSERT_EQ(cli::kOk, r.rc) << r.err.toStdString();
    EXPECT_EQ(" PESOS CON 50 M/CTE\n"
              "UN  MILLON DOSCIENTOS TREINTA Y CUATRO MIL QUINIENTOS SESENTA Y SIETE   PESOS CON 89 M/CTE\n"
              "CIEN   PESOS  M/CTE\n",
              r.out.toStdString());
}

// No value, a non-number, a negative and 1,000,000,000,000 each exit with kUsage and print nothing
// to stdout, even when an earlier value such as 100 was valid.
TEST(LetrasCommand, ABadValueRefusesTheWholeCommand) {
    for (const QStringList& args :
         {QStringList{"letras"}, QStringList{"letras", "100", "cien"}, QStringList{"letras", "100", "-1"},
          QStringList{"letras", "1000000000000"}}) {
        const CliRun r = runCli(args);
        EXPECT_EQ(cli::kUsage, r.rc) << args.join(' ').toStdString();
        EXPECT_TRUE(r.out.isEmpty()) << r.out.toStdString();
        EXPECT_FALSE(r.err.isEmpty());
    }
}

// The hand-checked sale, a remission type "RM" with an open remission of three lines, and item 103 made
// of 2 of item 101 and 0.5 of item 102.
class DocumentCommands : public ::testing::Test {
  protected:
    // Runs test::seedInvoiceSale and then adds the remission type and lines described above.
    void SetUp() override {
        auto& s = tdb.session();
        test::seedInvoiceSale(s);
        for (const char* sql : {
                 "INSERT INTO DOCUMENTOS (DOCUMENTO, NOMBRE, OPERADOR, ENTRA, INFORME) VALUES ('RM', "
                 "'REMISION', "
                 "'R', 'V', 5)",
                 "INSERT INTO MOVIMIENTO (EMPRESA, DOCUMENTO, CONSECUTIVO, BODEGA, FECHA, CLIENTE, STATUS, "
                 "TASA) "
                 "VALUES ('01', 'RM', 1, 1, '2024-03-01', 860512347, 'C', 1)",
                 "INSERT INTO MOVIMIENTODETALLE (EMPRESA, DOCUMENTO, CONSECUTIVO, LINEA, PRODUCTO, BODEGA, "
                 "CANTIDAD, "
                 "PRECIOUNIDAD, SUBTOTAL) VALUES ('01', 'RM', 1, 1, 101, 1, -2, 1000, 2000)",
                 "INSERT INTO MOVIMIENTODETALLE (EMPRESA, DOCUMENTO, CONSECUTIVO, LINEA, PRODUCTO, BODEGA, "
                 "CANTIDAD, "
                 "PRECIOUNIDAD, SUBTOTAL) VALUES ('01', 'RM', 1, 2, 102, 1, -1, 2500, 2500)",
                 "INSERT INTO MOVIMIENTODETALLE (EMPRESA, DOCUMENTO, CONSECUTIVO, LINEA, PRODUCTO, BODEGA, "
                 "CANTIDAD, "
                 "PRECIOUNIDAD, SUBTOTAL) VALUES ('01', 'RM', 1, 3, 101, 1, -1, 1000, 1000)",
                 "INSERT INTO PRODUCTOSSUB (PRODUCTO, SUBPRODUCTO, NOMBRE, CANTIDAD) VALUES (103, 101, 'A', "
                 "2)",
                 "INSERT INTO PRODUCTOSSUB (PRODUCTO, SUBPRODUCTO, NOMBRE, CANTIDAD) VALUES (103, 102, 'B', "
                 "0.5)",
             })
            s.execute(QString::fromLatin1(sql));
    }
    // Snapshots the movement headers, movement lines and product averages as text, so a test can
    // compare them before and after a command to show that nothing changed.
    QStringList state() {
        QStringList out;
        for (const char* sql : {"SELECT * FROM MOVIMIENTO ORDER BY DOCUMENTO, CONSECUTIVO",
                                "SELECT * FROM MOVIMIENTODETALLE ORDER BY DOCUMENTO, CONSECUTIVO, LINEA",
                                "SELECT PRODUCTO, NOMBRE, VALORPROMEDIO FROM PRODUCTOS ORDER BY PRODUCTO"})
            out << test::rowsAsText(tdb.session(), QString::fromLatin1(sql));
        return out;
    }
    // Inserts the database path after the first word, so {"imprimir", "--empresa", ...} becomes
    // {"imprimir", <path>, "--empresa", ...}. These commands take no subcommand.
    QStringList args(std::initializer_list<const char*> more) {
        QStringList out;
        bool first = true;
        for (const char* a : more) {
            out << QString::fromUtf8(a);
            if (first) out << tdb.path();
            first = false;
        }
        return out;
    }
    test::TestDatabase tdb;
};

TEST_F(DocumentCommands, ImprimirWritesTheTypesLayoutAndChangesNothing) {
    const QStringList before = state();
    // "--txt -" sends the layout text to stdout. The summary line naming the layout and page count
    // then goes to stderr instead.
    CliRun r =
        runCli(args({"imprimir", "--empresa", "01", "--documento", "FV", "--numero", "1250", "--txt", "-"}));
    ASSERT_EQ(cli::kOk, r.rc) << r.err.toStdString();
    EXPECT_TRUE(r.out.contains(QStringLiteral("VEINTE MIL SETECIENTOS DIEZ   PESOS  M/CTE")));
    EXPECT_EQ("TFrmFacturaRpt02, 1 página(s): -\n", r.err.toStdString());

    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("kv.pdf"));
    // With --pdf the summary goes to stdout. --formato picks the layout, and --copias 2 makes the
    // page count 2.
    r = runCli(args({"imprimir", "--empresa", "01", "--documento", "FV", "--numero", "1250", "--pdf",
                     pdf.toUtf8().constData(), "--formato", "TFrmFacturaRptKV", "--copias", "2"}));
    ASSERT_EQ(cli::kOk, r.rc) << r.err.toStdString();
    EXPECT_EQ(QStringLiteral("TFrmFacturaRptKV, 2 página(s): %1\n").arg(pdf), r.out);
    EXPECT_TRUE(QFileInfo::exists(pdf));
    // Neither print changed the documents, the lines or the product averages.
    EXPECT_EQ(before, state());
}

TEST_F(DocumentCommands, ImprimirRefusesWhatItCannotPrint) {
    // Setting INFORME to 0 for FV is the case that makes the plain print below refuse.
    tdb.session().execute(QStringLiteral("UPDATE DOCUMENTOS SET INFORME = 0 WHERE DOCUMENTO = 'FV'"));
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("nada.pdf"));
    CliRun r = runCli(args({"imprimir", "--empresa", "01", "--documento", "FV", "--numero", "1250", "--pdf",
                            pdf.toUtf8().constData()}));
    // The refused print leaves no PDF behind.
    EXPECT_EQ(cli::kFailed, r.rc);
    EXPECT_FALSE(QFileInfo::exists(pdf));
    // With --reimprimir the same document prints, using the TFrmFacturaRptQuenvar layout.
    r = runCli(args({"imprimir", "--empresa", "01", "--documento", "FV", "--numero", "1250", "--txt", "-",
                     "--reimprimir"}));
    EXPECT_EQ(cli::kOk, r.rc) << r.err.toStdString();
    EXPECT_TRUE(r.err.startsWith(QStringLiteral("TFrmFacturaRptQuenvar, ")));
    // Number 4 has no FV document, so the print is refused with that message.
    r = runCli(args({"imprimir", "--empresa", "01", "--documento", "FV", "--numero", "4", "--txt", "-"}));
    EXPECT_EQ(cli::kFailed, r.rc);
    EXPECT_EQ("Documento no Existe\n", r.err.toStdString());
    // An unknown layout name is a usage error, not a refusal.
    r = runCli(args({"imprimir", "--empresa", "01", "--documento", "FV", "--numero", "1250", "--txt", "-",
                     "--formato", "TFrmFacturaRptDrumel"}));
    EXPECT_EQ(cli::kUsage, r.rc);
}

TEST_F(DocumentCommands, TrasladarRemisionMovesTheLinesOrRefusesWithoutChange) {
    QStringList before = state();
    // Moving a remission into its own document is refused with its own message.
    CliRun r = runCli(args({"trasladar-remision", "--empresa", "01", "--documento", "FV", "--numero", "1250",
                            "--origen", "FV", "--remision", "1250"}));
    EXPECT_EQ(cli::kFailed, r.rc);
    EXPECT_EQ("Una remisión no puede trasladarse al mismo documento\n", r.err.toStdString());
    // Remission 7 does not exist. The refusal leaves the state exactly as before.
    r = runCli(args({"trasladar-remision", "--empresa", "01", "--documento", "FV", "--numero", "1250",
                     "--origen", "RM", "--remision", "7"}));
    EXPECT_EQ(cli::kFailed, r.rc);
    EXPECT_EQ(before, state());

    r = runCli(args({"trasladar-remision", "--empresa", "01", "--documento", "FV", "--numero", "1250",
                     "--origen", "RM", "--remision", "1"}));
    ASSERT_EQ(cli::kOk, r.rc) << r.err.toStdString();
    EXPECT_TRUE(r.out.startsWith(QStringLiteral("3 líneas trasladadas: líneas 4 a 6\nSubtotal ")))
        << r.out.toStdString();
    // Once moved, the remission has no lines left.
    EXPECT_EQ(0, tdb.session()
                     .scalar(QStringLiteral("SELECT COUNT(*) FROM MOVIMIENTODETALLE WHERE DOCUMENTO = 'RM'"))
                     .toInt());
}

TEST_F(DocumentCommands, OrdenProduccionAddsTheComponentsOrNothing) {
    const QStringList before = state();
    // A quantity of zero is refused before any component is read.
    CliRun r = runCli(args({"orden-produccion", "--empresa", "01", "--documento", "FV", "--numero", "1251",
                            "--producto", "103", "--cantidad", "0"}));
    EXPECT_EQ(cli::kFailed, r.rc);
    EXPECT_EQ("La cantidad a producir debe ser mayor que cero\n", r.err.toStdString());
    // Product 101 has no PRODUCTOSSUB rows, so there is nothing to add. Neither refusal changes
    // the state.
    r = runCli(args({"orden-produccion", "--empresa", "01", "--documento", "FV", "--numero", "1251",
                     "--producto", "101", "--cantidad", "1"}));
    EXPECT_EQ(cli::kFailed, r.rc);
    EXPECT_EQ("El producto no tiene componentes\n", r.err.toStdString());
    EXPECT_EQ(before, state());

    r = runCli(args({"orden-produccion", "--empresa", "01", "--documento", "FV", "--numero", "1251",
                     "--producto", "103", "--cantidad", "5"}));
    ASSERT_EQ(cli::kOk, r.rc) << r.err.toStdString();
    EXPECT_TRUE(r.out.contains(QStringLiteral("Línea 2: producto 101  cantidad -10"))) << r.out.toStdString();
    EXPECT_TRUE(r.out.contains(QStringLiteral("Línea 3: producto 102  cantidad -2.5")))
        << r.out.toStdString();
}

} // namespace
