/*
 * Edits a person's contribution kinds in memory, one selected kind at a time, and puts them into
 * the payroll row only on Write. Typed texts go through checkPercent and checkOtRabot, which
 * return an empty string when the value is accepted. Check only tests, Leave stores one field
 * together with its amount, and Select tests all three fields, stores them and moves to another
 * kind.
 */
#include "TDobrFondEditor.h"

#include <QLocale>

#include "PayrollRowFields.h"

namespace {

// A number typed into a field: "." or "," before the decimals, blanks around.
bool readNumber(const QString &Text, double &Value)
{
    // "12,5" and "12.5" both give 12.5. A thousands separator is not understood: "1.234,5" becomes
    // "1.234.5" and is refused.
    QString text = Text.trimmed();
    text.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    Value = QLocale::c().toDouble(text, &ok);
    return ok;
}

const QString &noPercentMessage()
{
    static const QString text = QStringLiteral("Въведете процент от брутното възнаграждение");
    return text;
}

const QString &percentRangeMessage()
{
    static const QString text = QStringLiteral("Процентът от брутното възнаграждение трябва да е от 1 до 100");
    return text;
}

} // namespace

TDobrFondEditor::TDobrFondEditor(const DataSet &Row)
{
    InitDobrVnoski(m_kinds);
    ReadDobrVnoski(Row, m_kinds);
    // Taken once, here; later changes to the row do not alter the amounts calculated by this
    // object.
    m_base = RowReal(Row, QStringLiteral("Vsitschko")) - RowReal(Row, QStringLiteral("NormPrizRazh"));
}

// A result of 0 means no limit, and checkPercent then skips the group test.
int TDobrFondEditor::ReliefLimit(int Group)
{
    return Group == 1 || Group == 2 ? 10 : 0;
}

QString TDobrFondEditor::checkPercent(bool Relief, const QString &Text, double *Value) const
{
    double value = 0;
    if (!readNumber(Text, value))
        return noPercentMessage();
    if (value < 0 || value > 100)
        return percentRangeMessage();
    if (Relief) {
        const TDobrVnoska &kind = m_kinds[size_t(m_selected)];
        const int limit = ReliefLimit(kind.ReliefGroup);
        if (limit > 0) {
            TDobrGroupSums sums{};
            SumDobrPercentByGroup(m_kinds, sums, m_selected + 1);
            // The limit itself is allowed: with a group sum of 7, typing 3 passes and 4 is
            // refused.
            if (sums[kind.ReliefGroup] + value > limit)
                return QStringLiteral("Сумата от процентите от брут.възн. служещи за данъчно облекчение\n\r"
                                      "надвишава лимита от ")
                       + QString::number(limit) + QLatin1Char('%');
        }
    }
    if (Value)
        *Value = value;
    return {};
}

QString TDobrFondEditor::checkOtRabot(const QString &Text, Currency *Value) const
{
    QString text = Text.trimmed();
    text.replace(QLatin1Char(','), QLatin1Char('.'));
    const std::optional<Currency> amount = Currency::parse(text);
    if (!amount)
        return QStringLiteral("Въведете валидна сума за сметка на работодателя или 0");
    if (*amount < Currency())
        return QStringLiteral("Сумата за сметка на работодателя трябва да е положително число");
    if (Value)
        *Value = *amount;
    return {};
}

QString TDobrFondEditor::Leave(Field Which, const QString &Text)
{
    TDobrVnoska &kind = m_kinds[size_t(m_selected)];
    if (Which == Field::OtRabot) {
        // Cleared first because checkOtRabot writes only an accepted amount, so a refused text
        // leaves 0 and not the previous amount.
        kind.OtRabot = Currency();
        return checkOtRabot(Text, &kind.OtRabot);
    }
    const bool relief = Which == Field::Percent;
    double value = 0;
    const QString message = checkPercent(relief, Text, &value);
    // A refused percent is stored as 0 with a zero amount, so percent and amount stay in step.
    if (!message.isEmpty())
        value = 0;
    // With a base of 1000, 5 percent gives 50.
    const Currency amount = value > 0 ? Currency::fromReal(value / 100.0L * m_base) : Currency();
    (relief ? kind.Percent : kind.Percent2) = value;
    (relief ? kind.PrediDOD : kind.SledDOD) = amount;
    return message;
}

QString TDobrFondEditor::Check(const QString &Percent, const QString &Percent2, const QString &OtRabot) const
{
    // Null targets make this a pure test; the first message found is returned.
    QString message = checkPercent(true, Percent, nullptr);
    if (message.isEmpty())
        message = checkPercent(false, Percent2, nullptr);
    if (message.isEmpty())
        message = checkOtRabot(OtRabot, nullptr);
    return message;
}

QString TDobrFondEditor::Select(int Index, const QString &Percent, const QString &Percent2, const QString &OtRabot)
{
    // All three fields are tested before any is stored, so a refusal leaves both the kind and the
    // selection unchanged.
    const QString message = Check(Percent, Percent2, OtRabot);
    if (!message.isEmpty())
        return message;
    Leave(Field::Percent, Percent);
    Leave(Field::Percent2, Percent2);
    Leave(Field::OtRabot, OtRabot);
    // An index outside the list keeps the selection, but the values above are stored all the same.
    if (Index >= 0 && Index < int(m_kinds.size()))
        m_selected = Index;
    return {};
}

QString TDobrFondEditor::PercentText(double Percent)
{
    return QString::number(Percent, 'f', 2);
}

QString TDobrFondEditor::AmountText(Currency Amount)
{
    return Amount.toString(2);
}

QString TDobrFondEditor::LinePercentText(int Index) const
{
    const TDobrVnoska &kind = m_kinds[size_t(Index)];
    // Both percents together: 5 and 2.5 show as "7.50%".
    return PercentText(kind.Percent + kind.Percent2) + QLatin1Char('%');
}

QString TDobrFondEditor::LineAmountText(int Index) const
{
    const TDobrVnoska &kind = m_kinds[size_t(Index)];
    return AmountText(kind.PrediDOD + kind.SledDOD + kind.OtRabot);
}

void TDobrFondEditor::Write(DataSet &Row) const
{
    // Writes the stored kinds without checking them; text still in the fields must first go
    // through Leave or Select.
    WriteDobrVnoski(Row, m_kinds);
}
