/*
 * Serves the item catalogue for one company and one day. It builds pages of items with their stock
 * figures, lists the suppliers that sold an item in the last 360 days, lists an item's warehouse
 * movements, and keeps the pending-order marks stored on PRODUCTOS. The session, company and date
 * are fixed at construction, and every query that filters by company or day uses them. Paging is
 * keyed on item number: each page holds items numbered above after, up to count of them. Order
 * marks are written one item at a time and cleared all together.
 */
#include "master/Catalogue.h"

#include "platform/db/Session.h"
#include "platform/db/Statement.h"
#include "platform/numbers/Format.h"

#include <QDateTime>
#include <map>

namespace master {

// The order matches labels() one to one (16 entries each), so the two must change together.
QVariantList CatalogueRow::values() const {
    return {producto,    descripcion,    unidadCompra, unidadVenta, minimo, maximo, iva,       costo,
            valorSinIva, valorMostrador, valorEmpresa, ventasHoy,   saldo,  pedir,  solicitar, solicitarA};
}

Catalogue::Catalogue(db::Session& session, QString empresa, QDate today)
    : session_(session), empresa_(std::move(empresa)), today_(today) {}

QStringList Catalogue::labels() {
    return {
        QStringLiteral("Producto"),        QStringLiteral("Descripcion"),   QStringLiteral("Unidad Compra"),
        QStringLiteral("Unidad Venta"),    QStringLiteral("Minimo"),        QStringLiteral("Maximo"),
        QStringLiteral("% Iva"),           QStringLiteral("Costo"),         QStringLiteral("Valor Sin Iva"),
        QStringLiteral("Valor Mostrador"), QStringLiteral("Valor Empresa"), QStringLiteral("Ventas Hoy"),
        QStringLiteral("Saldo"),           QStringLiteral("Pedir"),         QStringLiteral("A Pedir"),
        QStringLiteral("Comprar A:")};
}

// Text is returned only when the minimum exceeds the balance. Because of !(a > b), a NaN also
// gives empty. The amount is the refill up to the maximum: minimo 10, maximo 50, saldo 4 asks for
// 50 - 4 = 46, formatted with the mask.
QString Catalogue::pedir(double minimo, double maximo, double saldo) {
    if (!(minimo > saldo)) return {};
    return QStringLiteral("Pedir (") + numbers::formatMask(maximo - saldo, QStringLiteral("###,###.00")) +
           QLatin1Char(')');
}

// Returns the lowest company code in EMPRESA order, trimmed.
QString Catalogue::firstCompany(db::Session& session) {
    return session.scalar(QStringLiteral("SELECT FIRST 1 EMPRESA FROM EMPRESAS ORDER BY EMPRESA"))
        .toString()
        .trimmed();
}

std::vector<std::pair<QString, QString>> Catalogue::companies(db::Session& session) {
    std::vector<std::pair<QString, QString>> out;
    for (const db::Row& r :
         session.all(QStringLiteral("SELECT EMPRESA, NOMBRE FROM EMPRESAS ORDER BY EMPRESA")))
        out.emplace_back(r.at(0).toString().trimmed(), r.at(1).toString().trimmed());
    return out;
}

std::vector<CatalogueRow> Catalogue::page(const CatalogueSearch& search, qint64 after, int count) {
    QString where = QStringLiteral("WHERE P.PRODUCTO > ?");
    // FIRST ? comes before the WHERE placeholders in the SQL, so count must be bound first and
    // after second. The optional filters then add their values in the order their ? appear.
    db::Params params{qint64(count), after};
    if (!search.nameStart.isEmpty()) {
        where += QStringLiteral(" AND P.NOMBRE STARTING WITH ?");
        params.add(search.nameStart);
    }
    // Combined with after, a product filter returns that item only when its number is greater than
    // after.
    if (search.product) {
        where += QStringLiteral(" AND P.PRODUCTO = ?");
        params.add(*search.product);
    }
    std::vector<CatalogueRow> rows;
    db::Statement items(session_,
                        QStringLiteral("SELECT FIRST ? P.PRODUCTO, P.NOMBRE, P.UNIDAD, P.UNIDADS, "
                                       "P.CANTIDADMINIMA, P.CANTIDADMAXIMA, P.VALORIVA, P.PRECIOCOMPRA, "
                                       "P.VALORUNIDAD, P.VALORUNIDADM, P.VALORUNIDADE, P.SOLICITAR, "
                                       "P.SOLICITARAQUIEN FROM PRODUCTOS P ") +
                            where + QStringLiteral(" ORDER BY P.PRODUCTO"));
    items.bind(params);
    items.execute();
    while (items.next()) {
        const db::Row& r = items.row();
        CatalogueRow row;
        row.producto = r.at(0).toLongLong();
        row.descripcion = r.at(1).toString().trimmed();
        row.unidadCompra = r.at(2).toString().trimmed();
        row.unidadVenta = r.at(3).toString().trimmed();
        row.minimo = r.at(4).toDouble();
        row.maximo = r.at(5).toDouble();
        row.iva = r.at(6).toDouble();
        row.costo = r.at(7).toDouble();
        row.valorSinIva = r.at(8).toDouble();
        row.valorMostrador = r.at(9).toDouble();
        row.valorEmpresa = r.at(10).toDouble();
        row.solicitar = r.at(11);
        row.solicitarA = r.at(12);
        rows.push_back(std::move(row));
    }
    // An empty page skips the sums read, which needs a first and a last item number.
    if (rows.empty()) return rows;
    // The page's balances and today's sales in one read over its range of item numbers.
    std::map<qint64, std::pair<double, double>> figures;
    db::Statement sums(
        session_,
        QStringLiteral(
            "SELECT D.PRODUCTO, SUM(D.CANTIDAD), CAST(0 AS DOUBLE PRECISION) FROM MOVIMIENTODETALLE D "
            "WHERE D.PRODUCTO >= ? AND D.PRODUCTO <= ? AND D.EMPRESA = ? GROUP BY D.PRODUCTO "
            "UNION ALL "
            "SELECT PD.PRODUCTO, CAST(0 AS DOUBLE PRECISION), SUM(PD.CANTIDADRECIBIDA) "
            "FROM POSMOVIMIENTO PM JOIN POSMOVIMIENTODETALLE PD ON PD.EMPRESA = PM.EMPRESA "
            "AND PD.DOCUMENTO = PM.DOCUMENTO AND PD.CONSECUTIVO = PM.CONSECUTIVO "
            "WHERE PM.EMPRESA = ? AND PM.FECHA >= ? AND PM.FECHA < ? "
            "AND PD.PRODUCTO >= ? AND PD.PRODUCTO <= ? GROUP BY PD.PRODUCTO"));
    // The range runs from the page's first item to its last. Items in between that the filters
    // excluded are summed too but never looked up.
    const qint64 first = rows.front().producto, last = rows.back().producto;
    // Eight values in placeholder order: range and company for the movement half, then company,
    // today's midnight to tomorrow's midnight (end exclusive), and the range again for the POS
    // half.
    sums.bind(db::Params{first, last, empresa_, empresa_, QDateTime(today_, QTime(0, 0)),
                         QDateTime(today_.addDays(1), QTime(0, 0)), first, last});
    sums.execute();
    // Each half of the UNION ALL fills one side of the pair and leaves zero in the other, so
    // adding every row for an item merges them. For example, movements summing 30 and POS received
    // 8 give (30, 8).
    while (sums.next()) {
        auto& f = figures[sums.value(0).toLongLong()];
        f.first += sums.value(1).toDouble();
        f.second += sums.value(2).toDouble();
    }
    for (CatalogueRow& row : rows) {
        const auto it = figures.find(row.producto);
        // Items with no rows get 0 for both figures. With (30, 8), ventasHoy is 8 and saldo is 30
        // - 8 = 22, and the order text is then worked out from that saldo.
        const double balance = it == figures.end() ? 0 : it->second.first;
        row.ventasHoy = it == figures.end() ? 0 : it->second.second;
        row.saldo = balance - row.ventasHoy;
        row.pedir = pedir(row.minimo, row.maximo, row.saldo);
    }
    return rows;
}

std::vector<PurchaseRow> Catalogue::lastPurchases(qint64 producto) {
    std::vector<PurchaseRow> out;
    // DISTINCT folds repeated purchases with the same price, VAT and supplier into one row. Only
    // lines with a positive quantity count.
    db::Statement st(
        session_,
        QStringLiteral("SELECT DISTINCT D.PRODUCTO, P.NOMBRE, D.IVA, D.PRECIOUNIDAD, V.NIT, V.NOMBRE, "
                       "V.DIRECCION, V.TELEFONO FROM MOVIMIENTO M JOIN MOVIMIENTODETALLE D "
                       "ON D.EMPRESA = M.EMPRESA AND D.DOCUMENTO = M.DOCUMENTO "
                       "AND D.CONSECUTIVO = M.CONSECUTIVO "
                       "JOIN PROVEEDORES V ON V.NIT = M.CLIENTE "
                       "LEFT JOIN PRODUCTOS P ON P.PRODUCTO = D.PRODUCTO "
                       "WHERE D.PRODUCTO = ? AND M.EMPRESA = ? AND M.FECHA >= ? AND M.FECHA < ? "
                       "AND D.CANTIDAD > 0"));
    // The window runs from midnight 360 days before today up to tomorrow's midnight, end
    // exclusive, so all of today is included.
    st.bind(db::Params{producto, empresa_, QDateTime(today_.addDays(-360), QTime(0, 0)),
                       QDateTime(today_.addDays(1), QTime(0, 0))});
    st.execute();
    while (st.next()) {
        const db::Row& r = st.row();
        out.push_back({r.at(0).toLongLong(), r.at(1).toString().trimmed(), r.at(2).toDouble(),
                       r.at(3).toDouble(), r.at(4).toDouble(), r.at(5).toString().trimmed(),
                       r.at(6).toString().trimmed(), r.at(7).toString().trimmed()});
    }
    return out;
}

std::vector<KardexLine> Catalogue::kardex(qint64 producto) {
    std::vector<KardexLine> out;
    // Zero-quantity lines are left out. Ordering by date, then document, consecutive and line,
    // gives the movements in sequence.
    db::Statement st(session_,
                     QStringLiteral("SELECT DOCUMENTO, CONSECUTIVO, FECHA, LINEA, CANTIDAD, SUBTOTAL "
                                    "FROM MOVIMIENTOGENERALBODEGA WHERE PRODUCTO = ? AND EMPRESA = ? "
                                    "AND CANTIDAD <> 0 ORDER BY FECHA, DOCUMENTO, CONSECUTIVO, LINEA"));
    st.bind(db::Params{producto, empresa_});
    st.execute();
    while (st.next()) {
        const db::Row& r = st.row();
        out.push_back({r.at(0).toString().trimmed(), r.at(1).toLongLong(), r.at(2).toDateTime(),
                       r.at(3).toInt(), r.at(4).toDouble(), r.at(5).toDouble()});
    }
    return out;
}

void Catalogue::setSupplier(qint64 producto, double nit) {
    // The changed-row count is discarded, so an unknown item number changes nothing and raises
    // nothing here.
    session_.execute(QStringLiteral("UPDATE PRODUCTOS SET SOLICITARAQUIEN = ? WHERE PRODUCTO = ?"),
                     {nit, producto});
}

void Catalogue::setQuantity(qint64 producto, const QVariant& quantity) {
    // quantity is a QVariant so a null one can be bound, which removes this item's quantity mark
    // alone.
    session_.execute(QStringLiteral("UPDATE PRODUCTOS SET SOLICITAR = ? WHERE PRODUCTO = ?"),
                     {quantity, producto});
}

int Catalogue::pendingOrders() {
    // Uses the same condition as clearOrders, so the number shown is the number of items
    // clearOrders will reset.
    return session_
        .scalar(QStringLiteral(
            "SELECT COUNT(*) FROM PRODUCTOS WHERE SOLICITAR IS NOT NULL OR SOLICITARAQUIEN IS NOT NULL"))
        .toInt();
}

void Catalogue::clearOrders() {
    session_.execute(QStringLiteral("UPDATE PRODUCTOS SET SOLICITARAQUIEN = NULL, SOLICITAR = NULL "
                                    "WHERE SOLICITAR IS NOT NULL OR SOLICITARAQUIEN IS NOT NULL"));
}

QString Catalogue::pendingText(int count) {
    // Only exactly 1 takes the singular; 0 gives "0 productos con pedido".
    return count == 1 ? QStringLiteral("1 producto con pedido")
                      : QStringLiteral("%1 productos con pedido").arg(count);
}

} // namespace master
