// The spreadsheet bridge: every row checked before anything is written, then the whole sheet in one
// transaction through the document header and line rules, or nothing, naming the row that failed.

#include "master/SheetBridge.h"
#include "master/ItemPrices.h"
#include "platform/db/Refusal.h"
#include "platform/sheet/Workbook.h"
#include "platform/sheet/XlsxReader.h"
#include "support/TestDatabase.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Seeds a company, warehouse 1, supplier 800, an entry type EA and an exit type SA, and four
// items. Items 3 and 4 share the name DOBLE, so a search by name finds two items.
class SheetBridgeTest : public ::testing::Test {
  protected:
    test::TestDatabase tdb;
    db::Session& s = tdb.session();
    QTemporaryDir dir;

    void SetUp() override {
        s.execute("INSERT INTO EMPRESAS (EMPRESA, NOMBRE) VALUES ('01', 'UNO')");
        s.execute("INSERT INTO BODEGAS (BODEGA, NOMBRE) VALUES (1, 'PRINCIPAL')");
        s.execute("INSERT INTO PROVEEDORES (NIT, DV, NOMBRE) VALUES (800, '1', 'FERRETERIA')");
        // OPERADOR 'S' for EA and 'R' for SA. The loads below give positive quantities for EA and
        // negative ones for SA.
        s.execute("INSERT INTO DOCUMENTOS (DOCUMENTO, NOMBRE, OPERADOR) VALUES ('EA', 'ENTRADA', 'S')");
        s.execute("INSERT INTO DOCUMENTOS (DOCUMENTO, NOMBRE, OPERADOR) VALUES ('SA', 'SALIDA', 'R')");
        for (const auto& [p, name] : {std::pair{1, "TORNILLO"}, {2, "TUERCA"}, {3, "DOBLE"}, {4, "DOBLE"}})
            s.execute("INSERT INTO PRODUCTOS (PRODUCTO, CODIGO, GRUPO, SUBGRUPO, NOMBRE, UNIDAD, UNIDADS, "
                      "VALORIVA) "
                      "VALUES (?, ?, 'FE', 1, ?, 'UN', 'UN', 0)",
                      {p, QStringLiteral("C-%1").arg(p), name});
    }

    // A sheet of rows, each a list of cells from column 1.
    QString sheet(const std::vector<QVariantList>& rows) {
        // Cells that are invalid QVariants are left unset. An empty list is therefore a blank row,
        // and {} inside a list is a blank cell.
        sheet::Workbook book;
        for (int r = 0; r < int(rows.size()); ++r)
            for (int c = 0; c < rows[size_t(r)].size(); ++c)
                if (rows[size_t(r)][c].isValid()) book.firstSheet().setCell(r + 1, c + 1, rows[size_t(r)][c]);
        // A counter numbers each file, so several sheets in one test do not overwrite each other
        // in the temporary directory.
        const QString path = dir.filePath(QStringLiteral("h%1.xlsx").arg(++sheets_));
        book.saveAs(path);
        return path;
    }
    // The header values every inventory load shares; only the document type changes between tests.
    master::InventoryLoad load(const char* type) {
        master::InventoryLoad l;
        l.empresa = QStringLiteral("01");
        l.documento = QString::fromLatin1(type);
        l.bodega = 1;
        l.tercero = 800;
        l.fecha = QDate(2026, 3, 2);
        return l;
    }
    int count(const char* table) {
        return s.scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(table))).toInt();
    }
    int sheets_ = 0;
};

// Cells: 3 quantity, 4 item name, 6 unit price.
TEST_F(SheetBridgeTest, ABadRowWritesNothingAndEveryBadRowIsListed) {
    const QString path = sheet({{{}, {}, 5.0, "TORNILLO", {}, 100.0},
                                {{}, {}, "cinco", "TUERCA", {}, 10.0},
                                {},
                                {{}, {}, 1.0, "NO EXISTE", {}, 1.0},
                                {{}, {}, 1.0, "DOBLE", {}, "1,5"}});
    const sheet::XlsxReader book(path);
    const auto result = master::SheetBridge(s).loadInventory(book, 1, 0, load("EA"));
    EXPECT_FALSE(result.loaded);
    ASSERT_EQ(3u, result.rows.size());
    EXPECT_EQ(2, result.rows[0].row);
    EXPECT_EQ(4, result.rows[1].row);
    EXPECT_EQ(5, result.rows[2].row);
    // A row with two problems gets both in one text, not one entry for each.
    EXPECT_TRUE(result.rows[2].text.contains(QStringLiteral("varios productos")))
        << result.rows[2].text.toStdString();
    EXPECT_TRUE(result.rows[2].text.contains(QStringLiteral("precio"))) << result.rows[2].text.toStdString();
    EXPECT_EQ(0, count("MOVIMIENTO"));
    EXPECT_EQ(0, count("MOVIMIENTODETALLE"));
}

