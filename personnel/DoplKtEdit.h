#pragma once

#include <array>

#include <QString>

#include "Currency.h"

class DataSet;
class TDolmOperator;

// What the supplements dialog does with a person's dolmDKT row, without widgets:
// the kinds, a line's reset on choosing one, the total and "Запис".

// A kind of supplement: its code, its percent and its name. A name that ends with a
// blank marks a kind without a name of its own.
struct TDoplKTType {
    QString Code;
    qint32 Percent = 0;
    QString Name;
};

inline constexpr int s_doplKtLineCount = 5;
// The code of night work, whose first line fills the row's night-work columns.
inline constexpr const char *s_doplKtNightCode = "201";

// The six kinds, in the order of the lists.
const std::array<TDoplKTType, 6> &DoplKtTypes();
// A list item: code + "  | " + name.
QString DoplKtItemText(const TDoplKTType &Type);
// The kind whose trimmed code equals the stored code (trimmed); the empty code and an
// unknown one give the first kind.
int DoplKtTypeIndex(const QString &StoredCode);
// The column of a line (1..5): "1_IntCode" for line 1 and "IntCode", and so on.
QString DoplKtField(int Line, const char *Name);

// The group of the dolmDKT row of a payroll row: 1 (owners) when its IsSobst is
// neither 0 (nor null) nor 2, else 2 (employees).
int DoplKtGroupOf(const DataSet &Row);
// Opens Lines on the person's dolmDKT row of Row's month in the group (1 when Owner,
// else 2), every value bound; puts it in edit, or appends one with the month, the
// group and the EGN when there is none. True when a row was appended (it is stored
// only by SaveDoplKt).
bool OpenDoplKtLines(const DataSet &Row, bool Owner, DataSet &Lines);

// Chooses the kind Index for the line: its code (trimmed, so the first kind stores
// an empty code); a kind without a name of its own empties the line's name, any
// other sets its name and percent; percent, hours and amount become 0 as the kind
// says. True when the focus goes to the percent (the name is not empty), false
// when it goes to the name.
bool ChooseDoplKtType(DataSet &Lines, int Line, int Index);
// The sum of the amounts of the lines whose hours are not negative: the total
// "Запис" stores.
Currency DoplKtTotal(const DataSet &Lines);
// "Запис": the amounts computed (CalcDoplKTRow), the payroll row put in edit with
// DoplPoKt the total and the night-work columns from the first line of night work
// (0 without one), then the dolmDKT row posted. The payroll row is not posted.
void SaveDoplKt(DataSet &Row, DataSet &Lines, TDolmOperator &Engine);
