/*
 * Holds the rules for a child's record: reading it from the dataset, completing and counting the
 * leave, checking the input and writing it back. Dates pass through orEmpty on the way in and out,
 * so whatever IsEmptyDate accepts as empty becomes the single value EmptyDate().
 */
#include "DeteRules.h"

#include "DataField.h"
#include "DataSet.h"
#include "QdDates.h"
#include "StatutoryFigures.h"

namespace {

QDate orEmpty(const QDate &Date)
{
    return IsEmptyDate(Date) ? EmptyDate() : Date;
}

QDate readDate(const DataSet &Deca, const char *Name)
{
    const DataField &field = Deca.fieldByName(QString::fromLatin1(Name));
    return field.isNull() ? EmptyDate() : orEmpty(field.asDate());
}

} // namespace

TDeteValues::TDeteValues()
    : BirthDate(EmptyDate()), OtpuskaOt(EmptyDate()), OtpuskaDo(EmptyDate()), Mai4End(EmptyDate())
{
}

// Blanks around the number are ignored; "2a", an empty text and a number too large for int all
// give 0, which CheckDete refuses.
int DeteNomerOf(const QString &Nomer)
{
    bool ok = false;
    const int value = Nomer.trimmed().toInt(&ok);
    return ok ? value : 0;
}

QDate DeteLeaveEnd(const QDate &OtpuskaOt, const QDate &OtpuskaDo)
{
    if (IsEmptyDate(OtpuskaOt))
        return orEmpty(OtpuskaDo);
    if (!IsEmptyDate(OtpuskaDo) && OtpuskaDo > OtpuskaOt)
        return OtpuskaDo;
    // The first day counts as a leave day, hence the - 1: ten days from 1 March would end on 10
    // March.
    return OtpuskaOt.addDays(MaternityLeaveDays(OtpuskaOt.year()) - 1);
}

QString DeteDaysText(const QDate &OtpuskaOt, const QDate &OtpuskaDo)
{
    if (IsEmptyDate(OtpuskaDo))
        return QString();
    // daysTo leaves out one end, so 1 to 10 March gives 9 and the + 1 makes it 10.
    return QStringLiteral("Брой дни: ") + QString::number(orEmpty(OtpuskaOt).daysTo(OtpuskaDo) + 1);
}

// The order matters: the date comparisons rely on the earlier tests having refused empty leave
// dates.
TDeteCheck CheckDete(const TDeteValues &Values)
{
    const auto refuse = [](TDeteField Field, const char *Message, bool Standard = false) {
        return TDeteCheck{Field, QString::fromUtf8(Message), Standard};
    };
    if (DeteNomerOf(Values.Nomer) == 0)
        return refuse(TDeteField::Nomer, "Задайте кое по ред е детето", true);
    if (IsEmptyDate(Values.OtpuskaOt))
        return refuse(TDeteField::OtpuskaOt, "Задайте дата на начало на болничните за раждане");
    if (IsEmptyDate(Values.OtpuskaDo))
        return refuse(TDeteField::OtpuskaDo, "Задайте дата на край на болничните за раждане");
    if (Values.OtpuskaDo <= Values.OtpuskaOt)
        return refuse(TDeteField::OtpuskaDo, "Датата на начало на болничните трябва да е преди датата на края");
    const bool born = !IsEmptyDate(Values.BirthDate);
    if (born && Values.BirthDate < Values.OtpuskaOt)
        return refuse(TDeteField::BirthDate, "Датата на раждане трябва да е след датата на излизане в болн.за ражд.");
    const bool transferred = !IsEmptyDate(Values.Mai4End);
    if (!born && transferred)
        return refuse(TDeteField::BirthDate,
                      "Преди да отбележите датата на прехвърляне на майчинството, отбележете рождената дата");
    // A birth date is certain to be set here, as a transfer without one was refused just above. A
    // transfer on the day of birth itself is refused too.
    if (transferred && Values.Mai4End <= Values.BirthDate)
        return refuse(TDeteField::Mai4End, "Датата на прехвърляне на майчинството трябва да е след рождената дата");
    return {};
}

TDeteValues ReadDete(const DataSet &Deca)
{
    TDeteValues values;
    values.BirthDate = readDate(Deca, "BirthDate");
    values.OtpuskaOt = readDate(Deca, "V_Otpuska_Ot");
    values.OtpuskaDo = readDate(Deca, "V_Otpuska_Do");
    values.MalkoDete = Deca.fieldByName(QStringLiteral("Malko_Dete")).asBoolean();
    values.Mai4End = readDate(Deca, "Mai4_End");
    const DataField &nomer = Deca.fieldByName(QStringLiteral("DeteNomer"));
    // A null number becomes an empty text rather than "0"; CheckDete refuses either.
    values.Nomer = nomer.isNull() ? QString() : QString::number(nomer.asInteger());
    return values;
}

void WriteDete(DataSet &Deca, const TDeteValues &Values, const QString &SlujEGN)
{
    // Only a new row gets its parent here; an edited row keeps the Sluj_EGN it has.
    if (Deca.state() == TDataSetState::Insert)
        Deca.fieldByName(QStringLiteral("Sluj_EGN")).setAsString(SlujEGN);
    Deca.fieldByName(QStringLiteral("BirthDate")).setAsDate(orEmpty(Values.BirthDate));
    Deca.fieldByName(QStringLiteral("V_Otpuska_Ot")).setAsDate(orEmpty(Values.OtpuskaOt));
    Deca.fieldByName(QStringLiteral("V_Otpuska_Do")).setAsDate(orEmpty(Values.OtpuskaDo));
    Deca.fieldByName(QStringLiteral("Malko_Dete")).setAsBoolean(Values.MalkoDete);
    Deca.fieldByName(QStringLiteral("DeteNomer")).setAsInteger(DeteNomerOf(Values.Nomer));
    Deca.fieldByName(QStringLiteral("Mai4_End")).setAsDate(orEmpty(Values.Mai4End));
}