// With SA 7 already there, the sheet becomes SA number 8. Its quantities are stored negative and
// its third party goes to CLIENTE. Quantity and price given as text, "2" and "3.5", are accepted
// as numbers.
TEST_F(SheetBridgeTest, AGoodSheetIsOneDocumentSignedByItsType) {
    s.execute(
        "INSERT INTO MOVIMIENTO (EMPRESA, DOCUMENTO, CONSECUTIVO, BODEGA, FECHA) VALUES ('01', 'SA', 7, 1, "
        "'2026-01-01')");
    s.execute("INSERT INTO MOVIMIENTODETALLE (EMPRESA, DOCUMENTO, CONSECUTIVO, LINEA, PRODUCTO, CANTIDAD, "
              "SUBTOTAL, "
              "BODEGA) VALUES ('01', 'SA', 7, 1, 1, -1, 10, 1)");
    s.execute(
        "INSERT INTO MOVIMIENTO (EMPRESA, DOCUMENTO, CONSECUTIVO, BODEGA, FECHA) VALUES ('01', 'EA', 1, 1, "
        "'2026-01-01')");
    s.execute("INSERT INTO MOVIMIENTODETALLE (EMPRESA, DOCUMENTO, CONSECUTIVO, LINEA, PRODUCTO, CANTIDAD, "
              "SUBTOTAL, "
              "BODEGA, COSTO) VALUES ('01', 'EA', 1, 1, 1, 50, 500, 1, 10)");
    const QString path =
        sheet({{"titulo"}, {{}, {}, 5.0, "TORNILLO", {}, 10.0}, {}, {{}, {}, "2", "TUERCA", {}, "3.5"}});
    const sheet::XlsxReader book(path);
    // Starting at row 2 leaves the "titulo" row out of the checks. The blank row between the two
    // lines is skipped, so count is 2.
    const auto result = master::SheetBridge(s).loadInventory(book, 2, 0, load("SA"));
    ASSERT_TRUE(result.loaded);
    EXPECT_EQ(8, result.documentNumber);
    EXPECT_EQ(2, result.count);
    const auto lines = s.all("SELECT PRODUCTO, CANTIDAD FROM MOVIMIENTODETALLE WHERE DOCUMENTO = 'SA' AND "
                             "CONSECUTIVO = 8 ORDER BY LINEA");
    ASSERT_EQ(2u, lines.size());
    EXPECT_EQ(-5.0, lines[0].at(1).toDouble());
    EXPECT_EQ(-2.0, lines[1].at(1).toDouble());
    EXPECT_EQ(
        800.0,
        s.scalar("SELECT CLIENTE FROM MOVIMIENTO WHERE DOCUMENTO = 'SA' AND CONSECUTIVO = 8").toDouble());
    // The existing EA document 1 does not lead the new SA document to take number 1.
    EXPECT_FALSE(
        s.scalar("SELECT 1 FROM MOVIMIENTODETALLE WHERE CONSECUTIVO = 1 AND DOCUMENTO = 'SA'").isValid());
}

// A line the rules cannot write (the item's row locked by another workstation) rolls the whole load
// back, header included, and names its row.
TEST_F(SheetBridgeTest, ALockConflictMidLoadRollsEverythingBack) {
    // A second session opens a transaction and updates item 2. The load's line for TUERCA, in row
    // 2, then cannot be written while that transaction stays open.
    auto other = tdb.attachAnother();
    db::Transaction hold(*other);
    other->execute("UPDATE PRODUCTOS SET VALORPROMEDIO = 1 WHERE PRODUCTO = 2");
    const QString path = sheet({{{}, {}, 5.0, "TORNILLO", {}, 10.0}, {{}, {}, 2.0, "TUERCA", {}, 3.0}});
    const sheet::XlsxReader book(path);
    try {
        master::SheetBridge(s).loadInventory(book, 1, 0, load("EA"));
        ADD_FAILURE() << "the load went through a locked item";
    } catch (const db::Refusal& r) {
        EXPECT_TRUE(r.text().startsWith(QStringLiteral("Fila 2: "))) << r.text().toStdString();
    }
    // The other session lets go only after the refusal, and the counts show that the header and
    // the TORNILLO line were rolled back too.
    hold.rollback();
    EXPECT_EQ(0, count("MOVIMIENTO"));
    EXPECT_EQ(0, count("MOVIMIENTODETALLE"));
}

