/*
 * Two commands end in one print routine: the first takes period, number and options from a dialog,
 * the second takes the number from the current row of the host's dataset with fixed options. The
 * registration function ties both to menu rows and lets a page button run the second through its
 * command name.
 */
#include "FishCommands.h"

#include <QAbstractButton>
#include <QDialog>

#include "DataField.h"
#include "DataModOperator.h"
#include "DataSet.h"
#include "IMainFormView.h"
#include "IMainWindowHost.h"
#include "PrintFishove.h"
#include "TDataMod.h"
#include "TMainMenu.h"
#include "TSprFish.h"

namespace {

constexpr int s_placeN9 = 303;
constexpr int s_placeN50 = 1;
constexpr int s_placeButton = 3;

void printFishove(int Godina, int Mesec, int Nomer, TFishOptions Options)
{
    TDataMod &data = DataMod();
    PrintFishove({data.Db(), Operator(), {data.FirmName(), data.FirmTown()}, data.NullFloatField()}, data.prw1(),
                 Godina, Mesec, Nomer, Options);
}

} // namespace

bool N9Click(QWidget *parent)
{
    TSprFish form(parent);
    form.SetGodina(MainForm().Year());
    form.SetMesec(MainForm().Month());
    if (form.exec() == QDialog::Accepted)
        printFishove(form.Godina(), form.Mesec(), form.Nomer(),
                     {.WithSobst = form.WithSobst(), .WithEGN = form.WithEGN()});
    return true;
}

bool N50Click(IMainWindowHost &host)
{
    DataSet &rows = host.VedomDataset();
    // The number is read from the current row, so an inactive or empty dataset must be turned away
    // first.
    if (!rows.active() || rows.isEmpty())
        return false;
    printFishove(host.Year(), host.Month(), rows.fieldByName(QStringLiteral("Nomer")).asInteger(),
                 {.WithSobst = true, .WithEGN = false});
    return true;
}

void AddFishCommands(IMainWindowHost &host)
{
    // The stored handlers hold the host by reference, so it has to outlive its own commands.
    host.AddMenuCommand({QStringLiteral("&Справки"), QStringLiteral("&Фиш"), QStringLiteral("N9"), s_placeN9,
                         mkCounts | mkAsk, {}, [&host] { return N9Click(host.Window()); }});
    host.AddMenuCommand({TMainMenu::GridPopup(), QStringLiteral("&Фиш"), QStringLiteral("N50"), s_placeN50,
                         mkPending, {}, [&host] { return N50Click(host); }});
    // The binding goes by name, so this text must stay equal to the name of the grid command added
    // above.
    host.BindToCommand(host.AddPageButton(QStringLiteral("Default"), QStringLiteral("btn_Fish"), QStringLiteral("Фиш"),
                                          s_placeButton),
                       QStringLiteral("N50"));
}
