#include "budget/BudgetValuation.h"

#include "budget/BudgetCalendar.h"
#include "platform/db/Refusal.h"
#include "platform/db/Session.h"
#include "platform/db/Statement.h"
#include "platform/numbers/Rounding.h"

#include <QStringList>
#include <map>
#include <memory>
#include <unordered_map>
#include <utility>

namespace budget {

double BudgetValuation::increasedPrice(double price, const std::vector<double>& increases) {
    double v = price;
    for (double percent : increases)
        v = v + percent * v / 100;
    return v;
}

double BudgetValuation::increasedValue(double quantity, double price, const std::vector<double>& increases) {
    return numbers::roundHalfEven(quantity * increasedPrice(price, increases));
}

void BudgetValuation::setIncrease(db::Session& session, const QString& grupo, int trimestre, double valor) {
    if (trimestre < 1 || trimestre > 4)
        throw db::Refusal(QStringLiteral("El trimestre debe estar entre 1 y 4"));
    if (!session.first(QStringLiteral("SELECT GRUPO FROM GRUPOS WHERE GRUPO = ?"), {grupo}))
        throw db::Refusal(QStringLiteral("No existe el grupo %1").arg(grupo));
    session.execute(
        QStringLiteral("UPDATE OR INSERT INTO INCREMENTOS (GRUPO, TRIMESTRE, VALOR) VALUES (?, ?, ?) "
                       "MATCHING (GRUPO, TRIMESTRE)"),
        {grupo, trimestre, valor});
}

std::vector<Increase> BudgetValuation::increases(db::Session& session) {
    std::vector<Increase> out;
    for (const db::Row& r : session.all(
             QStringLiteral("SELECT GRUPO, TRIMESTRE, VALOR FROM INCREMENTOS ORDER BY GRUPO, TRIMESTRE")))
        out.push_back({r.text(QStringLiteral("GRUPO")), r.integer(QStringLiteral("TRIMESTRE")),
                       r.number(QStringLiteral("VALOR"))});
    return out;
}

void BudgetValuation::removeIncrease(db::Session& session, const QString& grupo, int trimestre) {
    session.execute(QStringLiteral("DELETE FROM INCREMENTOS WHERE GRUPO = ? AND TRIMESTRE = ?"),
                    {grupo, trimestre});
}

namespace {

// Lines written by one EXECUTE BLOCK: one round trip for many lines instead of one each.
constexpr int kBatch = 128;

// An EXECUTE BLOCK that writes `lines` lines, each by its record key with its unit price, value and
// increased value.
QString batchSql(int lines) {
    QStringList params, updates;
    for (int i = 0; i < lines; ++i) {
        params << QStringLiteral("K%1 CHAR(8) CHARACTER SET OCTETS = ?, U%1 DOUBLE PRECISION = ?, "
                                 "V%1 DOUBLE PRECISION = ?, I%1 DOUBLE PRECISION = ?")
                      .arg(i);
        updates << QStringLiteral("UPDATE PRESUPUESTO SET VALORUNIDAD = :U%1, VALOR = :V%1, "
                                  "VALORINCREMENTADO = :I%1 WHERE RDB$DB_KEY = :K%1;")
                       .arg(i);
    }
    return QStringLiteral("EXECUTE BLOCK (") + params.join(QStringLiteral(", ")) +
           QStringLiteral(") AS BEGIN ") + updates.join(QLatin1Char(' ')) + QStringLiteral(" END");
}

struct ItemPrice {
    bool exists = false;
    QString grupo{};
    double price = 0;
};

} // namespace

ValuationResult BudgetValuation::run(db::Session& session, const QString& empresa, int year,
                                     bool updatePrices) {
    ValuationResult result;
    // The increases of every group, in quarter order; the table is small and serves every plan.
    std::map<QString, std::vector<std::pair<int, double>>> increases;
    for (const db::Row& r : session.all(
             QStringLiteral("SELECT GRUPO, TRIMESTRE, VALOR FROM INCREMENTOS ORDER BY GRUPO, TRIMESTRE")))
        increases[r.text(QStringLiteral("GRUPO"))].emplace_back(r.integer(QStringLiteral("TRIMESTRE")),
                                                                r.number(QStringLiteral("VALOR")));
    // The quarter of each period of the calendar: an empty quarter is 0 (no increase); a period the
    // calendar lacks counts as quarter 1.
    std::map<int, int> quarters;
    for (const Period& p : BudgetCalendar::read(session, empresa, year))
        quarters[p.item] = p.quarter;

    db::Transaction tx(session);
    // Lines without a quantity keep their price and are worth their price times their quantity, with
    // no increase.
    session.execute(
        QStringLiteral("UPDATE PRESUPUESTO SET VALOR = COALESCE(VALORUNIDAD, 0) * COALESCE(CANTIDAD, 0), "
                       "VALORINCREMENTADO = 0 WHERE EMPRESA = ? AND ANO = ? AND COALESCE(CANTIDAD, 0) <= 0"),
        {empresa, year});

    // Every other line is read once and written once, with its price, value and increased value
    // together. Lines are written back by their record key (valid within this transaction), so no
    // index is searched for each one.
    db::Statement lines(session,
                        QStringLiteral("SELECT RDB$DB_KEY AS K, CODIGO, ITEM, CANTIDAD, VALORUNIDAD "
                                       "FROM PRESUPUESTO WHERE EMPRESA = ? AND ANO = ? AND CANTIDAD > 0"));
    db::Statement item(session, QStringLiteral("SELECT GRUPO, VALORUNIDAD FROM PRODUCTOS WHERE CODIGO = ?"));
    std::unordered_map<QString, ItemPrice> items;
    const auto itemOf = [&](const QString& codigo) -> const ItemPrice& {
        auto found = items.find(codigo);
        if (found != items.end()) return found->second;
        ItemPrice p;
        item.bind(db::Params{codigo});
        item.execute();
        if (item.next()) {
            p.exists = true;
            p.grupo = item.row()[0].toString();
            p.price = item.row()[1].toDouble();
        }
        item.close();
        return items.emplace(codigo, std::move(p)).first->second;
    };
    const auto increasesOf = [&](const QString& grupo) -> const std::vector<std::pair<int, double>>* {
        const auto found = increases.find(grupo);
        return found == increases.end() ? nullptr : &found->second;
    };

    std::unique_ptr<db::Statement> full;
    QVariantList pending;
    pending.reserve(kBatch * 4);
    const auto flush = [&](bool last) {
        const int count = int(pending.size() / 4);
        if (count == 0 || (!last && count < kBatch)) return;
        db::Statement* write = nullptr;
        std::unique_ptr<db::Statement> tail;
        if (count == kBatch) {
            if (!full) full = std::make_unique<db::Statement>(session, batchSql(kBatch));
            write = full.get();
        } else {
            tail = std::make_unique<db::Statement>(session, batchSql(count));
            write = tail.get();
        }
        for (int i = 0; i < pending.size(); ++i)
            write->bind(i, pending[i]);
        write->execute();
        pending.clear();
    };

    lines.bind(db::Params{empresa, year});
    lines.execute();
    std::vector<double> applied;
    while (lines.next()) {
        const db::Row& r = lines.row();
        const double quantity = r[3].toDouble();
        double price = r[4].toDouble();
        const ItemPrice& it = itemOf(r[1].toString());
        // A line whose item is gone keeps its price.
        if (it.exists && (updatePrices || price < 0.00001)) {
            price = it.price;
            ++result.priced;
        }
        const auto quarter = quarters.find(r[2].toInt());
        const int q = quarter == quarters.end() ? 1 : quarter->second;
        applied.clear();
        if (const auto* group = it.exists ? increasesOf(it.grupo) : nullptr)
            for (const auto& [from, percent] : *group)
                if (from <= q) applied.push_back(percent);
        pending << r[0] << price << price * quantity << increasedValue(quantity, price, applied);
        ++result.valued;
        flush(false);
    }
    flush(true);
    tx.commit();
    return result;
}

} // namespace budget
