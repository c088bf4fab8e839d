/*
 * Turns a group number into a where clause with its bound values and appends the matching kind IDs
 * to the caller's list. Groups 7 and 8 take their internal kinds from the flags in
 * InternalObezTable, so a change to that table changes what they select.
 */
#include "ObezGroup.h"

#include <QSqlQuery>
#include <QStringList>
#include <QVariantList>

#include "FolderDb.h"
#include "InternalObezTable.h"
#include "ObezSql.h"

namespace {

// The internal kinds of group 7 (no own payroll columns) or 8 (own columns).
QVariantList internalKindsOf(bool withVedomFields)
{
    QVariantList kinds;
    const auto &table = InternalObezTable();
    for (int i = 0; i < ObezInternal::Count; ++i) {
        const TInternalObez &kind = table[i];
        // The name test drops the unused numbers and the deduction test drops kind 5; the last
        // test picks the side asked for.
        if (!kind.Name.isEmpty() && kind.IsUdrujka == 0
            && (kind.HasVedomFields != 0) == withVedomFields)
            kinds << i;
    }
    return kinds;
}

} // namespace

void GetVidIDs(const FolderDb &Db, ObezGroup Group, QList<int> &IDs)
{
    QString condition;
    QVariantList binds;
    switch (Group) {
    case ObezGroups::All:
        break;
    case ObezGroups::WithoutVedomFields:
    case ObezGroups::WithVedomFields:
        binds = internalKindsOf(Group == ObezGroups::WithVedomFields);
        // One mark per bound value: the marks and binds must agree in number.
        condition = QStringLiteral(" where InternalVid in (%1)").arg(BindMarks(binds.size()));
        break;
    case ObezGroups::Deductions:
        condition = QStringLiteral(" where Udrujka=1");
        break;
    case ObezGroups::PersonalDeductions:
        condition = QStringLiteral(" where Udrujka=1 and Li4Udrujka=1");
        break;
    default:
        // A null Udrujka counts as no deduction here; a plain Udrujka=0 would lose those rows.
        condition = QStringLiteral(" where InternalVid=? and (Udrujka=0 or Udrujka is null)");
        binds << int(Group);
        break;
    }
    QSqlQuery query = Db.exec(QStringLiteral("select ID from dolmObezVid") + condition
                                  + QStringLiteral(" order by ")
                                  + PrimaryIndexOrder(QStringLiteral("dolmObezVid")),
                              binds);
    // IDs is not cleared, so a caller can gather several groups in one list.
    while (query.next())
        IDs << query.value(0).toInt();
}
