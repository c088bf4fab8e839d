/*
 * Applies the rules of an owner row directly to a DataSet row and leaves messages and focus to the
 * caller. The two checks only read the row and stop at the first failure, returning the field and
 * the warning. The functions that fill defaults, name parts and derived columns write into the
 * row. CheckSobstData must see the row before ApplySobstDerivedColumns does, because the latter
 * replaces nulls that the check reports as not filled in.
 */
#include "SobstRowRules.h"

#include <cmath>

#include "Cp1251.h"
#include "DataSet.h"
#include "EQdException.h"
#include "FixedTexts.h"
#include "PayrollRowFields.h"
#include "PersonNames.h"
#include "QdDates.h"
#include "QdText.h"
#include "SmallLists.h"

namespace {

const QChar s_backspace(8);
const QString s_cyrillicOnly = QStringLiteral("Използвайте само кирилица");

// In code page 1251 the bytes from 192 up are exactly the letters А to я, so Latin letters and
// characters outside the code page are refused. Digits have bytes below 192 and need their own
// test.
bool isCyrillicLetterOrDigit(QChar Key)
{
    unsigned char byte = 0;
    if (!Cp1251::byteOf(Key, byte))
        return false;
    return byte >= 192 || (Key >= QLatin1Char('0') && Key <= QLatin1Char('9'));
}

// A field that must hold Cyrillic text: the empty message, then the Cyrillic one.
TSobstCheck cyrillicText(const DataSet &Row, const QString &Field, const QString &EmptyMessage)
{
    const QString text = RowText(Row, Field);
    if (text.isEmpty())
        return {Field, EmptyMessage};
    if (!IsCyrillicText(text))
        return {Field, s_cyrillicOnly};
    return {};
}

// The date of the day in the row's month; the empty date for 0 or a day it has not.
QDate dayOfMonth(const DataSet &Row, const QString &Field)
{
    const QDate month = RowMonth(Row);
    const int day = RowInteger(Row, Field);
    // The upper bound depends on the month: day 31 in a 30-day month gives the empty date and does
    // not run over into the next month.
    if (!month.isValid() || day < 1 || day > month.daysInMonth())
        return EmptyDate();
    return QDate(month.year(), month.month(), day);
}

// Writes only a real change, so that an unchanged row is not marked as edited. Null is tested
// separately, so a null field is always written.
void setIfDifferent(DataSet &Row, const QString &Name, const QVariant &Value)
{
    DataField &field = Row.fieldByName(Name);
    if (field.isNull() || field.value() != Value)
        field.setValue(Value);
}

} // namespace

QString SobstListText(const DataSet &Row)
{
    const QString ime = RowText(Row, QStringLiteral("Ime"));
    return RowText(Row, QStringLiteral("EGN")) + QLatin1Char(' ')
           + (ime.isEmpty() ? RowText(Row, QStringLiteral("Familia")) : ime);
}

QString SobstCaption(int Year, int Month, TDataSetState State)
{
    QString caption = QStringLiteral("Собственици през %1.%2 ").arg(Month).arg(Year);
    if (State == TDataSetState::Insert)
        caption += QStringLiteral("[нов собственик]");
    else if (State == TDataSetState::Edit)
        caption += QStringLiteral("[редактиране]");
    return caption;
}

bool SobstKindHidden(const DataSet &Row)
{
    const DataField &podVid = Row.fieldByName(QStringLiteral("Pod_Vid"));
    // A null Pod_Vid is read as 0, which leaves the kind visible.
    const int value = podVid.isNull() ? 0 : podVid.asInteger();
    return value == 1 || value == 3;
}

int SobstKindShown(const DataSet &Row)
{
    const DataField &kind = Row.fieldByName(QStringLiteral("CustOsnZap"));
    // The column is a float and is rounded before the range test: 2.5 gives 3, while 4.5 gives 5,
    // falls outside and shows kind 1.
    const long value = kind.isNull() ? 0 : std::lround(kind.asFloat());
    return value >= 1 && value <= 4 ? int(value) : 1;
}

