/*
 * Registers the menu entries for mass payments, payment orders and the accounting setup, each with
 * a handler that opens its window or flow. The handlers hold host by reference, so it must outlive
 * the commands.
 */
#include "DeclarationsFormsCommands.h"

#include <QCoreApplication>

#include "AutoOschetRules.h"
#include "IMainWindowHost.h"
#include "MasPlatClick.h"
#include "PlatejniClick.h"
#include "TAutoOschetForm.h"
#include "TDataMod.h"

void AddDeclarationsFormsCommands(IMainWindowHost &host)
{
    host.AddMenuCommand({QStringLiteral("&Справки"), QStringLiteral("Генериране на файл за масови плащания"),
                         QStringLiteral("N_MasPlat"), 323, mkCounts | mkAsk, {},
                         [&host] { return MasPlatClick(host.Window()); }});
    // Year and month are read from host at the click, not at registration, so the orders opened
    // are those of the month shown then.
    host.AddMenuCommand({QStringLiteral("&Справки"), QStringLiteral("П&латежни"), QStringLiteral("AHMMenuItem19"), 322,
                         mkClosed | mkCounts, {},
                         [&host] { return PlatejniClick(host.Window(), host.Year(), host.Month()); }});

    // The accounting setup and its separator are shown only for the command line "debug".
    const auto debugOnly = [] { return IsAutoOschetCommandLine(QCoreApplication::arguments().mid(1)); };
    // The separator has the same condition as the entry below it, so it does not show up alone.
    // mid(1) drops the program's own name from the arguments.
    host.AddMenuCommand({QStringLiteral("&Настройки"), QStringLiteral("-"), QStringLiteral("N93"), 407, 0, debugOnly, {}});
    host.AddMenuCommand({QStringLiteral("&Настройки"), QStringLiteral("Автоматично осчетоводяване"),
                         QStringLiteral("N94"), 407, 0, debugOnly, [&host] {
                             TAutoOschetForm form(DataMod().Db(), TDataMod::IniFileName(), host.Window());
                             form.exec();
                             return true;
                         }});
}
