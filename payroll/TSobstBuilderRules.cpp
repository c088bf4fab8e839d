// The rules by which a payroll row, an owner's row and a civil-contract part feed
// the lines of the month's obligations. Line numbers are those of the written lines
// (TSobstBuilderLines.cpp); the rate codes are TRateCode values.

#include "TSobstBuilder.h"

#include "DataSet.h"
#include "MonthKey.h"
#include "PayrollRowFields.h"
#include "SickGroupRecords.h"
#include "SmallLists.h"
#include "TDolmOperator.h"
#include "TObezTotals.h"

namespace {

constexpr TRateCode s_before1960 = RateCode::BornBefore1960;

Currency amount(const DataSet &Row, const char *Name)
{
    return RowAmount(Row, QString::fromLatin1(Name));
}

int days(const DataSet &Row, const char *Name)
{
    return RowInteger(Row, QString::fromLatin1(Name));
}

} // namespace

void TSobstBuilder::addEmployer(int Line, Currency Addend)
{
    TDolmOperator::AddRoundedScaled(line(Line).employer, Addend);
}

void TSobstBuilder::addEmployee(int Line, Currency Addend)
{
    TDolmOperator::AddRoundedScaled(line(Line).employee, Addend);
}

void TSobstBuilder::addShares(int Line, TRateCode Employer, TRateCode Employee, Currency Base)
{
    addEmployer(Line, Base * rate(Employer));
    addEmployee(Line, Base * rate(Employee));
}

Currency TSobstBuilder::ratedShare(TRateCode Code, Currency Base, std::int64_t Numerator, std::int64_t Denominator)
{
    if (Denominator == 0)
        return Currency();
    return Base.timesRatio(rate(Code).thousandthsOfPercent() * Numerator, TRate::Scale * Denominator);
}

void TSobstBuilder::loadSickGroupRecords()
{
    m_sickGroupRecords = std::make_unique<TSickGroupRecords>(m_op.Db(), m_first);
}

void TSobstBuilder::sickGroupTotals(const DataSet &Row, int &Days, Currency &Sums) const
{
    TObezTotals sum;
    const QString egn = RowText(Row, QStringLiteral("EGN"));
    const int id = RowInteger(Row, QStringLiteral("ID"));
    for (const int group : TSickGroupRecords::Groups) {
        TObezTotals totals;
        totals.Total = m_sickGroupRecords->Totals(id, egn, group);
        AddObezTotals(sum, totals, sum);
    }
    Days = sum.Total.BrDni;
    Sums = sum.Total.Suma + sum.Total.SumaRL;
}

