/*
 * Registers the editors of the category and department tables and the entry of the revenue
 * agency's accounts. The two editors share showEditor and, once closed, have the main window
 * refill the matching pick list.
 */
#include "PersonnelListsCommands.h"

#include "IMainWindowHost.h"
#include "ScopedDisableControls.h"
#include "TCatEditForm.h"
#include "TOtdeliEditForm.h"
#include "TUtilSmqnaSmetkiForm.h"

namespace {

// Shows an editor of a shared table with the sheet's controls disabled meanwhile.
template <class TEditor>
void showEditor(IMainWindowHost &host)
{
    // Declaration order matters: the editor is destroyed before this guard, so the sheet's
    // controls come back when the dialog is gone, also after an exception.
    const ScopedDisableControls controls(host.VedomDataset());
    TEditor editor(host.Window());
    editor.exec();
}

} // namespace

void AddPersonnelListsCommands(IMainWindowHost &host)
{
    const QString settings = QStringLiteral("&Настройки");
    host.AddMenuCommand({settings, QStringLiteral("&Категории служители"), QStringLiteral("AHMMenuItem9"), 405,
                         mkClosed, {}, [&host] {
                             showEditor<TCatEditForm>(host);
                             // Runs however the editor was closed, since its exec result is not
                             // used.
                             host.FillCategoryPickList();
                             return true;
                         }});
    host.AddMenuCommand({settings, QStringLiteral("Отдели"), QStringLiteral("N95"), 406, mkClosed, {}, [&host] {
                             showEditor<TOtdeliEditForm>(host);
                             host.FillDepartmentPickList();
                             return true;
                         }});
    host.AddMenuCommand({QStringLiteral("&Сервиз"), QStringLiteral("Автоматично въвеждане на сметките на НАП"),
                         QStringLiteral("N85"), 506, 0, {},
                         [&host] {
                             // No pick list depends on this step, so nothing is refilled, and the
                             // sheet's controls are not disabled around it.
                             TUtilSmqnaSmetkiForm::EnterNapAccounts(host.Year(), QStringLiteral("ПЛОВДИВ"),
                                                                    host.Window());
                             return true;
                         },
                         QStringLiteral("Служебни &корекции")});
}
