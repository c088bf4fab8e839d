#include "DeclarationsFormsCommands.h"

#include "IMainWindowHost.h"
#include "MasPlatClick.h"

void AddDeclarationsFormsCommands(IMainWindowHost &host)
{
    host.AddMenuCommand({QStringLiteral("&Справки"), QStringLiteral("Генериране на файл за масови плащания"),
                         QStringLiteral("N_MasPlat"), 323, mkCounts | mkAsk, {},
                         [&host] { return MasPlatClick(host.Window()); }});
}
