/*
 * Adds three buttons to the page "Default" and ties each to a member function of TBolnListActions.
 * A click builds a fresh action object from the host's dataset at that moment and runs the chosen
 * member on it, so nothing is carried over between clicks. The handlers hold the host by
 * reference, which must therefore outlive them.
 */
#include "BolnListCommands.h"

#include <QAbstractButton>

#include "DataModOperator.h"
#include "IMainWindowHost.h"
#include "TBolnListActions.h"
#include "TNewBolnListForm.h"

namespace {

// The places of the buttons in the page's row.
constexpr int s_placeNew = 4;
constexpr int s_placeEdit = 5;
constexpr int s_placeDelete = 6;

// The action may be any bool member of TBolnListActions without parameters; its result is dropped.
void addButton(IMainWindowHost &host, const char *name, const QString &caption, int place,
               bool (TBolnListActions::*action)())
{
    QAbstractButton *button =
        host.AddPageButton(QStringLiteral("Default"), QString::fromLatin1(name), caption, place);
    host.RegisterPaneButton(button, true, [&host, action] {
        QWidget *window = host.Window();
        // The two functions hand the actions their dialogs, for a new and for an edited
        // certificate. They capture the window by value and open the dialog over it.
        TBolnListActions actions(
            host.BolnListDataset(), MainForm(), Operator(),
            [window](const QString &Name, const QString &EGN, DataSet &List) {
                return TNewBolnListForm::NewBolnList(Name, EGN, List, window);
            },
            [window](const QString &Name, const QString &EGN, DataSet &List) {
                return TNewBolnListForm::EditBolnList(Name, EGN, List, window);
            });
        (actions.*action)();
    });
}

} // namespace

void AddBolnListCommands(IMainWindowHost &host)
{
    addButton(host, "btn_NewBolnList", QStringLiteral("Нов\r\nболничен лист"), s_placeNew,
              &TBolnListActions::NewBolnList);
    addButton(host, "btn_EditBolnList", QStringLiteral("Редактиране"), s_placeEdit, &TBolnListActions::EditBolnList);
    addButton(host, "btn_DeleteBolnList", QStringLiteral("Изтриване"), s_placeDelete,
              &TBolnListActions::DeleteBolnList);
}
