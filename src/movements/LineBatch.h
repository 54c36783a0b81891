#pragma once
// Many new lines of a document that has none yet, posted in one pass with the figures the line rules
// leave when they post them one by one: each line completed alike, the balance guard and the item's
// average followed line after line in memory, the header totals and the entry totals and stock
// snapshots the line triggers keep added once per item instead of once per line.

#include "movements/HeaderRules.h"
#include "movements/LineRules.h"
#include "platform/db/Refusal.h"

#include <memory>
#include <vector>

namespace db {
class Session;
class Statement;
} // namespace db

namespace movements {

// A line of the batch that was refused, or that the engine failed on; nothing was written.
class BatchLineRefused : public db::Refusal {
  public:
    BatchLineRefused(int index, const QString& text) : db::Refusal(text, Severity::Warning), index_(index) {}
    int index() const { return index_; } // its place in the batch, from 0

  private:
    int index_;
};

// New documents whose lines the current transaction writes with the line triggers deferred. While it
// lives the triggers leave the line's date, the entry totals and the stock snapshots alone: each line
// must carry its header's date in FECHAMOVIMIENTO, each document is named with add() once its header
// is written, and settle() adds the totals and snapshots of all of them in one pass, before the
// transaction commits. A savepoint rolled back takes the documents it added out of the batch.
class DocumentBatch {
  public:
    explicit DocumentBatch(db::Session& session);
    ~DocumentBatch();
    DocumentBatch(const DocumentBatch&) = delete;
    DocumentBatch& operator=(const DocumentBatch&) = delete;

    void add(const HeaderKey& document);
    // Adds the totals of every document added so far; the triggers work line by line again.
    void settle();

  private:
    void defer(bool on);
    db::Session& s_;
    std::unique_ptr<db::Statement> add_;
    bool deferred_ = false;
};

class LineBatch {
  public:
    explicit LineBatch(db::Session& session) : s_(session) {}

    // Whether the batch posts these lines as the line rules would: not a purchase type that does not
    // add stock, and no line without a quantity (those read back what was just written).
    static bool handles(const DocumentType& type, const std::vector<MovementLine>& lines);

    // Completes and writes the lines, numbered from 1, into the header `document`, which must have no
    // lines yet. Throws BatchLineRefused, or db::DbError for a failure no line can be blamed for.
    // Returns the header totals.
    HeaderTotals post(const HeaderKey& document, std::vector<MovementLine>& lines,
                      const LineOptions& options = {});

  private:
    db::Session& s_;
};

} // namespace movements
