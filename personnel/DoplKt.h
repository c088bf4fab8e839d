#pragma once

#include <QList>
#include <QString>

#include "InfoPageTexts.h"

class DataSet;

// One supplementary payment under the Labour Code of a person and month: a line of
// the person's dolmDKT row.
struct TDoplKt {
    QString IntCode; // the kind's code; empty for a line without a kind
    QString Ime;
    qint32 PercDopl = 0;
    qint32 Chasa = 0;
    double Suma = 0;
};

using TArrayOfDoplKt = QList<TDoplKt>;

// Empties List, then reads the dolmDKT row of the person of Row's current record
// from Row's database: its month (Godina_mesec), its EGN and the group of owners (1)
// when its IsSobst is neither 0 nor 2, else of employees (2). Appends, in line order
// 1 to 5, each line whose hours are not negative and whose name is not blank. No
// row leaves List empty.
void ReadDoplKtList(const DataSet &Row, TArrayOfDoplKt &List);

// The lines as the information bar lists them: name, hours and amount.
QList<TSupplementLine> SupplementLinesOf(const TArrayOfDoplKt &List);
