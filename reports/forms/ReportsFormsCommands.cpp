#include "ReportsFormsCommands.h"

#include "CompareClick.h"
#include "IMainWindowHost.h"
#include "N4Click.h"

void AddReportsFormsCommands(IMainWindowHost &host)
{
    host.AddMenuCommand({QStringLiteral("&Справки"), QStringLiteral("&Ведомост за трудови договори"),
                         QStringLiteral("N4"), 301, mkCounts | mkAsk, {}, [] { return N4Click(); }});
    host.AddTopPanelButton(QStringLiteral("btn_Compare"), QStringLiteral("Сравняване с миналия месец (тестова версия)"),
                           4, 0, [] { return CompareClick(); });
}
