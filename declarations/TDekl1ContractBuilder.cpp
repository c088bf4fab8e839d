/*
 * Turns the month's civil contracts into declaration records, one per performer, keyed by EGN. Add
 * either opens a record through newRecord or, when the EGN is known, goes back to the existing
 * one, so the first contract added supplies the identification. The running totals sit beside the
 * records in two vectors that share their index; they are summed as Currency and written into F36
 * and F78 at the end of each successful Add.
 */
#include "TDekl1ContractBuilder.h"

#include "DeclText.h"
#include "TIzpulnitel.h"

namespace {

constexpr int kContractKind = 14;

bool InMonth(const QDate &date, int Year, int Month)
{
    return date.isValid() && date.year() == Year && date.month() == Month;
}

QString TwoDigits(int value)
{
    return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0'));
}

} // namespace

double RatePercent(TRate rate)
{
    // One correctly rounded division: the double nearest to the exact percentage.
    return double(rate.thousandthsOfPercent()) / 1000.0;
}

TDekl1ContractBuilder::TDekl1ContractBuilder(TDekl1Month month) : m_month(std::move(month)) {}

double TDekl1ContractBuilder::percent(TRateCode code, bool Old) const
{
    return RatePercent(m_month.Rate(code | (Old ? RateCode::BornBefore1960 : 0)));
}

TDiskRecord TDekl1ContractBuilder::newRecord(const TDekl1ContractRow &Row, const TIzpulnitel &Performer) const
{
    TDiskRecord record;
    // The integer and number fields start at 0, so those that Add has no reason to set still hold
    // a value; fields of other kinds are not touched here.
    const std::vector<TFieldDecl> &fields = TDiskRecord::Fields();
    for (int i = 0; i < int(fields.size()); ++i) {
        if (fields[i].kind == TFieldKind::Integer)
            record.setAt(i, 0);
        else if (fields[i].kind == TFieldKind::Number)
            record.setAt(i, 0.0);
    }
    const QString prezime = Performer.Prezime.trimmed();
    record.set(QStringLiteral("Ime"), Row.IzpIme);
    record.set(QStringLiteral("F1"), m_month.Month);
    record.set(QStringLiteral("F2"), m_month.Year);
    record.set(QStringLiteral("F3"), m_month.FirmaBulstat);
    record.set(QStringLiteral("F4"), Performer.EGN);
    record.set(QStringLiteral("F5"), Performer.IsLn4 ? 2 : 0);
    record.set(QStringLiteral("F6"), CleanDeclText(Performer.Familia));
    record.set(QStringLiteral("F7"), CleanDeclText(Performer.IME.left(1) + prezime.left(1)));
    record.set(QStringLiteral("F8"), Performer.PostCode);
    record.set(QStringLiteral("F9"), CleanDeclText(Performer.Oblast));
    record.set(QStringLiteral("F10"), CleanDeclText(Performer.Naseleno));
    record.set(QStringLiteral("F11"), CleanDeclText(Performer.Adres));
    record.set(QStringLiteral("F12"), kContractKind);
    record.set(QStringLiteral("F47"), kContractKind);
    return record;
}

