#pragma once
// What a posting reads of one movement document in the inventory database: the header with its
// header amounts, the document type, the company, the third party and one row per line with the
// item's accounts. Reading refuses a document whose rows are incomplete, naming what is missing,
// instead of posting a voucher short of lines.

#include "movements/HeaderRules.h"

#include <QDateTime>
#include <QString>
#include <vector>

namespace db {
class Session;
}

namespace accounting {

struct SourceLine {
    int linea = 0;
    int producto = 0;
    QString nombreProducto;
    double cantidad = 0;
    double subtotal = 0;
    double costo = 0;
    double valorIva = 0;
    double valorDescuento = 0;
    QString centroCostos;
    // The item's accounts.
    QString cuentaContable;
    QString cuentaContableC; // purchase (inventory)
    QString cuentaContableV; // sale income
    QString cuentaContableIvaC;
    QString cuentaContableIvaV;
    QString cuentaContableCosto;
    QString prosaCuentaDb, prosaCuentaCr; // production issue
    QString proenCuentaDb, proenCuentaCr; // production entry
    QString salmCuentaDb, salmCuentaCr;   // samples and other stock documents
};

struct SourceDocument {
    movements::HeaderKey key;
    QDateTime fecha;        // the document date
    QDateTime fechaFactura; // the invoice date: the voucher's date, base of due dates
    int plazo = 0;          // credit days; empty is 0
    double cliente = 0;
    QString factura; // the invoice number as text, empty when there is none
    double vendedor = 0;
    double retencion = 0, retencion2 = 0, flete = 0, reteica = 0, reteiva = 0;

    // Document type.
    QString entra, operador, cuentas;
    QString documentoLegalizacion; // the voucher type
    QString documentoCr;           // the cash receipts' voucher type
    QString cuentaVentas;          // the type's counter account (CUENTACONTABLEV)
    QString cuentaRecibo;          // its cash account (CUENTACONTABLECE)
    QString cuentaContableC;       // its own CUENTACONTABLEC

    // Third party.
    QString nombreCliente, dv, direccion, telefono, email, ica, autorretenedor, tipoTercero;
    QString proveedorCuentaC, proveedorCuentaV;

    // Company.
    QString empresaContabiliza;
    bool autoretenedorIva = false;
    double porcentajeAutoreteIva = 0;
    QString cuentaRetencionIva;

    std::vector<SourceLine> lines; // in line order
};

class SourceReader {
  public:
    // The text of a document without lines.
    static inline const QString kNoLines = QStringLiteral("Documento No tiene Detalle");

    // Reads the document; db::Refusal naming every missing row (the header, an item by its number and
    // line, the third party by its NIT, the type or company by its code), a document without lines,
    // or an empty EMPRESACONTABILIZA or DOCUMENTOLEGALIZACION.
    static SourceDocument read(db::Session& inventory, const movements::HeaderKey& key);
};

} // namespace accounting
