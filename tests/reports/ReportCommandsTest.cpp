// "almacen-cli report": the catalogue, each output form, parameters and the errors an administrator
// or a script can make.

#include "platform/report/Registry.h"
#include "platform/sheet/XlsxReader.h"
#include "reports/ReportCatalog.h"
#include "support/CliRun.h"
#include "support/PdfText.h"
#include "support/SalesFixture.h"
#include "support/SalesReportsFixture.h"
#include "support/TestDatabase.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using test::CliRun;

// The program's catalogue and the sales fixture's report beside it.
const report::Registry& catalogue() {
    // Built once, on the first call, by the lambda, and shared by every runCli call. It holds the
    // program's reports from reports::registerAll plus the sales fixture's "ventas" definition.
    static const report::Registry registry = [] {
        report::Registry r;
        reports::registerAll(r);
        // The "ventas" cases below run this fixture's report, including the one that expects its
        // DESDE parameter to be missing.
        r.add(*test::SalesFixture::definition());
        return r;
    }();
    return registry;
}

// Every command in these tests runs against the one shared catalogue, so --list shows the
// fixture's report too.
CliRun runCli(const QStringList& args) {
    return test::runCli(args, catalogue());
}

// Each test gets a fresh SalesFixture, whose database path is fixture.db.path(), and its own
// temporary directory for output files.
class ReportCommand : public ::testing::Test {
  protected:
    test::SalesFixture fixture;
    QTemporaryDir dir;
};

TEST_F(ReportCommand, ListsTheReportsWithTheirParameters) {
    // --list takes no database argument.
    const CliRun r = runCli({"report", "--list"});
    ASSERT_EQ(cli::kOk, r.rc) << r.err.toStdString();
    // MultilineOption lets ^ and $ match at each line break, so each report must sit on a line of
    // its own: its name, spaces, then its title.
    EXPECT_TRUE(r.out.contains(QRegularExpression(QStringLiteral("^usuarios +USUARIOS DEL SISTEMA$"),
                                                  QRegularExpression::MultilineOption)));
    EXPECT_TRUE(r.out.contains(
        QRegularExpression(QStringLiteral("^menu +MENU DEL SISTEMA$"), QRegularExpression::MultilineOption)));
    // A parameter line is indented four spaces and shows the name, the kind of value in angle
    // brackets and the description.
    EXPECT_TRUE(r.out.contains(QStringLiteral("    --param DESDE=<fecha dd/mm/aaaa>  primera fecha\n")));
}

TEST_F(ReportCommand, WritesEachForm) {
    const QString db = fixture.db.path();
    const QString pdf = dir.filePath(QStringLiteral("ventas.pdf"));
    // --print-date is given as 2024-03-15 here, and the first page must show it as 15/03/2024.
    CliRun r = runCli(
        {"report", "ventas", db, "--pdf", pdf, "--param", "DESDE=01/01/2024", "--print-date", "2024-03-15"});
    ASSERT_EQ(cli::kOk, r.rc) << r.err.toStdString();
    EXPECT_EQ(QStringLiteral("Informe ventas: 65 registros, 2 páginas en %1\n").arg(pdf), r.out);
    const QStringList pages = test::pdfPages(pdf);
    ASSERT_EQ(2, pages.size());
    EXPECT_TRUE(pages[1].contains(QStringLiteral("Page 2")));
    EXPECT_TRUE(pages[0].contains(QStringLiteral("15/03/2024")));

    const QString xlsx = dir.filePath(QStringLiteral("ventas.xlsx"));
    // DESDE is also accepted in ISO form. Starting on 6 January instead of 1 January leaves 60 of
    // the 65 records.
    r = runCli({"report", "ventas", db, "--xlsx", xlsx, "--param", "DESDE=2024-01-06"});
    ASSERT_EQ(cli::kOk, r.rc) << r.err.toStdString();
    EXPECT_TRUE(r.out.startsWith(QStringLiteral("Informe ventas: 60 registros en ")));
    // The sheet has more rows than records, so it holds rows besides the 60 detail rows.
    EXPECT_GT(sheet::XlsxReader(xlsx).rowCount(0), 60);

    const QString html = dir.filePath(QStringLiteral("ventas.html"));
    r = runCli({"report", "ventas", db, "--html", html, "--param", "DESDE=01/01/2024"});
    ASSERT_EQ(cli::kOk, r.rc) << r.err.toStdString();
    QFile file(html);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The ampersand in the customer's name must reach the HTML escaped as &amp;.
    EXPECT_TRUE(file.readAll().contains("Hospital Sur &amp; Cia"));

    r = runCli({"report", "ventas", db, "--txt", "-", "--param", "DESDE=01/01/2024"});
    ASSERT_EQ(cli::kOk, r.rc) << r.err.toStdString();
    EXPECT_TRUE(r.out.contains(QStringLiteral("Total Registros : 65")));
}

