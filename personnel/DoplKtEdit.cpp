/*
 * Edits and saves one person's supplements for a month, held as numbered column groups of a single
 * dolmDKT row. OpenDoplKtLines finds or appends that row, ChooseDoplKtType resets one line in it,
 * and SaveDoplKt computes the amounts, carries the total and the night work over to the payroll
 * row and posts the lines. A kind is passed around as its position in the table: DoplKtTypeIndex
 * returns it and ChooseDoplKtType takes it.
 */
#include "DoplKtEdit.h"

#include "DataSet.h"
#include "MonthKey.h"
#include "PayrollRowFields.h"
#include "TDolmOperator.h"

namespace {

constexpr int s_ownersGroup = 1;
constexpr int s_employeesGroup = 2;

} // namespace

const std::array<TDoplKTType, 6> &DoplKtTypes()
{
    // The blank that ends the first two names is data: ChooseDoplKtType tests it, and without it
    // these kinds would write their names into the line.
    static const std::array<TDoplKTType, 6> types{{
        {QStringLiteral("      "), 0, QStringLiteral("Премахване на доплащането ")},
        {QStringLiteral("000"), 0, QStringLiteral("Нестандартен ")},
        {QStringLiteral("101"), 50, QStringLiteral("Извънреден труд")},
        {QStringLiteral("102"), 75, QStringLiteral("Работа през почивните дни")},
        {QStringLiteral("103"), 100, QStringLiteral("Работа на официалните празници")},
        {QStringLiteral("201"), 0, QStringLiteral("Нощен труд")},
    }};
    return types;
}

QString DoplKtItemText(const TDoplKTType &Type)
{
    return Type.Code + QStringLiteral("  | ") + Type.Name;
}

int DoplKtTypeIndex(const QString &StoredCode)
{
    // Trimming both sides lets the first kind, whose code is all blanks, match an empty stored
    // code.
    const QString code = StoredCode.trimmed();
    const auto &types = DoplKtTypes();
    for (size_t i = 0; i < types.size(); ++i)
        if (types[i].Code.trimmed() == code)
            return int(i);
    return 0;
}

QString DoplKtField(int Line, const char *Name)
{
    return QString::number(Line) + QLatin1Char('_') + QLatin1String(Name);
}

int DoplKtGroupOf(const DataSet &Row)
{
    const int isSobst = RowInteger(Row, QStringLiteral("IsSobst"));
    return isSobst != 0 && isSobst != s_employeesGroup ? s_ownersGroup : s_employeesGroup;
}

bool OpenDoplKtLines(const DataSet &Row, bool Owner, DataSet &Lines)
{
    const int group = Owner ? s_ownersGroup : s_employeesGroup;
    const QVariant month = MonthKey(RowMonth(Row));
    const QString egn = RowText(Row, QStringLiteral("EGN"));
    Lines.close();
    Lines.setDatabase(Row.database());
    Lines.setLiveQuery(QStringLiteral("dolmDKT"), QStringLiteral("godina_mesec = ? and IsSobst = ? and EGN = ?"),
                       {month, group, egn});
    Lines.open();
    if (!Lines.isEmpty()) {
        Lines.edit();
        return false;
    }
    // The new row gets the same month, group and EGN that the query looks for, so the next opening
    // finds it.
    Lines.append();
    Lines.fieldByName(QStringLiteral("godina_mesec")).setValue(RowMonth(Row));
    Lines.fieldByName(QStringLiteral("IsSobst")).setValue(group);
    Lines.fieldByName(QStringLiteral("EGN")).setValue(egn);
    return true;
}

bool ChooseDoplKtType(DataSet &Lines, int Line, int Index)
{
    // The checked at() throws std::out_of_range for an index outside 0 to 5; -1 becomes a huge
    // size_t and throws too.
    const TDoplKTType &type = DoplKtTypes().at(size_t(Index));
    const bool ownName = !type.Name.endsWith(QLatin1Char(' '));
    Lines.fieldByName(DoplKtField(Line, "IntCode")).setValue(type.Code.trimmed());
    Lines.fieldByName(DoplKtField(Line, "Ime")).setValue(ownName ? type.Name : QString());
    // Index 3 (code 102) stores its name and 75; index 1 (code 000) stores an empty name and 0.
    Lines.fieldByName(DoplKtField(Line, "PercDopl")).setValue(ownName ? type.Percent : 0);
    Lines.fieldByName(DoplKtField(Line, "Suma")).setValue(0);
    Lines.fieldByName(DoplKtField(Line, "Chasa")).setValue(0);
    return ownName;
}

Currency DoplKtTotal(const DataSet &Lines)
{
    Currency total;
    for (int line = 1; line <= s_doplKtLineCount; ++line)
        if (RowInteger(Lines, DoplKtField(line, "Chasa")) >= 0)
            total += RowAmount(Lines, DoplKtField(line, "Suma"));
    return total;
}

void SaveDoplKt(DataSet &Row, DataSet &Lines, TDolmOperator &Engine)
{
    // Runs first, because the night-work amount is read from Lines further down, after the
    // computation.
    const double total = Engine.CalcDoplKTRow(Row, Lines);
    if (Row.state() == TDataSetState::Browse)
        Row.edit();
    Row.fieldByName(QStringLiteral("DoplPoKt")).setValue(total);
    // These zeros are written when no line is night work, which clears values left from an earlier
    // save.
    int nightHours = 0;
    Currency nightAmount;
    for (int line = 1; line <= s_doplKtLineCount; ++line) {
        if (RowText(Lines, DoplKtField(line, "IntCode")).trimmed() != QLatin1String(s_doplKtNightCode))
            continue;
        nightHours = RowInteger(Lines, DoplKtField(line, "Chasa"));
        nightAmount = RowAmount(Lines, DoplKtField(line, "Suma"));
        break;
    }
    Row.fieldByName(QStringLiteral("No6ten_Chasa")).setValue(nightHours);
    Row.fieldByName(QStringLiteral("No6ten_Suma")).setAsCurrency(nightAmount);
    Lines.post();
}
