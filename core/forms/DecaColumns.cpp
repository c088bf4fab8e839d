#include "DecaColumns.h"

#include "DataField.h"

DataSetColumn MalkoDeteColumn()
{
    const QString yes = QStringLiteral("ДА");
    const QString no = QStringLiteral("НЕ");
    DataSetColumn column;
    column.fieldName = QStringLiteral("Malko_Dete");
    column.alignment = Qt::AlignCenter;
    const auto text = [yes, no](const DataField &field) { return field.asBoolean() ? yes : no; };
    column.displayText = text;
    column.editText = text;
    column.setText = [yes](DataField &field, const QString &typed) {
        field.setAsBoolean(typed.trimmed().compare(yes, Qt::CaseInsensitive) == 0);
    };
    column.pickList = QStringList{yes, no};
    return column;
}
