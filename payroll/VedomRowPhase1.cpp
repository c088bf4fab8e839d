// The first phase of the computation of a payroll row: inputs, checks and days.

#include "VedomRowPhase1.h"

#include <array>

#include <QVariant>

#include "ContributionRates.h"
#include "DataSet.h"
#include "DataSetRoutines.h"
#include "EQdException.h"
#include "IdentifierChecks.h"
#include "InsurableThresholds.h"
#include "MessageSink.h"
#include "ObezGroup.h"
#include "PayrollRowFields.h"
#include "QdDates.h"
#include "QdMessages.h"
#include "QdNumbers.h"
#include "TBrDniPole.h"
#include "TDolmOperator.h"
#include "TObezEnumerator.h"
#include "TUv62Info.h"
#include "TVedomRowState.h"
#include "Uv62Reader.h"

namespace {

// A line break of the row computation's messages: LF, then CR.
const QString s_lineBreak = QStringLiteral("\n\r");

// The benefit groups whose totals the computation reads.
constexpr ObezGroup s_groupBenefits = ObezGroups::WithoutVedomFields;
constexpr ObezGroup s_groupDeductions = ObezGroups::Deductions;
constexpr ObezGroup s_groupAccident = 12;    // the labour-accident kind
constexpr ObezGroup s_groupOccDisease = 13; // the occupational-disease kind
constexpr ObezGroup s_groupPersonalDeductions = ObezGroups::PersonalDeductions;

// The contribution kinds of the five rates.
constexpr TRateCode s_kindDOO = 1;
// Takes the place of s_kindDOO when Obez_ch222 is not 0.
constexpr TRateCode s_kindDOO222 = 19;
constexpr TRateCode s_kindDZPO = 6;
constexpr TRateCode s_kindZOV = 7;
constexpr TRateCode s_kindPKB = 10;
constexpr TRateCode s_kindSocRazh = 23;

int dayField(const DataSet &Row, const QString &Name)
{
    return RowInteger(Row, Name);
}

// Does not open the row for editing itself; the callers, or the phase before calling them, have
// done row.edit().
void setDayField(DataSet &Row, const QString &Name, int Days)
{
    Row.fieldByName(Name).setAsInteger(Days);
}

// The employee's rate code of the row (without a contribution kind).
TRateCode rowRateCode(const DataSet &Row, const QDate &BirthDate, const TCatInfo &Cat)
{
    // The code is a set of flags joined by or; takeRates later adds a contribution kind to it.
    TRateCode code = RateCode::Employee;
    // A foreigner without a birth date counts as born before 1960.
    if (!BirthDate.isValid() || BirthDate < QDate(1960, 1, 1))
        code |= RateCode::BornBefore1960;
    if (Cat.Flags & TCatInfo::CivilServant)
        code |= RateCode::NoEmployeeShare;
    if (Cat.Flags & TCatInfo::EmploymentProgramme)
        code |= RateCode::EmploymentProgramme;
    if (RowFlag(Row, QStringLiteral("Chlen114")))
        code |= RateCode::Art114;
    // Any category other than 3 or 2, 0 included, is rated as category 1.
    if (Cat.CatTrud == 3)
        code |= RateCode::Category3;
    else if (Cat.CatTrud == 2)
        code |= RateCode::Category2;
    else
        code |= RateCode::Category1;
    return code;
}

// The start and end of employment inside the month from the contract's notification.
void takeNotification(TDolmOperator &Op, TVedomRowState &S)
{
    DataSet &row = *S.Row;
    const int uv62 = RowInteger(row, QStringLiteral("Uv62"));
    // Dates entered by hand win over the notification, and a row without a notification number
    // keeps what it has.
    if (uv62 <= 0 || RowFlag(row, QStringLiteral("IsCustomBegDate")))
        return;
    TUv62Info info;
    ReadUv62Info(Op.Db(), uv62, info);
    row.edit();
    bool changed = false;
    DataField &ime = row.fieldByName(QStringLiteral("Ime"));
    // Name, EGN and the LN4 mark are filled only where the row has none; entered values are not
    // overwritten.
    if (ime.isNull())
        SetFieldIfChanged(ime, QStringList{info.FirstName, info.SurName, info.Family}.join(QLatin1Char(' ')),
                          changed);
    DataField &egn = row.fieldByName(QStringLiteral("EGN"));
    if (egn.isNull())
        SetFieldIfChanged(egn, info.EGN, changed);
    else if (egn.asString() != info.EGN)
        return; // another person's notification
    DataField &isLn4 = row.fieldByName(QStringLiteral("LN4_IsLN4"));
    if (isLn4.isNull())
        SetFieldIfChanged(isLn4, info.IsLn4, changed);
    // Employment begins the day after DogDate: 31 March gives 1 April, which is a BegDate for the
    // April row.
    const QDate begin = info.DogDate.isValid() ? info.DogDate.addDays(1) : QDate();
    // A begin outside the row's month stores null, which also removes a date left from an earlier
    // computation.
    SetFieldIfChanged(row.fieldByName(QStringLiteral("BegDate")),
                      IsInMonth(S.Year, S.Month, begin) ? QVariant(begin) : QVariant(), changed);
    // The last day is the one before DateEnd: 1 May gives 30 April, so the April row gets the
    // EndDate and the May row gets null.
    const QDate end = info.DateEnd.isValid() ? info.DateEnd.addDays(-1) : QDate();
    SetFieldIfChanged(row.fieldByName(QStringLiteral("EndDate")),
                      IsInMonth(S.Year, S.Month, end) ? QVariant(end) : QVariant(), changed);
}

// The person's minimum insurable income, corrected to the threshold of the year's
// tables where the thresholds apply to the firm.
void correctThreshold(TDolmOperator &Op, TVedomRowState &S)
{
    DataSet &row = *S.Row;
    TFirmaInfo firma;
    Op.GetFirmaInfo(firma);
    const TThresholdFirm firm = ThresholdFirmOf(firma);
    if (!MinThresholdsApply(S.Year, ActivityRowOf(S.Year, 0, firm, {}), firm))
        return;
    const double threshold = MinOsigDohodByNKID(S.Year, RowInteger(row, QStringLiteral("Osi_renKvaGr")),
                                                RowText(row, QStringLiteral("Osi_renIkonD")));
    const double current = Op.RowValue(QStringLiteral("MinOblDohod"));
    // A threshold of 0 leaves the entered amount alone, and an equal amount needs neither warning
    // nor edit.
    if (threshold == 0 || current == threshold)
        return;
    // Silent suppresses only the message; the amount is corrected either way.
    if (!S.Silent)
        ShowWarning(QStringLiteral("Прагът на ") + RowText(row, QStringLiteral("Ime"))
                    + QStringLiteral(" трябва да е ") + FloatToGeneralText(threshold)
                    + QStringLiteral(", а не ") + FloatToGeneralText(current));
    row.edit();
    Op.SetRowField(QStringLiteral("MinOblDohod"), threshold);
}

// The five rates; an art. 222 month takes its own pension rate and no health rate,
// clears the days worked and marks the position.
void takeRates(TDolmOperator &Op, TVedomRowState &S)
{
    DataSet &row = *S.Row;
    const QString nkid = Op.GetFirmaNKID2008(S.Year);
    // The kind is added to S.Code, so S.Code must be complete before this runs.
    auto rate = [&](TRateCode kind) {
        return ContributionRate(S.Code + kind, S.Year, S.Month, nkid).toSingle();
    };
    if (Op.RowValue(QStringLiteral("Obez_ch222")) != 0) {
        S.RateDOO = rate(s_kindDOO222);
        // The third phase multiplies the health income by this rate, so 0 makes the employee's
        // health contribution 0.
        S.RateZOV = 0;
        row.edit();
        row.fieldByName(QStringLiteral("dlujnost")).setAsString(QStringLiteral("!!! ОБЕЗЩ. ПО ЧЛ.222,АЛ.1"));
        // Cleared here, before the sick days, the day balance and the unpaid leave read the
        // column.
        setDayField(row, QStringLiteral("OtrDni"), 0);
    } else {
        S.RateDOO = rate(s_kindDOO);
        S.RateZOV = rate(s_kindZOV);
    }
    S.RatePKB = rate(s_kindPKB);
    S.RateDZPO = rate(s_kindDZPO);
    S.RateSocRazh = rate(s_kindSocRazh);
}

// Fills five totals of S in one call to the enumerator. The EGN is read from the row here, after
// takeNotification may have filled it. The day balance, the unpaid leave and the later phases work
// from these totals.
void takeBenefitTotals(TDolmOperator &Op, TVedomRowState &S)
{
    DataSet &row = *S.Row;
    const int id = RowInteger(row, QStringLiteral("ID"));
    const QString egn = RowText(row, QStringLiteral("EGN"));
    const QDate month = RowMonth(row);
    TObezEnumerator enumerator(Op.Db(), Op);
    enumerator.SetVedomDataset(&row);
    enumerator.SetVidCache(Op.RunVidCache());
    enumerator.CalcTotalsOfGroups(id, egn, month,
                                  {{s_groupBenefits, &S.Benefits},
                                   {s_groupDeductions, &S.Deductions},
                                   {s_groupPersonalDeductions, &S.PersonalDeductions},
                                   {s_groupAccident, &S.Accident},
                                   {s_groupOccDisease, &S.OccDisease}});
}

// The sick days of the month from the person's certificates; a full month entered
// as worked loses them.
void takeSickDays(TDolmOperator &Op, TVedomRowState &S)
{
    DataSet &row = *S.Row;
    // With compensation days in the row the sick-day columns and the days worked stay as they are.
    if (dayField(row, QStringLiteral("DniObez_ch222")) != 0)
        return;
    std::array<int, 3> groups{};
    int fundDays = 0;
    Op.CountEmployerSickDays(row, groups, fundDays);
    row.edit();
    setDayField(row, QStringLiteral("BolnRL_1"), groups[0]);
    setDayField(row, QStringLiteral("BolnRL_2"), groups[1]);
    setDayField(row, QStringLiteral("BolnRL_3"), groups[2]);
    const int employerDays = groups[0] + groups[1] + groups[2];
    // When the certificates give no days, BolnDniRL and BolnDni keep their entered values,
    // although the three group columns above are set to 0.
    if (employerDays + fundDays > 0) {
        setDayField(row, QStringLiteral("BolnDniRL"), employerDays);
        setDayField(row, QStringLiteral("BolnDni"), fundDays);
    }
    const int worked = dayField(row, QStringLiteral("OtrDni"));
    // Days worked equal to the whole month are taken as not yet reduced: with 22 working days, 3
    // employer days and 2 fund days, 22 becomes 17. On the next run 17 differs from 22, so the
    // sick days are not taken off twice. The columns are read back rather than the counts, so sick
    // days entered by hand are subtracted too.
    if (worked == S.WorkDays)
        setDayField(row, QStringLiteral("OtrDni"),
                    worked - dayField(row, QStringLiteral("BolnDniRL")) - dayField(row, QStringLiteral("BolnDni")));
}

// The days of the benefit records that stand beside the row's day columns.
int benefitDays(const TVedomRowState &S)
{
    // Used by both checkDayBalance and computeUnpaidLeave, so the check and the remainder count
    // the same benefit days.
    return S.Benefits.Total.BrDni + S.Accident.Total.BrDniRL + S.OccDisease.Total.BrDniRL;
}

// Refuses a row whose counted days exceed its working days by more than its
// small-child leave days.
void checkDayBalance(const TVedomRowState &S)
{
    const DataSet &row = *S.Row;
    int sum = benefitDays(S);
    // BrDniPoleTable decides which columns count; entries without a column name are passed over.
    for (const TBrDniPole &pole : BrDniPoleTable)
        if (pole.InDaySum && !pole.FieldName.isEmpty())
            sum += dayField(row, pole.FieldName.toString());
    // The leave has to cover the whole excess: with 25 days counted against 22 the excess is 3, so
    // a BrDniDete of 3 passes and 2 raises the exception.
    if (sum > S.WorkDays && dayField(row, QStringLiteral("BrDniDete")) < sum - S.WorkDays)
        throw EQdException(QStringLiteral("Сборът на отработените дни, болничните, дните в платена отпуска и др.")
                           + s_lineBreak + QStringLiteral("е по-голям от работните дни в месеца за ")
                           + RowText(row, QStringLiteral("Ime")) + QStringLiteral(".") + s_lineBreak + s_lineBreak
                           + QStringLiteral("Сборът им може да е най-много %1, а е попълнен %2")
                                 .arg(S.WorkDays)
                                 .arg(sum));
}

// A department that no longer exists is cleared.
void checkDepartment(TVedomRowState &S)
{
    DataSet &row = *S.Row;
    DataField &otdel = row.fieldByName(QStringLiteral("Otdel"));
    // Null becomes 0, so the column holds a number after this step.
    if (otdel.isNull()) {
        otdel.setAsInteger(0);
        return;
    }
    const int id = otdel.asInteger();
    // Only positive numbers are looked up; 0 stands for no department and is left as it is.
    if (id > 0 && !S.Departments().locate({QStringLiteral("ID")}, {id}))
        otdel.setAsInteger(0);
}

// Unpaid leave: the rest of the working days.
void computeUnpaidLeave(TVedomRowState &S)
{
    DataSet &row = *S.Row;
    // BrDniNepl is left out because it is the result; counting its old value would change the
    // outcome on each run. BrDniNeplBezStaj is in the list, so days that applyYearlyUnpaidLimit
    // moved there earlier are not counted as unpaid leave again.
    static const char *const s_absences[] = {
        "OtrDni",        "BolnDni",     "BolnDniRL", "PlatOtp_DniV",  "BrDniDete",
        "Mai4_DniV",     "Mai4_DniVRL", "Dni_Ba6t",  "DniObez_ch222", "Nepl_Ch167a",
        "BrDniNeplSluz", "BrDniNeplBezStaj", "BrDniNeplBezZov"};
    // With 22 working days, 15 worked and 5 of paid leave, 2 remain as unpaid leave.
    int rest = S.WorkDays - benefitDays(S);
    for (const char *name : s_absences)
        rest -= dayField(row, QString::fromLatin1(name));
    // The rest falls below 0 when small-child leave has let an excess through the day balance; it
    // is stored as 0 then.
    setDayField(row, QStringLiteral("BrDniNepl"), rest < 0 ? 0 : rest);
}

// Unpaid leave beyond 30 days a year does not count as insured service; days move
// back when the year's total has fallen below 30.
void applyYearlyUnpaidLimit(TDolmOperator &Op, TVedomRowState &S)
{
    // Works on the BrDniNepl that computeUnpaidLeave has just stored, so it must run after it.
    // Example: a count of 28 from Op and 5 unpaid days make 33, so 3 days move to BrDniNeplBezStaj
    // and 2 stay. If the month is computed again with the same count, computeUnpaidLeave leaves 2,
    // the sum is 30 and neither loop moves anything.
    DataSet &row = *S.Row;
    const QString nepl = QStringLiteral("BrDniNepl");
    const QString neplSluz = QStringLiteral("BrDniNeplSluz");
    const QString neplCh167a = QStringLiteral("Nepl_Ch167a");
    const QString bezStaj = QStringLiteral("BrDniNeplBezStaj");
    int n = Op.NeplDaysThisYear(S.Year, S.Month, RowInteger(row, QStringLiteral("ID")),
                                RowText(row, QStringLiteral("EGN")));
    if (dayField(row, nepl) > 0 || dayField(row, neplSluz) > 0) {
        n += dayField(row, nepl) + dayField(row, neplSluz);
        // The cap limits the loop below to at most S.WorkDays rounds, since each round lowers n by
        // one until it reaches 30.
        if (n > S.WorkDays + 30)
            n = S.WorkDays + 30;
    }
    while (n > 30) {
        setDayField(row, bezStaj, dayField(row, bezStaj) + 1);
        // Each round takes one day from the first of these columns that still has any, so
        // BrDniNepl is used up before the other two.
        for (const QString &from : {nepl, neplSluz, neplCh167a}) {
            const int days = dayField(row, from);
            if (days > 0) {
                setDayField(row, from, days - 1);
                break;
            }
        }
        --n;
    }
    // Runs only when the total is under 30, so never after the loop above has moved days. With n
    // at 27 and 5 days in BrDniNeplBezStaj, 3 go back and 2 stay. They return to BrDniNepl,
    // whichever column they were taken from.
    while (dayField(row, bezStaj) > 0 && n < 30) {
        setDayField(row, bezStaj, dayField(row, bezStaj) - 1);
        setDayField(row, nepl, dayField(row, nepl) + 1);
        ++n;
    }
}

} // namespace

