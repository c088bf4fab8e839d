#pragma once

#include <QList>
#include <QMap>
#include <QString>

// One row of a list of main economic activities: its number (from 1, in list order)
// and its name.
struct TIkonDeinost
{
    int Number = 0;
    QString Name;
};

using TArrayOfIkonDeinost = QList<TIkonDeinost>;

// An edition of the list: the year it belongs to, its number of rows and the rows
// whose names are known (by number). An edition is complete when every row from 1
// to RowCount is known.
struct TIkonDeinostEdition
{
    int Year = 0;
    int RowCount = 0;
    QMap<int, QString> Rows;

    bool isComplete() const { return Rows.size() == RowCount; }
};

// The years that have an edition of their own, ascending.
QList<int> IkonDeinostEditionYears();
// The edition that serves a year: its own, or the 2011 edition for any year without
// one.
const TIkonDeinostEdition &IkonDeinostEditionOfYear(int Year);
// A fresh copy of the rows of the edition that serves the year. An edition whose
// rows are not all known raises EQdException
// "Няма данни за списъка на основните икономически дейности за <year> г.".
TArrayOfIkonDeinost GetIkonDeinostTable(int Year);
