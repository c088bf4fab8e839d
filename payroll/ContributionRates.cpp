/*
 * Works out a contribution rate from a packed rate code, a year and a month. ParagraphRateOf()
 * turns the fields of an obligations line into code bits and calls ContributionRate(), which lets
 * select() choose a kind and variant, findRow() choose the row for the month, and share() read the
 * cells. Kind 16 leaves this path early and takes its rate from the TZPB tables. All sums are
 * whole thousandths of a percent, so no rounding occurs on the way, and the tables are constants,
 * so calls share no changing state.
 */
#include "ContributionRates.h"

#include <algorithm>

#include "EQdException.h"
#include "PercentText.h"
#include "TzpbRates.h"

namespace {

using PercentText::NotGiven;

// Which rows of a kind apply.
enum class Variant : quint8 {
    // Marks kinds whose rows do not depend on a category. findRow() compares it literally, so it
    // is not a wildcard: a selection with Any does not match a row stored under Category3.
    Any,
    Category12,                    // bit 26 clear
    Category3,                     // bit 26
    Category3EmploymentProgramme,  // bits 26 and 22
    Category3Art114,               // bits 26 and 23
    Category1,                     // kind 5: bit 28
    Category2,                     // kind 5: bit 27 without bit 28
};

// One row of the rate table: a kind (with the rows it selects) over a span of months,
// year * 100 + month, both ends included. Shares in thousandths of a percent.
struct RateRow
{
    quint8 kind;
    Variant variant;
    int from;
    int to;
    // Each share cell holds thousandths of a percent, or the NotGiven marker, which must go
    // through share() before it is used in a sum.
    qint32 employerAfter1959;
    qint32 employerBefore1960;
    qint32 employeeAfter1959;
    qint32 employeeBefore1960;
};

// Being consteval, it converts the percent texts while compiling, so the table costs no parsing at
// run time. The text "28.45" becomes 28450.
consteval RateRow R(quint8 kind, Variant variant, int from, int to, const char *employerAfter,
                    const char *employerBefore, const char *employeeAfter, const char *employeeBefore)
{
    return {kind,
            variant,
            from,
            to,
            PercentText::thousandths(employerAfter),
            PercentText::thousandths(employerBefore),
            PercentText::thousandths(employeeAfter),
            PercentText::thousandths(employeeBefore)};
}

// Short names that keep each table row on one line.
constexpr Variant Any = Variant::Any;
constexpr Variant C12 = Variant::Category12;
constexpr Variant C3 = Variant::Category3;
constexpr Variant C3EP = Variant::Category3EmploymentProgramme;
constexpr Variant C3A114 = Variant::Category3Art114;
constexpr Variant C1 = Variant::Category1;
constexpr Variant C2 = Variant::Category2;

// Columns: employer born after 1959, employer born before 1960, employee born after
// 1959, employee born before 1960. "-": not given.
constexpr RateRow s_rates[] = {
    // 1, labour category 1 or 2
    R(1, C12, 200101, 200112, "0", "0", "6.4", "6.4"),
    R(1, C12, 200201, 200312, "29.2", "30.7", "8.5", "9"),
    R(1, C12, 200401, 200412, "28.45", "30.7", "8.25", "9"),
    R(1, C12, 200501, 200512, "25.75", "27.85", "9.75", "10.65"),
    R(1, C12, 200601, 200612, "19.575", "22.175", "8.925", "10.325"),
    R(1, C12, 200701, 200709, "18.925", "22.175", "8.575", "10.325"),
    R(1, C12, 200710, 200712, "16.975", "20.225", "7.525", "9.275"),
    R(1, C12, 200801, 200812, "15.9", "18.9", "8.6", "10.6"),
    R(1, C12, 200901, 200912, "12.9", "15.7", "7.6", "9.8"),
    R(1, C12, 201001, 201012, "11.8", "14.6", "6.7", "8.9"),
    R(1, C12, 201101, 201112, "12.8", "15.6", "7.5", "9.7"),
    // 1, labour category 3
    R(1, C3, 200101, 200112, "26.3", "26.3", "6.4", "6.4"),
    R(1, C3, 200201, 200312, "26.2", "27.7", "8.5", "9"),
    R(1, C3, 200401, 200412, "25.45", "27.7", "8.25", "9"),
    R(1, C3, 200501, 200512, "22.75", "24.85", "9.75", "10.65"),
    R(1, C3, 200601, 200612, "16.575", "19.175", "8.925", "10.325"),
    R(1, C3, 200701, 200709, "15.925", "19.175", "8.575", "10.325"),
    R(1, C3, 200710, 200712, "13.975", "17.225", "7.525", "9.275"),
    R(1, C3, 200801, 200812, "12.9", "15.9", "8.6", "10.6"),
    R(1, C3, 200901, 200912, "9.9", "12.7", "7.6", "9.8"),
    R(1, C3, 201001, 201012, "8.8", "11.6", "6.7", "8.9"),
    R(1, C3, 201101, 201112, "9.8", "12.6", "7.5", "9.7"),
    // 1, category 3, employment programme
    R(1, C3EP, 200101, 200112, "26.3", "26.3", "6.4", "6.4"),
    R(1, C3EP, 200201, 200312, "26.2", "27.7", "8.5", "9"),
    R(1, C3EP, 200401, 200412, "25.45", "27.7", "8.25", "9"),
    R(1, C3EP, 200501, 200512, "20.3", "22.4", "8.7", "9.6"),
    R(1, C3EP, 200601, 200612, "14.625", "17.225", "7.875", "9.275"),
    R(1, C3EP, 200701, 200709, "13.975", "17.225", "7.525", "9.275"),
    R(1, C3EP, 200710, 200712, "13.325", "16.575", "7.175", "8.925"),
    R(1, C3EP, 200801, 200812, "-", "-", "-", "-"),
    R(1, C3EP, 200901, 200912, "9.3", "12.1", "7.2", "9.4"),
    R(1, C3EP, 201001, 201012, "8.2", "11", "6.3", "8.5"),
    R(1, C3EP, 201101, 201112, "9.2", "12", "7.1", "9.3"),
    // 1, category 3, art. 114
    R(1, C3A114, 200101, 200112, "26.3", "26.3", "6.4", "6.4"),
    R(1, C3A114, 200201, 200312, "26.2", "27.7", "8.5", "9"),
    R(1, C3A114, 200401, 200412, "20.2", "22.45", "6.5", "7.25"),
    R(1, C3A114, 200501, 200512, "18.2", "20.3", "7.8", "8.7"),
    R(1, C3A114, 200601, 200612, "12.35", "14.95", "6.65", "8.05"),
    R(1, C3A114, 200701, 200709, "11.7", "14.95", "6.3", "8.05"),
    R(1, C3A114, 200710, 200712, "11.05", "14.3", "5.95", "7.7"),
    R(1, C3A114, 200801, 200812, "10.2", "13.2", "6.8", "8.8"),
    R(1, C3A114, 200901, 200912, "7.2", "10", "5.8", "8"),
    R(1, C3A114, 201001, 201012, "6.1", "8.9", "4.9", "7.1"),
    R(1, C3A114, 201101, 201112, "7.1", "9.9", "5.7", "7.9"),
    // 2, labour category 1 or 2
    R(2, C12, 200201, 200312, "37.7", "39.7", "0", "0"),
    R(2, C12, 200401, 200709, "36.7", "39.7", "0", "0"),
    R(2, C12, 200710, 200812, "24.5", "29.5", "0", "0"),
    R(2, C12, 200901, 201012, "20.5", "25.5", "0", "0"),
    R(2, C12, 201101, 201112, "20.3", "25.3", "0", "0"),
    // 2, labour category 3
    R(2, C3, 200101, 200112, "32.7", "32.7", "0", "0"),
    R(2, C3, 200201, 200312, "34.7", "36.7", "0", "0"),
    R(2, C3, 200401, 200709, "33.7", "36.7", "0", "0"),
    R(2, C3, 200710, 200812, "21.5", "26.5", "0", "0"),
    R(2, C3, 200901, 201012, "17.5", "22.5", "0", "0"),
    R(2, C3, 201101, 201112, "17.3", "22.3", "0", "0"),
    // 3
    R(3, Any, 200101, 200112, "29", "29", "0", "0"),
    R(3, Any, 200201, 200312, "27", "29", "0", "0"),
    R(3, Any, 200401, 200512, "26", "29", "0", "0"),
    R(3, Any, 200601, 200612, "19", "23", "0", "0"),
    R(3, Any, 200701, 200709, "18", "23", "0", "0"),
    R(3, Any, 200710, 200812, "17", "22", "0", "0"),
    R(3, Any, 200901, 200912, "13", "18", "0", "0"),
    R(3, Any, 201001, 201012, "11", "16", "0", "0"),
    R(3, Any, 201101, 201112, "12.8", "17.8", "0", "0"),
    // 4
    R(4, Any, 200101, 200112, "32", "32", "0", "0"),
    R(4, Any, 200201, 200312, "30", "32", "0", "0"),
    R(4, Any, 200401, 200512, "29", "32", "0", "0"),
    R(4, Any, 200601, 200612, "22.5", "26.5", "0", "0"),
    R(4, Any, 200701, 200709, "21.5", "26.5", "0", "0"),
    R(4, Any, 200710, 200812, "20.5", "25.5", "0", "0"),
    R(4, Any, 200901, 200912, "16.5", "21.5", "0", "0"),
    R(4, Any, 201001, 201012, "14.5", "19.5", "0", "0"),
    R(4, Any, 201101, 201112, "16.3", "21.3", "0", "0"),
    // 5
    R(5, C1, 200201, 201112, "12", "12", "0", "0"),
    R(5, C2, 200201, 201112, "7", "7", "0", "0"),
    // 6
    R(6, Any, 200201, 200312, "1.5", "0", "0.5", "0"),
    R(6, Any, 200401, 200412, "2.25", "0", "0.75", "0"),
    R(6, Any, 200501, 200512, "2.1", "0", "0.9", "0"),
    R(6, Any, 200601, 200612, "2.6", "0", "1.4", "0"),
    R(6, Any, 200701, 200712, "3.25", "0", "1.75", "0"),
    R(6, Any, 200801, 200812, "3", "0", "2", "0"),
    R(6, Any, 200901, 201112, "2.8", "0", "2.2", "0"),
    // 7
    R(7, Any, 200101, 200112, "4.8", "4.8", "1.2", "1.2"),
    R(7, Any, 200201, 200412, "4.5", "4.5", "1.5", "1.5"),
    R(7, Any, 200501, 200512, "4.2", "4.2", "1.8", "1.8"),
    R(7, Any, 200601, 200712, "3.9", "3.9", "2.1", "2.1"),
    R(7, Any, 200801, 200812, "3.6", "3.6", "2.4", "2.4"),
    R(7, Any, 200901, 201112, "4.8", "4.8", "3.2", "3.2"),
    // 8
    R(8, Any, 200101, 200112, "0", "0", "5", "5"),
    R(8, Any, 200201, 200412, "5", "5", "5", "5"),
    // 9
    R(9, Any, 200201, 200812, "6", "6", "6", "6"),
    R(9, Any, 200901, 201112, "8", "8", "8", "8"),
    // 10, 11, 12
    R(10, Any, 200101, 200112, "3.2", "3.2", "0.8", "0.8"),
    R(11, Any, 200101, 200112, "29", "29", "0", "0"),
    R(12, Any, 200101, 200112, "6", "6", "0", "0"),
    // 13
    R(13, Any, 200201, 200212, "21.75", "21.75", "0", "0"),
    R(13, Any, 200301, 200312, "20.25", "21.75", "0", "0"),
    R(13, Any, 200401, 200412, "19.5", "21.75", "0", "0"),
    // 14
    R(14, Any, 200201, 200312, "20.25", "21.75", "6.75", "7.25"),
    R(14, Any, 200401, 200412, "19.5", "21.75", "6.5", "7.25"),
    R(14, Any, 200501, 200512, "18.2", "20.3", "7.8", "8.7"),
    R(14, Any, 200601, 200612, "12.35", "14.95", "6.65", "8.05"),
    R(14, Any, 200701, 200709, "11.7", "14.95", "6.3", "8.05"),
    R(14, Any, 200710, 200712, "11.05", "14.3", "5.95", "7.7"),
    R(14, Any, 200801, 200812, "10.2", "13.2", "6.8", "8.8"),
    R(14, Any, 200901, 200912, "7.2", "10", "5.8", "8"),
    R(14, Any, 201001, 201012, "6.1", "8.9", "4.9", "7.1"),
    R(14, Any, 201101, 201112, "7.1", "9.9", "5.7", "7.9"),
    // 17
    R(17, Any, 200501, 200812, "0.5", "0.5", "0", "0"),
    R(17, Any, 200901, 201012, "0.1", "0.1", "0", "0"),
    // 18
    R(18, Any, 200401, 200412, "0", "0", "6", "6"),
    R(18, Any, 200501, 200812, "6", "6", "0", "0"),
    R(18, Any, 200901, 201112, "8", "8", "0", "0"),
    // 20
    R(20, Any, 200601, 201112, "4.3", "4.3", "0", "0"),
    // 23, labour category 1 or 2
    R(23, C12, 200701, 200709, "13.65", "16.9", "7.35", "9.1"),
    R(23, C12, 200710, 200812, "13", "16.25", "7", "8.75"),
    R(23, C12, 200901, 200912, "10.2", "13", "5.8", "8"),
    R(23, C12, 201001, 201012, "8.4", "11.4", "5.6", "7.6"),
    R(23, C12, 201101, 201112, "10.1", "12.9", "5.7", "7.9"),
    // 23, labour category 3
    R(23, C3, 200701, 200709, "11.7", "14.95", "6.3", "8.05"),
    R(23, C3, 200710, 200712, "11.05", "14.3", "5.95", "7.7"),
    R(23, C3, 200801, 200812, "11.05", "13.2", "5.95", "7.7"),
    R(23, C3, 200901, 200912, "7.2", "10", "5.8", "8"),
    R(23, C3, 201001, 201012, "6.1", "8.9", "4.9", "7.1"),
    R(23, C3, 201101, 201112, "7.1", "9.9", "5.7", "7.9"),
};

// Kinds that take the rates of another kind from a year on.
struct RateAlias
{
    quint8 kind;
    // Before this year the aliased kind has no rate at all.
    int fromYear;
    quint8 targetKind;
    Variant targetVariant;
};

// An alias is followed once: the target goes straight to findRow() and is not looked up here
// again. For example, kind 19 in 2008 reads the row of kind 1, C3A114, whose employer share for
// those born after 1959 is 10.2; in 2004 it gives 0.
constexpr RateAlias s_aliases[] = {
    {15, 2002, 7, Any},     // civil contracts' health insurance: as kind 7
    {19, 2005, 1, C3A114},  // benefits under art. 222 (1): kind 1, category 3, art. 114
    {21, 2006, 3, Any},     // agricultural producers: as self-insured persons
    {22, 2006, 4, Any},
};

// This kind has no rows in s_rates; ContributionRate() handles it before select() is called.
constexpr quint8 LabourAccidentKind = 16;

// The rows of a kind that the code's bits select; kind 0 when none apply.
struct Selection
{
    // No table row has kind 0, so it can stand for "nothing selected".
    quint8 kind = 0;
    Variant variant = Any;
};

// The year matters only for aliases. A kind with no rows of its own still comes back from the
// default branch, and it is findRow() that then finds nothing.
Selection select(TRateCode code, int year)
{
    const quint8 kind = RateCode::kindOf(code);
    // Aliases are checked before the category bits, so the bits of an aliased code do not
    // influence which rows it gets.
    for (const RateAlias &alias : s_aliases) {
        if (alias.kind == kind)
            return year >= alias.fromYear ? Selection{alias.targetKind, alias.targetVariant}
                                           : Selection{};
    }
    switch (kind) {
    case 1:
        // A clear Category3 bit means category 1 or 2, which share their rows here. The art. 114
        // and employment programme bits are then ignored.
        if (!(code & RateCode::Category3))
            return {kind, C12};
        // Art. 114 counts the pension fund only, which leaves out the unemployment
        // fund as well: it wins over the employment programme.
        if (code & RateCode::Art114)
            return {kind, C3A114};
        if (code & RateCode::EmploymentProgramme)
            return {kind, C3EP};
        return {kind, C3};
    case 2:
    case 23:
        // These kinds have no special rows for art. 114 or the employment programme, so those bits
        // change nothing.
        return {kind, (code & RateCode::Category3) ? C3 : C12};
    case 5:
        // Category 1 is tested first, so a code with both bits set gets the 12 % row and not the 7
        // % one.
        if (code & RateCode::Category1)
            return {kind, C1};
        if (code & RateCode::Category2)
            return {kind, C2};
        // Kind 5 has rates for categories 1 and 2 only; without either bit the rate is 0.
        return {};
    default:
        return {kind, Any};
    }
}

// The spans of one kind and variant do not overlap, so at most one row fits and the table order
// does not affect the result. October 2007 is 200710, which for kind 1, C3 picks the row starting
// at 13.975 and not the one ending in 200709. The result points into the constant table, or is
// null when the month is not covered, as for kind 17 in 2011.
const RateRow *findRow(const Selection &selection, int yearMonth)
{
    for (const RateRow &row : s_rates) {
        if (row.kind == selection.kind && row.variant == selection.variant && row.from <= yearMonth
            && yearMonth <= row.to)
            return &row;
    }
    return nullptr;
}

// The text names one fixed case because the only "-" cells in s_rates are those of kind 1, C3EP,
// in 2008. A "-" added to another row would raise this same text.
[[noreturn]] void raiseNotGiven(int year)
{
    throw EQdException(
        QStringLiteral("Няма данни за осигурителните вноски за ДОО (3 кат.) при програми за заетост за %1 г.")
            .arg(year));
}

// The check happens when a cell is read, so a missing share raises only if that side is really
// asked for.
qint32 share(qint32 cell, int year)
{
    if (cell == NotGiven)
        raiseNotGiven(year);
    return cell;
}

} // namespace

