/*
 * Passes calls from the interface on to the main form, or to a part reached through it: the grid,
 * the sheet, the menu, the top panel, the side bar or a text page. The host keeps no data of its
 * own, so an answer is as current as the form's. Callbacks come in by value and are moved on,
 * which saves a second copy of what they captured. Two methods do more than forward: AddPageButton
 * turns a page name into a page, and AddSideBarButton wraps the click it is given.
 */
#include "TMainWindowHost.h"

#include <QPushButton>
#include <QToolButton>

#include "EQdException.h"
#include "TInfoTextPage.h"
#include "TMainForm.h"
#include "TMainMenu.h"
#include "TMainTopPanel.h"
#include "TSideBar.h"
#include "TVedomGrid.h"
#include "TVedomSheet.h"

int TMainWindowHost::Year() const
{
    return m_form.Year();
}

int TMainWindowHost::Month() const
{
    return m_form.Month();
}

QDate TMainWindowHost::MonthDate() const
{
    return m_form.MonthDate();
}

void TMainWindowHost::SetYear(int Year)
{
    m_form.SetYear(Year);
}

void TMainWindowHost::SetMonth(int Month)
{
    m_form.SetMonth(Month);
}

bool TMainWindowHost::IsEditLocked()
{
    return m_form.IsEditLocked();
}

DataSet &TMainWindowHost::VedomDataset()
{
    return m_form.VedomDataset();
}

void TMainWindowHost::AddMenuCommand(TMenuCommand command)
{
    m_form.AddMenuCommand(std::move(command));
}

QPushButton *TMainWindowHost::AddTopPanelButton(const QString &name, const QString &caption, int place,
                                               const QString &command)
{
    return m_form.AddTopPanelButton(name, caption, place, command);
}

// Unlike the overload above, which names a command, this one brings its own handler, and marks
// travels with it unchanged.
QPushButton *TMainWindowHost::AddTopPanelButton(const QString &name, const QString &caption, int place,
                                               unsigned marks, std::function<bool()> handler)
{
    return m_form.AddTopPanelButton(name, caption, place, marks, std::move(handler));
}

QWidget *TMainWindowHost::Window()
{
    return &m_form;
}

bool TMainWindowHost::MonthLocked() const
{
    return m_form.MonthLocked();
}

bool TMainWindowHost::EntryShown() const
{
    return m_form.EntryShown();
}

IStartWizard *TMainWindowHost::StartWizard()
{
    return m_form.StartWizard();
}

void TMainWindowHost::ShowCaption()
{
    m_form.ShowCaption();
}

void TMainWindowHost::RefreshStartPage()
{
    m_form.RefreshStartPage();
}

void TMainWindowHost::SetCivilContractListOpener(std::function<void(const QDate &)> opener)
{
    m_form.SetCivilContractListOpener(std::move(opener));
}

// The grid reads the sheet's list at the moment of this call and hands it to its model, so a later
// change of the categories needs another call.
void TMainWindowHost::FillCategoryPickList()
{
    m_form.Grid()->FillCategoryPickList();
}

void TMainWindowHost::FillDepartmentPickList()
{
    m_form.Grid()->FillDepartmentPickList();
}

void TMainWindowHost::ShowMonthInfo()
{
    m_form.ShowMonthInfo();
}

void TMainWindowHost::RefreshSheet()
{
    m_form.RefreshSheet();
}

void TMainWindowHost::BindToCommand(QWidget *control, const QString &name)
{
    m_form.MainMenu().Bind(control, name);
}

QLabel *TMainWindowHost::MrzLabel()
{
    return m_form.TopPanel()->MrzLabel();
}

QLabel *TMainWindowHost::KlasVidLabel()
{
    return m_form.TopPanel()->KlasVidLabel();
}

QAbstractButton *TMainWindowHost::AddPageButton(const QString &page, const QString &name, const QString &caption,
                                                int place)
{
    // Stays null when no name below fits. The comparison is case-sensitive: "Default" finds the
    // general page, "default" finds none.
    TInfoTextPage *textPage = nullptr;
    if (page == QLatin1String("Default"))
        textPage = m_form.GeneralInfoPage();
    else if (page == QLatin1String("Uved"))
        textPage = m_form.UvedInfoPage();
    // Covers an unknown name as well as a page the form returned as null, and throws before a
    // button is made.
    if (!textPage)
        throw EAssertionFailed(QStringLiteral("No text page ") + page);
    return textPage->AddButton(name, caption, place);
}

void TMainWindowHost::RegisterPaneButton(QAbstractButton *button, bool lockSensitive, std::function<void()> click)
{
    m_form.RegisterPaneButton(button, lockSensitive, std::move(click));
}

DataSet &TMainWindowHost::BolnListDataset()
{
    return m_form.BolnListDataset();
}

TShowUv62List TMainWindowHost::ShowUv62List() const
{
    return m_form.ShowUv62List();
}

void TMainWindowHost::SetPrisFormCreator(TCreatePrisForm creator)
{
    m_form.SetPrisFormCreator(std::move(creator));
}

void TMainWindowHost::SetShowUv62List(TShowUv62List function)
{
    m_form.SetShowUv62List(std::move(function));
}

void TMainWindowHost::SetNewUved62DopSpor(TNewUved62DopSpor function)
{
    m_form.SetNewUved62DopSpor(std::move(function));
}

bool TMainWindowHost::Reassign()
{
    return m_form.Reassign();
}

void TMainWindowHost::RefreshInfoPane()
{
    m_form.RefreshInfoPane();
}

QAbstractButton *TMainWindowHost::AddSideBarButton(const QString &name, const QString &caption,
                                                   std::function<void()> click)
{
    TSideBar *sideBar = m_form.SideBar();
    // The lambda outlives this call, so name is captured as a copy and click is moved in; a
    // captured reference to either parameter would dangle by the first click.
    return sideBar->AddButton(name, caption, sbgNone, [sideBar, name, click = std::move(click)] {
        // Done before click() runs, so the button's state is already reset while the action is
        // working, and also when the action throws.
        sideBar->SetDown(name, false);
        click();
    });
}

bool TMainWindowHost::PostSheetRow()
{
    // The same PostRow() with which the grid's settleRow() saves a changed row; its result goes
    // back to the caller, so false has to be handled there.
    return m_form.Sheet().PostRow();
}

bool TMainWindowHost::CheckBeforeDeclaration()
{
    return m_form.CheckBeforeDeclaration();
}

void TMainWindowHost::ApplyMonthLock()
{
    m_form.ApplyMonthLock();
}
