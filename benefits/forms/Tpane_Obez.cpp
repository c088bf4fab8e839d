/*
 * Shows one person's benefit records for one month and lets the clerk add, edit or delete them.
 * Each action first copies month, EGN and sheet ID from the host's payroll sheet into the pane,
 * then works on a temporary TObez, then reopens the host's dataset so the grid shows the result.
 * The dataset reports its changes back through an observer, which refreshes the name box and the
 * grid's current row. Both datasets belong to the host and must outlive the pane.
 */
#include "Tpane_Obez.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include "DataSet.h"
#include "DataSetModel.h"
#include "MessageSink.h"
#include "ObezListColumns.h"
#include "ObezListQuery.h"
#include "SlotGuard.h"
#include "TDataMod.h"
#include "TNewObezForm.h"
#include "TObez.h"

// Host is moved into m_host in the initializer list, so the body has to use m_host; the callbacks
// in Host may be empty by then.
Tpane_Obez::Tpane_Obez(TObezPaneHost Host, QWidget *parent)
    : QWidget(parent), TPersonPane(this, "pane_Obez", QStringLiteral("Обезщетения")), m_host(std::move(Host))
{
    QHBoxLayout *name = newCaptionedValue(QStringLiteral("Обезщ. на:"), lbl_SluzName, "lbl_SluzName");

    grid = newRecordGrid(m_host.Obez, ObezListColumns(), this);
    grid->verticalHeader()->setDefaultSectionSize(grid->fontMetrics().height() + 6);
    grid->setWordWrap(false);
    grid->horizontalHeader()->setStretchLastSection(false);
    // Column 1 takes whatever width is left, while columns 0 and 2 are sized from sample texts in
    // the current font. That is why stretching of the last section is switched off above:
    // otherwise column 2 would grow too.
    grid->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    grid->setColumnWidth(0, grid->fontMetrics().horizontalAdvance(QStringLiteral("Бр.дни")) + 16);
    grid->setColumnWidth(2, grid->fontMetrics().horizontalAdvance(QStringLiteral("0000000.00")) + 16);
    grid->setMinimumWidth(grid->fontMetrics().horizontalAdvance(QStringLiteral("Бр.дни Болнични-неработотоспособност 0000000.00")));
    // A double click runs the same handler as the edit button, so the lock check and the
    // empty-list check apply to it as well.
    connect(grid, &QTableView::doubleClicked, this, [this] { btn_EditClick(); });

    memo_Ime = new QPlainTextEdit(this);
    memo_Ime->setObjectName(QStringLiteral("memo_Ime"));
    memo_Ime->setReadOnly(true);
    memo_Ime->setMaximumHeight(memo_Ime->fontMetrics().lineSpacing() * 3 + 12);

    btn_new = newActionButton(QStringLiteral("Ново..."), "btn_new", true);
    btn_Edit = newActionButton(QStringLiteral("Редактиране"), "btn_Edit", true);
    SpeedButton3 = newActionButton(QStringLiteral("Триене"), "SpeedButton3", true);
    connect(btn_new, &QPushButton::clicked, this, [this] { btn_newClick(); });
    connect(btn_Edit, &QPushButton::clicked, this, [this] { btn_EditClick(); });
    connect(SpeedButton3, &QPushButton::clicked, this, [this] { SpeedButton3Click(); });

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(btn_new);
    buttons->addWidget(btn_Edit);
    buttons->addWidget(SpeedButton3);
    buttons->addStretch(1);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addLayout(name);
    layout->addWidget(grid, 1);
    layout->addWidget(memo_Ime);
    layout->addLayout(buttons);

    // The observer is keyed by this pane, and the destructor removes it with the same key. The
    // direct call after it fills the name box from the dataset as it already stands, without
    // waiting for the first change.
    m_host.Obez.addChangeObserver(this, [this] { listChanged(); });
    listChanged();
}

// The dataset can live longer than the pane, and its observer captures this. Without the removal,
// a later change would call into a destroyed pane.
Tpane_Obez::~Tpane_Obez()
{
    m_host.Obez.removeChangeObserver(this);
}

Tpane_Obez *Tpane_Obez::CreateDocked(TObezPaneHost Host, QWidget *mainWindow)
{
    auto *pane = new Tpane_Obez(std::move(Host), mainWindow);
    pane->dockInto(mainWindow, "dock_Obez");
    return pane;
}

