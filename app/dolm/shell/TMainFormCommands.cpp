// The commands the main window runs itself: the month's working days and pay date,
// the recalculations, the change of data folder, the data check, the service
// correction of the paragraphs and the grid's popup menu, with the rows of the
// command table that carry them.
#include "TMainForm.h"

#include <QAbstractButton>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>

#include "BackupCommands.h"
#include "DataVersion.h"
#include "EQdException.h"
#include "MasterDetailLink.h"
#include "MessageSink.h"
#include "MigrationSteps.h"
#include "QdMessages.h"
#include "TBroiRabDni.h"
#include "TDanniForm.h"
#include "TDataMod.h"
#include "TDolmOperator.h"
#include "TIzplatNaForm.h"
#include "TMainTopPanel.h"
#include "TMonthDaysEditor.h"
#include "TRestInfo.h"
#include "TSideBar.h"
#include "TVedomGrid.h"
#include "TVedomSheet.h"
#include "Transaction.h"

namespace {

const QString s_monthOptions = QStringLiteral("&Опции за месеца");
const QString s_service = QStringLiteral("&Сервиз");

bool editing(const DataSet &rows)
{
    // active() is tested first, so the state of a closed dataset is not asked for. Edit and Insert
    // both mean a row that is not posted yet.
    return rows.active() && (rows.state() == TDataSetState::Edit || rows.state() == TDataSetState::Insert);
}

QString messageOf(const std::exception_ptr &error)
{
    // EQdException is also a std::exception, so its handler has to stand first; otherwise its
    // QString message would be lost and the text would come from what() through the local 8-bit
    // encoding.
    try {
        // The pointer must not be null, as std::rethrow_exception requires. N7Click passes
        // current_exception() from inside its handler, where there is one.
        std::rethrow_exception(error);
    } catch (const EQdException &e) {
        return e.message();
    } catch (const std::exception &e) {
        return QString::fromLocal8Bit(e.what());
    } catch (...) {
        return QString();
    }
}

// Writes the working days of a month back as they were kept; the calendar of the
// dialog stores them whichever way it closes.
void restoreWorkDays(const QDate &month, TDayBits bits)
{
    // The editor is used here without being shown: it is given the month, the open data folder and
    // the kept bits, and is then told to save.
    TMonthDaysEditor days;
    days.SetDate(month);
    days.SetDatabaseName(DataMod().DataFolder());
    days.SetBits(bits);
    days.SaveAndClose();
}

} // namespace

void TMainForm::AddOwnCommands()
{
    // Turns a member function into a menu handler that hands the method's own bool back to the
    // menu. The closure keeps a plain this, so the rows must not be run after the window is gone.
    const auto command = [this](bool (TMainForm::*handler)()) {
        return [this, handler] { return (this->*handler)(); };
    };
    const unsigned lockedRow = mkLocked | mkDisabledWhenLocked;
    m_menu->Add({s_monthOptions, QStringLiteral("Промяна на &броя работни дни"), QStringLiteral("AHMMenuItem2"), 202,
                 lockedRow, {}, command(&TMainForm::AHMMenuItem2Click)});
    // The pay date follows the working days (rows of one place keep their order).
    m_menu->Add({s_monthOptions, QStringLiteral("Заплатите за изплатени на дата"), QStringLiteral("N_IzplatNa"), 202,
                 lockedRow, {}, command(&TMainForm::IzplatNaClick)});
    m_menu->Add({s_monthOptions, QStringLiteral("Преизчисляване за избрания &човек"), QStringLiteral("AHMMenuItem4"),
                 206, mkPending | mkCounts | mkDisabledWhenLocked, {}, command(&TMainForm::AHMMenuItem4Click)});
    m_menu->Add({s_monthOptions, QStringLiteral("&Преизчисляване за всички"), QStringLiteral("AHMMenuItem5"), 207,
                 mkPending | mkCounts | mkDisabledWhenLocked, {}, command(&TMainForm::AHMMenuItem5Click)});
    m_menu->Add({s_service, QStringLiteral("&Смяна на данните"), QStringLiteral("N7"), 501, mkClosed, {},
                 command(&TMainForm::N7Click)});
    m_menu->Add({s_service, QStringLiteral("&Проверка на данните"), QStringLiteral("N74"), 503, mkClosed, {},
                 command(&TMainForm::N74Click)});
    m_menu->Add({s_service, QStringLiteral("&Прегенериране на параграфите за платежни"), QStringLiteral("N78"), 505, 0,
                 {}, command(&TMainForm::N78Click), QStringLiteral("Служебни &корекции")});
    m_menu->Add({TMainMenu::GridPopup(), QStringLiteral("&Преизчисляване"), QStringLiteral("N49"), 7, lockedRow, {},
                 command(&TMainForm::N49Click)});
    // The month menu starts out allowed just when the entry page is already shown; otherwise
    // StartEntry allows it later.
    m_menu->SetMenuAllowed(s_monthOptions, EntryShown());

    QLabel *days = pan_Top->BrDniLabel();
    days->setCursor(Qt::PointingHandCursor);
    // The label is bound to the row by its name, so a click on the number of days runs the same
    // command as the menu.
    m_menu->Bind(days, QStringLiteral("AHMMenuItem2"));
}