// The steps build on each other through S and the row. The category and birth date give S.Code,
// which the rates need; the benefit totals and sick days must be in place before the balance and
// the unpaid leave; the yearly limit then redistributes the unpaid days, and the insured service
// is what remains. A step that is moved forward would read columns still holding values of an
// earlier computation.
void CalcVedomRowPhase1(TDolmOperator &Op, TVedomRowState &S)
{
    DataSet &row = *S.Row;

    // A manual wage without days worked is dropped.
    if (Op.RowValue(QStringLiteral("CustOsnZap")) != 0 && dayField(row, QStringLiteral("OtrDni")) == 0) {
        // The message is for interactive runs; the amount is set to 0 in silent runs as well.
        if (!S.Silent)
            MessageDlg(QStringLiteral("Задали сте ръчно пресметната основна заплата и 0 отработени дни") + s_lineBreak
                           + QStringLiteral("това означава, че служителят получава заплата без да е работил.")
                           + s_lineBreak + s_lineBreak
                           + QStringLiteral("Програмата ще зададе автоматично 0 в полето за ръчно пресметната осн.зап."),
                       TMsgDlgType::mtWarning, {TMsgDlgBtn::mbOK});
        row.edit();
        Op.SetRowField(QStringLiteral("CustOsnZap"), 0);
    }

    // A second contract allows at most 4 hours a day.
    if (!S.Silent && RowFlag(row, QStringLiteral("VtoriDog")) && RowInteger(row, QStringLiteral("Chasa")) > 4)
        MessageDlg(QStringLiteral("Не е позволено да се работи повече от 4 часа на ден на втори или допълнителен трудов договор"),
                   TMsgDlgType::mtWarning, {TMsgDlgBtn::mbOK});
    row.edit();

    const QDate month = RowMonth(row);
    S.Year = static_cast<quint16>(month.year());
    S.Month = static_cast<quint16>(month.month());
    S.BirthDate = Op.GetBirthDate(row);
    Op.GetMesecInfo(S.Year, S.Month, S.M);
    Op.GetCatInfo(RowInteger(row, QStringLiteral("vid")), S.Cat);
    // Needs the birth date and category read just above, and comes before takeRates, which builds
    // all its rates on it.
    S.Code = rowRateCode(row, S.BirthDate, S.Cat);

    takeNotification(Op, S);

    // Warns without changing the wage. A wage equal to S.M.MRZ passes, and a manual basic wage
    // skips the comparison.
    if (!S.Silent && Op.RowValue(QStringLiteral("CustOsnZap")) == 0
        && Currency::fromReal(Op.RowValue(QStringLiteral("Vuznagr"))) < S.M.MRZ)
        ShowWarning(QStringLiteral("Заплатата на ") + RowText(row, QStringLiteral("Ime"))
                    + QStringLiteral(" е по-малка от минималната работна заплата за месеца"));

    Op.ClearAbsentObez(row);
    if (S.Cat.Flags & TCatInfo::ManagementContract) {
        row.edit();
        row.fieldByName(QStringLiteral("Falit_VnasqLi")).setAsBoolean(false);
    }

    correctThreshold(Op, S);
    takeRates(Op, S);
    Op.UpdateDosieAddress(row);
    takeBenefitTotals(Op, S);

    // Set before takeSickDays, which compares the days worked with it to recognise a full month.
    S.WorkDays = Op.WorkDaysOfRow(S.Year, S.Month, row);
    takeSickDays(Op, S);

    const bool art114 = RowFlag(row, QStringLiteral("Chlen114"));
    if (art114) {
        // Under Chlen114 the working days shrink to the days worked plus paid leave: 8 and 2 in a
        // month of 22 give 10. The unpaid leave below is computed from the reduced number, so the
        // other 12 days do not become unpaid leave. The balance check is not made for such a row.
        const int paid = dayField(row, QStringLiteral("OtrDni")) + dayField(row, QStringLiteral("PlatOtp_DniV"));
        if (paid < S.WorkDays)
            S.WorkDays = paid;
    } else {
        checkDayBalance(S);
    }

    // The department and leave steps below write to the row without opening it themselves.
    row.edit();
    row.fieldByName(QStringLiteral("Modified")).setAsBoolean(true);
    checkDepartment(S);

    // This order is required: the remainder is computed first, then the yearly limit moves part of
    // it.
    computeUnpaidLeave(S);
    applyYearlyUnpaidLimit(Op, S);

    // Read after the yearly limit, which may have changed BrDniNeplBezStaj: 22 working days with 3
    // moved there give 19 days of service.
    const int staz = S.WorkDays - dayField(row, QStringLiteral("BrDniNeplBezZov"))
                     - dayField(row, QStringLiteral("BrDniNeplBezStaj"));
    Op.SetRowField(QStringLiteral("BrDniStaz"), staz < 0 ? 0 : staz);

    const QString egn = RowText(row, QStringLiteral("EGN"));
    // Only a warning, so a doubtful EGN does not stop the computation; rows marked LN4_IsLN4 are
    // not checked as an EGN.
    if (!S.Silent && !RowFlag(row, QStringLiteral("LN4_IsLN4")) && !IsValidEGN(egn))
        ShowWarning(QStringLiteral("ЕГН ") + egn + QStringLiteral(" най-вероятно е грешно"));
}
