#pragma once

#include <optional>

#include <QDate>
#include <QString>
#include <QStringList>

class DataSet;

// The rules of the entry of an art. 62 notification (a dolmUv62 record), apart from
// its window.

// The first, middle and family name of a payroll row's Ime: the name split at runs
// of blanks; missing parts are empty, further parts ignored.
struct TUv62Names {
    QString FirstName;
    QString SurName;
    QString Family;
};
TUv62Names SplitUv62Names(const QString &Ime);
// The three names joined by single blanks, empty parts skipped.
QString JoinUv62Names(const QString &FirstName, const QString &SurName, const QString &Family);

// Fills the notification being inserted in Uv62 from the payroll row: EGN, IsLn4,
// the three names, DogVuznagr and ID_NKID; an activity code still empty then
// becomes FirmNKID (the firm's activity code).
void FillUv62FromRow(DataSet &Uv62, const DataSet &Row, const QString &FirmNKID);

// Appends a new notification of the type to Uv62 (an open live query of dolmUv62)
// and fills it for the payroll row: KodKor 0, DogOsnov 1; a type below 1 becomes 1;
// a termination (3) copies ground, contract date, occupation code and position, an
// additional agreement (2) only the ground, of the row's notification (its Uv62);
// then FillUv62FromRow. Returns the document type set.
int AppendUv62ForRow(DataSet &Uv62, const DataSet &Row, int TipDoc, const QString &FirmNKID);

// The classifier year of a notification: of the termination date, else the
// contract's end, else its conclusion date, else 24.12.2008, the year 2008 before
// 24.12.2008 and 2009 from then on.
int Uv62ClassifierYear(const QDate &DateEnd, const QDate &DogSrok, const QDate &DogDate);
// The activity classifier of 2008 is used above the year 2008.
inline bool Uv62UsesNkid2008(int ClassifierYear) { return ClassifierYear > 2008; }

// The notification form's values that CheckUv62Input reads.
struct TUv62Input {
    QString EGN;
    QString FirstName;
    QString SurName;
    QString Family;
    QString DogNomer;
    QDate DogDate;
    int TipDoc = 0;
    QString ID_NKPD;
    QString ID_NKID;
    QDate DateEnd;
};

// The control a refused input points the clerk to.
enum class TUv62Control { EGN, FirstName, SurName, Family, DogNomer, DogDate, NKPD, NKID, DateEnd };

struct TUv62InputError {
    TUv62Control Control;
    QString Text;
    bool operator==(const TUv62InputError &) const = default;
};

// The first check of the notification form that fails, in the form's order; then,
// in the personal number, the three names and the contract number, a double quote,
// a comma, a line break or a character outside code page 1251, which the
// notification file cannot hold.
std::optional<TUv62InputError> CheckUv62Input(const TUv62Input &Input);

// A text the notification file cannot hold as it is: a double quote, a comma, a line
// break or a character outside code page 1251.
bool Uv62TextNeedsEscape(const QString &Text);

// Refuses a notification without DogVuznagr on post with the dataset's own message
// for an empty required field.
void RequireUv62Wage(DataSet &Uv62);

// Links the payroll row to the notification: puts the row into edit and sets its Uv62,
// only when the ID differs from the row's Uv62 and the row's month is not locked.
// A failure is not reported; the row is left for its owner to post. True when the
// row now points to the notification in its buffer.
bool LinkUv62ToRow(DataSet &Row, int ID);
