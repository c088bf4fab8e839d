#include "DeclarationsCommands.h"

#include "DeclarationCommand.h"
#include "GenerateDekl1.h"
#include "IMainWindowHost.h"
#include "PrintProtokol.h"
#include "SaveDekl1.h"
#include "TDataMod.h"
#include "TDekl1Steps.h"
#include "TDolmOperator.h"
#include "TMainMenu.h"
#include "TPridrujPismoForm.h"
#include "TProtokConfigForm.h"

namespace {

const QString s_dekl1Caption = QStringLiteral("Декларация &1 - \"Данни за осигуреното лице\"");

} // namespace

bool N48Click(IMainWindowHost &host, TDeclRunState &State)
{
    TPridrujPismoForm month(host.Window());
    month.SetGodina(host.Year());
    month.SetMesec(host.Month());
    if (month.exec() != QDialog::Accepted)
        return true;
    TUplnInfo authoriser1, authoriser2, authorisedPerson;
    if (!TProtokConfigForm::Execute(authoriser1, authoriser2, authorisedPerson, host.Window()))
        return true;
    PrintProtokol(DataModPaperServices(), State, authorisedPerson, authoriser1, authoriser2,
                  QDate(month.Godina(), month.Mesec(), 1));
    return true;
}

bool N89Click()
{
    PrintPulnomoshtno(DataModPaperServices());
    return true;
}

bool N110Click(IMainWindowHost &host, TDeclRunState &State)
{
    return RunDeclarationCommand(
        host,
        [&host, &State](int Year, int Month) {
            TDolmOperator &op = DolmOperatorOf(DataMod().Operator());
            const QString folder = DataMod().DataFolder();
            TDekl1Steps steps(
                op, folder, State,
                [&op](int year, int month, bool Force) { GenerateDekl1(op, year, month, Force); }, host.Window());
            SaveDekl1(Year, Month, op, folder, steps, State);
        },
        true);
}

void AddDeclarationsCommands(IMainWindowHost &host, TDeclRunState &State)
{
    host.AddMenuCommand({QStringLiteral("&Справки"), QStringLiteral("П&риемнопредавателен протокол (Придружително писмо)"),
                         QStringLiteral("N48"), 305, mkCounts, {}, [&host, &State] { return N48Click(host, State); }});
    host.AddMenuCommand({QStringLiteral("&Справки"), QStringLiteral("Пълномощно за подаване данни"),
                         QStringLiteral("N89"), 306, mkCounts, {}, [] { return N89Click(); }});
    const auto dekl1 = [&host, &State] { return N110Click(host, State); };
    // It runs in a locked month too: a corrective transfer stays possible after delivery.
    host.AddMenuCommand({QStringLiteral("&Опции за месеца"), s_dekl1Caption, QStringLiteral("N110"), 216, mkCounts,
                         {}, dekl1, QStringLiteral("Съ&здаване на дискети за ФРЦ")});
    host.AddMenuCommand({TMainMenu::CopyPopup(), s_dekl1Caption, QStringLiteral("pm_Dekl1"), 1, mkCounts, {}, dekl1});
}
