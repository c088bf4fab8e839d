#pragma once

#include <QList>
#include <QString>

#include "DataSet.h"

// The rules of the employee categories' editor (dolmCat), apart from its window.

// A check box of the editor: the bit of Flags it sets and its caption. The manager
// bit (TCatInfo::Manager) has no box.
struct TCatFlagBox
{
    int Bit = 0;
    QString Caption;
};

// The boxes in the order they are shown: disabled person, management contract,
// programme from social assistance to employment, teachers' pension fund.
const QList<TCatFlagBox> &CatFlagBoxes();

// The flags after a box was checked or cleared: its bit set or cleared; the
// management contract's box also clears the manager bit, which excludes it.
int CatFlagsWithBox(int Flags, int Bit, bool Checked);

// The labour category chosen or typed: "1", "2" or "3" as that number, anything else 3.
int CatTrudOf(const QString &Text);

// A category's name must hold more than blanks.
bool IsCatNameGiven(const QString &Name);
// The refusal of a name of blanks.
QString CatNameMissingText();

// "Категории служители " followed by "[нова]" while a new category is entered or
// "[редактиране]" while one is changed.
QString CatEditCaption(TDataSetState State);

// A category the editor lists.
struct TCatEntry
{
    int ID = 0;
    QString ImeCat;
};

// The categories of the table except the owners' category (ID 1), in table order.
// Read while the table is browsed; it stays on its current record.
QList<TCatEntry> CatListEntries(DataSet &Table);
