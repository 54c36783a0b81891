/*
 * Writes a count's inventory adjustment as two movement documents, one for surpluses and one for
 * shortages. byCards and byScans both check the request in validate and open a transaction. They
 * refuse a count already adjusted and gather unsigned lines, split by the sign of each difference.
 * Both documents are then written through writeDocument, and the adjustment is recorded before the
 * commit. writeDocument numbers each header through db::insertWithNextKey and signs line
 * quantities by whether the type removes stock.
 */
#include "counts/CountAdjustments.h"

#include "counts/CountCards.h"
#include "counts/CountCheck.h"
#include "counts/ScanComparison.h"
#include "movements/DocumentTypes.h"
#include "platform/db/NextKey.h"
#include "platform/db/Refusal.h"
#include "platform/db/Statement.h"
#include "platform/numbers/Rounding.h"

#include <QDateTime>
#include <cmath>
#include <vector>

namespace counts {

namespace {

struct Line {
    int producto = 0;
    double cantidad = 0; // without sign
    double precio = 0;
    QString unidadMovimiento;
    QString unidadCompra;
};

// Blank or all-space units are stored as NULL rather than as text.
QVariant orNull(const QString& text) {
    return text.trimmed().isEmpty() ? QVariant() : QVariant(text);
}

// One document with its lines; the caller's transaction makes it all or nothing with the other.
AdjustedDocument writeDocument(db::Session& s, const AdjustmentRequest& r,
                               const movements::DocumentType& type, const std::vector<Line>& lines,
                               const QString& observaciones) {
    // Quantities stay unsigned in Line and get their sign only here: a removing type writes -5 for
    // a shortage of 5.
    const double sign = type.removes() ? -1 : 1;
    std::vector<double> subtotals;
    double total = 0;
    for (const Line& l : lines) {
        // Each subtotal is rounded before summing, so the header's SUBTOTAL and NETO equal the sum
        // of the lines' SUBTOTAL values.
        subtotals.push_back(numbers::roundHalfEven(l.cantidad * l.precio));
        total += subtotals.back();
    }
    // With no lines, the header is still written, with a zero total and lines = 0.
    AdjustedDocument doc{type.documento, 0, int(lines.size())};
    // The number handed to the lambda is both the header's CONSECUTIVO and its FACTURA.
    // doc.consecutivo takes what insertWithNextKey returns, and the lines are keyed by it.
    doc.consecutivo = db::insertWithNextKey(
        s, QStringLiteral("SELECT MAX(CONSECUTIVO) FROM MOVIMIENTO WHERE EMPRESA = ? AND DOCUMENTO = ?"),
        {r.empresa, type.documento}, [&](int number) {
            s.execute(
                QStringLiteral("INSERT INTO MOVIMIENTO (EMPRESA, DOCUMENTO, CONSECUTIVO, BODEGA, FECHA, "
                               "FACTURA, STATUS, SUBTOTAL, DESCUENTO, IVA, NETO, TASA, OBSERVACIONES) "
                               "VALUES (?, ?, ?, ?, ?, ?, 'G', ?, 0, 0, ?, 1, ?)"),
                {r.empresa, type.documento, number, r.bodega, QDateTime(r.fecha, QTime(0, 0)), number, total,
                 total, observaciones});
        });
    db::Statement insert(s,
                         QStringLiteral("INSERT INTO MOVIMIENTODETALLE (EMPRESA, DOCUMENTO, CONSECUTIVO, "
                                        "LINEA, PRODUCTO, CENTROCOSTOS, CANTIDAD, PRECIOUNIDAD, DESCUENTO, "
                                        "VALORDESCUENTO, IVA, VALORIVA, SUBTOTAL, BODEGA, UNIDADMOVIMIENTO, "
                                        "UNIDADCOMPRA, COSTO) "
                                        "VALUES (?, ?, ?, ?, ?, ?, ?, ?, 0, 0, 0, 0, ?, ?, ?, ?, ?)"));
    // Lines are numbered from 1 in the order given. precio fills both PRECIOUNIDAD and COSTO, and
    // discount and VAT are written as zero.
    for (size_t i = 0; i < lines.size(); ++i) {
        const Line& l = lines[i];
        try {
            insert.bind({r.empresa, type.documento, doc.consecutivo, int(i + 1), l.producto, r.centroCostos,
                         sign * l.cantidad, l.precio, subtotals[i], r.bodega, orNull(l.unidadMovimiento),
                         orNull(l.unidadCompra), l.precio});
            insert.execute();
        } catch (const db::DbError& e) {
            throw db::Refusal(CountAdjustments::kLineFailed.arg(type.documento)
                                  .arg(i + 1)
                                  .arg(l.producto)
                                  .arg(e.userText()));
        }
    }
    return doc;
}

movements::DocumentType typeOf(db::Session& s, const QString& code) {
    const auto type = movements::DocumentType::byCode(s, code);
    if (!type) throw db::Refusal(CountAdjustments::kNoType.arg(code));
    return *type;
}

} // namespace

// Runs before any transaction: the company, both document types (with the right direction), the
// warehouse and the cost centre must all exist.
void CountAdjustments::validate(const AdjustmentRequest& r) {
    requireCompany(s_, r.empresa);
    if (!typeOf(s_, r.sobrantes).adds()) throw db::Refusal(kSurplusMustAdd.arg(r.sobrantes));
    if (!typeOf(s_, r.faltantes).removes()) throw db::Refusal(kShortageMustRemove.arg(r.faltantes));
    if (!s_.first(QStringLiteral("SELECT 1 FROM BODEGAS WHERE BODEGA = ?"), {r.bodega}))
        throw db::Refusal(kNoWarehouse.arg(r.bodega));
    if (!s_.first(QStringLiteral("SELECT 1 FROM CENTROCOSTOS WHERE CENTROCOSTO = ?"), {r.centroCostos}))
        throw db::Refusal(kNoCostCentre.arg(r.centroCostos));
}

AdjustmentResult CountAdjustments::byCards(const AdjustmentRequest& r) {
    validate(r);
    db::Transaction tx(s_);
    requireNotAdjusted(s_, r.empresa);
    if (s_.scalar(QStringLiteral("SELECT COUNT(*) FROM TARJETASINVENTARIO WHERE EMPRESA = ?"), {r.empresa})
            .toInt() == 0)
        throw db::Refusal(kNoCards.arg(r.empresa));
    // Counted cards (CONTEOS > 0) with a NULL AJUSTE are unchecked; three of them refuse with "Hay
    // 3 tarjetas contadas sin chequear…".
    if (const int unchecked =
            s_.scalar(QStringLiteral("SELECT COUNT(*) FROM TARJETASINVENTARIO "
                                     "WHERE EMPRESA = ? AND CONTEOS > 0 AND AJUSTE IS NULL"),
                      {r.empresa})
                .toInt())
        throw db::Refusal(kNotChecked.arg(unchecked));

    std::vector<Line> surpluses, shortages;
    {
        // AJUSTE <> 0 skips both zero and NULL differences, since NULL <> 0 is not true in SQL.
        // Ordering by CODIGO and CONSECUTIVO sets the line order of both documents.
        db::Statement read(s_, QStringLiteral("SELECT T.CONSECUTIVO, T.PRODUCTO, T.AJUSTE, T.UNIDAD, "
                                              "P.PRODUCTO, P.VALORPROMEDIO, P.UNIDADALMACEN "
                                              "FROM TARJETASINVENTARIO T "
                                              "LEFT JOIN PRODUCTOS P ON P.PRODUCTO = T.PRODUCTO "
                                              "WHERE T.EMPRESA = ? AND T.AJUSTE <> 0 "
                                              "ORDER BY T.CODIGO, T.CONSECUTIVO"));
        read.bind({r.empresa});
        read.execute();
        while (read.next()) {
            const db::Row& row = read.row();
            // Column 4 is P.PRODUCTO, which is NULL when the card's item is gone from PRODUCTOS;
            // one such card refuses the whole adjustment.
            if (row.at(4).isNull())
                throw db::Refusal(kMissingItem.arg(row.at(0).toInt()).arg(row.at(1).toInt()));
            const double ajuste = row.at(2).toDouble();
            // An AJUSTE of 4 gives a surplus line of 4, and -4 a shortage line of 4. Both are
            // valued at VALORPROMEDIO, with the card's UNIDAD as the moved unit and the item's
            // UNIDADALMACEN as the bought unit.
            Line line{row.at(1).toInt(), std::abs(ajuste), row.at(5).toDouble(), row.at(3).toString(),
                      row.at(6).toString()};
            (ajuste > 0 ? surpluses : shortages).push_back(std::move(line));
        }
    }
    AdjustmentResult result;
    result.sobrantes = writeDocument(s_, r, typeOf(s_, r.sobrantes), surpluses,
                                     QStringLiteral("Ajuste de inventario por tarjetas: sobrantes"));
    result.faltantes = writeDocument(s_, r, typeOf(s_, r.faltantes), shortages,
                                     QStringLiteral("Ajuste de inventario por tarjetas: faltantes"));
    // Stamping FECHAAJUSTE on every card of the company is the adjusted mark, written in the same
    // transaction as both documents.
    s_.execute(QStringLiteral("UPDATE TARJETASINVENTARIO SET FECHAAJUSTE = ? WHERE EMPRESA = ?"),
               {QDateTime::currentDateTime(), r.empresa});
    tx.commit();
    return result;
}

AdjustmentResult CountAdjustments::byScans(const AdjustmentRequest& r) {
    validate(r);
    db::Transaction tx(s_);
    requireNotAdjusted(s_, r.empresa);
    ScanComparison comparison(s_);
    const QDate since = comparison.scansSince(r.empresa);
    // Without a single scan every item would be a shortage: that is no count, it is a mistake.
    if (!s_.first(QStringLiteral("SELECT FIRST 1 1 FROM TOMAINVENTARIO WHERE EMPRESA = ? AND FECHA >= ?"),
                  {r.empresa,
                   since.isValid() ? QDateTime(since, QTime(0, 0)) : QDateTime(QDate(1, 1, 1), QTime(0, 0))}))
        throw db::Refusal(kNoScans.arg(r.empresa));
    std::vector<Line> surpluses, shortages;
    for (const ComparisonRow& row : comparison.rows(r.empresa)) {
        // A difference of +2 becomes a surplus line of 2, and any other difference a shortage line
        // of its absolute value. The comparison's unit serves as both the moved and the bought
        // unit.
        Line line{row.producto, std::abs(row.diferencia), row.valorPromedio, row.unidad, row.unidad};
        (row.diferencia > 0 ? surpluses : shortages).push_back(std::move(line));
    }
    AdjustmentResult result;
    result.sobrantes = writeDocument(s_, r, typeOf(s_, r.sobrantes), surpluses,
                                     QStringLiteral("Ajuste por toma de inventario: sobrantes"));
    result.faltantes = writeDocument(s_, r, typeOf(s_, r.faltantes), shortages,
                                     QStringLiteral("Ajuste por toma de inventario: faltantes"));
    // The AJUSTESTOMA row is the scans' adjusted mark. It records the starting date (NULL when
    // since is invalid) and the keys of both documents.
    s_.execute(QStringLiteral("INSERT INTO AJUSTESTOMA (EMPRESA, FECHAAJUSTE, DESDE, DOCUMENTOSOBRANTES, "
                              "CONSECUTIVOSOBRANTES, DOCUMENTOFALTANTES, CONSECUTIVOFALTANTES) "
                              "VALUES (?, ?, ?, ?, ?, ?, ?)"),
               {r.empresa, QDateTime::currentDateTime(),
                since.isValid() ? QVariant(QDateTime(since, QTime(0, 0))) : QVariant(),
                result.sobrantes.documento, result.sobrantes.consecutivo, result.faltantes.documento,
                result.faltantes.consecutivo});
    tx.commit();
    return result;
}

} // namespace counts