void TMainForm::RegisterLockSensitive(QAbstractButton *button, std::function<void()> command)
{
    RegisterLockSensitive(button);
    // The command returns nothing, so the wrapper reports true for it. It is moved into the
    // closure, which then owns whatever it captured.
    m_menu->Bind(button, mkLocked | mkDisabledWhenLocked, [command = std::move(command)] {
        command();
        return true;
    });
}

QPushButton *TMainForm::AddTopPanelButton(const QString &name, const QString &caption, int place,
                                          const QString &command)
{
    // The check stands before AddButton, so a misspelt command name throws without leaving a dead
    // button on the panel.
    if (!m_menu->Action(command))
        throw EAssertionFailed(QStringLiteral("Top panel button %1: no command %2").arg(name, command));
    QPushButton *button = pan_Top->AddButton(name, caption, place);
    m_menu->Bind(button, command);
    return button;
}

QPushButton *TMainForm::AddTopPanelButton(const QString &name, const QString &caption, int place, unsigned marks,
                                          std::function<bool()> handler)
{
    // An empty std::function would throw at the click; it is refused here, while the window is
    // being built and before the button exists.
    if (!handler)
        throw EAssertionFailed(QStringLiteral("Top panel button %1 without a command").arg(name));
    QPushButton *button = pan_Top->AddButton(name, caption, place);
    // A button with this mark is also registered so that it follows the month lock; the other
    // marks matter to Bind alone.
    if (marks & mkDisabledWhenLocked)
        RegisterLockSensitive(button);
    m_menu->Bind(button, marks, std::move(handler));
    return button;
}

void TMainForm::connectGridPopup()
{
    grid1->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(grid1, &QWidget::customContextMenuRequested, this, [this](const QPoint &at) {
        QMenu *popup = m_menu->Popup(TMainMenu::GridPopup());
        // Hidden items stay in the popup's action list, so a list that is not empty may still have
        // nothing to show; one visible item is enough to open it.
        bool any = false;
        for (QAction *item : popup->actions())
            any = any || item->isVisible();
        // For a scroll area Qt gives the requested point in viewport coordinates, so it is mapped
        // through the viewport; mapping it through the grid would shift the popup by the headers.
        if (any)
            popup->popup(grid1->viewport()->mapToGlobal(at));
    });
}

namespace {

// Shows the button while the menu holds an action.
class MenuHoldsActions final : public QObject
{
public:
    // The button is the parent, so this object is deleted with it and m_button cannot outlive its
    // target. Qt drops a deleted event filter from the menu by itself.
    MenuHoldsActions(QMenu *menu, QWidget *button) : QObject(button), m_button(button)
    {
        menu->installEventFilter(this);
        // Sets the first state, since actions added before the filter was installed send no
        // further event.
        button->setVisible(!menu->actions().isEmpty());
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // Qt sends both events after the action list has changed, so the list already tells the
        // new state: removing the last action finds it empty and hides the button.
        if (event->type() == QEvent::ActionAdded || event->type() == QEvent::ActionRemoved)
            m_button->setVisible(!static_cast<QMenu *>(watched)->actions().isEmpty());
        // The event is passed on, not swallowed, because the menu needs it for its own layout.
        return QObject::eventFilter(watched, event);
    }

private:
    QWidget *m_button;
};

} // namespace

void TMainForm::connectCopyPopup()
{
    QToolButton *button =
        pan_SideBar->AddButton(QStringLiteral("btn_Kopirane"), QStringLiteral("Копиране"), sbgNone, [this] { copyClick(); });
    button->setCheckable(false);
    // The object belongs to the button through its parent, so no pointer is kept here.
    new MenuHoldsActions(m_menu->Popup(TMainMenu::CopyPopup()), button);
}

