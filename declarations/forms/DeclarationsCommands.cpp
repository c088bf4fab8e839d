/*
 * Connects the main window's menu entries to the declaration flows and their papers.
 * AddDeclarationsCommands registers the handlers; those for the shown month's declarations go
 * through RunDeclarationCommand, while the annual declaration and the papers run directly. The
 * same run state is handed to the flows and to the delivery protocol, so what a declaration leaves
 * there is at hand when the protocol is printed.
 */
#include "DeclarationsCommands.h"

#include "DeclarationCommand.h"
#include "GenerateDekl1.h"
#include "IMainWindowHost.h"
#include "PrintProtokol.h"
#include "SaveDekl1.h"
#include "SaveDekl6.h"
#include "TDataMod.h"
#include "TDekl1Steps.h"
#include "TDekl6Steps.h"
#include "TDekl6_SamoosigForm.h"
#include "TDolmOperator.h"
#include "TMainMenu.h"
#include "TPridrujPismoForm.h"
#include "TProtokConfigForm.h"

namespace {

const QString s_dekl1Caption = QStringLiteral("Декларация &1 - \"Данни за осигуреното лице\"");
const QString s_dekl6Caption = QStringLiteral("Декларация &6 - \"Данни за дължими вноски по чл.42 от ЗДДФЛ\"");

} // namespace

bool N48Click(IMainWindowHost &host, TDeclRunState &State)
{
    TPridrujPismoForm month(host.Window());
    month.SetGodina(host.Year());
    month.SetMesec(host.Month());
    // Cancelling either dialog still gives true, so the command counts as used although nothing is
    // printed.
    if (month.exec() != QDialog::Accepted)
        return true;
    TUplnInfo authoriser1, authoriser2, authorisedPerson;
    if (!TProtokConfigForm::Execute(authoriser1, authoriser2, authorisedPerson, host.Window()))
        return true;
    // The paper takes the month as a date on its first day: year 2024 and month 3 give 1 March
    // 2024.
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
            // The operator and the data folder are looked up inside the function, so only once the
            // frame's checks have passed.
            TDolmOperator &op = DolmOperatorOf(DataMod().Operator());
            const QString folder = DataMod().DataFolder();
            // The generation callback holds op by reference; steps lives only for this call,
            // within the lifetime of the operator it uses.
            TDekl1Steps steps(
                op, folder, State,
                [&op](int year, int month, bool Force) { GenerateDekl1(op, year, month, Force); }, host.Window());
            SaveDekl1(Year, Month, op, folder, steps, State);
        },
        true);
}

bool N2381Click(IMainWindowHost &host, TDeclRunState &State)
{
    // The false at the end leaves out the refresh of the month's lock, which declaration 1 asks
    // for with true.
    return RunDeclarationCommand(
        host,
        [&host, &State](int Year, int Month) {
            TDolmOperator &op = DolmOperatorOf(DataMod().Operator());
            const QString folder = DataMod().DataFolder();
            TDekl6Steps steps(op, folder, State, host.Window());
            SaveDekl6(Year, Month, op, folder, steps, State);
        },
        false);
}

bool Dekl6SamoosigClick(IMainWindowHost &host, TDeclRunState &State)
{
    // The operator is needed before the chooser opens, because the chooser works on its database.
    TDolmOperator &op = DolmOperatorOf(DataMod().Operator());
    int year = 0;
    QString egn;
    // year and egn are used only after the chooser was accepted; a cancel skips the flow but still
    // gives true.
    if (TDekl6_SamoosigForm::Execute(year, egn, op.Db(), host.Window())) {
        const QString folder = DataMod().DataFolder();
        TDekl6Steps steps(op, folder, State, host.Window());
        SaveDekl6Samoosig(year, egn, op, folder, steps, State);
    }
    return true;
}

void AddDeclarationsCommands(IMainWindowHost &host, TDeclRunState &State)
{
    // The handlers keep host and State by reference and run long after this function has returned,
    // so both must live as long as the commands can be clicked.
    host.AddMenuCommand({QStringLiteral("&Справки"), QStringLiteral("П&риемнопредавателен протокол (Придружително писмо)"),
                         QStringLiteral("N48"), 305, mkCounts, {}, [&host, &State] { return N48Click(host, State); }});
    host.AddMenuCommand({QStringLiteral("&Справки"), QStringLiteral("Пълномощно за подаване данни"),
                         QStringLiteral("N89"), 306, mkCounts, {}, [] { return N89Click(); }});
    // One handler serves both the menu entry and the popup entry, so the two cannot drift apart;
    // the differing names, N110 and pm_Dekl1, keep their use counted separately.
    const auto dekl1 = [&host, &State] { return N110Click(host, State); };
    // It runs in a locked month too: a corrective transfer stays possible after delivery.
    host.AddMenuCommand({QStringLiteral("&Опции за месеца"), s_dekl1Caption, QStringLiteral("N110"), 216, mkCounts,
                         {}, dekl1, QStringLiteral("Съ&здаване на дискети за ФРЦ")});
    host.AddMenuCommand({TMainMenu::CopyPopup(), s_dekl1Caption, QStringLiteral("pm_Dekl1"), 1, mkCounts, {}, dekl1});
    // Shared in the same way by N2381 in the menu and pm_Dekl6 in the popup.
    const auto dekl6 = [&host, &State] { return N2381Click(host, State); };
    host.AddMenuCommand({QStringLiteral("&Опции за месеца"), s_dekl6Caption, QStringLiteral("N2381"), 217, mkCounts,
                         {}, dekl6, QStringLiteral("Съ&здаване на дискети за ФРЦ")});
    host.AddMenuCommand({TMainMenu::CopyPopup(), s_dekl6Caption, QStringLiteral("pm_Dekl6"), 2, mkCounts, {}, dekl6});
    host.AddMenuCommand({QStringLiteral("&Справки"), QStringLiteral("Годишна декларация &6 за самоосигуряващи се"),
                         QStringLiteral("N_Dekl6Samoosig"), 317, mkCounts, {},
                         [&host, &State] { return Dekl6SamoosigClick(host, State); }});
}
