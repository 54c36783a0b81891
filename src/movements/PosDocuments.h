#pragma once
// What the point-of-sale load window shows of the documents it writes: a type's headers, one
// header's lines and its payments, each as captions, masks and rows for a read-only grid.

#include "movements/HeaderRules.h"

#include <QStringList>
#include <QVariant>
#include <vector>

namespace db {
class Session;
}

namespace movements {

struct PosGrid {
    QStringList captions;
    QStringList masks; // per column; empty: the plain value
    std::vector<QVariantList> rows;
};

class PosDocuments {
  public:
    // "Factura", "Fecha", "Cliente", "SubTotal", "Descuento", "Iva", "Neto" of the company's documents of
    // the type, the newest `limit` first; the number is the first column.
    static PosGrid headers(db::Session& session, const QString& empresa, const QString& documento,
                           int limit = 1000);
    static PosGrid lines(db::Session& session, const HeaderKey& document);
    static PosGrid payments(db::Session& session, const HeaderKey& document);
};

} // namespace movements
