#include "budget/BudgetValuation.h"

#include "platform/db/Refusal.h"
#include "platform/db/Session.h"
#include "platform/db/Statement.h"
#include "platform/numbers/Rounding.h"

#include <map>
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

ValuationResult BudgetValuation::run(db::Session& session, const QString& empresa, int year,
                                     bool updatePrices) {
    ValuationResult result;
    // The increases of every group, in quarter order; the table is small and serves every plan.
    std::map<QString, std::vector<std::pair<int, double>>> increases;
    for (const db::Row& r : session.all(
             QStringLiteral("SELECT GRUPO, TRIMESTRE, VALOR FROM INCREMENTOS ORDER BY GRUPO, TRIMESTRE")))
        increases[r.text(QStringLiteral("GRUPO"))].emplace_back(r.integer(QStringLiteral("TRIMESTRE")),
                                                                r.number(QStringLiteral("VALOR")));

    db::Transaction tx(session);
    // A line whose item is gone keeps its price.
    result.priced = session.execute(
        QStringLiteral("UPDATE PRESUPUESTO P SET P.VALORUNIDAD = "
                       "(SELECT COALESCE(I.VALORUNIDAD, 0) FROM PRODUCTOS I WHERE I.CODIGO = P.CODIGO) "
                       "WHERE P.EMPRESA = ? AND P.ANO = ? AND P.CANTIDAD > 0 "
                       "AND EXISTS (SELECT 1 FROM PRODUCTOS I WHERE I.CODIGO = P.CODIGO)") +
            (updatePrices ? QString() : QStringLiteral(" AND COALESCE(P.VALORUNIDAD, 0) < 0.00001")),
        {empresa, year});
    session.execute(
        QStringLiteral("UPDATE PRESUPUESTO SET VALOR = COALESCE(VALORUNIDAD, 0) * COALESCE(CANTIDAD, 0), "
                       "VALORINCREMENTADO = 0 WHERE EMPRESA = ? AND ANO = ?"),
        {empresa, year});

    // A period missing from the calendar counts as quarter 1, an empty quarter as 0 (no increase).
    db::Statement lines(
        session, QStringLiteral("SELECT P.CENTROCOSTO, P.CODIGO, P.ITEM, P.CANTIDAD, P.VALORUNIDAD, I.GRUPO, "
                                "C.ITEM AS PERIODO, C.TRIMESTRE "
                                "FROM PRESUPUESTO P "
                                "LEFT JOIN PRODUCTOS I ON I.CODIGO = P.CODIGO "
                                "LEFT JOIN PRESUPUESTOCONTROL C ON C.EMPRESA = P.EMPRESA AND C.ANO = P.ANO "
                                "AND C.ITEM = P.ITEM "
                                "WHERE P.EMPRESA = ? AND P.ANO = ? AND P.CANTIDAD > 0 "
                                "ORDER BY P.EMPRESA, P.ANO, P.CENTROCOSTO, P.CODIGO, P.ITEM"));
    db::Statement update(session,
                         QStringLiteral("UPDATE PRESUPUESTO SET VALORINCREMENTADO = ? WHERE EMPRESA = ? "
                                        "AND ANO = ? AND CENTROCOSTO = ? AND CODIGO = ? AND ITEM = ?"));
    lines.bind(db::Params{empresa, year});
    lines.execute();
    std::vector<double> applied;
    static const std::vector<std::pair<int, double>> kNone;
    while (lines.next()) {
        const db::Row& r = lines.row();
        const int quarter = r.isNull(QStringLiteral("PERIODO")) ? 1 : r.integer(QStringLiteral("TRIMESTRE"));
        const auto found = increases.find(r.text(QStringLiteral("GRUPO")));
        applied.clear();
        for (const auto& [q, percent] : found == increases.end() ? kNone : found->second)
            if (q <= quarter) applied.push_back(percent);
        const double value = increasedValue(r.number(QStringLiteral("CANTIDAD")),
                                            r.number(QStringLiteral("VALORUNIDAD")), applied);
        update.bind(db::Params{value, empresa, year, r.text(QStringLiteral("CENTROCOSTO")),
                               r.text(QStringLiteral("CODIGO")), r.integer(QStringLiteral("ITEM"))});
        update.execute();
        ++result.valued;
    }
    tx.commit();
    return result;
}

} // namespace budget