// Cells: 2 the new item's name, 3 its counter price.
TEST_F(SheetBridgeTest, ItemsTakeTheGreatestNumberPlusThreeWithTheirPriceRow) {
    const QString path = sheet({{{}, "arandela 3/8'", 1000.0}, {}, {{}, "PERNO", "2500.5"}});
    const auto result = master::SheetBridge(s).loadItems(sheet::XlsxReader(path), 1, 0);
    ASSERT_TRUE(result.loaded);
    EXPECT_EQ(2, result.count);
    ASSERT_EQ(2u, result.rows.size());
    EXPECT_EQ(1, result.rows[0].row);
    EXPECT_EQ(QStringLiteral("Ok producto 7"), result.rows[0].text);
    EXPECT_EQ(3, result.rows[1].row);
    EXPECT_EQ(QStringLiteral("Ok producto 10"), result.rows[1].text);
    const auto item = s.first(
        "SELECT CODIGO, GRUPO, SUBGRUPO, NOMBRE, UNIDAD, UNIDADS, CODIGOBARRAS, CANTIDADMINIMA, "
        "CANTIDADMAXIMA, PUNTOPEDIDO, VALORIVA, PRECIOMASIVA, CANTIDADEMPACADA, CUENTACONTABLE, "
        "CUENTACONTABLECOSTO, CUENTACONTABLEC, CUENTACONTABLEV, CUENTACONTABLEIVAV, CUENTACONTABLEIVAC, "
        "REFERENCIA FROM PRODUCTOS WHERE PRODUCTO = 7");
    ASSERT_TRUE(item.has_value());
    // The name is stored upper-cased with its quote kept. The code is group-subgroup-number,
    // "1-1-7", and the barcode is the item number. The other columns, accounts included, are the
    // fixed values each new item gets.
    const QStringList expected = {
        "1-1-7", "1", "1", "ARANDELA 3/8'", "UN",     "UN",       "7",        "1",        "1",        "1",
        "16",    "S", "1", "14552503",      "710103", "41200501", "41200501", "24080501", "24080503", ""};
    for (int c = 0; c < expected.size(); ++c)
        EXPECT_EQ(expected[c], item->at(c).toString().trimmed()) << "column " << c;
    const auto price = s.all("SELECT PRODUCTO, UNIDAD, CANTIDAD, VALORVENTAMOSTRADOR, IND, VALORVENTAEMPRESA "
                             "FROM PRODUCTOSVALORVENTA ORDER BY PRODUCTO");
    ASSERT_EQ(2u, price.size());
    EXPECT_EQ(QStringLiteral("UN"), price[0].at(1).toString().trimmed());
    EXPECT_EQ(1.0, price[0].at(2).toDouble());
    EXPECT_EQ(1000.0, price[0].at(3).toDouble());
    EXPECT_EQ(0.0, price[0].at(4).toDouble());
    // The company price is checked against ItemPrices::companyPrice of the counter price rather
    // than a fixed number.
    EXPECT_EQ(master::ItemPrices::companyPrice(1000.0), price[0].at(5).toDouble());
    EXPECT_EQ(10, price[1].at(0).toInt());
    EXPECT_EQ(2500.5, price[1].at(3).toDouble());
}

