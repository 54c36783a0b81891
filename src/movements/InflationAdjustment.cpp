/*
 * Builds and writes the inflation adjustment. run first validates the request, then asks before
 * repeating an adjustment that earlier finds for the same date, then gets the lines from plan and
 * writes the header and lines in one transaction. Inside, any db::DbError becomes a db::Refusal
 * that names the step that failed. plan gathers three reads into a map of value by item, walks the
 * marked items and keeps those whose rounded adjustment is above 0. percentage and againQuestion
 * serve the window that collects the input.
 */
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
#include <unordered_map>

namespace movements {

namespace {

// Midnight of the day. Every date range here runs from one day start up to, but not including, a
// later one.
QDateTime dayStart(const QDate& d) {
    return QDateTime(d, QTime(0, 0));
}

void check(db::Session& s, const InflationRequest& r) {
    // !(p > 0) also rejects NaN; isfinite rejects infinity.
    if (!(r.porcentaje > 0) || !std::isfinite(r.porcentaje))
        throw db::Refusal(
            QStringLiteral("%1 debe ser un número mayor que 0").arg(InflationAdjustment::kPercentField));
    if (!r.fecha.isValid()) throw db::Refusal(QStringLiteral("Escriba la fecha del ajuste"));
    // The company and the type are checked before anything is read or written.
    if (!s.first(QStringLiteral("SELECT EMPRESA FROM EMPRESAS WHERE EMPRESA = ?"), {r.empresa}))
        throw db::Refusal(QStringLiteral("La empresa %1 no existe").arg(r.empresa));
    if (!s.first(QStringLiteral("SELECT DOCUMENTO FROM DOCUMENTOS WHERE DOCUMENTO = ?"), {r.documento}))
        throw db::Refusal(QStringLiteral("El tipo de documento %1 no existe").arg(r.documento));
}

} // namespace

double InflationAdjustment::percentage(const QString& typed) {
    bool ok = false;
    // "2.5" gives 2.5; "abc", "0" and "-1" throw a refusal that quotes the typed text.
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
    // The window is the day after the date: for 31 December, from 1 January 00:00 up to 2 January
    // 00:00. A header qualifies only if it has at least one line and no line of nonzero quantity.
    // MAX gives the latest such number.
    const QVariant n = s.scalar(
        QStringLiteral("SELECT MAX(M.CONSECUTIVO) FROM MOVIMIENTO M WHERE M.EMPRESA = ? AND M.DOCUMENTO = ? "
                       "AND M.FECHA >= ? AND M.FECHA < ? "
                       "AND EXISTS (SELECT 1 FROM MOVIMIENTODETALLE D WHERE D.EMPRESA = M.EMPRESA "
                       "AND D.DOCUMENTO = M.DOCUMENTO AND D.CONSECUTIVO = M.CONSECUTIVO) "
                       "AND NOT EXISTS (SELECT 1 FROM MOVIMIENTODETALLE D WHERE D.EMPRESA = M.EMPRESA "
                       "AND D.DOCUMENTO = M.DOCUMENTO AND D.CONSECUTIVO = M.CONSECUTIVO "
                       "AND COALESCE(D.CANTIDAD, 0) <> 0)"),
        {r.empresa, r.documento, dayStart(r.fecha.addDays(1)), dayStart(r.fecha.addDays(2))});
    // MAX over no rows is NULL: no earlier adjustment.
    if (!n.isValid() || n.isNull()) return std::nullopt;
    return n.toInt();
}

std::vector<AdjustmentLine> InflationAdjustment::plan(db::Session& s, const InflationRequest& r,
                                                      const std::function<void(const QString&)>& progress) {
    // Three reads, each once for every item: the company's value at cost at the date through the stored
    // periods, what earlier adjustments of this type up to the date raised, and the marked items. Joined
    // in one statement, the engine ran the grouped reads again for every item.
    std::unordered_map<int, double> value;
    {
        db::Statement balances(s, StockBalances::balancesAtSql());
        balances.bind(QStringLiteral("EMPRESA"), r.empresa);
        balances.bind(QStringLiteral("CORTE"), r.fecha);
        // The whole int range of item codes, so no item is left out.
        balances.bind(QStringLiteral("PRODUCTOI"), std::numeric_limits<int>::min());
        balances.bind(QStringLiteral("PRODUCTOF"), std::numeric_limits<int>::max());
        balances.execute();
        // Column 0 is the item and column 2 its value; += adds up every row the statement returns
        // for the same item.
        while (balances.next())
            value[balances.value(0).toInt()] += balances.value(2).toDouble();
    }
    // FECHA before the start of the next day takes in everything up to and including the
    // adjustment date. CANTIDAD = 0 picks the value-only lines earlier adjustments wrote, whose
    // SUBTOTAL is added to the value.
    for (const db::Row& raised : s.all(
             QStringLiteral("SELECT D.PRODUCTO, SUM(COALESCE(D.SUBTOTAL, 0)) FROM MOVIMIENTO M "
                            "JOIN MOVIMIENTODETALLE D ON D.EMPRESA = M.EMPRESA AND D.DOCUMENTO = M.DOCUMENTO "
                            "AND D.CONSECUTIVO = M.CONSECUTIVO WHERE M.EMPRESA = ? AND M.DOCUMENTO = ? "
                            "AND M.FECHA < ? AND D.CANTIDAD = 0 GROUP BY D.PRODUCTO"),
             {r.empresa, r.documento, dayStart(r.fecha.addDays(1))}))
        value[raised.at(0).toInt()] += raised.at(1).toDouble();

    db::Statement items(s, QStringLiteral("SELECT PRODUCTO, CODIGO, NOMBRE, UNIDAD FROM PRODUCTOS "
                                          "WHERE AJUSTAINFLACION = 'S' ORDER BY PRODUCTO"));
    items.execute();
    std::vector<AdjustmentLine> lines;
    while (items.next()) {
        const db::Row& row = items.row();
        const QString codigo = row.text("CODIGO"), nombre = row.text("NOMBRE");
        if (progress) progress(QStringLiteral("Producto[") + codigo + QStringLiteral("]") + nombre);
        const int producto = row.integer("PRODUCTO");
        const auto found = value.find(producto);
        const double v = found == value.end() ? 0 : found->second;
        // An item missing from the map counts as 0 and, like any item whose value is not above 0,
        // gets no line.
        if (!(v > 0)) continue;
        // With 3 percent and a value of 10000 this gives 300 before rounding; a result that rounds
        // to 0 is skipped.
        const double a = numbers::roundHalfEven(r.porcentaje * v / 100);
        if (!(a > 0)) continue;
        // Line numbers count only the lines kept, so they run from 1 without gaps when items are
        // skipped.
        lines.push_back({int(lines.size()) + 1, producto, codigo, nombre, row.text("UNIDAD"), a});
    }
    return lines;
}

InflationResult InflationAdjustment::run(db::Session& s, const InflationRequest& r, const Confirm& confirm,
                                         const std::function<void(const QString&)>& progress) {
    check(s, r);
    InflationResult result;
    result.fecha = r.fecha.addDays(1);
    if (const auto before = earlier(s, r)) {
        // With no confirm callback, the answer counts as no.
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
    // step is set before each write, so the refusal names the last write attempted.
    QString step = QStringLiteral("grabando el encabezado");
    try {
        db::Transaction t(s);
        // The MAX query and the insert are handed to insertWithNextKey, which chooses the number.
        // The header gets warehouse 1, status G and the day-after date, with no third party.
        result.consecutivo = db::insertWithNextKey(
            s, QStringLiteral("SELECT MAX(CONSECUTIVO) FROM MOVIMIENTO WHERE EMPRESA = ? AND DOCUMENTO = ?"),
            {r.empresa, r.documento}, [&](int numero) {
                s.execute(
                    QStringLiteral("INSERT INTO MOVIMIENTO (EMPRESA, DOCUMENTO, CONSECUTIVO, BODEGA, FECHA, "
                                   "STATUS) VALUES (?, ?, ?, 1, ?, 'G')"),
                    {r.empresa, r.documento, numero, dayStart(result.fecha)});
            });
        // Prepared once and rebound for each line. Quantity is 0, price and subtotal are both the
        // value, the item's unit fills both unit columns, and discount, tax and warehouse are
        // fixed.
        db::Statement line(
            s,
            QStringLiteral("INSERT INTO MOVIMIENTODETALLE (EMPRESA, DOCUMENTO, CONSECUTIVO, LINEA, PRODUCTO, "
                           "CANTIDAD, PRECIOUNIDAD, SUBTOTAL, UNIDADMOVIMIENTO, UNIDADCOMPRA, DESCUENTO, "
                           "VALORDESCUENTO, IVA, VALORIVA, CENTROCOSTOS, BODEGA) "
                           "VALUES (?, ?, ?, ?, ?, 0, ?, ?, ?, ?, 0, 0, 0, 0, '', 1)"));
        for (const AdjustmentLine& l : result.lines) {
            step = QStringLiteral("grabando la línea %1 (producto %2)").arg(l.linea).arg(l.producto);
            line.bind({r.empresa, r.documento, result.consecutivo, l.linea, l.producto, l.valor, l.valor,
                       l.unidad, l.unidad});
            line.execute();
        }
        t.commit();
    } catch (const db::DbError& e) {
        throw db::Refusal(QStringLiteral("No se escribió el ajuste: falló %1. No se grabó nada.\n%2")
                              .arg(step, e.userText()));
    }
    // Written is set only after commit() has returned.
    result.outcome = InflationResult::Outcome::Written;
    return result;
}

} // namespace movements
