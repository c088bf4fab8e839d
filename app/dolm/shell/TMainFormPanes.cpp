// The panes of the main window: the information bar with its pages, the side bar,
// the legend docked under the grid and the benefits list of the current person.
#include "TMainForm.h"

#include <QAbstractButton>
#include <QMetaObject>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "DataSet.h"
#include "DoplKt.h"
#include "ExtVedomRules.h"
#include "InfoPageTexts.h"
#include "MessageSink.h"
#include "ObezListQuery.h"
#include "QdMessages.h"
#include "SlotGuard.h"
#include "TBottomPaneController.h"
#include "TDataMod.h"
#include "TInfoBar.h"
#include "TInfoPageBank.h"
#include "TInfoPageExtVedom.h"
#include "TInfoPageObez.h"
#include "TInfoTextPage.h"
#include "TMainFormCompanions.h"
#include "TObez.h"
#include "TSideBar.h"
#include "TStartPage.h"
#include "TUpdateNotice.h"
#include "Tpane_legend.h"

namespace {

// The caption is also the key: commands are added under this text and SetMenuAllowed switches the
// menu by it, so a changed letter here alone would separate the two.
const QString s_monthOptions = QStringLiteral("&Опции за месеца");
// The side-bar buttons.
const QString s_btnObez = QStringLiteral("btn_Obez");
const QString s_btnUdruj = QStringLiteral("btn_Udruj");
const QString s_btnDisketa = QStringLiteral("btn_Disketa");
const QString s_btnLegenda = QStringLiteral("btn_Legenda");
constexpr int s_pageGroup = sbgInfoPages;
constexpr int s_bottomGroup = sbgBottomPane;

// Tests active() first, so a closed dataset is never asked whether it is empty. The code below
// calls this before it reads a field of the current person.
bool hasRow(const DataSet &rows)
{
    return rows.active() && !rows.isEmpty();
}

} // namespace

// Creates the pages before the bar's callbacks can show them: ShowGeneralInfo, ShowUvedInfo and
// the others use their page pointers without a null test, so this has to run before
// CreateInfoPanes.
void TMainForm::buildPanes()
{
    m_generalPage = new TInfoTextPage(2, pan_Info);
    pan_Info->SetPageWidget(ipDefault, m_generalPage);
    buildBolnList();
    m_uvedPage = new TInfoTextPage(1, pan_Info);
    pan_Info->SetPageWidget(ipUved, m_uvedPage);
    // Both benefit pages are given the same qry_Obez and differ only in the flag. The query holds
    // one list at a time, and m_udrujka tells which kind it was last opened for.
    m_obezPage = new TInfoPageObez(qry_Obez, false, pan_Info);
    pan_Info->SetPageWidget(ipObez, m_obezPage);
    m_udrujPage = new TInfoPageObez(qry_Obez, true, pan_Info);
    pan_Info->SetPageWidget(ipUdruj, m_udrujPage);
    m_extVedomPage = new TInfoPageExtVedom(qryVedom, pan_Info);
    pan_Info->SetPageWidget(ipExtVedom, m_extVedomPage);
    m_bankPage = new TInfoPageBank(qryVedom, pan_Info);
    pan_Info->SetPageWidget(ipBankSettings, m_bankPage);
    // The flag is captured by value, so each page's buttons keep acting on their own kind after
    // the loop has ended.
    for (const bool udrujka : {false, true}) {
        TInfoPageObez *page = ObezPage(udrujka);
        RegisterPaneButton(page->btn_New, true, [this, udrujka] { obezNewClick(udrujka); });
        RegisterPaneButton(page->btn_Edit, true, [this, udrujka] { obezEditClick(udrujka); });
        RegisterPaneButton(page->btn_Delete, true, [this, udrujka] { obezDeleteClick(udrujka); });
    }
    RegisterPaneButton(m_extVedomPage->btn_Oblast, true, [this] { m_extVedomPage->ChooseOblast(); });
    connect(pan_Info, &TInfoBar::pageChanged, this, [this](int page) { pageShown(page); });
    connect(pan_Info, &TInfoBar::refreshRequested, this, [this] { RunGuarded([this] { RefreshInfoPane(); }); });

    pan_SideBar->AddButton(s_btnObez, QStringLiteral("Обезщ."), s_pageGroup, [this] { sideBarClick(s_btnObez); });
    pan_SideBar->AddButton(s_btnUdruj, QStringLiteral("Удръжки"), s_pageGroup,
                           [this] { sideBarClick(s_btnUdruj); });
    pan_SideBar->AddButton(s_btnDisketa, QStringLiteral("Дискета"), s_pageGroup,
                           [this] { sideBarClick(s_btnDisketa); });
    pan_SideBar->AddButton(s_btnLegenda, QStringLiteral("Легенда"), s_bottomGroup,
                           [this] { sideBarClick(s_btnLegenda); });

    // The legend starts hidden. It appears only when sideBarClick docks it.
    m_legendPane = new Tpane_legend(panEnter);
    m_legendPane->hide();
    // Closed from its title strip, the pane takes its button up.
    connect(m_bottomPane, &TBottomPaneController::paneHidden, this,
            [this] { pan_SideBar->SetDown(s_btnLegenda, false); });

    m_startPage = new TStartPage(pan_Start);
    auto *start = new QVBoxLayout(pan_Start);
    start->setContentsMargins(0, 0, 0, 0);
    start->addWidget(m_startPage);
    // The update notice lives in the start page's upper right corner.
    m_companions->Notice()->PlaceInArea(m_startPage->NoticeArea());
    connect(m_startPage, &TStartPage::lastMonthClicked, this, [this] { RunGuarded([this] { lastMonthClick(); }); });
    connect(m_startPage, &TStartPage::lastMonthGrDogClicked, this,
            [this] { RunGuarded([this] { lastMonthGrDogClick(); }); });

    // Opening a sheet, moving to another row, posting and cancelling all end in the same refresh,
    // so the bar follows the row without the senders knowing about it.
    for (const auto signal :
         {&TMainForm::sheetOpened, &TMainForm::currentRowChanged, &TMainForm::rowPosted, &TMainForm::rowCancelled})
        connect(this, signal, this, [this] { RunGuarded([this] { refreshInfoBar(); }); });

    const unsigned toggles = mkCounts;
    m_menu->Add({s_monthOptions, QStringLiteral("&Легенда"), QStringLiteral("N67"), 210, toggles, {}, [this] {
                     N67Click();
                     return true;
                 }});
    m_menu->Add({s_monthOptions, QStringLiteral("&Обезщетения"), QStringLiteral("N68"), 211, toggles, {}, [this] {
                     N68Click();
                     return true;
                 }});
    m_menu->Add({s_monthOptions, QStringLiteral("&Удръжки"), QStringLiteral("N69"), 212, toggles, {}, [this] {
                     N69Click();
                     return true;
                 }});
    m_menu->Add({s_monthOptions, QStringLiteral("Попълване на данни за декларация &1 за ФРЦ"),
                 QStringLiteral("N72"), 214, toggles, {}, [this] {
                     N72Click();
                     return true;
                 }});
    // Sets the starting state of the month menu from EntryShown(). lastMonthClick allows the menu
    // later, when a month is about to be opened.
    m_menu->SetMenuAllowed(s_monthOptions, EntryShown());
}

