/*
 * Shows a table of months in an editable grid and writes accepted entries back through
 * TPastMonthsTable, which holds the data. The first show fills the grid from that table, each user
 * edit goes straight into it, and the totals row is then refreshed from it. The flag m_filling
 * separates the form's own writes to the grid from the user's. Month and EGN must be set before
 * the window is shown, because filling reads them then.
 */
#include "TBolnOptionsForm.h"

#include <QBoxLayout>
#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <QTableWidget>

#include "EQdException.h"
#include "QdMessages.h"
#include "QdNumbers.h"
#include "TBolnGridDelegate.h"
#include "TDataMod.h"
#include "TPastMonthsTable.h"

TBolnOptionsForm::TBolnOptionsForm(QWidget *parent)
    : TObezOptionsForm(parent),
      m_table(std::make_unique<TPastMonthsTable>(DataMod().Db(), DataMod().Operator()))
{
    setWindowTitle(QStringLiteral("Информация за месеците"));
    grid_Meseci = new QTableWidget(this);
    grid_Meseci->setObjectName(QStringLiteral("grid_Meseci"));
    grid_Meseci->setColumnCount(TPastMonthsTable::ColumnCount);
    grid_Meseci->setHorizontalHeaderLabels(TPastMonthsTable::HeaderTexts());
    grid_Meseci->verticalHeader()->hide();
    grid_Meseci->setSelectionMode(QAbstractItemView::SingleSelection);
    grid_Meseci->setSelectionBehavior(QAbstractItemView::SelectItems);
    grid_Meseci->setItemDelegate(new TBolnGridDelegate(grid_Meseci));
    grid_Meseci->setMinimumSize(640, 240);
    contentLayout()->addWidget(grid_Meseci, 1);

    auto *legend = new QHBoxLayout;
    Shape1 = new QFrame(this);
    Shape1->setObjectName(QStringLiteral("Shape1"));
    Shape1->setFrameShape(QFrame::Box);
    Shape1->setFixedSize(24, 24);
    // Without this the frame would not paint the Window colour set in its palette below.
    Shape1->setAutoFillBackground(true);
    QPalette swatch = Shape1->palette();
    swatch.setColor(QPalette::Window, ManualColor());
    Shape1->setPalette(swatch);
    legend->addWidget(Shape1, 0, Qt::AlignTop);
    Label1 = new QLabel(this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setText(QStringLiteral("Редовете оцветени в синьо са за месеци, за които няма въведена информация за "
                                   "този служител. Това може да\n"
                                   "е в случай, че служителят е назначен преди по-малко от 6 месеца. Тогава ако "
                                   "през някои от тези месеци\n"
                                   "служителят е работил, трябва да се въведе информацията за неговото брутно и "
                                   "нетно възнаграждение. В\n"
                                   "противен случай - да се остави МРЗ."));
    legend->addWidget(Label1, 1);
    contentLayout()->addLayout(legend);

    btn_Print = new QPushButton(QStringLiteral("Печат"), this);
    btn_Print->setObjectName(QStringLiteral("btn_Print"));
    buttonLayout()->insertWidget(0, btn_Print);

    // "Добре" decides itself whether the window closes.
    disconnect(BitBtn1, &QPushButton::clicked, this, &QDialog::accept);
    // BitBtn1Click calls accept only after the check and the save have both succeeded.
    connect(BitBtn1, &QPushButton::clicked, this, &TBolnOptionsForm::BitBtn1Click);
    connect(btn_Print, &QPushButton::clicked, this, &TBolnOptionsForm::btn_PrintClick);
    // The signal also fires when code sets or changes an item. Without the m_filling test, filling
    // would write cells back into m_table, and showTotals would call itself through its own
    // setText.
    connect(grid_Meseci, &QTableWidget::itemChanged, this, [this](QTableWidgetItem *item) {
        if (m_filling)
            return;
        m_table->SetCellText(item->row(), item->column(), item->text());
        showTotals();
    });
    connect(grid_Meseci, &QTableWidget::currentCellChanged, this, [this] {
        if (!m_filling)
            showTotals();
    });
}

TBolnOptionsForm::~TBolnOptionsForm() = default;

bool TBolnOptionsForm::Execute(const QDate &Month, const QString &EGN, QWidget *Parent)
{
    TBolnOptionsForm form(Parent);
    // Both values go in before exec, whose show event leads to FormShow, where they are read.
    form.SetGodinaMesec(Month);
    form.SetEGN(EGN);
    return form.exec() == QDialog::Accepted;
}

void TBolnOptionsForm::showEvent(QShowEvent *event)
{
    TObezOptionsForm::showEvent(event);
    // Spontaneous shows come from the window system, such as a restore after minimising. The row
    // count is 0 only before the first fill, as FormShow always adds a totals row, so a later show
    // keeps what the user has typed.
    if (!event->spontaneous() && grid_Meseci->rowCount() == 0)
        FormShow();
}

void TBolnOptionsForm::resizeEvent(QResizeEvent *event)
{
    TObezOptionsForm::resizeEvent(event);
    setColumnWidths();
}

void TBolnOptionsForm::setColumnWidths()
{
    // Each column gets an eighth of the viewport less 2 pixels: a viewport of 645 gives 80 - 2 =
    // 78. A viewport too narrow for a positive result leaves the widths as they are.
    const int width = int(RoundDown(grid_Meseci->viewport()->width() / 8.0L)) - 2;
    if (width > 0) {
        grid_Meseci->horizontalHeader()->setDefaultSectionSize(width);
        for (int column = 0; column < TPastMonthsTable::ColumnCount; ++column)
            grid_Meseci->setColumnWidth(column, width);
    }
}

void TBolnOptionsForm::FormShow()
{
    // Fill comes after both setters, since it works on the month and person they hand over.
    m_table->SetGodinaMesec(GodinaMesec());
    m_table->SetEGN(EGN());
    m_table->Fill();

    // Setting items emits itemChanged, so the handler must stay off until the grid is complete.
    m_filling = true;
    const int rows = m_table->RowCount();
    // Grid rows 0 to rows - 1 match the table's rows; the extra last one holds the totals.
    grid_Meseci->setRowCount(rows + 1);
    for (int r = 0; r < rows; ++r) {
        const TPastMonthRow &row = m_table->Row(r);
        for (int c = 0; c < TPastMonthsTable::ColumnCount; ++c) {
            auto *item = new QTableWidgetItem(row.Cells[c]);
            item->setFlags(m_table->IsEditable(r, c) ? Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable
                                                     : Qt::ItemIsEnabled);
            // Only the cells from ColTotalDays to ColNet of a hand-entered row are coloured; its
            // other cells keep the normal background.
            if (row.Manual && c >= TPastMonthsTable::ColTotalDays && c <= TPastMonthsTable::ColNet)
                item->setBackground(ManualColor());
            grid_Meseci->setItem(r, c, item);
        }
    }
    QFont bold = grid_Meseci->font();
    bold.setBold(true);
    // The totals cells need items now, because showTotals writes only to items that exist.
    for (int c = 0; c < TPastMonthsTable::ColumnCount; ++c) {
        auto *item = new QTableWidgetItem;
        item->setFlags(Qt::ItemIsEnabled);
        item->setFont(bold);
        grid_Meseci->setItem(rows, c, item);
    }
    m_filling = false;
    showTotals();
    setColumnWidths();
    // Every row is shown, the totals included.
    grid_Meseci->resizeRowsToContents();
    // The minimum height is the header, the frame's two edges and the sum of the row heights,
    // which are final only after the resize above.
    int height = grid_Meseci->horizontalHeader()->sizeHint().height() + 2 * grid_Meseci->frameWidth();
    for (int r = 0; r < grid_Meseci->rowCount(); ++r)
        height += grid_Meseci->rowHeight(r);
    grid_Meseci->setMinimumHeight(height);

    // A negative result means there is no hand-entered row, and the current cell is then left
    // alone. Otherwise the cursor starts where the user has to type.
    const int manual = m_table->FirstManualRow();
    if (manual >= 0)
        grid_Meseci->setCurrentCell(manual, TPastMonthsTable::ColWorked);
}

void TBolnOptionsForm::showTotals()
{
    const int totalsRow = grid_Meseci->rowCount() - 1;
    if (totalsRow < 0)
        return;
    const QStringList totals = m_table->TotalsTexts();
    // The earlier value is put back at the end rather than false, so a call made during a fill
    // would not switch the handler on too soon.
    const bool filling = m_filling;
    m_filling = true;
    for (int c = 0; c < totals.size(); ++c) {
        if (QTableWidgetItem *item = grid_Meseci->item(totalsRow, c))
            item->setText(totals[c]);
    }
    m_filling = filling;
}

void TBolnOptionsForm::BitBtn1Click()
{
    // A cell being edited commits its text when it loses the focus.
    BitBtn1->setFocus();
    // The check must follow the focus change above, or text still in an open cell editor would be
    // missed. On failure the cursor goes to the offending row and the window stays open.
    if (const auto failure = m_table->Check()) {
        ShowWarning(failure->Message);
        grid_Meseci->setCurrentCell(failure->Row, TPastMonthsTable::ColWorked);
        grid_Meseci->setFocus();
        return;
    }
    try {
        // A failed save is reported and the window stays open with the entries kept, so the user
        // can try again.
        m_table->Save();
    } catch (const EQdException &e) {
        ShowError(e.message());
        return;
    }
    accept();
}

void TBolnOptionsForm::btn_PrintClick()
{
    m_table->Print(DataMod().prw1());
}
