/*
 * Offers the owners' editor from two menus and a top panel button, with one shared handler behind
 * them.
 */
#include "SobstFormsCommands.h"

#include "IMainWindowHost.h"
#include "TMainMenu.h"
#include "TSobstEditForm.h"

void AddSobstCommands(IMainWindowHost &host)
{
    // Year, month and lock are read when the handler runs, so it follows the month shown then;
    // host must outlive the rows.
    const auto openEditor = [&host] {
        TSobstEditForm::Execute(qint16(host.Year()), qint16(host.Month()), host.MonthLocked(), host.Window());
        return true;
    };
    host.AddMenuCommand({QStringLiteral("&Опции за месеца"), QStringLiteral("&Собственици..."),
                         QStringLiteral("menuitem_SobstOpts"), 205, mkCounts, {}, openEditor});
    host.AddMenuCommand({TMainMenu::GridPopup(), QStringLiteral("Опции за &собствениците"), QStringLiteral("N54"), 8,
                         mkCounts, {}, openEditor});
    // The top panel's button runs the grid menu's row and counts under it.
    host.AddTopPanelButton(QStringLiteral("btn_Sobst"), QStringLiteral("Собственици..."), 2, QStringLiteral("N54"));
}
