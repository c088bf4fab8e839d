/*
 * Fetches the installed cursor once, for both showing and restoring.
 */
#include "TWaitCursor.h"

#include "IWaitCursor.h"

TWaitCursor::TWaitCursor()
    : m_cursor(WaitCursor())
{
    m_cursor.Show();
}

TWaitCursor::~TWaitCursor()
{
    m_cursor.Restore();
}