QWidget *TMainForm::StartPageNoticeArea() const
{
    return m_startPage->NoticeArea();
}

void TMainForm::SetCivilContractListOpener(std::function<void(const QDate &)> opener)
{
    // The start page offers the civil contract month only while an opener is set, so the page is
    // filled again once the opener has changed.
    m_grDogOpener = std::move(opener);
    RunGuarded([this] { RefreshStartPage(); });
}

void TMainForm::RegisterPaneButton(QAbstractButton *button, bool lockSensitive, std::function<void()> click)
{
    // The lock is tested again at the moment of the click, besides the registration below, so a
    // locked month stops the action even if the button can still be pressed.
    connect(button, &QAbstractButton::clicked, this, [this, lockSensitive, click = std::move(click)] {
        RunGuarded([&] {
            if (lockSensitive && IsEditLocked())
                return;
            click();
        });
    });
    if (lockSensitive)
        RegisterLockSensitive(button);
}

void TMainForm::CreateInfoPanes()
{
    pan_Info->CreateInfoPanes({[this] { ShowGeneralInfo(); }, [this] { ShowUvedInfo(); },
                               [this] { showBenefits(false); }, [this] { showBenefits(true); },
                               [this] { ShowExtVedomInfo(); }, [this] { ShowBankInfo(); }});
    // Called by hand so that the side bar agrees with the default page from the start, without
    // waiting for a pageChanged signal.
    pageShown(ipDefault);
}

void TMainForm::FreeInfoPanes()
{
    // Unlike the refresh methods, this one tolerates a null pan_Info.
    if (pan_Info)
        pan_Info->FreeInfoPanes();
}

void TMainForm::RefreshInfoPane()
{
    const bool person = hasRow(qryVedom);
    // With no current row the name is set to an empty string, so the previous person's name does
    // not stay in the bar.
    pan_Info->SetPersonName(person ? qryVedom.fieldByName(QStringLiteral("Ime")).asString() : QString());
    pan_Info->RefreshInfoPane();
}

void TMainForm::refreshInfoBar()
{
    // A refresh that arrives while it is suppressed is dropped, not queued: the bar stays as it
    // was until something asks again. RefreshInfoPane, which the bar's own refreshRequested signal
    // calls, passes by this test.
    if (m_suppressInfoRefresh || m_carryOverRunning)
        return;
    RefreshInfoPane();
}

