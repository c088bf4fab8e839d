#include "TMainWindowHost.h"

#include "TMainForm.h"
#include "TMainMenu.h"
#include "TMainTopPanel.h"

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

QWidget *TMainWindowHost::Window()
{
    return &m_form;
}

bool TMainWindowHost::EntryShown() const
{
    return m_form.EntryShown();
}

void TMainWindowHost::RefreshStartPage()
{
    m_form.RefreshStartPage();
}

void TMainWindowHost::SetCivilContractListOpener(std::function<void(const QDate &)> opener)
{
    m_form.SetCivilContractListOpener(std::move(opener));
}

bool TMainWindowHost::MonthLocked() const
{
    return m_form.MonthLocked();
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
