#pragma once
// The sales report of the point-of-sale load ("Reporte de Viajes", `facturas-pos`): every document of
// the sales type with what is left to pay of it, read in one query with the payments summed per
// document.

#include <QDateTime>
#include <QString>
#include <QVariant>
#include <vector>

namespace db {
class Session;
}

namespace movements {

struct PosInvoiceRow {
    QString empresa;
    int consecutivo = 0;
    QDateTime fecha;
    QVariant factura;
    double neto = 0;
    double saldo = 0; // NETO less the payments of this very document (its own company and type)
    QVariant nit;
    QString nombre; // the third party's, or "Nit Sin Crear"
    QVariant vendedor;
};

class PosInvoiceList {
  public:
    static inline const QString kUnknownNit = QStringLiteral("Nit Sin Crear");

    // The documents of type `documento`, of every company or of `empresa` alone, by company and number.
    static std::vector<PosInvoiceRow> read(db::Session& session, const QString& documento,
                                           const QString& empresa = {});
};

} // namespace movements
