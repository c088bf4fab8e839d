/*
 * Prints one stored notification by copying its database row into the bag, column by column, so
 * that a template tag can name a column directly. The type of each field decides how it is stored,
 * and that in turn decides which default format FormatField applies. A bag value with the same
 * name as a column is replaced by the row's value.
 */
#include "TUv62_Print.h"

#include "DataField.h"
#include "DataSet.h"
#include "EDolmException.h"
#include "QdDates.h"
#include "TQdVariantHash.h"

TUv62_Print::TUv62_Print(const FolderDb &Db) : m_db(Db) {}

QString TUv62_Print::GenerateSpr(TQdVariantHash &Params)
{
    const int id = Params.GetInteger(QStringLiteral("UvedID"));
    DataSet row(m_db);
    row.setLiveQuery(QStringLiteral("dolmUv62"), QStringLiteral("ID=?"), {id});
    row.open();
    if (row.isEmpty())
        throw EDolmException(QStringLiteral("Ненамерено уведомление с номер ") + QString::number(id));
    for (int i = 0; i < row.fieldCount(); ++i) {
        const DataField &field = row.field(i);
        const QString &name = field.fieldName();
        // Nulls are handled before the switch, so a missing number prints as nothing and not as 0.
        if (field.isNull()) {
            Params.SetString(name, QString());
            continue;
        }
        switch (field.kind()) {
        case TFieldKind::Date:
            // An empty date goes in as text, since a date value would be run through the date
            // pattern.
            if (IsEmptyDate(field.asDate()))
                Params.SetString(name, QString());
            else
                Params.SetDate(name, field.asDate());
            break;
        case TFieldKind::Integer:
        case TFieldKind::AutoInc:
        // Logical fields share the integer branch and so print as a number.
        case TFieldKind::Logical:
            Params.SetInteger(name, field.asInteger());
            break;
        case TFieldKind::Number:
            // Without a "format" attribute such a value prints by "%12.2f", so 5 becomes 5.00
            // padded to twelve places.
            Params.SetFloat(name, field.asFloat());
            break;
        default:
            Params.SetString(name, field.asString());
            break;
        }
    }
    return FillTemplate(LoadTemplate(), Params);
}

QString TUv62_Print::GetHeader() const
{
    return QString();
}

QString TUv62_Print::GetFooter() const
{
    return QString();
}

QString TUv62_Print::GetTitle() const
{
    return QStringLiteral("Уведомление по чл.62, ал.4 от КТ");
}

QString TUv62_Print::ResourceName() const
{
    return QStringLiteral("SPRUV62");
}
