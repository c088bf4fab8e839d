/*
 * Fills a department combo box from the shared department table and turns a chosen name back into
 * its ID, using a list of rows read in the same pass.
 */
#include "TOtdelChoices.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>

#include "DataSet.h"
#include "ScopedDisableControls.h"
#include "TDataMod.h"

QHBoxLayout *TOtdelChoices::NewRow(QWidget *Dialog, QComboBox *&Box)
{
    auto *label = new QLabel(QStringLiteral("За отдел:"), Dialog);
    Box = new QComboBox(Dialog);
    Box->setObjectName(QStringLiteral("cb_Otdeli"));
    Box->setMinimumContentsLength(25);
    Box->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    label->setBuddy(Box);
    auto *row = new QHBoxLayout;
    row->addWidget(label);
    row->addWidget(Box, 1);
    return row;
}

void TOtdelChoices::Fill(QComboBox *Box)
{
    m_items.clear();
    Box->clear();
    Box->addItem(QString());
    DataSet &table = DataMod().tblOtdeli;
    // An open table is refreshed only in Browse state, so a row being edited elsewhere is not
    // disturbed.
    if (!table.active())
        table.open();
    else if (table.state() == TDataSetState::Browse)
        table.refresh();
    // Keeps attached controls from following the walk through the table; the earlier row is
    // restored at the end.
    const ScopedDisableControls controls(table);
    const int at = table.recNo();
    for (table.first(); !table.eof(); table.next()) {
        const TItem row{table.fieldByName(QStringLiteral("ID")).asInteger(),
                        table.fieldByName(QStringLiteral("Ime")).asString()};
        m_items << row;
        Box->addItem(row.Ime);
    }
    if (at > 0)
        table.moveTo(at);
}

// Matches the exact name, so departments sharing a name yield the first one's ID.
int TOtdelChoices::IdOf(const QString &Ime) const
{
    if (Ime.isEmpty())
        return 0;
    for (const TItem &row : m_items)
        if (row.Ime == Ime)
            return row.ID;
    return 0;
}
