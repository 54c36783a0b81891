// The master rows the movement documents name, checked with the master tables' own references as the
// master windows get them: which reason a row used in several places is refused with.

#include "movements/MovementReferences.h"
#include "master/References.h"
#include "platform/db/Session.h"
#include "platform/db/Statement.h"
#include "purchasing/PurchasingReferences.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

namespace {

// Registers the master, movement and purchasing references together, so each check sees every
// table that can name a master row.
master::ReferenceRegistry allReferences() {
    master::ReferenceRegistry r;
    master::registerReferences(r);
    movements::registerReferences(r);
    purchasing::registerReferences(r);
    return r;
}

// Builds the expected message; refusal("01", "documentos de inventario") gives "No se puede
// borrar: el código 01 está en uso en documentos de inventario."
QString refusal(const QString& key, const char* where) {
    return QStringLiteral("No se puede borrar: el código %1 está en uso en %2.")
        .arg(key, QString::fromUtf8(where));
}

// Each case names a master table, a key, one seed statement that uses the key, and the place the
// refusal must name. Cases where a line is needed use EXECUTE BLOCK, so the header and its line go
// in through a single execute call.
TEST(MovementReferences, DocumentsKeepTheirWarehouseTypeCompanyUnitsAndCostCentres) {
    const struct {
        const char* table;
        QVariant key;
        const char* seed;
        const char* where;
    } cases[] = {
        {"BODEGAS", 3,
         "INSERT INTO MOVIMIENTO (EMPRESA, DOCUMENTO, CONSECUTIVO, BODEGA) VALUES ('01', 'EA', 1, 3)",
         "documentos de inventario"},
        {"DOCUMENTOS", QStringLiteral("EA"),
         "INSERT INTO MOVIMIENTO (EMPRESA, DOCUMENTO, CONSECUTIVO, BODEGA) VALUES ('01', 'EA', 1, 3)",
         "documentos de inventario"},
        {"EMPRESAS", QStringLiteral("01"),
         "INSERT INTO MOVIMIENTO (EMPRESA, DOCUMENTO, CONSECUTIVO, BODEGA) VALUES ('01', 'EA', 1, 3)",
         "documentos de inventario"},
        {"CENTROCOSTOS", QStringLiteral("100"),
         "EXECUTE BLOCK AS BEGIN "
         "INSERT INTO MOVIMIENTO (EMPRESA, DOCUMENTO, CONSECUTIVO, BODEGA) VALUES ('01', 'SA', 1, 3); "
         "INSERT INTO MOVIMIENTODETALLE (EMPRESA, DOCUMENTO, CONSECUTIVO, LINEA, PRODUCTO, CENTROCOSTOS) "
         "VALUES ('01', 'SA', 1, 1, 5, '100'); END",
         "líneas de documentos"},
        {"UNIDADES", QStringLiteral("CJ"),
         "EXECUTE BLOCK AS BEGIN "
         "INSERT INTO MOVIMIENTO (EMPRESA, DOCUMENTO, CONSECUTIVO, BODEGA) VALUES ('01', 'EA', 1, 3); "
         "INSERT INTO MOVIMIENTODETALLE (EMPRESA, DOCUMENTO, CONSECUTIVO, LINEA, PRODUCTO, UNIDADCOMPRA) "
         "VALUES ('01', 'EA', 1, 1, 5, 'CJ'); END",
         "líneas de documentos"},
        {"EMPRESAS", QStringLiteral("02"), "INSERT INTO ORDENCOMPRA (EMPRESA, CONSECUTIVO) VALUES ('02', 1)",
         "órdenes de compra"},
        {"CENTROCOSTOS", QStringLiteral("200"),
         "INSERT INTO ORDENCOMPRA (EMPRESA, CONSECUTIVO, CENTROCOSTOS) VALUES ('01', 1, '200')",
         "órdenes de compra"},
        {"UNIDADES", QStringLiteral("GL"),
         "INSERT INTO ORDENCOMPRADETALLE (EMPRESA, CONSECUTIVO, LINEA, UNIDADCOMPRA) VALUES ('01', 1, 1, "
         "'GL')",
         "órdenes de compra"},
        {"EMPRESAS", QStringLiteral("05"),
         "INSERT INTO COMITECOMPRAS (EMPRESA, CONSECUTIVO) VALUES ('05', 1)", "requisiciones"},
        {"CENTROCOSTOS", QStringLiteral("300"),
         "INSERT INTO COMITECOMPRAS (EMPRESA, CONSECUTIVO, CENTROCOSTO) VALUES ('01', 1, '300')",
         "requisiciones"},
        {"UNIDADES", QStringLiteral("KG"),
         "INSERT INTO COMITECOMPRASDETALLE (EMPRESA, CONSECUTIVO, LINEA, PRODUCTO, UNIDADCOMPRA) "
         "VALUES ('01', 1, 1, 7, 'KG')",
         "requisiciones"},
        {"PROVEEDORES", 900100,
         "INSERT INTO COMITECOMPRASDETALLEP (EMPRESA, CONSECUTIVO, LINEA, PRODUCTO, PROVEEDOR) "
         "VALUES ('01', 1, 1, 7, 900100)",
         "requisiciones"},
        {"EMPRESAS", QStringLiteral("03"),
         "INSERT INTO TARJETASINVENTARIO (EMPRESA, CONSECUTIVO) VALUES ('03', 1)", "tarjetas de inventario"},
        {"UNIDADES", QStringLiteral("MT"),
         "INSERT INTO TARJETASINVENTARIO (EMPRESA, CONSECUTIVO, UNIDAD) VALUES ('01', 1, 'MT')",
         "tarjetas de inventario"},
        {"EMPRESAS", QStringLiteral("04"),
         "INSERT INTO TOMAINVENTARIO (EMPRESA, BODEGA, PRODUCTO) VALUES ('04', 1, 5)", "tomas de inventario"},
        {"BODEGAS", 9, "INSERT INTO TOMAINVENTARIO (EMPRESA, BODEGA, PRODUCTO) VALUES ('01', 9, 5)",
         "tomas de inventario"},
    };
    const auto references = allReferences();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.table);
        // Every case runs in a fresh database, so a row seeded by one case cannot answer for
        // another.
        test::TestDatabase tdb;
        auto& s = tdb.session();
        // An empty string means the key is not in use. This is checked before seeding, so the
        // refusal below comes from the seeded row alone.
        EXPECT_EQ(references.whyInUse(s, QString::fromLatin1(c.table), c.key), QString());
        s.execute(QString::fromLatin1(c.seed));
        EXPECT_EQ(references.whyInUse(s, QString::fromLatin1(c.table), c.key),
                  refusal(c.key.toString(), c.where));
    }
}

