/*
 * Registers the firm's rows of the settings menu on the main window. The handlers keep a reference
 * to the host, so it must outlive them.
 */
#include "FirmFormsCommands.h"

#include "BulstatPickers.h"
#include "IMainWindowHost.h"
#include "IStartWizard.h"
#include "TBulstatForm.h"

void AddFirmFormsCommands(IMainWindowHost &host)
{
    const QString settings = QStringLiteral("&Настройки");
    // The pointer is taken once and kept by the handler, so the wizard must live as long as its
    // row.
    if (IStartWizard *wizard = host.StartWizard()) {
        host.AddMenuCommand({settings, QStringLiteral("&Помощник за първоначално настройване"),
                             QStringLiteral("AHMMenuItem13"), 401, mkClosed, {}, [&host, wizard] {
                                 wizard->ShowModal(host.Window());
                                 host.ShowCaption();
                                 return true;
                             }});
    }
    host.AddMenuCommand({settings, QStringLiteral("Данни за &фирмата"), QStringLiteral("AHMMenuItem11"), 402, mkClosed,
                         {}, [&host] {
                             // The result is not looked at: a cancelled form also refreshes the
                             // caption and reports the command as done.
                             TBulstatForm::Execute(host.Year(), ProgramBulstatPickers(), host.Window());
                             host.ShowCaption();
                             return true;
                         }});
}
