/*
 * Shows a dataset as a list with a text box for the current record's name and three buttons that
 * this code creates but does not connect. The dataset's current record is the one source of the
 * choice: listChanged() carries it to the grid and the text box on every notice from the dataset,
 * and ChosenID() reads it from there, not from the grid.
 */
#include "TInfoPageObez.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include "DataSet.h"
#include "DataSetListView.h"
#include "DataSetModel.h"
#include "ObezListColumns.h"

namespace {

// Fields may be read only while this holds, so it is asked before each fieldByName() here.
bool hasRow(const DataSet &rows)
{
    return rows.active() && !rows.isEmpty();
}

// A caption with its line break as the button shows it.
QString buttonText(const QString &caption)
{
    QString shown = caption;
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return shown;
}

} // namespace

TInfoPageObez::TInfoPageObez(DataSet &obez, bool udrujka, QWidget *parent)
    : QWidget(parent), m_obez(obez), m_udrujka(udrujka)
{
    grid = NewDataSetListView(m_obez, ObezListColumns(), QStringLiteral("grid_Obez"), this);
    // The cast is unchecked: it relies on NewDataSetListView() giving the grid a DataSetModel.
    m_model = static_cast<DataSetModel *>(grid->model());
    grid->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    grid->setColumnWidth(0, grid->fontMetrics().horizontalAdvance(QStringLiteral("Бр.дни")) + 16);
    grid->setColumnWidth(2, grid->fontMetrics().horizontalAdvance(QStringLiteral("0000000.00")) + 16);

    memo_Ime = new QPlainTextEdit(this);
    memo_Ime->setObjectName(QStringLiteral("memo_ObezIme"));
    memo_Ime->setReadOnly(true);

    btn_New = new QPushButton(buttonText(udrujka ? QStringLiteral("Нова\r\nудръжка")
                                                 : QStringLiteral("Ново\r\nобезщетение")),
                              this);
    btn_New->setObjectName(udrujka ? QStringLiteral("btn_NewUdruj") : QStringLiteral("btn_NewObez"));
    btn_Edit = new QPushButton(QStringLiteral("Редактиране"), this);
    btn_Edit->setObjectName(udrujka ? QStringLiteral("btn_EditUdruj") : QStringLiteral("btn_EditObez"));
    btn_Delete = new QPushButton(QStringLiteral("Изтриване"), this);
    btn_Delete->setObjectName(udrujka ? QStringLiteral("btn_DeleteUdruj") : QStringLiteral("btn_DeleteObez"));
    for (QPushButton *button : {btn_New, btn_Edit, btn_Delete}) {
        button->setAutoDefault(false);
        // A click leaves the focus where it was, for instance in the grid.
        button->setFocusPolicy(Qt::NoFocus);
    }

    auto *buttons = new QVBoxLayout;
    buttons->addWidget(btn_New);
    buttons->addWidget(btn_Edit);
    buttons->addWidget(btn_Delete);
    buttons->addStretch(1);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->addWidget(grid, 3);
    layout->addWidget(memo_Ime, 2);
    layout->addLayout(buttons);

    // The page itself is the key of the observer, and the destructor removes it by that key; a
    // notice after the page's end would call into a dead object. The direct call that follows
    // covers a dataset opened earlier.
    m_obez.addChangeObserver(this, [this] { listChanged(); });
    listChanged();
}

TInfoPageObez::~TInfoPageObez()
{
    m_obez.removeChangeObserver(this);
}

int TInfoPageObez::ChosenID() const
{
    return hasRow(m_obez) ? m_obez.fieldByName(QStringLiteral("ID")).asInteger() : 0;
}

void TInfoPageObez::listChanged()
{
    const bool rows = hasRow(m_obez);
    memo_Ime->setPlainText(rows ? m_obez.fieldByName(QStringLiteral("Ime")).asString() : QString());
    if (!rows)
        return;
    // Records count from 1 and model rows from 0, so record 3 is row 2. A grid already on that row
    // is left alone, which keeps its current column, and a row the model does not have yet is
    // skipped.
    const int row = m_obez.recNo() - 1;
    if (grid->currentIndex().row() != row && row < m_model->rowCount())
        grid->setCurrentIndex(m_model->index(row, 0));
}
