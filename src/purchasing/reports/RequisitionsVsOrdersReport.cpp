// "REPORTE REQUISICIONES VS ORDENES DE COMPRA": each requisition line of a company against what the
// company's orders for that requisition ordered of the item.

#include "purchasing/reports/ComparisonLayout.h"
#include "purchasing/reports/PurchasingReports.h"

namespace purchasing {

using report::ReportDefinition;

ReportDefinition requisitionsVsOrdersReport() {
    return orderReports::comparisonLayout(
        reportNames::kRequisitionsVsOrders, QStringLiteral("REPORTE REQUISICIONES VS ORDENES DE COMPRA"),
        QStringLiteral(
            "SELECT C.CONSECUTIVO, C.FECHA, C.LINEA, C.PRODUCTO, C.NOMBRE, C.CANTIDAD, C.SUBTOTAL, "
            "(SELECT SUM(D.CANTIDAD) FROM ORDENCOMPRA O JOIN ORDENCOMPRADETALLE D ON D.EMPRESA = "
            "O.EMPRESA AND D.CONSECUTIVO = O.CONSECUTIVO WHERE O.EMPRESA = C.EMPRESA AND O.REQUISICION = "
            "C.CONSECUTIVO AND D.PRODUCTO = C.PRODUCTO) ORDENADA "
            "FROM COMITECOMPRASFULL C WHERE C.EMPRESA = :EMPRESA ORDER BY C.CONSECUTIVO, C.LINEA"),
        "ORDENADA", "Ordenada");
}

} // namespace purchasing
