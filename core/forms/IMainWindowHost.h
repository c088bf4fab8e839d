#pragma once

#include <functional>

#include "IMainFormView.h"
#include "TMenuCommand.h"
#include "Uved62Seams.h"

class QAbstractButton;
class QDate;
class QString;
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
    // True while the payroll sheet is shown (else the start page).
    virtual bool EntryShown() const = 0;
    // Reads the start page's figures again.
    virtual void RefreshStartPage() = 0;
    // Opens the civil contracts of a month from the start page's latest contract month.
    virtual void SetCivilContractListOpener(std::function<void(const QDate &)> opener) = 0;

    // A new button in the row of a text page of the information bar ("Default",
    // "Uved"), named and captioned, standing in the order of its place. The caller
    // wires it (RegisterPaneButton or a bound command).
    virtual QAbstractButton *AddPageButton(const QString &page, const QString &name, const QString &caption,
                                           int place) = 0;
    // Runs a pane button's click through the window's guard; a lock-sensitive one
    // runs IsEditLocked first and is disabled in a locked month.
    virtual void RegisterPaneButton(QAbstractButton *button, bool lockSensitive, std::function<void()> click) = 0;
    // The current person's sick-leave certificates, which follow the sheet's row.
    virtual DataSet &BolnListDataset() = 0;
    // True when the shown month is locked (no warning).
    virtual bool MonthLocked() const = 0;
    // The notification list handed to the window; empty while none is.
    virtual TShowUv62List ShowUv62List() const = 0;
};
