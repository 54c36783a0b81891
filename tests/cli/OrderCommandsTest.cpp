// "orden crear", "linea", "aprobar" and "imprimir": the order rules from the command line, a refusal
// printed with its text and nothing written, the totals as the window shows them.

#include "support/CliRun.h"
#include "support/TestDatabase.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

// Fixture seeding company 01 with two items, supplier 860 and requisition 1 (10 of item 1 at 1.25,
// 1 of item 2 at 1000). It also adds users 1, 2 and 4 and cashiers 1001, 1002 and 1004. The tests
// expect user 1 to be recorded as cashier 1001 and user 4 as 1004.
class OrderCommands : public ::testing::Test {
  protected:
    void SetUp() override {
        for (const char* sql : {
                 "INSERT INTO EMPRESAS (EMPRESA, NOMBRE) VALUES ('01', 'Obras del Norte')",
                 "INSERT INTO GRUPOS (GRUPO, NOMBRE) VALUES ('G1', 'Ferreteria')",
                 "INSERT INTO UNIDADES (UNIDAD, NOMBRE) VALUES ('UN', 'Unidad')",
                 "INSERT INTO PRODUCTOS (CODIGO, GRUPO, SUBGRUPO, PRODUCTO, NOMBRE, UNIDAD, VALORUNIDAD, "
                 "VALORIVA) VALUES ('T-1', 'G1', 1, 1, 'Tornillo', 'UN', 1.25, 19)",
                 "INSERT INTO PRODUCTOS (CODIGO, GRUPO, SUBGRUPO, PRODUCTO, NOMBRE, UNIDAD, VALORUNIDAD, "
                 "VALORIVA) VALUES ('C-2', 'G1', 1, 2, 'Cable', 'UN', 1000, 19)",
                 "INSERT INTO PROVEEDORES (NIT, NOMBRE) VALUES (860, 'Aceros SA')",
                 "INSERT INTO COMITECOMPRAS (EMPRESA, CONSECUTIVO, FECHA) VALUES ('01', 1, '2024-05-02')",
                 "INSERT INTO COMITECOMPRASDETALLE (EMPRESA, CONSECUTIVO, LINEA, PRODUCTO, CANTIDAD, "
                 "PRECIOUNIDAD) VALUES ('01', 1, 1, 1, 10, 1.25)",
                 "INSERT INTO COMITECOMPRASDETALLE (EMPRESA, CONSECUTIVO, LINEA, PRODUCTO, CANTIDAD, "
                 "PRECIOUNIDAD) VALUES ('01', 1, 2, 2, 1, 1000)",
                 "INSERT INTO USUARIOS (CODIGO, NOMBRE, ACTIVO) VALUES (1, 'ELABORA', '1')",
                 "INSERT INTO USUARIOS (CODIGO, NOMBRE, ACTIVO) VALUES (2, 'RESIDENTE', '2')",
                 "INSERT INTO USUARIOS (CODIGO, NOMBRE, ACTIVO) VALUES (4, 'DIRECTOR', '4')",
                 "INSERT INTO POSCAJEROS (CEDULA, NOMBRE, CLAVE, IMPRIMIR, NIVEL) VALUES (1001, 'Ana', '1', "
                 "'S', '1')",
                 "INSERT INTO POSCAJEROS (CEDULA, NOMBRE, CLAVE, IMPRIMIR, NIVEL) VALUES (1002, 'Luis', '2', "
                 "'S', '1')",
                 "INSERT INTO POSCAJEROS (CEDULA, NOMBRE, CLAVE, IMPRIMIR, NIVEL) VALUES (1004, 'Marta', "
                 "'4', "
                 "'N', '4')",
             })
            s().execute(QString::fromLatin1(sql));
    }
    db::Session& s() { return tdb.session(); }
    // Writes the text to one file next to the database, truncating it first. Each call therefore
    // replaces the previous lines, and the returned path goes to --lineas.
    QString file(const char* text) {
        const QString path = tdb.path() + QStringLiteral(".lineas");
        QFile f(path);
        f.open(QIODevice::WriteOnly | QIODevice::Truncate);
        f.write(text);
        return path;
    }
    // Runs "orden crear" for requisition 1 and supplier 860 as the given user, which defaults to
    // "1", with extra appended.
    test::CliRun create(const QStringList& extra, const char* user = "1") {
        QStringList args = {"orden", "crear",       tdb.path(), "--empresa", "01", "--requisicion",
                            "1",     "--proveedor", "860",      "--usuario", user};
        return test::runCli(args + extra);
    }
    int orders() { return s().scalar("SELECT COUNT(*) FROM ORDENCOMPRA").toInt(); }
    test::TestDatabase tdb;
};

