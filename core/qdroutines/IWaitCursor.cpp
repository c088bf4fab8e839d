/*
 * Holds the one cursor pointer that the whole program shares; while it is null, a do-nothing
 * object answers, so callers never test for null.
 */
#include "IWaitCursor.h"

namespace {

class SilentWaitCursor final : public IWaitCursor
{
public:
    void Show() override {}
    void Restore() override {}
};

SilentWaitCursor s_silent;
IWaitCursor *s_cursor = nullptr;

} // namespace

IWaitCursor *SetWaitCursor(IWaitCursor *cursor)
{
    IWaitCursor *previous = s_cursor;
    s_cursor = cursor;
    return previous;
}

IWaitCursor &WaitCursor()
{
    return s_cursor ? *s_cursor : s_silent;
}
