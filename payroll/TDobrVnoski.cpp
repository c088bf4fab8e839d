/*
 * Moves the voluntary insurance kinds between payroll rows and an array, and computes withheld
 * amounts and percentage sums. InitDobrVnoski must run first, because reading and writing build
 * the column names from each entry's Name. CalcDobrVnoski works on the row alone, using the
 * default names, so an array read earlier does not show its results until ReadDobrVnoski runs
 * again.
 */
#include "TDobrVnoski.h"

#include "DataField.h"
#include "DataSet.h"

namespace {

struct DefaultKind {
    const char *name;
    const char *title;
    std::uint8_t reliefGroup;
};

// The order matters: DobrPrediDODOf takes Selector - 3 as an index here, and InitDobrVnoski fills
// the array by the same index.
constexpr DefaultKind s_defaults[4] = {
    {"DobrPens", "Доброволно пенсионно осиг.", 1},
    {"DobrZdrav", "Доброволно здравно осиг.", 2},
    {"DobrBezrab", "Доброволно осиг. за безраб.", 1},
    {"DobrZhivot", "Застраховка \"Живот\"", 2},
};

QString column(const QString &name, const char *suffix)
{
    return name + QLatin1String(suffix);
}

void putEdit(DataSet &Row)
{
    if (Row.state() != TDataSetState::Edit && Row.state() != TDataSetState::Insert)
        Row.edit();
}

// Percent / 100 x base, rounded to cents half away from zero by one rounding.
Currency withheld(double percent, long double base)
{
    return Currency::fromRealRoundedOnceToCents(static_cast<long double>(percent) / 100.0L * base);
}

} // namespace

void InitDobrVnoski(TDobrVnoski &Dobr)
{
    for (std::size_t i = 0; i < Dobr.size(); ++i) {
        TDobrVnoska k;
        k.Name = QString::fromUtf8(s_defaults[i].name);
        k.Title = QString::fromUtf8(s_defaults[i].title);
        k.ReliefGroup = s_defaults[i].reliefGroup;
        Dobr[i] = k;
    }
}

void ReadDobrVnoski(const DataSet &Row, TDobrVnoski &Dobr)
{
    for (TDobrVnoska &k : Dobr) {
        k.Percent = Row.fieldByName(column(k.Name, "_Percent")).asFloat();
        k.Percent2 = Row.fieldByName(column(k.Name, "_Percent2")).asFloat();
        k.PrediDOD = Row.fieldByName(column(k.Name, "_PrediDOD")).asCurrency();
        k.SledDOD = Row.fieldByName(column(k.Name, "_SledDOD")).asCurrency();
        k.OtRabot = Row.fieldByName(column(k.Name, "_OtRabot")).asCurrency();
    }
}

void WriteDobrVnoski(DataSet &Row, const TDobrVnoski &Dobr)
{
    putEdit(Row);
    for (const TDobrVnoska &k : Dobr) {
        Row.fieldByName(column(k.Name, "_Percent")).setAsFloat(k.Percent);
        Row.fieldByName(column(k.Name, "_Percent2")).setAsFloat(k.Percent2);
        Row.fieldByName(column(k.Name, "_PrediDOD")).setAsCurrency(k.PrediDOD);
        Row.fieldByName(column(k.Name, "_SledDOD")).setAsCurrency(k.SledDOD);
        Row.fieldByName(column(k.Name, "_OtRabot")).setAsCurrency(k.OtRabot);
    }
}

void CalcDobrVnoski(DataSet &Row)
{
    const double gross = Row.fieldByName(QStringLiteral("Vsitschko")).asFloat();
    const double expenses = Row.fieldByName(QStringLiteral("NormPrizRazh")).asFloat();
    // Widening gross first makes the subtraction run in long double. With Vsitschko 1000 and
    // NormPrizRazh 250 the base is 750, and 2 percent withholds 15.00.
    const long double base = static_cast<long double>(gross) - expenses;
    putEdit(Row);
    for (const DefaultKind &d : s_defaults) {
        const QString name = QString::fromUtf8(d.name);
        const double percent = Row.fieldByName(column(name, "_Percent")).asFloat();
        const double percent2 = Row.fieldByName(column(name, "_Percent2")).asFloat();
        Row.fieldByName(column(name, "_PrediDOD")).setAsCurrency(withheld(percent, base));
        Row.fieldByName(column(name, "_SledDOD")).setAsCurrency(withheld(percent2, base));
    }
}

void SumDobrPercentByGroup(const TDobrVnoski &Dobr, TDobrGroupSums &Sums, int Skip)
{
    for (std::size_t g = 0; g < Sums.size(); ++g) {
        long double sum = 0;
        for (std::size_t i = 0; i < Dobr.size(); ++i) {
            // Skip counts from 1 and i from 0, so Skip 2 leaves out Dobr[1]. An entry whose
            // ReliefGroup is above 6 matches no group and falls out of the sums.
            if (Dobr[i].ReliefGroup == g && int(i) + 1 != Skip)
                sum += Dobr[i].Percent;
        }
        Sums[g] = double(sum);
    }
}

double DobrReliefPercent(const TDobrVnoski &Dobr)
{
    TDobrGroupSums sums{};
    SumDobrPercentByGroup(Dobr, sums, 0);
    long double total = 0;
    for (double s : sums)
        total += s;
    return double(total);
}

Currency DobrPrediDODOf(const TDobrVnoski &Dobr, std::uint8_t Selector)
{
    // Selectors 3 to 6 pick a kind, never a relief group, so groups 3 to 6 cannot be summed
    // through this method. Selector 5 takes s_defaults[2], DobrBezrab, and finds it by name,
    // whatever its place in the array.
    if (Selector >= 3 && Selector <= 6) {
        const QString name = QString::fromUtf8(s_defaults[Selector - 3].name);
        for (const TDobrVnoska &k : Dobr) {
            if (k.Name == name)
                return k.PrediDOD;
        }
        return {};
    }
    Currency sum;
    for (const TDobrVnoska &k : Dobr) {
        // With the default groups Selector 1 adds DobrPens and DobrBezrab, and Selector 2 adds
        // DobrZdrav and DobrZhivot.
        if (Selector == 0 || k.ReliefGroup == Selector)
            sum += k.PrediDOD;
    }
    return sum;
}

double DobrTotalPercent(const TDobrVnoski &Dobr)
{
    long double sum = 0;
    for (const TDobrVnoska &k : Dobr)
        sum += static_cast<long double>(k.Percent) + k.Percent2;
    return double(sum);
}
