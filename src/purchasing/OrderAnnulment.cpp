/*
 * Finds a purchase order for the annulment window and zeroes it, either whole or one line at a
 * time. find and lines only read. annul and annulLine each open a db::Transaction, call recheck to
 * lock the header row and repeat find's checks, then run their updates and commit. A db::DbError
 * raised along the way is rethrown as a db::Refusal, and the refusals carry the messages kept in
 * the header's constants.
 */
#include "purchasing/OrderAnnulment.h"

#include "platform/db/DbError.h"
#include "platform/db/Refusal.h"
#include "platform/db/Row.h"
#include "platform/db/Session.h"
#include "platform/numbers/Rounding.h"

#include <optional>

namespace purchasing {

namespace {

// This is shared by every statement on one order and binds empresa first, then consecutivo; the
// leading space lets it be appended straight after a table name.
const QString kOrderWhere = QStringLiteral(" WHERE EMPRESA = ? AND CONSECUTIVO = ?");

// Only a subtotal that was read and equals 0 means annulled; an invalid value does not count as
// annulled.
bool annulled(const QVariant& subtotal) {
    return subtotal.isValid() && subtotal.toDouble() == 0;
}

} // namespace

OrderAnnulment::OrderAnnulment(db::Session& session) : session_(session) {}

AnnulmentOrder OrderAnnulment::find(const QString& empresa, int numero) const {
    // The LEFT JOIN keeps an order whose supplier row is gone, and its supplier name is then
    // empty.
    const auto header = session_.first(
        QStringLiteral("SELECT O.CONSECUTIVO, O.FECHA, O.PROVEEDOR, P.NOMBRE, O.SUBTOTAL FROM ORDENCOMPRA O "
                       "LEFT JOIN PROVEEDORES P ON P.NIT = O.PROVEEDOR "
                       "WHERE O.EMPRESA = ? AND O.CONSECUTIVO = ?"),
        {empresa, numero});
    if (!header) throw db::Refusal(QString::fromLatin1(kNotFound));
    // The refusals come in a fixed order: a missing order first, then an annulled one, and after
    // the lines are read, an order without lines.
    if (annulled(header->at(4))) throw db::Refusal(QString::fromLatin1(kAnnulled));
    AnnulmentOrder order;
    order.empresa = empresa;
    order.consecutivo = numero;
    order.fecha = header->at(1).toDateTime();
    order.proveedor = header->at(2);
    order.nombreProveedor = header->at(3).toString();
    order.lines = lines(empresa, numero);
    if (order.lines.empty()) throw db::Refusal(QString::fromLatin1(kNoLines));
    return order;
}

std::vector<AnnulmentLine> OrderAnnulment::lines(const QString& empresa, int numero) const {
    std::vector<AnnulmentLine> out;
    for (const db::Row& r : session_.all(
             QStringLiteral("SELECT D.LINEA, D.PRODUCTO, P.NOMBRE, D.CANTIDAD, D.PRECIOUNIDAD, D.SUBTOTAL, "
                            "D.UNIDADCOMPRA FROM ORDENCOMPRADETALLE D "
                            "LEFT JOIN PRODUCTOS P ON P.PRODUCTO = D.PRODUCTO "
                            "WHERE D.EMPRESA = ? AND D.CONSECUTIVO = ? ORDER BY D.LINEA"),
             {empresa, numero}))
        out.push_back({r.at(0).toInt(), r.at(1), r.at(2).toString(), r.at(3).toDouble(), r.at(4).toDouble(),
                       r.at(5).toDouble(), r.at(6).toString()});
    return out;
}

void OrderAnnulment::recheck(const QString& empresa, int numero) {
    // The lock keeps another workstation from changing the order between the check and the zeroing.
    std::optional<db::Row> header;
    // Only the locking query is wrapped, so a lock conflict with another workstation, reported as
    // a DbError, reaches the caller as a Refusal.
    try {
        header = session_.first(QStringLiteral("SELECT SUBTOTAL FROM ORDENCOMPRA") + kOrderWhere +
                                    QStringLiteral(" WITH LOCK"),
                                {empresa, numero});
    } catch (const db::DbError& e) {
        throw db::Refusal(e);
    }
    if (!header) throw db::Refusal(QString::fromLatin1(kNotFound));
    if (annulled(header->at(0))) throw db::Refusal(QString::fromLatin1(kAnnulled));
    // FIRST 1 1 only asks whether any line exists, without reading one.
    if (!session_.first(QStringLiteral("SELECT FIRST 1 1 FROM ORDENCOMPRADETALLE") + kOrderWhere,
                        {empresa, numero}))
        throw db::Refusal(QString::fromLatin1(kNoLines));
}

void OrderAnnulment::annul(const QString& empresa, int numero) {
    db::Transaction t(session_);
    // recheck runs inside the transaction so that the row lock it takes lasts until commit.
    recheck(empresa, numero);
    try {
        session_.execute(
            QStringLiteral("UPDATE ORDENCOMPRA SET SUBTOTAL = 0, DESCUENTO = 0, IVA = 0, NETO = 0, "
                           "FLETES = 0, SEGUROS = 0") +
                kOrderWhere,
            {empresa, numero});
        session_.execute(
            QStringLiteral("UPDATE ORDENCOMPRADETALLE SET CANTIDAD = 0, RECIBIDA = 0, "
                           "PRECIOUNIDAD = 0, DESCUENTO = 0, SUBTOTAL = 0, IVA = 0, VALORIVA = 0, "
                           "VALORDESCUENTO = 0") +
                kOrderWhere,
            {empresa, numero});
        // commit is reached only when the check and both updates have succeeded.
        t.commit();
    } catch (const db::DbError& e) {
        throw db::Refusal(e);
    }
}

void OrderAnnulment::annulLine(const QString& empresa, int numero, int linea) {
    db::Transaction t(session_);
    recheck(empresa, numero);
    try {
        const int changed =
            session_.execute(QStringLiteral("UPDATE ORDENCOMPRADETALLE SET CANTIDAD = 0, RECIBIDA = 0, "
                                            "PRECIOUNIDAD = 0, DESCUENTO = 0, SUBTOTAL = 0, IVA = 0, "
                                            "VALORIVA = 0, VALORDESCUENTO = 0") +
                                 kOrderWhere + QStringLiteral(" AND LINEA = ?"),
                             {empresa, numero, linea});
        // No row matched means the order has no line of that number, and nothing has been changed.
        if (changed == 0) throw db::Refusal(QString::fromLatin1(kNoSuchLine));
        // The zeroed line now adds 0 to the sums; recheck has already shown that lines exist. Once
        // every line is zeroed, SUBTOTAL becomes 0 and the order counts as annulled.
        const auto sums = session_.first(
            QStringLiteral("SELECT COALESCE(SUM(SUBTOTAL), 0), COALESCE(SUM(VALORDESCUENTO), 0), "
                           "COALESCE(SUM(VALORIVA), 0) FROM ORDENCOMPRADETALLE") +
                kOrderWhere,
            {empresa, numero});
        const double subtotal = sums->at(0).toDouble();
        const double descuento = sums->at(1).toDouble();
        const double iva = sums->at(2).toDouble();
        // Freight and insurance are 0 now, so NETO is the lines' own total.
        const double neto = numbers::roundHalfEven(subtotal + iva - descuento);
        session_.execute(QStringLiteral("UPDATE ORDENCOMPRA SET SUBTOTAL = ?, DESCUENTO = ?, IVA = ?, "
                                        "FLETES = 0, SEGUROS = 0, NETO = ?") +
                             kOrderWhere,
                         {subtotal, descuento, iva, neto, empresa, numero});
        t.commit();
    } catch (const db::DbError& e) {
        throw db::Refusal(e);
    }
}

} // namespace purchasing
