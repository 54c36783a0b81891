/*
 * Times warm reads on the current database and cold reference checks. benchReads draws `repeat`
 * item, warehouse and date triples from a generator seeded with 7. The stock and cost-from-lines
 * queries run as prepared statements through measure, and the cost from totals through
 * EntryTotals::before. It then asks the registry, filled by three subsystems, why five keys are in
 * use, and times one scan of the lines.
 */
#include "bench/ReadBench.h"

#include "master/References.h"
#include "movements/EntryTotals.h"
#include "movements/MovementReferences.h"
#include "platform/db/Row.h"
#include "platform/db/Session.h"
#include "platform/db/Statement.h"
#include "purchasing/PurchasingReferences.h"

#include <QDate>
#include <QDateTime>
#include <QElapsedTimer>
#include <random>
#include <stdexcept>

namespace bench {

ReadBenchResult benchReads(db::Session& s, int repeat) {
    ReadBenchResult r;
    r.lines = s.scalar(QStringLiteral("SELECT COUNT(*) FROM MOVIMIENTODETALLE")).toLongLong();
    const auto items = s.all(QStringLiteral("SELECT PRODUCTO FROM PRODUCTOS"));
    const auto warehouses = s.all(QStringLiteral("SELECT BODEGA FROM BODEGAS"));
    // A database with no company gives a null MIN, which reads as an empty string and throws
    // below.
    const QString empresa = s.scalar(QStringLiteral("SELECT MIN(EMPRESA) FROM EMPRESAS")).toString();
    if (items.empty() || warehouses.empty() || empresa.isEmpty())
        throw std::invalid_argument("the database has no item, warehouse or company to measure");
    r.items = int(items.size());

    std::mt19937 rng(7);
    std::vector<db::Params> stock, cost;
    std::vector<std::pair<int, QDateTime>> costInputs;
    const QDate today = QDate::currentDate();
    // Each pass draws an item, a warehouse and a day from 0 to 699 days before today, in that
    // order.
    for (int i = 0; i < repeat; ++i) {
        const QVariant item = items[rng() % items.size()].at(0);
        stock.push_back({empresa, item, warehouses[rng() % warehouses.size()].at(0)});
        const QDate day = today.addDays(-int(rng() % 700));
        // Named to match :EMPRESA, :FECHA and :PRODUCTO in costSt. costInputs carries the same
        // item and the day's midnight for the totals.
        cost.push_back({{"EMPRESA", empresa}, {"FECHA", day}, {"PRODUCTO", item}});
        costInputs.emplace_back(item.toInt(), QDateTime(day, QTime(0, 0)));
    }
    db::Statement stockSt(
        s, QStringLiteral("SELECT SALDO FROM SALDOSBODEGA WHERE EMPRESA=? AND PRODUCTO=? AND BODEGA=?"));
    // Sums only rows with positive quantity dated strictly before the given day.
    db::Statement costSt(
        s, QStringLiteral(
               "SELECT (SUM(Movimientogeneral.CANTIDAD))SALDO, (SUM(Movimientogeneral.SUBTOTAL))VALOR "
               "FROM MOVIMIENTOGENERALBODEGA Movimientogeneral WHERE Movimientogeneral.EMPRESA = :EMPRESA "
               "AND Movimientogeneral.FECHA <:FECHA AND Movimientogeneral.PRODUCTO = :PRODUCTO AND "
               "Movimientogeneral.CANTIDAD >0"));
    r.stock = measure(stockSt, stock);
    r.costFromLines = measure(costSt, cost);
    movements::EntryTotals totals(s);
    r.costFromTotals = measure(costInputs.size(), [&](size_t i) {
        totals.before(empresa, costInputs[i].first, costInputs[i].second);
    });

    // The references every subsystem registers, as the windows ask them before a delete.
    master::ReferenceRegistry references;
    master::registerReferences(references);
    movements::registerReferences(references);
    purchasing::registerReferences(references);
    const std::pair<const char*, QVariant> unused[] = {{"BODEGAS", 9999},
                                                       {"DOCUMENTOS", QStringLiteral("ZZZZZ")},
                                                       {"CENTROCOSTOS", QStringLiteral("ZZZZZZ")},
                                                       {"UNIDADES", QStringLiteral("ZZ")},
                                                       {"GRUPOS", QStringLiteral("ZZ")}};
    // Each key is checked once with its own timer, so these are cold times per table.
    for (const auto& [table, key] : unused) {
        QElapsedTimer t;
        t.start();
        references.whyInUse(s, QString::fromLatin1(table), key);
        r.unusedKeyChecks.emplace_back(QString::fromLatin1(table), t.nsecsElapsed() / 1e6);
    }
    QElapsedTimer t;
    t.start();
    // Concatenating an empty string makes the condition an expression, which an index on
    // CENTROCOSTOS cannot serve, so the search reads the lines.
    s.first(QStringLiteral("SELECT FIRST 1 1 FROM MOVIMIENTODETALLE WHERE CENTROCOSTOS || '' = ?"),
            {QStringLiteral("ZZZZZZ")});
    r.lineScan = t.nsecsElapsed() / 1e6;
    return r;
}

} // namespace bench
