// The item master's rules: checks and code of a new item, its prices per packing unit, the account
// replacement over many items and the delete of an item that nothing names.

#include "master/ItemRules.h"
#include "master/AccountReplacement.h"
#include "master/ItemPrices.h"
#include "master/References.h"
#include "movements/MovementReferences.h"
#include "platform/db/Refusal.h"
#include "platform/db/Session.h"
#include "purchasing/PurchasingReferences.h"
#include "support/TestDatabase.h"

#include <functional>
#include <gtest/gtest.h>

namespace {

using master::AccountReplacement;
using master::ItemPrices;
using master::ItemRules;

// Item `producto` of group 01, sub-group 3, with the pricing columns the price rules read.
void seedItem(db::Session& s, int producto, const QString& nombre, double precioCompra = 580, double iva = 16,
              const char* masIva = "N", double empacada = 12) {
    // The code is written as "01-3-<number>", the same form `checkNew` returns. The defaults are
    // purchase 580, VAT 16, prices without VAT ("N") and 12 to a package, and they feed the price
    // examples.
    s.execute(QStringLiteral("INSERT INTO PRODUCTOS (CODIGO, GRUPO, SUBGRUPO, PRODUCTO, NOMBRE, UNIDAD, "
                             "PRECIOCOMPRA, VALORIVA, PRECIOMASIVA, CANTIDADEMPACADA) "
                             "VALUES (?, '01', 3, ?, ?, 'UN', ?, ?, ?, ?)"),
              {QStringLiteral("01-3-%1").arg(producto), producto, nombre, precioCompra, iva,
               QString::fromLatin1(masIva), empacada});
}

// Returns the refusal's text, or an empty string when `work` finishes. So a non-empty result
// proves a refusal happened. Other exceptions pass through.
QString refusalOf(const std::function<void()>& work) {
    try {
        work();
    } catch (const db::Refusal& r) {
        return r.text();
    }
    return {};
}

// The column name is pasted into the SQL text, and only the fixed names used in these tests are
// passed.
QVariant column(db::Session& s, const char* col, int producto) {
    return s.scalar(
        QStringLiteral("SELECT %1 FROM PRODUCTOS WHERE PRODUCTO = ?").arg(QString::fromLatin1(col)),
        {producto});
}

// The examples the item window is known by, one row each.
TEST(ItemRules, KnownExamples) {
    // A table of named checks. Each one runs on its own new database (see the loop below), so
    // items seeded by one case never reach another.
    const struct {
        const char* name;
        std::function<void(db::Session&)> check;
    } cases[] = {
        {"group 01, sub-group 3, number 7 gives 01-3-7",
         [](db::Session& s) {
             EXPECT_EQ(ItemRules::checkNew(s, QStringLiteral("01"), 3, 7, QStringLiteral("CLAVO")),
                       QStringLiteral("01-3-7"));
         }},
        {"number 0 is answered like a taken number",
         [](db::Session& s) {
             // Item number 0 gets the same text as a number already in use.
             EXPECT_EQ(
                 refusalOf([&] { ItemRules::checkNew(s, QStringLiteral("01"), 3, 0, QStringLiteral("X")); }),
                 ItemRules::kNumberTaken);
         }},
        {"renaming an item to another's name is accepted",
         [](db::Session& s) {
             seedItem(s, 1, QStringLiteral("MARTILLO"));
             seedItem(s, 2, QStringLiteral("SERRUCHO"));
             // A direct UPDATE to an existing name changes 1 row. Nothing in the database itself
             // rejects a repeated NOMBRE; only `checkNew` and `create` compare names.
             EXPECT_EQ(
                 s.execute(QStringLiteral("UPDATE PRODUCTOS SET NOMBRE = 'MARTILLO' WHERE PRODUCTO = 2")), 1);
         }},
        {"1000 typed at 16 % with purchase 580: 1160, index 0.5, company 1201",
         [](db::Session& s) {
             // The typed 1000 is without VAT ("N"), so 16 % is added: 1000 × 1.16 = 1160. The
             // index 0.5 equals purchase 580 over 1160. For unit "UN" the quantity is 1.
             seedItem(s, 1, QStringLiteral("A"), 580, 16, "N");
             const auto row = ItemPrices::typeCounterPrice(s, 1, QStringLiteral("UN"), 1000);
             EXPECT_DOUBLE_EQ(row.mostrador, 1160);
             EXPECT_DOUBLE_EQ(row.ind, 0.5);
             EXPECT_DOUBLE_EQ(row.empresa, 1201);
             EXPECT_DOUBLE_EQ(row.cantidad, 1);
         }},
        {"1000 bought, 12 a package, 6 per package, index 0.5: 83, 498, 996, 1031",
         [](db::Session& s) {
             // 1000 bought with 12 to a package gives 83 a unit. Six units cost 83 × 6 = 498, and
             // at index 0.5 that is 498 / 0.5 = 996. The result is not 1000, so the unit cost is
             // rounded before it is multiplied. `setIndex` stores the same 996 for package "CJ" of
             // 6.
             seedItem(s, 1, QStringLiteral("A"), 1000, 0, "N", 12);
             const master::ItemPricing item{1000, 0, false, 12};
             EXPECT_DOUBLE_EQ(ItemPrices::counterFrom(item, 6, 0.5), 996);
             const auto row = ItemPrices::setIndex(s, 1, QStringLiteral("CJ"), 0.5, 6);
             EXPECT_DOUBLE_EQ(row.mostrador, 996);
             EXPECT_DOUBLE_EQ(row.empresa, 1031);
         }},
        {"replacing an empty purchase account changes every item whose account is empty",
         [](db::Session& s) {
             // Item 1 keeps whatever `seedItem` leaves in CUENTACONTABLEC, item 2 holds an
             // explicit empty text, and item 3 holds '1435'. A count of 2 shows items 1 and 2 are
             // taken as the same empty account, while item 3 is kept.
             seedItem(s, 1, QStringLiteral("A"));
             seedItem(s, 2, QStringLiteral("B"));
             seedItem(s, 3, QStringLiteral("C"));
             s.execute(QStringLiteral("UPDATE PRODUCTOS SET CUENTACONTABLEC = '' WHERE PRODUCTO = 2"));
             s.execute(QStringLiteral("UPDATE PRODUCTOS SET CUENTACONTABLEC = '1435' WHERE PRODUCTO = 3"));
             const QVariant current = AccountReplacement::accountOf(s, 1, QStringLiteral("CUENTACONTABLEC"));
             EXPECT_EQ(AccountReplacement::count(s, QStringLiteral("CUENTACONTABLEC"), current), 2);
             EXPECT_EQ(AccountReplacement::replace(s, QStringLiteral("CUENTACONTABLEC"), current,
                                                   QStringLiteral("143501")),
                       2);
             EXPECT_EQ(column(s, "CUENTACONTABLEC", 2).toString(), QStringLiteral("143501"));
             EXPECT_EQ(column(s, "CUENTACONTABLEC", 3).toString(), QStringLiteral("1435"));
         }},
    };
    // `SCOPED_TRACE` puts the case name into any failure from `check`.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        test::TestDatabase tdb;
        c.check(tdb.session());
    }
}

