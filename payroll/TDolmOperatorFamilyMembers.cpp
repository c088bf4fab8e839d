// The copy of a month's uninsured family members (dolmDeca rows with Rez4 1) into
// another month.

#include "TDolmOperator.h"

#include "DataSet.h"
#include "EQdException.h"
#include "MonthKey.h"
#include "TableCatalogue.h"

namespace {

constexpr int s_familyMember = 1;

} // namespace

// Replaces the target month's family members with those of the source month, for one person or,
// with an empty SlujEGN, for everybody. The two months must differ, because the target's rows are
// deleted before the source is read. Table must be open and receives the new rows.
void TDolmOperator::CopyMonthChildren(DataSet *Table, const QString &SlujEGN, const QDate &FromMonth,
                                      const QDate &ToMonth)
{
    if (!Table)
        throw EAssertionFailed(QStringLiteral("unassigned dataset"));
    if (!Table->active())
        throw EAssertionFailed(QStringLiteral("dataset not open"));

    QString condition = QStringLiteral("Rez4=? and Godina_mesec=?");
    if (!SlujEGN.isEmpty())
        condition += QStringLiteral(" and Sluj_EGN=?");
    // The values follow the order of the placeholders in the condition, so the two must be changed
    // together.
    const auto paramsOf = [&SlujEGN](const QDate &month) {
        QVariantList params{s_familyMember, MonthKey(month)};
        if (!SlujEGN.isEmpty())
            params << SlujEGN;
        return params;
    };
    const QString order = PrimaryIndexFields(QStringLiteral("dolmDeca")).join(QStringLiteral(", "));

    DataSet old;
    openQuery(old, QStringLiteral("dolmDeca"), condition, paramsOf(ToMonth), order);
    // Each deletion shrinks the set, so the loop returns to the first row until none is left.
    while (!old.isEmpty()) {
        old.first();
        old.deleteRecord();
    }

    DataSet source;
    openQuery(source, QStringLiteral("dolmDeca"), condition, paramsOf(FromMonth), order);
    for (source.first(); !source.eof(); source.next()) {
        Table->append();
        // Only these fields are carried over. Rez4 keeps the copy a family member, and the month
        // is set separately.
        for (const char *name : {"Sluj_EGN", "BirthDate", "Rez4", "Rez3"}) {
            const QString field = QString::fromLatin1(name);
            Table->fieldByName(field).setValue(source.fieldByName(field).value());
        }
        Table->fieldByName(QStringLiteral("Godina_mesec")).setAsDate(ToMonth);
        Table->post();
    }
}
