/*
 * Edits the working days and the minimum wage of a range of months, in a grid beside a calendar.
 * m_range supplies the rows and takes them back, and a grid row has the same index as its month in
 * m_range.Months(). Moving to another row runs enterRow, which saves the month open in the
 * controller before loading the new one; changes in the calendar come back to the grid through
 * showWorkDays. OK and closing both go through finish, which checks the grid, saves the open month
 * and writes the range.
 */
#include "TExtInfoSetupForm.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QVBoxLayout>

#include "DialogButtons.h"
#include "EMonthRangeWrite.h"
#include "QdMessages.h"
#include "QdNumbers.h"
#include "QdValues.h"
#include "TDataMod.h"
#include "TExtInfoGridDelegate.h"
#include "TQdCalendar.h"
#include "TRabDniCalendarController.h"

namespace {

// The order must match the header labels set in the constructor and columns 1 and 2, which
// TExtInfoGridDelegate gives a background.
enum Column { ColMonth = 0, ColObBrDni = 1, ColWorkDays = 2, ColMRZ = 3 };

// A cell's text read as a whole number; 0 when it is none.
int wholeNumber(const QTableWidgetItem *item)
{
    // A cell that was never filled has no item and counts as 0, which finish reports as a missing
    // figure.
    if (!item)
        return 0;
    bool ok = false;
    const int value = item->text().trimmed().toInt(&ok);
    return ok ? value : 0;
}

// The cell looks normal but the user can neither select nor edit it; code may still change its
// text, as showWorkDays does.
QTableWidgetItem *fixedItem(const QString &text)
{
    auto *item = new QTableWidgetItem(text);
    item->setFlags(Qt::ItemIsEnabled);
    return item;
}

} // namespace

TExtInfoSetupForm::TExtInfoSetupForm(const QDate &first, const QDate &last, QWidget *parent)
    : QDialog(parent), m_range(DataMod().Db(), first, last)
{
    setWindowTitle(QStringLiteral("Месеци"));

    grd_Months = new QTableWidget(0, 4, this);
    grd_Months->setObjectName(QStringLiteral("grd_Months"));
    grd_Months->setHorizontalHeaderLabels({QString(), QStringLiteral("Об.бр.дни"),
                                           QStringLiteral("Раб.дни"), QStringLiteral("МРЗ")});
    grd_Months->verticalHeader()->hide();
    grd_Months->setSelectionMode(QAbstractItemView::SingleSelection);
    grd_Months->setSelectionBehavior(QAbstractItemView::SelectItems);
    // Editing opens on any trigger, and the flags of the items limit it to the wage column.
    grd_Months->setEditTriggers(QAbstractItemView::AllEditTriggers);
    grd_Months->setItemDelegate(new TExtInfoGridDelegate(grd_Months));

    lbl_Month = new QLabel(this);
    lbl_Month->setObjectName(QStringLiteral("lbl_Month"));
    lbl_Month->setAlignment(Qt::AlignCenter);
    QFont bold = lbl_Month->font();
    bold.setBold(true);
    lbl_Month->setFont(bold);

    m_calendar = new TQdCalendar(this);
    m_calendar->setObjectName(QStringLiteral("cal_RabDni"));
    m_calendar->SetLanguage(lanBulgarian);
    m_controller = new TRabDniCalendarController(this);
    m_calendar->SetController(m_controller);

    const DialogButtons buttons = NewDialogButtons(this, {.cancelCaption = QString(), .okAccepts = false});
    btn_OK = buttons.ok;

    auto *right = new QVBoxLayout;
    right->addWidget(lbl_Month);
    right->addWidget(m_calendar, 1);
    auto *top = new QHBoxLayout;
    top->addWidget(grd_Months, 1);
    top->addLayout(right);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top, 1);
    layout->addLayout(buttons.row);

    connect(btn_OK, &QPushButton::clicked, this, [this] {
        if (finish())
            accept();
    });
    connect(m_calendar, &TQdCalendar::OnChange, this, &TExtInfoSetupForm::showWorkDays);
    connect(grd_Months, &QTableWidget::currentCellChanged, this,
            [this](int row, int, int previousRow, int) {
                // A move within the same row changes nothing, and row -1 means that no cell is
                // current.
                if (row >= 0 && row != previousRow && row < m_range.Months().size())
                    enterRow(row);
            });

    // An empty range has no first month, so the calendar then falls back to today.
    m_calendar->SetDate(m_range.Months().value(0, QDate::currentDate()));
    m_controller->SetDatabaseName(DataMod().DataFolder());
    fillGrid();
    // The signal is connected by now, so selecting the first row also loads its month.
    if (grd_Months->rowCount() > 0)
        selectRow(0);
}

TExtInfoSetupForm::~TExtInfoSetupForm() = default;

