#include "DoplKt.h"

#include "Currency.h"
#include "DataSet.h"
#include "MonthKey.h"
#include "PayrollRowFields.h"

namespace {

constexpr int s_lineCount = 5;
constexpr int s_ownersGroup = 1;
constexpr int s_employeesGroup = 2;

QString lineField(int Line, const char *Name)
{
    return QString::number(Line) + QLatin1Char('_') + QLatin1String(Name);
}

} // namespace

void ReadDoplKtList(const DataSet &Row, TArrayOfDoplKt &List)
{
    List.clear();
    const int isSobst = RowInteger(Row, QStringLiteral("IsSobst"));
    const int group = isSobst != 0 && isSobst != s_employeesGroup ? s_ownersGroup : s_employeesGroup;
    DataSet lines(Row.database());
    lines.setSql(QStringLiteral("select * from dolmDKT where godina_mesec=? and EGN=? and IsSobst=?"),
                 {MonthKey(RowMonth(Row)), RowText(Row, QStringLiteral("EGN")), group});
    lines.open();
    if (lines.isEmpty())
        return;
    for (int line = 1; line <= s_lineCount; ++line) {
        TDoplKt item;
        item.Chasa = lines.fieldByName(lineField(line, "Chasa")).asInteger();
        item.Ime = lines.fieldByName(lineField(line, "Ime")).asString();
        if (item.Chasa < 0 || item.Ime.trimmed().isEmpty())
            continue;
        item.IntCode = lines.fieldByName(lineField(line, "IntCode")).asString();
        item.PercDopl = lines.fieldByName(lineField(line, "PercDopl")).asInteger();
        item.Suma = lines.fieldByName(lineField(line, "Suma")).asFloat();
        List.push_back(item);
    }
}

QList<TSupplementLine> SupplementLinesOf(const TArrayOfDoplKt &List)
{
    QList<TSupplementLine> lines;
    for (const TDoplKt &item : List)
        lines.push_back({item.Ime, double(item.Chasa), Currency::fromStorage(item.Suma)});
    return lines;
}
