#pragma once

#include <functional>

#include "IStartWizard.h"
#include "TodayClock.h"

class QWidget;

// The first-run wizard as the main window shows it: each showing opens a
// TStartWizardForm and marks the wizard shown for the rest of the run, whether it
// was shown by the first run's check or by the menu.
class TStartWizard final : public IStartWizard
{
public:
    // OpenFirmSettings: the firm settings the wizard's page 2 opens; empty, the
    // program's TBulstatForm with its pickers, for the year of Today.
    explicit TStartWizard(TTodayClock Today, std::function<void(QWidget *parent)> OpenFirmSettings = {});

    bool ShownThisRun() const override { return m_shown; }
    void ShowModal(QWidget *parent) override;

private:
    TTodayClock m_today;
    std::function<void(QWidget *parent)> m_openFirmSettings;
    bool m_shown = false;
};