TEST_F(ReportCommand, RefusesBadInputWithTheUsageExit) {
    const QString db = fixture.db.path();
    // Each case pairs a command line with a fragment of its error message. Every case must end
    // with kUsage and the usage text, not with a run-time failure.
    struct Case {
        QStringList args;
        const char* message;
    } cases[] = {
        {{"report"}, "Falta el nombre del informe."},
        {{"report", "usuarios"}, "Falta la base de datos."},
        {{"report", "--list", "usuarios"}, "Sobran argumentos."},
        {{"report", "existencias", db, "--txt", "-"}, "Informe desconocido: existencias"},
        {{"report", "usuarios", db}, "Indique la salida: --pdf, --xlsx, --html o --txt ARCHIVO."},
        {{"report", "usuarios", db, "--pdf", "a.pdf", "--txt", "-"}, "Indique una sola salida."},
        {{"report", "usuarios", db, "--pdf", "-"}, "Solo la salida --txt puede ir a la pantalla"},
        {{"report", "usuarios", db, "--txt", "-", "--formato", "x"}, "Opción desconocida: --formato"},
        {{"report", "ventas", db, "--txt", "-"}, "Falta el parámetro DESDE (primera fecha)"},
        {{"report", "ventas", db, "--txt", "-", "--param", "DESDE=ayer"},
         "El parámetro DESDE debe ser una fecha"},
        {{"report", "ventas", db, "--txt", "-", "--param", "DESDE"}, "Parámetro mal escrito: DESDE"},
        {{"report", "usuarios", db, "--txt", "-", "--param", "EMPRESA=01"},
         "El informe usuarios no tiene el parámetro EMPRESA"},
        {{"report", "usuarios", db, "--txt", "-", "--print-date", "15/13/2024"}, "debe ser una fecha"},
    };
    // The joined arguments in each failure message show which case broke.
    for (const auto& c : cases) {
        const CliRun r = runCli(c.args);
        EXPECT_EQ(cli::kUsage, r.rc) << c.args.join(' ').toStdString();
        EXPECT_TRUE(r.err.contains(QString::fromUtf8(c.message))) << c.args.join(' ').toStdString() << "\n"
                                                                  << r.err.toStdString();
        EXPECT_TRUE(r.err.contains(QStringLiteral("Uso: almacen-cli report")));
    }
}

// Errors met while running, after the arguments were accepted, end with kFailed, not kUsage.
TEST_F(ReportCommand, FailsWithoutLeavingAFile) {
    CliRun r = runCli({"report", "usuarios", dir.filePath(QStringLiteral("no-existe.fdb")), "--txt", "-"});
    EXPECT_EQ(cli::kFailed, r.rc);
    EXPECT_TRUE(r.err.contains(QStringLiteral("No existe la base de datos"))) << r.err.toStdString();

    const QString pdf = dir.filePath(QStringLiteral("sin-carpeta/usuarios.pdf"));
    r = runCli({"report", "usuarios", fixture.db.path(), "--pdf", pdf});
    EXPECT_EQ(cli::kFailed, r.rc);
    EXPECT_TRUE(r.err.startsWith(QStringLiteral("No se pudo crear el archivo %1").arg(pdf)))
        << r.err.toStdString();
    EXPECT_FALSE(QFile::exists(pdf));
}

// The movement and sales reports check their values before anything is written.
TEST_F(ReportCommand, RefusesBadSalesParametersWritingNothing) {
    // A second database, seeded with the sales-reports data, because the reports checked here read
    // the tables that fixture fills.
    test::TestDatabase sales;
    test::seedSalesReports(sales.session());
    const QString db = sales.path();
    const QString pdf = dir.filePath(QStringLiteral("no.pdf"));
    // The company and the March period, appended to the first two cases below.
    const QStringList period = {"--param",           "EMPRESA=01", "--param",
                                "FECHAI=2024-03-01", "--param",    "FECHAF=2024-03-31"};
    // The four cases are: a NIT range starting at 0, a commission above 100, 30 February, and a
    // document number written as a word.
    struct Case {
        QStringList args;
        const char* message;
    } cases[] = {
        {QStringList{"report", "comisiones-extracto", db, "--pdf", pdf, "--param", "NITI=0", "--param",
                     "NITF=9"} +
             period,
         "Ingrese Nit"},
        {QStringList{"report", "ventas-vendedor", db, "--pdf", pdf, "--param", "DOCUMENTO=VT", "--param",
                     "NITI=1", "--param", "NITF=9", "--param", "COMISION=101"} +
             period,
         "El porcentaje de comisión debe estar entre 0 y 100"},
        {{"report", "base-iva", db, "--pdf", pdf, "--param", "EMPRESA=01", "--param", "DOCUMENTO=VT",
          "--param", "FECHAI=2024-03-01", "--param", "FECHAF=2024-02-30"},
         "El parámetro FECHAF debe ser una fecha"},
        {{"report", "movimiento-documentos", db, "--pdf", pdf, "--param", "EMPRESA=01", "--param",
          "DOCUMENTO=VT", "--param", "DOCI=uno", "--param", "DOCF=5"},
         "El parámetro DOCI debe ser un número entero"},
    };
    // The PDF must not exist after any of the cases, so each value is checked before the output
    // file is created.
    for (const auto& c : cases) {
        const CliRun r = runCli(c.args);
        EXPECT_EQ(cli::kUsage, r.rc) << c.args.join(' ').toStdString();
        EXPECT_TRUE(r.err.contains(QString::fromUtf8(c.message))) << r.err.toStdString();
        EXPECT_FALSE(QFile::exists(pdf));
    }
    // Every company's sales on one sheet, read back.
    const QString xlsx = dir.filePath(QStringLiteral("ventas.xlsx"));
    // EMPRESA=* asks for every company at once. The sheet's title cell then reads TODAS LAS
    // EMPRESAS, and the sheet has nine rows in all.
    const CliRun r = runCli({"report", "ventas-productos", db, "--xlsx", xlsx, "--param", "EMPRESA=*",
                             "--param", "FECHAI=2024-03-01", "--param", "FECHAF=2024-03-31"});
    ASSERT_EQ(cli::kOk, r.rc) << r.err.toStdString();
    const sheet::XlsxReader book(xlsx);
    EXPECT_EQ(QStringLiteral("TODAS LAS EMPRESAS"), book.cell(0, 1, 1).toString());
    EXPECT_EQ(9, book.rowCount(0));
}

} // namespace
