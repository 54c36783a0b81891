// "respaldo" and "restaurar" as an administrator runs them: a round trip of the demo answers the same
// reports and vouchers, a restore never destroys the only copy, a backup that stops half-way leaves
// no file that looks complete, and every refusal is a Spanish line with a non-zero exit.

#include "operations/Backup.h"
#include "support/CliRun.h"
#include "support/RowsAsText.h"
#include "support/TestDatabase.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <stdexcept>

namespace {

using test::runCli;

// Only the database path is set and every other connection field keeps its default, so the local
// engine opens the file directly.
db::ConnectionParams at(const QString& path) {
    db::ConnectionParams p;
    p.database = path;
    return p;
}

// SHA-256 of the whole file, or an empty array if it cannot be opened. Two unreadable files
// therefore compare equal.
QByteArray digest(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}

// Files of a folder besides those named: what a failed step left behind.
std::string leftovers(const QString& dir, const QStringList& expected) {
    // Hidden files are listed too, so a dot-named temporary file left by a failed step still shows
    // up; names are sorted, space-joined, and empty when nothing is extra.
    QStringList extra = QDir(dir).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    for (const QString& e : expected)
        extra.removeAll(e);
    return extra.join(' ').toStdString();
}

// A small inventory database with one document, for the tests that do not need the demo.
class SmallBase {
  public:
    // Company 01 with one EA document in warehouse 1, holding one line of product 5: quantity 10,
    // subtotal 1000, cost 100.
    SmallBase() {
        db::Session& s = tdb.session();
        s.execute("INSERT INTO EMPRESAS (EMPRESA, NOMBRE) VALUES ('01', 'UNO')");
        s.execute("INSERT INTO MOVIMIENTO (EMPRESA, DOCUMENTO, CONSECUTIVO, BODEGA, FECHA) VALUES "
                  "('01', 'EA', 1, 1, '2026-01-10')");
        s.execute("INSERT INTO MOVIMIENTODETALLE (EMPRESA, DOCUMENTO, CONSECUTIVO, LINEA, PRODUCTO, "
                  "CANTIDAD, SUBTOTAL, COSTO, BODEGA) VALUES ('01', 'EA', 1, 1, 5, 10, 1000, 100, 1)");
    }
    QString path() const { return tdb.path(); }
    db::Session& session() { return tdb.session(); }

