/*
 * Registers two menu rows that open the same list window, where the argument of ShowVidList
 * chooses benefits (false) or deductions (true).
 */
#include "BenefitsFormsCommands.h"

#include "IMainWindowHost.h"
#include "TObezVidConfigurator.h"

void AddBenefitsFormsCommands(IMainWindowHost &host)
{
    host.AddMenuCommand({QStringLiteral("&Настройки"), QStringLiteral("Видове &обезщетения"),
                         QStringLiteral("AHMMenuItem12"), 403, mkClosed, {}, [] {
                             // The handlers capture nothing, so they do not depend on this call's
                             // variables.
                             TObezVidConfigurator::ShowVidList(false);
                             return true;
                         }});
    host.AddMenuCommand({QStringLiteral("&Настройки"), QStringLiteral("Видове &удръжки"), QStringLiteral("N47"), 404,
                         mkClosed, {}, [] {
                             TObezVidConfigurator::ShowVidList(true);
                             return true;
                         }});
}
