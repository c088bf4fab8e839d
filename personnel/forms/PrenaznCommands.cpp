#include "PrenaznCommands.h"

#include "DataField.h"
#include "DataSet.h"
#include "IMainWindowHost.h"
#include "TMainMenu.h"
#include "TPrenaznForm.h"
#include "TStazConfForm.h"

namespace {

constexpr int s_placeN52 = 2;

} // namespace

void AddPrenaznCommands(IMainWindowHost &host)
{
    // With a non-empty sheet, a pending change posted first: the dialog on the
    // current row; after "Добре" the rows are read again (the row kept) and the row
    // goes into edit, so that its next post computes it.
    host.AddMenuCommand({TMainMenu::GridPopup(), QStringLiteral("&Назначаване, освобождаване, уведомления"),
                         QStringLiteral("N52"), s_placeN52, mkPending, {}, [&host] {
                             DataSet &rows = host.VedomDataset();
                             if (!rows.active() || rows.isEmpty())
                                 return false;
                             if (!TPrenaznForm::EditPrenazn(host.Year(), host.Month(), host.MonthLocked(),
                                                            rows.fieldByName(QStringLiteral("Nomer")).asInteger(),
                                                            host.ShowUv62List(),
                                                            [&host](DataSet &Row, bool Locked) {
                                                                TStazConfForm::EditStazConf(Row, Locked,
                                                                                            host.Window());
                                                            },
                                                            host.Window()))
                                 return false;
                             rows.refresh();
                             rows.edit();
                             return true;
                         }});
}