// Table A: an employee row.
void TSobstBuilder::applyEmployeeRules(const DataSet &Row, const TCatInfo &Category, bool Before1960)
{
    const Currency s = amount(Row, "OblZaSocOs");
    const Currency z = amount(Row, "OblZaZOV");
    const Currency p = amount(Row, "OblZaDZPO");
    const Currency socRazhodi = amount(Row, "SocRazhodi");
    const bool managementContract = (Category.Flags & TCatInfo::ManagementContract) != 0;
    const int w = m_mesec.BrDni;

    // A1: the teachers' fund.
    if ((Category.Flags & TCatInfo::TeachersFund) != 0)
        addEmployer(44, s * rate(0x80000014));
    // A2: the income tax.
    addEmployee(managementContract && m_upTo2007 ? 37 : 35, amount(Row, "DOD"));
    if (!amount(Row, "Obez_ch222").isZero()) {
        // A3: a compensation under art. 222 (1) instead of A4 to A7.
        if (Before1960)
            addShares(2, 0xA4000013, 0x64000013, s);
        else
            addShares(6, 0x84000013, 0x44000013, s);
    } else {
        // A4: health insurance.
        if (managementContract && m_upTo2007) {
            addEmployer(33, z * rate(0x8000000F));
            addEmployee(34, z * rate(0x4000000F));
        } else {
            addEmployer(28, z * rate(0x80000007));
            addEmployee(31, z * rate(0x40000007));
        }
        // A5: the labour-accident fund.
        addEmployer(42, s * rate(0x80000010));
        // A6: the guaranteed-receivables fund, on at most the maximum insurable income
        // from December 2009.
        if (RowFlag(Row, QStringLiteral("Falit_VnasqLi"))) {
            Currency base = amount(Row, "Vsitschko") - socRazhodi;
            if (!m_oldRules && base > m_maxInsurable)
                base = m_maxInsurable;
            addEmployer(43, base * rate(0x80000011));
        }
        // A7: pension insurance.
        applyPensionRules(Row, Category, Before1960, s);
    }
    // A8: social expenses.
    if (Category.CatTrud == 3) {
        if (Before1960)
            addShares(4, 0xA4000017, 0x64000017, socRazhodi);
        else
            addShares(5, 0x84000017, 0x44000017, socRazhodi);
    } else if (Before1960) {
        addShares(4, 0xB8000017, 0x78000017, socRazhodi);
    } else {
        addShares(5, 0x98000017, 0x58000017, socRazhodi);
    }
    // A9: the professional pension fund.
    if (Category.CatTrud == 1)
        addEmployer(23, (p - socRazhodi) * rate(0x90000005));
    else if (Category.CatTrud == 2)
        addEmployer(24, (p - socRazhodi) * rate(0x88000005));
    // A10: health insurance of the uninsured family members.
    const Currency family = z + amount(Row, "Boln") + amount(Row, "BolnRL") + amount(Row, "Mai4_Boln")
                            + amount(Row, "Mai4_BolnRL") + amount(Row, "PlatOtp_Suma") + amount(Row, "MalkoDete");
    const TRate member = rate(0x40000008);
    const TRate health = rate(0xC0000007);
    addEmployee(31, (family * amount(Row, "BroiNeosig"))
                        .timesRatio(member.thousandthsOfPercent() * health.thousandthsOfPercent(),
                                    TRate::Scale * TRate::Scale));
    // A11: the sick-group benefits of the row.
    int benefitDays = 0;
    Currency benefitSums;
    sickGroupTotals(Row, benefitDays, benefitSums);
    // A12: health insurance on sick pay and maternity.
    if (m_before2007) {
        const Currency base = amount(Row, "BolnRL") + amount(Row, "Boln") + amount(Row, "Mai4_Boln")
                              + amount(Row, "Mai4_BolnRL") + amount(Row, "MalkoDete") + amount(Row, "Obez_ch54")
                              + benefitSums;
        addEmployer(30, base * rate(0x80000007));
    } else {
        const int d = days(Row, "BolnDni") + days(Row, "Mai4_DniV") + days(Row, "Dni_Ba6t")
                      + days(Row, "BrDniDete") + benefitDays;
        addEmployer(30, ratedShare(0x80000007, m_minInsurable, d, w));
    }
    // A13: the sickness and maternity fund.
    for (const char *column : {"BolnRL", "Boln", "Mai4_Boln", "Mai4_BolnRL"}) {
        if (Before1960)
            addEmployer(13, amount(Row, column) * rate(0xA000000D));
        else
            addEmployer(14, amount(Row, column) * rate(0x8000000D));
    }
    // A14: health insurance of the unpaid-leave days (up to November 2009 for every
    // row, later while the other insurable income stays below the maximum).
    if (m_oldRules || m_maxInsurable > amount(Row, "DrugiOsigDohod")) {
        const int u = days(Row, "BrDniNepl") + days(Row, "Nepl_Ch167a");
        const int v = days(Row, "BrDniNeplSluz") + days(Row, "BrDniNeplBezStaj");
        if (u > 0 && w != 0)
            addEmployer(29, m_zovNepl.timesRatio(u, w));
        if (v > 0 && w != 0)
            addEmployee(29, m_zovNepl.timesRatio(v, w));
    }
    // A15: the universal pension fund.
    if (!Before1960)
        addShares(25, 0x80000006, 0x40000006, p);
    // A16: voluntary contributions.
    addEmployer(38, amount(Row, "DobrPens_OtRabot"));
    addEmployee(38, amount(Row, "DobrPens_PrediDOD") + amount(Row, "DobrPens_SledDOD"));
    addEmployer(39, amount(Row, "DobrZdrav_OtRabot"));
    addEmployee(39, amount(Row, "DobrZdrav_PrediDOD") + amount(Row, "DobrZdrav_SledDOD"));
    addEmployer(40, amount(Row, "DobrBezrab_OtRabot"));
    addEmployee(40, amount(Row, "DobrBezrab_PrediDOD") + amount(Row, "DobrBezrab_SledDOD"));
    addEmployer(41, amount(Row, "DobrZhivot_OtRabot"));
    addEmployee(41, amount(Row, "DobrZhivot_PrediDOD") + amount(Row, "DobrZhivot_SledDOD"));
}

