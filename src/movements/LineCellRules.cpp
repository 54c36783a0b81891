/*
 * Static helpers the line grid calls as the user leaves a cell. The item lookups by number and by
 * barcode share one column list and one row mapping. Price and quantity-sign defaults follow the
 * document type, and the warehouse balance comes with its status text. The shortfall check is also
 * run when lines are posted, and there are a cost-centre existence check and a unit price worked
 * back from a typed subtotal. Only the lookups, the balance and the cost-centre check query the
 * database; the rest is arithmetic on their arguments.
 */
#include "movements/LineCellRules.h"

#include "movements/StockBalances.h"
#include "platform/db/Row.h"
#include "platform/db/Session.h"
#include "platform/numbers/Format.h"
#include "platform/numbers/Rounding.h"

#include <cmath>

namespace movements {

namespace {

const QString kItemColumns = QStringLiteral(
    "SELECT PRODUCTO, NOMBRE, REFERENCIA, UNIDAD, GRUPO, VALORUNIDAD, VALORPROMEDIO FROM PRODUCTOS ");

std::optional<ItemDefaults> itemOf(const std::optional<db::Row>& r) {
    if (!r) return std::nullopt;
    return ItemDefaults{r->at(0).toInt(),    r->at(1).toString(), r->at(2).toString(), r->at(3).toString(),
                        r->at(4).toString(), r->at(5).toDouble(), r->at(6).toDouble()};
}

} // namespace

std::optional<ItemDefaults> LineCellRules::item(db::Session& s, const QString& typed) {
    bool ok = false;
    // Text is trimmed first, so "12 " finds item 12; text that is not a number returns nullopt
    // without a query.
    const int producto = typed.trimmed().toInt(&ok);
    if (!ok) return std::nullopt;
    return itemOf(s.first(kItemColumns + QStringLiteral("WHERE PRODUCTO = ?"), {producto}));
}

std::optional<ItemDefaults> LineCellRules::itemByBarcode(db::Session& s, const QString& barcode) {
    if (barcode.trimmed().isEmpty()) return std::nullopt;
    // When several items share a barcode, the lowest PRODUCTO is returned.
    return itemOf(s.first(kItemColumns + QStringLiteral("WHERE CODIGOBARRAS = ? ORDER BY PRODUCTO ROWS 1"),
                          {barcode.trimmed()}));
}

double LineCellRules::priceForItem(double typedPrice, const ItemDefaults& item, const DocumentType& type,
                                   bool valuedIssues) {
    // A typed 0 takes the item's sale price. A valued production issue then overrides even a typed
    // price with the average cost.
    double price = typedPrice == 0 ? item.valorUnidad : typedPrice;
    if (valuedIssues && type.kind == DocumentKind::ProductionIssue) price = item.valorPromedio;
    return price;
}

bool LineCellRules::priceTyped(const DocumentType& type) {
    return type.documento == kTypedPriceDocument;
}

double LineCellRules::signedQuantity(double typed, const DocumentType& type) {
    // A typed 5 on a removing or sub-item type becomes -5; a quantity already negative is kept.
    if ((type.subItems || type.removes()) && typed > 0) return -typed;
    return typed;
}

double LineCellRules::warehouseBalance(db::Session& s, const QString& empresa, int producto, int bodega) {
    return StockBalances(s).warehouseNow(empresa, producto, bodega);
}

QString LineCellRules::balanceText(double balance, const ItemDefaults& item) {
    return numbers::formatMask(balance, QStringLiteral("###,###.00")) + QStringLiteral("  ") +
           QString::number(item.producto) + QLatin1Char(' ') + item.nombre;
}

QString LineCellRules::checkBalance(double quantity, double balance, double storedQuantity,
                                    const DocumentType& type) {
    if (!type.removes() || !type.balanceControl || quantity >= 0) return {};
    // Compared at two decimals, so a balance reached by adding tenths is not short by a hair.
    const double wanted = numbers::roundTo(std::fabs(quantity), 2);
    const double available = numbers::roundTo(balance - storedQuantity, 2);
    return wanted > available ? kBalanceShort : QString();
}

bool LineCellRules::costCentreExists(db::Session& s, const QString& code) {
    return s.first(QStringLiteral("SELECT 1 FROM CENTROCOSTOS WHERE CENTROCOSTO = ?"), {code.trimmed()})
        .has_value();
}

std::optional<double> LineCellRules::priceFromSubtotal(double subtotal, double subtotalBefore,
                                                       double quantity) {
    // A subtotal of 90 on a quantity of -3 gives a price of 30; the sign of the quantity is
    // ignored.
    if (subtotal == 0 || subtotal == subtotalBefore || quantity == 0) return std::nullopt;
    return subtotal / std::fabs(quantity);
}

} // namespace movements
