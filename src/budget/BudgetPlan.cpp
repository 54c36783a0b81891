/*
 * Keeps a company's plan row for a year in PRESUPUESTOPLAN, with its kind in the ITEM column, and
 * the matching calendar in PRESUPUESTOCONTROL. rebuild is the only path that writes a calendar: it
 * checks the kind, company and year, deletes the year's lines and calendar, stores the kind and
 * writes the generated periods inside one transaction. open uses rebuild to create the first plan.
 * After that, setPeriodColumns and setPeriodIncrement edit single periods and refuse any item the
 * calendar lacks. BudgetLines::create sizes new lines from kind(), so the stored kind and the
 * calendar must change together, which rebuild ensures.
 */
#include "budget/BudgetPlan.h"

#include "platform/db/Refusal.h"
#include "platform/db/Session.h"
#include "platform/db/Statement.h"

#include <QStringList>

namespace budget {

BudgetPlan::BudgetPlan(db::Session& session, QString empresa, int year)
    : session_(session), empresa_(std::move(empresa)), year_(year) {}

std::vector<Company> BudgetPlan::companies(db::Session& session) {
    std::vector<Company> out;
    for (const db::Row& r :
         session.all(QStringLiteral("SELECT EMPRESA, NOMBRE FROM EMPRESAS ORDER BY EMPRESA")))
        out.push_back({r.text(QStringLiteral("EMPRESA")), r.text(QStringLiteral("NOMBRE"))});
    return out;
}

std::optional<int> BudgetPlan::kind() const {
    const QVariant v = session_.scalar(
        QStringLiteral("SELECT ITEM FROM PRESUPUESTOPLAN WHERE EMPRESA = ? AND ANO = ?"), {empresa_, year_});
    // When the company has no plan row for the year, the scalar is invalid.
    if (!v.isValid()) return std::nullopt;
    return v.toInt();
}

void BudgetPlan::checkCompanyAndYear() const {
    if (year_ < 1900 || year_ > 9998)
        throw db::Refusal(QStringLiteral("El año de presupuesto debe estar entre 1900 y 9998"));
    if (!session_.first(QStringLiteral("SELECT EMPRESA FROM EMPRESAS WHERE EMPRESA = ?"), {empresa_}))
        throw db::Refusal(QStringLiteral("No existe la empresa %1").arg(empresa_));
}

bool BudgetPlan::open() {
    // An existing plan returns false before the company and year are checked, so only the creation
    // path validates them.
    if (kind()) return false;
    checkCompanyAndYear();
    rebuild(kFirstKind);
    return true;
}

int BudgetPlan::linesOfYear() const {
    return session_
        .scalar(QStringLiteral("SELECT COUNT(*) FROM PRESUPUESTO WHERE EMPRESA = ? AND ANO = ?"),
                {empresa_, year_})
        .toInt();
}

// Runs inside the caller's transaction: its inserts are committed or left out together with
// rebuild's deletions.
void BudgetPlan::writeCalendar(int kind) {
    db::Statement insert(session_,
                         QStringLiteral("INSERT INTO PRESUPUESTOCONTROL (EMPRESA, ANO, ITEM, FECHAINICIO, "
                                        "FECHAFINAL, PERIODOQUINCENAL, PERIODOMENSUAL, TRIMESTRE) "
                                        "VALUES (?, ?, ?, ?, ?, ?, ?, ?)"));
    for (const Period& p : BudgetCalendar::generate(year_, kind)) {
        insert.bind(db::Params{empresa_, year_, p.item, p.start, p.end, p.fortnight, p.month, p.quarter});
        insert.execute();
    }
}

int BudgetPlan::rebuild(int kind) {
    // An invalid kind is refused before anything is read or deleted.
    if (!BudgetCalendar::isKind(kind))
        throw db::Refusal(QStringLiteral("El tipo de presupuesto debe ser 12, 24, 52, 53 o 365"));
    checkCompanyAndYear();
    db::Transaction tx(session_);
    // Only this count of deleted lines is returned; the calendar rows deleted next are not
    // counted.
    const int deleted = session_.execute(
        QStringLiteral("DELETE FROM PRESUPUESTO WHERE EMPRESA = ? AND ANO = ?"), {empresa_, year_});
    session_.execute(QStringLiteral("DELETE FROM PRESUPUESTOCONTROL WHERE EMPRESA = ? AND ANO = ?"),
                     {empresa_, year_});
    // Updates the plan row first; when no row was updated, the plan is inserted instead.
    if (session_.execute(QStringLiteral("UPDATE PRESUPUESTOPLAN SET ITEM = ? WHERE EMPRESA = ? AND ANO = ?"),
                         {kind, empresa_, year_}) == 0)
        session_.execute(QStringLiteral("INSERT INTO PRESUPUESTOPLAN (EMPRESA, ANO, ITEM) VALUES (?, ?, ?)"),
                         {empresa_, year_, kind});
    writeCalendar(kind);
    tx.commit();
    return deleted;
}

void BudgetPlan::setPeriodColumns(int item, const std::optional<QVariant>& fortnight,
                                  const std::optional<QVariant>& month,
                                  const std::optional<QVariant>& quarter) {
    QStringList sets;
    db::Params params;
    // nullopt leaves the column out of the SET clause, an invalid QVariant writes NULL, and any
    // other value is range-checked as an integer. A value that is not a number converts to 0 and
    // is refused, and month 13 gives "El mes debe estar entre 1 y 12".
    const auto column = [&](const std::optional<QVariant>& v, const char* name, int highest,
                            const char* what) {
        if (!v) return;
        if (v->isValid() && (v->toInt() < 1 || v->toInt() > highest))
            throw db::Refusal(
                QStringLiteral("%1 debe estar entre 1 y %2").arg(QLatin1String(what)).arg(highest));
        sets << QStringLiteral("%1 = ?").arg(QLatin1String(name));
        // Parameters are added in the same order as the SET items, and the WHERE values are
        // appended after them, so the placeholders line up.
        params.add(v->isValid() ? QVariant(v->toInt()) : QVariant());
    };
    column(fortnight, "PERIODOQUINCENAL", 24, "La quincena");
    column(month, "PERIODOMENSUAL", 12, "El mes");
    column(quarter, "TRIMESTRE", 4, "El trimestre");
    const QString where = QStringLiteral(" WHERE EMPRESA = ? AND ANO = ? AND ITEM = ?");
    params.add(empresa_).add(year_).add(item);
    // With nothing to set, the rows are counted instead of updated, so a missing period is still
    // refused: all nullopt for item 30 of a 24-period plan counts 0.
    const int found =
        sets.isEmpty()
            ? session_.scalar(QStringLiteral("SELECT COUNT(*) FROM PRESUPUESTOCONTROL") + where, params)
                  .toInt()
            : session_.execute(QStringLiteral("UPDATE PRESUPUESTOCONTROL SET ") +
                                   sets.join(QStringLiteral(", ")) + where,
                               params);
    if (found == 0)
        throw db::Refusal(QStringLiteral("No existe el periodo %1 del presupuesto %2 de la empresa %3")
                              .arg(item)
                              .arg(year_)
                              .arg(empresa_));
}

void BudgetPlan::setPeriodIncrement(int item, const QVariant& value) {
    // The value is stored as a double; an invalid QVariant writes NULL. Zero rows updated means
    // the period does not exist.
    if (session_.execute(
            QStringLiteral("UPDATE PRESUPUESTOCONTROL SET INCREMENTO = ? WHERE EMPRESA = ? "
                           "AND ANO = ? AND ITEM = ?"),
            {value.isValid() ? QVariant(value.toDouble()) : QVariant(), empresa_, year_, item}) == 0)
        throw db::Refusal(QStringLiteral("No existe el periodo %1 del presupuesto %2 de la empresa %3")
                              .arg(item)
                              .arg(year_)
                              .arg(empresa_));
}

} // namespace budget
