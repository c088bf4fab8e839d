// The services of TDolmOperator on an employee's children: the list of children, the
// small-child test, and the maternity and child-raising days of a row from 2008.

#include "TDolmOperator.h"

#include "DataSet.h"
#include "PayrollRowFields.h"
#include "QdDates.h"
#include "StatutoryFigures.h"
#include "TRecalcLookups.h"
#include "TableCatalogue.h"

namespace {

void setZero(DataSet &row, const char *name)
{
    row.fieldByName(QString::fromLatin1(name)).setAsInteger(0);
}

void setDays(DataSet &row, const char *name, int days)
{
    row.fieldByName(QString::fromLatin1(name)).setAsInteger(days);
}

int daysOf(const DataSet &row, const char *name)
{
    return RowInteger(row, QString::fromLatin1(name));
}

// A row with benefit days under art. 222 gets no maternity or child-raising days.
bool hasCh222Benefit(const DataSet &row)
{
    return !RowAmount(row, QStringLiteral("Obez_ch222")).isZero();
}

void startEditing(DataSet &row)
{
    if (row.state() == TDataSetState::Browse)
        row.edit();
}

} // namespace

// During a run the list comes from the run's own store. Otherwise it is read here without the rows
// whose Rez4 is 1, which are family members and not children for these rules. The order of the
// primary index matters to callers, because some let the first matching child decide and others
// the last.
TDecaInfoColl TDolmOperator::LoadChildren(const QString &EGN)
{
    if (m_run)
        return m_run->Children(EGN);
    DataSet rows;
    openQuery(rows, QStringLiteral("dolmDeca"), QStringLiteral("Sluj_EGN=? and (Rez4=0 or Rez4 is null)"),
              {EGN}, PrimaryIndexFields(QStringLiteral("dolmDeca")).join(QStringLiteral(", ")));
    TDecaInfoColl children;
    for (rows.first(); !rows.eof(); rows.next())
        ReadChild(rows, children.Add());
    return children;
}

void TDolmOperator::ReadChild(const DataSet &Rows, TDecaInfoCollItem &Child)
{
    Child.Sluj_EGN = RowText(Rows, QStringLiteral("Sluj_EGN"));
    Child.V_Otpuska_Ot = RowDate(Rows, QStringLiteral("V_Otpuska_Ot"));
    Child.BirthDate = RowDate(Rows, QStringLiteral("BirthDate"));
    Child.Malko_Dete = RowFlag(Rows, QStringLiteral("Malko_Dete"));
    Child.DeteNomer = RowInteger(Rows, QStringLiteral("DeteNomer"));
    Child.ID = RowInteger(Rows, QStringLiteral("ID"));
    Child.NeplDoData = RowDate(Rows, QStringLiteral("NeplDoData"));
    Child.NeplOtData = RowDate(Rows, QStringLiteral("NeplOtData"));
    Child.V_Otpuska_Do = RowDate(Rows, QStringLiteral("V_Otpuska_Do"));
    Child.Mai4_End = RowDate(Rows, QStringLiteral("Mai4_End"));
}

// A child counts by age on the first of the month, or because its NeplOtData to NeplDoData period
// touches the month. A period from 20 May to 3 June makes both May and June count. Malko_Dete is
// not consulted.
bool TDolmOperator::HasSmallChild(int Year, int Month, const QString &EGN)
{
    const TDecaInfoColl children = LoadChildren(EGN);
    const QDate first(Year, Month, 1);
    const QDate last = LastDayOfMonth(first);
    const int years = SmallChildYears(Year);
    for (const TDecaInfoCollItem &child : children) {
        if (WholeYearsBetween(child.BirthDate, first) <= years)
            return true;
        if (child.NeplOtData <= last && child.NeplDoData >= first)
            return true;
    }
    return false;
}

// Both ends of the leave belong to it, and the first match in list order wins. The result is the
// child's DeteNomer, not its ID; -1 means nobody is on leave that day.
int TDolmOperator::ChildOnLeaveAt(const TDecaInfoColl &Children, const QDate &Date)
{
    for (const TDecaInfoCollItem &child : Children)
        if (child.V_Otpuska_Ot <= Date && Date <= child.V_Otpuska_Do)
            return child.DeteNomer;
    return -1;
}

