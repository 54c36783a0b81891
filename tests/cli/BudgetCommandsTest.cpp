// "presupuesto" and "requisicion" as scripts run them: what each prints, the exit codes of a refusal
// (1) and of a missing --confirmar or a bad argument (2), and that neither writes anything.

#include "support/CliRun.h"
#include "support/TestDatabase.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

// Each test gets a fresh database from tdb, and SetUp adds what both tests need: company '01',
// cost centre '100' with a budget of 1,000,000, product 1 in group G1 priced 2.5, users 1 and 2,
// and two POSCAJEROS rows, 1001 and 1002.
class BudgetCommandsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        for (const char* sql : {
                 "INSERT INTO EMPRESAS (EMPRESA, NOMBRE) VALUES ('01', 'Obras del Norte')",
                 "INSERT INTO GRUPOS (GRUPO, NOMBRE) VALUES ('G1', 'Cementos')",
                 "INSERT INTO UNIDADES (UNIDAD, NOMBRE) VALUES ('UN', 'Unidad')",
                 "INSERT INTO CENTROCOSTOS (CENTROCOSTO, NOMBRE, EMPRESA, PRESUPUESTO) VALUES ('100', 'Torre "
                 "A', "
                 "'01', 1000000)",
                 "INSERT INTO PRODUCTOS (CODIGO, GRUPO, SUBGRUPO, PRODUCTO, NOMBRE, UNIDAD, VALORUNIDAD) "
                 "VALUES ('C-1', 'G1', 1, 1, 'Cemento gris', 'UN', 2.5)",
                 "INSERT INTO USUARIOS (CODIGO, NOMBRE, ACTIVO) VALUES (1, 'ELABORA', '1')",
                 "INSERT INTO USUARIOS (CODIGO, NOMBRE, ACTIVO) VALUES (2, 'RESIDENTE', '2')",
                 "INSERT INTO POSCAJEROS (CEDULA, NOMBRE, CLAVE, IMPRIMIR) VALUES (1001, 'Ana', '1', 'S')",
                 "INSERT INTO POSCAJEROS (CEDULA, NOMBRE, CLAVE, IMPRIMIR) VALUES (1002, 'Luis', '2', 'N')",
             })
            s.execute(QString::fromLatin1(sql));
    }
    // Puts the database path at index 2, after the command and its subcommand, so {"presupuesto",
    // "plan", "--empresa", ...} becomes {"presupuesto", "plan", <path>, "--empresa", ...}. Every
    // call here passes both words first.
    test::CliRun run(QStringList args) {
        args.insert(2, tdb.path());
        return test::runCli(args);
    }
    // Writes text to a file named after the database plus "." and name, e.g. "<path>.lineas". The
    // QFile closes when it goes out of scope, so the text is on disk by the time the caller uses
    // the path. A failed open is recorded by EXPECT_TRUE, but the path is still returned.
    QString file(const char* name, const char* text) {
        const QString path = tdb.path() + QLatin1Char('.') + QLatin1String(name);
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
        return path;
    }
    // Counts the rows of table through the test's own session, so assertions see what each command
    // left behind. The table name is pasted into the SQL text.
    int count(const char* table) {
        return s.scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(table))).toInt();
    }
    test::TestDatabase tdb;
    // Binding this reference to tdb's session works only because tdb is declared first, and so is
    // constructed before s is initialised.
    db::Session& s = tdb.session();
};

