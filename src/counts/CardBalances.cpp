/*
 * Builds and runs one company's stock read. Dated balances come from StockBalances' period SQL,
 * taken at a far date over every item. The lines of undated headers are added, and the per-item
 * sum is joined to PRODUCTOS. companyBalances binds :EMPRESA, runs that SQL and maps each row to
 * an ItemBalance by column position.
 */
#include "counts/CardBalances.h"

#include "movements/StockBalances.h"
#include "platform/db/Statement.h"

#include <cmath>

namespace counts {

bool isZeroBalance(double saldo) {
    // E.g. 0.1 + 0.2 - 0.3 leaves about 5.6e-17, which counts as zero; 0.000001 does not.
    return std::abs(saldo) < 1e-9;
}

QString companyStockSql() {
    // Current stock: every dated line, through the snapshots up to a day no document reaches, and the
    // lines of headers without a date, which SALDOS counts too. Every item: the range is no choice here.
    const QString dated =
        movements::StockBalances::balancesAtSql(QStringLiteral("CAST('9999-12-30' AS DATE)"))
            .replace(QStringLiteral(":PRODUCTOI"), QStringLiteral("-2147483647"))
            .replace(QStringLiteral(":PRODUCTOF"), QStringLiteral("2147483647"));
    // The item markers become the full int range, so :EMPRESA is the only marker left to bind.
    // Undated lines with a NULL CANTIDAD count as 0, and the PLAN clause fixes the indexes of the
    // undated join.
    return QStringLiteral("SELECT X.PRODUCTO, SUM(X.CANTIDAD) SALDO FROM ("
                          "SELECT A.PRODUCTO, A.CANTIDAD FROM (%1) A "
                          "UNION ALL "
                          "SELECT U.PRODUCTO, COALESCE(U.CANTIDAD, 0) FROM MOVIMIENTO H "
                          "JOIN MOVIMIENTODETALLE U ON U.EMPRESA = H.EMPRESA AND U.DOCUMENTO = H.DOCUMENTO "
                          "AND U.CONSECUTIVO = H.CONSECUTIVO "
                          "WHERE H.EMPRESA = :EMPRESA AND H.FECHA IS NULL "
                          "PLAN JOIN (H INDEX (IX_MOV_FECHA), U INDEX (PK_MOVIMIENTODETALLE))) X "
                          "GROUP BY X.PRODUCTO")
        .arg(dated);
}

QString companyBalancesSql() {
    // The LEFT JOIN keeps balances of items that PRODUCTOS no longer holds. P.PRODUCTO, column 2,
    // is selected only to tell these apart, since it is NULL for them.
    return QStringLiteral(
               "SELECT B.PRODUCTO, B.SALDO, P.PRODUCTO, P.CODIGO, P.NOMBRE, P.REFERENCIA, P.UNIDAD, "
               "P.UNIDADALMACEN, P.VALORUNIDAD, P.VALORPROMEDIO FROM (%1) B "
               "LEFT JOIN PRODUCTOS P ON P.PRODUCTO = B.PRODUCTO ORDER BY B.PRODUCTO")
        .arg(companyStockSql());
}

std::vector<ItemBalance> companyBalances(db::Session& session, const QString& empresa) {
    db::Statement st(session, companyBalancesSql());
    st.bind(QStringLiteral("EMPRESA"), empresa);
    st.execute();
    std::vector<ItemBalance> out;
    while (st.next()) {
        const db::Row& r = st.row();
        ItemBalance b;
        b.producto = r.at(0).toInt();
        b.saldo = r.at(1).toDouble();
        b.itemExists = !r.at(2).isNull();
        b.codigo = r.at(3).toString();
        b.nombre = r.at(4).toString();
        b.referencia = r.at(5).toString();
        b.unidad = r.at(6).toString();
        b.unidadAlmacen = r.at(7).toString();
        b.valorUnidad = r.at(8).toDouble();
        b.valorPromedio = r.at(9).toDouble();
        out.push_back(std::move(b));
    }
    return out;
}

} // namespace counts
