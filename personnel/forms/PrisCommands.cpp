#include "PrisCommands.h"

#include "DataModOperator.h"
#include "DataSet.h"
#include "IMainWindowHost.h"
#include "TMainMenu.h"
#include "TPrisForm.h"

namespace {

const QString s_command = QStringLiteral("N107");

QString CurrentEgn(IMainWindowHost &host)
{
    DataSet &rows = host.VedomDataset();
    return rows.active() && !rows.isEmpty() ? rows.fieldByName(QStringLiteral("EGN")).asString() : QString();
}

} // namespace

void AddPrisCommands(IMainWindowHost &host)
{
    // It writes only attendance rows, so a locked month opens it too; a pending edit
    // of the sheet is settled first, as the table is filled from the payroll rows.
    host.AddMenuCommand({QStringLiteral("&Опции за месеца"), QStringLiteral("Присъствени форми"), s_command, 201,
                         mkAsk, {}, [&host] {
                             TPrisForm::ShowPrisForm(Operator(), CurrentEgn(host), host.MonthDate(),
                                                     host.Window());
                             return true;
                         }});
    host.AddTopPanelButton(QStringLiteral("btn_PrisForm"), QStringLiteral("Присъствени форми"), 3, s_command);
    host.SetPrisFormCreator([&host](const QDate &MonthDate) -> std::unique_ptr<IAttendanceMonthForm> {
        return TPrisForm::CreatePrisForm(Operator(), QString(), MonthDate, host.Window());
    });
}