bool LoadSobstRow(DataSet &Row)
{
    bool written = false;
    const Currency osnZap = RowAmount(Row, QStringLiteral("OsnZap"));
    // Without the test of OsnZap a row with both amounts 0 would be written, and reported as
    // changed, each time it is shown.
    if (RowAmount(Row, QStringLiteral("Vuznagr")).isZero() && !osnZap.isZero()) {
        Row.fieldByName(QStringLiteral("Vuznagr")).setAsCurrency(osnZap);
        written = true;
    }
    for (const QString &name : {QStringLiteral("SobBoln_UseLast"), QStringLiteral("SobRBoln_UseLast")}) {
        DataField &field = Row.fieldByName(name);
        // Only null is replaced; a stored true or false stays as it is.
        if (field.isNull()) {
            field.setAsBoolean(false);
            written = true;
        }
    }
    return written;
}

bool FillSobstNameParts(DataSet &Row)
{
    // A family name already present is kept, so changing Ime later does not overwrite it or the
    // initials.
    if (!RowText(Row, QStringLiteral("Familia")).isEmpty())
        return false;
    const QString ime = RowText(Row, QStringLiteral("Ime"));
    const QString familia = ExtractFamilia(ime).toUpper();
    const QString iniciali = ExtractIniciali(ime);
    // Nothing was extracted and the initials already agree, so leaving an empty name field does
    // not touch the row.
    if (familia.isEmpty() && iniciali == RowText(Row, QStringLiteral("Iniciali")))
        return false;
    Row.fieldByName(QStringLiteral("Familia")).setAsString(familia);
    Row.fieldByName(QStringLiteral("Iniciali")).setAsString(iniciali);
    return true;
}

// Works on the integer units of Currency, so no binary fraction can shift a value that lies
// exactly on a half.
Currency RoundSobstIncome(Currency Income)
{
    const std::int64_t units = Income.units();
    std::int64_t whole = units / Currency::Scale;
    std::int64_t rest = units % Currency::Scale;
    // Division truncates towards zero; this turns it into rounding down, with rest from 0 to below
    // Scale. For -2.50 it changes whole from -2 to -3 and rest to a half.
    if (rest < 0) {
        --whole;
        rest += Currency::Scale;
    }
    const std::int64_t half = Currency::Scale / 2;
    // Only an exact half looks at parity: 419 and a half goes up to 420, 420 and a half stays. The
    // test is "not 0" because an odd negative whole leaves -1: -3 and a half part becomes -2.
    if (rest > half || (rest == half && whole % 2 != 0))
        ++whole;
    return Currency::fromInt(whole);
}

TSobstCheck CheckSobstAddress(const DataSet &Row, int BrDni)
{
    if (BrDni <= 0)
        return {};
    // Each later test runs only while the earlier ones passed, so the returned field is the first
    // one wrong in this order.
    TSobstCheck check = cyrillicText(Row, QStringLiteral("Familia"), QStringLiteral("Въведете фамилия"));
    if (check.passed())
        check = cyrillicText(Row, QStringLiteral("Iniciali"), QStringLiteral("Въведете инициали"));
    if (!check.passed())
        return check;
    if (RowInteger(Row, QStringLiteral("PostCode")) == 0)
        return {QStringLiteral("PostCode"), QStringLiteral("Въведете пощенски код")};
    check = cyrillicText(Row, QStringLiteral("Oblast"), QStringLiteral("Въведете област"));
    if (check.passed())
        check = cyrillicText(Row, QStringLiteral("Naseleno"), QStringLiteral("Въведете населено място"));
    if (!check.passed())
        return check;
    // Unlike the fields above, the address is not held to Cyrillic here; it only must not be
    // blank.
    if (RowText(Row, QStringLiteral("Adres")).trimmed().isEmpty())
        return {QStringLiteral("Adres"), QStringLiteral("Въведете адрес")};
    return {};
}

