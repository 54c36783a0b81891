/*
 * Completes a MOVIMIENTO header once its lines are done: it reads and stores the editable header
 * fields, works out and stores the withholding, settles the purchase order the document receives,
 * closes the document and gathers what the posting to accounting needs. Every statement names one
 * header by EMPRESA, DOCUMENTO and CONSECUTIVO. It does this by appending kWhere and adding
 * keyOf's three values in the same order. In updates, the SET values come first in the parameters
 * and the key follows.
 */
#include "movements/DocumentCompletion.h"

#include "platform/db/Refusal.h"
#include "platform/db/Row.h"
#include "platform/db/Session.h"
#include "platform/numbers/Format.h"
#include "platform/numbers/Rounding.h"
#include "purchasing/PurchaseOrders.h"

#include <cmath>
#include <stdexcept>
#include <utility>
#include <vector>

namespace movements {

namespace {

db::Params keyOf(const HeaderKey& k) {
    return {k.empresa, k.documento, k.consecutivo};
}

const QString kWhere = QStringLiteral(" WHERE EMPRESA = ? AND DOCUMENTO = ? AND CONSECUTIVO = ?");

} // namespace

double DocumentCompletion::defaultRetentionPercent(db::Session& s, const HeaderKey& k) {
    const QVariant selfWithholding = s.scalar(
        QStringLiteral("SELECT P.AUTERRETENEDOR FROM MOVIMIENTO M JOIN PROVEEDORES P ON P.NIT = M.CLIENTE "
                       "WHERE M.EMPRESA = ? AND M.DOCUMENTO = ? AND M.CONSECUTIVO = ?"),
        keyOf(k));
    return selfWithholding.toString() == QStringLiteral("S") ? kSelfWithholdingPercent : 0.0;
}

HeaderFields DocumentCompletion::headerFields(db::Session& s, const HeaderKey& k) {
    const auto r = s.first(QStringLiteral("SELECT DESPACHARA, PLAZO, FLETE, RETENCION, RETEICA, RETEIVA, "
                                          "OBSERVACIONES FROM MOVIMIENTO") +
                               kWhere,
                           keyOf(k));
    // A missing header gives an all-empty set of fields.
    if (!r) return {};
    const auto number = [](const QVariant& v) {
        return v.isNull() ? QString() : numbers::formatValue(v, QStringLiteral("###,###.00"));
    };
    return {r->at(0).toString().trimmed(),
            r->at(1).isNull() ? QString() : QString::number(r->at(1).toInt()),
            number(r->at(2)),
            number(r->at(3)),
            number(r->at(4)),
            number(r->at(5)),
            r->at(6).toString()};
}

void DocumentCompletion::saveHeaderFields(db::Session& s, const HeaderKey& k, const HeaderFields& f) {
    // caption: the field and its verb, "La dirección no puede".
    const auto text = [](const QString& typed, int width, const QString& caption) -> QVariant {
        const QString t = typed.trimmed();
        if (t.size() > width)
            throw db::Refusal(QStringLiteral("%1 tener más de %2 caracteres").arg(caption).arg(width),
                              db::Refusal::Severity::Warning);
        return t.isEmpty() ? QVariant() : QVariant(t);
    };
    const auto number = [](const QString& typed, const QString& caption) -> QVariant {
        if (typed.trimmed().isEmpty()) return {};
        const auto value = numbers::parseNumber(typed);
        if (!value || !std::isfinite(*value))
            throw db::Refusal(QStringLiteral("%1 \"%2\" no es un número").arg(caption, typed.trimmed()),
                              db::Refusal::Severity::Warning);
        return *value;
    };
    QVariant plazo;
    if (!f.plazo.trimmed().isEmpty()) {
        bool ok = false;
        const int days = f.plazo.trimmed().toInt(&ok);
        // "30" passes, while "-1" and "30.5" are refused; an empty term stores NULL.
        if (!ok || days < 0)
            throw db::Refusal(QStringLiteral("El plazo debe ser un número entero de días"),
                              db::Refusal::Severity::Warning);
        plazo = days;
    }
    // Every field is checked while the parameters are built, before the UPDATE runs. A refusal of
    // any field therefore leaves the header as it was.
    db::Params p{text(f.despachara, 60, QStringLiteral("La dirección de despacho no puede")),
                 plazo,
                 number(f.flete, QStringLiteral("El flete")),
                 number(f.retencion, QStringLiteral("La retención")),
                 number(f.reteica, QStringLiteral("La retención de ICA")),
                 number(f.reteiva, QStringLiteral("La retención de IVA")),
                 text(f.observaciones, 160, QStringLiteral("Las observaciones no pueden"))};
    p.add(k.empresa).add(k.documento).add(k.consecutivo);
    s.execute(QStringLiteral("UPDATE MOVIMIENTO SET DESPACHARA = ?, PLAZO = ?, FLETE = ?, RETENCION = ?, "
                             "RETEICA = ?, RETEIVA = ?, OBSERVACIONES = ?") +
                  kWhere,
              p);
}

double DocumentCompletion::readPercent(const QString& typed) {
    return numbers::parseNumber(typed).value_or(0.0);
}

double DocumentCompletion::retention(double subtotal, double discount, double percent) {
    // A percentage of 0 or less gives 0, so readPercent's 0 for unreadable text stores no
    // withholding. For example, a subtotal of 1000, a discount of 100 and 3% give 27.
    if (percent <= 0) return 0;
    return numbers::roundHalfEven((subtotal - discount) * percent / 100);
}

void DocumentCompletion::applyRetention(db::Session& s, const HeaderKey& k, double percent) {
    const auto totals =
        s.first(QStringLiteral("SELECT SUBTOTAL, DESCUENTO FROM MOVIMIENTO") + kWhere, keyOf(k));
    // A header that is not found is left untouched, and no error is raised.
    if (!totals) return;
    const double value = retention(totals->at(0).toDouble(), totals->at(1).toDouble(), percent);
    db::Params params{value};
    params.add(k.empresa).add(k.documento).add(k.consecutivo);
    s.execute(QStringLiteral("UPDATE MOVIMIENTO SET RETENCION = ?") + kWhere, params);
}

void DocumentCompletion::finishOrderReceipt(db::Session& s, const HeaderKey& k, const DocumentType& type) {
    const QVariant order =
        s.scalar(QStringLiteral("SELECT ORDENCOMPRASALIDA FROM MOVIMIENTO") + kWhere, keyOf(k));
    // A header without a positive order number returns before any transaction is opened, so
    // nothing is changed.
    if (order.isNull() || !order.isValid() || order.toInt() <= 0) return;
    db::Transaction t(s);
    if (type.purchaseOrder) {
        // The received quantity of each item of this document, over every document that receives the
        // order (NULL for an item none of them received a quantity of).
        std::vector<std::pair<int, QVariant>> received;
        // The first two parameters feed the subquery of received quantities (company and order).
        // The three key values that follow feed kWhere in the derived table of this document's
        // distinct products.
        db::Params params{k.empresa, order};
        params.add(k.empresa).add(k.documento).add(k.consecutivo);
        for (const db::Row& r :
             s.all(QStringLiteral(
                       "SELECT D.PRODUCTO, (SELECT SUM(A.CANTIDADRECIBIDA) FROM MOVIMIENTOACTUALIZAR A"
                       "   WHERE A.EMPRESA = ? AND A.PRODUCTO = D.PRODUCTO AND A.ORDENCOMPRA = ?) "
                       "FROM (SELECT DISTINCT PRODUCTO FROM MOVIMIENTODETALLE") +
                       kWhere + QStringLiteral(") D"),
                   params))
            if (r.at(0).isValid()) received.emplace_back(r.at(0).toInt(), r.at(1));
        purchasing::PurchaseOrders::setReceived(s, k.empresa, order.toInt(), received);
        s.execute(QStringLiteral("UPDATE MOVIMIENTO SET STATUS = 'A'") + kWhere, keyOf(k));
    }
    // The order is closed for every type of document that reaches this point, whether or not it is
    // a purchase-order type. All the updates are committed together only here.
    purchasing::PurchaseOrders::close(s, k.empresa, order.toInt());
    t.commit();
}

void DocumentCompletion::close(db::Session& s, const HeaderKey& k) {
    s.execute(QStringLiteral("UPDATE MOVIMIENTO SET STATUS = 'C'") + kWhere, keyOf(k));
}

bool DocumentCompletion::postsToAccounting(const DocumentType& type) {
    return type.posting != Posting::None;
}

PostingRequest DocumentCompletion::postingRequest(db::Session& s, const HeaderKey& k, bool costOfSales) {
    PostingRequest r{.document = k, .costOfSales = costOfSales};
    // A header that is not found gives a null date.
    r.fecha = s.scalar(QStringLiteral("SELECT FECHA FROM MOVIMIENTO") + kWhere, keyOf(k)).toDateTime();
    if (const auto company = s.first(
            QStringLiteral("SELECT CUENTARETENCIONV, CUENTARETENCIONC FROM EMPRESAS WHERE EMPRESA = ?"),
            {k.empresa})) {
        r.cuentaRetencionV = company->at(0).toString();
        r.cuentaRetencionC = company->at(1).toString();
    }
    return r;
}

} // namespace movements
