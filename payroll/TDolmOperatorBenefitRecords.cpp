// The steps of TDolmOperator's services that work on the benefit records of a
// payroll row (dolmObez).
//
// The records are read and deleted through the benefit library's records and
// enumerator. Until the engine reaches them, each step here does what needs no
// record and refuses the rest: a row that has records of the kinds a step works on
// raises EQdException instead of giving a result that leaves them out, and a row
// without such records goes on as the full step would.

#include "TDolmOperator.h"

#include <QSqlQuery>
#include <QStringList>

#include "DataSet.h"
#include "EQdException.h"
#include "MonthKey.h"
#include "PayrollRowFields.h"

namespace {

// Internal kinds of the benefit kinds (dolmObezVid.InternalVid).
constexpr int s_maternityKind = 2;
constexpr int s_sickGroupKind = 10;
constexpr int s_labourAccidentKind = 12;
constexpr int s_occupationalDiseaseKind = 13;

[[noreturn]] void recordsNotReachable(const char *service)
{
    throw EQdException(QStringLiteral("%1: обезщетенията на реда още не могат да бъдат обработени.")
                           .arg(QLatin1String(service)));
}

} // namespace

int TDolmOperator::countRecordsOfKinds(const DataSet &Row, const QDate &Month,
                                       const QVariantList &InternalKinds) const
{
    QStringList marks;
    for (qsizetype i = 0; i < InternalKinds.size(); ++i)
        marks << QStringLiteral("?");
    QString condition = QStringLiteral("o.Vid=v.ID and o.EGN=? and o.Godina_Mesec=? and v.InternalVid in (%1)")
                            .arg(marks.join(QLatin1Char(',')));
    QVariantList binds{RowText(Row, QStringLiteral("EGN")), MonthKey(Month)};
    binds += InternalKinds;
    // The records of this payroll row and those bound to none.
    const int id = RowInteger(Row, QStringLiteral("ID"));
    if (id != 0) {
        condition += QStringLiteral(" and (o.VedomID=? or o.VedomID is null or o.VedomID=0)");
        binds << id;
    }
    return m_db.scalar(QStringLiteral("select count(*) from dolmObez o, dolmObezVid v where ") + condition, binds)
        .toInt();
}

// Without the benefit kinds' column lists nothing can be cleared yet.
void TDolmOperator::ClearAbsentObez(DataSet &Row)
{
    (void)Row;
    recordsNotReachable("ClearAbsentObez");
}

Currency TDolmOperator::sickGroupRecordSums(const DataSet &Row)
{
    const QVariantList kinds{s_sickGroupKind, s_labourAccidentKind, s_occupationalDiseaseKind};
    if (countRecordsOfKinds(Row, RowMonth(Row), kinds) == 0)
        return Currency();
    recordsNotReachable("ObezBaseOfRow");
}

void TDolmOperator::deleteFirstMaternityRecord(DataSet &Row, int Year, int Month)
{
    if (countRecordsOfKinds(Row, QDate(Year, Month, 1), {s_maternityKind}) == 0)
        return;
    recordsNotReachable("CalcMai4Days");
}
