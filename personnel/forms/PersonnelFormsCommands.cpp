#include "PersonnelFormsCommands.h"

#include "BolnListCommands.h"
#include "DocsCommands.h"
#include "FirmFormsCommands.h"
#include "GDReportCommands.h"
#include "IMainWindowHost.h"
#include "MonthDialogsCommands.h"
#include "PersonnelListsCommands.h"
#include "PrenaznCommands.h"
#include "PrisCommands.h"
#include "SobstFormsCommands.h"
#include "TChoosePeriodForm.h"
#include "TEnterGDForm.h"
#include "Tform_Dlj.h"
#include "Tform_NKID.h"
#include "Uv62Commands.h"
#include "SluzBelClick.h"
#include "UP2Click.h"
#include "UP3Click.h"

void AddPersonnelFormsCommands(IMainWindowHost &host)
{
    host.AddMenuCommand({QStringLiteral("&Справки"), QStringLiteral("&Служебна бележка"), QStringLiteral("N_SluzBel"),
                         313, mkCounts | mkAsk, {}, [&host] { return SluzBelClick(host.Year(), host.Window()); }});
    host.AddMenuCommand({QStringLiteral("&Справки"), QStringLiteral("УП-2 (Удостоверение за осигурителен доход)"),
                         QStringLiteral("N_UP2"), 315, mkCounts | mkAsk, {}, [&host] { return UP2Click(host.Window()); }});
    host.AddMenuCommand({QStringLiteral("&Справки"), QStringLiteral("УП-3 (Удостоверение за осигурителен/трудов стаж)"),
                         QStringLiteral("N_UP3"), 316, mkCounts | mkAsk, {}, [&host] { return UP3Click(host.Window()); }});
    // The civil contracts of the shown month while the sheet is shown, else of a
    // chosen month; the start page shows the latest contract month afterwards.
    host.AddMenuCommand({QStringLiteral("&Въвеждане"), QStringLiteral("... на &граждански договори"),
                         QStringLiteral("N59"), 102, 0, {}, [&host] {
                             QWidget *window = host.Window();
                             if (host.EntryShown()) {
                                 TEnterGDForm::ShowGDList(host.Year(), host.Month(), window);
                             } else {
                                 int year = host.Year();
                                 int month = host.Month();
                                 if (TChoosePeriodForm::ChoosePeriod(window, year, month,
                                                                     TPeriodSource::CivilContracts))
                                     TEnterGDForm::ShowGDList(year, month, window);
                             }
                             host.RefreshStartPage();
                             return true;
                         }});
    // The start page's latest contract month opens that month's contracts.
    host.SetCivilContractListOpener([&host](const QDate &month) {
        TEnterGDForm::ShowGDList(month, host.Window());
        host.RefreshStartPage();
    });
    host.AddMenuCommand({QStringLiteral("&Справки"), QStringLiteral("&Национален класификатор на професиите 2011"),
                         QStringLiteral("N20061"), 320, mkCounts, {}, [&host] {
                             qint32 code = 0, subNumber = 0;
                             QString name;
                             Tform_Dlj::ChooseNKPD(host.Year(), code, name, subNumber, host.Window());
                             return true;
                         }});
    host.AddMenuCommand({QStringLiteral("&Справки"), QStringLiteral("НКИД 2008"), QStringLiteral("N20081"), 321, 0, {},
                         [&host] {
                             QString code, name;
                             Tform_NKID::ChooseNKID(true, code, name, host.Window());
                             return true;
                         }});
    // Categories, departments and the revenue agency's accounts.
    AddPersonnelListsCommands(host);
    // The firm's own settings and the first-run wizard.
    AddFirmFormsCommands(host);
    // The owners of the shown month.
    AddSobstCommands(host);
    // The month's minimum wage and class base, and the dialogs of the sheet's row.
    AddMonthDialogsCommands(host);
    AddPrisCommands(host);
    // The civil-contract sheet of a month and the annual note of a performer.
    AddGDReportCommands(host);
    // The sick-leave certificate buttons of page "Default".
    AddBolnListCommands(host);
    // The grid menu's appointment and dismissal dialog.
    AddPrenaznCommands(host);
    // The art. 62 notifications.
    AddUv62Commands(host);
    // The HR documents (with the "debug" switch).
    AddDocsCommands(host);
}
