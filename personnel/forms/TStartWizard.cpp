/*
 * Supplies the program's own firm settings when the caller gave none, and runs each showing on a
 * fresh form, so the wizard opens on page 1 every time.
 */
#include "TStartWizard.h"

#include "BulstatPickers.h"
#include "TBulstatForm.h"
#include "TStartWizardForm.h"

TStartWizard::TStartWizard(TTodayClock Today, std::function<void(QWidget *parent)> OpenFirmSettings)
    : m_today(std::move(Today)), m_openFirmSettings(std::move(OpenFirmSettings))
{
    if (!m_openFirmSettings) {
        m_openFirmSettings = [this](QWidget *parent) {
            TBulstatForm::Execute(m_today().year(), ProgramBulstatPickers(), parent);
        };
    }
}

void TStartWizard::ShowModal(QWidget *parent)
{
    // Set before exec(), which returns only once the wizard is closed.
    m_shown = true;
    TStartWizardForm form(m_today, m_openFirmSettings, parent);
    form.exec();
}
