#pragma once

#include <functional>

#include "IAttendanceMonthForm.h"
#include "IMainFormView.h"
#include "TMenuCommand.h"
#include "Uved62Seams.h"

class IStartWizard;
class QAbstractButton;
class QDate;
class QLabel;
class QPushButton;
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
    // A button in the top panel's place for the program's buttons, standing by place
    // among the others (1 "Назначаване на служител", 2 "Собственици...", 3
    // "Присъствени форми", 4 "Сравняване с миналия месец (тестова версия)"); it runs
    // the registered row of the main menu named command, as a click on the row does
    // (marks and count included). Raises EAssertionFailed when no such row exists.
    virtual QPushButton *AddTopPanelButton(const QString &name, const QString &caption, int place,
                                           const QString &command) = 0;
    // The same with a command of the button's own, run with the marks of a row.
    virtual QPushButton *AddTopPanelButton(const QString &name, const QString &caption, int place, unsigned marks,
                                           std::function<bool()> handler) = 0;
    // The main window, the parent of the commands' dialogs.
    virtual QWidget *Window() = 0;
    // The shown month is locked (no warning shown).
    virtual bool MonthLocked() const = 0;
    // True while the payroll sheet is shown (else the start page).
    virtual bool EntryShown() const = 0;
    // The first-run wizard the window opens by itself; nullptr when it has none.
    virtual IStartWizard *StartWizard() = 0;
    // Shows the firm's name and town in the window's caption again.
    virtual void ShowCaption() = 0;
    // Reads the start page's figures again.
    virtual void RefreshStartPage() = 0;
    // Opens the civil contracts of a month from the start page's latest contract month.
    virtual void SetCivilContractListOpener(std::function<void(const QDate &)> opener) = 0;
    // Reads the names of the sheet's pick lists of categories or departments again.
    virtual void FillCategoryPickList() = 0;
    virtual void FillDepartmentPickList() = 0;

    // The month's dialogs and the dialogs of the sheet's current row.
    // Reloads the shown month's figures into the top panel, then the lock.
    virtual void ShowMonthInfo() = 0;
    // Reads the sheet's rows again, keeping the current one (not while a row is edited).
    virtual void RefreshSheet() = 0;
    // A left click on the control runs a row of the main menu, as its item does.
    virtual void BindToCommand(QWidget *control, const QString &name) = 0;
    // The top panel's labels of the minimum wage and of the class base.
    virtual QLabel *MrzLabel() = 0;
    virtual QLabel *KlasVidLabel() = 0;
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
    // The notification list handed to the window; empty while none is.
    virtual TShowUv62List ShowUv62List() const = 0;
    // The attendance form the checks before a declaration build for a month.
    virtual void SetPrisFormCreator(TCreatePrisForm creator) = 0;

    // The declarations' commands.
    // Posts the sheet's pending row through its checks and computation; false (the
    // reason shown) when the post was refused.
    virtual bool PostSheetRow() = 0;
    // The checks of the shown sheet before a declaration; true when it may be made.
    virtual bool CheckBeforeDeclaration() = 0;
    // Reads the shown month's lock again and enables or disables what it governs.
    virtual void ApplyMonthLock() = 0;
    // Hands the window the notification list (for the appointment dialog's "...")
    // and the additional-agreement form that the re-assignment opens.
    virtual void SetShowUv62List(TShowUv62List function) = 0;
    virtual void SetNewUved62DopSpor(TNewUved62DopSpor function) = 0;
    // The re-assignment of the sheet's current row; false when it ended early.
    virtual bool Reassign() = 0;
    // Shows the information pane of the sheet's current row again.
    virtual void RefreshInfoPane() = 0;
    // A button of the side bar that excludes none and does not stay down.
    virtual QAbstractButton *AddSideBarButton(const QString &name, const QString &caption,
                                              std::function<void()> click) = 0;
};
