#pragma once
// The item columns chosen in the item report window ("Validar") and their copy into a sheet ("Copiar
// a Excel"): the item number, the ticked columns in a fixed order, then the constant column "."; the
// range bound as numbers. The sale prices per packing unit of every item of the range come in one
// read, not one per item.

#include <QString>
#include <QStringList>
#include <QVariant>
#include <map>
#include <vector>

namespace db {
class Session;
}
namespace sheet {
class Worksheet;
}

namespace master {

// The tick boxes of "Datos a Exportar" in their order, each with the PRODUCTOS columns it adds.
struct ItemColumnChoice {
    QString caption;
    QStringList columns;
};
const std::vector<ItemColumnChoice>& itemColumnChoices();

struct ItemSelectionRequest {
    QStringList captions; // ticked boxes, by caption; an unknown one is refused
    qint64 from = 1;
    qint64 to = 999999999;
    bool alphabetic = false; // "Alfabetico": by name, else by number
};

struct ItemSelectionResult {
    QStringList columns; // PRODUCTO, the ticked columns, then the constant "."
    std::vector<std::vector<QVariant>> rows;
};

struct SalePrice {
    QString unidad;
    double cantidad = 0;
    double mostrador = 0;
    double empresa = 0;
};

class ItemSelection {
  public:
    // The statement "Validar" runs, with the markers :DESDE and :HASTA. Throws db::Refusal for an
    // unknown caption.
    static QString sql(const ItemSelectionRequest& request);
    static ItemSelectionResult run(db::Session& session, const ItemSelectionRequest& request);
    // Every price row of the items of the range, by item, in one read.
    static std::map<qint64, std::vector<SalePrice>> prices(db::Session& session, qint64 from, qint64 to);
    // Row 1 the column names, then one row per item as display text; with prices, after an empty
    // column, UNIDAD + " * " + CANTIDAD, the counter and the company price of each price row.
    static void fill(const ItemSelectionResult& selection,
                     const std::map<qint64, std::vector<SalePrice>>* prices, sheet::Worksheet& sheet);
};

} // namespace master
