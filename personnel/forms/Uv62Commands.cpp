/*
 * Adds the commands for notifications to the main window by handing callbacks to its host. Each
 * callback asks the host for the payroll rows when it runs, so it works on the data set that is
 * current then, and first checks that the set can be used. The dialogs do the work on a
 * notification; the code here decides which one to open, copies a new notification's data into the
 * row and refreshes the info pane where needed.
 */
#include "Uv62Commands.h"

#include <QAbstractButton>

#include "DataSet.h"
#include "IMainWindowHost.h"
#include "MessageSink.h"
#include "TChooseUved62Form.h"
#include "TEnterUved62Form.h"
#include "TMainMenu.h"
#include "Uv62Entry.h"
#include "Uv62Reader.h"

namespace {

const QString s_monthOptions = QStringLiteral("&Опции за месеца");
constexpr int s_placeN71 = 215;
constexpr int s_placeN100 = 3;
constexpr int s_placeAppointment = 1;

// True while the current row has changes that are not yet posted, either to an existing row or to
// a new one.
bool isEditing(const DataSet &rows)
{
    return rows.state() == TDataSetState::Edit || rows.state() == TDataSetState::Insert;
}

// The new row takes the person and the contract of its confirmed notification and
// is posted through the sheet's checks and computation.
void fillRowFromUv62(IMainWindowHost &host, DataSet &rows)
{
    // The dialog links the notification through the row's Uv62 field. A value of zero or less
    // means there is nothing to read, so the row is left as it is and is not posted.
    const int id = rows.fieldByName(QStringLiteral("Uv62")).asInteger();
    if (id <= 0)
        return;
    TUv62Info info;
    ReadUv62Info(id, info);
    rows.fieldByName(QStringLiteral("Ime")).setAsString(JoinUv62Names(info.FirstName, info.SurName, info.Family));
    rows.fieldByName(QStringLiteral("EGN")).setAsString(info.EGN);
    rows.fieldByName(QStringLiteral("LN4_IsLN4")).setAsBoolean(info.IsLn4);
    rows.fieldByName(QStringLiteral("Vuznagr")).setAsFloat(info.DogVuznagr);
    rows.fieldByName(QStringLiteral("Osi_renIkonD")).setAsString(info.ID_NKID);
    // Must stay last, so that the checks and the computation see all the copied fields.
    host.PostSheetRow();
}

// "Назначаване на служител": a new row and, on Yes, its notification.
bool appoint(IMainWindowHost &host)
{
    DataSet &rows = host.VedomDataset();
    // A row still being edited is not disturbed: the command gives up with false before anything
    // is appended.
    if (!rows.active() || isEditing(rows))
        return false;
    rows.append();
    // The row is already appended when the question comes. Any answer but Yes leaves it there
    // without notification data, not posted by this code, and still counts as success.
    if (MessageDlg(QStringLiteral("Желаете ли да въведете информация за уведомление по чл. 62, ал. 4 от КТ?"),
                   TMsgDlgType::mtConfirmation, {mbYes, mbNo})
        != mrYes)
        return true;
    // Data is copied only after the dialog reports success. If it is cancelled, the appended row
    // stays and the result is still true.
    if (TEnterUved62Form::NewUved62ForRow(rows, 0, host.Window()))
        fillRowFromUv62(host, rows);
    return true;
}

// "Преглед \r\nуведомление": the row's notification, or a new one for the row.
void showRowUv62(IMainWindowHost &host)
{
    DataSet &rows = host.VedomDataset();
    if (!rows.active() || rows.isEmpty())
        return;
    // A positive Uv62 is the number of an existing notification, which is opened; with zero or
    // less a new one is started from the row.
    const int id = rows.fieldByName(QStringLiteral("Uv62")).asInteger();
    if (id > 0)
        TEnterUved62Form::OpenUved62(id, host.Window());
    else
        TEnterUved62Form::NewUved62ForRow(rows, 0, host.Window());
    host.RefreshInfoPane();
}

} // namespace

// The callbacks keep a reference to the host, so the host must outlive everything registered here.
void AddUv62Commands(IMainWindowHost &host)
{
    host.SetShowUv62List([&host](DataSet &Row) { return TChooseUved62Form::ShowUv62List(Row, 0, host.Window()); });
    host.SetNewUved62DopSpor(
        [&host](DataSet &Sheet) { return TEnterUved62Form::NewUved62DopSpor(Sheet, host.Window()); });

    // Shared by the side-bar button and the menu command. It is stored in them by copy, because
    // this local is gone once the function returns.
    const auto showList = [&host] {
        DataSet &rows = host.VedomDataset();
        if (rows.active())
            TChooseUved62Form::ShowUv62List(rows, uvViewOnly, host.Window());
    };
    host.AddSideBarButton(QStringLiteral("btn_Uved"), QStringLiteral("Уведомления"), showList);
    // The menu expects a result from its command, so the list is wrapped in a callback that
    // returns true.
    host.AddMenuCommand({s_monthOptions, QStringLiteral("&Уведомления по чл. 62, ал. 4 от КТ"), QStringLiteral("N71"),
                         s_placeN71, mkCounts, {}, [showList] {
                             showList();
                             return true;
                         }});

    host.AddMenuCommand({TMainMenu::GridPopup(), QStringLiteral("Преназначаване"), QStringLiteral("N100"),
                         s_placeN100, mkLocked | mkDisabledWhenLocked, {}, [&host] { return host.Reassign(); }});

    const QString page = QStringLiteral("Uved");
    host.RegisterPaneButton(host.AddPageButton(page, QStringLiteral("btn_UvedPreglad"),
                                               QStringLiteral("Преглед \r\nуведомление"), 1),
                            false, [&host] { showRowUv62(host); });
    host.RegisterPaneButton(host.AddPageButton(page, QStringLiteral("btn_UvedOsvobojdavane"),
                                               QStringLiteral("Освобождаване"), 2),
                            true, [&host] {
                                DataSet &rows = host.VedomDataset();
                                // Without a current row there is nobody to release, so neither the
                                // dialog nor the refresh runs.
                                if (!rows.active() || rows.isEmpty())
                                    return;
                                TEnterUved62Form::NewUved62Prekr(rows, host.Window());
                                host.RefreshInfoPane();
                            });
    // As the grid menu's "Преназначаване", disabled in a locked month.
    host.RegisterPaneButton(host.AddPageButton(page, QStringLiteral("btn_UvedPrenaznachavane"),
                                               QStringLiteral("Преназначаване"), 3),
                            true, [&host] { host.Reassign(); });

    host.AddTopPanelButton(QStringLiteral("btn_Naznachavane"), QStringLiteral("Назначаване на служител"),
                           s_placeAppointment, mkLocked | mkDisabledWhenLocked, [&host] { return appoint(host); });
}
