#include "budget/ReportRunLog.h"

#include "platform/db/DbError.h"
#include "platform/db/Session.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QThread>

namespace budget {

bool ReportRunLog::record(db::Session& session, const QString& empresa, int year,
                          const ReportPeriod& period) {
    // Another workstation writing the same row holds it only for its own short transaction, but a busy
    // server may keep that open for a while: keep trying for a few seconds, each wait of a random length
    // so that two workstations that collided once do not collide again in step.
    QElapsedTimer clock;
    clock.start();
    constexpr qint64 kPatienceMs = 5000;
    for (;;) {
        try {
            db::Transaction tx(session);
            session.execute(
                QStringLiteral("UPDATE OR INSERT INTO PRODUCTOSPPTOCONTROL (EMPRESA, ANO, "
                               "FECHAINICIAL, FECHAFINAL) VALUES (?, ?, ?, ?) MATCHING (EMPRESA)"),
                {empresa, year, QDateTime(period.first, QTime(0, 0)), QDateTime(period.last, QTime(0, 0))});
            tx.commit();
            return true;
        } catch (const db::DbError& e) {
            // Two workstations that both found no row yet: one insert wins, the other updates it next time.
            if (!(e.isLockConflict() || e.isKeyViolation()) || clock.elapsed() >= kPatienceMs) return false;
            QThread::msleep(10 + QRandomGenerator::global()->bounded(60));
        }
    }
}

} // namespace budget