// Copies the sheet's current row into the pane's fields, which the list query and the TObez calls
// then use. With no sheet row the EGN becomes empty and the ID 0; with no MonthDate callback the
// month becomes an invalid date. An empty EGN or an invalid month is what reopen and btn_newClick
// test for.
void Tpane_Obez::takeRow()
{
    DataSet &row = m_host.Vedom;
    const bool person = hasRecords(row);
    SetGodinaMesec(m_host.MonthDate ? m_host.MonthDate() : QDate());
    SetEGN(person ? row.fieldByName(QStringLiteral("EGN")).asString().trimmed() : QString());
    SetVedomID(person ? row.fieldByName(QStringLiteral("ID")).asInteger() : 0);
    if (m_host.PersonName)
        lbl_SluzName->setText(m_host.PersonName());
    else
        lbl_SluzName->setText(person ? row.fieldByName(QStringLiteral("Ime")).asString() : QString());
}

// Relies on the fields set by takeRow, so callers run that first. Without a person or a valid
// month the list is closed instead of queried, and listChanged is called directly to empty the
// name box.
void Tpane_Obez::reopen()
{
    if (m_egn.isEmpty() || !m_godinaMesec.isValid()) {
        m_host.Obez.close();
        listChanged();
        return;
    }
    // The data module may have moved to another folder since the dataset was last opened; the
    // dataset has to follow before the query runs, or it would list records of the old folder.
    if (m_host.Obez.database().folder() != DataMod().Db().folder())
        m_host.Obez.setDatabase(DataMod().Db());
    OpenObezList(m_host.Obez, m_godinaMesec, m_egn, m_vedomId, m_host.Udrujka && m_host.Udrujka());
}

void Tpane_Obez::RefreshObezList()
{
    RunGuarded([this] {
        takeRow();
        reopen();
    });
}

void Tpane_Obez::BenefitsChanged()
{
    // isVisible is also false when a parent such as the dock is hidden. The old rows then stay in
    // the dataset until RefreshObezList is called.
    if (isVisible())
        RefreshObezList();
}

void Tpane_Obez::listChanged()
{
    const bool rows = hasRecords(m_host.Obez);
    memo_Ime->setPlainText(rows ? m_host.Obez.fieldByName(QStringLiteral("Ime")).asString() : QString());
    showCurrentRecord(grid, m_host.Obez);
}

// Reads the dataset's current record, not a selection held by the grid. The value 0 means there is
// no record, and the edit and delete handlers stop on it.
int Tpane_Obez::chosenID()
{
    if (!hasRecords(m_host.Obez))
        return 0;
    return m_host.Obez.fieldByName(QStringLiteral("ID")).asInteger();
}

void Tpane_Obez::btn_newClick()
{
    RunGuarded([this] {
        if (m_host.IsEditLocked && m_host.IsEditLocked())
            return;
        // The sheet may have moved to another person since the last refresh, so the row is read
        // again before the new record is tied to an EGN, sheet ID and month.
        takeRow();
        if (m_egn.isEmpty() || !m_godinaMesec.isValid())
            return;
        TNewObezForm form(this);
        form.SetIsUdrujka(false);
        if (form.exec() == QDialog::Accepted) {
            TObez obez(DataMod().Db(), DataMod().Operator());
            obez.SetVedomDataset(&m_host.Vedom);
            obez.InitNew(m_vedomId, m_egn, form.VidID(), m_godinaMesec);
            if (obez.Edit() == 1)
                obez.Save();
        }
        // Runs after a cancelled dialog too, because takeRow may have changed the person or month
        // that the list should show.
        reopen();
    });
}

void Tpane_Obez::btn_EditClick()
{
    RunGuarded([this] {
        if (m_host.IsEditLocked && m_host.IsEditLocked())
            return;
        const int id = chosenID();
        if (id == 0)
            return;
        takeRow();
        TObez obez(DataMod().Db(), DataMod().Operator());
        obez.SetVedomDataset(&m_host.Vedom);
        obez.Load(m_vedomId, m_egn, id, m_godinaMesec);
        // Only a result of 1 from Edit leads to a save; with any other result the changes made in
        // obez are dropped when it goes out of scope.
        if (obez.Edit() == 1)
            obez.Save();
        reopen();
    });
}

void Tpane_Obez::SpeedButton3Click()
{
    RunGuarded([this] {
        if (m_host.IsEditLocked && m_host.IsEditLocked())
            return;
        const int id = chosenID();
        if (id == 0)
            return;
        // Asked only once the month is known to be unlocked and a record is chosen. Any answer
        // other than Yes leaves the record in place.
        if (MessageDlg(QStringLiteral("Наистина ли желаете да изтриете това обезщетение?"),
                       TMsgDlgType::mtConfirmation, {mbYes, mbNo})
            != mrYes)
            return;
        // The deletion itself needs only the ID; the refreshed fields are for the reopen that
        // follows.
        takeRow();
        TObez obez(DataMod().Db(), DataMod().Operator());
        obez.SetVedomDataset(&m_host.Vedom);
        obez.DeleteByID(id);
        reopen();
    });
}
