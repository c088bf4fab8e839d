/*
 * Keeps the dolmDisk records of declaration 1 consistent while the preview edits them, and
 * compares the firm's activity row with its activity code. Two callbacks hang on the data set: one
 * fills the key fields of a new record, the other normalises flags, recomputes derived fields and
 * may stop the post with an exception. The two activity functions share nothing with the
 * callbacks; both read the firm through the operator and work out the row in the same way, so the
 * warning quotes the number that Dekl1FirmActivityRow returns for that year.
 */
#include "Dekl1PreviewRules.h"

#include <QVariantList>

#include "ActivityRowMaps.h"
#include "Currency.h"
#include "DataSet.h"
#include "DeclText.h"
#include "InsurableThresholds.h"
#include "TDolmOperator.h"

namespace {

const QString s_f13 = QStringLiteral("F13");

// 1 stays 1; anything else (null included) becomes 0.
void keepOneOrZero(DataSet &rows, const QString &name)
{
    DataField &field = rows.fieldByName(name);
    field.setAsInteger(!field.isNull() && field.asInteger() == 1 ? 1 : 0);
}

// Asks the table itself rather than the rows held by the data set, so only stored records count.
// With 7 as the month's highest Vid the result is 8, and a gap left below 7 is not filled again.
int nextVid(const DataSet &rows, int Year, int Month)
{
    DataSet last(rows.database());
    // The values are bound in the order of the placeholders: F1 is the month and F2 the year, the
    // reverse of the parameters.
    last.setSql(QStringLiteral("select max(Vid) as V from dolmDisk where F1 = ? and F2 = ?"), {Month, Year});
    last.open();
    return last.fieldByName(QStringLiteral("V")).asInteger() + 1;
}

void checkTexts(const DataSet &rows)
{
    for (int i = 0; i < rows.fieldCount(); ++i) {
        const DataField &field = rows.field(i);
        if (field.kind() != TFieldKind::Alpha || field.isNull())
            continue;
        // The refusal is rethrown with the field's name, so the caller can lead the user to the
        // field to correct.
        try {
            CheckDeclText(field.fieldName(), field.asString());
        } catch (const EQdException &e) {
            throw EDekl1FieldRefused(field.fieldName(), e.message());
        }
    }
}

} // namespace

int Dekl1ShownChangeFlag(int F94)
{
    return F94 == Dekl1ChangeFlag::Corrective || F94 == Dekl1ChangeFlag::Deleting ? F94
                                                                                : Dekl1ChangeFlag::Regular;
}

void SetDekl1DerivedFields(DataSet &rows)
{
    // Only a record being browsed is switched; one already in edit or insert keeps its state.
    if (rows.state() == TDataSetState::Browse)
        rows.edit();
    // The step i pairs F12 + i with F47 + i: 0 copies F12 to F47 and 3 copies F15 to F50. An empty
    // source empties its target instead of storing 0.
    for (int i = 0; i < 4; ++i) {
        const DataField &source = rows.fieldByName(QStringLiteral("F%1").arg(12 + i));
        DataField &target = rows.fieldByName(QStringLiteral("F%1").arg(47 + i));
        if (source.isNull())
            target.clear();
        else
            target.setAsInteger(source.asInteger());
    }
    rows.fieldByName(QStringLiteral("F51"))
        .setAsCurrency(rows.fieldByName(QStringLiteral("F33")).asCurrency()
                       + rows.fieldByName(QStringLiteral("F36")).asCurrency());
}

void RegisterDekl1PreviewRules(DataSet &rows, std::function<QDate()> Month)
{
    // The callback owns the function and calls it for each new record, so whatever that function
    // refers to must live as long as the callback.
    rows.onNewRecord([Month = std::move(Month)](DataSet &row) {
        const QDate month = Month();
        row.fieldByName(QStringLiteral("F1")).setAsInteger(month.month());
        row.fieldByName(QStringLiteral("F2")).setAsInteger(month.year());
        row.fieldByName(QStringLiteral("Vid")).setAsInteger(nextVid(row, month.year(), month.month()));
    });
    // The changes come before the checks, so a refused record already holds the normalised flags
    // and the new derived fields.
    rows.onBeforePost([](DataSet &row) {
        keepOneOrZero(row, QStringLiteral("F80"));
        keepOneOrZero(row, QStringLiteral("F79"));
        SetDekl1DerivedFields(row);
        DataField &flag = row.fieldByName(QStringLiteral("F94"));
        flag.setAsInteger(Dekl1ShownChangeFlag(flag.isNull() ? Dekl1ChangeFlag::Regular : flag.asInteger()));
        const DataField &f13 = row.fieldByName(s_f13);
        // An empty F13 passes; only a stored value other than 0 and 1 is refused.
        if (!f13.isNull() && f13.asInteger() != 0 && f13.asInteger() != 1)
            throw EDekl1FieldRefused(s_f13, QStringLiteral("Допустимите стойности за поле 13 са 1 и 0"));
        checkTexts(row);
    });
}

int Dekl1FirmActivityRow(TDolmOperator &Operator, int Year)
{
    TFirmaInfo firma;
    Operator.GetFirmaInfo(firma);
    return ActivityRowOf(qint16(Year), 0, ThresholdFirmOf(firma), {});
}

QString Dekl1ActivityRowWarning(TDolmOperator &Operator, int Year)
{
    TFirmaInfo firma;
    Operator.GetFirmaInfo(firma);
    const TThresholdFirm firm = ThresholdFirmOf(firma);
    const int row = ActivityRowOf(qint16(Year), 0, firm, {});
    const QString code = Operator.GetFirmaNKID2008(qint16(Year));
    if (ActivityRowMatchesNKID(qint16(Year), row, code, firm))
        return QString();
    const QString breaks = QStringLiteral("\n\r\n\r");
    return QStringLiteral("Поредният номер на икономическа дейност на фирмата не отговаря на НКИД ") + code
        + QStringLiteral(" на фирмата") + breaks + QStringLiteral("Въведен е ") + QString::number(row)
        + QStringLiteral(", а не ") + QString::number(ActivityRowOfNKID(qint16(Year), code)) + breaks
        + QStringLiteral("Можете да коригирате този номер от меню \"Настройки\" -> \"Данни за фирмата\"");
}