TEST(ItemRules, NewItemChecksInOrderAndCodeFitsTwelveCharacters) {
    test::TestDatabase tdb;
    auto& s = tdb.session();
    seedItem(s, 7, QStringLiteral("TUERCA 1/2' ZINC"));
    // Catches only `ItemRefusal` and returns "COLUMN:text", so a test can see which field was
    // refused. An empty string means the item was accepted.
    const auto refusedColumn = [&](const QString& grupo, int sub, int producto,
                                   const QString& nombre) -> QString {
        try {
            ItemRules::checkNew(s, grupo, sub, producto, nombre);
        } catch (const master::ItemRefusal& r) {
            return r.column() + QLatin1Char(':') + r.text();
        }
        return {};
    };
    // Number 7 is taken by the seeded item, so the refusal lands on PRODUCTO even though the name
    // is free.
    EXPECT_EQ(refusedColumn(QStringLiteral("01"), 3, 7, QStringLiteral("OTRO")),
              QStringLiteral("PRODUCTO:Codigo del Producto Ya Existe"));
    // The name is bound: an apostrophe is compared, never a syntax error.
    EXPECT_EQ(refusedColumn(QStringLiteral("01"), 3, 8, QStringLiteral("TUERCA 1/2' ZINC")),
              QStringLiteral("NOMBRE:Nombre del Producto Ya Existe [TUERCA 1/2' ZINC]"));
    // A name that differs only after the apostrophe is accepted, so the whole name is compared,
    // not a prefix.
    EXPECT_EQ(refusedColumn(QStringLiteral("01"), 3, 8, QStringLiteral("TUERCA 1/2' COBRE")), QString());
    // "99-999-999999" would not fit CODIGO: refused before anything is written, not cut.
    EXPECT_TRUE(refusedColumn(QStringLiteral("99"), 999, 999999, QStringLiteral("LARGO"))
                    .startsWith(QStringLiteral("PRODUCTO:El código del producto 99-999-999999")));
    // "99-99-999999" is 2+1+2+1+6 = 12 characters and is composed. The refused "99-999-999999" is
    // 13.
    EXPECT_EQ(ItemRules::composeCode(QStringLiteral("99"), 99, 999999), QStringLiteral("99-99-999999"));
}

