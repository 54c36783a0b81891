/*
 * Seeds a test inventory with two companies, a document type of each kind, two items and two third
 * parties, and adds documents and ledger snapshots on demand. document() stores a header and its
 * numbered lines; request() has DocumentCompletion build the posting request for a stored company,
 * type and number; ledgerState() turns the ledger's voucher, open-item, receipt and third-party
 * tables into text. Tests call document() first, then request() with the same keys, and compare
 * ledgerState() before and after to prove nothing changed.
 */
#include "accounting/LedgerFixture.h"

#include "movements/DocumentCompletion.h"
#include "platform/db/Session.h"
#include "support/RowsAsText.h"

namespace test {

// ZC has no VAT self-retention and ZP has 15 %. Only item 1 carries the PROSA, PROEN and SALM
// account columns. Customer 900 has an address, contact data and its own receivable account
// 130510. Person 800 has only the required columns.
LedgerFixture::LedgerFixture() {
    auto& s = inventory();
    for (const char* sql : {
             "INSERT INTO EMPRESAS (EMPRESA, NOMBRE, EMPRESACONTABILIZA, CUENTARETENCIONV, CUENTARETENCIONC, "
             "AUTORETENEDORAIVA, PORCENTAJEAUTORETEIVA, CUENTARETENCIONIVA) "
             "VALUES ('ZC', 'EMPRESA PRUEBA', 'ZC', '135515', '236540', 'N', 15, '236705')",
             "INSERT INTO EMPRESAS (EMPRESA, NOMBRE, EMPRESACONTABILIZA, CUENTARETENCIONV, CUENTARETENCIONC, "
             "AUTORETENEDORAIVA, PORCENTAJEAUTORETEIVA, CUENTARETENCIONIVA) "
             "VALUES ('ZP', 'EMPRESA RETIENE', 'ZP', '135515', '236540', 'S', 15, '236705')",
             // Sales (and a sales return), purchases (and a purchase return), notes, stock documents,
             // imports. CUENTACONTABLEV is each type's counter account.
             "INSERT INTO DOCUMENTOS (DOCUMENTO, NOMBRE, ENTRA, OPERADOR, CUENTAS, DOCUMENTOLEGALIZACION, "
             "DOCUMENTOCR, CUENTACONTABLEV, CUENTACONTABLECE) "
             "VALUES ('ZFV', 'FACTURA', 'V', 'R', 'S', 'ZFV', 'ZRC', '130505', '110505')",
             "INSERT INTO DOCUMENTOS (DOCUMENTO, NOMBRE, ENTRA, OPERADOR, CUENTAS, DOCUMENTOLEGALIZACION, "
             "CUENTACONTABLEV) VALUES ('ZFC', 'COMPRA', 'C', 'S', 'S', 'ZFC', '220505')",
             "INSERT INTO DOCUMENTOS (DOCUMENTO, NOMBRE, ENTRA, OPERADOR, CUENTAS, DOCUMENTOLEGALIZACION, "
             "CUENTACONTABLEV) VALUES ('ZDC', 'DEVOLUCION COMPRA', 'C', 'R', 'S', 'ZDC', '220505')",
             "INSERT INTO DOCUMENTOS (DOCUMENTO, NOMBRE, ENTRA, OPERADOR, CUENTAS, DOCUMENTOLEGALIZACION, "
             "CUENTACONTABLEV) VALUES ('ZNC', 'NOTA CREDITO', 'R', 'R', 'S', 'ZNC', '220505')",
             "INSERT INTO DOCUMENTOS (DOCUMENTO, NOMBRE, ENTRA, OPERADOR, CUENTAS, DOCUMENTOLEGALIZACION, "
             "CUENTACONTABLEC) VALUES ('ZND', 'NOTA DEBITO', 'D', 'S', 'S', 'ZND', '220510')",
             "INSERT INTO DOCUMENTOS (DOCUMENTO, NOMBRE, ENTRA, OPERADOR, CUENTAS, DOCUMENTOLEGALIZACION) "
             "VALUES ('ZSP', 'SALIDA PRODUCCION', 'S', 'R', 'S', 'ZSP')",
             "INSERT INTO DOCUMENTOS (DOCUMENTO, NOMBRE, ENTRA, OPERADOR, CUENTAS, DOCUMENTOLEGALIZACION) "
             "VALUES ('ZMU', 'MUESTRAS', 'M', 'R', 'S', 'ZMU')",
             "INSERT INTO DOCUMENTOS (DOCUMENTO, NOMBRE, ENTRA, OPERADOR, CUENTAS, DOCUMENTOLEGALIZACION, "
             "CUENTACONTABLEV) VALUES ('ZIM', 'IMPORTACION', 'V', 'S', 'I', 'ZIM', '220520')",
             "INSERT INTO PRODUCTOS (CODIGO, GRUPO, SUBGRUPO, PRODUCTO, NOMBRE, UNIDAD, CUENTACONTABLE, "
             "CUENTACONTABLEC, CUENTACONTABLEV, CUENTACONTABLEIVAC, CUENTACONTABLEIVAV, CUENTACONTABLECOSTO, "
             "PROSACUENTADB, PROSACUENTACR, PROENCUENTADB, PROENCUENTACR, SALMCUENTADB, SALMCUENTACR) "
             "VALUES ('1', '01', 1, 1, 'ITEM UNO', 'UN', '143505', '143505', '41350501', '24080501', "
             "'24080502', '61350501', '71050101', '143505', '143505', '71050102', '52959501', '143505')",
             "INSERT INTO PRODUCTOS (CODIGO, GRUPO, SUBGRUPO, PRODUCTO, NOMBRE, UNIDAD, CUENTACONTABLE, "
             "CUENTACONTABLEC, CUENTACONTABLEV, CUENTACONTABLEIVAC, CUENTACONTABLEIVAV, CUENTACONTABLECOSTO) "
             "VALUES ('2', '01', 1, 2, 'ITEM DOS', 'UN', '143505', '143505', '41350501', '24080501', "
             "'24080503', '61350501')",
             "INSERT INTO PROVEEDORES (NIT, DV, TIPOTERCERO, NOMBRE, DIRECCION, TELEFONO, EMAIL, ICA, "
             "AUTERRETENEDOR, CUENTACONTABLEV) VALUES (900, '1', 'J', 'CLIENTE PRUEBA', 'CALLE 1', '555', "
             "'c@x.co', 'S', 'N', '130510')",
             "INSERT INTO PROVEEDORES (NIT, DV, TIPOTERCERO, NOMBRE, AUTERRETENEDOR) "
             "VALUES (800, '2', 'P', 'PERSONA NATURAL', 'N')",
         })
        s.execute(QString::fromLatin1(sql));
}

// Fixed values every document shares: warehouse 1, salesperson 7 and status 'G', which later show
// up in the ledger's receivable row. Lines are numbered from 1 in the order given.
void LedgerFixture::document(const DocHeader& h, const std::vector<DocLine>& lines) {
    inventory().execute(
        QStringLiteral(
            "INSERT INTO MOVIMIENTO (EMPRESA, DOCUMENTO, CONSECUTIVO, BODEGA, FECHA, FECHAFACTURA, CLIENTE, "
            "FACTURA, PLAZO, VENDEDOR, RETENCION, RETENCION2, FLETE, RETEICA, RETEIVA, STATUS) "
            "VALUES (?, ?, ?, 1, ?, ?, ?, ?, ?, 7, ?, ?, ?, ?, ?, 'G')"),
        {h.empresa, h.documento, h.numero, h.fecha, h.fechaFactura, h.cliente, h.factura, h.plazo,
         h.retencion, h.retencion2, h.flete, h.reteica, h.reteiva});
    int linea = 0;
    for (const DocLine& l : lines)
        inventory().execute(
            QStringLiteral("INSERT INTO MOVIMIENTODETALLE (EMPRESA, DOCUMENTO, CONSECUTIVO, LINEA, PRODUCTO, "
                           "CENTROCOSTOS, CANTIDAD, SUBTOTAL, VALORIVA, VALORDESCUENTO, COSTO, BODEGA) "
                           "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 1)"),
            {h.empresa, h.documento, h.numero, ++linea, l.producto, l.centroCostos, l.cantidad, l.subtotal,
             l.valorIva, l.valorDescuento, l.costo});
}

// Delegates to DocumentCompletion, so the posting tests read a request built the way the
// application builds one.
movements::PostingRequest LedgerFixture::request(const QString& empresa, const QString& documento, int numero,
                                                 bool costOfSales) {
    return movements::DocumentCompletion::postingRequest(inventory(), {empresa, documento, numero},
                                                         costOfSales);
}

// Each query's text is placed before its rows, so a mismatch shows which table changed. Every
// table is ordered by its key columns, so storage order cannot make two equal states differ.
QStringList LedgerFixture::ledgerState() {
    QStringList rows;
    for (const char* sql : {
             "SELECT * FROM COMPROBANTECONTABLE ORDER BY 1, 2, 3",
             "SELECT * FROM MOVIMIENTOCONTABLE ORDER BY 1, 2, 3, 5",
             "SELECT * FROM CXP ORDER BY 1, 2, 3",
             "SELECT * FROM CXC ORDER BY 1, 2, 3",
             "SELECT * FROM RC ORDER BY 1, 3",
             "SELECT * FROM TERCEROS ORDER BY 1",
         })
        rows << QString::fromLatin1(sql) << rowsAsText(ledger(), QString::fromLatin1(sql));
    return rows;
}

} // namespace test
