/*
 * Builds descriptions of grid columns: each function fills in a DataSetColumn whose lambdas turn a
 * field's value into text and, for the yes/no column, typed text back into a value.
 */
#include "DecaColumns.h"

#include "DataField.h"
#include "QdDates.h"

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
    // Typed text is trimmed before the comparison, so " да " stores true, while "Д" or an empty
    // text stores false.
    column.setText = [yes](DataField &field, const QString &typed) {
        field.setAsBoolean(typed.trimmed().compare(yes, Qt::CaseInsensitive) == 0);
    };
    column.pickList = QStringList{yes, no};
    return column;
}

DataSetColumn DecaDateColumn(const char *Field, const QString &Title)
{
    DataSetColumn column;
    column.fieldName = QString::fromLatin1(Field);
    column.title = Title;
    column.readOnly = true;
    column.displayText = [](const DataField &field) {
        const QDate date = field.isNull() ? QDate() : field.asDate();
        return IsEmptyDate(date) ? QString() : date.toString(QStringLiteral("dd.MM.yyyy"));
    };
    return column;
}
