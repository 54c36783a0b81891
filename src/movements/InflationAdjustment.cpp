#include "movements/InflationAdjustment.h"

#include "movements/StockBalances.h"
#include "platform/db/DbError.h"
#include "platform/db/NextKey.h"
#include "platform/db/Refusal.h"
#include "platform/db/Session.h"
#include "platform/db/Statement.h"
#include "platform/numbers/Format.h"
#include "platform/numbers/Rounding.h"

#include <cmath>
#include <limits>

namespace movements {

namespace {

QDateTime dayStart(const QDate& d) {
    return QDateTime(d, QTime(0, 0));
}

void check(db::Session& s, const InflationRequest& r) {
    if (!(r.porcentaje > 0) || !std::isfinite(r.porcentaje))
        throw db::Refusal(
            QStringLiteral("%1 debe ser un número mayor que 0").arg(InflationAdjustment::kPercentField));
    if (!r.fecha.isValid()) throw db::Refusal(QStringLiteral("Escriba la fecha del ajuste"));
    if (!s.first(QStringLiteral("SELECT EMPRESA FROM EMPRESAS WHERE EMPRESA = ?"), {r.empresa}))
        throw db::Refusal(QStringLiteral("La empresa %1 no existe").arg(r.empresa));
    if (!s.first(QStringLiteral("SELECT DOCUMENTO FROM DOCUMENTOS WHERE DOCUMENTO = ?"), {r.documento}))
        throw db::Refusal(QStringLiteral("El tipo de documento %1 no existe").arg(r.documento));
}

} // namespace

double InflationAdjustment::percentage(const QString& typed) {
    bool ok = false;
    const double p = typed.trimmed().toDouble(&ok);
    if (!ok || !(p > 0) || !std::isfinite(p))
        throw db::Refusal(
            QStringLiteral("%1 debe ser un número mayor que 0: \"%2\"").arg(kPercentField, typed));
    return p;
}

QString InflationAdjustment::againQuestion(const QString& documento, int numero, const QDate& fecha) {
    return QStringLiteral("Ya existe el ajuste %1 %2 del %3. ¿Ajustar de nuevo?")
        .arg(documento)
        .arg(numero)
        .arg(numbers::formatDate(fecha, QStringLiteral("dd/mm/yyyy")));
}

std::optional<int> InflationAdjustment::earlier(db::Session& s, const InflationRequest& r) {
    const QVariant n = s.scalar(
        QStringLiteral("SELECT MAX(M.CONSECUTIVO) FROM MOVIMIENTO M WHERE M.EMPRESA = ? AND M.DOCUMENTO = ? "
                       "AND M.FECHA >= ? AND M.FECHA < ? "
                       "AND EXISTS (SELECT 1 FROM MOVIMIENTODETALLE D WHERE D.EMPRESA = M.EMPRESA "
                       "AND D.DOCUMENTO = M.DOCUMENTO AND D.CONSECUTIVO = M.CONSECUTIVO) "
                       "AND NOT EXISTS (SELECT 1 FROM MOVIMIENTODETALLE D WHERE D.EMPRESA = M.EMPRESA "
                       "AND D.DOCUMENTO = M.DOCUMENTO AND D.CONSECUTIVO = M.CONSECUTIVO "
                       "AND COALESCE(D.CANTIDAD, 0) <> 0)"),
        {r.empresa, r.documento, dayStart(r.fecha.addDays(1)), dayStart(r.fecha.addDays(2))});
    if (!n.isValid() || n.isNull()) return std::nullopt;
    return n.toInt();
}

std::vector<AdjustmentLine> InflationAdjustment::plan(db::Session& s, const InflationRequest& r,
                                                      const std::function<void(const QString&)>& progress) {
    // One read for every marked item: its value at cost in the company at the date, and what earlier
    // adjustments of this type up to the date raised.
    db::Statement st(
        s,
        QStringLiteral("SELECT P.PRODUCTO, P.CODIGO, P.NOMBRE, B.VALOR, A.VALOR AS AJUSTADO FROM PRODUCTOS P "
                       "LEFT JOIN (%1) B ON B.PRODUCTO = P.PRODUCTO "
                       "LEFT JOIN (SELECT D.PRODUCTO, SUM(COALESCE(D.SUBTOTAL, 0)) VALOR FROM MOVIMIENTO M "
                       "JOIN MOVIMIENTODETALLE D ON D.EMPRESA = M.EMPRESA AND D.DOCUMENTO = M.DOCUMENTO "
                       "AND D.CONSECUTIVO = M.CONSECUTIVO WHERE M.EMPRESA = :EMPRESA AND M.DOCUMENTO = "
                       ":DOCUMENTO AND M.FECHA < DATEADD(1 DAY TO CAST(:CORTE AS DATE)) AND D.CANTIDAD = 0 "
                       "GROUP BY D.PRODUCTO) A ON A.PRODUCTO = P.PRODUCTO "
                       "WHERE P.AJUSTAINFLACION = 'S' ORDER BY P.PRODUCTO")
            .arg(StockBalances::balancesAtSql()));
    st.bind(QStringLiteral("EMPRESA"), r.empresa);
    st.bind(QStringLiteral("DOCUMENTO"), r.documento);
    st.bind(QStringLiteral("CORTE"), r.fecha);
    st.bind(QStringLiteral("PRODUCTOI"), std::numeric_limits<int>::min());
    st.bind(QStringLiteral("PRODUCTOF"), std::numeric_limits<int>::max());
    st.execute();
    std::vector<AdjustmentLine> lines;
    while (st.next()) {
        const db::Row& row = st.row();
        const QString codigo = row.text("CODIGO"), nombre = row.text("NOMBRE");
        if (progress) progress(QStringLiteral("Producto[") + codigo + QStringLiteral("]") + nombre);
        const double v = row.number("VALOR") + row.number("AJUSTADO");
        if (!(v > 0)) continue;
        const double a = numbers::roundHalfEven(r.porcentaje * v / 100);
        if (!(a > 0)) continue;
        lines.push_back({int(lines.size()) + 1, row.integer("PRODUCTO"), codigo, nombre, a});
    }
    return lines;
}

InflationResult InflationAdjustment::run(db::Session& s, const InflationRequest& r, const Confirm& confirm,
                                         const std::function<void(const QString&)>& progress) {
    check(s, r);
    InflationResult result;
    result.fecha = r.fecha.addDays(1);
    if (const auto before = earlier(s, r)) {
        if (!confirm || !confirm(againQuestion(r.documento, *before, r.fecha))) {
            result.outcome = InflationResult::Outcome::Declined;
            return result;
        }
    }
    result.lines = plan(s, r, progress);
    if (result.lines.empty()) {
        result.outcome = InflationResult::Outcome::NothingToAdjust;
        return result;
    }
    QString step = QStringLiteral("grabando el encabezado");
    try {
        db::Transaction t(s);
        result.consecutivo = db::insertWithNextKey(
            s, QStringLiteral("SELECT MAX(CONSECUTIVO) FROM MOVIMIENTO WHERE EMPRESA = ? AND DOCUMENTO = ?"),
            {r.empresa, r.documento}, [&](int numero) {
                s.execute(
                    QStringLiteral("INSERT INTO MOVIMIENTO (EMPRESA, DOCUMENTO, CONSECUTIVO, BODEGA, FECHA, "
                                   "STATUS) VALUES (?, ?, ?, 1, ?, 'G')"),
                    {r.empresa, r.documento, numero, dayStart(result.fecha)});
            });
        db::Statement line(
            s,
            QStringLiteral("INSERT INTO MOVIMIENTODETALLE (EMPRESA, DOCUMENTO, CONSECUTIVO, LINEA, PRODUCTO, "
                           "CANTIDAD, PRECIOUNIDAD, SUBTOTAL, UNIDADMOVIMIENTO, UNIDADCOMPRA, DESCUENTO, "
                           "VALORDESCUENTO, IVA, VALORIVA, CENTROCOSTOS, BODEGA) "
                           "SELECT ?, ?, ?, ?, PRODUCTO, 0, ?, ?, UNIDAD, UNIDAD, 0, 0, 0, 0, '', 1 "
                           "FROM PRODUCTOS WHERE PRODUCTO = ?"));
        for (const AdjustmentLine& l : result.lines) {
            step = QStringLiteral("grabando la línea %1 (producto %2)").arg(l.linea).arg(l.producto);
            line.bind({r.empresa, r.documento, result.consecutivo, l.linea, l.valor, l.valor, l.producto});
            if (line.execute() != 1)
                throw db::Refusal(
                    QStringLiteral("El producto %1 ya no existe. No se escribió el ajuste.").arg(l.producto));
        }
        t.commit();
    } catch (const db::DbError& e) {
        throw db::Refusal(QStringLiteral("No se escribió el ajuste: falló %1. No se grabó nada.\n%2")
                              .arg(step, e.userText()));
    }
    result.outcome = InflationResult::Outcome::Written;
    return result;
}

} // namespace movements
