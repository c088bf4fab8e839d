#include "DeclarationsFormsCommands.h"

#include "IMainWindowHost.h"
#include "MasPlatClick.h"
#include "PlatejniClick.h"

void AddDeclarationsFormsCommands(IMainWindowHost &host)
{
    host.AddMenuCommand({QStringLiteral("&Справки"), QStringLiteral("Генериране на файл за масови плащания"),
                         QStringLiteral("N_MasPlat"), 323, mkCounts | mkAsk, {},
                         [&host] { return MasPlatClick(host.Window()); }});
    host.AddMenuCommand({QStringLiteral("&Справки"), QStringLiteral("П&латежни"), QStringLiteral("AHMMenuItem19"), 322,
                         mkClosed | mkCounts, {},
                         [&host] { return PlatejniClick(host.Window(), host.Year(), host.Month()); }});
}
