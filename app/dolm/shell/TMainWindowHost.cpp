#include "TMainWindowHost.h"

#include <QPushButton>

#include "EQdException.h"
#include "TInfoTextPage.h"
#include "TMainForm.h"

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

QAbstractButton *TMainWindowHost::AddPageButton(const QString &page, const QString &name, const QString &caption,
                                                int place)
{
    TInfoTextPage *textPage = nullptr;
    if (page == QLatin1String("Default"))
        textPage = m_form.GeneralInfoPage();
    else if (page == QLatin1String("Uved"))
        textPage = m_form.UvedInfoPage();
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

bool TMainWindowHost::MonthLocked() const
{
    return m_form.MonthLocked();
}

TShowUv62List TMainWindowHost::ShowUv62List() const
{
    return m_form.ShowUv62List();
}