  private:
    test::TestDatabase tdb;
};

// What must come back the same from a restore: balances and kardex as printed, every document and
// line, and the ledger's vouchers.
QString inventoryAnswers(const QString& base) {
    // Each report writes its text to standard output ("-") with a fixed print date, so two runs on
    // different days give the same text.
    QStringList answers;
    for (const auto& [report, params] :
         {std::pair{"saldos", QStringList{"EMPRESA=01", "FECHACORTE=2100-12-31"}},
          std::pair{"kardex", QStringList{"EMPRESA=01", "FECHAI=2000-01-01", "FECHAF=2100-12-31"}}}) {
        QStringList args{"report", report, base, "--txt", "-", "--print-date", "2026-01-01"};
        for (const QString& p : params)
            args << "--param" << p;
        const auto r = runCli(args);
        EXPECT_EQ(cli::kOk, r.rc) << r.err.toStdString();
        // More than 500 characters rules out two empty or error outputs comparing equal.
        EXPECT_GT(r.out.size(), 500) << report;
        answers << r.out;
    }
    // Every query has an ORDER BY, so row order can't make two equal databases look different.
    auto s = db::Session::attach(at(base));
    answers << test::rowsAsText(*s, "SELECT * FROM MOVIMIENTO ORDER BY EMPRESA, DOCUMENTO, CONSECUTIVO");
    answers << test::rowsAsText(
        *s, "SELECT * FROM MOVIMIENTODETALLE ORDER BY EMPRESA, DOCUMENTO, CONSECUTIVO, LINEA");
    answers << test::rowsAsText(*s, "SELECT * FROM PRODUCTOS ORDER BY PRODUCTO");
    return answers.join('\n');
}

// Sorted, as a voucher's lines have no order of their own.
QString ledgerAnswers(const QString& ledger) {
    auto s = db::Session::attach(at(ledger));
    // The ledger rows are compared as one sorted list of text lines, so the comparison ignores row
    // order.
    QStringList answers = test::rowsAsText(*s, "SELECT * FROM COMPROBANTECONTABLE");
    answers << test::rowsAsText(*s, "SELECT * FROM MOVIMIENTOCONTABLE");
    answers.sort();
    return answers.join('\n');
}

TEST(BackupRestore, TheDemoComesBackAnsweringTheSameBalancesKardexAndVouchers) {
    QTemporaryDir dir;
    const QString base = dir.filePath("demo.fdb"), ledger = dir.filePath("contabilidad.fdb");
    // `demo` creates the inventory database that the rest of the test backs up and restores.
    ASSERT_EQ(cli::kOk, runCli({"demo", base}).rc);
    // One posted document, so that the ledger holds a voucher.
    {
        auto s = db::Session::attach(at(base));
        // The first document of company 01 whose document type is marked CUENTAS = 'S', the kind
        // that posts to the ledger.
        const auto doc =
            s->first("SELECT FIRST 1 M.EMPRESA, M.DOCUMENTO, M.CONSECUTIVO FROM MOVIMIENTO M JOIN "
                     "DOCUMENTOS D ON D.DOCUMENTO = M.DOCUMENTO WHERE D.CUENTAS = 'S' "
                     "AND M.EMPRESA = '01' ORDER BY M.DOCUMENTO, M.CONSECUTIVO");
        ASSERT_TRUE(doc);
        // Posts that one document into the ledger database, which creates it if needed and gives
        // it at least one voucher to back up.
        const auto r = runCli({"contabilizar", base, ledger, "--empresa", doc->text("EMPRESA"), "--documento",
                               doc->text("DOCUMENTO"), "--numero", doc->at(2).toString()});
        ASSERT_EQ(cli::kOk, r.rc) << r.err.toStdString();
    }
    // Closing periods stores balance figures, which the restore later checks against the lines
    // (the "Diferencias: 0" output).
    ASSERT_EQ(cli::kOk, runCli({"cerrar-periodos", base, "--hasta", "2100-01-01"}).rc);
    const QString inventoryBefore = inventoryAnswers(base);
    const QString ledgerBefore = ledgerAnswers(ledger);
    // More than two line breaks means at least three rows, i.e. at least one voucher with its
    // lines.
    ASSERT_GT(ledgerBefore.count('\n'), 2);

    const QString file = dir.filePath("almacen.fbk"), ledgerFile = dir.filePath("contabilidad.fbk");
    // One `respaldo` run backs up both databases, each to its own file.
    auto r = runCli({"respaldo", base, file, "--contabilidad", ledger, ledgerFile});
    ASSERT_EQ(cli::kOk, r.rc) << r.err.toStdString();
    EXPECT_TRUE(
        r.out.startsWith("Respaldo de " + base + " en " + file + "\n  inventarios, versión del esquema "))
        << r.out.toStdString();
    EXPECT_TRUE(r.out.contains("Respaldo de " + ledger + " en " + ledgerFile)) << r.out.toStdString();
    EXPECT_TRUE(r.out.contains(" segundos\n")) << r.out.toStdString();

    const QString copy = dir.filePath("copia.fdb"), ledgerCopy = dir.filePath("copia-contabilidad.fdb");
    r = runCli({"restaurar", file, copy});
    ASSERT_EQ(cli::kOk, r.rc) << r.err.toStdString();
    EXPECT_TRUE(r.out.startsWith("Base de datos restaurada: " + copy + " (inventarios, versión del esquema "))
        << r.out.toStdString();
    // The backreference \1 makes the row count before the restore equal the count after it for
    // MOVIMIENTODETALLE.
    EXPECT_TRUE(r.out.contains(QRegularExpression("\\n  MOVIMIENTODETALLE +(\\d+) +\\1\\n")))
        << r.out.toStdString();
    EXPECT_TRUE(r.out.contains("verificar-saldos: Diferencias: 0")) << r.out.toStdString();
    r = runCli({"restaurar", ledgerFile, ledgerCopy});
    ASSERT_EQ(cli::kOk, r.rc) << r.err.toStdString();
    // [1-9]\d* requires a non-zero voucher count in the restored ledger as well as equal counts.
    EXPECT_TRUE(r.out.contains(QRegularExpression("\\n  COMPROBANTECONTABLE +([1-9]\\d*) +\\1\\n")))
        << r.out.toStdString();

    EXPECT_EQ(inventoryBefore.toStdString(), inventoryAnswers(copy).toStdString());
    EXPECT_EQ(ledgerBefore.toStdString(), ledgerAnswers(ledgerCopy).toStdString());
    // Neither the backups nor the restores may leave temporary files in the folder.
    EXPECT_EQ("", leftovers(dir.path(), {"demo.fdb", "contabilidad.fdb", "almacen.fbk", "contabilidad.fbk",
                                         "copia.fdb", "copia-contabilidad.fdb"}));
}

TEST(BackupRestore, ARestoreOverAnExistingDatabaseNeedsReemplazarAndKeepsTheOldOne) {
    QTemporaryDir dir;
    SmallBase base;
    const QString file = dir.filePath("almacen.fbk");
    ASSERT_EQ(cli::kOk, runCli({"respaldo", base.path(), file}).rc);
    const QString target = dir.filePath("almacen.fdb");
    // Row '02' is added after the backup, so any later restore over this target would visibly lose
    // it.
    ASSERT_EQ(cli::kOk, runCli({"restaurar", file, target}).rc);
    {
        auto s = db::Session::attach(at(target));
        s->execute("INSERT INTO EMPRESAS (EMPRESA, NOMBRE) VALUES ('02', 'DESPUES DEL RESPALDO')");
    }
    const QByteArray before = digest(target);

    // Without --reemplazar the restore is refused and the target stays byte for byte as it was.
    auto r = runCli({"restaurar", file, target});
    EXPECT_EQ(cli::kFailed, r.rc);
    EXPECT_EQ(
        "La base de datos ya existe: " + target +
            ". Use --reemplazar para restaurar sobre ella (se restaura al lado y se cambia solo si todo "
            "sale bien).\n",
        r.err);
    EXPECT_EQ(before, digest(target));

    // Someone still works on it: the engine refuses to shut it down and nothing changes.
    {
        // The open session keeps the database in use. The replace is refused and this session
        // still sees row '02'.
        auto user = db::Session::attach(at(target));
        r = runCli({"restaurar", file, target, "--reemplazar"});
        EXPECT_EQ(cli::kFailed, r.rc);
        EXPECT_TRUE(r.err.startsWith("No se puede reemplazar " + target + ": la base de datos está en uso"))
            << r.err.toStdString();
        EXPECT_EQ(1, user->scalar("SELECT COUNT(*) FROM EMPRESAS WHERE EMPRESA = '02'").toInt());
    }
    // The failed replace leaves no half-restored copy next to the target.
    EXPECT_EQ("", leftovers(dir.path(), {"almacen.fbk", "almacen.fdb"}));

    r = runCli({"restaurar", file, target, "--reemplazar"});
    ASSERT_EQ(cli::kOk, r.rc) << r.err.toStdString();
    // The success message names where the old database was moved; \S+ takes the path up to the
    // line break.
    const auto kept = QRegularExpression("La base anterior quedó en (\\S+)\\n").match(r.out);
    ASSERT_TRUE(kept.hasMatch()) << r.out.toStdString();
    EXPECT_EQ(0, db::Session::attach(at(target))
                     ->scalar("SELECT COUNT(*) FROM EMPRESAS WHERE EMPRESA = '02'")
                     .toInt());
    // The replaced database is kept whole, open for anyone who needs what it held.
    EXPECT_EQ(1, db::Session::attach(at(kept.captured(1)))
                     ->scalar("SELECT COUNT(*) FROM EMPRESAS WHERE EMPRESA = '02'")
                     .toInt());
}

TEST(BackupRestore, ATruncatedBackupIsRefusedAndTheTargetStaysAsItWas) {
    QTemporaryDir dir;
    SmallBase base;
    const QString file = dir.filePath("almacen.fbk");
    ASSERT_EQ(cli::kOk, runCli({"respaldo", base.path(), file}).rc);
    QFile f(file);
    // Cutting the backup to half its size makes it incomplete.
    ASSERT_TRUE(f.resize(f.size() / 2));

    const QString target = dir.filePath("existente.fdb");
    {
        // A real database with a MARCA table, so an unwanted overwrite would change its digest.
        auto s = db::Session::create(at(target));
        s->execute("CREATE TABLE MARCA (X INTEGER)");
    }
    const QByteArray before = digest(target);
    // Both a restore to a new file and a replace of an existing one must refuse the truncated
    // backup. Neither may leave nueva.fdb or any temporary file.
    for (const QStringList& args : {QStringList{"restaurar", file, dir.filePath("nueva.fdb")},
                                    QStringList{"restaurar", file, target, "--reemplazar"}}) {
        SCOPED_TRACE(args.join(' ').toStdString());
        const auto r = runCli(args);
        EXPECT_EQ(cli::kFailed, r.rc);
        EXPECT_TRUE(r.err.startsWith("El archivo " + file + " no es un respaldo válido o está incompleto; "))
            << r.err.toStdString();
        EXPECT_EQ(before, digest(target));
        EXPECT_EQ("", leftovers(dir.path(), {"almacen.fbk", "existente.fdb"}));
    }
}

// Stored stock figures that differ from the lines fail the restore's checks: nothing is left behind
// unless --corregir writes the recomputed figures into the restored copy.
TEST(BackupRestore, StockFiguresThatDifferFromTheLinesStopTheRestoreUnlessCorrected) {
    QTemporaryDir dir;
    SmallBase base;
    // Stores period figures up to February, and then one January figure is overwritten with 1, so
    // the backup carries a figure that differs from the lines.
    ASSERT_EQ(cli::kOk, runCli({"cerrar-periodos", base.path(), "--hasta", "2026-02-28"}).rc);
    base.session().execute("UPDATE SALDOSPERIODO SET VALOR = 1 WHERE FECHA = '2026-01-31'");
    const QString file = dir.filePath("almacen.fbk"), target = dir.filePath("almacen.fdb");
    ASSERT_EQ(cli::kOk, runCli({"respaldo", base.path(), file}).rc);

    // The plain restore fails its check, and the listing shows that it removed the restored target
    // rather than leaving it behind.
    auto r = runCli({"restaurar", file, target});
    EXPECT_EQ(cli::kFailed, r.rc);
    EXPECT_EQ(
        "La base restaurada tiene 1 cifras de saldos que no coinciden con las líneas (verificar-saldos). "
        "Restaure con --corregir para escribir las cifras recalculadas.\n",
        r.err.toStdString());
    EXPECT_EQ("", leftovers(dir.path(), {"almacen.fbk"}));

    // --corregir writes the recomputed figure into the copy, after which a separate
    // verificar-saldos run passes.
    r = runCli({"restaurar", file, target, "--corregir"});
    ASSERT_EQ(cli::kOk, r.rc) << r.err.toStdString();
    EXPECT_TRUE(r.out.contains("verificar-saldos: 1 cifras corregidas con las recalculadas de las líneas\n"))
        << r.out.toStdString();
    EXPECT_EQ(cli::kOk, runCli({"verificar-saldos", target}).rc);
}

TEST(BackupRestore, ABackupThatStopsHalfWayLeavesNoFileThatLooksComplete) {
    QTemporaryDir dir;
    SmallBase base;
    const QString file = dir.filePath("almacen.fbk");
    // An earlier backup of the same name stays as it was.
    {
        // A previous backup already sits at the target name, so the test can check that a failed
        // backup doesn't replace it.
        QFile earlier(file);
        ASSERT_TRUE(earlier.open(QIODevice::WriteOnly));
        earlier.write("respaldo anterior");
    }
    const QByteArray before = digest(file);
    // The progress callback throws when called, stopping the backup mid-write. The exception
    // reaches the caller, the earlier file keeps its digest, and no partial file is left.
    EXPECT_THROW(operations::backUp(at(base.path()), file, operations::Expect::Inventory,
                                    [](qint64) { throw std::runtime_error("stopped"); }),
                 std::runtime_error);
    EXPECT_EQ(before, digest(file));
    EXPECT_EQ("almacen.fbk", leftovers(dir.path(), {}));

    // Without a callback the backup completes. The reported byte count matches the file on disk,
    // and the earlier content is replaced under the same name.
    const auto done = operations::backUp(at(base.path()), file, operations::Expect::Inventory);
    EXPECT_EQ(QFileInfo(file).size(), done.bytes);
    EXPECT_NE(before, digest(file));
    EXPECT_EQ("almacen.fbk", leftovers(dir.path(), {}));
}

// Each command refuses in Spanish with a non-zero exit: a missing file, a server that does not
// answer, a database of another program, a file that is no database at all.
TEST(BackupRestore, EveryCommandRefusesInSpanishWhatItCannotUse) {
    QTemporaryDir dir;
    SmallBase base;
    test::TestDatabase other(0); // a Firebird database of another program
    // A CLIENTES table alone does not make this the program's inventory schema, so the commands
    // reject it as another program's database.
    other.session().execute("CREATE TABLE CLIENTES (ID INTEGER)");
    const QString text = dir.filePath("texto.fdb");
    {
        QFile f(text);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // 8192 bytes of 'x' give a file that exists and has size but is not a Firebird database.
        f.write(QByteArray(8192, 'x'));
    }
    const QString missing = dir.filePath("no-existe.fdb");
    // A server address on which the tests expect no engine to answer.
    const QString noServer = "localhost/3999:/tmp/almacen.fdb";
    const QString file = dir.filePath("almacen.fbk");
    ASSERT_EQ(cli::kOk, runCli({"respaldo", base.path(), file}).rc);
    const QString notBackup = text;

    // Each expected message is a prefix checked with startsWith, because some refusals continue
    // with details, e.g. the path in "No se puede escribir el respaldo ".
    const struct {
        QStringList args;
        QString err;
    } cases[] = {
        {{"respaldo", missing, dir.filePath("a.fbk")}, "No existe la base de datos: " + missing},
        {{"respaldo", noServer, dir.filePath("a.fbk")}, "El servidor de la base de datos no responde."},
        {{"respaldo", other.path(), dir.filePath("a.fbk")},
         other.path() + " no es una base de datos de inventarios de este programa."},
        {{"respaldo", text, dir.filePath("a.fbk")}, "El archivo no es una base de datos de Firebird."},
        {{"respaldo", base.path(), dir.filePath("a.fbk"), "--contabilidad", base.path(),
          dir.filePath("b.fbk")},
         base.path() + " no es una base de datos de contabilidad."},
        {{"respaldo", base.path(), dir.filePath("no-hay/a.fbk")}, "No se puede escribir el respaldo "},
        {{"restaurar", dir.filePath("no-existe.fbk"), dir.filePath("n.fdb")},
         "No existe el archivo de respaldo: " + dir.filePath("no-existe.fbk")},
        {{"restaurar", notBackup, dir.filePath("n.fdb")},
         "El archivo " + notBackup + " no es un respaldo válido o está incompleto; "},
        {{"restaurar", file, noServer}, "El servidor de la base de datos no responde."},
        {{"revisar", missing}, "No existe la base de datos: " + missing},
        {{"revisar", noServer}, "El servidor de la base de datos no responde."},
        {{"revisar", other.path()},
         other.path() + " no es una base de datos de inventarios de este programa."},
        {{"mover-a-servidor", base.path(), noServer}, "El servidor de la base de datos no responde."},
        {{"mover-a-servidor", base.path(), dir.filePath("local.fdb")}, "El destino debe ser servidor:/ruta"},
        {{"mover-a-servidor", missing, "localhost:/tmp/x.fdb"}, "No existe la base de datos: " + missing},
    };
    // Every case must fail with kFailed, put its message on standard error and print nothing on
    // standard output.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args.join(' ').toStdString());
        const auto r = runCli(c.args);
        EXPECT_EQ(cli::kFailed, r.rc);
        EXPECT_TRUE(r.err.startsWith(c.err)) << r.err.toStdString();
        EXPECT_EQ("", r.out.toStdString());
    }
    // After all the refusals, only the backup made beforehand and the text file remain; no a.fbk,
    // b.fbk, n.fdb or local.fdb was created.
    EXPECT_EQ("almacen.fbk", leftovers(dir.path(), {"texto.fdb"}));
    // A missing target, or --contabilidad with only one path, is a usage error, with its own exit
    // code apart from kFailed.
    EXPECT_EQ(cli::kUsage, runCli({"restaurar", file}).rc);
    EXPECT_EQ(cli::kUsage, runCli({"respaldo", base.path(), file, "--contabilidad", base.path()}).rc);
}

} // namespace
