// The steps of TDolmOperator's services that work on the benefit records of a
// payroll row (dolmObez), through the benefit library's kinds, records and
// enumerator. The engine hands itself to them as the engine they use.

#include "TDolmOperator.h"

#include <set>

#include "DataSet.h"
#include "ObezGroup.h"
#include "PayrollRowFields.h"
#include "TObez.h"
#include "TObezEnumerator.h"
#include "TObezTotals.h"
#include "TObezVid.h"
#include "TRecalcLookups.h"

namespace {

// Internal kinds of the benefit kinds (dolmObezVid.InternalVid).
constexpr int s_maternityKind = 2;
constexpr int s_art54Kind = 11;
constexpr int s_sickGroupKind = 10;
constexpr int s_labourAccidentKind = 12;
constexpr int s_occupationalDiseaseKind = 13;

} // namespace

// The payroll columns of the built-in kinds with columns of their own (other than
// sick leave) that have no record in the month are cleared.
void TDolmOperator::ClearAbsentObez(DataSet &Row)
{
    const QDate month = RowMonth(Row);
    TObezEnumerator records(m_db, *this);
    records.SetVidCache(RunVidCache());
    const std::set<int> present = records.InternalVidsOf(
        RowInteger(Row, QStringLiteral("ID")), RowText(Row, QStringLiteral("EGN")), ObezGroups::WithVedomFields, month);

    for (int kind : {s_maternityKind, s_art54Kind}) {
        if (present.count(kind) != 0)
            continue;
        const auto read = [this, kind]() -> std::optional<TRecalcLookups::TKindColumns> {
            const std::unique_ptr<TObezVid> vid = m_run ? m_run->Kinds.MakeVidByInternalVid(kind, true)
                                                        : TObezVid::GetVidObjByInternalVid(m_db, kind, true);
            if (!vid)
                return std::nullopt;
            TRecalcLookups::TKindColumns columns;
            columns.BrDni = vid->GetFieldBrDni();
            for (const QString &column : {vid->GetFieldSuma(), vid->GetFieldSumaRL()})
                if (!column.isEmpty())
                    columns.Others << column;
            for (const TObezVidArg &arg : vid->GetArgDefs())
                if (!arg.AutoKey.isEmpty())
                    columns.Others << arg.AutoKey;
            return columns;
        };
        std::optional<TRecalcLookups::TKindColumns> made;
        const std::optional<TRecalcLookups::TKindColumns> *columns = &made;
        if (m_run)
            columns = &RememberedIn(m_run->KindColumns, kind, read);
        else
            made = read();
        if (!*columns)
            continue;
        // From 2008 CalcMai4Days computes the maternity days.
        if (!(*columns)->BrDni.isEmpty() && !(kind == s_maternityKind && month.year() >= 2008))
            Row.fieldByName((*columns)->BrDni).clear();
        for (const QString &column : (*columns)->Others)
            Row.fieldByName(column).clear();
    }
}

Currency TDolmOperator::sickGroupRecordSums(const DataSet &Row)
{
    TObezEnumerator records(m_db, *this);
    records.SetVidCache(RunVidCache());
    TObezTotals sick;
    TObezTotals accident;
    TObezTotals disease;
    records.CalcTotalsOfGroups(RowInteger(Row, QStringLiteral("ID")), RowText(Row, QStringLiteral("EGN")),
                               RowMonth(Row),
                               {{ObezGroup(s_sickGroupKind), &sick},
                                {ObezGroup(s_labourAccidentKind), &accident},
                                {ObezGroup(s_occupationalDiseaseKind), &disease}});
    Currency sum;
    for (const TObezTotals *totals : {&sick, &accident, &disease})
        sum += totals->Total.Suma + totals->Total.SumaRL;
    return sum;
}

void TDolmOperator::deleteFirstMaternityRecord(DataSet &Row, int Year, int Month)
{
    TObezEnumerator records(m_db, *this);
    records.SetVidCache(RunVidCache());
    records.SetVedomDataset(&Row);
    records.Load(RowInteger(Row, QStringLiteral("ID")), RowText(Row, QStringLiteral("EGN")),
                 ObezGroup(s_maternityKind), QDate(Year, Month, 1));
    if (records.Count() == 0)
        return;
    TObez &first = records.Records(0);
    first.DeleteByID(first.GetID());
}
