/*
 * Shows the account variables as a two-column grid, with the variable on the left and its value on
 * the right. The store supplies the lines when the dialog is built; saving rebuilds the list from
 * the grid, validates it as a whole and only then hands it back to the store. Row order links both
 * directions, since grid row and list index are the same number.
 */
#include "TKontSmeSetupForm.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "QdMessages.h"

TKontSmeSetupForm::TKontSmeSetupForm(FolderDb Db, QWidget *parent) : QDialog(parent), m_store(std::move(Db))
{
    setWindowTitle(QStringLiteral("Настройка на сметките"));
    m_grid = new QTableWidget(this);
    m_grid->setObjectName(QStringLiteral("Grid"));
    m_grid->setColumnCount(2);
    m_grid->setHorizontalHeaderLabels({QStringLiteral("Променлива"), QStringLiteral("Стойност")});
    m_grid->verticalHeader()->hide();
    m_grid->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    const QList<TKontSmeLine> lines = m_store.Load();
    m_grid->setRowCount(int(lines.size()));
    for (int row = 0; row < lines.size(); ++row) {
        auto *variable = new QTableWidgetItem(lines[row].Variable);
        // Only the editable flag is removed, so the cell can still be selected. The name must stay
        // unchanged because save reads it back from this cell to identify the value.
        variable->setFlags(variable->flags() & ~Qt::ItemIsEditable);
        variable->setToolTip(lines[row].Title);
        m_grid->setItem(row, 0, variable);
        m_grid->setItem(row, 1, new QTableWidgetItem(lines[row].Value));
    }
    // Starts in the value column, the only one that can be edited.
    m_grid->setCurrentCell(0, 1);

    btn_Save = new QPushButton(QStringLiteral("Запис"), this);
    btn_Save->setObjectName(QStringLiteral("btn_Save"));
    btn_Cancel = new QPushButton(QStringLiteral("Отказ"), this);
    btn_Cancel->setObjectName(QStringLiteral("btn_Cancel"));
    connect(btn_Save, &QPushButton::clicked, this, &TKontSmeSetupForm::save);
    connect(btn_Cancel, &QPushButton::clicked, this, &QDialog::reject);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btn_Save);
    buttons->addWidget(btn_Cancel);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_grid);
    layout->addLayout(buttons);
    // Every variable in sight without scrolling.
    m_grid->verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 8);
    // Sums header, frame and rows after the row height has been set. With a header of 25, a frame
    // of 1 and 16 rows of 24, the minimum height becomes 25 + 2 + 384 = 411.
    int rowsHeight = m_grid->horizontalHeader()->sizeHint().height() + 2 * m_grid->frameWidth();
    for (int row = 0; row < m_grid->rowCount(); ++row)
        rowsHeight += m_grid->rowHeight(row);
    m_grid->setMinimumHeight(rowsHeight);
    resize(360, sizeHint().height());
}

void TKontSmeSetupForm::save()
{
    QList<TKontSmeLine> lines;
    // The constructor gives each row a name cell, so that one is read directly; a missing value
    // cell is read as an empty string.
    for (int row = 0; row < m_grid->rowCount(); ++row)
        lines.append({m_grid->item(row, 0)->text(), m_grid->item(row, 1) ? m_grid->item(row, 1)->text() : QString()});
    // A negative result means that no line was refused. Otherwise the index is also the grid row,
    // so 3 puts the cursor on the value in the fourth row.
    const int invalid = TKontSmeStore::FirstInvalidLine(lines);
    if (invalid >= 0) {
        ShowWarning(QStringLiteral("Изберете номер на сметка"));
        m_grid->setFocus();
        m_grid->setCurrentCell(invalid, 1);
        return;
    }
    // Reached only when the whole list passed, so a single refused value keeps all the rows from
    // being stored.
    m_store.Save(lines);
    accept();
}