TEST_F(OrderCommands, CreateFromAFileIsOneTransaction) {
    // The file has a blank line between its two lines, and the test expects the order to be
    // created anyway.
    auto r = create({"--lineas", file("1;3;1.25;;0\n\n2;1;1000;10;19;Rollo;de 100 m\n"), "--fletes", "50",
                     "--fecha", "2024-05-10", "--ccp", "7"});
    ASSERT_EQ(cli::kOk, r.rc) << r.err.toStdString();
    // The discount of 100 is 10% of the 1000 line. The Iva of 171 is 19% of the 900 left after it,
    // since the first line carries IVA 0.
    EXPECT_EQ(QStringLiteral("Orden de Compra No. 1\nSubtotal 1,003.80  Descuento 100.00  Iva 171.00  Fletes "
                             "50.00  Seguros .00  Neto 1,125.00\n"),
              r.out);
    EXPECT_EQ(QStringLiteral("de 100 m"),
              s().scalar("SELECT MASOBS FROM ORDENCOMPRADETALLE WHERE LINEA = 2"));
    EXPECT_DOUBLE_EQ(1001, s().scalar("SELECT CEDULAELABORA FROM ORDENCOMPRA").toDouble());

    // The second line would pass what is left of item 1: nothing of the order is kept.
    r = create({"--lineas", file("2;0\n1;8\n")});
    // Item 1 had 10 on the requisition and 3 are already on order 1, so 8 exceeds the 7 left. The
    // whole file is rejected and the order count stays at 1.
    EXPECT_EQ(cli::kFailed, r.rc);
    EXPECT_EQ(QStringLiteral("Línea 2 del archivo: Cantidad excede de la Requisicion\n"), r.err);
    EXPECT_EQ(1, orders());
    r = create({"--lineas", file("7;1\n")});
    EXPECT_EQ(QStringLiteral("Línea 1 del archivo: Producto No Existe\n"), r.err);
    EXPECT_EQ(1, orders());

    struct Case {
        QStringList args;
        const char* user;
        int rc;
        const char* err;
    };
    // Each case is refused: user 2 may not load a requisition, requisition 9 does not exist, and
    // the call with neither lines nor loading is a usage error, as is a non-numeric freight.
    const Case cases[] = {
        {{"--carga-requisicion"}, "2", cli::kFailed, "Usuario No Autorizado\n"},
        {{"--carga-requisicion", "--requisicion", "9"}, "1", cli::kFailed, "No Existe Requisicion\n"},
        {{}, "1", cli::kUsage, nullptr},
        {{"--carga-requisicion", "--fletes", "x"}, "1", cli::kUsage, nullptr},
    };
    for (const Case& c : cases) {
        r = create(c.args, c.user);
        EXPECT_EQ(c.rc, r.rc) << c.args.join(' ').toStdString();
        if (c.err) {
            EXPECT_EQ(QString::fromUtf8(c.err), r.err);
        }
    }
    // None of the refused cases added an order.
    EXPECT_EQ(1, orders());
}