TRate ContributionRate(TRateCode Code, int Year, int Month, const QString &FirmaNKID2008)
{
    if (Year < 2001 || Year > 2011)
        return {};
    const bool employer = (Code & RateCode::Employer) != 0;
    const bool employee = (Code & RateCode::Employee) != 0;
    const bool before1960 = (Code & RateCode::BornBefore1960) != 0;
    // The clamp keeps the key inside the table's spans: month 13 of 2007 would give 200713, which
    // no row covers, but becomes 200712. Month 0 becomes 1 in the same way.
    const int yearMonth = Year * 100 + std::clamp(Month, 1, 12);

    qint32 sum = 0; // thousandths of a percent
    if (RateCode::kindOf(Code) == LabourAccidentKind) {
        // The fund is paid by the employer alone, so a code with just the employee bit gives 0.
        if (employer) {
            QString activity;
            // Up to 2008 this call leaves activity empty, so the firm's code plays no part in the
            // rate of those years.
            GetFirmaNKIDOfYear(Year, activity, FirmaNKID2008);
            sum = TzpbRateThousandths(Year, activity);
        }
        return TRate::fromThousandthsOfPercent(sum);
    }

    const Selection selection = select(Code, Year);
    const RateRow *row = selection.kind ? findRow(selection, yearMonth) : nullptr;
    // A missing row means a rate of 0, unlike a row with "-" cells, which raises.
    if (!row)
        return {};
    // With both side bits set the shares add up: kind 7 in 2010 gives 4800 + 3200 = 8000, that is
    // 8 %.
    if (employer)
        sum += share(before1960 ? row->employerBefore1960 : row->employerAfter1959, Year);
    if (employee) {
        // The test uses the kind in the code itself, not the selected one, so kind 19 keeps its
        // employee share although it reads the rows of kind 1. When the share is dropped its cell
        // is not read, and so cannot raise.
        const bool noEmployeeShare = RateCode::kindOf(Code) == 1 && (Code & RateCode::Category3)
                                     && (Code & RateCode::NoEmployeeShare);
        if (!noEmployeeShare)
            sum += share(before1960 ? row->employeeBefore1960 : row->employeeAfter1959, Year);
    }
    return TRate::fromThousandthsOfPercent(sum);
}

