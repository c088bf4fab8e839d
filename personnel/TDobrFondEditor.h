#pragma once

#include <QString>

#include "TDobrVnoski.h"

class DataSet;

// The voluntary contributions of a payroll row as their dialog edits them, without
// widgets: the four kinds read from the row, the gross base, the selected kind and
// the checks made when one of its fields is left. The dialog shows the messages the
// checks return and the texts the editor gives.
class TDobrFondEditor
{
public:
    // The kind's field that is checked.
    enum class Field { Percent, Percent2, OtRabot };

    // The four kinds with their defaults and the row's values; the gross base is
    // Vsitschko - NormPrizRazh; the first kind is selected.
    explicit TDobrFondEditor(const DataSet &Row);

    const TDobrVnoski &Kinds() const { return m_kinds; }
    long double GrossBase() const { return m_base; }
    // 0-based.
    int Selected() const { return m_selected; }

    // The relief limit of a group in percent of the gross pay (10 for groups 1 and
    // 2); 0 for a group without one.
    static int ReliefLimit(int Group);

    // The field of the selected kind is left with Text: the first failed check's
    // message (empty when none). A percent that fails becomes 0, the employer amount
    // is 0 before its checks; a percent sets its amount (percent / 100 x gross base,
    // at four decimals; 0 with a percent of 0).
    QString Leave(Field Which, const QString &Text);
    // The checks of the selected kind's three field texts in order, changing nothing:
    // the first failure's message, empty when all pass.
    QString Check(const QString &Percent, const QString &Percent2, const QString &OtRabot) const;
    // Another kind is chosen while the selected one's fields hold the texts: when
    // Check fails its message is returned and the selection stays; otherwise the
    // texts are taken as Leave takes them and Index (0-based) becomes selected.
    QString Select(int Index, const QString &Percent, const QString &Percent2, const QString &OtRabot);

    // The texts of the dialog: a percent "##0.00", an amount "########0.00".
    static QString PercentText(double Percent);
    static QString AmountText(Currency Amount);
    // A grid line's percent (Percent + Percent2, then "%") and value (the three amounts).
    QString LinePercentText(int Index) const;
    QString LineAmountText(int Index) const;

    // Writes the four kinds' five values into the row (in edit), not posted.
    void Write(DataSet &Row) const;

private:
    QString checkPercent(bool Relief, const QString &Text, double *Value) const;
    QString checkOtRabot(const QString &Text, Currency *Value) const;

    TDobrVnoski m_kinds;
    long double m_base = 0;
    int m_selected = 0;
};
