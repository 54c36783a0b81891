#pragma once
// Times of repeated runs of one operation, in milliseconds, summed up the way every measurement of the
// benchmarks reports them.

#include <cstddef>
#include <functional>
#include <vector>

namespace db {
class Params;
class Statement;
} // namespace db

namespace bench {

struct Timing {
    double median = 0;
    double p95 = 0;
    double worst = 0;
};

// The median, the 95th percentile and the worst of a set of times, sorting it; zeros for none.
Timing summarize(std::vector<double>& ms);

// Runs every input once to warm the page cache and the statement, then times each input once more.
Timing measure(std::size_t inputs, const std::function<void(std::size_t)>& once);
// The same for a prepared SELECT, each input bound and every row fetched.
Timing measure(db::Statement& statement, const std::vector<db::Params>& inputs);

} // namespace bench
