/*
 * Times repeated runs: measure runs each input once untimed to warm up, then times a second pass
 * with QElapsedTimer, and summarize sorts the milliseconds to pick the median, the 95th percentile
 * and the worst.
 */
#include "bench/Timing.h"

#include "platform/db/Params.h"
#include "platform/db/Statement.h"

#include <QElapsedTimer>
#include <algorithm>

namespace bench {

Timing summarize(std::vector<double>& ms) {
    if (ms.empty()) return {};
    std::sort(ms.begin(), ms.end());
    // The p95 index is floor(n*0.95) capped at n-1, so with 5 times it is 4, which is the worst
    // time.
    return {ms[ms.size() / 2], ms[std::min(ms.size() - 1, std::size_t(double(ms.size()) * 0.95))], ms.back()};
}

Timing measure(std::size_t inputs, const std::function<void(std::size_t)>& once) {
    for (std::size_t i = 0; i < inputs; ++i)
        once(i);
    std::vector<double> ms;
    for (std::size_t i = 0; i < inputs; ++i) {
        QElapsedTimer t;
        t.start();
        once(i);
        ms.push_back(double(t.nsecsElapsed()) / 1e6);
    }
    return summarize(ms);
}

Timing measure(db::Statement& st, const std::vector<db::Params>& inputs) {
    return measure(inputs.size(), [&](std::size_t i) {
        st.bind(inputs[i]);
        st.execute();
        while (st.next()) {
        }
    });
}

} // namespace bench
