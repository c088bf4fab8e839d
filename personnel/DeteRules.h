#pragma once

#include <QDate>
#include <QString>

class DataSet;

// The values of a child as the child dialog edits them. A date left empty is the
// zero date (EmptyDate()); the order number is the text typed.
struct TDeteValues {
    QDate BirthDate;     // the zero date until the child is born
    QDate OtpuskaOt;     // first day of the sick leave for pregnancy and birth
    QDate OtpuskaDo;     // its last day
    bool MalkoDete = false;
    QDate Mai4End;       // date the maternity leave passes to another person
    QString Nomer;       // which child in order, as typed
    bool EditMode = false;

    TDeteValues();
};

// The field of the child dialog that a check refused.
enum class TDeteField { None, Nomer, OtpuskaOt, OtpuskaDo, BirthDate, Mai4End };

struct TDeteCheck {
    TDeteField Field = TDeteField::None;
    QString Message;
    // The refusal is shown in the standard warning dialog (OK button) instead of the
    // program's own box.
    bool StandardDialog = false;

    bool passed() const { return Field == TDeteField::None; }
};

// The order number read as a whole number; 0 when the text is none.
int DeteNomerOf(const QString &Nomer);

// The last day of the leave after its first day was left: when the first day is set
// and the last day is zero or not after it, the first day + MaternityLeaveDays of
// the first day's year - 1; otherwise the last day as it is.
QDate DeteLeaveEnd(const QDate &OtpuskaOt, const QDate &OtpuskaDo);

// The day counter of the leave: "Брой дни: " and the days from the first to the
// last day counted both; empty when the last day is zero.
QString DeteDaysText(const QDate &OtpuskaOt, const QDate &OtpuskaDo);

// The checks of "Запис", in order; the first failure wins.
TDeteCheck CheckDete(const TDeteValues &Values);

// The child values of the dataset's current dolmDeca row (null dates read as zero).
TDeteValues ReadDete(const DataSet &Deca);

// Writes the values into the dataset's current dolmDeca row, which must be in edit
// or insert; a new row (insert) takes SlujEGN as the parent's EGN. Zero dates are
// stored as the zero date, as the table keeps them. The row is not posted.
void WriteDete(DataSet &Deca, const TDeteValues &Values, const QString &SlujEGN);
