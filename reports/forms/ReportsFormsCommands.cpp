/*
 * Registers report commands with the host, each with its menu, caption, name, place number, marks
 * and a handler that forwards to a click function. The payslip rows are delegated to their own
 * function, and one button goes to the top panel instead of a menu.
 */
#include "ReportsFormsCommands.h"

#include "CompareClick.h"
#include "IMainWindowHost.h"
#include "FishCommands.h"
#include "N4Click.h"
#include "SumReportsClicks.h"
#include "StatistikaClick.h"

void AddReportsFormsCommands(IMainWindowHost &host)
{
    // The payslips: "&Фиш" of "&Справки", the grid menu's row and its page button.
    AddFishCommands(host);
    host.AddMenuCommand({QStringLiteral("&Справки"), QStringLiteral("&Ведомост за трудови договори"),
                         QStringLiteral("N4"), 301, mkCounts | mkAsk, {}, [] { return N4Click(); }});
    host.AddTopPanelButton(QStringLiteral("btn_Compare"), QStringLiteral("Сравняване с миналия месец (тестова версия)"),
                           4, 0, [] { return CompareClick(); });
    // Fills in what these rows share. The handler copies the function pointer because it outlives
    // this call, while the host reference is needed only during it.
    const auto spr = [&host](const char *caption, const char *name, int place, unsigned marks, bool (*click)()) {
        host.AddMenuCommand({QStringLiteral("&Справки"), QString::fromUtf8(caption), QString::fromLatin1(name), place,
                             marks, {}, [click] { return click(); }});
    };
    spr("Суми по видове &плащане", "AHMMenuItem8", 304, mkAsk | mkCounts, AHMMenuItem8Click);
    spr("&Удостоверение за осигурителен доход", "N88", 307, mkCounts, N88Click);
    spr("Използвани платени отпуски", "N92", 308, mkCounts, N92Click);
    spr("Използвани неплатени отпуски", "N109", 309, mkCounts, N109Click);
    spr("Удръжки по видове", "N114", 311, 0, N114Click);
    spr("Г&одишна ведомост", "AHMMenuItem16", 312, mkCounts, AHMMenuItem16Click);
    // Place numbers do not follow the order of the calls: this row has 310 but is added after 311
    // and 312.
    host.AddMenuCommand({QStringLiteral("&Справки"), QStringLiteral("Статистика за тримесечие"),
                         QStringLiteral("N_Statistika"), 310, mkCounts | mkAsk, {}, [] { return StatistikaClick(); }});
}
