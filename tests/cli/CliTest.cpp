/*
 * Runs the command-line tool in process through runCli and checks its exit codes and messages for
 * bad arguments, database creation and upgrade, unreachable paths, the demo and bench commands,
 * and the posting of a document from a line file. Most tests work inside a QTemporaryDir and then
 * open the database with db::Session::attach to see what a command left. cli::createDatabase is
 * also called directly, with a step that throws, to show that a failed creation deletes its file.
 * The two anonymous namespaces hold independent tests that share only runCli.
 */
#include "cli/DatabaseFiles.h"
#include "platform/db/SchemaUpgrader.h"
#include "platform/db/Session.h"
#include "schema/InventorySchema.h"
#include "support/CliRun.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <tuple>

namespace {

using test::CliRun;
using test::runCli;

// Every malformed command line must exit with kUsage and name its problem. The message is searched
// in stderr and stdout together, so it may appear in either one.
TEST(Cli, BadArgumentsGiveAClearMessageAndUsageExit) {
    struct Case {
        QStringList args;
        const char* message;
    } cases[] = {
        {{}, "Uso: almacen-cli"},
        {{"borrar", "x.fdb"}, "Comando desconocido: borrar"},
        {{"create"}, "Falta la base de datos."},
        {{"create", "a.fdb", "b.fdb"}, "Sobran argumentos."},
        {{"create", "a.fdb", "--rapido"}, "Opción desconocida: --rapido"},
        {{"bench-data", "a.fdb", "--lines"}, "Falta el valor de la opción --lines"},
        {{"bench-data", "a.fdb", "--lines", "mil"}, "debe ser un número entero positivo: mil"},
        {{"bench-data", "a.fdb", "--lines", "-5"}, "debe ser un número entero positivo: -5"},
    };
    for (const auto& c : cases) {
        const CliRun r = runCli(c.args);
        EXPECT_EQ(cli::kUsage, r.rc) << c.args.join(' ').toStdString();
        EXPECT_TRUE((r.err + r.out).contains(QString::fromUtf8(c.message)))
            << c.args.join(' ').toStdString() << "\n"
            << r.err.toStdString();
        // a.fdb is a relative path, so this checks that no refused create or bench-data call left
        // a file in the working directory.
        EXPECT_FALSE(QFileInfo::exists("a.fdb"));
    }
    // Asking for help is not an error, so it exits with kOk.
    EXPECT_EQ(cli::kOk, runCli({"--help"}).rc);
}

TEST(Cli, CreateMakesThenLeavesAnUpToDateDatabase) {
    QTemporaryDir dir;
    const QString path = dir.filePath("inv.fdb");
    CliRun r = runCli({"create", path});
    ASSERT_EQ(cli::kOk, r.rc) << r.err.toStdString();
    EXPECT_TRUE(r.out.contains("Base de datos creada"));
    // Running create on a database that is already current succeeds and only reports that it is up
    // to date.
    r = runCli({"create", path});
    EXPECT_EQ(cli::kOk, r.rc) << r.err.toStdString();
    EXPECT_TRUE(r.out.contains("ya está al día"));

    db::ConnectionParams p;
    p.database = path;
    auto s = db::Session::attach(p);
    // The stored schema version must equal the upgrader's last step. The new database must also
    // hold exactly one ADMIN user, one REGISTRO row and more than 50 PROGRAMAS rows.
    EXPECT_EQ(schema::inventoryUpgrader().latestVersion(), db::SchemaUpgrader::currentVersion(*s));
    EXPECT_EQ(1, s->scalar("SELECT COUNT(*) FROM USUARIOS WHERE NOMBRE = 'ADMIN'").toInt());
    EXPECT_EQ(1, s->scalar("SELECT COUNT(*) FROM REGISTRO").toInt());
    EXPECT_GT(s->scalar("SELECT COUNT(*) FROM PROGRAMAS").toInt(), 50);
}

// An older database whose lines had no header gets stand-in headers from the upgrade, and the
// upgrade says how many documents got one so that someone reviews them; a later run says nothing.
TEST(Cli, CreateSaysHowManyDocumentsGotAHeaderForLinesThatHadNone) {
    QTemporaryDir dir;
    db::ConnectionParams p;
    p.database = dir.filePath("old.fdb");
    {
        auto s = db::Session::create(p);
        // Builds the schema only up to the version before kLinesTiedToHeaders, so lines can still
        // be inserted without a header. The enclosing block ends the session before the command
        // opens the file.
        schema::inventoryUpgrader().upgrade(*s, schema::kLinesTiedToHeaders - 1);
        // Only EA 1 gets a header. Among the four lines, EA 2 (two lines) and SA 4 have none, so
        // the upgrade reports 2 documents, not 3 lines.
        s->execute(
            "INSERT INTO MOVIMIENTO (EMPRESA, DOCUMENTO, CONSECUTIVO, BODEGA) VALUES ('01', 'EA', 1, 1)");
        for (const auto& [documento, numero, linea] :
             {std::tuple{"EA", 1, 1}, std::tuple{"EA", 2, 1}, std::tuple{"EA", 2, 2}, std::tuple{"SA", 4, 1}})
            s->execute("INSERT INTO MOVIMIENTODETALLE (EMPRESA, DOCUMENTO, CONSECUTIVO, LINEA, PRODUCTO, "
                       "CANTIDAD, BODEGA) VALUES ('01', ?, ?, ?, 10, 1, 1)",
                       {documento, numero, linea});
    }
    CliRun r = runCli({"create", p.database});
    ASSERT_EQ(cli::kOk, r.rc) << r.err.toStdString();
    EXPECT_TRUE(r.out.contains("Se crearon encabezados para 2 documentos cuyas líneas no lo tenían (con la "
                               "fecha de hoy y la observación \"Encabezado recreado...\"); revíselos."))
        << r.out.toStdString();
    // On the second run no header is missing, so the output mentions none; the lower-case search
    // also catches the plural "encabezados".
    r = runCli({"create", p.database});
    EXPECT_EQ(cli::kOk, r.rc) << r.err.toStdString();
    EXPECT_FALSE(r.out.contains("encabezado")) << r.out.toStdString();
}

TEST(Cli, UnreachablePlacesFailWithoutLeavingAFile) {
    // A path inside a folder that does not exist fails with kFailed and a message prefixed as a
    // database error.
    CliRun r = runCli({"create", "/nonexistent-folder/inv.fdb"});
    EXPECT_EQ(cli::kFailed, r.rc);
    EXPECT_TRUE(r.err.startsWith("Error de la base de datos:")) << r.err.toStdString();
    // bench on a file that does not exist reports that the database is missing.
    r = runCli({"bench", "/tmp/no-such-almacen.fdb"});
    EXPECT_EQ(cli::kFailed, r.rc);
    EXPECT_TRUE(r.err.contains("No existe la base de datos"));
}

TEST(Cli, FailedCreationRemovesTheHalfMadeDatabase) {
    QTemporaryDir dir;
    db::ConnectionParams p;
    p.database = dir.filePath("half.fdb");
    // The step given to createDatabase throws. The exception reaches the caller, and the half-made
    // file must be gone.
    EXPECT_THROW(cli::createDatabase(p, [](db::Session&) { throw std::runtime_error("corte de luz"); }),
                 std::runtime_error);
    EXPECT_FALSE(QFileInfo::exists(p.database));
}

TEST(Cli, DemoRefusesToOverwriteUnlessForced) {
    QTemporaryDir dir;
    const QString path = dir.filePath("demo.fdb");
    CliRun r = runCli({"demo", path});
    ASSERT_EQ(cli::kOk, r.rc) << r.err.toStdString();
    EXPECT_TRUE(r.out.contains("ADMIN"));
    // A second demo on the same path is refused because the file exists. Adding --force lets it
    // through.
    r = runCli({"demo", path});
    EXPECT_EQ(cli::kFailed, r.rc);
    EXPECT_TRUE(r.err.contains("ya existe"));
    r = runCli({"demo", path, "--force"});
    EXPECT_EQ(cli::kOk, r.rc) << r.err.toStdString();
}

TEST(Cli, BenchDataThenBenchOnASmallHistory) {
    QTemporaryDir dir;
    const QString path = dir.filePath("bench.fdb");
    // Generates 2000 lines over 50 items, then runs bench three times over them. The output must
    // include the balance-per-warehouse measurement.
    CliRun r = runCli({"bench-data", path, "--lines", "2000", "--items", "50"});
    ASSERT_EQ(cli::kOk, r.rc) << r.err.toStdString();
    EXPECT_TRUE(r.out.contains("Generadas 2000 líneas"));
    r = runCli({"bench", path, "--repeat", "3"});
    EXPECT_EQ(cli::kOk, r.rc) << r.err.toStdString();
    EXPECT_TRUE(r.out.contains("saldo por bodega"));
}

} // namespace

