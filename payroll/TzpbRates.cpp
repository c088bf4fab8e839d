/*
 * Finds the insurance rate of an activity code in two stages. The rates are written per year as
 * text lists of divisions, which the first lookup parses into an array indexed by year and
 * division; later lookups only index that array. The parser is strict and throws on text it cannot
 * read, while the lookups are lenient and answer 0 for a year outside the table. The year
 * constants, the written years and the array size have to agree.
 */
#include "TzpbRates.h"

#include <array>

#include "EQdException.h"
#include "PercentText.h"

namespace {

// These limits size the rate array and turn a year into its index. A year added to buildTable
// needs them widened too, since ratesByYear does not check the index it computes.
constexpr int FirstYear = 2005;
constexpr int LastYear = 2011;
constexpr int DivisionCount = 100;

// Has to match the wording in the table exactly; any other spelling is read as a division number
// and refused.
const QString s_everyOther = QStringLiteral("every other code");

// Rates and texts are paired by position, so the six strings must come in rising order of rate.
// Rates are held as whole thousandths of a percent, 0.4 % being 400. Only the pointer to each text
// is kept, which works because the texts are string literals.
QList<TzpbRateColumn> columns(std::array<const char *, 6> divisions)
{
    static constexpr std::array<qint32, 6> rates = {
        PercentText::thousandths("0"),   PercentText::thousandths("0.4"),
        PercentText::thousandths("0.5"), PercentText::thousandths("0.7"),
        PercentText::thousandths("0.9"), PercentText::thousandths("1.1"),
    };
    QList<TzpbRateColumn> result;
    for (std::size_t i = 0; i < rates.size(); ++i)
        result.append({rates[i], divisions[i]});
    return result;
}

// Per year the divisions of the rates 0 %, 0.4 %, 0.5 %, 0.7 %, 0.9 % and 1.1 %.
QList<TzpbRateYear> buildTable()
{
    // The rate for unlisted divisions moves between columns: it is 0 % up to 2008, 0.5 % in 2009
    // and 0.4 % in 2010 and 2011. From 2009 the divisions at 0 % are therefore listed by number.
    return {
        {2005,
         columns({"every other code",
                  "05, 18, 52, 65-67, 70-72, 80, 91, 95-97, 99",
                  "16, 22, 30, 32-33, 50-51, 55, 64, 73-74, 85, 92",
                  "19, 23-24, 41, 63, 75, 90, 93",
                  "01, 11, 15, 17, 21, 25, 29, 31, 36, 40, 62",
                  "02, 10, 12-14, 20, 26-28, 34-35, 37, 45, 60-61"})},
        {2006,
         columns({"every other code",
                  "05, 18, 52, 55, 65-67, 70-71, 74, 80, 91, 95-97, 99",
                  "16, 19, 22, 30, 32-33, 50-51, 64, 72-73, 85, 92-93",
                  "11, 15, 17, 23-24, 31, 41, 63, 75, 90",
                  "01, 21, 25-26, 28-29, 36, 40, 60, 62",
                  "02, 10, 12-14, 20, 27, 34-35, 37, 45, 61"})},
        {2007,
         columns({"every other code",
                  "05, 18, 30, 50, 52, 55, 66-67, 71-72, 80, 85, 91, 95-97, 99",
                  "16, 19, 22, 32, 51, 64-65, 70, 73-74, 92-93",
                  "11, 15, 17, 23-24, 31, 33, 41, 62-63, 75, 90",
                  "01, 21, 25-26, 28-29, 36, 40, 60",
                  "02, 10, 12-14, 20, 27, 34-35, 37, 45, 61"})},
        {2008,
         columns({"every other code",
                  "05, 18-19, 37, 50, 52, 55, 66-67, 71-72, 80, 85, 91, 95-97, 99",
                  "16, 22, 30, 32, 51, 62, 64-65, 73-74, 92-93",
                  "11, 15, 17, 23-24, 31, 33, 36, 41, 60, 63, 70, 75, 90",
                  "01, 21, 25-26, 28-29, 34, 40",
                  "02, 10, 12-14, 20, 27, 35, 45, 61"})},
        {2009,
         columns({"00, 04, 34, 40, 44, 48, 54, 57, 67, 76, 83, 89",
                  "03, 14-15, 47, 55-56, 62-63, 65, 75, 77, 85-88, 94-95, 97-99",
                  "06, 18-19, 26, 45, 51, 58-60, 64, 66, 69-74, 78, 80-82, 90-93, every other code",
                  "01, 10-13, 20-21, 27, 31-33, 37-39, 46, 53, 61, 68, 84, 96",
                  "17, 23, 25, 28-29, 35-36, 49, 52, 79",
                  "02, 05, 07-09, 16, 22, 24, 30, 41-43, 50"})},
        {2010,
         columns({"00, 04, 34, 40, 44, 48, 54, 57, 67, 76, 83, 89",
                  "03, 14, 19, 26, 47, 55-56, 59-60, 62-63, 65-66, 75, 85-88, 90-95, 97-99, every other code",
                  "06, 12, 15, 18, 27, 45-46, 58, 64, 68-74, 78, 80-82, 84",
                  "01, 10-11, 13, 17, 20-21, 31-33, 36-39, 51, 53, 61, 77, 96",
                  "02, 22-23, 25, 28-29, 35, 41-43, 49-50, 52, 79",
                  "05, 07-09, 16, 24, 30"})},
        {2011,
         columns({"00, 04, 34, 40, 44, 48, 54, 57, 67, 76, 83, 89",
                  "03, 14, 26, 47, 55-56, 59-60, 62-66, 69, 73, 75, 80, 85, 91-95, 97-99, every other code",
                  "15, 32, 37, 45-46, 58, 68, 70-72, 74, 78-79, 82, 86-88, 90, 96",
                  "01-02, 06, 10-12, 18-19, 25, 27, 29, 31, 36, 38-39, 41, 43, 49, 51-53, 61, 77, 81, 84",
                  "08, 13, 17, 20-21, 23, 33, 35, 42",
                  "05, 07, 09, 16, 22, 24, 28, 30, 50"})},
    };
}

int readDivisionNumber(const QString &text, const char *wholeText)
{
    bool ok = false;
    const int number = text.trimmed().toInt(&ok);
    // The upper limit matters because the number later indexes an array of DivisionCount cells;
    // "100" is refused here.
    if (!ok || number < 0 || number >= DivisionCount)
        throw EQdException(QStringLiteral("Неразпознат отрасъл \"%1\" в \"%2\"")
                               .arg(text, QString::fromLatin1(wholeText)));
    return number;
}

// Per year the rate of each division, in thousandths of a percent. A division that two
// columns claim keeps the first; the table's tests assert that none is claimed twice.
using YearRates = std::array<qint32, DivisionCount>;

const std::array<YearRates, LastYear - FirstYear + 1> &ratesByYear()
{
    // Runs once, on the first lookup. If a text cannot be parsed the exception leaves the array
    // uninitialized, and the next lookup tries again.
    static const auto rates = [] {
        std::array<YearRates, LastYear - FirstYear + 1> result{};
        for (const TzpbRateYear &year : TzpbRateTable()) {
            YearRates &cells = result[year.year - FirstYear];
            // Tracked apart from the rate because 0 is a real rate. In 2009 division 00 is listed
            // at 0 % while the remainder rate is 500, so a zero cell cannot mean "not listed".
            std::array<bool, DivisionCount> listed{};
            qint32 otherRate = 0;
            for (const TzpbRateColumn &column : year.columns) {
                const TzpbDivisionList list = ParseTzpbDivisions(column.divisions);
                // Only remembered at this point, because later columns may still list divisions of
                // their own; the remainder is filled in after all columns are read.
                if (list.everyOther)
                    otherRate = column.rateThousandths;
                for (int division : list.divisions) {
                    if (!listed[division]) {
                        listed[division] = true;
                        cells[division] = column.rateThousandths;
                    }
                }
            }
            for (int division = 0; division < DivisionCount; ++division) {
                if (!listed[division])
                    cells[division] = otherRate;
            }
        }
        return result;
    }();
    return rates;
}

} // namespace