// A row used by documents and by master rows is refused with the reason it has always been given.
TEST(MovementReferences, ARowUsedInSeveralPlacesIsRefusedForTheFirstOfThem) {
    // Company 01 is used only by the movement header. Unit UN and cost centre 100 are used both by
    // a product (directly or through PRODUCTOSCCOSTOS) and by a movement line.
    test::TestDatabase tdb;
    auto& s = tdb.session();
    for (const char* sql : {
             "INSERT INTO CENTROCOSTOS (CENTROCOSTO, NOMBRE, EMPRESA) VALUES ('100', 'OBRA', '01')",
             "INSERT INTO PRODUCTOS (CODIGO, GRUPO, SUBGRUPO, PRODUCTO, UNIDAD) VALUES ('01-1-5', '01', 1, "
             "5, 'UN')",
             "INSERT INTO PRODUCTOSCCOSTOS (PRODUCTO, CODIGOCOSTOS) VALUES (5, '100')",
             "INSERT INTO MOVIMIENTO (EMPRESA, DOCUMENTO, CONSECUTIVO, BODEGA) VALUES ('01', 'SA', 1, 1)",
             "INSERT INTO MOVIMIENTODETALLE (EMPRESA, DOCUMENTO, CONSECUTIVO, LINEA, PRODUCTO, CENTROCOSTOS, "
             "UNIDADMOVIMIENTO) VALUES ('01', 'SA', 1, 1, 5, '100', 'UN')",
         })
        s.execute(QString::fromLatin1(sql));
    const auto references = allReferences();
    EXPECT_EQ(references.whyInUse(s, QStringLiteral("EMPRESAS"), QStringLiteral("01")),
              refusal(QStringLiteral("01"), "documentos de inventario"));
    // UN and 100 are refused for "productos", even though a document line uses them too.
    EXPECT_EQ(references.whyInUse(s, QStringLiteral("UNIDADES"), QStringLiteral("UN")),
              refusal(QStringLiteral("UN"), "productos"));
    EXPECT_EQ(references.whyInUse(s, QStringLiteral("CENTROCOSTOS"), QStringLiteral("100")),
              refusal(QStringLiteral("100"), "productos"));
}

// Deleting an unused unit or cost centre must stay instant on years of lines: every check reads
// through an index, never a scan of the referencing table.
TEST(MovementReferences, EveryCheckGoesThroughAnIndex) {
    test::TestDatabase tdb;
    // statements() yields the SQL of every reference check. Asserting that the list is not empty
    // keeps the loop below from passing with nothing checked.
    const QStringList statements = allReferences().statements();
    ASSERT_FALSE(statements.isEmpty());
    for (const QString& sql : statements) {
        // NATURAL in a Firebird plan marks a full table scan, so any check without a usable index
        // fails here, and the message shows its SQL and plan.
        const QString plan = db::Statement(tdb.session(), sql).plan();
        EXPECT_FALSE(plan.contains(QStringLiteral("NATURAL"))) << sql.toStdString() << "\n"
                                                               << plan.toStdString();
    }
}

} // namespace
