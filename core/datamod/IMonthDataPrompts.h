#pragma once

#include <QDate>
#include <QString>
#include <QtGlobal>

// The windows in which the clerk enters month data that a computation finds
// missing. Core and computation code asks through this interface; the program
// installs the windows at start. Each month is passed as the date of its first day.
class IMonthDataPrompts
{
public:
    virtual ~IMonthDataPrompts() = default;

    // The working days and minimum wage of the months from First to Last; true when
    // the clerk confirmed them.
    virtual bool EditMonthData(QDate First, QDate Last) = 0;
    // The past months of the person with the EGN before Month, entered by hand; true
    // when the clerk confirmed them.
    virtual bool EditPastMonths(QDate Month, const QString &Egn) = 0;
    // The working days of one month in the working-days window; true when the clerk
    // confirmed them. Prompts that do not offer the window show nothing and return
    // false.
    virtual bool EditMonthWorkDays(QDate Month)
    {
        Q_UNUSED(Month);
        return false;
    }
};

// The installed prompts; without any, prompts that show nothing and return false.
IMonthDataPrompts &MonthDataPrompts();
// Installs prompts (not owned); nullptr restores the silent ones. Returns the
// previous ones.
IMonthDataPrompts *SetMonthDataPrompts(IMonthDataPrompts *prompts);

// Installs prompts for one scope and restores the previous ones.
class ScopedMonthDataPrompts
{
public:
    explicit ScopedMonthDataPrompts(IMonthDataPrompts *prompts)
        : m_previous(SetMonthDataPrompts(prompts)) {}
    ~ScopedMonthDataPrompts() { SetMonthDataPrompts(m_previous); }
    ScopedMonthDataPrompts(const ScopedMonthDataPrompts &) = delete;
    ScopedMonthDataPrompts &operator=(const ScopedMonthDataPrompts &) = delete;

private:
    IMonthDataPrompts *m_previous;
};