TEST_F(OrderCommands, LoadingTheRequisitionTakesWhatIsLeftOnce) {
    // The first order takes 4 of item 1's 10, so loading the requisition gives order 2 the 6 that
    // are left.
    ASSERT_EQ(cli::kOk, create({"--lineas", file("1;4;;;0\n")}).rc);
    auto r = create({"--carga-requisicion"});
    ASSERT_EQ(cli::kOk, r.rc) << r.err.toStdString();
    EXPECT_DOUBLE_EQ(6, s().scalar("SELECT CANTIDAD FROM ORDENCOMPRADETALLE WHERE CONSECUTIVO = 2 AND "
                                   "PRODUCTO = 1")
                            .toDouble());
    // A second load finds nothing left to order and is refused, leaving two orders.
    r = create({"--carga-requisicion"});
    EXPECT_EQ(cli::kFailed, r.rc);
    EXPECT_EQ(QStringLiteral("La requisicion no tiene cantidades por ordenar\n"), r.err);
    EXPECT_EQ(2, orders());
}

TEST_F(OrderCommands, LinesApprovalAndPrint) {
    ASSERT_EQ(cli::kOk, create({"--lineas", file("1;2\n")}).rc);
    // Runs "orden linea" on order 1 of company 01 as user 1, with extra appended.
    const auto line = [&](QStringList extra) {
        return test::runCli(
            QStringList{"orden", "linea", tdb.path(), "--empresa", "01", "--numero", "1", "--usuario", "1"} +
            extra);
    };
    auto r = line({"--producto", "2", "--cantidad", "1", "--descuento", "10"});
    ASSERT_EQ(cli::kOk, r.rc) << r.err.toStdString();
    EXPECT_TRUE(r.out.startsWith(QStringLiteral("Linea 2\n")));
    r = line({"--linea", "1", "--producto", "1", "--cantidad", "11"});
    EXPECT_EQ(QStringLiteral("Cantidad excede de la Requisicion\n"), r.err);
    r = line({"--linea", "1", "--producto", "1", "--cantidad", "10", "--precio", "2"});
    ASSERT_EQ(cli::kOk, r.rc) << r.err.toStdString();
    EXPECT_DOUBLE_EQ(20 + 1000, s().scalar("SELECT SUBTOTAL FROM ORDENCOMPRA").toDouble());

    const auto action = [&](const char* what, const char* user, QStringList extra = {}) {
        return test::runCli(
            QStringList{"orden", what, tdb.path(), "--empresa", "01", "--numero", "1", "--usuario", user} +
            extra);
    };
    // User 1 may not approve. User 4 approves, which sets STATUS 'C' and records cashier 1004.
    r = action("aprobar", "1");
    EXPECT_EQ(QStringLiteral("Usted No Puede Aprobar Ni Cerrar La Orden de Compra\n"), r.err);
    r = action("aprobar", "4");
    ASSERT_EQ(cli::kOk, r.rc) << r.err.toStdString();
    EXPECT_EQ(QStringLiteral("C"), s().scalar("SELECT STATUS FROM ORDENCOMPRA").toString());
    EXPECT_DOUBLE_EQ(1004, s().scalar("SELECT CEDULAAPRUEBA FROM ORDENCOMPRA").toDouble());

    const QString pdf = tdb.path() + QStringLiteral(".pdf");
    // User 4 is refused printing and no PDF appears; cashier 1004 is the one seeded with IMPRIMIR
    // 'N'. User 1 then prints the PDF.
    r = action("imprimir", "4", {"--pdf", pdf});
    EXPECT_EQ(QStringLiteral("Usuario No Autorizado Para Imprimir\n"), r.err);
    EXPECT_FALSE(QFile::exists(pdf));
    r = action("imprimir", "1", {"--pdf", pdf});
    ASSERT_EQ(cli::kOk, r.rc) << r.err.toStdString();
    EXPECT_TRUE(QFile::exists(pdf));
    // After one order, company 01's CSCORDEN is expected to read 1.
    EXPECT_EQ(1, s().scalar("SELECT CSCORDEN FROM EMPRESAS WHERE EMPRESA = '01'").toInt());
}

} // namespace
