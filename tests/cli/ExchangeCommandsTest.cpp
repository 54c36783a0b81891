// "create-intercambio" and "intercambio" run in process: the exchange made and recognised, deletions
// only with --confirmar, what was copied and skipped printed, the listing of the orders sent, and the
// exit codes (0 done, 1 refused, 2 usage or not confirmed).

#include "support/CliRun.h"
#include "support/PdfText.h"
#include "support/TestDatabase.h"
#include "support/TestLedger.h"

#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using test::runCli;

// exchange is only a path inside dir until a test runs create-intercambio. office and branch are
// two separate inventory databases. office holds company 01, supplier 900, product 1, orders 10 to
// 12, and one detail line for order 10.
class ExchangeCommands : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        exchange = dir.filePath("intercambio.fdb");
        auto& s = office.session();
        s.execute("INSERT INTO EMPRESAS (EMPRESA, NOMBRE) VALUES ('01', 'FERRETERIA CENTRAL')");
        s.execute("INSERT INTO PROVEEDORES (NIT, NOMBRE) VALUES (900, 'ACEROS DEL VALLE')");
        s.execute("INSERT INTO PRODUCTOS (CODIGO, GRUPO, SUBGRUPO, PRODUCTO, NOMBRE, UNIDAD) "
                  "VALUES ('01-1-1', '01', 1, 1, 'TORNILLO', 'UN')");
        // Order 12's supplier is not a third party here: the listing still prints it.
        for (const auto& [numero, proveedor] :
             std::vector<std::pair<int, double>>{{10, 900}, {11, 900}, {12, 555}})
            s.execute("INSERT INTO ORDENCOMPRA (EMPRESA, CONSECUTIVO, PROVEEDOR, FECHA, SUBTOTAL, NETO) "
                      "VALUES ('01', ?, ?, '2025-04-02', 1000, 1190.5)",
                      {numero, proveedor});
        s.execute("INSERT INTO ORDENCOMPRADETALLE (EMPRESA, CONSECUTIVO, LINEA, PRODUCTO, CANTIDAD) "
                  "VALUES ('01', 10, 1, 1, 5)");
    }
    // Builds the argument list for intercambio operation op between base and the exchange, over
    // numbers 10 to 12 of company 01. Callers append further options with <<.
    QStringList range(const char* op, const QString& base) const {
        return {"intercambio", op, base, exchange, "--empresa", "01", "--desde", "10", "--hasta", "12"};
    }

    QTemporaryDir dir;
    QString exchange;
    test::TestDatabase office;
    test::TestDatabase branch;
};

TEST_F(ExchangeCommands, CreateMakesUpgradesAndRefusesWhatIsNotAnExchange) {
    // A new exchange is reported as created. A second run on the same path succeeds and only says
    // it is up to date.
    auto made = runCli({"create-intercambio", exchange});
    ASSERT_EQ(cli::kOk, made.rc) << made.err.toStdString();
    EXPECT_TRUE(made.out.startsWith("Base de intercambio creada: ")) << made.out.toStdString();
    auto again = runCli({"create-intercambio", exchange});
    EXPECT_EQ(cli::kOk, again.rc);
    EXPECT_TRUE(again.out.contains("ya está al día")) << again.out.toStdString();

    // The ledger database exists only in this test, to check that create-intercambio also refuses
    // an accounting database.
    test::TestLedger ledger;
    const auto inventory = runCli({"create-intercambio", office.path()});
    EXPECT_EQ(cli::kFailed, inventory.rc);
    EXPECT_TRUE(inventory.err.contains("es una base de datos de inventarios")) << inventory.err.toStdString();
    const auto books = runCli({"create-intercambio", ledger.path()});
    EXPECT_EQ(cli::kFailed, books.rc);
    EXPECT_TRUE(books.err.contains("es una contabilidad")) << books.err.toStdString();
    // The refusal added no exchange version table to the inventory database, as Firebird's
    // RDB$RELATIONS catalogue shows.
    EXPECT_EQ(0, office.session()
                     .scalar("SELECT COUNT(*) FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = "
                             "'INTERCAMBIO_SCHEMA_VERSION'")
                     .toInt());
}