void GetFirmaNKIDOfYear(int Year, QString &Code, const QString &FirmaNKID2008)
{
    // The year 2008 itself still leaves Code as the caller passed it.
    if (Year > 2008)
        Code = FirmaNKID2008;
}

// Bits are only added to the line's code, never cleared, so whatever Line.Code already carries
// also counts. A line for both sides takes two calls, one per side: with kind 7 in 2010 and no
// side bits in the code, they give 4.8 % and 3.2 %.
TRate ParagraphRateOf(const ParagraphRateFields &Line, int Year, bool EmployeeSide, int Month,
                      const QString &FirmaNKID2008)
{
    if (Line.Code == 0)
        return {};
    TRateCode code = Line.Code;
    // The value 2 (either) adds no bit, so such a line uses the columns for those born after 1959,
    // just as 0 does.
    if (Line.Old == 1)
        code |= RateCode::BornBefore1960;
    if (EmployeeSide) {
        if (Line.Sluz != 1 && Line.Sluz != 2)
            return {};
        code |= RateCode::Employee;
    } else {
        if (Line.Sluz != 0 && Line.Sluz != 2)
            return {};
        code |= RateCode::Employer;
    }
    // A line may cover several categories, and then the order of the tests in select() decides.
    // With Cat1 and Cat3 both set, kind 1 takes the category 3 rows, while kind 5 takes its
    // category 1 row.
    if (Line.Cat1 != 0)
        code |= RateCode::Category1;
    if (Line.Cat2 != 0)
        code |= RateCode::Category2;
    if (Line.Cat3 != 0)
        code |= RateCode::Category3;
    return ContributionRate(code, Year, Month, FirmaNKID2008);
}
