/*
 * Registers one main menu command whose callback opens the equalisation window and returns true
 * however the user closed it.
 */
#include "PayrollFormsCommands.h"

#include "IMainWindowHost.h"
#include "TGodIzravnForm2.h"

void AddPayrollFormsCommands(IMainWindowHost &host)
{
    host.AddMenuCommand({QStringLiteral("&Опции за месеца"), QStringLiteral("Годишно &изравняване"),
                         QStringLiteral("N87"), 209, mkCounts | mkLocked | mkAsk | mkDisabledWhenLocked, {}, [] {
                             RunGodIzravnCommand();
                             return true;
                         }});
}