// Row 1 is valid. Rows 2 to 6 each have one fault, so rows[i + 1].why is the text expected for
// result row i, at sheet row i + 2. The match on names ignores case, both against PRODUCTOS and
// within the sheet.
TEST_F(SheetBridgeTest, ABadItemRowWritesNoItemAndEveryBadRowIsListed) {
    const QString longName(41, QLatin1Char('N'));
    const struct {
        QVariantList cells;
        const char* why;
    } rows[] = {
        {{{}, "NUEVO", 10.0}, nullptr},
        {{{}, "tornillo", 10.0}, "Nombre del Producto Ya Existe [TORNILLO]"},
        {{{}, "Nuevo", 10.0}, "se repite en la hoja"},
        {{{}, "OTRO", "diez"}, "el precio \"diez\" no es un número"},
        {{{}, {}, 10.0}, "falta el nombre"},
        {{{}, longName, 10.0}, "más de 40 caracteres"},
    };
    std::vector<QVariantList> cells;
    for (const auto& r : rows)
        cells.push_back(r.cells);
    const auto result = master::SheetBridge(s).loadItems(sheet::XlsxReader(sheet(cells)), 1, 0);
    EXPECT_FALSE(result.loaded);
    ASSERT_EQ(5u, result.rows.size());
    for (size_t i = 0; i < result.rows.size(); ++i) {
        EXPECT_EQ(int(i) + 2, result.rows[i].row);
        EXPECT_TRUE(result.rows[i].text.contains(QString::fromUtf8(rows[i + 1].why)))
            << result.rows[i].text.toStdString();
    }
    // Only the four seeded items remain: row 1 is valid but is not written, because other rows
    // fail.
    EXPECT_EQ(4, count("PRODUCTOS"));
    EXPECT_EQ(0, count("PRODUCTOSVALORVENTA"));
}

// Another workstation holds the number the second row would take: the first item and its price go
// back with it, and the refusal names the row.
TEST_F(SheetBridgeTest, AnItemLockConflictMidLoadRollsEveryItemBack) {
    // Another session inserts item 10 and does not commit. Row 1 takes 7, and row 2 would take 10,
    // so the refusal names row 2.
    auto other = tdb.attachAnother();
    db::Transaction hold(*other);
    other->execute("INSERT INTO PRODUCTOS (PRODUCTO, CODIGO, GRUPO, SUBGRUPO, NOMBRE, UNIDAD, UNIDADS) "
                   "VALUES (10, 'X-1-10', 'X', 1, 'AJENO', 'UN', 'UN')");
    const QString path = sheet({{{}, "PRIMERO", 5.0}, {{}, "SEGUNDO", 6.0}});
    try {
        master::SheetBridge(s).loadItems(sheet::XlsxReader(path), 1, 0);
        ADD_FAILURE() << "the load wrote over a number another workstation holds";
    } catch (const db::Refusal& r) {
        EXPECT_TRUE(r.text().startsWith(QStringLiteral("Fila 2: "))) << r.text().toStdString();
    }
    hold.rollback();
    // Item 7 and its price row were rolled back together with the refused row.
    EXPECT_EQ(4, count("PRODUCTOS"));
    EXPECT_EQ(0, count("PRODUCTOSVALORVENTA"));
}

// In the bad sheet, the first row is valid and the other four fail: a repeated nit, the existing
// nit 800, letters in the nit, and a 60-character name. Only the seeded supplier remains. The good
// sheet loads two rows across a blank one, with their optional cells.
TEST_F(SheetBridgeTest, ThirdPartiesAreCheckedThenWrittenTogether) {
    const QString longName(60, QLatin1Char('X'));
    const QString bad =
        sheet({{900.0, "UNO"}, {900.0, "REPETIDO"}, {800.0, "EXISTE"}, {"abc", "LETRAS"}, {901.0, longName}});
    const auto refused = master::SheetBridge(s).loadThirdParties(sheet::XlsxReader(bad), 1, 0);
    EXPECT_FALSE(refused.loaded);
    ASSERT_EQ(4u, refused.rows.size());
    // Refused rows are listed in sheet order, so the first one is the repeat in row 2.
    EXPECT_EQ(2, refused.rows[0].row);
    EXPECT_EQ(1, count("PROVEEDORES"));
    const QString good = sheet({{900.0, "UNO", "555", "CALLE 1", "uno@x.co", "ANA"}, {}, {901.0, "DOS"}});
    const auto loaded = master::SheetBridge(s).loadThirdParties(sheet::XlsxReader(good), 1, 0);
    ASSERT_TRUE(loaded.loaded);
    EXPECT_EQ(2, loaded.count);
    EXPECT_EQ(QStringLiteral("CALLE 1"),
              s.scalar("SELECT DIRECCION FROM PROVEEDORES WHERE NIT = 900").toString().trimmed());
}

} // namespace