const QList<TzpbRateYear> &TzpbRateTable()
{
    static const QList<TzpbRateYear> table = buildTable();
    return table;
}

TzpbDivisionList ParseTzpbDivisions(const char *Text)
{
    TzpbDivisionList result;
    // Empty parts are kept by the split, so a doubled or trailing comma ends in an exception
    // instead of passing unnoticed.
    const QStringList parts = QString::fromLatin1(Text).split(QLatin1Char(','));
    for (const QString &rawPart : parts) {
        const QString part = rawPart.trimmed();
        if (part == s_everyOther) {
            result.everyOther = true;
            continue;
        }
        const qsizetype dash = part.indexOf(QLatin1Char('-'));
        if (dash < 0) {
            result.divisions.append(readDivisionNumber(part, Text));
            continue;
        }
        const int first = readDivisionNumber(part.left(dash), Text);
        const int last = readDivisionNumber(part.mid(dash + 1), Text);
        // A reversed range such as "67-65" would otherwise expand to nothing and silently drop its
        // divisions. Equal ends are accepted and give one division.
        if (last < first)
            throw EQdException(QStringLiteral("Неразпознат отрасъл \"%1\" в \"%2\"")
                                   .arg(part, QString::fromLatin1(Text)));
        for (int division = first; division <= last; ++division)
            result.divisions.append(division);
    }
    return result;
}

int TzpbDivision(const QString &ActivityCode)
{
    // "62.10" gives 62 and "5" gives 5, but "5.1" gives 0, because its second character is a
    // point.
    const QString head = ActivityCode.trimmed().left(2);
    if (head.isEmpty())
        return 0;
    int number = 0;
    for (QChar c : head) {
        // Compares with the ASCII digits because the subtraction below is valid only for them;
        // digits of other scripts give 0.
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return 0;
        number = number * 10 + (c.unicode() - '0');
    }
    return number;
}

// An unreadable code is looked up as division 00, whose rate is 0 in every year of the table. The
// same code can change rate between years: "62.10" gives 900 in 2005 and 700 in 2007.
qint32 TzpbRateThousandths(int Year, const QString &ActivityCode)
{
    if (Year < FirstYear || Year > LastYear)
        return 0;
    const int division = TzpbDivision(ActivityCode);
    if (division > 99)
        return 0;
    return ratesByYear()[Year - FirstYear][division];
}

double TzpbRate(int Year, const QString &ActivityCode)
{
    // Most of these rates have no exact binary form, so exact arithmetic or comparison should
    // start from the thousandths.
    return TzpbRateThousandths(Year, ActivityCode) / 1000.0;
}
