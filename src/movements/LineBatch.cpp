/*
 * Posts many new lines of a document that has none yet in one transaction, keeping the figures
 * that posting them one by one through LineRules would leave. post reads the header and the
 * document type, refuses a document that already has lines or a batch that handles() turns down,
 * and stages the distinct items in PRODUCTOSLOTE. It then reads each item, its warehouse stock and
 * its earlier entries once per item. Each line is completed in order, with the stock and the
 * running average carried forward in maps. The lines are inserted while a DocumentBatch holds the
 * LINEAS_EN_LOTE context variable set, and settle() runs the summing procedure. Only after that
 * are the averages written, PRODUCTOSLOTE emptied and the header totals recomputed.
 */
#include "movements/LineBatch.h"

#include "movements/LineCellRules.h"
#include "movements/StockBalances.h"
#include "platform/db/DbError.h"
#include "platform/db/Row.h"
#include "platform/db/Session.h"
#include "platform/db/Statement.h"
#include "platform/numbers/Rounding.h"

#include <QDateTime>
#include <QStringList>
#include <algorithm>
#include <cmath>
#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <stdexcept>

namespace movements {

namespace {

using numbers::roundHalfEven;

// The PRODUCTOS columns the line rules read for each line, read here once for each distinct item
// and kept in a map keyed by PRODUCTO.
struct Item {
    double valorUnidad = 0;
    double valorIva = 0;
    bool precioMasIva = false;
    QString unidad;
    QString unidadS;
    double valorPromedio = 0;
};

// Runs a read and hands over each row.
void forRows(db::Session& s, const QString& sql, const db::Params& params,
             const std::function<void(const db::Row&)>& onRow) {
    db::Statement st(s, sql);
    st.bind(params);
    st.execute();
    while (st.next())
        onRow(st.row());
    st.close();
}

} // namespace

DocumentBatch::DocumentBatch(db::Session& s) : s_(s) {
    // The variable is set in the USER_TRANSACTION namespace, so it lives only as long as the
    // transaction does; outside a transaction there is nothing for it to belong to.
    if (!s_.inTransaction()) throw std::logic_error("a document batch belongs to a transaction");
    defer(true);
}

DocumentBatch::~DocumentBatch() {
    // Clears the variable only when settle() was never reached, for example when an insert threw,
    // and the transaction is still open to clear it in.
    if (!deferred_ || !s_.inTransaction()) return;
    try {
        defer(false);
    } catch (const db::DbError&) {
        // The transaction failed with it; rolled back, the variable goes with it.
    }
}

void DocumentBatch::defer(bool on) {
    // Binding "1" sets LINEAS_EN_LOTE; binding a null QVariant passes NULL, which clears the
    // context variable.
    s_.scalar(QStringLiteral("SELECT RDB$SET_CONTEXT('USER_TRANSACTION', 'LINEAS_EN_LOTE', ?) "
                             "FROM RDB$DATABASE"),
              {on ? QVariant(QStringLiteral("1")) : QVariant()});
    // Set only after the call succeeds, so a failed clear still leaves the destructor to try
    // again.
    deferred_ = on;
}

void DocumentBatch::add(const HeaderKey& k) {
    // Prepared on the first add() and reused. UPDATE OR INSERT matches on the table's primary key,
    // so naming a document again does not fail as a duplicate insert.
    if (!add_)
        add_ = std::make_unique<db::Statement>(
            s_, QStringLiteral("UPDATE OR INSERT INTO DOCUMENTOSLOTE (EMPRESA, DOCUMENTO, CONSECUTIVO) "
                               "VALUES (?, ?, ?)"));
    add_->bind({k.empresa, k.documento, k.consecutivo});
    add_->execute();
}

void DocumentBatch::settle() {
    // The prepared statement is released before settling, and a later add() prepares it again.
    add_.reset();
    s_.execute(QStringLiteral("EXECUTE PROCEDURE MOVIMIENTODETALLE_LOTES_SUMAR"));
    // From here the destructor finds nothing deferred and does nothing.
    defer(false);
}

bool LineBatch::handles(const DocumentType& type, const std::vector<MovementLine>& lines) {
    // For example, lines with quantities 5 and 0 are refused as a whole, and the caller posts them
    // one by one instead.
    if (type.kind == DocumentKind::Purchase && !type.adds()) return false;
    return std::none_of(lines.begin(), lines.end(), [](const MovementLine& l) { return l.cantidad == 0; });
}

HeaderTotals LineBatch::post(const HeaderKey& k, std::vector<MovementLine>& lines, const LineOptions& o) {
    db::Transaction t(s_);
    const auto header = s_.first(QStringLiteral("SELECT BODEGA, FECHA, CLIENTE, TASA FROM MOVIMIENTO "
                                                "WHERE EMPRESA = ? AND DOCUMENTO = ? AND CONSECUTIVO = ?"),
                                 {k.empresa, k.documento, k.consecutivo});
    // A rate of 0, below 0 or NULL becomes 1, as in the line rules' header read.
    if (!header) throw LineRefused(HeaderRules::kNotFound);
    const int bodega = header->at(0).toInt();
    const QVariant fecha = header->at(1);
    const QVariant cliente = header->at(2);
    const double tasa = header->at(3).toDouble() > 0 ? header->at(3).toDouble() : 1;
    // Lines are numbered from 1 below, so a document that already has lines would clash with them.
    if (s_.first(QStringLiteral("SELECT FIRST 1 1 FROM MOVIMIENTODETALLE "
                                "WHERE EMPRESA = ? AND DOCUMENTO = ? AND CONSECUTIVO = ?"),
                 {k.empresa, k.documento, k.consecutivo}))
        throw db::Refusal(QStringLiteral("El documento ya tiene líneas"));
    DocumentType type;
    type.documento = k.documento;
    // An unknown document code keeps a default type that carries only its code.
    if (const auto known = DocumentType::byCode(s_, k.documento)) type = *known;
    if (!handles(type, lines)) throw db::Refusal(QStringLiteral("Estas líneas se registran una por una"));
    const bool purchase = type.kind == DocumentKind::Purchase;
    const bool guarded = type.removes() && type.balanceControl;

    // The distinct items sorted, so that [7, 3, 7] becomes [3, 7]: each item gets one
    // PRODUCTOSLOTE row, one read and one stock read.
    std::vector<int> items;
    for (const MovementLine& l : lines)
        items.push_back(l.producto);
    std::sort(items.begin(), items.end());
    items.erase(std::unique(items.begin(), items.end()), items.end());

    // The batch's items go into PRODUCTOSLOTE; the item and entry reads below walk it and reach every
    // item's rows through the same index the line rules read them by, item after item: the sums are
    // added up here in the order the line rules' own sums take the rows.
    s_.execute(QStringLiteral("DELETE FROM PRODUCTOSLOTE"));
    {
        db::Statement add(s_, QStringLiteral("INSERT INTO PRODUCTOSLOTE (PRODUCTO) VALUES (?)"));
        for (const int producto : items) {
            add.bind({producto});
            add.execute();
        }
    }

    // The items, locked as the line rules lock them. A conflict is looked for item by item, to name
    // the first line of the item another workstation holds.
    std::map<int, Item> item;
    // The same condition under which LineRules::post reads the item WITH LOCK.
    const bool lock = type.adds() || purchase || guarded;
    try {
        forRows(s_,
                QStringLiteral(
                    "SELECT P.PRODUCTO, P.VALORUNIDAD, P.VALORIVA, P.PRECIOMASIVA, P.UNIDAD, P.UNIDADS, "
                    "P.VALORPROMEDIO FROM PRODUCTOS P WHERE EXISTS (SELECT 1 FROM PRODUCTOSLOTE L "
                    "WHERE L.PRODUCTO = P.PRODUCTO)") +
                    (lock ? QStringLiteral(" WITH LOCK") : QString()),
                {}, [&](const db::Row& r) {
                    // PRECIOMASIVA counts only as "S". Units are trimmed so that the unit
                    // comparisons below ignore padding.
                    item[r.at(0).toInt()] = {r.at(1).toDouble(),           r.at(2).toDouble(),
                                             r.at(3).toString() == "S",    r.at(4).toString().trimmed(),
                                             r.at(5).toString().trimmed(), r.at(6).toDouble()};
                });
    } catch (const db::DbError& e) {
        // Only a lock conflict is traced back to a line; any other failure propagates unchanged.
        if (!e.isLockConflict()) throw;
        // Each line's item is locked alone, in line order, so the first line whose lock fails is
        // the one reported.
        for (size_t i = 0; i < lines.size(); ++i) {
            try {
                s_.first(QStringLiteral("SELECT 1 FROM PRODUCTOS WHERE PRODUCTO = ? WITH LOCK"),
                         {lines[i].producto});
            } catch (const db::DbError& held) {
                throw BatchLineRefused(int(i), held.userText());
            }
        }
        // No single item reproduced the conflict, so the original error propagates.
        throw;
    }

    // Each item's stock in the header's warehouse now, read as the balance guard and the average read it
    // (each item's sum in the engine, through its own index range); followed line by line below.
    std::map<int, double> stock;
    // Only the balance guard and the average use the stock, so it is read only for those types.
    if (guarded || type.adds()) {
        StockBalances balances(s_);
        for (const int producto : items)
            stock[producto] = balances.warehouseNow(k.empresa, producto, bodega);
    }

    // The entries of each item in the company dated before the header, from the entry totals.
    std::map<int, std::pair<double, double>> entries;
    const QDateTime when = fecha.toDateTime();
    // Like the line rules, sub-item types and headers without a valid date get no entry totals,
    // and their cost falls back to the price.
    if (!type.subItems && !fecha.isNull() && when.isValid()) {
        const QDate day = when.date();
        // The three parts of the union below cover disjoint ranges: 'A' rows before the year
        // start, 'M' rows from the year start to the month start, and 'F' rows from the month
        // start up to the header's own time.
        const QDateTime yearStart(QDate(day.year(), 1, 1), QTime(0, 0));
        const QDateTime monthStart(QDate(day.year(), day.month(), 1), QTime(0, 0));
        forRows(s_,
                QStringLiteral("SELECT E.PRODUCTO, E.CANTIDAD, E.VALOR FROM PRODUCTOSLOTE L "
                               "JOIN ENTRADASPRODUCTO E ON E.EMPRESA = ? AND E.PRODUCTO = L.PRODUCTO "
                               "AND E.PERIODO = 'A' AND E.FECHA < ? "
                               "PLAN JOIN (L NATURAL, E INDEX (PK_ENTRADASPRODUCTO)) "
                               "UNION ALL "
                               "SELECT E.PRODUCTO, E.CANTIDAD, E.VALOR FROM PRODUCTOSLOTE L "
                               "JOIN ENTRADASPRODUCTO E ON E.EMPRESA = ? AND E.PRODUCTO = L.PRODUCTO "
                               "AND E.PERIODO = 'M' AND E.FECHA >= ? AND E.FECHA < ? "
                               "PLAN JOIN (L NATURAL, E INDEX (PK_ENTRADASPRODUCTO)) "
                               "UNION ALL "
                               "SELECT E.PRODUCTO, E.CANTIDAD, E.VALOR FROM PRODUCTOSLOTE L "
                               "JOIN ENTRADASPRODUCTO E ON E.EMPRESA = ? AND E.PRODUCTO = L.PRODUCTO "
                               "AND E.PERIODO = 'F' AND E.FECHA >= ? AND E.FECHA < ? "
                               "PLAN JOIN (L NATURAL, E INDEX (PK_ENTRADASPRODUCTO))"),
                {k.empresa, yearStart, k.empresa, yearStart, monthStart, k.empresa, monthStart, when},
                [&](const db::Row& r) {
                    // Each item's quantity and value accumulate across all three parts of the
                    // union.
                    auto& e = entries[r.at(0).toInt()];
                    e.first += r.at(1).toDouble();
                    e.second += r.at(2).toDouble();
                });
        // A sum this small is what adding and taking out the same doubles leaves behind, not stock.
        for (auto e = entries.begin(); e != entries.end();)
            e = e->second.first > 1e-9 ? std::next(e) : entries.erase(e);
    }

    bool naturalPerson = false;
    if (purchase && cliente.isValid()) {
        const auto party =
            s_.first(QStringLiteral("SELECT TIPOTERCERO FROM PROVEEDORES WHERE NIT = ?"), {cliente});
        // Only a purchase whose supplier's TIPOTERCERO is "P" counts as a natural person; a
        // missing client or supplier row leaves it false.
        naturalPerson = party && party->at(0).toString() == QStringLiteral("P");
    }
    // Prepared on the first sale line and reused for every later one.
    std::unique_ptr<db::Statement> priceBreak;
    // Holds absent conversions too (nullopt), so a unit pair with no UNIDADCONVERSION row is
    // queried only once.
    std::map<std::pair<QString, QString>, std::optional<std::pair<double, QString>>> conversions;

    // Each line completed in order, the guard and the average following the lines before it.
    std::map<int, double> average;
    for (size_t i = 0; i < lines.size(); ++i) {
        MovementLine& line = lines[i];
        // Numbering follows input order, starting at 1.
        line.linea = int(i) + 1;
        line.bodega = bodega;
        const auto found = item.find(line.producto);
        // An item missing from PRODUCTOS refuses the batch at that line's index.
        if (found == item.end()) throw BatchLineRefused(int(i), LineRules::kNoItem);
        const Item& it = found->second;
        // The stored quantity is 0 because every line is new. stock holds the balance after the
        // earlier lines of the same item: with 10 in stock, a first line of -6 leaves 4, and a
        // second line of -5 is refused.
        if (guarded && !LineCellRules::checkBalance(line.cantidad, stock[line.producto], 0, type).isEmpty())
            throw BatchLineRefused(int(i), LineRules::kBalanceShort);

        LineContext c;
        c.type = type;
        c.tasa = tasa;
        c.itemPrice = it.valorUnidad;
        c.itemVat = it.valorIva;
        c.pricesIncludeVat = it.precioMasIva;
        c.unidad = it.unidad;
        c.unidadS = it.unidadS;
        c.naturalPerson = naturalPerson;
        if (type.kind == DocumentKind::Sale) {
            if (!priceBreak)
                priceBreak = std::make_unique<db::Statement>(
                    s_,
                    QStringLiteral("SELECT FIRST 1 VALORVENTAMOSTRADOR FROM PRODUCTOSVALORVENTA "
                                   "WHERE PRODUCTO = ? AND CANTIDAD <= ? ORDER BY CANTIDAD DESC, UNIDAD"));
            // Sale quantities arrive signed; negating them as the line rules do means a stored -12
            // looks for the price break at 12 units or fewer.
            priceBreak->bind({line.producto, -line.cantidad});
            priceBreak->execute();
            if (priceBreak->next()) c.breakPrice = priceBreak->value(0).toDouble();
            // Closed so the statement can run again for the next sale line.
            priceBreak->close();
        }
        if (const auto e = entries.find(line.producto); e != entries.end()) {
            c.entriesQuantity = e->second.first;
            c.entriesValue = e->second.second;
        }
        // Every line is new, so conversion is allowed, as LineRules::post allows it for a new
        // line.
        c.mayConvert = true;
        if (line.cantidad > 0 && o.confirmConversion && !c.unidad.isEmpty() && !c.unidadS.isEmpty() &&
            c.unidad != c.unidadS) {
            const std::pair<QString, QString> units{c.unidad, c.unidadS};
            auto conversion = conversions.find(units);
            if (conversion == conversions.end()) {
                std::optional<std::pair<double, QString>> read;
                if (const auto r =
                        s_.first(QStringLiteral("SELECT CANTIDAD, OPERADOR FROM UNIDADCONVERSION "
                                                "WHERE CODIGOUNIDAD = ? AND CODIGOUNIDADRECIBIR = ?"),
                                 {c.unidad, c.unidadS}))
                    read = std::pair{r->at(0).toDouble(), r->at(1).toString().trimmed()};
                conversion = conversions.emplace(units, read).first;
            }
            if (conversion->second) {
                c.conversionFactor = conversion->second->first;
                c.conversionOperator = conversion->second->second;
            }
        }
        // complete() may convert the quantity and the price, so the stock and the average below
        // use the completed figures.
        LineRules::complete(line, c, o);

        // The running average left by this item's earlier lines, else the stored VALORPROMEDIO.
        const double before = average.count(line.producto) ? average[line.producto] : it.valorPromedio;
        // Advanced by the signed quantity, so an issue lowers the balance that the next line's
        // guard sees.
        if (guarded || type.adds()) stock[line.producto] += line.cantidad;
        if (type.adds()) {
            // The incremental average over the warehouse's stock, this line included.
            const double now = stock[line.producto];
            const double n = line.cantidad;
            const double net = line.subtotal - line.valorDescuento;
            std::optional<double> next;
            // With a previous average of 10, a line of 5 that brings the stock to 15 and a net of
            // 80: (10·10 + 80) / 15 = 12.
            if (now > 0)
                next = roundHalfEven((before * (now - n) + net) / now);
            else if (n != 0)
                next = roundHalfEven(net / n);
            // A non-finite result is dropped, so the item keeps its earlier average.
            if (next && std::isfinite(*next)) average[line.producto] = *next;
        }
    }

    {
        // Constructed inside the open transaction t. Its scope ends right after settle(), so the
        // destructor finds nothing left to clear.
        DocumentBatch batch(s_);
        db::Statement insert(
            s_,
            QStringLiteral(
                "INSERT INTO MOVIMIENTODETALLE (PRODUCTO, CENTROCOSTOS, CANTIDAD, PRECIOUNIDAD, DESCUENTO, "
                "IVA, SUBTOTAL, VALORIVA, VALORDESCUENTO, COSTO, BODEGA, UNIDADMOVIMIENTO, UNIDADCOMPRA, "
                "CANTIDADRECIBIDA, OBSERVACION, SUBPRODUCTO, EMPRESA, DOCUMENTO, CONSECUTIVO, LINEA, "
                "FECHAMOVIMIENTO) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
        for (size_t i = 0; i < lines.size(); ++i) {
            const MovementLine& l = lines[i];
            db::Params p = LineRules::columnValues(l);
            // FECHAMOVIMIENTO takes the header's date, which each line must carry while the
            // triggers are deferred.
            p.add(k.empresa).add(k.documento).add(k.consecutivo).add(l.linea).add(fecha);
            insert.bind(p);
            try {
                insert.execute();
            } catch (const db::DbError& e) {
                // An engine failure on an insert is reported against that line's index.
                throw BatchLineRefused(int(i), e.userText());
            }
        }
        batch.add(k);
        batch.settle();
    }

    // Written after settle(), once per item, with the final running average; items whose average
    // never changed are left untouched.
    db::Statement writeAverage(s_,
                               QStringLiteral("UPDATE PRODUCTOS SET VALORPROMEDIO = ? WHERE PRODUCTO = ?"));
    for (const auto& [producto, value] : average) {
        writeAverage.bind({value, producto});
        writeAverage.execute();
    }
    // Emptied at the end as well as at the start, so no staged items outlive the batch.
    s_.execute(QStringLiteral("DELETE FROM PRODUCTOSLOTE"));
    // The header totals are summed from the written lines by the line rules, with their cent
    // rounding.
    const HeaderTotals totals = LineRules(s_).recomputeTotals(k);
    t.commit();
    return totals;
}

} // namespace movements
