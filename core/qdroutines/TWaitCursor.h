#pragma once

class IWaitCursor;

// Shows the hourglass for a scope: the installed wait cursor is shown on
// construction and restored on every exit, exceptions included. The cursor
// restored is the one that was shown, even if another is installed meanwhile.
class TWaitCursor
{
public:
    TWaitCursor();
    ~TWaitCursor();
    TWaitCursor(const TWaitCursor &) = delete;
    TWaitCursor &operator=(const TWaitCursor &) = delete;

private:
    IWaitCursor &m_cursor;
};
