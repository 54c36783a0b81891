/*
 * Checks a report's period kind and number, then turns them into dates and calendar masks. Every
 * public entry calls check first, so an unknown kind or an out-of-range number is refused before
 * any arithmetic or query. fixed works out monthly and fortnightly dates by arithmetic alone. of
 * reads a weekly period's dates from the company's calendar row. budgetItems turns the same
 * calendar rows into two bit masks. Every failure reaches the caller as a db::Refusal carrying
 * Spanish text.
 */
#include "budget/ReportPeriod.h"

#include "platform/db/Refusal.h"
#include "platform/db/Session.h"

namespace budget {

int ReportPeriod::periodsOf(QChar kind) {
    switch (kind.unicode()) {
    case 'M':
        return 12;
    case 'Q':
        return 24;
    case 'S':
        return 53;
    default:
        return 0;
    }
}

void ReportPeriod::check(QChar kind, int number) {
    const int periods = periodsOf(kind);
    if (periods == 0)
        throw db::Refusal(
            QStringLiteral("El tipo de informe debe ser M (Mensual), Q (Quincenal) o S (Semanal)"));
    if (number < 1 || number > periods)
        throw db::Refusal(QStringLiteral("El periodo debe estar entre 1 y %1").arg(periods));
}

ReportPeriod ReportPeriod::fixed(int year, QChar kind, int number) {
    check(kind, number);
    ReportPeriod p;
    p.kind = kind;
    p.number = number;
    p.yearStart_ = QDate(year, 1, 1);
    if (kind == QLatin1Char('M')) {
        p.first = QDate(year, number, 1);
        // The next month's first day minus one is this month's last day, for example 29 February
        // in 2024.
        p.last = p.first.addMonths(1).addDays(-1);
    } else if (kind == QLatin1Char('Q')) {
        // Fortnights pair up within a month: number 3 gives month 2, first half, 1 to 15 February;
        // number 4 gives month 2, 16 February to the month's last day.
        const int month = (number + 1) / 2;
        const bool firstHalf = number % 2 == 1;
        p.first = QDate(year, month, firstHalf ? 1 : 16);
        p.last = firstHalf ? QDate(year, month, 15) : QDate(year, month, 1).addMonths(1).addDays(-1);
    } else {
        // The check passed, so the kind here can only be S, whose dates must come from of.
        throw db::Refusal(QStringLiteral("El periodo semanal se lee del calendario"));
    }
    return p;
}

ReportPeriod ReportPeriod::of(db::Session& session, const QString& empresa, int year, QChar kind,
                              int number) {
    check(kind, number);
    // Only weekly periods need the session; the others take the fixed dates.
    if (kind != QLatin1Char('S')) return fixed(year, kind, number);
    const auto row = session.first(QStringLiteral("SELECT FECHAINICIO, FECHAFINAL FROM PRESUPUESTOCONTROL "
                                                  "WHERE EMPRESA = ? AND ANO = ? AND ITEM = ?"),
                                   {empresa, year, number});
    ReportPeriod p;
    p.kind = kind;
    p.number = number;
    p.yearStart_ = QDate(year, 1, 1);
    if (row) {
        p.first = (*row)[QStringLiteral("FECHAINICIO")].toDate();
        p.last = (*row)[QStringLiteral("FECHAFINAL")].toDate();
    }
    // With no calendar row the dates stay default and invalid, so this refusal also covers a
    // missing row.
    if (!p.first.isValid() || !p.last.isValid()) throw db::Refusal(missingText(number, empresa, year));
    return p;
}

ReportPeriod::BudgetItems ReportPeriod::budgetItems(db::Session& session, const QString& empresa, int year,
                                                    QChar kind, int number) {
    check(kind, number);
    const char* column = kind == QLatin1Char('M')   ? "PERIODOMENSUAL"
                         : kind == QLatin1Char('Q') ? "PERIODOQUINCENAL"
                                                    : "ITEM";
    BudgetItems items;
    for (const db::Row& row : session.all(
             QStringLiteral("SELECT ITEM, %1 PERIODO FROM PRESUPUESTOCONTROL WHERE EMPRESA = ? AND ANO = ?")
                 .arg(QLatin1String(column)),
             {empresa, year})) {
        const int item = row.at(0).toInt();
        const QVariant period = row.at(1);
        // Items from 1 to 53 use bits 0 to 52 of the 64-bit masks. A null month or fortnight
        // leaves the row in neither mask.
        if (item < 1 || item > 53 || period.isNull()) continue;
        const qint64 bit = qint64(1) << (item - 1);
        if (period.toInt() == number) items.period |= bit;
        // This uses <= rather than ==, so the year-to-date mask always contains the period's own
        // bits.
        if (period.toInt() <= number) items.yearToDate |= bit;
    }
    return items;
}

QString ReportPeriod::missingText(int number, const QString& empresa, int year) {
    return QStringLiteral("El periodo %1 no existe en el calendario de %2 %3")
        .arg(number)
        .arg(empresa)
        .arg(year);
}

} // namespace budget
