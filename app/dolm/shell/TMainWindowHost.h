#pragma once

#include "IMainWindowHost.h"

class TMainForm;

// The main window as the forms libraries see it when they add their commands.
class TMainWindowHost final : public IMainWindowHost
{
public:
    explicit TMainWindowHost(TMainForm &form) : m_form(form) {}

    int Year() const override;
    int Month() const override;
    QDate MonthDate() const override;
    bool IsEditLocked() override;
    DataSet &VedomDataset() override;

    void AddMenuCommand(TMenuCommand command) override;
    QWidget *Window() override;
    bool EntryShown() const override;
    void RefreshStartPage() override;
    void SetCivilContractListOpener(std::function<void(const QDate &)> opener) override;
    QAbstractButton *AddPageButton(const QString &page, const QString &name, const QString &caption,
                                   int place) override;
    void RegisterPaneButton(QAbstractButton *button, bool lockSensitive, std::function<void()> click) override;
    DataSet &BolnListDataset() override;
    bool MonthLocked() const override;
    TShowUv62List ShowUv62List() const override;

private:
    TMainForm &m_form;
};