TSobstCheck CheckSobstData(const DataSet &Row, int BrDni, const TSobstIncomeRange &Range)
{
    if (BrDni <= 0)
        return {};
    // Trimming and upper-casing make the bare word СОБСТВЕНИК count as a missing name in any
    // letter case and with blanks around it.
    const QString ime = RowText(Row, QStringLiteral("Ime")).trimmed().toUpper();
    if (ime.isEmpty() || ime == QStringLiteral("СОБСТВЕНИК"))
        return {QStringLiteral("Ime"), QStringLiteral("Въведете трите имена на самоосигуряващия се")};
    const QString egn = RowText(Row, QStringLiteral("EGN"));
    if (egn.isEmpty())
        return {QStringLiteral("EGN"), QStringLiteral("Въведете ЕГН/ЛНЧ на собственика")};
    // For an EGN the birth date itself is not used; the call serves as validation, and its
    // exception becomes a refusal. With LN4_IsLN4 set, the number only has to be present, and
    // birth date and sex must come from their own columns.
    if (!RowFlag(Row, QStringLiteral("LN4_IsLN4"))) {
        try {
            EgnBirthDate(egn);
        } catch (const EQdException &) {
            return {QStringLiteral("EGN"), QStringLiteral("Въведете валидно ЕГН")};
        }
    } else {
        if (IsEmptyDate(RowDate(Row, QStringLiteral("LN4_DataRazdane"))))
            return {QStringLiteral("LN4_DataRazdane"), QStringLiteral("Въведете дата на раждане")};
        // Null means that no sex was chosen. ApplySobstDerivedColumns turns that null into false,
        // after which this test could no longer notice it.
        if (Row.fieldByName(QStringLiteral("LN4_Pol")).isNull())
            return {QStringLiteral("LN4_Pol"), QStringLiteral("Задайте пол на собственика")};
    }
    const Currency income = RowAmount(Row, QStringLiteral("Vuznagr"));
    if (income.isZero())
        return {QStringLiteral("Vuznagr"), QStringLiteral("Въведете осиг. доход")};
    // The rounded income is used only for the comparison and the row keeps its exact amount. With
    // a Max of 3000, an income of 3000.50 rounds to 3000 and passes, while 3000.51 rounds to 3001
    // and is refused.
    if (!Range.Exempt && !IsAgriProducerKind(SobstKindShown(Row))) {
        const Currency whole = RoundSobstIncome(income);
        if (whole < Range.Min || whole > Range.Max)
            return {QStringLiteral("Vuznagr"), QStringLiteral("Въведете осиг. доход в интервала ")
                                                   + FormatSuma(Range.Min) + QLatin1Char('-')
                                                   + FormatSuma(Range.Max)};
    }
    // The three kinds of leave are added up, and a sum equal to BrDni still passes. The focus goes
    // to BolnDni whichever of them is too large.
    const int leaveDays = RowInteger(Row, QStringLiteral("BolnDni")) + RowInteger(Row, QStringLiteral("Mai4_DniV"))
                          + RowInteger(Row, QStringLiteral("BrDniDete"));
    if (leaveDays > BrDni)
        return {QStringLiteral("BolnDni"),
                QStringLiteral("Дните в болнични и майчинство са повече от дните в месеца (%1)").arg(BrDni)};
    return {};
}

void ApplySobstDerivedColumns(DataSet &Row)
{
    // While the kind is shown, a null or out-of-range CustOsnZap is stored as 1, the kind the
    // editor displays.
    if (!SobstKindHidden(Row))
        setIfDifferent(Row, QStringLiteral("CustOsnZap"), double(SobstKindShown(Row)));
    setIfDifferent(Row, QStringLiteral("IsSobst"), 1);
    for (const char *name : {"LN4_Pol", "LN4_IsLN4", "Chlen114", "Nov"}) {
        DataField &field = Row.fieldByName(QString::fromLatin1(name));
        if (field.isNull())
            field.setAsBoolean(false);
    }
    for (const auto &[day, date] : {std::pair{"A1_BegDay", "BegDate"}, std::pair{"A3_EndDay", "EndDate"}}) {
        const QDate value = dayOfMonth(Row, QString::fromLatin1(day));
        DataField &field = Row.fieldByName(QString::fromLatin1(date));
        // The null test comes first, so a null date column is written even when its day yields the
        // empty date.
        if (field.isNull() || field.asDate() != value)
            field.setAsDate(value);
    }
}

// Enter passes here and the comma does not; the address filter below has it the other way round.
// Both refuse a hyphen, whose byte lies below 192.
bool SobstNameKeyAllowed(QChar Key)
{
    return Key == s_backspace || Key == QLatin1Char('\r') || Key == QLatin1Char(' ') || Key == QLatin1Char('.')
           || isCyrillicLetterOrDigit(Key);
}

bool SobstAdresKeyAllowed(QChar Key)
{
    return Key == s_backspace || Key == QLatin1Char(' ') || Key == QLatin1Char(',') || Key == QLatin1Char('.')
           || isCyrillicLetterOrDigit(Key);
}
