#pragma once

// The hourglass of a long operation, as core code sees it: Show puts the wait
// cursor over the program's windows, Restore takes one Show back (the calls nest).
// Each program with windows installs the widget implementation; the default one
// does nothing. Code shows it through TWaitCursor, which restores it on every exit.
class IWaitCursor
{
public:
    virtual ~IWaitCursor() = default;
    virtual void Show() = 0;
    virtual void Restore() = 0;
};

// Installs a wait cursor (not owned); nullptr restores the silent one. Returns the
// previous one.
IWaitCursor *SetWaitCursor(IWaitCursor *cursor);
// The installed wait cursor (the silent one when none is).
IWaitCursor &WaitCursor();

// Installs a wait cursor for one scope and restores the previous one.
class ScopedWaitCursorInstall
{
public:
    explicit ScopedWaitCursorInstall(IWaitCursor *cursor) : m_previous(SetWaitCursor(cursor)) {}
    ~ScopedWaitCursorInstall() { SetWaitCursor(m_previous); }
    ScopedWaitCursorInstall(const ScopedWaitCursorInstall &) = delete;
    ScopedWaitCursorInstall &operator=(const ScopedWaitCursorInstall &) = delete;

private:
    IWaitCursor *m_previous;
};