TEST_F(BudgetCommandsTest, APlanItsPeriodsLinesValuationAndDelete) {
    // The default plan splits the year into 24 lines. printed[3] is item 4, which runs from 16 to
    // 29 February because 2016 is a leap year.
    auto r = run({"presupuesto", "plan", "--empresa", "01", "--ano", "2016"});
    ASSERT_EQ(r.rc, cli::kOk) << r.err.toStdString();
    QStringList printed = r.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_EQ(printed.size(), 24);
    EXPECT_EQ(printed[3], QStringLiteral("4;2016-02-16;2016-02-29;4;2;1"));

    // An empty --mes clears the fifth field, which read 2 in the plan output, and --trimestre 2
    // replaces the last field, which read 1.
    r = run({"presupuesto", "periodo", "--empresa", "01", "--ano", "2016", "--item", "4", "--mes", "",
             "--trimestre", "2"});
    EXPECT_EQ(r.out, QStringLiteral("4;2016-02-16;2016-02-29;4;;2\n"));

    // Two increments for the same group and quarter leave one row. The second call replaces the 3
    // with the 10 that the valuation below applies.
    ASSERT_EQ(run({"presupuesto", "incremento", "--grupo", "G1", "--trimestre", "2", "--valor", "3"}).rc,
              cli::kOk);
    ASSERT_EQ(run({"presupuesto", "incremento", "--grupo", "G1", "--trimestre", "2", "--valor", "10"}).rc,
              cli::kOk);
    EXPECT_EQ(count("INCREMENTOS"), 1);

    // Quantities are given as period=value. The total is 10 + 1.5 = 11.50, yet PRESUPUESTO holds
    // 24 rows, one for each plan period rather than one for each quantity typed.
    r = run({"presupuesto", "linea", "--empresa", "01", "--ano", "2016", "--centro", "100", "--producto", "1",
             "--cantidad", "4=10", "--cantidad", "5=1.5"});
    ASSERT_EQ(r.rc, cli::kOk) << r.err.toStdString();
    EXPECT_TRUE(r.out.endsWith(QStringLiteral("Total Cantidad  C.c Producto: 11.50\n")))
        << r.out.toStdString();
    EXPECT_EQ(count("PRESUPUESTO"), 24);
    // A period the lines do not have is refused, and the quantities typed with it are not kept.
    r = run({"presupuesto", "linea", "--empresa", "01", "--ano", "2016", "--centro", "100", "--producto", "1",
             "--cantidad", "1=7", "--cantidad", "30=1"});
    EXPECT_EQ(r.rc, cli::kFailed);
    EXPECT_EQ(s.scalar("SELECT SUM(CANTIDAD) FROM PRESUPUESTO").toDouble(), 11.5);

    r = run({"presupuesto", "valorizar", "--empresa", "01", "--ano", "2016"});
    ASSERT_EQ(r.rc, cli::kOk) << r.err.toStdString();
    EXPECT_TRUE(r.out.contains(QStringLiteral("Termino la Valorizaciòn correctamente")));
    // Period 4 was put in quarter 2: 10 x 2.5 x 1.10 = 27.5, which goes to the even 28.
    EXPECT_EQ(s.scalar("SELECT VALORINCREMENTADO FROM PRESUPUESTO WHERE ITEM = 4").toDouble(), 28.0);

    // A change of kind with lines, and "Borrar", each need --confirmar.
    r = run({"presupuesto", "plan", "--empresa", "01", "--ano", "2016", "--tipo", "12"});
    // A change of kind while budget lines exist exits with kUsage, and the message gives the
    // number of lines that would be lost.
    EXPECT_EQ(r.rc, cli::kUsage);
    EXPECT_TRUE(r.err.contains(QStringLiteral("24 lineas")));
    r = run(
        {"presupuesto", "borrar", "--empresa", "01", "--ano", "2016", "--centro", "100", "--producto", "1"});
    EXPECT_EQ(r.rc, cli::kUsage);
    EXPECT_EQ(count("PRESUPUESTO"), 24);
    // The refused change of kind left the plan reading 24, and the refused "borrar" left all 24
    // budget lines.
    EXPECT_EQ(s.scalar("SELECT ITEM FROM PRESUPUESTOPLAN").toInt(), 24);
    r = run(
        {"presupuesto", "borrar", "--empresa", "01", "--ano", "2016", "--centro", "100", "--producto", "9"});
    EXPECT_EQ(r.rc, cli::kFailed);
    EXPECT_EQ(r.err, QStringLiteral("Producto No existe\n"));
    // Once confirmed, the plan switches to 12 periods, prints one line for each, and removes every
    // budget line made above.
    r = run({"presupuesto", "plan", "--empresa", "01", "--ano", "2016", "--tipo", "12", "--confirmar"});
    ASSERT_EQ(r.rc, cli::kOk);
    EXPECT_EQ(r.out.count(QLatin1Char('\n')), 12);
    EXPECT_EQ(count("PRESUPUESTO"), 0);

    // An unknown company is a refusal with exit 1, not a usage error.
    r = run({"presupuesto", "plan", "--empresa", "99", "--ano", "2016"});
    EXPECT_EQ(r.rc, cli::kFailed);
    EXPECT_EQ(r.err, QStringLiteral("No existe la empresa 99\n"));
}

