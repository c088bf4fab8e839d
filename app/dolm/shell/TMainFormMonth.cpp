// The shown month of the main window: switching it, opening its sheet, filling an
// empty month from the previous one and the month's figures.
#include "TMainForm.h"

#include <QScrollBar>

#include <QLineEdit>
#include <QStackedWidget>

#include "EQdException.h"
#include "IMonthCarryOver.h"
#include "MessageSink.h"
#include "MonthRecordStored.h"
#include "QdMessages.h"
#include "ScopedDisableControls.h"
#include "SmallLists.h"
#include "TBroiRabDni.h"
#include "TDataMod.h"
#include "TMainTopPanel.h"
#include "TMesecInfo.h"
#include "TSideBar.h"
#include "TVedomGrid.h"
#include "TVedomSheet.h"
#include "TWaitCursor.h"

namespace {

const QString s_saveQuestion = QStringLiteral("Желаете ли да запаметите последните промени?");

// Sets a flag for a scope.
class FlagScope
{
public:
    explicit FlagScope(bool &flag) : m_flag(flag) { m_flag = true; }
    // Clears the flag on a return and on an exception alike. It sets false and not the earlier
    // value, so two nested scopes must not share one flag.
    ~FlagScope() { m_flag = false; }
    // A copy would clear the flag when it is destroyed, while the first scope is still running.
    FlagScope(const FlagScope &) = delete;
    FlagScope &operator=(const FlagScope &) = delete;

private:
    bool &m_flag;
};

bool editing(const DataSet &rows)
{
    return rows.active() && (rows.state() == TDataSetState::Edit || rows.state() == TDataSetState::Insert);
}

} // namespace

void TMainForm::SetYear(int year)
{
    // The panel may not end on the asked year: switchMonth puts the old one back when the pending
    // edit is not settled.
    switchMonth(year, m_month);
}

void TMainForm::SetMonth(int month)
{
    switchMonth(m_year, month);
}

bool TMainForm::switchMonth(int year, int month)
{
    if (year != m_year || month != m_month) {
        // The pending row belongs to the month still shown, so it is settled before m_year and
        // m_month change.
        if (editing(qryVedom) && !m_sheet->SettlePending(s_saveQuestion, false, true)) {
            // The shown month stays, and so do its boxes.
            pan_Top->ShowYear(m_year);
            pan_Top->ShowMonth(m_month);
            return false;
        }
        m_year = year;
        m_month = month;
        // A sheet that is closed stays closed; then just the month and its figures change.
        if (qryVedom.active()) {
            reopenSheet();
            if (qryVedom.active())
                OpenMonth();
        }
    }
    pan_Top->ShowYear(m_year);
    // This stands outside the comparison above, so the boxes and figures are renewed even when the
    // same month is chosen again.
    if (pan_Top->MonthEdit()->isVisible())
        pan_Top->ShowMonth(m_month);
    ShowMonthInfo();
    if (grid1->parentWidget()->isVisible())
        focusGrid();
    return true;
}

void TMainForm::prepareDatasets()
{
    const FolderDb db = DataMod().Db();
    // The setup is repeated just for another folder or before the first use. Otherwise an open
    // table is left alone, so this can be called before each opening.
    if (tblDeca.database().folder() != db.folder() || tblDeca.tableName().isEmpty()) {
        tblDeca.close();
        tblDeca.setDatabase(db);
        // The condition keeps rows whose Rez4 is 0 or null. Its one placeholder starts as null and
        // waits for a person's EGN.
        tblDeca.setLiveQuery(QStringLiteral("dolmDeca"),
                             QStringLiteral("Sluj_EGN = ? and (Rez4 = 0 or Rez4 is null)"), {QVariant()},
                             QStringLiteral("ID"));
    }
    if (qry_BolnList.database().folder() != db.folder() || qry_BolnList.tableName().isEmpty()) {
        qry_BolnList.close();
        qry_BolnList.setDatabase(db);
        qry_BolnList.setLiveQuery(QStringLiteral("dolmBolnList2"), QStringLiteral("EGN = ?"), {QVariant()},
                                  QStringLiteral("FromDate, ID"));
    }
}

void TMainForm::reopenSheet()
{
    prepareDatasets();
    m_sheet->OpenMonth(m_year, m_month);
}

void TMainForm::focusGrid()
{
    if (grid1->isVisible())
        grid1->setFocus(Qt::OtherFocusReason);
}

