// The master rows the movement documents name, checked with the master tables' own references as the
// master windows get them: which reason a row used in several places is refused with.

#include "movements/MovementReferences.h"
#include "master/References.h"
#include "platform/db/Session.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

namespace {

master::ReferenceRegistry allReferences() {
    master::ReferenceRegistry r;
    master::registerReferences(r);
    movements::registerReferences(r);
    return r;
}

QString refusal(const QString& key, const char* where) {
    return QStringLiteral("No se puede borrar: el código %1 está en uso en %2.")
        .arg(key, QString::fromUtf8(where));
}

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
    };
    const auto references = allReferences();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.table);
        test::TestDatabase tdb;
        auto& s = tdb.session();
        EXPECT_EQ(references.whyInUse(s, QString::fromLatin1(c.table), c.key), QString());
        s.execute(QString::fromLatin1(c.seed));
        EXPECT_EQ(references.whyInUse(s, QString::fromLatin1(c.table), c.key),
                  refusal(c.key.toString(), c.where));
    }
}

// A row used by documents and by master rows is refused with the reason it has always been given.
TEST(MovementReferences, ARowUsedInSeveralPlacesIsRefusedForTheFirstOfThem) {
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
    EXPECT_EQ(references.whyInUse(s, QStringLiteral("UNIDADES"), QStringLiteral("UN")),
              refusal(QStringLiteral("UN"), "productos"));
    EXPECT_EQ(references.whyInUse(s, QStringLiteral("CENTROCOSTOS"), QStringLiteral("100")),
              refusal(QStringLiteral("100"), "productos"));
}

} // namespace
