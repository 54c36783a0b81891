// "requisicion imprimir" as the "&Imprimir " of the user's window: only an authoriser who may print
// gets the form, and the director's print closes the requisition once the file is written.

#include "support/CliRun.h"
#include "support/TestDatabase.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

// Users 2, 4 and 5 each have a POSCAJEROS row whose CLAVE matches their code; only CLAVE '2' has
// IMPRIMIR 'N', and the committee row has no status yet.
TEST(RequisitionPrint, OnlyAnAuthoriserWhoMayPrintAndTheDirectorCloses) {
    test::TestDatabase tdb;
    db::Session& s = tdb.session();
    for (const char* sql : {
             "INSERT INTO EMPRESAS (EMPRESA, NOMBRE) VALUES ('01', 'Obras del Norte')",
             "INSERT INTO COMITECOMPRAS (EMPRESA, CONSECUTIVO, FECHA) VALUES ('01', 1, '2024-05-02')",
             "INSERT INTO USUARIOS (CODIGO, NOMBRE, ACTIVO) VALUES (2, 'RESIDENTE', '2')",
             "INSERT INTO USUARIOS (CODIGO, NOMBRE, ACTIVO) VALUES (4, 'DIRECTOR', '4')",
             "INSERT INTO USUARIOS (CODIGO, NOMBRE, ACTIVO) VALUES (5, 'CAJA', 'T')",
             "INSERT INTO POSCAJEROS (CEDULA, NOMBRE, CLAVE, IMPRIMIR) VALUES (1002, 'Luis', '2', 'N')",
             "INSERT INTO POSCAJEROS (CEDULA, NOMBRE, CLAVE, IMPRIMIR) VALUES (1004, 'Marta', '4', 'S')",
             "INSERT INTO POSCAJEROS (CEDULA, NOMBRE, CLAVE, IMPRIMIR) VALUES (1005, 'Caja', '5', 'S')",
         })
        s.execute(QString::fromLatin1(sql));
    // The form goes to a PDF beside the test database, so its existence shows whether printing
    // happened.
    const QString pdf = tdb.path() + QStringLiteral(".pdf");
    const auto print = [&](const char* user) {
        return test::runCli({"requisicion", "imprimir", tdb.path(), "--empresa", "01", "--numero", "1",
                             "--usuario", user, "--pdf", pdf});
    };
    // The table holds one requisition, so the scalar reads its status.
    const auto status = [&] { return s.scalar("SELECT STATUS FROM COMITECOMPRAS").toString(); };

    auto r = print("2");
    EXPECT_EQ(r.rc, cli::kFailed);
    EXPECT_EQ(r.err, QStringLiteral("Usuario No Autorizado Para Imprimir\n"));
    r = print("5"); // a type outside the committee
    EXPECT_EQ(r.err, QStringLiteral("Usuario No Autorizado\n"));
    // Neither refusal writes the file or sets the status.
    EXPECT_FALSE(QFile::exists(pdf));
    EXPECT_TRUE(status().isEmpty());

    // The director may print: the file is written, the output reports the requisition closed and
    // STATUS becomes 'C'.
    r = print("4");
    ASSERT_EQ(r.rc, cli::kOk) << r.err.toStdString();
    EXPECT_TRUE(QFile::exists(pdf));
    EXPECT_TRUE(r.out.contains(QStringLiteral("Requisicion cerrada")));
    EXPECT_EQ(status(), QStringLiteral("C"));
}

} // namespace