// A7: pension insurance of an employee row by labour category.
void TSobstBuilder::applyPensionRules(const DataSet &Row, const TCatInfo &Category, bool Before1960, Currency Base)
{
    const bool civilServant = (Category.Flags & TCatInfo::CivilServant) != 0;
    if (Category.CatTrud == 3) {
        if (civilServant) {
            if (Before1960)
                addShares(1, 0xA4000002, 0x64000002, Base);
            else
                addShares(3, 0x84000002, 0x44000002, Base);
            return;
        }
        const bool art114 = RowFlag(Row, QStringLiteral("Chlen114"));
        const bool programme = (Category.Flags & TCatInfo::EmploymentProgramme) != 0;
        const TRateCode born = Before1960 ? s_before1960 : 0;
        TRateCode selector = 0;
        int target = Before1960 ? 1 : 3;
        if (art114) {
            selector = RateCode::Art114;
            target = Before1960 ? 9 : 10;
        } else if (programme) {
            selector = RateCode::EmploymentProgramme;
            target = Before1960 ? 7 : 8;
        }
        addShares(target, 0x84000001 | born | selector, 0x44000001 | born | selector, Base);
        return;
    }
    const TRateCode kind = civilServant ? 0x02 : 0x01;
    if (Before1960)
        addShares(11, 0xB8000000 | kind, 0x78000000 | kind, Base);
    else
        addShares(12, 0x98000000 | kind, 0x58000000 | kind, Base);
}

// Table B: an owner's row.
void TSobstBuilder::applyOwnerRules(const DataSet &Row, bool Before1960)
{
    const Currency base = Row.fieldByName(QStringLiteral("OsnZap")).isNull() ? amount(Row, "Vuznagr")
                                                                              : amount(Row, "OsnZap");
    const bool pensioner = IsPensionerOrInvalid(RowInteger(Row, QStringLiteral("Pod_Vid")));
    const int kind = RowInteger(Row, QStringLiteral("CustOsnZap"));
    const TRateCode born = Before1960 ? s_before1960 : 0;
    if (!pensioner) {
        // B1: pension insurance by the owner's insurance kind.
        switch (kind) {
        case 1:
            addShares(Before1960 ? 17 : 18, 0x80000004 | born, 0x40000004 | born, base);
            break;
        case 2:
            addShares(Before1960 ? 15 : 16, 0x80000003 | born, 0x40000003 | born, base);
            break;
        case 3:
            addShares(Before1960 ? 21 : 22, 0x80000016 | born, 0x40000016 | born, base);
            break;
        case 4:
            addShares(Before1960 ? 19 : 20, 0x80000015 | born, 0x40000015 | born, base);
            break;
        default:
            break;
        }
        // B2: the universal pension fund.
        if (!Before1960)
            addEmployer(25, base * rate(0xC0000006));
    }
    // B3: health insurance, with the uninsured family members.
    const TRate health = rate(0xC0000007);
    addEmployer(32, base * health);
    const TRate member = rate(0x80000008);
    addEmployer(32, (base * amount(Row, "BroiNeosig"))
                        .timesRatio(member.thousandthsOfPercent() * health.thousandthsOfPercent(),
                                    TRate::Scale * TRate::Scale));
    // B4: health insurance on sick pay and maternity: the amounts before 2007, later
    // the minimum insurable income for the days (into the sick-pay line up to
    // November 2009).
    if (m_before2007) {
        const Currency sick = amount(Row, "BolnRL") + amount(Row, "Boln") + amount(Row, "Mai4_Boln")
                              + amount(Row, "Mai4_BolnRL") + amount(Row, "MalkoDete");
        addEmployer(30, sick * rate(0x80000007));
    } else {
        const int d = days(Row, "BolnDni") + days(Row, "Mai4_DniV") + days(Row, "Dni_Ba6t") + days(Row, "BrDniDete");
        addEmployer(m_oldRules ? 30 : 32, ratedShare(0x80000007, m_minInsurable, d, m_mesec.BrDni));
    }
    // B5: the owner's income tax, from December 2009.
    if (!m_oldRules && RowFlag(Row, QStringLiteral("Nov")))
        addEmployee(35, amount(Row, "DOD"));
}

// Table C: a civil-contract part.
void TSobstBuilder::applyContractRules(const DataSet &Part, bool Before1960)
{
    const Currency base = amount(Part, "OsigDohod");
    const TRateCode born = Before1960 ? s_before1960 : 0;
    if (RowFlag(Part, QStringLiteral("VnasqDOO"))) {
        addShares(Before1960 ? 27 : 26, 0x8000000E + born, 0x4000000E + born, base);
        addShares(25, 0x80000006 + born, 0x40000006 + born, base);
    }
    if (RowFlag(Part, QStringLiteral("VnasqZOV"))) {
        addEmployer(33, base * rate(0x8000000F + born));
        addEmployee(34, base * rate(0x4000000F + born));
    }
    // The advance tax as stored (to 1/10,000).
    line(37).employee += amount(Part, "AvansovDanuk");
}
