#pragma once
// One sale for the printed layouts, with every total worked out by hand: two printed lines (10 x 1,000
// with 10 % discount and 19 % VAT; 4 x 2,500 with 5 % VAT, its item without a sub-group row), a line
// with a zero subtotal that never prints, freight, term, the four withholdings and a long remark.
// FV 1250 (customer 860512347-7): subtotal 20,000, discount 1,000, VAT 2,210, NETO 21,210, RETENCION 500 (an
// amount), RETENCION2 80, RETEICA 150, RETEIVA 331.5, FLETE 2,000, PLAZO 30 from 05/03/2024. FV 1251: a sale
// without printable lines. The shared master rows are written whether or not they exist.

#include "platform/db/Session.h"

#include <QString>

namespace test {

inline void seedInvoiceSale(db::Session& s) {
    for (
        const char* sql : {
            "UPDATE OR INSERT INTO EMPRESAS (EMPRESA, NOMBRE) VALUES ('01', 'EMPRESA DE DEMOSTRACION "
            "S.A.S.') "
            "MATCHING (EMPRESA)",
            "UPDATE OR INSERT INTO BODEGAS (BODEGA, NOMBRE) VALUES (1, 'BODEGA PRINCIPAL') MATCHING (BODEGA)",
            "UPDATE OR INSERT INTO SUBGRUPOS (SUBGRUPO, NOMBRE) VALUES (1, 'TORNILLERIA') MATCHING "
            "(SUBGRUPO)",
            "UPDATE OR INSERT INTO DOCUMENTOS (DOCUMENTO, NOMBRE, OPERADOR, ENTRA, INFORME, PREFIJO) "
            "VALUES ('FV', 'FACTURA DE VENTA', 'R', 'V', 2, 'FE') MATCHING (DOCUMENTO)",
            "INSERT INTO PROVEEDORES (NIT, DV, NOMBRE, DIRECCION, TELEFONO, FAX, EMAIL, CIUDAD) VALUES "
            "(860512347, '7', 'FERRETERIA EL CLAVO S.A.S.', 'CALLE 10 # 20-30', '6015551234', '6015554321', "
            "'compras@elclavo.com.co', 'BOGOTA')",
            "INSERT INTO PRODUCTOS (CODIGO, GRUPO, SUBGRUPO, PRODUCTO, REFERENCIA, NOMBRE, UNIDAD, VALORIVA) "
            "VALUES ('FE-1-101', 'FE', 1, 101, 'TH-12', 'TORNILLO HEXAGONAL 1/2', 'UN', 19)",
            "INSERT INTO PRODUCTOS (CODIGO, GRUPO, SUBGRUPO, PRODUCTO, REFERENCIA, NOMBRE, UNIDAD, VALORIVA, "
            "AUTOR) "
            "VALUES ('FE-99-102', 'FE', 99, 102, 'PA-4', 'PINTURA ANTICORROSIVA', 'GL', 5, 'ACME')",
            "INSERT INTO PRODUCTOS (CODIGO, GRUPO, SUBGRUPO, PRODUCTO, NOMBRE, UNIDAD) "
            "VALUES ('FE-1-103', 'FE', 1, 103, 'OBSEQUIO', 'UN')",
            "INSERT INTO MOVIMIENTO (EMPRESA, DOCUMENTO, CONSECUTIVO, BODEGA, FECHA, CLIENTE, "
            "ORDENCOMPRASALIDA, "
            "REMISION, STATUS, OBSERVACIONES, SUBTOTAL, DESCUENTO, IVA, NETO, PLAZO, FLETE, DESPACHARA, "
            "FORMAPAGO, TERMINOS, RETENCION, RETENCION2, RETEICA, RETEIVA, TASA) VALUES ('01', 'FV', 1250, "
            "1, "
            "'2024-03-05', 860512347, 77, 15, 'C', 'ENTREGA EN LA OBRA DEL PUENTE NORTE, PORTERIA 2. RECIBE "
            "EL "
            "ALMACENISTA DE TURNO CON LA ORDEN FIRMADA Y SELLADA. NO ACEPTAN DEVOLUCIONES DESPUES DE "
            "TREINTA DIAS', 20000, 1000, 2210, 21210, 30, 2000, 'BODEGA PRINCIPAL', 'CREDITO', '30 DIAS', "
            "500, "
            "80, 150, 331.5, 1)",
            "INSERT INTO MOVIMIENTODETALLE (EMPRESA, DOCUMENTO, CONSECUTIVO, LINEA, PRODUCTO, BODEGA, "
            "CANTIDAD, "
            "PRECIOUNIDAD, DESCUENTO, VALORDESCUENTO, IVA, VALORIVA, SUBTOTAL, UNIDADMOVIMIENTO, "
            "OBSERVACION) "
            "VALUES ('01', 'FV', 1250, 1, 101, 1, -10, 1000, 10, 1000, 19, 1710, 10000, 'UN', 'GALVANIZADO')",
            "INSERT INTO MOVIMIENTODETALLE (EMPRESA, DOCUMENTO, CONSECUTIVO, LINEA, PRODUCTO, BODEGA, "
            "CANTIDAD, "
            "PRECIOUNIDAD, DESCUENTO, VALORDESCUENTO, IVA, VALORIVA, SUBTOTAL, UNIDADMOVIMIENTO) "
            "VALUES ('01', 'FV', 1250, 2, 102, 1, -4, 2500, 0, 0, 5, 500, 10000, 'GL')",
            "INSERT INTO MOVIMIENTODETALLE (EMPRESA, DOCUMENTO, CONSECUTIVO, LINEA, PRODUCTO, BODEGA, "
            "CANTIDAD, "
            "PRECIOUNIDAD, DESCUENTO, VALORDESCUENTO, IVA, VALORIVA, SUBTOTAL, UNIDADMOVIMIENTO) "
            "VALUES ('01', 'FV', 1250, 3, 103, 1, -1, 0, 0, 0, 0, 0, 0, 'UN')",
            "INSERT INTO MOVIMIENTO (EMPRESA, DOCUMENTO, CONSECUTIVO, BODEGA, FECHA, CLIENTE, STATUS, "
            "SUBTOTAL, "
            "DESCUENTO, IVA, NETO, TASA) VALUES ('01', 'FV', 1251, 1, '2024-03-06', 860512347, 'C', 0, 0, 0, "
            "0, 1)",
            "INSERT INTO MOVIMIENTODETALLE (EMPRESA, DOCUMENTO, CONSECUTIVO, LINEA, PRODUCTO, BODEGA, "
            "CANTIDAD, "
            "PRECIOUNIDAD, SUBTOTAL) VALUES ('01', 'FV', 1251, 1, 103, 1, -1, 0, 0)",
        })
        s.execute(QString::fromLatin1(sql));
}

} // namespace test
