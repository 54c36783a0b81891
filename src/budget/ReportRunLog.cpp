#include "budget/ReportRunLog.h"

#include "platform/db/DbError.h"
#include "platform/db/Session.h"

#include <QDateTime>
#include <QThread>

namespace budget {

bool ReportRunLog::record(db::Session& session, const QString& empresa, int year,
                          const ReportPeriod& period) {
    constexpr int kAttempts = 5;
    for (int attempt = 1; attempt <= kAttempts; ++attempt) {
        try {
            db::Transaction tx(session);
            session.execute(
                QStringLiteral("UPDATE OR INSERT INTO PRODUCTOSPPTOCONTROL (EMPRESA, ANO, "
                               "FECHAINICIAL, FECHAFINAL) VALUES (?, ?, ?, ?) MATCHING (EMPRESA)"),
                {empresa, year, QDateTime(period.first, QTime(0, 0)), QDateTime(period.last, QTime(0, 0))});
            tx.commit();
            return true;
        } catch (const db::DbError& e) {
            // Another workstation writing the same row at this moment: wait a little and write again.
            if (!e.isLockConflict() || attempt == kAttempts) return false;
            QThread::msleep(50 * attempt);
        }
    }
    return false;
}

} // namespace budget