bool TDekl1ContractBuilder::Add(const TDekl1ContractRow &Row, const TIzpulnitel &Performer, bool Old)
{
    // Tested before the lookup, so a skipped month neither opens a record nor widens the period of
    // an existing one.
    if (!Row.VnasqDOO && !Row.VnasqZOV)
        return false;
    const int year = m_month.Year;
    const int month = m_month.Month;
    int days = m_month.MonthDays;

    const auto found = m_byEgn.find(Performer.EGN);
    std::size_t index = 0;
    if (found != m_byEgn.end()) {
        // A further contract makes the performer count as insured from day 1, and days keeps the
        // full month's count, whatever the dates of this contract.
        index = found->second;
        TDiskRecord &record = m_records[index];
        record.set(QStringLiteral("F13"), 1);
        record.set(QStringLiteral("F14"), 1);
        record.set(QStringLiteral("F15"), Row.Data.daysInMonth());
    } else {
        // Taken before the push, when size() is the position the new record will get; the three
        // vectors must grow together to stay aligned.
        index = m_records.size();
        m_byEgn.emplace(Performer.EGN, index);
        m_records.push_back(newRecord(Row, Performer));
        m_income.push_back(Currency());
        m_young.push_back(Currency());
        TDiskRecord &record = m_records[index];
        if (InMonth(Row.Data, year, month)) {
            record.set(QStringLiteral("F13"), 1);
            record.set(QStringLiteral("F14"), Row.Data.day());
            // Takes off the working days before the start: for a start on the 10th, those among
            // days 1 to 9.
            days -= CountDayBitsFirst(m_month.WorkDays, Row.Data.day() - 1);
        } else {
            record.set(QStringLiteral("F14"), 0);
        }
        if (InMonth(Row.DataKrai, year, month)) {
            record.set(QStringLiteral("F15"), Row.DataKrai.day());
            // Takes off the working days after the end: for an end on the 20th, those from the
            // 21st on.
            days -= CountDayBitsFrom(m_month.WorkDays, Row.DataKrai.day() + 1);
        }
    }

    TDiskRecord &record = m_records[index];
    using namespace RateCode;
    if (Row.VnasqDOO) {
        // With 21 working days in the month, 15 insured days give "11500" and the full 21 give
        // "02100"; the first digit tells a partial month from a full one.
        record.set(QStringLiteral("F24"), (days == m_month.MonthDays ? QStringLiteral("0") : QStringLiteral("1"))
                                              + TwoDigits(days) + QStringLiteral("00"));
        record.set(QStringLiteral("F25"), days);
        record.set(QStringLiteral("F28"), 0);
        m_income[index] += Row.OsigDohod;
        record.set(QStringLiteral("F37"), percent(Employer | 14, Old));
        record.set(QStringLiteral("F38"), percent(Employee | 14, Old));
        // Stays zero for a performer born before 1960; for the others it sums the income of the
        // contracts that owe state social insurance.
        m_young[index] = Old ? Currency() : m_young[index] + Row.OsigDohod;
        record.set(QStringLiteral("F45"), percent(Employer | 6, Old));
        record.set(QStringLiteral("F46"), percent(Employee | 6, Old));
    } else {
        record.set(QStringLiteral("F24"), QStringLiteral("     "));
    }
    if (Row.VnasqZOV) {
        // When both insurances are due the income was already added above, so 500 counts as 500
        // and not as 1000.
        if (!Row.VnasqDOO)
            m_income[index] += Row.OsigDohod;
        record.set(QStringLiteral("F52"), percent(Employer | 15, Old));
        record.set(QStringLiteral("F53"), percent(Employee | 15, Old));
    }
    record.set(QStringLiteral("F36"), m_income[index].toStorage());
    record.set(QStringLiteral("F78"), m_young[index].toStorage());
    if (Performer.IsLn4) {
        record.set(QStringLiteral("F74"), Performer.DataRazdane.day());
        record.set(QStringLiteral("F75"), Performer.DataRazdane.month());
        record.set(QStringLiteral("F76"), Performer.DataRazdane.year());
        record.set(QStringLiteral("F77"), Performer.Pol ? QStringLiteral("0") : QStringLiteral("1"));
    }
    record.set(QStringLiteral("F79"), Performer.aInv ? 1 : 0);
    record.set(QStringLiteral("F94_2"), 0);
    record.set(QStringLiteral("F95_2"), 0.0);
    record.set(QStringLiteral("F94"), 0);
    record.set(QStringLiteral("F95"), year < 2009 ? QStringLiteral("DHI2000") : QStringLiteral("NRAD12008"));
    // F47 to F50 repeat F12 to F15, so this has to follow the last change to the period fields.
    for (int n = 12; n <= 15; ++n)
        record.set(QStringLiteral("F%1").arg(n + 35), record.value(QStringLiteral("F%1").arg(n)));
    return true;
}

std::vector<TDiskRecord> TDekl1ContractBuilder::Records() const
{
    return m_records;
}