TEST_F(ExchangeCommands, OrdersGoOutWithTheirListingAndComeInOnce) {
    ASSERT_EQ(cli::kOk, runCli({"create-intercambio", exchange}).rc);
    // Without --confirmar the sending only says what it would delete.
    auto asked = runCli(range("enviar-ordenes", office.path()));
    // Without --confirmar the command exits with kUsage and lists record counts it would delete
    // from the exchange, 0 here because it is empty. Nothing is copied.
    EXPECT_EQ(cli::kUsage, asked.rc);
    EXPECT_TRUE(asked.out.contains("ORDENCOMPRA: 0 registros")) << asked.out.toStdString();
    EXPECT_FALSE(asked.out.contains("copiados"));

    const QString pdf = dir.filePath("listado.pdf");
    // Confirmed, the command copies all three orders and product 1, and writes the listing to the
    // PDF.
    auto sent = runCli(range("enviar-ordenes", office.path()) << "--confirmar"
                                                              << "--pdf" << pdf);
    ASSERT_EQ(cli::kOk, sent.rc) << sent.err.toStdString();
    EXPECT_TRUE(sent.out.contains("ORDENCOMPRA: 3 copiados, 0 omitidos\n")) << sent.out.toStdString();
    EXPECT_TRUE(sent.out.contains("PRODUCTOS: 1 copiados, 0 omitidos, 0 actualizados\n"));
    const QString page = test::pdfPages(pdf).join('\n');
    EXPECT_TRUE(page.contains("FERRETERIA CENTRAL")) << page.toStdString();
    EXPECT_TRUE(page.contains("ACEROS DEL VALLE"));
    // The listing shows NETO 1,190.50 and not SUBTOTAL. It prints order 12, dated 02/04/2025 with
    // the day first, even though supplier 555 is unknown. The total is 3.
    EXPECT_TRUE(page.contains("1,190.50")) << page.toStdString();
    EXPECT_FALSE(page.contains("1,000.00"));
    EXPECT_TRUE(page.contains(QRegularExpression("\\b12\\s+02/04/2025"))) << page.toStdString();
    EXPECT_TRUE(page.contains(QRegularExpression("Total Registros\\s*:\\s*3"))) << page.toStdString();

    // Receiving into branch copies the single detail line of order 10.
    auto received = runCli(range("recibir-ordenes", branch.path()));
    ASSERT_EQ(cli::kOk, received.rc) << received.err.toStdString();
    EXPECT_TRUE(received.out.contains("ORDENCOMPRADETALLE: 1 copiados, 0 omitidos\n"))
        << received.out.toStdString();
    // A second receive skips every order already in branch, printing a message for each. Product 1
    // is counted as skipped, not updated.
    auto twice = runCli(range("recibir-ordenes", branch.path()));
    ASSERT_EQ(cli::kOk, twice.rc);
    EXPECT_TRUE(twice.out.contains("Omitido: ORDENCOMPRA 01 10 ya existe en el destino\n"))
        << twice.out.toStdString();
    EXPECT_TRUE(twice.out.contains("ORDENCOMPRA: 0 copiados, 3 omitidos\n"));
    EXPECT_TRUE(twice.out.contains("PRODUCTOS: 0 copiados, 1 omitidos, 0 actualizados\n"));
}

