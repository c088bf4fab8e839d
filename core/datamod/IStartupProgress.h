#pragma once

#include <QString>

// The start-up window as the data module sees it: while it is shown, work done
// during the opening of a data folder reports into it instead of a progress window.
// The program installs it (core has no widgets).
class IStartupProgress
{
public:
    virtual ~IStartupProgress() = default;

    // The window exists and is visible.
    virtual bool IsShowing() const = 0;
    // Work begins: the bar gets the maximum and the position 0, the hourglass is shown.
    virtual void BeginWork(int max) = 0;
    // Shows the status text and lets pending window messages run.
    virtual void SetStatus(const QString &text) = 0;
    // Moves the bar and lets pending window messages run.
    virtual void SetPosition(int position) = 0;
    virtual int Position() const = 0;
    // The work ended (also by an error): the status text is cleared, the cursor
    // restored and pending window messages run.
    virtual void EndWork() = 0;
};
