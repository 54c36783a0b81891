// The item report window's selection and sheet: the fixed column order with "." last, the range as
// numbers, and the sale prices of every item read at once and laid out after an empty column.

#include "master/ItemSelection.h"
#include "platform/db/Refusal.h"
#include "platform/sheet/Workbook.h"
#include "platform/sheet/XlsxReader.h"
#include "support/TestDatabase.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Three items, 9, 10 and 100, have no sale prices except item 10, which has two: a box of 12 and a
// single unit.
class ItemSelectionTest : public ::testing::Test {
  protected:
    test::TestDatabase tdb;
    db::Session& s = tdb.session();

    void SetUp() override {
        // Numbers 9, 10 and 100 sort differently as text and as numbers, so a range read as text
        // would pick the wrong items.
        for (const auto& [producto, nombre] : {std::pair{9, "ARANDELA"}, {10, "TUERCA"}, {100, "BROCA"}})
            s.execute(
                "INSERT INTO PRODUCTOS (PRODUCTO, CODIGO, GRUPO, SUBGRUPO, NOMBRE, UNIDAD, VALORUNIDAD) "
                "VALUES (?, ?, 'FE', 1, ?, 'UN', 250)",
                {producto, QStringLiteral("FE-1-%1").arg(producto), nombre});
        s.execute("INSERT INTO PRODUCTOSVALORVENTA (PRODUCTO, UNIDAD, CANTIDAD, VALORVENTAMOSTRADOR, "
                  "VALORVENTAEMPRESA) VALUES (10, 'CJ', 12, 2800, 2600)");
        s.execute("INSERT INTO PRODUCTOSVALORVENTA (PRODUCTO, UNIDAD, CANTIDAD, VALORVENTAMOSTRADOR, "
                  "VALORVENTAEMPRESA) VALUES (10, 'UN', 1, 250, 240)");
    }
};

TEST_F(ItemSelectionTest, ColumnsInTheFixedOrderWithTheConstantLast) {
    struct Case {
        QStringList captions;
        QStringList columns;
    };
    // Captions are mapped to columns in a fixed order, not the order given. "Valor sin Iva" and
    // "Precio" both map to VALORUNIDAD, and the repeat is kept. "Cuentas" expands to five account
    // columns, after CODIGO.
    const Case cases[] = {
        {{}, {"PRODUCTO", "."}},
        {{"Valor sin Iva", "Nombre", "Precio"}, {"PRODUCTO", "NOMBRE", "VALORUNIDAD", "VALORUNIDAD", "."}},
        {{"Cuentas", "Codigo"},
         {"PRODUCTO", "CODIGO", "PROSACUENTADB", "PROSACUENTACR", "CUENTACONTABLEC", "CUENTACONTABLE",
          "CUENTACONTABLECOSTO", "."}},
    };
    for (const Case& c : cases) {
        master::ItemSelectionRequest request;
        request.captions = c.captions;
        request.from = 9;
        request.to = 10; // numbers: "10" as text would come before "9"
        const auto result = master::ItemSelection::run(s, request);
        EXPECT_EQ(c.columns, result.columns) << c.captions.join(',').toStdString();
        // From 9 to 10 gives items 9 and 10; 100 falls outside.
        ASSERT_EQ(2u, result.rows.size());
        EXPECT_EQ(9, result.rows[0][0].toInt());
        EXPECT_EQ(QStringLiteral("."), result.rows[0].back().toString());
    }
    // A caption not in the list makes `sql` throw, so caption text never reaches the query.
    master::ItemSelectionRequest bad;
    bad.captions = {QStringLiteral("NOMBRE FROM RDB$DATABASE --")};
    EXPECT_THROW(master::ItemSelection::sql(bad), db::Refusal);
}

TEST_F(ItemSelectionTest, PricesFollowAnEmptyColumn) {
    master::ItemSelectionRequest request;
    request.captions = {QStringLiteral("Nombre")};
    request.alphabetic = true;
    const auto selection = master::ItemSelection::run(s, request);
    // The range covers every item, yet one entry comes back, so only items with sale prices get
    // one: item 10.
    const auto prices = master::ItemSelection::prices(s, 1, 999999999);
    ASSERT_EQ(1u, prices.size());
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("p.xlsx"));
    sheet::Workbook book;
    master::ItemSelection::fill(selection, &prices, book.firstSheet());
    book.saveAs(path);
    // Cells are read by sheet, row and column, with rows and columns counted from 1. Row 1 holds
    // the headings, and rows 2 to 4 hold ARANDELA, BROCA and TUERCA.
    const sheet::XlsxReader cells(path);
    // Alphabetic: ARANDELA, BROCA, TUERCA; TUERCA's two price rows from column 5 (3 columns + 1 empty).
    EXPECT_EQ(QVariant(QStringLiteral("PRODUCTO")), cells.cell(0, 1, 1));
    EXPECT_EQ(QVariant(QStringLiteral("TUERCA")), cells.cell(0, 4, 2));
    EXPECT_FALSE(cells.cell(0, 4, 4).isValid());
    // Each price row takes three columns: label, counter price and company price. "CJ * 12" fills
    // columns 5–7, and "UN * 1" fills columns 8–10, ending with 240 in column 10.
    EXPECT_EQ(QVariant(QStringLiteral("CJ * 12")), cells.cell(0, 4, 5));
    EXPECT_EQ(2800.0, cells.cell(0, 4, 6).toDouble());
    EXPECT_EQ(QVariant(QStringLiteral("UN * 1")), cells.cell(0, 4, 8));
    EXPECT_EQ(240.0, cells.cell(0, 4, 10).toDouble());
    // ARANDELA has no sale prices, so nothing is written after its empty column.
    EXPECT_FALSE(cells.cell(0, 2, 5).isValid());
}

} // namespace
