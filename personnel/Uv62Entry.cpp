/*
 * Carries a payroll row into a new dolmUv62 record, checks the values of the notification form and
 * links the payroll row back to the notification. AppendUv62ForRow starts the record, takes what
 * it needs from an earlier linked notification and ends with FillUv62FromRow. CheckUv62Input works
 * on plain form values, and RequireUv62Wage adds a last check that runs when the dataset posts.
 * LinkUv62ToRow needs the notification's ID, so it belongs after that ID is known. Neither the
 * notification nor the payroll row is posted here.
 */
#include "Uv62Entry.h"

#include <QRegularExpression>

#include "Cp1251.h"
#include "DataSet.h"
#include "EDatabaseError.h"
#include "MonthLock.h"
#include "QdDates.h"
#include "Uv62Reader.h"

namespace {

// A date can be valid for Qt and still count as empty by IsEmptyDate, so both tests are needed.
bool isSet(const QDate &date)
{
    return date.isValid() && !IsEmptyDate(date);
}

// Gives null when the row has no such column; the callers test for that, so payroll rows from
// different queries can be used.
const DataField *rowField(const DataSet &Row, const char *name)
{
    return Row.findField(QLatin1String(name));
}

QString rowText(const DataSet &Row, const char *name)
{
    const DataField *field = rowField(Row, name);
    return field ? field->asString() : QString();
}

} // namespace

TUv62Names SplitUv62Names(const QString &Ime)
{
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    const QStringList parts = Ime.trimmed().split(blanks, Qt::SkipEmptyParts);
    TUv62Names names;
    // QStringList::value gives an empty text beyond the last part. With two names, as in "Иван
    // Петров", the second goes to SurName and Family stays empty, which CheckUv62Input refuses
    // until it is filled in.
    names.FirstName = parts.value(0);
    names.SurName = parts.value(1);
    names.Family = parts.value(2);
    return names;
}

QString JoinUv62Names(const QString &FirstName, const QString &SurName, const QString &Family)
{
    QStringList parts;
    for (const QString &part : {FirstName, SurName, Family})
        if (!part.trimmed().isEmpty())
            parts << part.trimmed();
    return parts.join(QLatin1Char(' '));
}

void FillUv62FromRow(DataSet &Uv62, const DataSet &Row, const QString &FirmNKID)
{
    Uv62.fieldByName(QStringLiteral("EGN")).setAsString(rowText(Row, "EGN"));
    const DataField *ln4 = rowField(Row, "LN4_IsLN4");
    // A missing column and a null both count as false, so IsLn4 always gets a definite value.
    Uv62.fieldByName(QStringLiteral("IsLn4")).setAsBoolean(ln4 && !ln4->isNull() && ln4->asBoolean());
    const TUv62Names names = SplitUv62Names(rowText(Row, "Ime"));
    Uv62.fieldByName(QStringLiteral("FirstName")).setAsString(names.FirstName);
    Uv62.fieldByName(QStringLiteral("SurName")).setAsString(names.SurName);
    Uv62.fieldByName(QStringLiteral("Family")).setAsString(names.Family);
    const DataField *wage = rowField(Row, "Vuznagr");
    // Without a Vuznagr column the wage is written as 0.0 and not left null.
    Uv62.fieldByName(QStringLiteral("DogVuznagr")).setAsFloat(wage ? wage->asFloat() : 0.0);
    QString nkid = rowText(Row, "Osi_renIkonD");
    if (nkid.isEmpty())
        nkid = FirmNKID;
    Uv62.fieldByName(QStringLiteral("ID_NKID")).setAsString(nkid);
}

int AppendUv62ForRow(DataSet &Uv62, const DataSet &Row, int TipDoc, const QString &FirmNKID)
{
    Uv62.append();
    Uv62.fieldByName(QStringLiteral("DogOsnov")).setAsInteger(1);
    Uv62.fieldByName(QStringLiteral("KodKor")).setAsInteger(0);
    // Corrected before it is stored and compared; the return value tells the caller which type was
    // really used.
    if (TipDoc < 1)
        TipDoc = 1;
    Uv62.fieldByName(QStringLiteral("TipDoc")).setAsInteger(TipDoc);
    const DataField *linked = rowField(Row, "Uv62");
    // Only an additional agreement or a termination builds on an earlier notification, and only
    // when the row has a positive link.
    if ((TipDoc == 2 || TipDoc == 3) && linked && linked->asInteger() > 0) {
        TUv62Info info;
        ReadUv62Info(Uv62.database(), linked->asInteger(), info);
        // An ID still at 0 means that nothing was read; the ground then stays at the 1 set above.
        if (info.ID != 0) {
            Uv62.fieldByName(QStringLiteral("DogOsnov")).setAsInteger(info.DogOsnov);
            if (TipDoc == 3) {
                // An invalid date is not written, so DogDate stays as append left it.
                if (info.DogDate.isValid())
                    Uv62.fieldByName(QStringLiteral("DogDate")).setAsDate(info.DogDate);
                Uv62.fieldByName(QStringLiteral("ID_NKPD")).setAsString(info.ID_NKPD);
                Uv62.fieldByName(QStringLiteral("ImeDluj")).setAsString(info.ImeDluj);
            }
        }
    }
    // Sets none of the fields filled above, so the copied values survive. Names, wage and activity
    // code thus come from the payroll row even when a linked notification was read.
    FillUv62FromRow(Uv62, Row, FirmNKID);
    return TipDoc;
}

