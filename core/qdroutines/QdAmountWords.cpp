/*
 * Spells whole numbers in Bulgarian and builds the text of an amount from them. The int and double
 * overloads lead to the 64-bit one, which checks the range, sets the sign aside and has the
 * magnitude spelled group by group, three digits at a time. Amounts are rounded to cents first,
 * then split; the leva become words and the cents stay digits.
 */
#include "QdAmountWords.h"

#include <array>
#include <cmath>

#include <QStringList>

#include "Currency.h"
#include "EQdException.h"

namespace {

const std::array<const char *, 20> s_unitWords = {
    "нула", "един", "две", "три", "четири", "пет", "шест", "седем", "осем", "девет",
    "десет", "единадесет", "дванадесет", "тринадесет", "четиринадесет", "петнадесет",
    "шестнадесет", "седемнадесет", "осемнадесет", "деветнадесет"};
// Indexed by the digit; 0 and the tens word of 1 are not used.
const std::array<const char *, 10> s_tensWords = {
    "", "", "двадесет", "тридесет", "четиридесет", "петдесет", "шестдесет",
    "седемдесет", "осемдесет", "деветдесет"};
const std::array<const char *, 10> s_hundredsWords = {
    "", "сто", "двеста", "триста", "четиристотин", "петстотин", "шестстотин",
    "седемстотин", "осемстотин", "деветстотин"};

struct ScaleGroup {
    std::int64_t divisor;
    const char *singular;
    const char *plural;
};
// The groups of three digits from the highest; the units group has no word.
const std::array<ScaleGroup, 5> s_groups = {{
    {1'000'000'000'000, "трилион", "трилиона"},
    {1'000'000'000, "милиард", "милиарда"},
    {1'000'000, "милион", "милиона"},
    {1'000, "хиляда", "хиляди"},
    {1, nullptr, nullptr},
}};

// Exclusive bound. Below it the trillions group is at most 999, so the table indexes stay in
// range, and whole numbers of this size are exact in a double.
constexpr std::int64_t s_limit = 1'000'000'000'000'000;

QString word(const char *text)
{
    return QString::fromUtf8(text);
}

QString capitalised(QString text)
{
    if (!text.isEmpty())
        text[0] = text[0].toUpper();
    return text;
}

// The words of a magnitude between 1 and s_limit - 1.
QStringList wordsOf(std::int64_t magnitude)
{
    QStringList words;
    for (std::size_t i = 0; i < s_groups.size(); ++i) {
        const ScaleGroup &group = s_groups[i];
        // Cuts out one group: for 1,234,567 and the divisor 1,000 the division gives 1,234 and the
        // remainder 234. A group of 0 adds neither digits nor a scale word.
        const int value = static_cast<int>(magnitude / group.divisor % 1000);
        if (value == 0)
            continue;
        const bool unitsGroup = group.divisor == 1;
        const bool thousandsGroup = group.divisor == 1000;
        const int h = value / 100;
        const int t = value / 10 % 10;
        const int u = value % 10;
        const int tu = value % 100;
        if (h != 0)
            words << word(s_hundredsWords[h]);
        // From 20 up "и" stands only between tens and units: 125 gives "сто двадесет и пет", 120
        // "сто двадесет".
        if (t >= 2) {
            words << word(s_tensWords[t]);
            if (u != 0)
                words << QStringLiteral("и") << word(s_unitWords[u]);
        } else if (h != 0) {
            // Here the last two digits are below 20 and are one word, so 115 gives "сто и
            // петнадесет". For 100 nothing follows.
            if (tu != 0)
                words << QStringLiteral("и") << word(s_unitWords[tu]);
        } else {
            // This group is 1 to 19, so a magnitude above 100 means that a higher group was
            // written before it: 1,005 gives "хиляда и пет", while 5 alone gets no "и".
            if (unitsGroup && magnitude > 100)
                words << QStringLiteral("и");
            // One thousand is just "хиляда", but one million keeps its number: "един милион".
            if (!(thousandsGroup && value == 1))
                words << word(s_unitWords[tu]);
        }
        if (group.singular)
            words << word(value == 1 ? group.singular : group.plural);
    }
    return words;
}

} // namespace

QString NumberToWords(bool amountMode, std::int64_t number)
{
    // Checked before the sign is dropped, since the lowest 64-bit value has no positive
    // counterpart.
    if (number <= -s_limit || number >= s_limit)
        throw EQdException(QStringLiteral("Числото %1 е твърде голямо, за да се изпише с думи.")
                               .arg(number));
    const bool negative = number < 0;
    const std::int64_t magnitude = negative ? -number : number;
    // Zero must leave here: its groups are all skipped, so the word list would be empty.
    if (magnitude < 1)
        return QStringLiteral("Нула");
    QString text = capitalised(wordsOf(magnitude).join(QLatin1Char(' ')));
    if (amountMode) {
        // Of the words that can come last only "две" ends in this letter. 22 becomes "Двадесет и
        // два", while 2,000 ends in "хиляди" and keeps "Две".
        if (text.endsWith(QStringLiteral("е")))
            text[text.size() - 1] = QChar(u'а');
        return text;
    }
    return negative ? QStringLiteral("Минус ") + text : text;
}

QString NumberToWords(bool amountMode, int number)
{
    return NumberToWords(amountMode, static_cast<std::int64_t>(number));
}

QString NumberToWords(bool amountMode, double number)
{
    const double whole = std::trunc(number);
    // Written as a negated comparison so that NaN, for which each comparison is false, is refused
    // too. The cast below needs a value that fits.
    if (!(std::fabs(whole) < static_cast<double>(s_limit)))
        throw EQdException(QStringLiteral("Числото %1 не може да се изпише с думи.")
                               .arg(number, 0, 'g', 17));
    return NumberToWords(amountMode, static_cast<std::int64_t>(whole));
}

QString AmountToWords(const QString &currency, const Currency &amount)
{
    // Rounding comes before the split so that a carry reaches the leva: 1.999 becomes 2.00 and not
    // 1 with 100 cents.
    std::int64_t units = amount.roundToCents().units();
    if (units < 0)
        units = -units;
    const std::int64_t leva = units / Currency::Scale;
    // 125.40 is 1,254,000 units: 125 leva, a rest of 4,000, and 40 cents after the division by
    // 100.
    const int cents = static_cast<int>(units % Currency::Scale / 100);
    QString text = NumberToWords(true, leva) + QLatin1Char(' ') + currency + QStringLiteral(" и ")
        + QStringLiteral("%1").arg(cents, 2, 10, QLatin1Char('0'));
    if (currency == QStringLiteral("лв."))
        text += QStringLiteral(" ст.");
    return text;
}

QString AmountToWords(const QString &currency, double amount)
{
    return AmountToWords(currency, Currency::fromReal(amount));
}