TEST(ItemRules, CreateFillsTheDefaultsAndTheBarcodeFromTheReference) {
    test::TestDatabase tdb;
    auto& s = tdb.session();
    master::NewItem item;
    item.grupo = QStringLiteral("01");
    item.subgrupo = 3;
    item.producto = 7;
    item.nombre = QStringLiteral("clavo 2\"");
    item.referencia = QStringLiteral("770123");
    // `create` returns the composed code, just as `checkNew` does.
    EXPECT_EQ(ItemRules::create(s, item), QStringLiteral("01-3-7"));
    const auto r =
        s.first(QStringLiteral("SELECT NOMBRE, CODIGOBARRAS, UNIDAD, UNIDADS, CUENTACONTABLE, "
                               "CUENTACONTABLECOSTO, CUENTACONTABLEC, CUENTACONTABLEV, CUENTACONTABLEV1, "
                               "CUENTACONTABLEIVAV, CUENTACONTABLEIVAC, PRECIOMASIVA FROM PRODUCTOS "
                               "WHERE PRODUCTO = 7"));
    ASSERT_TRUE(r);
    // The name is stored upper-cased. The barcode is copied from the reference because none was
    // given. UNIDAD and UNIDADS default to "UN". The accounts are filled with fixed default texts,
    // and PRECIOMASIVA is "N".
    const QStringList expected{
        QStringLiteral("CLAVO 2\""),  QStringLiteral("770123"),     QStringLiteral("UN"),
        QStringLiteral("UN"),         QStringLiteral("14552503"),   QStringLiteral("710103"),
        QStringLiteral("1435010120"), QStringLiteral("41354825"),   QStringLiteral("41354825"),
        QStringLiteral("2408050516"), QStringLiteral("2408101016"), QStringLiteral("N")};
    // The index streamed on failure names the column that differs.
    for (int i = 0; i < expected.size(); ++i)
        EXPECT_EQ(r->at(i).toString(), expected[i]) << i;
    // A second item with the same name is refused and nothing is written.
    item.producto = 8;
    // `item.nombre` is still lower case, yet the refusal quotes the stored upper-case name. So the
    // comparison is made after upper-casing.
    EXPECT_EQ(refusalOf([&] { ItemRules::create(s, item); }),
              QStringLiteral("Nombre del Producto Ya Existe [CLAVO 2\"]"));
    // A single row shows the refused second item left nothing behind.
    EXPECT_EQ(s.scalar(QStringLiteral("SELECT COUNT(*) FROM PRODUCTOS")).toInt(), 1);

    // A barcode of only blanks falls back to the reference. A non-blank barcode is kept as given.
    EXPECT_EQ(ItemRules::barcodeOf(QStringLiteral("  "), QStringLiteral("REF-1")), QStringLiteral("REF-1"));
    EXPECT_EQ(ItemRules::barcodeOf(QStringLiteral("123"), QStringLiteral("REF-1")), QStringLiteral("123"));
    // Digits pass through unchanged. A reference with letters and a dash gives "000000".
    EXPECT_EQ(ItemRules::drawableBarcode(QStringLiteral("770123")), QStringLiteral("770123"));
    EXPECT_EQ(ItemRules::drawableBarcode(QStringLiteral("REF-1")), QStringLiteral("000000"));
}

