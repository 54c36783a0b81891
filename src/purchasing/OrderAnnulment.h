#pragma once
// Annulling a purchase order or one of its lines: the rows stay, every amount and quantity becomes 0.
// An order whose SUBTOTAL is 0 counts as annulled; the status is left alone.

#include <QDateTime>
#include <QString>
#include <QVariant>
#include <vector>

namespace db {
class Session;
}

namespace purchasing {

struct AnnulmentLine {
    int linea = 0;
    QVariant producto{};
    QString nombre{}; // the item's name; empty when the item is gone
    double cantidad = 0;
    double precioUnidad = 0;
    double subtotal = 0;
    QString unidadCompra{};
};

// The order as the annulment window shows it.
struct AnnulmentOrder {
    QString empresa{};
    int consecutivo = 0;
    QDateTime fecha{};
    QVariant proveedor{};
    QString nombreProveedor{};
    std::vector<AnnulmentLine> lines{};
};

class OrderAnnulment {
  public:
    static constexpr const char* kNotFound = "Orden Compra no existe";
    static constexpr const char* kAnnulled = "Orden de Compra  A N U L A D A !!!";
    static constexpr const char* kNoLines = "Orden de Compra sin Detalle";
    static constexpr const char* kNoSuchLine = "La Orden de Compra no tiene esa linea";

    explicit OrderAnnulment(db::Session& session);

    // "&Buscar": the order, refused when it does not exist, is annulled already or has no lines.
    AnnulmentOrder find(const QString& empresa, int numero) const;
    // The order's lines as they stand, without any check (the window shows them again after a change).
    std::vector<AnnulmentLine> lines(const QString& empresa, int numero) const;

    // "&Anular": the header's amounts and every line's quantities and amounts become 0, in one
    // transaction that first checks the order again (with its row locked) as find() does.
    void annul(const QString& empresa, int numero);

    // "&Anular Item": the line is zeroed and the order's totals become those of its other lines, with
    // freight and insurance 0 and NETO recomputed; checked again as annul() is, in one transaction.
    void annulLine(const QString& empresa, int numero, int linea);

  private:
    void recheck(const QString& empresa, int numero);

    db::Session& session_;
};

} // namespace purchasing
