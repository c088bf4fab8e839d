/*
 * Decides from the status file's age whether the updater must run; the state last read sets the
 * age allowed at the next check.
 */
#include "TUpdateCheckSchedule.h"

#include <utility>

TUpdateCheckSchedule::TUpdateCheckSchedule(Services services)
    : m_services(std::move(services))
{
}

TUpdateCheckState TUpdateCheckSchedule::Start()
{
    m_state = m_services.readStatus();
    return m_state;
}

std::optional<TUpdateCheckState> TUpdateCheckSchedule::Check()
{
    const QDateTime written = m_services.statusFileTime();
    // After ucsUnknown a file 1800 seconds old is still recent, one of 1801 is not. A time in the
    // future gives a negative age and counts as recent.
    const bool tooOld = !written.isValid()
                        || written.secsTo(m_services.now()) > AllowedAgeSeconds(m_state);
    if (!tooOld)
        return std::nullopt;
    m_services.runUpdater();
    m_state = m_services.readStatus();
    return m_state;
}

int TUpdateCheckSchedule::AllowedAgeSeconds(TUpdateCheckState state)
{
    return state == ucsUnknown ? 30 * 60 : 60 * 60;
}
