/*
 * Finds a threshold by going from the year's table to the text of the activity row and then to the
 * group's item in that text. MinOsigDohodByNKID puts one step in front, turning an activity code
 * into a row. The remaining functions decide which row counts and whether thresholds apply to it.
 * ActivityRowOf and ActivityRowMatchesNKID both take the firm's row from firmActivityRow, so they
 * change to the newer field in the same year.
 */
#include "InsurableThresholds.h"

#include <QStringList>

#include "ActivityRowMaps.h"
#include "EQdException.h"
#include "ThresholdTables.h"

namespace {

// The number of qualification groups.
constexpr int GroupCount = 9;

// The row the budget organisations name: it matches every activity code.
constexpr int AnyActivityRow = 99;

// The threshold of a group in one row's text.
double thresholdOfText(const char *Text, int Group)
{
    // Items are found by position, so an empty one in the middle keeps its place: in "200;;220"
    // group 2 gives 0 and group 3 gives 220.
    QStringList items = QString::fromLatin1(Text).split(QLatin1Char(';'));
    for (QString &item : items)
        item = item.trimmed();
    if (!items.isEmpty() && items.last().isEmpty())
        items.removeLast();
    if (Group < 1 || Group > items.size())
        return 0;
    bool ok = false;
    const double value = items.at(Group - 1).toDouble(&ok);
    return ok ? value : 0;
}

double thresholdOfYear(int Year, int Group, int Row)
{
    // The row is checked against the table before the search, so a row out of range gives 0 and
    // does not reach the exception below.
    const TThresholdTable *table = thresholdTableOf(Year);
    if (!table || Row < 1 || Row > table->RowCount)
        return 0;
    for (const TThresholdRowText &given : table->GivenRows)
        if (given.Row == Row)
            return thresholdOfText(given.Text, Group);
    if (Group < 1 || Group > GroupCount)
        return 0;
    throw EQdException(
        QStringLiteral("Няма данни за минималните осигурителни доходи за %1 г.").arg(Year));
}

int firmActivityRow(int Year, const TThresholdFirm &Firm)
{
    return Year > 2010 ? Firm.porN_2011 : Firm.porN_2010;
}

} // namespace

double MinOsigDohodByRow(qint16 Year, int Group, int Row)
{
    return thresholdOfYear(Year, Group, Row);
}

double MinOsigDohodByNKID(qint16 Year, int Group, const QString &Code)
{
    const int row = ActivityRowOfNKID(Year, Code);
    return row == 0 ? 0 : MinOsigDohodByRow(Year, Group, row);
}

double MinOsigDohod2006(int Group, int Row) { return thresholdOfYear(2006, Group, Row); }
double MinOsigDohod2007(int Group, int Row) { return thresholdOfYear(2007, Group, Row); }
double MinOsigDohod2008(int Group, int Row) { return thresholdOfYear(2008, Group, Row); }
double MinOsigDohod2009(int Group, int Row) { return thresholdOfYear(2009, Group, Row); }
double MinOsigDohod2010(int Group, int Row) { return thresholdOfYear(2010, Group, Row); }
double MinOsigDohod2011(int Group, int Row) { return thresholdOfYear(2011, Group, Row); }

int CoopUnionActivityRow(qint16 Year)
{
    if (Year < 2007)
        return 70;
    if (Year < 2009)
        return 73;
    if (Year < 2011)
        return 74;
    return 76;
}

int ExemptActivityRow(qint16 Year)
{
    if (Year <= 2008)
        return 65;
    if (Year <= 2010)
        return 64;
    return 68;
}

bool MinThresholdsApply(qint16 Year, int Row, const TThresholdFirm &Firm)
{
    // The excluded rows move with the year: 74 and 64 in 2010, but 76 and 68 in 2011.
    if (Row == CoopUnionActivityRow(Year) || Row == ExemptActivityRow(Year))
        return false;
    return !Firm.Budget;
}

int ActivityRowOf(qint16 Year, int Otdel, const TThresholdFirm &Firm,
                  const std::function<int(int Otdel)> &GetOtdelPorNomer)
{
    // A department's row is not replaced by the firm's, even when the lookup gives 0. Calling an
    // empty std::function would throw, hence the test.
    if (Otdel != 0)
        return GetOtdelPorNomer ? GetOtdelPorNomer(Otdel) : 0;
    return firmActivityRow(Year, Firm);
}

bool ActivityRowMatchesNKID(qint16 Year, int Row, const QString &Code,
                            const TThresholdFirm &Firm)
{
    if (Row == AnyActivityRow)
        return true;
    // The firm's own row decides here, not Row: when thresholds do not apply to the firm, any code
    // matches.
    if (!MinThresholdsApply(Year, firmActivityRow(Year, Firm), Firm))
        return true;
    const int codeRow = ActivityRowOfNKID(Year, Code);
    // A code that maps to no row counts as a match.
    return codeRow == 0 || codeRow == Row;
}