void TMainForm::moveToMonth(int year, int month)
{
    QString egn;
    // The person is remembered before the switch, because reopening the sheet loses the cursor; an
    // empty sheet has nobody to remember.
    if (qryVedom.active() && !qryVedom.isEmpty())
        egn = qryVedom.fieldByName(QStringLiteral("EGN")).asString();
    if (!switchMonth(year, month))
        return;
    // The result is not looked at, since the person need not have a row in the new month.
    if (!egn.isEmpty() && qryVedom.active())
        qryVedom.locate({QStringLiteral("EGN")}, {egn});
    pan_Top->MonthEdit()->setFocus(Qt::OtherFocusReason);
    focusGrid();
}

void TMainForm::PriorMonthClick()
{
    // addMonths carries the year along: January 2024 gives December 2023.
    const QDate prior = MonthDate().addMonths(-1);
    if (prior.isValid())
        moveToMonth(prior.year(), prior.month());
}

void TMainForm::NextMonthClick()
{
    const QDate next = MonthDate().addMonths(1);
    if (!next.isValid())
        return;
    // Asked just when this month has rows and the next has none. The question is whether to give
    // up, so Yes stays here and No goes on to the new month.
    if (qryVedom.active() && !qryVedom.isEmpty() && m_sheet->CountMonthRows(next) == 0
        && MessageDlg(QStringLiteral("В месец ") + QString::number(next.month()) + QStringLiteral("/")
                          + QString::number(next.year())
                          + QStringLiteral(" още не е започната работа. Желаете ли да се откажете?"),
                      TMsgDlgType::mtConfirmation, {mbYes, mbNo})
               == mrYes)
        return;
    moveToMonth(next.year(), next.month());
}

void TMainForm::StartEntry()
{
    // Reopening drops a pending edit: it is settled first, and a refused post stops.
    if (editing(qryVedom) && !m_sheet->SettlePending(s_saveQuestion, false, true))
        return;
    // The sheet is opened first because OpenMonth returns at once when the dataset is closed.
    reopenSheet();
    pan_Top->ShowMonth(m_month);
    pan_Top->ShowYear(m_year);
    OpenMonth();
    grid1->FillCategoryPickList();
    grid1->FillDepartmentPickList();
    m_faces->setCurrentWidget(panEnter);
    // The cursor may have been placed while the page was hidden and narrow: the
    // sheet opens at its first column.
    grid1->horizontalScrollBar()->setValue(0);
    m_menu->SetMenuAllowed(QStringLiteral("&Опции за месеца"), true);
    ShowMonthInfo();
    focusGrid();
    // Comes last, when the sheet is filled, visible and focused.
    m_sheet->RemindGVRS();
}

void TMainForm::OpenMonth()
{
    if (!qryVedom.active())
        return;
    // EnterGrid may append a first row to an empty sheet. The cancel that follows takes it away,
    // so the emptiness test and the carry-over see the month as it is stored.
    EnterGrid();
    if (editing(qryVedom))
        qryVedom.cancel();
    const ScopedDisableControls noControls(qryVedom);
    const TWaitCursor hourglass;
    // Stays set until this method is left, so it also covers the reopening after a failed run.
    const FlagScope running(m_carryOverRunning);

    const QDate month = MonthDate();
    const int owners = m_sheet->CountOwnerRows(month);
    const bool empty = qryVedom.isEmpty();
    // A month with shown rows and owner rows is already filled, and nothing is carried over.
    if (!empty && owners > 0)
        return;
    raiseMonthPanes();

    TPrehvurlSettings settings;
    // The source is the month before and the target range is a single month: for January 2024 it
    // copies from December 2023 into January 2024.
    settings.FromMesec = month.addMonths(-1);
    settings.ToMesecBeg = month;
    settings.ToMesecEnd = month;
    settings.DecaTable = &tblDeca;
    settings.VedomDataset = &qryVedom;
    settings.CopyWay = 2;
    settings.CopySluz = empty;
    // With an empty sheet, 0 owner rows set both flags, while 2 owner rows set CopySluz but not
    // CopySobst, so owners already stored are not asked for again.
    settings.CopySobst = owners == 0 && empty;
    if (!m_carryOver)
        return;
    try {
        m_carryOver->Execute(settings);
        // The owners it copied went through the sheet but are not shown in it.
        if (settings.CopySobst)
            qryVedom.refresh();
    } catch (const std::exception &error) {
        // An EQdException gives its message as a QString; the text of another exception has to be
        // converted from the local 8-bit encoding.
        const auto *own = dynamic_cast<const EQdException *>(&error);
        const QString text = own ? own->message() : QString::fromLocal8Bit(error.what());
        ShowWarning(QStringLiteral("Записите не могат да бъдат пренесени заради грешка с текст \"") + text
                    + QStringLiteral("\""));
        // The run was rolled back: the sheet shows the month as it is stored again,
        // without filling it once more.
        if (editing(qryVedom))
            qryVedom.cancel();
        reopenSheet();
    }
}

