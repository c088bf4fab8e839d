/*
 * Keeps one unowned pointer to the installed prompts, with a static silent object standing in
 * while it is null.
 */
#include "IMonthDataPrompts.h"

namespace {

class SilentMonthDataPrompts final : public IMonthDataPrompts
{
public:
    bool EditMonthData(QDate, QDate) override { return false; }
    bool EditPastMonths(QDate, const QString &) override { return false; }
};

SilentMonthDataPrompts s_silent;
IMonthDataPrompts *s_prompts = nullptr;

} // namespace

IMonthDataPrompts &MonthDataPrompts()
{
    return s_prompts ? *s_prompts : s_silent;
}

// Returns null, not the silent object, when nothing was installed; passing the result back
// therefore restores the earlier state, which lets scopes nest.
IMonthDataPrompts *SetMonthDataPrompts(IMonthDataPrompts *prompts)
{
    IMonthDataPrompts *previous = s_prompts;
    s_prompts = prompts;
    return previous;
}
