#pragma once
// The record of the last budget report run of a company (PRODUCTOSPPTOCONTROL): its year and period.
// It is a note for other programs only: no report reads it, and failing to write it never stops or
// changes a report.

#include "budget/ReportPeriod.h"

#include <QString>

namespace db {
class Session;
}

namespace budget {

class ReportRunLog {
  public:
    // Writes (or creates) the company's row in a short transaction of its own, retried for a few seconds
    // on a lock conflict or when another workstation made the row first. Returns false, swallowing the error,
    // when it could not be written.
    static bool record(db::Session& session, const QString& empresa, int year, const ReportPeriod& period);
};

} // namespace budget
