/*
 * Both insertWithNextKey overloads share one retry loop, numbered, which takes a reader of the
 * highest number and one insert attempt. The Session overload reads the maximum as a scalar and
 * wraps each insert in a savepoint. The Statement overload reruns the caller's prepared
 * statements.
 */
#include "platform/db/NextKey.h"

#include "platform/db/DbError.h"
#include "platform/db/Statement.h"

#include <algorithm>

namespace db {

namespace {

int numbered(const std::function<int()>& highest, const std::function<void(int number)>& tryInsert,
             int attempts) {
    int lastTried = 0;
    for (int attempt = 1;; ++attempt) {
        // Suppose highest() returns 7 and inserting 8 is refused. If the next read still says 7,
        // because the other row is uncommitted or invisible, max(8, 9) tries 9, so no number is
        // tried twice.
        const int candidate = std::max(highest() + 1, lastTried + 1);
        try {
            tryInsert(candidate);
            return candidate;
        } catch (const DbError& e) {
            // An attempts value of 1 or less allows a single try.
            if (!(e.isKeyViolation() || e.isLockConflict()) || attempt >= attempts) throw;
            lastTried = candidate;
        }
    }
}

} // namespace

int insertWithNextKey(Session& session, const QString& maxSql, const Params& maxParams,
                      const std::function<void(int number)>& insert, int attempts) {
    // A NULL maximum converts to 0, so numbering starts at 1.
    return numbered([&] { return session.scalar(maxSql, maxParams).toInt(); },
                    [&](int number) {
                        // A savepoint, so that a refused insert inside the caller's transaction leaves
                        // no trace.
                        Transaction step(session);
                        insert(number);
                        step.commit();
                    },
                    attempts);
}

int insertWithNextKey(Statement& readMax, const Params& maxParams, Statement& insert,
                      const std::function<Params(int number)>& valuesFor, int attempts) {
    return numbered(
        [&] {
            readMax.bind(maxParams);
            readMax.execute();
            // An empty result counts as 0. The statement is closed each time because the loop may
            // run it again.
            const int highest = readMax.next() ? readMax.value(0).toInt() : 0;
            readMax.close();
            return highest;
        },
        [&](int number) {
            insert.bind(valuesFor(number));
            insert.execute();
        },
        attempts);
}

} // namespace db