// Has to run before CalcMalkoDeteDays, which subtracts the Mai4_DniV written here. The fields are
// cleared before the art. 222 test, so a row with that benefit ends with zeros.
void TDolmOperator::CalcMai4Days(DataSet &Row, int Year, int Month, const TDecaInfoColl &Children)
{
    startEditing(Row);
    for (const char *name : {"Mai4_DniV", "Mai4_Boln", "Mai4_DniVRL", "Mai4_BolnRL", "Mai4_Help",
                             "MalkoDete", "BrDniDete"})
        setZero(Row, name);
    if (hasCh222Benefit(Row))
        return;

    // From 2008 the maternity days come from the children, not from a record.
    deleteFirstMaternityRecord(Row, Year, Month);

    const int workDays = WorkDaysOfRow(Year, Month, Row);
    TMesecInfo info;
    GetMesecInfo(Year, Month, info);
    const QDate first(Year, Month, 1);
    int days = 0;
    // The days are replaced, not added up, from child to child: the last one whose leave touches
    // the month sets the figure. Children with an open start or end date are passed over.
    for (const TDecaInfoCollItem &child : Children) {
        const QDate from = child.V_Otpuska_Ot;
        const QDate to = child.V_Otpuska_Do;
        if (IsEmptyDate(from) || IsEmptyDate(to))
            continue;
        if (IsInMonth(Year, Month, from))
            days = CountDayBitsFrom(info.RabDniBits, from.day());
        else if (IsInMonth(Year, Month, to))
            days = CountDayBitsFirst(info.RabDniBits, to.day());
        else if (from < first && first < to)
            days = workDays;
        // The calendar count can exceed what the row itself may have, so it is held to the row's
        // own working days.
        if (days > workDays)
            days = workDays;
    }
    setDays(Row, "Mai4_DniV", days);
}

// Relies on Mai4_DniV being up to date, so CalcMai4Days goes first. The row is left in edit for
// the caller to post.
void TDolmOperator::CalcMalkoDeteDays(DataSet &Row, int Year, int Month, const TDecaInfoColl &Children)
{
    startEditing(Row);
    setZero(Row, "MalkoDete");
    setZero(Row, "BrDniDete");
    if (hasCh222Benefit(Row))
        return;

    const int workDays = WorkDaysOfRow(Year, Month, Row);
    TMesecInfo info;
    GetMesecInfo(Year, Month, info);
    const QDate first(Year, Month, 1);
    const int years = SmallChildYears(Year);
    const int maternityDays = daysOf(Row, "Mai4_DniV");
    int days = 0;
    for (const TDecaInfoCollItem &child : Children) {
        // Only flagged children already born by the first of the month and within the age limit
        // are considered. As with maternity days, the last one that passes sets the figure.
        if (!child.Malko_Dete || IsEmptyDate(child.BirthDate) || child.BirthDate > first
            || WholeYearsBetween(child.BirthDate, first) > years)
            continue;
        // Without a recorded end the leave runs to the birthday that closes the last allowed year:
        // a limit of 2 gives 24 + 12 = 36 months, the third birthday.
        const QDate leaveEnd =
            IsEmptyDate(child.Mai4_End) ? child.BirthDate.addMonths(years * 12 + 12) : child.Mai4_End;
        if (IsInMonth(Year, Month, leaveEnd))
            days = CountDayBitsFirst(info.RabDniBits, leaveEnd.day());
        else if (leaveEnd > first)
            days = workDays;
        else
            days = 0;
        // Maternity days are not paid twice: with 22 working days and 5 of maternity, 17 remain.
        days -= maternityDays;
        if (days > workDays)
            days = workDays;
    }
    const int worked = daysOf(Row, "OtrDni");
    // Worked days take precedence over child-raising days. With 22 working days, 20 counted and 5
    // worked, 22 - 20 - 5 is below zero, so the days drop to 17.
    if (workDays - days - worked < 0)
        days = workDays - worked;
    // The subtractions above can go below zero, for instance when more days were worked than the
    // row's working days.
    if (days < 0)
        days = 0;
    setDays(Row, "BrDniDete", days);
    // The monthly benefit in proportion to the month's working days, and 0 in a month that has
    // none.
    const long double benefit =
        info.BrDni == 0 ? 0.0L : days * SmallChildBenefit(Year).toReal() / info.BrDni;
    Row.fieldByName(QStringLiteral("MalkoDete")).setAsFloat(static_cast<double>(benefit));
}
