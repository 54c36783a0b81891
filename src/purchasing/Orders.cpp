/*
 * Keeps purchase order headers in ORDENCOMPRA. Each action runs as an OrderActor that actorFor
 * builds from the user and authoriser records. create and saveHeader run checkHeader before
 * writing, then let OrderLines::recomputeTotals rewrite the header's totals from its lines inside
 * the same transaction. A header moved to another requisition is written under that requisition's
 * lock, and its items are then checked against what the requisition holds. Approval, print
 * preparation and delete each run in a transaction of their own, and the read methods feed the
 * window's list, company bar and lookups.
 */
#include "purchasing/Orders.h"

#include "platform/db/NextKey.h"
#include "platform/db/Refusal.h"
#include "platform/db/Session.h"
#include "purchasing/RequisitionLock.h"

namespace purchasing {

namespace {

// Slack for floating sums: with 10 required and the lines summing to 10.000000000001, 10 + 1e-9 is
// still above the sum, so the move is not refused.
constexpr double kTolerance = 1e-9;

// An empty string is stored as NULL rather than as an empty value.
QVariant text(const QString& v) {
    return v.isEmpty() ? QVariant() : QVariant(v);
}

// An invalid date, such as a default-constructed QDate, is stored as NULL.
QVariant date(const QDate& d) {
    return d.isValid() ? QVariant(d) : QVariant();
}

} // namespace

Orders::Orders(db::Session& session) : session_(session) {}

// Both records are read on every call, so a changed user type or authoriser takes effect from the
// next action.
OrderActor Orders::actorFor(int userCode) const {
    const auto authoriser = Authorisers::forUser(session_, userCode);
    const auto user = Authorisers::user(session_, userCode);
    // A missing user, a missing authoriser record, or a type other than "1" or "4" refuses with
    // kNotAuthorised.
    if (!authoriser || !user || (user->type != QLatin1String("1") && user->type != QLatin1String("4")))
        throw db::Refusal(QString::fromUtf8(kNotAuthorised));
    return OrderActor{userCode, user->type, *authoriser};
}

void Orders::requireOrder(const QString& empresa, int numero) const {
    if (!session_.first(
            QStringLiteral("SELECT CONSECUTIVO FROM ORDENCOMPRA WHERE EMPRESA = ? AND CONSECUTIVO = ?"),
            {empresa, numero}))
        throw db::Refusal(QString::fromUtf8(kNotGenerated));
}

// The requisition is checked first, so a header with both a bad requisition and a bad supplier
// reports kNoRequisition; a number of 0 or below is refused without a query.
void Orders::checkHeader(const OrderHeader& h) const {
    if (h.requisicion <= 0 ||
        !session_.first(
            QStringLiteral("SELECT CONSECUTIVO FROM COMITECOMPRAS WHERE EMPRESA = ? AND CONSECUTIVO = ?"),
            {h.empresa, h.requisicion}))
        throw db::Refusal(QString::fromUtf8(kNoRequisition));
    if (!session_.first(QStringLiteral("SELECT NIT FROM PROVEEDORES WHERE NIT = ?"), {h.proveedor}))
        throw db::Refusal(QString::fromUtf8(kBadSupplier));
}

int Orders::create(const OrderActor& actor, const OrderHeader& h, const QDate& fecha) {
    checkHeader(h);
    // The cost centre comes from the requisition, read before the transaction opens; the header's
    // centroCostos field is not used.
    const QVariant centro = session_.scalar(
        QStringLiteral("SELECT CENTROCOSTO FROM COMITECOMPRAS WHERE EMPRESA = ? AND CONSECUTIVO = ?"),
        {h.empresa, h.requisicion});
    const QVariant cedula = actor.authoriser.cedula;
    const QDateTime now = QDateTime::currentDateTime();
    db::Transaction tx(session_);
    // The lambda receives the number db::insertWithNextKey settles on from the company's
    // MAX(CONSECUTIVO) and inserts the row under it, with SUBTOTAL, DESCUENTO, IVA and NETO
    // starting at 0.
    const int numero = db::insertWithNextKey(
        session_, QStringLiteral("SELECT MAX(CONSECUTIVO) FROM ORDENCOMPRA WHERE EMPRESA = ?"), {h.empresa},
        [&](int n) {
            // The role picks the stamp: level 1 fills CEDULAELABORA, level 4 fills CEDULAAPRUEBA,
            // and any other level leaves both NULL; FECHAELABORA is always the moment of the call.
            session_.execute(
                QStringLiteral("INSERT INTO ORDENCOMPRA (EMPRESA, CONSECUTIVO, PROVEEDOR, FECHA, VENDEDOR, "
                               "SOLICITADOPOR, OBESERVACIONES, FECHAENTREGA, SUBTOTAL, DESCUENTO, IVA, "
                               "FLETES, SEGUROS, NETO, REQUISICION, CENTROCOSTOS, CEDULAELABORA, "
                               "FECHAELABORA, CEDULAAPRUEBA, CCP) "
                               "VALUES (?, ?, ?, ?, ?, ?, ?, ?, 0, 0, 0, ?, ?, 0, ?, ?, ?, ?, ?, ?)"),
                {h.empresa, n, h.proveedor, date(fecha), text(h.vendedor), text(h.solicitadoPor),
                 text(h.observaciones), date(h.fechaEntrega), h.fletes, h.seguros, h.requisicion, centro,
                 actor.nivel() == 1 ? cedula : QVariant(), now, actor.nivel() == 4 ? cedula : QVariant(),
                 h.ccp});
        });
    // Runs before commit, so the new header is stored with its totals; with no lines, FLETES 100
    // and SEGUROS 50, NETO becomes 150 by the OrderLines::neto formula.
    OrderLines(session_).recomputeTotals(h.empresa, numero);
    tx.commit();
    return numero;
}

void Orders::saveHeader(const OrderActor& actor, const OrderHeader& h) {
    // The stored header is read first so its requisition can be compared with the typed one.
    const auto before = header(h.empresa, h.consecutivo);
    if (!before) throw db::Refusal(QString::fromUtf8(kNotGenerated));
    checkHeader(h);
    // Writes the typed fields, the role's stamp and the totals; CENTROCOSTOS comes by subquery
    // from the typed requisition, so changing the requisition also changes the cost centre.
    auto write = [&] {
        session_.execute(
            QStringLiteral(
                "UPDATE ORDENCOMPRA SET PROVEEDOR = ?, FECHA = ?, VENDEDOR = ?, SOLICITADOPOR = ?, "
                "OBESERVACIONES = ?, FECHAENTREGA = ?, FLETES = ?, SEGUROS = ?, REQUISICION = ?, "
                "CENTROCOSTOS = (SELECT CENTROCOSTO FROM COMITECOMPRAS "
                "WHERE EMPRESA = ? AND CONSECUTIVO = ?), CCP = ? "
                "WHERE EMPRESA = ? AND CONSECUTIVO = ?"),
            {h.proveedor, date(h.fecha), text(h.vendedor), text(h.solicitadoPor), text(h.observaciones),
             date(h.fechaEntrega), h.fletes, h.seguros, h.requisicion, h.empresa, h.requisicion, h.ccp,
             h.empresa, h.consecutivo});
        // Only the role's own stamp column changes; the other stamp and both stamp dates keep
        // their values.
        if (actor.nivel() == 1)
            session_.execute(QStringLiteral("UPDATE ORDENCOMPRA SET CEDULAELABORA = ? "
                                            "WHERE EMPRESA = ? AND CONSECUTIVO = ?"),
                             {actor.authoriser.cedula, h.empresa, h.consecutivo});
        else if (actor.nivel() == 4)
            session_.execute(QStringLiteral("UPDATE ORDENCOMPRA SET CEDULAAPRUEBA = ? "
                                            "WHERE EMPRESA = ? AND CONSECUTIVO = ?"),
                             {actor.authoriser.cedula, h.empresa, h.consecutivo});
        OrderLines(session_).recomputeTotals(h.empresa, h.consecutivo);
    };
    // When the requisition is unchanged, the lines are already counted against it, so the write
    // runs without the lock and without the item check.
    if (before->requisicion == h.requisicion) {
        db::Transaction tx(session_);
        write();
        tx.commit();
        return;
    }
    // Moved to another requisition: its lines now count against that one, checked under its lock.
    lockedOnRequisition(session_, h.empresa, h.requisicion, [&] {
        // The write comes first, so alreadyOrdered, counting every order of the requisition with
        // orden and linea left at 0, already includes this order's lines.
        write();
        OrderLines lines(session_);
        for (const db::Row& r :
             session_.all(QStringLiteral("SELECT DISTINCT PRODUCTO FROM ORDENCOMPRADETALLE "
                                         "WHERE EMPRESA = ? AND CONSECUTIVO = ? AND PRODUCTO IS NOT NULL"),
                          {h.empresa, h.consecutivo})) {
            const int producto = r.at(0).toInt();
            // Example: the requisition asks for 10 of an item, other orders hold 6 and this order
            // holds 5; 10 + 1e-9 is below 11, so the move is refused with kExceeds.
            if (lines.required(h.empresa, h.requisicion, producto) + kTolerance <
                lines.alreadyOrdered(h.empresa, h.requisicion, producto))
                throw db::Refusal(QString::fromUtf8(OrderLines::kExceeds));
        }
    });
}

void Orders::approve(const OrderActor& actor, const QString& empresa, int numero) {
    // Only role 4 may approve, and this check comes before any transaction opens.
    if (actor.nivel() != 4) throw db::Refusal(QString::fromUtf8(kCannotApprove));
    db::Transaction tx(session_);
    // Zero rows changed means there is no such order, which is refused before commit.
    if (session_.execute(QStringLiteral("UPDATE ORDENCOMPRA SET CEDULAAPRUEBA = ?, FECHAAPRUEBA = ? "
                                        "WHERE EMPRESA = ? AND CONSECUTIVO = ?"),
                         {actor.authoriser.cedula, QDateTime::currentDateTime(), empresa, numero}) == 0)
        throw db::Refusal(QString::fromUtf8(kNotGenerated));
    // STATUS 'C' is set by a second statement in the same transaction as the stamp.
    session_.execute(
        QStringLiteral("UPDATE ORDENCOMPRA SET STATUS = 'C' WHERE EMPRESA = ? AND CONSECUTIVO = ?"),
        {empresa, numero});
    tx.commit();
}

void Orders::checkPrint(const OrderActor& actor, const QString& empresa, int numero) const {
    // Permission is checked before existence, so a user without IMPRIMIR gets kMayNotPrint even
    // for a missing order.
    if (!actor.authoriser.mayPrint) throw db::Refusal(QString::fromUtf8(kMayNotPrint));
    requireOrder(empresa, numero);
}

void Orders::preparePrint(const OrderActor& actor, const QString& empresa, int numero) {
    checkPrint(actor, empresa, numero);
    db::Transaction tx(session_);
    OrderLines(session_).recomputeTotals(empresa, numero);
    // CSCORDEN takes the company's highest order number, not the printed one: printing order 5
    // while order 9 exists sets it to 9.
    session_.execute(QStringLiteral("UPDATE EMPRESAS SET CSCORDEN = "
                                    "(SELECT MAX(CONSECUTIVO) FROM ORDENCOMPRA WHERE EMPRESA = ?) "
                                    "WHERE EMPRESA = ?"),
                     {empresa, empresa});
    tx.commit();
}

void Orders::remove(const QString& empresa, int numero) {
    db::Transaction tx(session_);
    // The lines are deleted first; when the header delete changes no row, the refusal is thrown
    // before commit.
    session_.execute(QStringLiteral("DELETE FROM ORDENCOMPRADETALLE WHERE EMPRESA = ? AND CONSECUTIVO = ?"),
                     {empresa, numero});
    if (session_.execute(QStringLiteral("DELETE FROM ORDENCOMPRA WHERE EMPRESA = ? AND CONSECUTIVO = ?"),
                         {empresa, numero}) == 0)
        throw db::Refusal(QString::fromUtf8(kNotGenerated));
    tx.commit();
}

// Reads the whole row; the totals take FLETES and SEGUROS from the same columns as the header's
// own fields.
std::optional<OrderHeader> Orders::header(const QString& empresa, int numero) const {
    const auto r = session_.first(
        QStringLiteral("SELECT * FROM ORDENCOMPRA WHERE EMPRESA = ? AND CONSECUTIVO = ?"), {empresa, numero});
    if (!r) return std::nullopt;
    OrderHeader h;
    h.empresa = r->text(QStringLiteral("EMPRESA"));
    h.consecutivo = r->integer(QStringLiteral("CONSECUTIVO"));
    h.proveedor = r->number(QStringLiteral("PROVEEDOR"));
    h.fecha = (*r)[QStringLiteral("FECHA")].toDate();
    h.vendedor = r->text(QStringLiteral("VENDEDOR"));
    h.solicitadoPor = r->text(QStringLiteral("SOLICITADOPOR"));
    h.observaciones = r->text(QStringLiteral("OBESERVACIONES"));
    h.status = r->text(QStringLiteral("STATUS"));
    h.fechaEntrega = (*r)[QStringLiteral("FECHAENTREGA")].toDate();
    h.requisicion = r->integer(QStringLiteral("REQUISICION"));
    h.centroCostos = r->text(QStringLiteral("CENTROCOSTOS"));
    h.ccp = (*r)[QStringLiteral("CCP")];
    h.fletes = r->number(QStringLiteral("FLETES"));
    h.seguros = r->number(QStringLiteral("SEGUROS"));
    h.totals = {r->number(QStringLiteral("SUBTOTAL")),
                r->number(QStringLiteral("DESCUENTO")),
                r->number(QStringLiteral("IVA")),
                h.fletes,
                h.seguros,
                r->number(QStringLiteral("NETO"))};
    h.cedulaElabora = (*r)[QStringLiteral("CEDULAELABORA")];
    h.fechaElabora = (*r)[QStringLiteral("FECHAELABORA")];
    h.cedulaAprueba = (*r)[QStringLiteral("CEDULAAPRUEBA")];
    h.fechaAprueba = (*r)[QStringLiteral("FECHAAPRUEBA")];
    return h;
}

std::vector<OrderSummary> Orders::list(const QString& empresa) const {
    std::vector<OrderSummary> out;
    // The LEFT JOIN keeps orders whose supplier is missing; their supplier name comes back empty.
    for (const db::Row& r : session_.all(
             QStringLiteral("SELECT O.CONSECUTIVO, O.PROVEEDOR, P.NOMBRE, O.FECHA FROM ORDENCOMPRA O "
                            "LEFT JOIN PROVEEDORES P ON P.NIT = O.PROVEEDOR "
                            "WHERE O.EMPRESA = ? ORDER BY O.CONSECUTIVO"),
             {empresa}))
        out.push_back({r.at(0).toInt(), r.at(1).toDouble(), r.at(2).toString(), r.at(3).toDate()});
    return out;
}

std::vector<std::pair<QString, QString>> Orders::companies() const {
    std::vector<std::pair<QString, QString>> out;
    for (const db::Row& r :
         session_.all(QStringLiteral("SELECT EMPRESA, NOMBRE FROM EMPRESAS ORDER BY EMPRESA")))
        out.emplace_back(r.at(0).toString(), r.at(1).toString());
    return out;
}

std::optional<QString> Orders::supplierName(double nit) const {
    const auto r = session_.first(QStringLiteral("SELECT NOMBRE FROM PROVEEDORES WHERE NIT = ?"), {nit});
    if (!r) return std::nullopt;
    return r->at(0).toString();
}

bool Orders::requisitionExists(const QString& empresa, int requisicion) const {
    return session_
        .first(QStringLiteral("SELECT CONSECUTIVO FROM COMITECOMPRAS WHERE EMPRESA = ? AND CONSECUTIVO = ?"),
               {empresa, requisicion})
        .has_value();
}

// Surrounding spaces are dropped, so " 12 " finds order 12; text that is not a whole number gets
// the same kNotGenerated as a number with no order.
int Orders::find(const QString& empresa, const QString& typed) const {
    bool ok = false;
    const int numero = typed.trimmed().toInt(&ok);
    if (!ok) throw db::Refusal(QString::fromUtf8(kNotGenerated));
    requireOrder(empresa, numero);
    return numero;
}

} // namespace purchasing