// VAT is added to a counter price as it is typed, once: computing the index again from the stored
// price (the cell left again, "Calcula Precio X Indice", the row shown again) never raises it.
TEST(ItemPrices, VatIsAddedOnlyToThePriceJustTyped) {
    test::TestDatabase tdb;
    auto& s = tdb.session();
    seedItem(s, 1, QStringLiteral("A"), 580, 16, "N");
    // Typing stores 1160. Recomputing the index twice reads that stored price and must not add 16
    // % again; otherwise it would become 1345.6 and then 1560.9.
    ItemPrices::typeCounterPrice(s, 1, QStringLiteral("UN"), 1000);
    for (int again = 0; again < 2; ++again) {
        const auto row = ItemPrices::recomputeIndex(s, 1, QStringLiteral("UN"));
        EXPECT_DOUBLE_EQ(row.mostrador, 1160);
        EXPECT_DOUBLE_EQ(row.ind, 0.5);
    }
    // The stored row keeps the counter price and company price set when 1000 was typed.
    const auto stored = ItemPrices::find(s, 1, QStringLiteral("UN"));
    ASSERT_TRUE(stored);
    EXPECT_DOUBLE_EQ(stored->mostrador, 1160);
    EXPECT_DOUBLE_EQ(stored->empresa, 1201);

    // Prices that include VAT, or an item without VAT, keep what is typed.
    seedItem(s, 2, QStringLiteral("B"), 580, 16, "S");
    // With PRECIOMASIVA "S" the typed price already includes VAT. With VAT 0 nothing is added.
    // Both keep 1000.
    EXPECT_DOUBLE_EQ(ItemPrices::typeCounterPrice(s, 2, QStringLiteral("UN"), 1000).mostrador, 1000);
    seedItem(s, 3, QStringLiteral("C"), 580, 0, "N");
    EXPECT_DOUBLE_EQ(ItemPrices::typeCounterPrice(s, 3, QStringLiteral("UN"), 1000).mostrador, 1000);
}

// A zero divisor is a Spanish refusal and writes nothing, never an infinity stored in a price.
TEST(ItemPrices, ZeroDivisorsAreRefusedAndNothingIsWritten) {
    // Each case sets its own package quantity, so the third case can reach the zero-package
    // refusal while the first two keep 12.
    const struct {
        const char* name;
        double empacada;
        std::function<void(db::Session&)> work;
        const char* text;
    } cases[] = {
        {"counter price 0", 12,
         [](db::Session& s) { ItemPrices::typeCounterPrice(s, 1, QStringLiteral("UN"), 0); },
         "El Valor Mostrador no puede ser cero"},
        {"index 0", 12, [](db::Session& s) { ItemPrices::setIndex(s, 1, QStringLiteral("UN"), 0); },
         "El Indice Utilidad no puede ser cero"},
        {"package quantity 0", 0,
         [](db::Session& s) { ItemPrices::setIndex(s, 1, QStringLiteral("UN"), 0.5); },
         "La Cantidad Empacada del producto no puede ser cero"},
    };
    // Every case starts on a new database. Besides the refusal text, PRODUCTOSVALORVENTA must
    // still be empty, so nothing is written before the check.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        test::TestDatabase tdb;
        auto& s = tdb.session();
        seedItem(s, 1, QStringLiteral("A"), 580, 16, "N", c.empacada);
        EXPECT_EQ(refusalOf([&] { c.work(s); }), QString::fromUtf8(c.text));
        EXPECT_EQ(s.scalar(QStringLiteral("SELECT COUNT(*) FROM PRODUCTOSVALORVENTA")).toInt(), 0);
    }
}

