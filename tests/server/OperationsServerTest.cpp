// The administrators' operations against the loopback server: an embedded demo moved onto the
// server with its ledger, the server's database backed up to this machine and restored here, the
// health check run through the server, and the refusals a server gives.

#include "support/CliRun.h"
#include "support/RowsAsText.h"
#include "support/TestDatabase.h"

#include <QFileInfo>
#include <QTemporaryDir>
#include <QUuid>
#include <gtest/gtest.h>

namespace {

using test::runCli;

// Builds connection parameters for a database path, with a default password when none is passed.
db::ConnectionParams at(const QString& database, const QString& password = QStringLiteral("vorbantel")) {
    db::ConnectionParams p;
    p.database = database;
    p.password = password;
    return p;
}

class OperationsServer : public ::testing::Test {
  protected:
    QString server, password, target, ledgerTarget;
    QTemporaryDir dir;

    void SetUp() override {
        server = test::testServer();
        if (server.isEmpty()) GTEST_SKIP() << "ALMACEN_TEST_SERVER not set";
        password = qEnvironmentVariable("ALMACEN_TEST_PASSWORD", QStringLiteral("vorbantel"));
        // One short id is shared by both server paths, so a test's two databases can be told apart
        // from other runs.
        const QString id = QUuid::createUuid().toString(QUuid::Id128).left(12);
        // A server path has the form host:directory/file, the shape the CLI takes for a database
        // on a server.
        target = server + ':' + test::serverDataDir() + "/almacen-movida-" + id + ".fdb";
        ledgerTarget = server + ':' + test::serverDataDir() + "/contabilidad-movida-" + id + ".fdb";
    }
    void TearDown() override {
        // Drops whatever the test created on the server. Paths are empty when SetUp skipped, and
        // an error is ignored because a test may not have created one of the databases.
        for (const QString& d : {target, ledgerTarget}) {
            if (d.isEmpty()) continue;
            try {
                db::Session::attach(at(d, password))->dropDatabase();
            } catch (const std::exception&) {
            }
        }
    }
};

TEST_F(OperationsServer, TheDemoMovesOntoTheServerAndComesBackFromIt) {
    const QString base = dir.filePath("demo.fdb"), ledger = dir.filePath("contabilidad.fdb");
    ASSERT_EQ(cli::kOk, runCli({"demo", base}).rc);
    // Ordered by the full line key, so the same rows always give the same text list wherever they
    // are read.
    const QString lines = "SELECT * FROM MOVIMIENTODETALLE ORDER BY EMPRESA, DOCUMENTO, CONSECUTIVO, LINEA";
    const QStringList local = test::rowsAsText(*db::Session::attach(at(base)), lines);

    // Moves both the stock database and its ledger, and asks for the alias "Almacen".
    auto r = runCli({"mover-a-servidor", base, target, "--alias", "Almacen", "--contabilidad", ledger,
                     ledgerTarget, "--password", password});
    ASSERT_EQ(cli::kOk, r.rc) << r.err.toStdString();
    // The host is the part before the first ':'.
    const QString host = target.left(target.indexOf(':'));
    // The output must show what each workstation's installation file gets: the stock database
    // under host:alias and the ledger by its full server path.
    EXPECT_TRUE(r.out.contains("Archivo de instalación de cada estación:\n  línea 7: " + host +
                               ":Almacen\n  línea 5: " + ledgerTarget + "\n"))
        << r.out.toStdString();
    // The databases.conf entry maps the alias to the path on the server, without the host.
    EXPECT_TRUE(r.out.contains("databases.conf: Almacen = " + target.mid(target.indexOf(':') + 1) + "\n"))
        << r.out.toStdString();
    // After the move, the stock balance check must report no differences.
    EXPECT_TRUE(r.out.contains("verificar-saldos: Diferencias: 0")) << r.out.toStdString();
    EXPECT_EQ(local, test::rowsAsText(*db::Session::attach(at(target, password)), lines));
    EXPECT_GT(db::Session::attach(at(ledgerTarget, password))
                  ->scalar("SELECT COUNT(*) FROM PLANUNICOCUENTAS")
                  .toInt(),
              0);

    // A healthy database makes the check print nothing.
    r = runCli({"revisar", target, "--password", password});
    EXPECT_EQ(cli::kOk, r.rc) << r.out.toStdString() << r.err.toStdString();
    EXPECT_EQ("", r.out);

    // Backed up from the server into a file of this machine, and restored here.
    const QString file = dir.filePath("servidor.fbk"), copy = dir.filePath("copia.fdb");
    // The backup is taken from the server database and written to a local file.
    r = runCli({"respaldo", target, file, "--password", password});
    ASSERT_EQ(cli::kOk, r.rc) << r.err.toStdString();
    ASSERT_EQ(cli::kOk, runCli({"restaurar", file, copy}).rc);
    EXPECT_EQ(local, test::rowsAsText(*db::Session::attach(at(copy)), lines));

    // The server's database is never overwritten.
    r = runCli({"mover-a-servidor", base, target, "--password", password});
    EXPECT_EQ(cli::kFailed, r.rc);
    EXPECT_EQ("La base de datos ya existe en el servidor: " + target + "\n", r.err);
    // Restoring over a server database is refused even when asked to replace it.
    r = runCli({"restaurar", file, target, "--reemplazar", "--password", password});
    EXPECT_EQ(cli::kFailed, r.rc);
    EXPECT_TRUE(r.err.startsWith("En un servidor se restaura en una base nueva")) << r.err.toStdString();
    // After both refusals, the server still holds the demo's lines unchanged.
    EXPECT_EQ(local, test::rowsAsText(*db::Session::attach(at(target, password)), lines));
}

TEST_F(OperationsServer, AWrongPasswordIsToldInSpanish) {
    const QString file = dir.filePath("a.fbk");
    const QString base = dir.filePath("a.fdb");
    ASSERT_EQ(cli::kOk, runCli({"create", base}).rc);
    // A check, a backup and a move are each tried against the server with a wrong password.
    for (const QStringList& args : {QStringList{"revisar", target}, QStringList{"respaldo", target, file},
                                    QStringList{"mover-a-servidor", base, target}}) {
        SCOPED_TRACE(args.join(' ').toStdString());
        const auto r = runCli(QStringList(args) << "--password"
                                                << "equivocada");
        EXPECT_EQ(cli::kFailed, r.rc);
        EXPECT_TRUE(r.err.startsWith("El usuario o la clave de la base de datos no son válidos."))
            << r.err.toStdString();
    }
    // The refused backup must not leave a partial file behind.
    EXPECT_FALSE(QFileInfo::exists(file));
}

} // namespace
