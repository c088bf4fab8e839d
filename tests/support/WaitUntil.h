#pragma once

#include <algorithm>
#include <chrono>
#include <future>
#include <utility>

#include <QtCore/qtestsupport_core.h>

// The bound of a wait for something that happens later (a signal, a file, another
// process or thread). It only ends a wait that would otherwise hang: it is long enough
// for a loaded build machine and never a measure of speed, so a wait is never shorter.
inline constexpr int s_conditionWaitMs = 10000;
inline constexpr int s_leastConditionWaitMs = 5000;

// Processes events until the condition holds or the bound has passed; true when it
// holds. A test waits for what it is about to check, never for a fixed time.
template <typename Condition>
[[nodiscard]] bool WaitUntil(Condition condition, int timeoutMs = s_conditionWaitMs)
{
    return QTest::qWaitFor(std::move(condition), std::max(timeoutMs, s_leastConditionWaitMs));
}

// Makes a call that blocks on a thread of its own and processes events until it has
// returned; true when it returned within the bound. A call still running then is
// waited for to its end before this returns false, so nothing outlives the test.
template <typename Call>
[[nodiscard]] bool ReturnsWithin(Call call, int timeoutMs = s_conditionWaitMs)
{
    std::future<void> done = std::async(std::launch::async, std::move(call));
    const bool returned = WaitUntil(
        [&done] { return done.wait_for(std::chrono::seconds(0)) == std::future_status::ready; }, timeoutMs);
    done.get();
    return returned;
}
