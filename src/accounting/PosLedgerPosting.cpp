/*
 * Adapts the automatic posting to the point-of-sale load's posting interface. open only checks
 * that a ledger session can be obtained. post runs AutomaticPosting for one request and maps the
 * plan to an outcome state. Refusals and database errors become a Refused outcome carrying their
 * text, instead of escaping to the load.
 */
#include "accounting/PosLedgerPosting.h"

#include "accounting/AutomaticPosting.h"
#include "platform/db/DbError.h"
#include "platform/db/Refusal.h"

#include <functional>

namespace accounting {

using movements::PosPostingOutcome;

PosLedgerPosting::PosLedgerPosting(db::Session& inventory, std::function<db::Session&()> ledger, QDate today)
    : inventory_(inventory), ledger_(std::move(ledger)), today_(today) {}

void PosLedgerPosting::open() {
    try {
        // An empty function is turned into an exception. A missing ledger and a failing connection
        // then reach the same catch and the same kNoLedger refusal.
        if (!ledger_) throw std::bad_function_call();
        ledger_();
    } catch (const std::exception&) { // the engine's refusal, or no ledger handed in at all
        throw db::Refusal(kNoLedger);
    }
}

PosPostingOutcome PosLedgerPosting::post(const movements::PostingRequest& request) {
    try {
        const PostingPlan plan = AutomaticPosting::post(inventory_, ledger_(), request, today_);
        // A plan with no rule, such as a skipped debit note, yields the default outcome.
        if (!plan.posts()) return {};
        // A plan that did post is still checked: debits and credits that differ at the cent give
        // Unbalanced instead of Posted.
        return {plan.voucher.balanced() ? PosPostingOutcome::State::Posted
                                        : PosPostingOutcome::State::Unbalanced,
                {}};
    } catch (const db::Refusal& r) {
        return {PosPostingOutcome::State::Refused, r.text()};
    } catch (const db::DbError& e) {
        return {PosPostingOutcome::State::Refused, e.userText()};
    }
}

} // namespace accounting