void TMainForm::AHMMenuItem15Click()
{
    if (!m_carryOver)
        return;
    TPrehvurlSettings settings;
    settings.FromMesec = MonthDate();
    // A result other than 1 ends the command before anything is closed or written.
    if (m_carryOver->ExecuteDialog(settings) != 1)
        return;
    // A locked month of the target range is never written.
    if (m_carryOver->TargetLocked(settings))
        return;
    // The declaration-data page and the children pane follow the rows the run
    // replaces: both are closed as their buttons close them.
    const QString declarationData = QStringLiteral("btn_Disketa");
    const QString children = QStringLiteral("btn_Deca");
    if (pan_SideBar->IsDown(declarationData))
        pan_SideBar->RaiseAndClick(declarationData);
    // The run writes through datasets of its own; an error reaches the
    // application-wide handler.
    m_carryOver->Execute(settings);
    if (qryVedom.active()) {
        // The children pane is closed before the sheet reopens, so it does not have to follow the
        // cursor through the replaced rows.
        if (pan_SideBar->IsDown(children))
            pan_SideBar->RaiseAndClick(children);
        reopenSheet();
    }
}

void TMainForm::EnterGrid()
{
    const QDate month = MonthDate();
    if (!month.isValid())
        return;
    // The database is asked, and not the figures in memory, because those may come from another
    // month or hold no stored record.
    if (!MonthRecordStored(DataMod().Db(), month)) {
        MessageDlg(QStringLiteral("Не са посочени работните дни за този месец"), TMsgDlgType::mtInformation, {mbOK});
        TBroiRabDni days(this);
        days.SetYear(m_year);
        days.SetMonth(m_month);
        const bool confirmed = days.exec() == QDialog::Accepted;
        // A row the window stored counts as given working days.
        if (!confirmed && !MonthRecordStored(DataMod().Db(), month))
            MessageDlg(QStringLiteral("Не можете да въвеждате преди да сте задали \r\nброя дни в месеца..."),
                       TMsgDlgType::mtError, {mbOK});
    }
    // Runs whichever way the dialog ended, so the panel and the grid show what is stored now.
    ShowMonthInfo();
    // Requiring Browse keeps a repeated call from adding a second row: after the append the state
    // is Insert. The first row of a month gets number 1.
    if (qryVedom.active() && qryVedom.isEmpty() && qryVedom.state() == TDataSetState::Browse) {
        qryVedom.append();
        qryVedom.fieldByName(QStringLiteral("Nomer")).setAsInteger(1);
        FocusField(QStringLiteral("EGN"));
    }
}

void TMainForm::ShowMonthInfo()
{
    // Without a proper year and month the old figures stay, but the grid and the month lock below
    // are still brought up to date.
    if (m_year != 0 && m_month >= 1 && m_month <= 12) {
        TMesecInfo info;
        DataMod().Operator().GetMesecInfo(m_year, m_month, info);
        m_brDni = info.BrDni;
        m_obBrDni = info.ObBrDni;
        m_mrz = info.MRZ.toStorage();
        m_klasVid = info.VidKlas;
        const QStringList &names = SalaryBaseNames();
        // VidKlas counts from 1 and the list from 0, so 1 takes names.at(0). Zero or a number
        // beyond the list gives an empty name instead of an index out of range.
        const QString klasName = m_klasVid >= 1 && m_klasVid <= names.size() ? names.at(m_klasVid - 1) : QString();
        pan_Top->ShowFigures(m_brDni, m_obBrDni, m_mrz, klasName);
    }
    grid1->SetBrDni(m_brDni);
    grid1->SetShowRedRowsTip(true);
    grid1->viewport()->update();
    ApplyMonthLock();
}
