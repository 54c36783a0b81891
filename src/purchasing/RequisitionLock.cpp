/*
 * Serialises work against one requisition by locking its COMITECOMPRAS row inside a transaction,
 * and retries the whole step while another session holds that row.
 */
#include "purchasing/RequisitionLock.h"

#include "platform/db/DbError.h"
#include "platform/db/Refusal.h"
#include "platform/db/Session.h"
#include "purchasing/Orders.h"

#include <algorithm>
#include <chrono>
#include <thread>

namespace purchasing {

void lockedOnRequisition(db::Session& s, const QString& empresa, int requisicion,
                         const std::function<void()>& work) {
    // The wait is min(attempt, 20) ms. Attempts 1 to 20 sleep 1+2+…+20 = 210 ms and attempts 21 to
    // 249 sleep 20 ms each, so the 249 waits before the last attempt total 210 + 229 × 20 = 4790
    // ms.
    constexpr int kAttempts = 250;
    for (int attempt = 1;; ++attempt) {
        try {
            db::Transaction tx(s);
            if (!s.first(QStringLiteral("SELECT CONSECUTIVO FROM COMITECOMPRAS "
                                        "WHERE EMPRESA = ? AND CONSECUTIVO = ? WITH LOCK"),
                         {empresa, requisicion}))
                throw db::Refusal(QString::fromUtf8(Orders::kNoRequisition));
            work();
            tx.commit();
            return;
        } catch (const db::DbError& e) {
            // Each retry opens a fresh transaction and calls work again from the start, so work
            // must give the same result when run more than once.
            if (!e.isLockConflict() || attempt >= kAttempts) throw;
            // The other workstation holds the row only while it saves one line.
            std::this_thread::sleep_for(std::chrono::milliseconds(std::min(attempt, 20)));
        }
    }
}

} // namespace purchasing
