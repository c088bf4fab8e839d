/*
 * Builds the three column descriptions of the list, in display order.
 */
#include "ObezListColumns.h"

#include "DataSet.h"

std::vector<DataSetColumn> ObezListColumns()
{
    std::vector<DataSetColumn> columns(3);
    columns[0].fieldName = QStringLiteral("BrDni");
    columns[0].title = QStringLiteral("Бр.дни");
    columns[0].alignment = Qt::AlignRight | Qt::AlignVCenter;
    columns[1].fieldName = QStringLiteral("Ime");
    columns[1].title = QStringLiteral("Наименование");
    columns[2].fieldName = QStringLiteral("Sumax");
    columns[2].title = QStringLiteral("Сума");
    columns[2].alignment = Qt::AlignRight | Qt::AlignVCenter;
    // A null amount is shown blank so that it differs from a real zero, shown as "0.00"; 12.5 is
    // shown as "12.50".
    columns[2].displayText = [](const DataField &field) {
        return field.isNull() ? QString() : QString::number(field.asFloat(), 'f', 2);
    };
    // Set in one pass over the finished vector, so a column added above becomes read-only too.
    for (DataSetColumn &column : columns)
        column.readOnly = true;
    return columns;
}
