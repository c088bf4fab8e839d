/*
 * Sets a refund from the previous year's tax settlement against the tax of the current month.
 * ComputeIzravnPrisp only reads and calculates, RecordIzravnPrisp tells the user and writes the
 * month's share, and DeductIzravnPrisp runs them in that order and returns the tax left to pay.
 */
#include "IzravnDeduction.h"

#include <cmath>

#include <QSqlQuery>
#include <QString>
#include <QVariant>

#include "EQdException.h"
#include "FolderDb.h"
#include "QdMessages.h"
#include "QdNumbers.h"

namespace {

QString monthColumn(int Month)
{
    // The name becomes part of the SQL text, since a column cannot be bound as a parameter. The
    // check limits it to PM1 to PM12.
    if (Month < 1 || Month > 12)
        throw EQdException(QStringLiteral("Невалиден месец: %1").arg(Month));
    return QStringLiteral("PM%1").arg(Month);
}

} // namespace

TIzravnDeduction ComputeIzravnPrisp(const FolderDb &Db, int Year, int Month, double Tax)
{
    TIzravnDeduction result;
    if (Tax < 0)
        return result;
    // Called only for its exception, so a bad month fails before the query.
    monthColumn(Month);

    QSqlQuery row = Db.exec(QStringLiteral("select ZaPrispadane, PM1, PM2, PM3, PM4, PM5, PM6, PM7, PM8, "
                                           "PM9, PM10, PM11, PM12 from dolmIzrPrisp where Godina=?"),
                            {Year - 1});
    result.Records = true;
    if (!row.next() || row.value(0).toDouble() >= 0) {
        result.Tax = Tax;
        return result;
    }
    // What is still to deduct (negative): the refund less what the earlier months took.
    double remaining = row.value(0).toDouble();
    // Column 0 is the refund, so index m is PMm. Stopping before Month keeps an amount recorded
    // earlier for this month out of its own recalculation.
    for (int m = 1; m < Month; ++m)
        remaining += row.value(m).toDouble();
    // With a refund of -100 and 30 already taken, remaining is -70. A tax of 50 gives -20, so all
    // 50 is deducted; a tax of 90 gives 20, so 70 is deducted and 20 stays due.
    const double left = Tax + remaining;
    if (left < 0) {
        result.Deducted = Tax;
        result.Tax = 0;
    } else if (std::fabs(Tax - left) < 0.01) {
        result.Tax = Tax;
    } else {
        result.Deducted = double(RoundToDecimals(Tax - left, 2));
        result.Tax = left;
    }
    return result;
}

void ShowIzravnDeducted(double Amount)
{
    ShowInfo(QStringLiteral("Приспаднати са ") + QString::number(Amount, 'g', 15)
             + QStringLiteral(" лв. ДОД поради годишното изравняване"));
}

void RecordIzravnPrisp(const FolderDb &Db, int Year, int Month, bool Interactive,
                       const TIzravnDeduction &Deduction)
{
    if (!Deduction.Records)
        return;
    const QString column = monthColumn(Month);
    if (Interactive && Deduction.Deducted != 0)
        ShowIzravnDeducted(Deduction.Deducted);
    // The amount replaces the column's value instead of adding to it, so a repeated run for a
    // month does not count twice.
    Db.exec(QStringLiteral("update dolmIzrPrisp set %1=? where Godina=?").arg(column),
            {Deduction.Deducted, Year - 1});
}

double DeductIzravnPrisp(const FolderDb &Db, int Year, int Month, bool Interactive, double Tax)
{
    const TIzravnDeduction deduction = ComputeIzravnPrisp(Db, Year, Month, Tax);
    RecordIzravnPrisp(Db, Year, Month, Interactive, deduction);
    return deduction.Tax;
}