int Uv62ClassifierYear(const QDate &DateEnd, const QDate &DogSrok, const QDate &DogDate)
{
    const QDate boundary(2008, 12, 24);
    QDate date = boundary;
    // The order is the priority, and the first date set decides alone: a contract end of
    // 31.12.2009 gives 2009 even if the contract was concluded on 01.03.2008. With no date set the
    // boundary itself is used, which also gives 2009.
    for (const QDate &candidate : {DateEnd, DogSrok, DogDate})
        if (isSet(candidate)) {
            date = candidate;
            break;
        }
    return date < boundary ? 2008 : 2009;
}

bool Uv62TextNeedsEscape(const QString &Text)
{
    for (const QChar ch : Text) {
        unsigned char byte = 0;
        // Only the result of byteOf matters here; the byte it delivers is not used.
        if (ch == QLatin1Char('"') || ch == QLatin1Char(',') || ch == QLatin1Char('\n')
            || ch == QLatin1Char('\r') || !Cp1251::byteOf(ch, byte))
            return true;
    }
    return false;
}

std::optional<TUv62InputError> CheckUv62Input(const TUv62Input &Input)
{
    using C = TUv62Control;
    if (Input.EGN.trimmed().isEmpty())
        return TUv62InputError{C::EGN, QStringLiteral("Не е задедано ЕГН/ЛНЧ")};
    if (Input.FirstName.isEmpty())
        return TUv62InputError{C::FirstName, QStringLiteral("Не е задедано първото име")};
    if (Input.Family.isEmpty())
        return TUv62InputError{C::Family, QStringLiteral("Не е задедана фамилия")};
    if (!isSet(Input.DogDate))
        return TUv62InputError{C::DogDate, QStringLiteral("Не е зададена дата на сключване")};
    // Type 0 is treated like 1, an ordinary contract. The occupation and activity codes are
    // required for these types alone.
    const bool contract = Input.TipDoc == 0 || Input.TipDoc == 1;
    if (contract && Input.ID_NKPD.isEmpty())
        return TUv62InputError{C::NKPD, QStringLiteral("Не е зададен код по НКПД")};
    if (contract && Input.ID_NKID.isEmpty())
        return TUv62InputError{C::NKID, QStringLiteral("Не е зададен код по НКИД")};
    if (Input.TipDoc == 3 && !isSet(Input.DateEnd))
        return TUv62InputError{C::DateEnd, QStringLiteral("Не е задедена дата на прекратяване")};

    // The entries refer to the strings of Input without copying them, which holds because the
    // table lives only within this call. The middle name and the contract number may be empty, but
    // when given they must meet the same limits as the rest.
    const struct {
        C control;
        const QString &text;
        const char16_t *name;
    } texts[] = {{C::EGN, Input.EGN, u"ЕГН/ЛНЧ"},
                 {C::FirstName, Input.FirstName, u"Име"},
                 {C::SurName, Input.SurName, u"Презиме"},
                 {C::Family, Input.Family, u"Фамилия"},
                 {C::DogNomer, Input.DogNomer, u"Договор №"}};
    for (const auto &field : texts)
        if (Uv62TextNeedsEscape(field.text))
            return TUv62InputError{
                field.control,
                QStringLiteral("Полето \"%1\" съдържа кавички, запетая, нов ред или знак извън кодовата "
                               "таблица Windows-1251, които файлът с уведомления не допуска.")
                    .arg(QString::fromUtf16(field.name))};
    return std::nullopt;
}

void RequireUv62Wage(DataSet &Uv62)
{
    // The handler stays with the dataset and runs at its later posts; throwing is what stops the
    // post. Only null is refused, so a wage of 0 passes.
    Uv62.onBeforePost([](DataSet &data) {
        if (data.fieldByName(QStringLiteral("DogVuznagr")).isNull())
            throw EDatabaseError(QStringLiteral("Полето '%1' трябва да има стойност.").arg(QStringLiteral("DogVuznagr")));
    });
}

bool LinkUv62ToRow(DataSet &Row, int ID)
{
    try {
        DataField *uv62 = Row.findField(QStringLiteral("Uv62"));
        // A row that already has this ID also returns false, since nothing is changed.
        if (!uv62 || !Row.active() || Row.isEmpty() || uv62->asInteger() == ID)
            return false;
        const DataField *month = Row.findField(QStringLiteral("Godina_Mesec"));
        // The lock is looked up before the field is set, so a row of a locked month keeps its
        // buffer untouched.
        if (month && !month->isNull() && IsMonthLocked(Row.database(), month->asDate()))
            return false;
        uv62->setAsInteger(ID);
        return true;
    } catch (const std::exception &) {
        // Covers the lock lookup as well as the assignment: an error in either ends as false and
        // never reaches the caller.
        return false;
    }
}