TEST_F(ExchangeCommands, MovementsAndBorrarWithTheirRefusalsAndUsage) {
    ASSERT_EQ(cli::kOk, runCli({"create-intercambio", exchange}).rc);
    auto& s = branch.session();
    s.execute(
        "INSERT INTO MOVIMIENTO (EMPRESA, DOCUMENTO, CONSECUTIVO, BODEGA, FECHA) VALUES ('01', 'EA', 11, 1, "
        "'2025-04-02')");
    s.execute("INSERT INTO MOVIMIENTODETALLE (EMPRESA, DOCUMENTO, CONSECUTIVO, LINEA, PRODUCTO, CANTIDAD) "
              "VALUES ('01', 'EA', 11, 1, 1, 4)");
    // Sends branch's EA 11 movement to the exchange. In this test the movement commands succeed
    // without --confirmar, unlike enviar-ordenes.
    auto sent = runCli(range("enviar-movimientos", branch.path()) << "--documento"
                                                                  << "EA");
    ASSERT_EQ(cli::kOk, sent.rc) << sent.err.toStdString();
    EXPECT_EQ("MOVIMIENTO: 1 copiados, 0 omitidos\nMOVIMIENTODETALLE: 1 copiados, 0 omitidos\n", sent.out);
    auto again = runCli(range("enviar-movimientos", branch.path()) << "--documento"
                                                                   << "EA");
    // Sending again skips the movement that is already in the exchange.
    EXPECT_TRUE(again.out.startsWith("Omitido: MOVIMIENTO 01 EA 11 ya existe en el destino\n"))
        << again.out.toStdString();

    // Receiving into office brings over the line's quantity of 4.
    auto received = runCli(range("recibir-movimientos", office.path()));
    ASSERT_EQ(cli::kOk, received.rc) << received.err.toStdString();
    EXPECT_EQ(4.0, office.session().scalar("SELECT SUM(CANTIDAD) FROM MOVIMIENTODETALLE").toDouble());

    // Without --confirmar, borrar exits with kUsage and lists the counts it would delete.
    auto notYet = runCli({"intercambio", "borrar", exchange});
    EXPECT_EQ(cli::kUsage, notYet.rc);
    EXPECT_TRUE(notYet.out.contains("MOVIMIENTODETALLE: 1 registros")) << notYet.out.toStdString();
    auto cleared = runCli({"intercambio", "borrar", exchange, "--confirmar"});
    ASSERT_EQ(cli::kOk, cleared.rc) << cleared.err.toStdString();
    // Deletion removes the detail rows before their headers.
    EXPECT_EQ("MOVIMIENTODETALLE: 1 borrados\nMOVIMIENTO: 1 borrados\n", cleared.out);
    // borrar pointed at an inventory database is refused, and office's MOVIMIENTO row stays.
    auto onInventory = runCli({"intercambio", "borrar", office.path(), "--confirmar"});
    EXPECT_EQ(cli::kFailed, onInventory.rc);
    EXPECT_EQ(1, office.session().scalar("SELECT COUNT(*) FROM MOVIMIENTO").toInt());

    // Bad values, such as a non-integer start like "1 OR 1=1", an inverted range, or a wrong
    // database, are refusals with exit 1. A missing option or an unknown operation is a usage
    // error with exit 2.
    struct Case {
        QStringList args;
        int rc;
        const char* says;
    } cases[] = {
        {{"intercambio", "recibir-movimientos", office.path(), exchange, "--empresa", "01", "--desde",
          "1 OR 1=1", "--hasta", "9"},
         cli::kFailed,
         "El Número Inicial debe ser un número entero"},
        {{"intercambio", "recibir-movimientos", office.path(), exchange, "--empresa", "01", "--desde", "9",
          "--hasta", "1"},
         cli::kFailed,
         "es mayor que el Número Final"},
        {{"intercambio", "recibir-movimientos", office.path(), office.path(), "--empresa", "01", "--desde",
          "1", "--hasta", "9"},
         cli::kFailed,
         "es la misma base de datos de inventarios"},
        {{"intercambio", "recibir-movimientos", office.path(), branch.path(), "--empresa", "01", "--desde",
          "1", "--hasta", "9"},
         cli::kFailed,
         "es una base de datos de inventarios"},
        {{"intercambio", "enviar-movimientos", branch.path(), exchange, "--empresa", "01", "--desde", "1",
          "--hasta", "9"},
         cli::kUsage,
         "Falta la opción --documento"},
        {{"intercambio", "recibir-ordenes", branch.path(), exchange, "--desde", "1", "--hasta", "9"},
         cli::kUsage,
         "Falta la opción --empresa"},
        {{"intercambio", "copiar", branch.path(), exchange}, cli::kUsage, "Operación desconocida: copiar"},
    };
    for (const Case& c : cases) {
        const auto run = runCli(c.args);
        EXPECT_EQ(c.rc, run.rc) << c.args.join(' ').toStdString();
        EXPECT_TRUE(run.err.contains(c.says)) << run.err.toStdString();
    }
}

} // namespace
