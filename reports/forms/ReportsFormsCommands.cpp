#include "ReportsFormsCommands.h"

#include "CompareClick.h"
#include "IMainWindowHost.h"
#include "FishCommands.h"
#include "N4Click.h"
#include "StatistikaClick.h"

void AddReportsFormsCommands(IMainWindowHost &host)
{
    // The payslips: "&Фиш" of "&Справки", the grid menu's row and its page button.
    AddFishCommands(host);
    host.AddMenuCommand({QStringLiteral("&Справки"), QStringLiteral("&Ведомост за трудови договори"),
                         QStringLiteral("N4"), 301, mkCounts | mkAsk, {}, [] { return N4Click(); }});
    host.AddTopPanelButton(QStringLiteral("btn_Compare"), QStringLiteral("Сравняване с миналия месец (тестова версия)"),
                           4, 0, [] { return CompareClick(); });
    host.AddMenuCommand({QStringLiteral("&Справки"), QStringLiteral("Статистика за тримесечие"),
                         QStringLiteral("N_Statistika"), 310, mkCounts | mkAsk, {}, [] { return StatistikaClick(); }});
}
