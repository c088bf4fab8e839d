#pragma once

#include <functional>

#include "IMainFormView.h"
#include "TMenuCommand.h"

class QDate;
class QWidget;

// What a forms library reaches of the payroll program's main window when it adds its
// commands: the rows of the main menu, the window as the parent of the commands'
// dialogs, the shown month and the start page. The shell implements it over the main
// window and hands it to the function of each forms library that adds the library's
// commands.
class IMainWindowHost : public IMainFormView
{
public:
    // A row of the main menu; the menu runs its handler with the row's marks.
    virtual void AddMenuCommand(TMenuCommand command) = 0;
    // The main window, the parent of the commands' dialogs.
    virtual QWidget *Window() = 0;
    // The shown month is locked (no warning shown).
    virtual bool MonthLocked() const = 0;
    // True while the payroll sheet is shown (else the start page).
    virtual bool EntryShown() const = 0;
    // Reads the start page's figures again.
    virtual void RefreshStartPage() = 0;
    // Opens the civil contracts of a month from the start page's latest contract month.
    virtual void SetCivilContractListOpener(std::function<void(const QDate &)> opener) = 0;
};