TEST(AccountReplacement, CountsFirstAndKeepsToTheFixedColumns) {
    test::TestDatabase tdb;
    auto& s = tdb.session();
    for (int i = 1; i <= 4; ++i)
        seedItem(s, i, QStringLiteral("ITEM %1").arg(i));
    // Items 1 and 2 share account '2408', item 3 holds '9999', and item 4 keeps the seed's value.
    s.execute(QStringLiteral("UPDATE PRODUCTOS SET CUENTACONTABLEIVAC = '2408' WHERE PRODUCTO IN (1, 2)"));
    s.execute(QStringLiteral("UPDATE PRODUCTOS SET CUENTACONTABLEIVAC = '9999' WHERE PRODUCTO = 3"));

    // The current account is item 1's '2408', which items 1 and 2 carry, so the count is 2.
    const QVariant current = AccountReplacement::accountOf(s, 1, QStringLiteral("CUENTACONTABLEIVAC"));
    const int items = AccountReplacement::count(s, QStringLiteral("CUENTACONTABLEIVAC"), current);
    EXPECT_EQ(items, 2);
    // The question is built only from the column, the new account and the count; the database is
    // not read.
    EXPECT_EQ(
        AccountReplacement::question(QStringLiteral("CUENTACONTABLEIVAC"), QStringLiteral("240810"), items),
        QStringLiteral("¿Cambiar CUENTACONTABLEIVAC a la cuenta 240810 en 2 productos?"));
    // Counting writes nothing; an empty answer does nothing; over 16 characters is refused.
    EXPECT_EQ(column(s, "CUENTACONTABLEIVAC", 2).toString(), QStringLiteral("2408"));
    EXPECT_EQ(
        AccountReplacement::replace(s, QStringLiteral("CUENTACONTABLEIVAC"), current, QStringLiteral("  ")),
        0);
    // "12345678901234567" has 17 characters, one over the limit.
    EXPECT_EQ(refusalOf([&] {
                  AccountReplacement::replace(s, QStringLiteral("CUENTACONTABLEIVAC"), current,
                                              QStringLiteral("12345678901234567"));
              }),
              QStringLiteral("La cuenta no puede tener más de 16 caracteres"));
    EXPECT_EQ(AccountReplacement::replace(s, QStringLiteral("CUENTACONTABLEIVAC"), current,
                                          QStringLiteral("240810")),
              2);
    // Item 3 carried another account, so the replacement leaves it as it was.
    EXPECT_EQ(column(s, "CUENTACONTABLEIVAC", 3).toString(), QStringLiteral("9999"));

    // The production and sample accounts go to every item, whatever each carried.
    EXPECT_EQ(AccountReplacement::count(s, QStringLiteral("PROSACUENTADB"), QStringLiteral("X")), 4);
    EXPECT_EQ(
        AccountReplacement::replace(s, QStringLiteral("SALMCUENTACR"), QVariant(), QStringLiteral("5305")),
        4);

    // Only the listed columns: the cost account has no prompt, and nothing typed reaches the SQL.
    EXPECT_FALSE(AccountReplacement::target(QStringLiteral("CUENTACONTABLECOSTO")));
    // Both a column outside the list and text shaped like extra SQL must be refused. The test only
    // requires some refusal text, not a particular one.
    for (const char* col : {"CUENTACONTABLECOSTO", "NOMBRE", "CUENTACONTABLE = '1', NOMBRE"})
        EXPECT_FALSE(refusalOf([&] {
                         AccountReplacement::replace(s, QString::fromLatin1(col), QVariant(),
                                                     QStringLiteral("1"));
                     }).isEmpty())
            << col;
}

// Each module adds the tables of its own that name an item. `remove` consults this registry before
// deleting.
master::ReferenceRegistry allReferences() {
    master::ReferenceRegistry r;
    master::registerReferences(r);
    movements::registerReferences(r);
    purchasing::registerReferences(r);
    return r;
}

