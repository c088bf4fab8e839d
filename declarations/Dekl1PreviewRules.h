#pragma once

#include <functional>

#include <QDate>
#include <QString>

#include "EQdException.h"

class DataSet;
class TDolmOperator;

// The change flag of a record (F94) as the preview offers it.
namespace Dekl1ChangeFlag {
constexpr int Regular = 0;
constexpr int Corrective = 1;
constexpr int Deleting = 8;
} // namespace Dekl1ChangeFlag

// The flag the preview shows and stores for a record's F94: 1 and 8 as they are,
// any other value (null included) the regular flag.
int Dekl1ShownChangeFlag(int F94);

// A record the preview refuses to post: the field to correct and the message.
class EDekl1FieldRefused : public EQdException
{
public:
    EDekl1FieldRefused(const QString &Field, const QString &message)
        : EQdException(message), m_field(Field)
    {
    }
    const QString &Field() const { return m_field; }

private:
    QString m_field;
};

// The fields that follow others in a record of dolmDisk being edited: F47 to F50
// take F12 to F15 and F51 the sum of F33 and F36. Puts the record into edit.
void SetDekl1DerivedFields(DataSet &rows);

// The rules of the month's records of dolmDisk that the preview edits (a live query
// of the month):
// - a new record gets F1 the month, F2 the year and the month's next Vid (the month
//   asked of Month, the date of its first day, at each new record);
// - before a record is posted, F79 and F80 become 1 when they hold 1, else 0; F94
//   becomes Dekl1ShownChangeFlag; the derived fields are set (SetDekl1DerivedFields);
//   F13 other than 0 or 1 refuses the post with "Допустимите стойности за поле 13 са
//   1 и 0"; a text the file cannot carry (CheckDeclText) refuses it naming its
//   field. A refusal is EDekl1FieldRefused.
void RegisterDekl1PreviewRules(DataSet &rows, std::function<QDate()> Month);

// The warning that the firm's activity row does not agree with its activity code in
// the year, empty when it agrees; the file of declaration 1 is not written while it
// is shown.
QString Dekl1ActivityRowWarning(TDolmOperator &Operator, int Year);
// The firm's activity row of the year (no department).
int Dekl1FirmActivityRow(TDolmOperator &Operator, int Year);
