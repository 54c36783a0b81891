/*
 * Gathers everything a posting needs about one movement document: the header from MOVIMIENTO, the
 * type from DOCUMENTOS, the company from EMPRESAS, the third party from PROVEEDORES by NIT, and
 * the detail rows from MOVIMIENTODETALLE joined to PRODUCTOS. Only a missing header refuses at
 * once. Every other gap is collected in a list, so a single refusal names all of them, one per
 * line. Detail rows whose product is unknown are left out of the lines and named in that list.
 */
#include "accounting/SourceDocument.h"

#include "platform/db/Refusal.h"
#include "platform/db/Session.h"
#include "platform/db/Statement.h"

#include <QStringList>

namespace accounting {

namespace {

QString docName(const movements::HeaderKey& k) {
    return QStringLiteral("%1 %2 %3").arg(k.empresa, k.documento).arg(k.consecutivo);
}

// The NIT is held as a double, so it is printed with no decimals to show 900123456 rather than
// exponent form.
QString nitText(double nit) {
    return QString::number(nit, 'f', 0);
}

} // namespace

SourceDocument SourceReader::read(db::Session& s, const movements::HeaderKey& key) {
    SourceDocument d;
    d.key = key;
    const auto header =
        s.first(QStringLiteral(
                    "SELECT FECHA, FECHAFACTURA, PLAZO, CLIENTE, FACTURA, VENDEDOR, RETENCION, RETENCION2, "
                    "FLETE, RETEICA, RETEIVA FROM MOVIMIENTO WHERE EMPRESA = ? AND DOCUMENTO = ? AND "
                    "CONSECUTIVO = ?"),
                {key.empresa, key.documento, key.consecutivo});
    // Nothing further is read without a header, so this refusal comes alone instead of joining the
    // list.
    if (!header) throw db::Refusal(QStringLiteral("El documento %1 no existe").arg(docName(key)));
    const db::Row& h = *header;
    d.fecha = h["FECHA"].toDateTime();
    // A document without invoice date posts on its own date.
    d.fechaFactura = h.isNull("FECHAFACTURA") ? d.fecha : h["FECHAFACTURA"].toDateTime();
    d.plazo = h.integer("PLAZO");
    d.cliente = h.number("CLIENTE");
    // FACTURA is read as an integer and kept as text, and a null gives an empty string, so a
    // document without an invoice is told apart.
    d.factura = h.isNull("FACTURA") ? QString() : QString::number(h.integer("FACTURA"));
    d.vendedor = h.number("VENDEDOR");
    d.retencion = h.number("RETENCION");
    d.retencion2 = h.number("RETENCION2");
    d.flete = h.number("FLETE");
    d.reteica = h.number("RETEICA");
    d.reteiva = h.number("RETEIVA");

    QStringList missing;
    if (const auto type =
            s.first(QStringLiteral("SELECT ENTRA, OPERADOR, CUENTAS, DOCUMENTOLEGALIZACION, DOCUMENTOCR, "
                                   "CUENTACONTABLEV, CUENTACONTABLECE, CUENTACONTABLEC FROM DOCUMENTOS "
                                   "WHERE DOCUMENTO = ?"),
                    {key.documento})) {
        d.entra = type->text("ENTRA");
        d.operador = type->text("OPERADOR");
        d.cuentas = type->text("CUENTAS");
        d.documentoLegalizacion = type->text("DOCUMENTOLEGALIZACION");
        d.documentoCr = type->text("DOCUMENTOCR");
        d.cuentaVentas = type->text("CUENTACONTABLEV");
        d.cuentaRecibo = type->text("CUENTACONTABLECE");
        d.cuentaContableC = type->text("CUENTACONTABLEC");
        // A type that exists but has an empty DOCUMENTOLEGALIZACION is refused; its other fields
        // may be empty without a refusal.
        if (d.documentoLegalizacion.isEmpty())
            missing << QStringLiteral(
                           "El tipo de documento %1 no tiene tipo de comprobante (DOCUMENTOLEGALIZACION)")
                           .arg(key.documento);
    } else {
        missing << QStringLiteral("El tipo de documento %1 no existe").arg(key.documento);
    }

    if (const auto company = s.first(QStringLiteral("SELECT EMPRESACONTABILIZA, AUTORETENEDORAIVA, "
                                                    "PORCENTAJEAUTORETEIVA, CUENTARETENCIONIVA FROM EMPRESAS "
                                                    "WHERE EMPRESA = ?"),
                                     {key.empresa})) {
        d.empresaContabiliza = company->text("EMPRESACONTABILIZA");
        // Only the exact text "S" sets the flag; "N", "s" or an empty value leave it false.
        d.autoretenedorIva = company->text("AUTORETENEDORAIVA") == QLatin1String("S");
        d.porcentajeAutoreteIva = company->number("PORCENTAJEAUTORETEIVA");
        d.cuentaRetencionIva = company->text("CUENTARETENCIONIVA");
        if (d.empresaContabiliza.isEmpty())
            missing << QStringLiteral("La empresa %1 no tiene empresa contable (EMPRESACONTABILIZA)")
                           .arg(key.empresa);
    } else {
        missing << QStringLiteral("La empresa %1 no existe").arg(key.empresa);
    }

    // A null CLIENTE skips the query, and the branches below then tell a header without a third
    // party apart from a NIT with no PROVEEDORES row.
    const auto third =
        h.isNull("CLIENTE")
            ? std::nullopt
            : s.first(QStringLiteral(
                          "SELECT NOMBRE, DV, DIRECCION, TELEFONO, EMAIL, ICA, AUTERRETENEDOR, "
                          "TIPOTERCERO, CUENTACONTABLEC, CUENTACONTABLEV FROM PROVEEDORES WHERE NIT = ?"),
                      {d.cliente});
    if (third) {
        d.nombreCliente = third->text("NOMBRE");
        d.dv = third->text("DV");
        d.direccion = third->text("DIRECCION");
        d.telefono = third->text("TELEFONO");
        d.email = third->text("EMAIL");
        d.ica = third->text("ICA");
        d.autorretenedor = third->text("AUTERRETENEDOR");
        d.tipoTercero = third->text("TIPOTERCERO");
        d.proveedorCuentaC = third->text("CUENTACONTABLEC");
        d.proveedorCuentaV = third->text("CUENTACONTABLEV");
    } else if (h.isNull("CLIENTE")) {
        missing << QStringLiteral("El documento %1 no tiene tercero").arg(docName(key));
    } else {
        missing << QStringLiteral("El tercero %1 no existe").arg(nitText(d.cliente));
    }

    // The LEFT JOIN keeps detail rows whose product is not in PRODUCTOS, and a null ENCONTRADO
    // then marks them; rows come by line and then product.
    db::Statement lines(
        s, QStringLiteral(
               "SELECT D.LINEA, D.PRODUCTO, D.CANTIDAD, D.SUBTOTAL, D.COSTO, D.VALORIVA, D.VALORDESCUENTO, "
               "D.CENTROCOSTOS, P.PRODUCTO AS ENCONTRADO, P.NOMBRE, P.CUENTACONTABLE, P.CUENTACONTABLEC, "
               "P.CUENTACONTABLEV, P.CUENTACONTABLEIVAC, P.CUENTACONTABLEIVAV, P.CUENTACONTABLECOSTO, "
               "P.PROSACUENTADB, P.PROSACUENTACR, P.PROENCUENTADB, P.PROENCUENTACR, P.SALMCUENTADB, "
               "P.SALMCUENTACR FROM MOVIMIENTODETALLE D LEFT JOIN PRODUCTOS P ON P.PRODUCTO = D.PRODUCTO "
               "WHERE D.EMPRESA = ? AND D.DOCUMENTO = ? AND D.CONSECUTIVO = ? ORDER BY D.LINEA, D.PRODUCTO"));
    lines.bind({key.empresa, key.documento, key.consecutivo});
    lines.execute();
    bool anyLine = false;
    while (lines.next()) {
        anyLine = true;
        const db::Row& r = lines.row();
        SourceLine l;
        l.linea = r.integer("LINEA");
        l.producto = r.integer("PRODUCTO");
        // A line with an unknown product is named and skipped, yet it still counts as a line, so
        // kNoLines is not added for it.
        if (r.isNull("ENCONTRADO")) {
            missing << QStringLiteral("El producto %1 de la línea %2 no existe").arg(l.producto).arg(l.linea);
            continue;
        }
        l.nombreProducto = r.text("NOMBRE");
        l.cantidad = r.number("CANTIDAD");
        l.subtotal = r.number("SUBTOTAL");
        l.costo = r.number("COSTO");
        l.valorIva = r.number("VALORIVA");
        l.valorDescuento = r.number("VALORDESCUENTO");
        l.centroCostos = r.text("CENTROCOSTOS");
        l.cuentaContable = r.text("CUENTACONTABLE");
        l.cuentaContableC = r.text("CUENTACONTABLEC");
        l.cuentaContableV = r.text("CUENTACONTABLEV");
        l.cuentaContableIvaC = r.text("CUENTACONTABLEIVAC");
        l.cuentaContableIvaV = r.text("CUENTACONTABLEIVAV");
        l.cuentaContableCosto = r.text("CUENTACONTABLECOSTO");
        l.prosaCuentaDb = r.text("PROSACUENTADB");
        l.prosaCuentaCr = r.text("PROSACUENTACR");
        l.proenCuentaDb = r.text("PROENCUENTADB");
        l.proenCuentaCr = r.text("PROENCUENTACR");
        l.salmCuentaDb = r.text("SALMCUENTADB");
        l.salmCuentaCr = r.text("SALMCUENTACR");
        d.lines.push_back(std::move(l));
    }
    // With no other problem, kNoLines is the whole refusal; otherwise it is appended, so an
    // unknown type with no lines gives a two-line refusal.
    if (!anyLine) {
        if (missing.isEmpty()) throw db::Refusal(kNoLines);
        missing << kNoLines;
    }
    // The problems are joined with '\n', and RepostedDocument::result later flattens them onto one
    // line.
    if (!missing.isEmpty()) throw db::Refusal(missing.join(QLatin1Char('\n')));
    return d;
}

} // namespace accounting
