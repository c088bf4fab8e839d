/*
 * Reads a person's supplementary payments for a month from the numbered columns of one dolmDKT row
 * into a list, and converts that list for display.
 */
#include "DoplKt.h"

#include "Currency.h"
#include "DataSet.h"
#include "DoplKtEdit.h"
#include "MonthKey.h"
#include "PayrollRowFields.h"

void ReadDoplKtList(const DataSet &Row, TArrayOfDoplKt &List)
{
    List.clear();
    const int group = DoplKtGroupOf(Row);
    DataSet lines(Row.database());
    lines.setSql(QStringLiteral("select * from dolmDKT where godina_mesec=? and EGN=? and IsSobst=?"),
                 {MonthKey(RowMonth(Row)), RowText(Row, QStringLiteral("EGN")), group});
    lines.open();
    if (lines.isEmpty())
        return;
    for (int line = 1; line <= s_doplKtLineCount; ++line) {
        TDoplKt item;
        item.Chasa = lines.fieldByName(DoplKtField(line, "Chasa")).asInteger();
        item.Ime = lines.fieldByName(DoplKtField(line, "Ime")).asString();
        if (item.Chasa < 0 || item.Ime.trimmed().isEmpty())
            continue;
        item.IntCode = lines.fieldByName(DoplKtField(line, "IntCode")).asString();
        item.PercDopl = lines.fieldByName(DoplKtField(line, "PercDopl")).asInteger();
        item.Suma = lines.fieldByName(DoplKtField(line, "Suma")).asFloat();
        List.push_back(item);
    }
}

QList<TSupplementLine> SupplementLinesOf(const TArrayOfDoplKt &List)
{
    QList<TSupplementLine> lines;
    // Order and count are kept; the stored amount becomes Currency here.
    for (const TDoplKt &item : List)
        lines.push_back({item.Ime, double(item.Chasa), Currency::fromStorage(item.Suma)});
    return lines;
}