TEST(ItemRules, AnItemNamedElsewhereStaysAndAFreeOneGoesWithItsDetails) {
    const struct {
        const char* seed;
        const char* where;
    } uses[] = {
        {"INSERT INTO MOVIMIENTODETALLE (EMPRESA, DOCUMENTO, CONSECUTIVO, LINEA, PRODUCTO) VALUES ('01', "
         "'EA', 1, 1, 5)",
         "líneas de documentos"},
        {"INSERT INTO ORDENCOMPRADETALLE (EMPRESA, CONSECUTIVO, LINEA, PRODUCTO) VALUES ('01', 1, 1, 5)",
         "órdenes de compra"},
        {"INSERT INTO TARJETASINVENTARIO (EMPRESA, CONSECUTIVO, PRODUCTO) VALUES ('01', 1, 5)",
         "tarjetas de inventario"},
        {"INSERT INTO PRODUCTOSSUB (PRODUCTO, SUBPRODUCTO, CANTIDAD) VALUES (6, 5, 1)",
         "listas de subproductos"},
        {"INSERT INTO PRODUCTOSPROVEEDOR (PRODUCTO, PROVEEDOR, VALOR) VALUES (5, 900, 1)",
         "proveedores de productos"},
    };
    // The registry is built once and shared by every case, each on its own database.
    const auto references = allReferences();
    for (const auto& use : uses) {
        SCOPED_TRACE(use.where);
        test::TestDatabase tdb;
        auto& s = tdb.session();
        seedItem(s, 5, QStringLiteral("CINCO"));
        seedItem(s, 6, QStringLiteral("SEIS"));
        // Only the document line case also gets its document header; the other seeds are written
        // alone.
        if (QByteArray(use.seed).contains("MOVIMIENTODETALLE"))
            s.execute(QStringLiteral("INSERT INTO MOVIMIENTO (EMPRESA, DOCUMENTO, CONSECUTIVO, BODEGA) "
                                     "VALUES ('01', 'EA', 1, 1)"));
        s.execute(QString::fromUtf8(use.seed));
        // The refusal names the place that uses item 5, and the count that follows shows the item
        // is still there.
        EXPECT_EQ(refusalOf([&] { ItemRules::remove(s, references, 5); }),
                  QStringLiteral("No se puede borrar: el código 5 está en uso en %1.")
                      .arg(QString::fromUtf8(use.where)));
        EXPECT_EQ(s.scalar(QStringLiteral("SELECT COUNT(*) FROM PRODUCTOS WHERE PRODUCTO = 5")).toInt(), 1);
    }

    // Here item 5 is the parent in PRODUCTOSSUB, not a sub-item. Together with its sale prices and
    // cost centres, that counts as its own details, so `remove` deletes them with it.
    test::TestDatabase tdb;
    auto& s = tdb.session();
    seedItem(s, 5, QStringLiteral("CINCO"));
    seedItem(s, 6, QStringLiteral("SEIS"));
    s.execute(QStringLiteral("INSERT INTO PRODUCTOSSUB (PRODUCTO, SUBPRODUCTO, CANTIDAD) VALUES (5, 6, 1)"));
    s.execute(
        QStringLiteral("INSERT INTO PRODUCTOSVALORVENTA (PRODUCTO, UNIDAD, CANTIDAD) VALUES (5, 'UN', 1)"));
    s.execute(QStringLiteral("INSERT INTO PRODUCTOSCCOSTOS (PRODUCTO, CODIGOCOSTOS) VALUES (5, '100')"));
    ItemRules::remove(s, references, 5);
    for (const char* table : {"PRODUCTOS", "PRODUCTOSSUB", "PRODUCTOSVALORVENTA", "PRODUCTOSCCOSTOS"})
        EXPECT_EQ(
            s.scalar(
                 QStringLiteral("SELECT COUNT(*) FROM %1 WHERE PRODUCTO = 5").arg(QString::fromLatin1(table)))
                .toInt(),
            0)
            << table;
    // Item 6, the sub-item of the deleted parent, stays.
    EXPECT_EQ(s.scalar(QStringLiteral("SELECT COUNT(*) FROM PRODUCTOS")).toInt(), 1);
}

} // namespace
