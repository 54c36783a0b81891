#pragma once
// How many statements a session has run so far (each execution counts, including those of
// Session::execute, scalar, first and all): tests and benchmarks check with it that a piece of work
// runs a fixed number of statements whatever the amount of data.

#include <QtGlobal>

namespace db {

class Session;

quint64 statementsRun(Session& session);

} // namespace db
