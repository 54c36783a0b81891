// "SOLICITUDES POR COMITE SIN ORDEN DE COMPRA": the requisition lines of a company dated on or after a
// date whose item is on no order line of the same company dated on or after it. A line whose item
// is gone still lists, and an order line without an item hides nothing.

#include "platform/numbers/Format.h"
#include "platform/report/ReportData.h"
#include "purchasing/reports/OrderReportParts.h"
#include "purchasing/reports/PurchasingReports.h"

namespace purchasing {

using namespace report;
namespace parts = orderReports;

// Lists a company's requisition lines from a date on whose item appears on no order line of that
// company from the same date on.
ReportDefinition committeeWithoutOrderReport() {
    ReportDefinition def;
    def.name = reportNames::kCommitteeWithoutOrder;
    def.title = QStringLiteral("SOLICITUDES POR COMITE SIN ORDEN DE COMPRA");
    def.parameters = {parts::company(),
                      {QStringLiteral("FECHA"), Parameter::Type::Date,
                       QStringLiteral("Fecha inicial (sin ella: la primera requisicion)"),
                       parts::leftOut(Parameter::Type::Date)}};
    // With no date given, the earliest possible date is used, so every dated row qualifies. The
    // same expression bounds both the requisition lines and the order lines that can hide them.
    const QString from = QStringLiteral("COALESCE(CAST(:FECHA AS DATE), DATE '0001-01-01')");
    // The hiding test is an equality on PRODUCTO, which is never true when either side is NULL. An
    // order line without an item hides nothing, and a line without an item is never hidden.
    def.sql = QStringLiteral("SELECT C.CONSECUTIVO, C.FECHA, C.LINEA, C.PRODUCTO, C.NOMBRE, C.REFERENCIA, "
                             "C.CANTIDAD, C.PRECIOUNIDAD, C.SUBTOTAL FROM COMITECOMPRASFULL C "
                             "WHERE C.EMPRESA = :EMPRESA AND C.FECHA >= %1 AND NOT EXISTS (SELECT 1 FROM "
                             "ORDENCOMPRAFULL F WHERE F.EMPRESA = C.EMPRESA AND F.PRODUCTO = C.PRODUCTO AND "
                             "F.FECHA >= %1) ORDER BY C.FECHA, C.CONSECUTIVO, C.LINEA")
                  .arg(from);
    // DESDE is only for the heading. It falls back to the company's first requisition date, while
    // the filter itself still uses the fixed earliest date. RDB$DATABASE has one row, so the
    // lookup always yields exactly one row.
    def.lookups = {
        {QStringLiteral("SELECT (SELECT E.NOMBRE FROM EMPRESAS E WHERE E.EMPRESA = :EMPRESA) "
                        "EMPRESANOMBRE, COALESCE(CAST(:FECHA AS DATE), (SELECT MIN(CAST(R.FECHA AS "
                        "DATE)) FROM COMITECOMPRAS R WHERE R.EMPRESA = :EMPRESA)) DESDE FROM RDB$DATABASE"),
         {}}};
    // Sums SUBTOTAL over every listed line.
    def.totals = {{QStringLiteral("TOTALVALOR"), Total::Kind::Sum, QStringLiteral("SUBTOTAL"), {}}};

    const double width = def.contentSize().width();
    const QString amount = QStringLiteral("###,###.00");
    // The extra heading element prints DESDE as the start date.
    def.pageHeader =
        parts::pageHeader(width, def.title, {computed(0, 0, [](const BandValues& b) -> QVariant {
                              return QStringLiteral("A partir de Fecha : ") +
                                     numbers::formatDate(b.value(QStringLiteral("DESDE")).toDate(),
                                                         QStringLiteral("dd mmmm yyyy"));
                          })});
    def.columnHeader.height = 6;
    def.columnHeader.elements = {text(0, 16, QStringLiteral("# Comite")).strong().right(),
                                 text(19, 20, QStringLiteral("Fecha")).strong(),
                                 text(40, 86, QStringLiteral("Producto")).strong(),
                                 text(127, 20, QStringLiteral("Cantidad")).strong().right(),
                                 text(148, 22, QStringLiteral("Valor Unitario")).strong().right(),
                                 text(width - 24, 24, QStringLiteral("Valor Total")).strong().right(),
                                 line(0, width).at(5)};
    def.detail.height = 4.5;
    def.detail.elements = {
        field(0, 16, QStringLiteral("CONSECUTIVO")).right(),
        field(19, 20, QStringLiteral("FECHA"), QStringLiteral("dd/mm/yyyy")),
        computed(40, 86,
                 [](const BandValues& b) -> QVariant {
                     // A line whose item name is empty shows its item number in brackets instead:
                     // item 42 gives "(producto 42)". Otherwise the name and the reference are
                     // joined by a space.
                     const QString name = b.text(QStringLiteral("NOMBRE"));
                     if (name.isEmpty())
                         return QStringLiteral("(producto %1)").arg(b.text(QStringLiteral("PRODUCTO")));
                     return name + QLatin1Char(' ') + b.text(QStringLiteral("REFERENCIA"));
                 }),
        field(127, 20, QStringLiteral("CANTIDAD"), QString::fromLatin1(parts::kQuantity)).right(),
        field(148, 22, QStringLiteral("PRECIOUNIDAD"), amount).right(),
        field(width - 24, 24, QStringLiteral("SUBTOTAL"), amount).right()};
    def.summary.height = 7;
    def.summary.elements = {
        line(width - 50, 50).at(0.5),
        field(width - 40, 40, QStringLiteral("TOTALVALOR"), amount).strong().right().at(1.5)};
    return def;
}

} // namespace purchasing
