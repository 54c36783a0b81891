#pragma once
// The health check an administrator runs by hand or from a scheduled task: the engine's own
// validation (reading only, nothing repaired), the schema version, rows whose referenced row is
// missing in every relation the program relies on, the stored stock figures against the lines, and
// the free disk space beside the database. Each finding is one Spanish line; none means all is well.

#include "platform/db/ConnectionParams.h"

#include <QString>
#include <QStringList>
#include <vector>

namespace operations {

// One relation the program relies on: every row of `table` whose `columns` are set names an existing
// row of `parent` by `parentColumns`.
struct Relation {
    QString table;
    QStringList columns;
    QString parent;
    QStringList parentColumns;
};

const std::vector<Relation>& reliedRelations();

class HealthCheck {
  public:
    explicit HealthCheck(db::ConnectionParams params) : params_(std::move(params)) {}

    // Throws db::Refusal when the database cannot be reached or is not an inventory database.
    QStringList run() const;

  private:
    db::ConnectionParams params_;
};

} // namespace operations
