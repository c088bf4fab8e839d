/*
 * Adapts the main form to the IMainWindowHost interface, so that code adding commands, buttons and
 * callbacks needs the interface and not the form's class. The object is a thin wrapper around one
 * reference; the overrides hand their arguments to the form or to a widget it gives access to.
 */
#pragma once

#include "IMainWindowHost.h"

// A forward declaration is enough for the reference below; the full class is needed just where the
// calls are made, which keeps the form's header away from users of this one.
class TMainForm;

// The main window as the forms libraries see it when they add their commands.
class TMainWindowHost final : public IMainWindowHost
{
public:
    explicit TMainWindowHost(TMainForm &form) : m_form(form) {}

    int Year() const override;
    int Month() const override;
    QDate MonthDate() const override;
    void SetYear(int Year) override;
    void SetMonth(int Month) override;
    bool IsEditLocked() override;
    DataSet &VedomDataset() override;

    void AddMenuCommand(TMenuCommand command) override;
    QPushButton *AddTopPanelButton(const QString &name, const QString &caption, int place,
                                   const QString &command) override;
    QPushButton *AddTopPanelButton(const QString &name, const QString &caption, int place, unsigned marks,
                                   std::function<bool()> handler) override;
    QWidget *Window() override;
    bool MonthLocked() const override;
    bool EntryShown() const override;
    IStartWizard *StartWizard() override;
    void ShowCaption() override;
    void RefreshStartPage() override;
    void SetCivilContractListOpener(std::function<void(const QDate &)> opener) override;
    void FillCategoryPickList() override;
    void FillDepartmentPickList() override;
    // page must be "Default" or "Uved"; another name ends in EAssertionFailed.
    QAbstractButton *AddPageButton(const QString &page, const QString &name, const QString &caption,
                                   int place) override;
    void RegisterPaneButton(QAbstractButton *button, bool lockSensitive, std::function<void()> click) override;
    DataSet &BolnListDataset() override;
    TShowUv62List ShowUv62List() const override;
    void SetPrisFormCreator(TCreatePrisForm creator) override;
    bool PostSheetRow() override;
    bool CheckBeforeDeclaration() override;
    void ApplyMonthLock() override;
    void SetShowUv62List(TShowUv62List function) override;
    void SetNewUved62DopSpor(TNewUved62DopSpor function) override;
    bool Reassign() override;
    void RefreshInfoPane() override;
    // click runs after the side bar has been told that the button is no longer down.
    QAbstractButton *AddSideBarButton(const QString &name, const QString &caption,
                                      std::function<void()> click) override;

    void ShowMonthInfo() override;
    void RefreshSheet() override;
    void BindToCommand(QWidget *control, const QString &name) override;
    QLabel *MrzLabel() override;
    QLabel *KlasVidLabel() override;

private:
    // Not owned: the form must outlive the host, and the host cannot be pointed at another form
    // later.
    TMainForm &m_form;
};
