#pragma once

#include <functional>
#include <optional>

#include <QDateTime>

#include "TUpdateCheckState.h"

// When the background check runs the updater. The first report is the state the
// status file holds now; after a first pause of 3000 ms a check follows every
// 30000 ms. A check runs the updater only when the status file is older than the
// allowed age (30 minutes after an unknown state, 1 hour after a definite one; a
// missing file is always too old), then reads and reports the state again. The
// clock, the file's time, the reading and the updater come in from outside, so the
// schedule runs without waiting and without a process.
class TUpdateCheckSchedule
{
public:
    struct Services {
        std::function<QDateTime()> now;
        // The status file's last write; invalid when there is none.
        std::function<QDateTime()> statusFileTime;
        // May raise EQdException, which ends the checks.
        std::function<TUpdateCheckState()> readStatus;
        std::function<void()> runUpdater;
    };

    static constexpr int FirstPauseMs = 3000;
    static constexpr int CheckIntervalMs = 30000;

    explicit TUpdateCheckSchedule(Services services);

    // Reads the state for the first report.
    TUpdateCheckState Start();
    // One check: the state to report after a run of the updater, nothing when the
    // status file was recent enough.
    std::optional<TUpdateCheckState> Check();

    TUpdateCheckState State() const { return m_state; }
    // The allowed age of the status file after the state, in seconds.
    static int AllowedAgeSeconds(TUpdateCheckState state);

private:
    Services m_services;
    TUpdateCheckState m_state = ucsUnknown;
};
