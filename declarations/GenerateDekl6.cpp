/*
 * Builds the working record of the declaration, either for a firm's month or for an owner's year.
 * Both paths have the obligations calculated into dolmSobst, sum that table by fund group and copy
 * the sums into a block of the record. The table is the only link between calculating and summing,
 * so each build must be read before the next one for the same month. Each path runs in one
 * transaction that ends with storing the record.
 */
#include "GenerateDekl6.h"

#include <QDate>
#include <QSqlQuery>

#include "Dekl6File.h"
#include "Dekl6Record.h"
#include "FirmNames.h"
#include "FolderDb.h"
#include "IzravnDeduction.h"
#include "MonthKey.h"
#include "TDolmOperator.h"
#include "TSobstTotals.h"
#include "Transaction.h"

namespace {

constexpr int KindPaid = 3;
constexpr int KindWithoutEmployment = 4;

// The totals returned by CalcSobst are dropped; callers take the result from dolmSobst through
// ReadDekl6Sums.
void BuildObligations(TDolmOperator &Operator, int Year, int Month, quint8 parts, quint8 rows,
                      const QString &egn = QString())
{
    TSobstScope scope;
    scope.parts = parts;
    scope.rows = rows;
    scope.egn = egn;
    TSobstTotals totals{};
    Operator.CalcSobst(Year, Month, scope, totals);
}

// Group g + 1 goes to item 10 + g. The count must not exceed the 7 groups; amounts beyond it stay
// 0, and so does item 17.
TDekl6Block MonthBlock(int Year, int Month, int Kind, const TDekl6Sums &sums, int groups)
{
    TDekl6Block block;
    block.Month = Month;
    block.Year = Year;
    block.Correction = 0;
    block.Kind = Kind;
    for (int g = 0; g < groups; ++g)
        block.Amounts[g] = sums.Groups[g].toStorage();
    return block;
}

// Looks only at the amounts, since MonthBlock fills in the month, year and kind even when there is
// nothing to pay.
bool HoldsNothing(const TDekl6Block &block)
{
    for (double amount : block.Amounts)
        if (amount != 0)
            return false;
    return true;
}

QString InsurerName(const FolderDb &db)
{
    const QString name = FirmNameOrFolder(db.database(), db.folder()).trimmed();
    const QString town = ReadFirmConfigText(db.database(), FirmTownConfigId).trimmed();
    if (town.isEmpty())
        return name + QLatin1Char(' ');
    return name + QStringLiteral(" - ") + town;
}

} // namespace

// Tests each group separately, so 5 in one and -5 in another still count as something.
bool TDekl6Sums::AnyNonZero() const
{
    for (const Currency &sum : Groups)
        if (!sum.isZero())
            return true;
    return false;
}

TDekl6Sums &TDekl6Sums::operator+=(const TDekl6Sums &other)
{
    for (size_t g = 0; g < Groups.size(); ++g)
        Groups[g] += other.Groups[g];
    return *this;
}

TDekl6Sums ReadDekl6Sums(const FolderDb &db, int Year, int Month)
{
    TDekl6Sums sums;
    QSqlQuery lines = db.exec(QStringLiteral("select fond_group, Suma from dolmSobst where Godina_Mesec=?"),
                              {MonthKey(Year, Month)});
    // Several lines of one group add up. A group outside 1 to 7 is skipped, which also keeps the
    // index within the array.
    while (lines.next()) {
        const int group = lines.value(0).toInt();
        if (group >= 1 && group <= 7)
            sums.Groups[group - 1] += Currency::fromStorage(lines.value(1).toDouble());
    }
    return sums;
}

QString Dekl6OwnerNamePlaceholder()
{
    return QStringLiteral("(Попълнете трите имена на самоосигуряващия се)");
}

void GenerateDekl6(TDolmOperator &Operator, int Year, int Month, bool Force)
{
    Q_UNUSED(Force);
    const FolderDb &db = Operator.Db();
    const TIzravnDeduction deduction = RunInTransaction(db, [&] {
        TDekl6Record record;
        record.GodinaMesec = QDate(Year, Month, 1);
        const QString bulstat = Operator.GetFirmaBulstat();
        // A code of 11 characters loses its last one; any other length is kept whole.
        record.F1 = bulstat.size() == 11 ? bulstat.left(10) : bulstat;
        record.F2 = InsurerName(db);

        BuildObligations(Operator, Year, Month, SobstParts::PayrollRows, SobstRows::Others);
        const TDekl6Sums payroll = ReadDekl6Sums(db, Year, Month);
        // Only groups 1 to 6 are copied. The tax, group 7, is set below, after the deduction has
        // been taken from it.
        record.Blocks[0] = MonthBlock(Year, Month, KindPaid, payroll, 6);
        const TIzravnDeduction taken = ComputeIzravnPrisp(db, Year, Month, payroll.Groups[6].toStorage());
        RecordIzravnPrisp(db, Year, Month, false, taken);
        record.Blocks[0].Amounts[6] = taken.Tax;

        // Must follow the payroll read: the sums are selected by month alone and could not tell
        // the two builds apart.
        BuildObligations(Operator, Year, Month, SobstParts::CivilContracts, SobstRows::Others);
        const TDekl6Sums contracts = ReadDekl6Sums(db, Year, Month);
        if (contracts.AnyNonZero())
            record.Blocks[1] = MonthBlock(Year, Month, KindWithoutEmployment, contracts, 5);

        // The items 10 to 17 of the payroll block all 0: the contracts take block 1.
        if (HoldsNothing(record.Blocks[0])) {
            // Block 2 is cleared after the move, or the contracts would be declared twice. If
            // there were none either, both blocks end up empty.
            record.Blocks[0] = record.Blocks[1];
            record.Blocks[1] = TDekl6Block();
        }
        StoreDekl6Record(db, record);
        return taken;
    });
    // Outside the transaction, so no lock waits on the message and a failed run shows none.
    if (deduction.Records && deduction.Deducted != 0)
        ShowIzravnDeducted(deduction.Deducted);
}

void GenerateDekl6Samoosig(TDolmOperator &Operator, int Year, const QString &EGN)
{
    const FolderDb &db = Operator.Db();
    RunInTransaction(db, [&] {
        QSqlQuery rows = db.exec(QStringLiteral("select distinct Godina_mesec, EGN from dolmVedom where vid=1 "
                                                "and EGN=? and Godina_mesec>=? and Godina_mesec<=? "
                                                "order by Godina_mesec"),
                                 {EGN, MonthKey(Year, 1), MonthKey(Year, 12)});
        TDekl6Sums year;
        QString egn;
        QList<int> built;
        while (rows.next()) {
            // "2005-03-01" gives 3; an unreadable date gives 0 and is skipped. Months already
            // listed are skipped too, as a second build would double their sums.
            const int month = QDate::fromString(rows.value(0).toString().left(10), Qt::ISODate).month();
            egn = rows.value(1).toString();
            if (month < 1 || built.contains(month))
                continue;
            built << month;
        }
        for (int month : built) {
            BuildObligations(Operator, Year, month, SobstParts::PayrollRows, SobstRows::Owners, EGN);
            year += ReadDekl6Sums(db, Year, month);
        }
        TDekl6Record record;
        record.GodinaMesec = QDate(Year, 12, 2);
        record.F1 = egn;
        record.F2 = Dekl6OwnerNamePlaceholder();
        // All 7 groups are copied, tax included, because no deduction is computed on this path.
        record.Blocks[0] = MonthBlock(Year, Dekl6AnnualMonth, KindPaid, year, 7);
        StoreDekl6Record(db, record);
    });
}
