#pragma once
// The line window's small utilities: the unit price worked back from a line's subtotal and discount
// ("Calcula Valor Unidad"), the renaming of a line's item with its remark, and the third party's
// earlier documents of the same type.

#include "movements/HeaderRules.h"
#include "movements/LineRules.h"

#include <QDate>
#include <QString>
#include <QVariant>
#include <vector>

namespace db {
class Session;
}

namespace movements {

struct UnitPrice {
    double valorDescuento = 0;
    double precioUnidad = 0;
};

struct CustomerDocument {
    QString documento{};
    int consecutivo = 0;
    QDate fecha{};
    QVariant factura{};
    double subtotal = 0;
};

class LineUtilities {
  public:
    static inline const QString kZeroQuantity = QStringLiteral("La cantidad no puede ser cero");
    static inline const QString kNameTooLong =
        QStringLiteral("El nombre no puede tener más de %1 caracteres");
    static inline const QString kRemarkTooLong =
        QStringLiteral("La observación no puede tener más de %1 caracteres");
    static constexpr int kNameLength = 40;   // PRODUCTOS.NOMBRE
    static constexpr int kRemarkLength = 60; // MOVIMIENTODETALLE.OBSERVACION

    // The discount |quantity| x price x percentage / 100 (rounded, halves to even) and the unit price
    // (subtotal - discount) / |quantity|: an issue's negative quantity prices the same as an entry's.
    // Throws db::Refusal kZeroQuantity for a quantity of 0.
    static UnitPrice unitPrice(double cantidad, double precioUnidad, double porcentajeDescuento,
                               double subtotal);

    // The stored line, as the line rules take it to post it again; throws db::Refusal
    // HeaderRules::kNotFound when it is not there.
    static MovementLine storedLine(db::Session& session, const HeaderKey& document, int linea);

    // The item's NOMBRE and the line's OBSERVACION, written together or not at all. Throws db::Refusal
    // for a text longer than its column, HeaderRules::kNotFound when the line is not there.
    static void rename(db::Session& session, const HeaderKey& document, int linea, const QString& nombre,
                       const QString& observacion);
    // The line's item code, name and remark, for the rename window.
    struct Naming {
        int producto = 0;
        QString nombre{};
        QString observacion{};
    };
    static Naming naming(db::Session& session, const HeaderKey& document, int linea);

    // The third party's documents of the company and type, by invoice and date.
    static std::vector<CustomerDocument> customerDocuments(db::Session& session, const QString& empresa,
                                                           const QString& documento, double nit);
};

} // namespace movements