void TMainForm::pageShown(int page)
{
    // The side bar shows the page whose button it has.
    switch (page) {
    case ipObez:
        pan_SideBar->SetDown(s_btnObez, true);
        break;
    case ipUdruj:
        pan_SideBar->SetDown(s_btnUdruj, true);
        break;
    case ipExtVedom:
        pan_SideBar->SetDown(s_btnDisketa, true);
        break;
    default:
        // The other pages have no side-bar button, so all three are released.
        for (const QString &button : {s_btnObez, s_btnUdruj, s_btnDisketa})
            pan_SideBar->SetDown(button, false);
        break;
    }
}

void TMainForm::sideBarClick(const QString &button)
{
    // The state is read after the press has changed it: down means the user has just switched the
    // pane on, up means switched off.
    const bool down = pan_SideBar->IsDown(button);
    if (button == s_btnLegenda) {
        if (down) {
            // The text is set at each docking, so the pane shows the legend line as it is at that
            // moment.
            m_legendPane->SetText(Tpane_legend::LegendLine());
            m_bottomPane->DockForm(m_legendPane);
        } else {
            m_bottomPane->HidePane();
        }
        return;
    }
    // A released page button leads back to the default page. For example, pressing s_btnUdruj
    // shows ipUdruj, and pressing it once more leaves page at ipDefault.
    int page = ipDefault;
    if (down && button == s_btnObez)
        page = ipObez;
    else if (down && button == s_btnUdruj)
        page = ipUdruj;
    else if (down && button == s_btnDisketa)
        page = ipExtVedom;
    pan_Info->ShowPage(page);
}

void TMainForm::N67Click()
{
    // The menu commands work through the side-bar button, so button and pane cannot get out of
    // step whichever of the two the user picks.
    pan_SideBar->ToggleAndClick(s_btnLegenda);
}

void TMainForm::N68Click()
{
    pan_SideBar->ToggleAndClick(s_btnObez);
}

void TMainForm::N69Click()
{
    pan_SideBar->ToggleAndClick(s_btnUdruj);
}

void TMainForm::N72Click()
{
    pan_SideBar->ToggleAndClick(s_btnDisketa);
}

void TMainForm::raiseMonthPanes()
{
    pan_SideBar->RaiseAndClick(s_btnObez);
    pan_SideBar->RaiseAndClick(s_btnUdruj);
}

void TMainForm::showBenefits(bool udrujka)
{
    // The kind has to be stored first, because RefreshObezList takes it from the member and not
    // from an argument.
    m_udrujka = udrujka;
    RefreshObezList();
}

void TMainForm::RefreshObezList()
{
    // A refresher that has been set replaces the whole method, including the checks for a person,
    // a month and an EGN below.
    if (m_obezListRefresher) {
        m_obezListRefresher();
        return;
    }
    // The list is closed, not just left alone: otherwise the rows of the previous person would
    // stay on the page.
    if (!hasRow(qryVedom) || !MonthDate().isValid()) {
        qry_Obez.close();
        return;
    }
    const QString egn = qryVedom.fieldByName(QStringLiteral("EGN")).asString().trimmed();
    if (egn.isEmpty()) {
        qry_Obez.close();
        return;
    }
    // The query keeps its own database, so it is pointed at the current one when the data folder
    // has changed since the last opening.
    if (qry_Obez.database().folder() != DataMod().Db().folder())
        qry_Obez.setDatabase(DataMod().Db());
    OpenObezList(qry_Obez, MonthDate(), egn, qryVedom.fieldByName(QStringLiteral("ID")).asInteger(), m_udrujka);
}

void TMainForm::obezNewClick(bool udrujka)
{
    // Without a current person or a chooser for the kind there is nothing to create, and the list
    // is left as it is.
    if (!hasRow(qryVedom) || !m_obezKindChooser)
        return;
    const QString egn = qryVedom.fieldByName(QStringLiteral("EGN")).asString().trimmed();
    if (egn.isEmpty())
        return;
    m_udrujka = udrujka;
    // The chooser returns 0 when no kind was picked. The editor is then skipped, but the list is
    // still refreshed, since m_udrujka may have changed.
    const int vidId = m_obezKindChooser(this, udrujka);
    if (vidId != 0) {
        TObez obez(DataMod().Db(), DataMod().Operator());
        obez.SetVedomDataset(&qryVedom);
        obez.InitNew(qryVedom.fieldByName(QStringLiteral("ID")).asInteger(), egn, vidId, MonthDate());
        // Only result 1 leads to Save. After any other result the new entry goes out of scope
        // without a call to it.
        if (obez.Edit() == 1)
            obez.Save();
    }
    RefreshObezList();
}

