// The rule classes of the master data: text loads, the in-use check before a delete and "Pasa Cuenta".

#include "master/AccountAssignment.h"
#include "master/References.h"
#include "master/TextLoad.h"
#include "platform/db/Refusal.h"
#include "platform/db/Session.h"
#include "support/TestDatabase.h"

#include <QBuffer>
#include <gtest/gtest.h>
#include <stdexcept>

namespace {

// Wraps the bytes in a read-only QBuffer so the device overload of loadTextFile can read them as
// if they were a file.
master::TextLoadResult load(db::Session& s, master::TextLoadKind kind, const QByteArray& bytes) {
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    return master::loadTextFile(s, kind, buffer);
}

// Returns an empty QString when the group does not exist, because the scalar result is then
// invalid.
QString nameOfGroup(db::Session& s, const QString& grupo) {
    return s.scalar(QStringLiteral("SELECT NOMBRE FROM GRUPOS WHERE GRUPO = ?"), {grupo}).toString();
}

TEST(TextLoad, GroupsComeFromFixedColumnsAndBadLinesAreReported) {
    test::TestDatabase tdb;
    auto& s = tdb.session();
    s.execute(QStringLiteral("INSERT INTO GRUPOS (GRUPO, NOMBRE) VALUES ('03', 'YA EXISTE')"));
    const QByteArray file = "          01    FERRETERIA\r\n" // ten blanks, the code, four blanks, the name
                            "\n"                             // a blank line
                            "          02    " +
                            QByteArray(45, 'X') +
                            "\n"                           // a name longer than its 40 characters
                            "                SIN CODIGO\n" // a blank key
                            "          03    REPETIDO\n"   // a key that exists
                            "          4\n";               // shorter than the key: only what exists
    const auto r = load(s, master::TextLoadKind::Groups, file);

    // The CRLF ending of the first line leaves no trailing character in the name.
    EXPECT_EQ(nameOfGroup(s, QStringLiteral("01")), QStringLiteral("FERRETERIA"));
    // Forty-five X's are cut to the forty the name column takes, and the line is still loaded
    // rather than failed.
    EXPECT_EQ(nameOfGroup(s, QStringLiteral("02")), QString(40, QLatin1Char('X')));
    // The existing name survives, so a repeated key neither overwrites nor merges.
    EXPECT_EQ(nameOfGroup(s, QStringLiteral("03")), QStringLiteral("YA EXISTE"));
    // A line that ends inside the key still loads what it has, here the key '4' with no name.
    EXPECT_EQ(s.scalar(QStringLiteral("SELECT COUNT(*) FROM GRUPOS WHERE GRUPO = '4'")).toInt(), 1);
    EXPECT_EQ(r.loaded, 3);
    EXPECT_EQ(r.skipped, 2);
    ASSERT_EQ(r.failed(), 1);
    // The failure names its line in the file, counting the blank line, and quotes the line without
    // its leading blanks, followed by the database's text.
    EXPECT_TRUE(r.failures[0].startsWith(QStringLiteral("Línea 5: 03    REPETIDO - ")))
        << r.failures[0].toStdString();
    // The summary counts loaded and failed lines only; skipped lines are not mentioned.
    EXPECT_EQ(r.summary(), QStringLiteral("3 cargados, 1 con error"));
    EXPECT_TRUE(r.report().endsWith(QStringLiteral("\n\n3 cargados, 1 con error")));
}

TEST(TextLoad, SubgroupsAreNumberedByTheirLineAndExistingNumbersAreRefused) {
    test::TestDatabase tdb;
    auto& s = tdb.session();
    s.execute(QStringLiteral("INSERT INTO SUBGRUPOS (SUBGRUPO, NOMBRE) VALUES (1, 'UNO')"));
    s.execute(QStringLiteral("INSERT INTO SUBGRUPOS (SUBGRUPO, NOMBRE) VALUES (2, 'DOS')"));
    // MODELO is characters 10-18, NOMBRE 19-57. The blank fourth line keeps its number.
    const QByteArray file = "xxxxxxxxxMOD-1    PRIMERO\n"
                            "xxxxxxxxxMOD-2    SEGUNDO\n"
                            "xxxxxxxxxMOD-3    TERCERO\n"
                            "   \n"
                            "xxxxxxxxxMOD-5    CA\xd1"
                            "ERIA\n"; // Latin-1, as older systems write
    const auto r = load(s, master::TextLoadKind::Subgroups, file);

    EXPECT_EQ(r.loaded, 2);
    EXPECT_EQ(r.failed(), 2);
    EXPECT_EQ(r.skipped, 1);
    EXPECT_EQ(s.scalar(QStringLiteral("SELECT NOMBRE FROM SUBGRUPOS WHERE SUBGRUPO = 1")).toString(),
              QStringLiteral("UNO"));
    const auto third = s.first(QStringLiteral("SELECT MODELO, NOMBRE FROM SUBGRUPOS WHERE SUBGRUPO = 3"));
    ASSERT_TRUE(third);
    EXPECT_EQ(third->at(0).toString(), QStringLiteral("MOD-3"));
    EXPECT_EQ(third->at(1).toString(), QStringLiteral("TERCERO"));
    EXPECT_EQ(s.scalar(QStringLiteral("SELECT NOMBRE FROM SUBGRUPOS WHERE SUBGRUPO = 5")).toString(),
              QStringLiteral("CAÑERIA"));
    EXPECT_EQ(s.scalar(QStringLiteral("SELECT COUNT(*) FROM SUBGRUPOS WHERE SUBGRUPO = 4")).toInt(), 0);
}

// The path overload throws std::runtime_error when it cannot open the file, and its message starts
// with a Spanish text.
TEST(TextLoad, AMissingFileIsToldInSpanish) {
    test::TestDatabase tdb;
    try {
        master::loadTextFile(tdb.session(), master::TextLoadKind::Groups, QStringLiteral("/no/existe.txt"));
        FAIL() << "no error";
    } catch (const std::runtime_error& e) {
        EXPECT_TRUE(QString::fromUtf8(e.what()).startsWith(QStringLiteral("No se pudo abrir el archivo")));
    }
}

// What uses a master row, as a table: the row to delete, what refers to it, and whether it may go.
struct InUseCase {
    const char* name;
    const char* table;
    QVariant key;
    // Run as a single execute call, so a case that needs more than one row puts its inserts into
    // one block.
    const char* seed; // inserts a row that uses the key, or nothing
    // The Spanish name of what refers to the row, as it appears at the end of the refusal text.
    const char* where;
};

// Lets gtest print a case by its name instead of by its bytes.
void PrintTo(const InUseCase& c, std::ostream* os) {
    *os << c.name;
}

class InUse : public ::testing::TestWithParam<InUseCase> {};

// whyInUse returns an empty string while nothing refers to the key. Once the seed has run, it
// returns the fixed sentence with the key and the referring place.
TEST_P(InUse, RefusesOnlyWhileSomethingUsesTheRow) {
    const auto& c = GetParam();
    test::TestDatabase tdb;
    auto& s = tdb.session();
    EXPECT_EQ(master::whyInUse(s, QString::fromLatin1(c.table), c.key), QString());
    s.execute(QString::fromLatin1(c.seed));
    const QString why = master::whyInUse(s, QString::fromLatin1(c.table), c.key);
    // The key is written with QVariant::toString, so an integer key such as 7 appears as "7".
    EXPECT_EQ(why, QStringLiteral("No se puede borrar: el código %1 está en uso en %2.")
                       .arg(c.key.toString(), QString::fromUtf8(c.where)));
}

// The name generator uses each case's name, so the tests are named after the master row and what
// uses it.
INSTANTIATE_TEST_SUITE_P(
    MasterRows, InUse,
    ::testing::Values(
        InUseCase{"GroupByItem", "GRUPOS", QStringLiteral("01"),
                  "INSERT INTO PRODUCTOS (CODIGO, GRUPO, SUBGRUPO, PRODUCTO, UNIDAD) VALUES ('01-1-1', '01', "
                  "1, 1, 'UN')",
                  "productos"},
        InUseCase{"SubgroupByItem", "SUBGRUPOS", 7,
                  "INSERT INTO PRODUCTOS (CODIGO, GRUPO, SUBGRUPO, PRODUCTO, UNIDAD) VALUES ('01-7-1', '01', "
                  "7, 1, 'UN')",
                  "productos"},
        InUseCase{"UnitByIssueUnit", "UNIDADES", QStringLiteral("KG"),
                  "INSERT INTO PRODUCTOS (CODIGO, GRUPO, SUBGRUPO, PRODUCTO, UNIDAD, UNIDADS) "
                  "VALUES ('01-1-1', '01', 1, 1, 'UN', 'KG')",
                  "productos"},
        InUseCase{
            "WarehouseByDocument", "BODEGAS", 3,
            "INSERT INTO MOVIMIENTO (EMPRESA, DOCUMENTO, CONSECUTIVO, BODEGA) VALUES ('01', 'EA', 1, 3)",
            "documentos de inventario"},
        InUseCase{
            "DocumentTypeByDocument", "DOCUMENTOS", QStringLiteral("EA"),
            "INSERT INTO MOVIMIENTO (EMPRESA, DOCUMENTO, CONSECUTIVO, BODEGA) VALUES ('01', 'EA', 1, 3)",
            "documentos de inventario"},
        InUseCase{
            "CostCentreByLine", "CENTROCOSTOS", QStringLiteral("100"),
            "EXECUTE BLOCK AS BEGIN "
            "INSERT INTO MOVIMIENTO (EMPRESA, DOCUMENTO, CONSECUTIVO, BODEGA) VALUES ('01', 'SA', 1, 3); "
            "INSERT INTO MOVIMIENTODETALLE (EMPRESA, DOCUMENTO, CONSECUTIVO, LINEA, PRODUCTO, CENTROCOSTOS) "
            "VALUES ('01', 'SA', 1, 1, 5, '100'); END",
            "líneas de documentos"}),
    [](const auto& info) { return std::string(info.param.name); });

// Items 1 and 2 are in group 01, subgroup 1. Item 3 is in subgroup 2 and already has account 999.
// The assignment touches only the two items of the pair given and returns how many it changed.
TEST(AccountAssignment, GivesTheTypedAccountToTheItemsOfOnePairOnly) {
    test::TestDatabase tdb;
    auto& s = tdb.session();
    for (const char* sql :
         {"INSERT INTO PRODUCTOS (CODIGO, GRUPO, SUBGRUPO, PRODUCTO, UNIDAD) VALUES ('01-1-1', '01', 1, 1, "
          "'UN')",
          "INSERT INTO PRODUCTOS (CODIGO, GRUPO, SUBGRUPO, PRODUCTO, UNIDAD) VALUES ('01-1-2', '01', 1, 2, "
          "'UN')",
          "INSERT INTO PRODUCTOS (CODIGO, GRUPO, SUBGRUPO, PRODUCTO, UNIDAD, CUENTACONTABLE) "
          "VALUES ('01-2-3', '01', 2, 3, 'UN', '999')"})
        s.execute(QString::fromLatin1(sql));
    // A quote in the account is stored as typed: the value is bound, never part of the statement.
    EXPECT_EQ(master::assignInventoryAccount(s, QStringLiteral("01"), 1, QStringLiteral("14'55")), 2);
    EXPECT_EQ(
        s.scalar(QStringLiteral("SELECT COUNT(*) FROM PRODUCTOS WHERE CUENTACONTABLE = '14''55'")).toInt(),
        2);
    // Item 3 is outside the pair and keeps its earlier account.
    EXPECT_EQ(s.scalar(QStringLiteral("SELECT CUENTACONTABLE FROM PRODUCTOS WHERE PRODUCTO = 3")).toString(),
              QStringLiteral("999"));

    // A 17-character account for subgroup 2 is refused with db::Refusal, and item 3 still reads
    // 999 afterwards, so nothing is written before the refusal.
    EXPECT_THROW(master::assignInventoryAccount(s, QStringLiteral("01"), 2, QString(17, QLatin1Char('1'))),
                 db::Refusal);
    EXPECT_EQ(s.scalar(QStringLiteral("SELECT CUENTACONTABLE FROM PRODUCTOS WHERE PRODUCTO = 3")).toString(),
              QStringLiteral("999"));
}

} // namespace