TEST_F(BudgetCommandsTest, ARequisitionIsDrawnUpAndApproved) {
    // In each file line the first field is the product and the second is the quantity; the third
    // and fourth may be empty. The blank line is not stored, as the count of three detail rows at
    // the end shows.
    const QString lines = file("lineas", "1;3\n1;2;2.25\n\n1;1;;KG\n");
    auto r = run({"requisicion", "crear", "--empresa", "01", "--centro", "100", "--usuario", "1", "--lineas",
                  lines, "--sede", "Obra 1"});
    ASSERT_EQ(r.rc, cli::kOk) << r.err.toStdString();
    // The balance is the centre's budget less the total: 1,000,000 − 14 = 999,986, and the same
    // figure is stored in COMITECOMPRAS.PRESUPUESTO.
    EXPECT_EQ(r.out, QStringLiteral("Requisicion No. 1\nTotal Valor a Comprar: 14.00\n"
                                    "Saldo Presupuesto: 999,986.00\n"));
    EXPECT_EQ(s.scalar("SELECT PRESUPUESTO FROM COMITECOMPRAS").toDouble(), 999986.0);

    r = run({"requisicion", "aprobar", "--empresa", "01", "--numero", "1", "--usuario", "2", "--etapa",
             "residente", "--cantidad", "1=1"});
    ASSERT_EQ(r.rc, cli::kOk) << r.err.toStdString();
    EXPECT_TRUE(r.out.contains(QStringLiteral("Total Valor a Comprar: 8.00"))) << r.out.toStdString();
    EXPECT_EQ(s.scalar("SELECT CEDULARESIDENTE FROM COMITECOMPRAS").toDouble(), 1002.0);
    EXPECT_EQ(s.scalar("SELECT SUM(CANTIDADRESIDENTE) FROM COMITECOMPRASDETALLE").toDouble(), 4.0);

    // Refusals write nothing: a resident drawing up, the engineer's stage by the resident, a bad file.
    r = run(
        {"requisicion", "crear", "--empresa", "01", "--centro", "100", "--usuario", "2", "--lineas", lines});
    EXPECT_EQ(r.rc, cli::kFailed);
    EXPECT_EQ(r.err, QStringLiteral("Usuario No Autorizado\n"));
    r = run({"requisicion", "aprobar", "--empresa", "01", "--numero", "1", "--usuario", "2", "--etapa",
             "ingeniero"});
    EXPECT_EQ(r.rc, cli::kFailed);
    EXPECT_TRUE(s.scalar("SELECT CEDULAINGENIERO FROM COMITECOMPRAS").isNull());
    // A product field that is not a number is a usage error with exit 2. A numeric but unknown
    // product, 9, is a refusal with exit 1.
    r = run({"requisicion", "crear", "--empresa", "01", "--centro", "100", "--usuario", "1", "--lineas",
             file("malo", "1;3\nx;2\n")});
    EXPECT_EQ(r.rc, cli::kUsage);
    r = run({"requisicion", "crear", "--empresa", "01", "--centro", "100", "--usuario", "1", "--lineas",
             file("otro", "1;3\n9;2\n")});
    EXPECT_EQ(r.rc, cli::kFailed);
    EXPECT_EQ(r.err, QStringLiteral("No existe el producto 9\n"));
    // After every refusal there is still one requisition with its three lines, so no refused call
    // wrote anything.
    EXPECT_EQ(count("COMITECOMPRAS"), 1);
    EXPECT_EQ(count("COMITECOMPRASDETALLE"), 3);
}

} // namespace