void TExtInfoSetupForm::fillGrid()
{
    const std::vector<TMonthRangeRow> rows = m_range.Read();
    grd_Months->setRowCount(int(rows.size()));
    for (int row = 0; row < int(rows.size()); ++row) {
        const TMonthRangeRow &month = rows[row];
        // March 2024 is shown as "3.2024", without a leading zero.
        grd_Months->setItem(row, ColMonth,
                            fixedItem(QStringLiteral("%1.%2").arg(month.Month.month()).arg(month.Month.year())));
        grd_Months->setItem(row, ColObBrDni, fixedItem(QString::number(month.ObBrDni)));
        grd_Months->setItem(row, ColWorkDays, fixedItem(QString::number(month.WorkDays)));
        auto *wage = new QTableWidgetItem(QdVarToStr(month.MRZ.toStorage(), 4));
        wage->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable);
        wage->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        grd_Months->setItem(row, ColMRZ, wage);
    }
    grd_Months->resizeColumnsToContents();
    // Wide enough for every column, whatever the font.
    int width = 2 * grd_Months->frameWidth() + grd_Months->verticalScrollBar()->sizeHint().width();
    // A frame of 1, a scroll bar of 16 and columns of 60, 70, 70 and 80 give 2 + 16 + 280 = 298.
    for (int column = 0; column < grd_Months->columnCount(); ++column)
        width += grd_Months->columnWidth(column);
    grd_Months->setMinimumWidth(width);
}

// currentCellChanged leads to enterRow only when the row changes, so a row that is already current
// is entered directly.
void TExtInfoSetupForm::selectRow(int row)
{
    if (row == grd_Months->currentRow())
        enterRow(row);
    else
        grd_Months->setCurrentCell(row, ColMRZ);
    grd_Months->setFocus();
}

// Saves and closes the month still open, moves the calendar, then loads the new month and shows
// its count. The row must be a valid index into m_range.Months().
void TExtInfoSetupForm::enterRow(int row)
{
    if (m_controller->IsOpen())
        m_controller->SaveAndClose();
    const QDate month = m_range.Months().at(row);
    m_calendar->SetDate(month);
    m_controller->LoadMonth();
    lbl_Month->setText(QStringLiteral("Месец: %1 / Година: %2").arg(month.month()).arg(month.year()));
    showWorkDays();
    m_calendar->update();
}

void TExtInfoSetupForm::showWorkDays()
{
    const int row = grd_Months->currentRow();
    QTableWidgetItem *item = row >= 0 ? grd_Months->item(row, ColWorkDays) : nullptr;
    // Without a current row or an open month there is no count to show, and the cell keeps its
    // figure.
    if (item && m_controller->IsOpen())
        item->setText(QString::number(m_controller->WorkDayCount()));
}

// Works in two passes: the first stops at the first row with a missing figure and selects it, the
// second collects the rows. The range is therefore written only when no row has failed.
bool TExtInfoSetupForm::finish()
{
    const int count = grd_Months->rowCount();
    for (int row = 0; row < count; ++row) {
        if (wholeNumber(grd_Months->item(row, ColWorkDays)) == 0) {
            ShowWarning(QStringLiteral("Посочете кои дни са работни от календара в дясно"));
            selectRow(row);
            return false;
        }
        if (wholeNumber(grd_Months->item(row, ColMRZ)) == 0) {
            ShowWarning(QStringLiteral("Задайте МРЗ за всички месеци"));
            selectRow(row);
            return false;
        }
    }
    // Earlier months were saved when their rows were left; the one entered last is still open.
    m_controller->SaveAndClose();
    // Month, WorkDays and MRZ are filled in for the write; ObBrDni is not set, as the user cannot
    // change it here.
    std::vector<TMonthRangeRow> rows;
    for (int row = 0; row < count; ++row) {
        TMonthRangeRow month;
        month.Month = m_range.Months().at(row);
        month.WorkDays = wholeNumber(grd_Months->item(row, ColWorkDays));
        month.MRZ = Currency::fromReal(TextToFloatDef(grd_Months->item(row, ColMRZ)->text().trimmed(), 0));
        rows.push_back(month);
    }
    try {
        m_range.Write(rows);
    } catch (const EMonthRangeWrite &e) {
        ShowError(e.message());
        // The calendar was closed before the write, so selectRow also opens the month again, even
        // on the current row.
        selectRow(e.index());
        return false;
    }
    return true;
}

// When finish passes, the range has been written although the result is Rejected, so
// ExecuteExtInfoSetup returns false for a window closed this way.
void TExtInfoSetupForm::reject()
{
    if (finish())
        QDialog::reject();
}

bool ExecuteExtInfoSetup(const QDate &first, const QDate &last)
{
    // Compares months, not days: 31 March to 1 March of one year is a single month and goes on, 1
    // April to 31 March is refused.
    if (QDate(first.year(), first.month(), 1) > QDate(last.year(), last.month(), 1))
        return false;
    TExtInfoSetupForm form(first, last);
    return form.exec() == QDialog::Accepted;
}
