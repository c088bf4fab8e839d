/*
 * Connects the month's option dialogs and the dialogs of the sheet's current row to the main
 * window. The month options run through TMonthOptionActions, which receives a callback that asks
 * the user and two more that refresh the window. The row dialogs work on the sheet's data set
 * directly and first check that it has a row. Labels and page buttons start the same commands by
 * name, so the names given to AddMenuCommand and BindToCommand must match.
 */
#include "MonthDialogsCommands.h"

#include <QAbstractButton>
#include <QLabel>

#include "DataModOperator.h"
#include "DataSet.h"
#include "DoplKtEdit.h"
#include "IMainWindowHost.h"
#include "MonthOptions.h"
#include "TDobrFondForm.h"
#include "TDoplKTForm.h"
#include "TMRZEditForm.h"
#include "TMainMenu.h"
#include "TStazConfForm.h"
#include "TVidKlasForm.h"

namespace {

const QString s_monthOptions = QStringLiteral("&Опции за месеца");

// A new object is made for each command, so it works with the operator that is current at that
// moment. Its two callbacks refresh the month panel and the sheet; host is held by reference.
TMonthOptionActions monthActions(IMainWindowHost &host)
{
    return TMonthOptionActions(host, Operator(), [&host] { host.ShowMonthInfo(); },
                               [&host] { host.RefreshSheet(); });
}

// The sheet has a current person.
bool hasRow(IMainWindowHost &host)
{
    // The open test comes first, so a closed data set is not asked whether it is empty.
    DataSet &rows = host.VedomDataset();
    return rows.active() && !rows.isEmpty();
}

// Makes a label act as a link: the hand cursor shows that it can be clicked, and the binding runs
// the named command.
void bindLabel(IMainWindowHost &host, QLabel *label, const QString &name)
{
    label->setCursor(Qt::PointingHandCursor);
    host.BindToCommand(label, name);
}

} // namespace

void AddMonthDialogsCommands(IMainWindowHost &host)
{
    // A pending edit of the sheet is posted first: the month's recalculation rewrites
    // its rows.
    const unsigned monthRow = mkPending | mkLocked | mkDisabledWhenLocked;
    host.AddMenuCommand({s_monthOptions, QStringLiteral("Промяна на &МРЗ"), QStringLiteral("AHMMenuItem3"), 203,
                         monthRow, {}, [&host] {
                             // The callback is the question to the user: it returns false on
                             // cancel and leaves mrz as it was, or fills mrz and returns true.
                             return monthActions(host).ChangeMrz(
                                 [&host](int year, int month, double current, qint32 &mrz) {
                                     TMRZEditForm dialog(host.Window());
                                     // Cancelling is switched on explicitly, because here the user
                                     // may keep the current wage.
                                     dialog.SetCanCancel(true);
                                     dialog.SetGodina(year);
                                     dialog.SetMesec(month);
                                     dialog.SetMRZ(current);
                                     if (dialog.exec() != QDialog::Accepted)
                                         return false;
                                     mrz = dialog.MRZ();
                                     return true;
                                 });
                         }});
    host.AddMenuCommand({s_monthOptions, QStringLiteral("Промяна на начина за пресмятане на &класа"),
                         QStringLiteral("AHMMenuItem14"), 204, monthRow, {}, [&host] {
                             // Here the dialog's return value itself carries the answer, so there
                             // is no separate flag for a cancel as in the wage callback.
                             return monthActions(host).ChangeKlasVid([&host](int current) {
                                 return TVidKlasForm::ChooseKlasCalcWay(current, host.Window());
                             });
                         }});
    // The labels use the names of the two rows added above; renaming a row means changing its name
    // here too.
    bindLabel(host, host.MrzLabel(), QStringLiteral("AHMMenuItem3"));
    bindLabel(host, host.KlasVidLabel(), QStringLiteral("AHMMenuItem14"));

    host.AddMenuCommand({TMainMenu::GridPopup(), QStringLiteral("&Трудов стаж, процент за клас, клас"),
                         QStringLiteral("N65"), 4, mkPending, {}, [&host] {
                             // Without a current row the command ends as not done, before a dialog
                             // is created.
                             if (!hasRow(host))
                                 return false;
                             // The lock is passed on instead of blocking the command, so the
                             // dialog opens in a locked month as well and knows about it.
                             TStazConfForm::EditStazConf(host.VedomDataset(), host.MonthLocked(), host.Window());
                             return true;
                         }});
    host.AddMenuCommand({TMainMenu::GridPopup(), QStringLiteral("Вноски за &доброволно осигуряване или застраховка"),
                         QStringLiteral("N57"), 5, mkPending, {}, [&host] {
                             if (!hasRow(host))
                                 return false;
                             TDobrFondForm::EditDobrFond(host.Year(), host.Month(), host.MonthLocked(),
                                                         host.VedomDataset(), host.Window());
                             return true;
                         }});
    // The dialog stores the person's lines at once: refused in a locked month.
    host.AddMenuCommand({TMainMenu::GridPopup(), QStringLiteral("Доплащания по КТ"), QStringLiteral("N103"), 6,
                         mkLocked | mkDisabledWhenLocked, {}, [&host] {
                             if (!hasRow(host))
                                 return false;
                             DataSet &row = host.VedomDataset();
                             // The dialog gets the row's group as a yes or no: group 1 gives true,
                             // another group false.
                             TDoplKTForm::EditDoplKT(row, DoplKtGroupOf(row) == 1, host.Window());
                             return true;
                         }});

    // Page "Default"'s buttons of the two row dialogs.
    host.BindToCommand(host.AddPageButton(QStringLiteral("Default"), QStringLiteral("btn_DobrFond"),
                                          QStringLiteral("Доброволно\r\nосигуряване"), 1),
                       QStringLiteral("N57"));
    // The button runs the grid row's handler, so the check for an empty sheet covers it too.
    host.BindToCommand(host.AddPageButton(QStringLiteral("Default"), QStringLiteral("btn_StazConf"),
                                          QStringLiteral("Трудов стаж"), 2),
                       QStringLiteral("N65"));
}