void TMainForm::obezEditClick(bool udrujka)
{
    // The ID comes from the page whose button was clicked, and 0 means that no line is chosen
    // there.
    const int id = ObezPage(udrujka)->ChosenID();
    if (id == 0 || !hasRow(qryVedom))
        return;
    m_udrujka = udrujka;
    TObez obez(DataMod().Db(), DataMod().Operator());
    obez.SetVedomDataset(&qryVedom);
    // The entry is looked up by the person's ID and EGN together with its own ID and the month, so
    // the current row must still be the person whose list is shown.
    obez.Load(qryVedom.fieldByName(QStringLiteral("ID")).asInteger(),
              qryVedom.fieldByName(QStringLiteral("EGN")).asString().trimmed(), id, MonthDate());
    if (obez.Edit() == 1)
        obez.Save();
    RefreshObezList();
}

void TMainForm::obezDeleteClick(bool udrujka)
{
    const int id = ObezPage(udrujka)->ChosenID();
    if (id == 0 || !hasRow(qryVedom))
        return;
    m_udrujka = udrujka;
    const QString question = udrujka ? QStringLiteral("Наистина ли желаете да изтриете тази удръжка?")
                                     : QStringLiteral("Наистина ли желаете да изтриете това обезщетение?");
    // Any answer but Yes leaves the entry in place, also when the question is simply closed.
    if (MessageDlg(question, TMsgDlgType::mtConfirmation, {mbYes, mbNo}) != mrYes)
        return;
    TObez obez(DataMod().Db(), DataMod().Operator());
    obez.SetVedomDataset(&qryVedom);
    obez.DeleteByID(id);
    RefreshObezList();
}

void TMainForm::ShowGeneralInfo()
{
    // Tested here as well, because RefreshInfoPane can reach this page without going through
    // refreshInfoBar.
    if (m_carryOverRunning)
        return;
    if (!hasRow(qryVedom)) {
        // Both parts are emptied and the list is closed, so nothing of the former person stays
        // visible.
        m_generalPage->SetHtml(0, QString());
        m_generalPage->SetHtml(1, QString());
        qry_BolnList.close();
        return;
    }
    m_generalPage->SetHtml(0, GeneralInfoHtml(qryVedom, MonthDate()));
    TArrayOfDoplKt supplements;
    ReadDoplKtList(qryVedom, supplements);
    m_generalPage->SetHtml(1, DayCountsHtml(qryVedom, m_dayCountLines, SupplementLinesOf(supplements)));
    reopenBolnList();
}

void TMainForm::ShowUvedInfo()
{
    m_uvedPage->SetHtml(0, hasRow(qryVedom) ? UvedInfoHtml(DataMod().Db(), qryVedom) : QString());
}

void TMainForm::ShowExtVedomInfo()
{
    m_extVedomPage->ShowRow();
    // The defaults write into the row: they wait until the sheet has settled (a
    // month being opened cancels a pending change and may carry rows over).
    if (m_extVedomDefaultsQueued)
        return;
    // One pending call serves any number of refreshes: if the page is shown three times before the
    // event loop runs, applyExtVedomDefaults is queued once.
    m_extVedomDefaultsQueued = true;
    QMetaObject::invokeMethod(
        this, [this] { RunGuarded([this] { applyExtVedomDefaults(); }); }, Qt::QueuedConnection);
}

void TMainForm::applyExtVedomDefaults()
{
    // Cleared before the early return below, so a pass that does nothing, or one that throws, does
    // not keep later ones from being queued.
    m_extVedomDefaultsQueued = false;
    // The conditions are tested now and not when the call was queued, since the page, the row or
    // the month may have changed in between.
    if (pan_Info->ActivePage() != ipExtVedom || !EntryShown() || m_carryOverRunning || m_suppressInfoRefresh
        || !hasRow(qryVedom))
        return;
    // The page is filled again only when the call reports true. The second argument tells it
    // whether the month is open for changes.
    if (ApplyExtVedomDefaults(qryVedom, !m_monthLocked))
        m_extVedomPage->ShowRow();
}

void TMainForm::ShowBankInfo()
{
    m_bankPage->ShowBankInfo();
}

void TMainForm::lastMonthClick()
{
    if (!m_lastMonth.isValid())
        return;
    m_menu->SetMenuAllowed(s_monthOptions, true);
    // Entry starts only after the switch has succeeded. If switchMonth returns false, the start
    // page is not left from here.
    if (!switchMonth(m_lastMonth.year(), m_lastMonth.month()))
        return;
    StartEntry();
}

void TMainForm::lastMonthGrDogClick()
{
    // Both are needed: the month found by RefreshStartPage and the opener given from outside. If
    // either is missing, the click does nothing.
    if (m_lastMonthGrDog.isValid() && m_grDogOpener)
        m_grDogOpener(m_lastMonthGrDog);
}