namespace {

TEST(Cli, DocumentoPostsEachLineThroughTheRulesAndStopsAtARefusal) {
    QTemporaryDir dir;
    const QString base = dir.filePath(QStringLiteral("doc.fdb"));
    ASSERT_EQ(runCli({QStringLiteral("create"), base}).rc, 0);
    {
        db::ConnectionParams p;
        p.database = base;
        auto s = db::Session::attach(p);
        // EA adds stock without checking balance (CONTROLASALDO 'N'). SA has operator 'R' and
        // CONTROLASALDO 'S', so each issue is checked against the stock on hand.
        for (const char* sql : {
                 "INSERT INTO EMPRESAS (EMPRESA, NOMBRE) VALUES ('01', 'CONSTRUCTORA')",
                 "INSERT INTO BODEGAS (BODEGA, NOMBRE) VALUES (1, 'PRINCIPAL')",
                 "INSERT INTO DOCUMENTOS (DOCUMENTO, NOMBRE, OPERADOR, ENTRA, CONTROLASALDO) "
                 "VALUES ('EA', 'ENTRADA', 'S', 'I', 'N')",
                 "INSERT INTO DOCUMENTOS (DOCUMENTO, NOMBRE, OPERADOR, ENTRA, CONTROLASALDO) "
                 "VALUES ('SA', 'SALIDA', 'R', 'I', 'S')",
                 "INSERT INTO PRODUCTOS (CODIGO, GRUPO, SUBGRUPO, PRODUCTO, UNIDAD, UNIDADS, NOMBRE) "
                 "VALUES ('01-1-7', '01', 1, 7, 'UN', 'UN', 'VARILLA')",
             })
            s->execute(QString::fromLatin1(sql));
    }
    // Writes the bytes into the temporary directory and returns the full path. The QFile is closed
    // when the lambda returns, so the content is on disk before the command reads it.
    const auto write = [&](const char* name, const QByteArray& text) {
        QFile f(dir.filePath(QString::fromLatin1(name)));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
        return f.fileName();
    };
    // These shared options go after each command's own arguments through QStringList
    // concatenation.
    const QStringList common = {QStringLiteral("--empresa"), QStringLiteral("01"),
                                QStringLiteral("--bodega"),  QStringLiteral("1"),
                                QStringLiteral("--fecha"),   QStringLiteral("2026-03-01"),
                                QStringLiteral("--tercero"), QStringLiteral("900")};
    // Entry lines read product;quantity;price;discount. Subtotal (10 + 2.5) × 500 = 6,250. The 10
    // on the second line takes 10% of 2.5 × 500 = 1,250, giving a discount of 125.00. The blank
    // line does not stop the entry.
    auto entry = runCli(QStringList{QStringLiteral("documento"), base, QStringLiteral("--documento"),
                                    QStringLiteral("EA"), QStringLiteral("--lineas"),
                                    write("entrada.txt", "7;10;500;0\n\n7;2.5;500;10\n")} +
                        common);
    ASSERT_EQ(entry.rc, 0) << entry.err.toStdString();
    EXPECT_TRUE(entry.out.contains(QStringLiteral("Documento EA No. 1"))) << entry.out.toStdString();
    EXPECT_TRUE(entry.out.contains(QStringLiteral("Subtotal 6,250.00  Descuento 125.00")))
        << entry.out.toStdString();

    // An issue beyond the 12.5 units: the first line goes, the second is refused and not written.
    auto issue = runCli(QStringList{QStringLiteral("documento"), base, QStringLiteral("--documento"),
                                    QStringLiteral("SA"), QStringLiteral("--lineas"),
                                    write("salida.txt", "7;10;500;0\n7;5;500;0\n")} +
                        common);
    EXPECT_EQ(issue.rc, 1);
    EXPECT_TRUE(
        issue.err.contains(QStringLiteral("Línea 2 del archivo: Saldo menor a la cantidad solicitada")))
        << issue.err.toStdString();
    db::ConnectionParams p;
    p.database = base;
    auto s = db::Session::attach(p);
    // Issued quantities are stored as negatives, and −10 shows that only the first line was
    // written.
    EXPECT_EQ(s->scalar(QStringLiteral("SELECT SUM(CANTIDAD) FROM MOVIMIENTODETALLE WHERE DOCUMENTO = 'SA'"))
                  .toDouble(),
              -10.0);

    // A bad file is refused before anything is written.
    auto bad = runCli(QStringList{QStringLiteral("documento"), base, QStringLiteral("--documento"),
                                  QStringLiteral("EA"), QStringLiteral("--lineas"),
                                  write("mala.txt", "7;diez;500;0\n")} +
                      common);
    // A non-numeric quantity is a usage error with exit 2, and the message quotes both the file
    // line number and its text.
    EXPECT_EQ(bad.rc, 2);
    EXPECT_TRUE(bad.err.startsWith(QStringLiteral("Línea 1 del archivo (7;diez;500;0)")))
        << bad.err.toStdString();
    // Only the single EA document from the entry above exists, so the bad file wrote no header.
    EXPECT_EQ(s->scalar(QStringLiteral("SELECT COUNT(*) FROM MOVIMIENTO WHERE DOCUMENTO = 'EA'")).toInt(), 1);
}

} // namespace
