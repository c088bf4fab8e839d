/*
 * Stands in for the current wait cursor while it lives, logging each call in order and tracking
 * the deepest nesting reached.
 */
#include "RecordingWaitCursor.h"

#include <algorithm>

RecordingWaitCursor::RecordingWaitCursor()
    : m_previous(SetWaitCursor(this))
{
}

RecordingWaitCursor::~RecordingWaitCursor()
{
    SetWaitCursor(m_previous);
}

void RecordingWaitCursor::Show()
{
    m_calls << QStringLiteral("show");
    m_maxDepth = std::max(m_maxDepth, ++m_depth);
}

void RecordingWaitCursor::Restore()
{
    m_calls << QStringLiteral("restore");
    --m_depth;
}