void TMainForm::copyClick()
{
    // Moving the focus to the month box and back makes an open cell editor lose it, before the
    // state of the row is examined below.
    pan_Top->MonthEdit()->setFocus(Qt::OtherFocusReason);
    focusGrid();
    // Just a newly inserted row with an empty "ime" is dropped; an edited row, or a new one with a
    // name, stays pending.
    if (qryVedom.active() && qryVedom.state() == TDataSetState::Insert
        && qryVedom.fieldByName(QStringLiteral("ime")).asString().isEmpty())
        qryVedom.cancel();
    QWidget *button = pan_SideBar->Button(QStringLiteral("btn_Kopirane"));
    // The point (0, height) is the button's lower left corner, so the menu opens directly beneath
    // it.
    m_menu->Popup(TMainMenu::CopyPopup())->popup(button->mapToGlobal(QPoint(0, button->height())));
}

bool TMainForm::AHMMenuItem2Click()
{
    const QDate month = MonthDate();
    if (!month.isValid())
        return false;
    TDolmOperator &op = Engine();
    TMesecInfo kept;
    // The record is read before the dialog opens, because the dialog may store changes even when
    // it is cancelled; this copy is what the cancelled path writes back.
    op.GetMesecInfoOf(kept, month);
    // A new row without an EGN can never be posted (the sheet appends one to an empty
    // month): it is dropped, as the declaration commands drop it.
    if (editing(qryVedom) && qryVedom.fieldByName(QStringLiteral("EGN")).asString().trimmed().isEmpty())
        qryVedom.cancel();
    else if (!PostPendingEdit())
        return false;
    bool confirmed = false;
    {
        // The inner scope destroys the dialog before anything is restored, so its calendar cannot
        // write over the restored days.
        TBroiRabDni dialog(this);
        dialog.SetYear(m_year);
        dialog.SetMonth(m_month);
        dialog.SetWorkDayCount(m_brDni);
        dialog.SetCancelVisible(true);
        confirmed = dialog.exec() == QDialog::Accepted;
    }
    // The bits go back through the calendar's editor first and the whole record second, so the
    // record's kept figures are the last ones written.
    if (!confirmed) {
        restoreWorkDays(month, kept.RabDniBits);
        Engine().SaveMesecInfoOf(kept, month);
    }
    // Both paths have written to the month by now, so the cached figures are dropped before
    // ShowMonthInfo and the recalculation ask for them.
    Engine().DropMesecCache();
    if (confirmed) {
        ShowMonthInfo();
        Engine().RecalcMonths(0, month);
        refreshSheet();
    }
    // A cancelled dialog also gives true; false is left for an invalid month or a pending edit
    // that was not posted.
    return true;
}

bool TMainForm::IzplatNaClick()
{
    const QDate month = MonthDate();
    if (!month.isValid())
        return false;
    QDate date;
    ExecuteIzplatNa(month, date);
    return true;
}

bool TMainForm::AHMMenuItem4Click()
{
    // RecalcRow works on the current row, so a closed or empty sheet is refused first.
    if (!qryVedom.active() || qryVedom.isEmpty())
        return false;
    Engine().RecalcRow(qryVedom, m_year, m_month, false);
    return true;
}

bool TMainForm::AHMMenuItem5Click()
{
    const QDate month = MonthDate();
    if (!month.isValid())
        return false;
    Engine().RecalcMonths(0, month);
    // The recalculation is given a month and not the sheet's dataset, so the shown rows are read
    // again afterwards.
    refreshSheet();
    return true;
}

bool TMainForm::N49Click()
{
    if (!qryVedom.active() || qryVedom.isEmpty())
        return false;
    // The menu row of this command lacks the mkPending mark that AHMMenuItem4 carries, so the
    // pending edit is posted here before the same RecalcRow.
    if (!PostPendingEdit())
        return false;
    Engine().RecalcRow(qryVedom, m_year, m_month, false);
    return true;
}

bool TMainForm::N74Click()
{
    // A mended or rebuilt table is read afresh by the window's datasets.
    closeOwnDatasets();
    try {
        DataMod().CheckTables(true);
    } catch (...) {
        // The window gets its datasets back on a failure too, and the error then goes on to the
        // caller.
        reopenOwnDatasets();
        throw;
    }
    reopenOwnDatasets();
    return true;
}

