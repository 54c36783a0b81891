// "REPORTE ORDENES DE COMPRA VS ENTRADAS": each order line of a company against what the company's
// receiving documents (types that receive against orders) took in of the item for that order.

#include "purchasing/reports/ComparisonLayout.h"
#include "purchasing/reports/PurchasingReports.h"

namespace purchasing {

using report::ReportDefinition;

ReportDefinition ordersVsReceiptsReport() {
    return orderReports::comparisonLayout(
        reportNames::kOrdersVsReceipts, QStringLiteral("REPORTE ORDENES DE COMPRA VS ENTRADAS"),
        QStringLiteral(
            "SELECT V.CONSECUTIVO, V.FECHA, V.LINEA, V.PRODUCTO, V.NOMBRE, V.CANTIDAD, V.SUBTOTAL, "
            "(SELECT SUM(L.CANTIDAD) FROM MOVIMIENTO M JOIN DOCUMENTOS T ON T.DOCUMENTO = M.DOCUMENTO "
            "JOIN MOVIMIENTODETALLE L ON L.EMPRESA = M.EMPRESA AND L.DOCUMENTO = M.DOCUMENTO AND "
            "L.CONSECUTIVO = M.CONSECUTIVO WHERE M.EMPRESA = V.EMPRESA AND M.ORDENCOMPRASALIDA = "
            "V.CONSECUTIVO AND T.ORDENCOMPRA = 'S' AND L.PRODUCTO = V.PRODUCTO) RECIBIDO "
            "FROM MOVIMIENTOORDENCOMPRA V WHERE V.EMPRESA = :EMPRESA ORDER BY V.CONSECUTIVO, V.LINEA"),
        "RECIBIDO", "Recibida");
}

} // namespace purchasing
