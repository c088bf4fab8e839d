/*
 * Shows the current person's children in a grid and starts the four actions on them. The buttons
 * depend on two things, the rows of the children dataset and the sheet's emptiness passed on by
 * Refresh; updateButtons combines them and runs again on each change of the dataset. A click goes
 * through runAction, which builds a new TDecaActions over the main form, runs the wanted method
 * and then emits childrenChanged.
 */
#include "Tpane_Deca.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QTableView>
#include <QVBoxLayout>

#include "DataField.h"
#include "DataModOperator.h"
#include "DataSet.h"
#include "DataSetModel.h"
#include "DecaColumns.h"
#include "IMainFormView.h"
#include "QdDates.h"
#include "SlotGuard.h"
#include "TDecaActions.h"
#include "TNewDeteDlg.h"

Tpane_Deca::Tpane_Deca(DataSet &Deca, QWidget *parent)
    : QWidget(parent), TPersonPane(this, "pane_Deca", QStringLiteral("Деца")), m_deca(Deca)
{
    QHBoxLayout *name = newCaptionedValue(QStringLiteral("Деца на:"), lbl_SluzName, "lbl_SluzName");

    DataSetColumn malkoDete = MalkoDeteColumn();
    malkoDete.title = QStringLiteral("  Отгл.ли детето?");
    malkoDete.readOnly = true;
    // A column without a field, at index 5. It only fills the space to the right of the five data
    // columns, and fitLastColumn sets its width.
    DataSetColumn rest;
    rest.title = QStringLiteral(" ");
    rest.readOnly = true;
    grid = newRecordGrid(m_deca,
                         {DecaDateColumn("BirthDate", QStringLiteral("Рождена дата")),
                          DecaDateColumn("V_Otpuska_Ot", QStringLiteral("  Дата изл. в болн.")),
                          DecaDateColumn("V_Otpuska_Do", QStringLiteral("В болн. до")), malkoDete,
                          DecaDateColumn("Mai4_End", QStringLiteral("Дата на прехвърл. майч.")), rest},
                         this);
    grid->setToolTip(QStringLiteral("Таблица с всичките деца на избрания служител"));
    grid->verticalHeader()->setDefaultSectionSize(grid->fontMetrics().height() + 6);
    grid->horizontalHeader()->setStretchLastSection(false);
    grid->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    for (int column = 0; column < 5; ++column)
        grid->resizeColumnToContents(column);
    connect(grid, &QTableView::doubleClicked, this, [this] { btn_EditClick(); });
    // The index test leaves out the filler: fitLastColumn resizes column 5 itself, and that resize
    // must not start another fit.
    connect(grid->horizontalHeader(), &QHeaderView::sectionResized, this, [this](int index) {
        if (index < 5)
            fitLastColumn();
    });

    btn_New = newActionButton(QStringLiteral("Ново дете"), "btn_New");
    btn_Edit = newActionButton(QStringLiteral("Редактиране"), "btn_Edit");
    btn_Delete = newActionButton(QStringLiteral("Изтриване"), "btn_Delete");
    btn_Boln = newActionButton(QStringLiteral("Болнични за раждане"), "btn_Boln");
    connect(btn_New, &QPushButton::clicked, this, [this] { btn_NewClick(); });
    connect(btn_Edit, &QPushButton::clicked, this, [this] { btn_EditClick(); });
    connect(btn_Delete, &QPushButton::clicked, this, [this] { btn_DeleteClick(); });
    connect(btn_Boln, &QPushButton::clicked, this, [this] { btn_BolnClick(); });

    auto *buttons = new QVBoxLayout;
    buttons->addWidget(btn_New);
    buttons->addWidget(btn_Edit);
    buttons->addWidget(btn_Delete);
    buttons->addWidget(btn_Boln);
    buttons->addStretch(1);
    auto *body = new QHBoxLayout;
    body->addWidget(grid, 1);
    body->addLayout(buttons);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addLayout(name);
    layout->addLayout(body, 1);

    // Registered last, because updateButtons uses the grid and the buttons made above. The first
    // call is made by hand; m_sheetEmpty starts as true, so "Ново дете" stays disabled until the
    // sheet is reported to have rows.
    m_deca.addChangeObserver(this, [this] { updateButtons(); });
    updateButtons();
}

Tpane_Deca::~Tpane_Deca()
{
    // The pane only refers to the dataset and doesn't own it. Without this call a later change of
    // the dataset would run the observer on a destroyed pane.
    m_deca.removeChangeObserver(this);
}

void Tpane_Deca::SetSluzName(const QString &Name)
{
    lbl_SluzName->setText(Name);
}

void Tpane_Deca::SetSheetEmpty(bool Empty)
{
    m_sheetEmpty = Empty;
    updateButtons();
}

void Tpane_Deca::SetGodina(int Year)
{
    btn_Boln->setVisible(Year <= 2007);
}

void Tpane_Deca::Refresh()
{
    if (!HasMainForm())
        return;
    IMainFormView &view = MainForm();
    DataSet &rows = view.VedomDataset();
    // The order matters: isEmpty is asked only of an open dataset, and the name below is read only
    // when there is a row to read it from.
    const bool empty = !rows.active() || rows.isEmpty();
    SetGodina(view.Year());
    SetSluzName(empty ? QString() : rows.fieldByName(QStringLiteral("Ime")).asString());
    SetSheetEmpty(empty);
}

// "Ново дете" depends on the sheet and not on the children, so that a person with none can get the
// first. The other three buttons need an existing child to work on.
void Tpane_Deca::updateButtons()
{
    const bool children = hasRecords(m_deca);
    btn_New->setEnabled(!m_sheetEmpty);
    btn_Edit->setEnabled(children);
    btn_Delete->setEnabled(children);
    btn_Boln->setEnabled(children);
    showCurrentRecord(grid, m_deca);
}

void Tpane_Deca::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    fitLastColumn();
}

void Tpane_Deca::fitLastColumn()
{
    int others = 0;
    for (int column = 0; column < 5; ++column)
        others += grid->columnWidth(column);
    // With a viewport of 600 and data columns of 480 in all, the filler gets 600 - 480 - 21 = 99
    // pixels. When the data columns need more than there is, the width would be negative and
    // becomes 0.
    grid->setColumnWidth(5, qMax(0, grid->viewport()->width() - others - 21));
}

void Tpane_Deca::runAction(bool (TDecaActions::*Action)(), bool DisableGrid)
{
    RunGuarded([&] {
        if (DisableGrid)
            grid->setEnabled(false);
        // The destructor enables the grid on every way out of the block, an exception included. It
        // also runs when the grid wasn't disabled, where it changes nothing for an enabled grid.
        struct Enable {
            QTableView *grid;
            ~Enable() { grid->setEnabled(true); }
        } enable{grid};
        // The shown month and the engine of the data folder open now.
        TDecaActions actions(m_deca, MainForm(), Operator(),
                             [this](TDeteValues &values) { return TNewDeteDlg::Execute(values, this); });
        (actions.*Action)();
    });
    // The action's bool result isn't looked at, so the signal also follows an action that gave
    // false. By then the grid is enabled again.
    emit childrenChanged();
}

void Tpane_Deca::btn_NewClick()
{
    runAction(&TDecaActions::NewDete, true);
}

void Tpane_Deca::btn_EditClick()
{
    runAction(&TDecaActions::EditDete, true);
}

void Tpane_Deca::btn_DeleteClick()
{
    runAction(&TDecaActions::DeleteDete, false);
}

void Tpane_Deca::btn_BolnClick()
{
    runAction(&TDecaActions::BolnZaRajdane, false);
}