bool TMainForm::N78Click()
{
    if (MessageDlg(QStringLiteral("Желаете ли да изпълните процедурата?"), TMsgDlgType::mtConfirmation, {mbYes, mbNo})
        != mrYes)
        return false;
    // The step as the upgrade runs it, for every paragraph missing: no table name and
    // version 0.
    const FolderDb db = DataMod().Db();
    const TRestContext context{db, &DataMod().Operator(), QString(), 0, ReadDataVersion(db.folder())};
    // The step runs inside a transaction on the same database handle that the context carries.
    RunInTransaction(db, [&context] { Rest_UpdateParagraphs(context); });
    return true;
}

bool TMainForm::N7Click()
{
    // Taken before the switch, since DataFolder() follows the open folder; the error path needs
    // the old one to go back to.
    const QString remembered = DataMod().DataFolder();
    QString chosen;
    {
        TDanniForm chooser(this);
        chooser.Edit1->setText(remembered);
        if (chooser.exec() != QDialog::Accepted)
            return false;
        chosen = chooser.Path();
    }
    try {
        // The window's datasets close first: the archive of the data being left is
        // made with nothing reading the folder.
        closeOwnDatasets();
        AutoBackup();
        // A folder that cannot be opened was answered there; false: the program ends.
        if (!DataMod().OpenDataFolder(chosen))
            return false;
        // The engine is the new folder's own; nothing of the previous firm is kept.
        DataMod().Operator().DropMesecCache();
        CheckFirstRun();
    } catch (...) {
        // current_exception() is valid just inside this handler, so the text is taken here. The
        // message comes before the old folder is opened again.
        ShowError(QStringLiteral("Данните не могат да бъдат сменени: \n\r\n\r") + messageOf(std::current_exception()));
        restoreDataFolder(remembered);
        return false;
    }
    DataMod().OpenTables();
    // The path is stored after the new folder and its tables have opened, so a switch that failed
    // earlier leaves the remembered path as it was.
    TDataMod::WriteIniPath(chosen);
    reopenOwnDatasets();
    ShowCaption();
    RefreshStartPage();
    return true;
}

bool TMainForm::restoreDataFolder(const QString &folder)
{
    closeOwnDatasets();
    if (!DataMod().OpenDataFolder(folder))
        return false;
    DataMod().Operator().DropMesecCache();
    DataMod().OpenTables();
    reopenOwnDatasets();
    ShowCaption();
    RefreshStartPage();
    return true;
}

void TMainForm::closeOwnDatasets()
{
    // An unposted row is discarded, not saved; a caller that wants to keep it has to post it
    // before closing.
    if (editing(qryVedom))
        qryVedom.cancel();
    // The flags are or-ed because two closes can come before one reopening. When N7Click fails,
    // its first close sets the flag to true; restoreDataFolder closes again with the sheet
    // inactive, and true || false still reopens it.
    m_sheetWasOpen = m_sheetWasOpen || qryVedom.active();
    m_decaWasOpen = m_decaWasOpen || tblDeca.active();
    m_obezWasOpen = m_obezWasOpen || qry_Obez.active();
    m_bolnListWasOpen = m_bolnListWasOpen || qry_BolnList.active();
    // The sheet closes last, after the datasets that take their person from its current row.
    qry_Obez.close();
    qry_BolnList.close();
    tblDeca.close();
    qryVedom.close();
}

void TMainForm::reopenOwnDatasets()
{
    const FolderDb db = DataMod().Db();
    qry_Obez.setDatabase(db);
    qryVedom.setDatabase(db);
    // Gives tblDeca and qry_BolnList the new folder; the two datasets above are not handled there
    // and get it directly.
    prepareDatasets();
    // The sheet comes first, because the children and the sick-leave list below need its current
    // row.
    if (m_sheetWasOpen && MonthDate().isValid())
        m_sheet->OpenMonth(m_year, m_month);
    if (m_decaWasOpen && !tblDeca.active() && qryVedom.active())
        m_decaLink->sync();
    if (m_obezWasOpen && !qry_Obez.active())
        qry_Obez.open();
    if (m_bolnListWasOpen && !qry_BolnList.active())
        reopenBolnList();
    // Cleared after the reopening, so the next close records afresh what is open.
    m_sheetWasOpen = m_decaWasOpen = m_obezWasOpen = m_bolnListWasOpen = false;
    if (MonthDate().isValid())
        ShowMonthInfo();
}

void TMainForm::refreshSheet()
{
    // A refresh during Edit or Insert would endanger the unposted row, so the sheet is read again
    // in Browse alone.
    if (qryVedom.active() && qryVedom.state() == TDataSetState::Browse)
        qryVedom.refresh();
}
