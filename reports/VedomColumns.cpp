/*
 * Defines the payroll sheet's columns and the ways other code refers to them. The full list is
 * built once and its order is a contract: the narrow variants pick columns by their number counted
 * from 1, while VedomColumnIndex and the split points use positions counted from 0. Inserting,
 * removing or moving a column therefore means checking the numbers in PodpisColumns and
 * AvansColumns and the neighbours used in VedomSplitPoints.
 */
#include "VedomColumns.h"

#include "EQdException.h"
#include "TableCatalogue.h"
#include "TableDecl.h"

namespace {

// A right-aligned whole-number column. Only this helper takes a width; 0 leaves the default.
TVedomColumn I(const char *caption, const char *field, bool sum, int width = 0)
{
    return {QString::fromUtf8(caption), QString::fromLatin1(field), sum, TVedomColumnType::Integer,
            width, false};
}

// An amount column, which is added up in the totals without exception; one that must not be
// totalled cannot be made with this helper.
TVedomColumn F(const char *caption, const char *field)
{
    return {QString::fromUtf8(caption), QString::fromLatin1(field), true, TVedomColumnType::Float, 0,
            false};
}

// A left-aligned text column, not added up. Its width stays 0 because the size comes from the
// table's declaration.
TVedomColumn S(const char *caption, const char *field)
{
    return {QString::fromUtf8(caption), QString::fromLatin1(field), false, TVedomColumnType::Text, 0,
            true};
}

// Captions may repeat, as those of the voluntary insurance columns before and after tax do, so a
// column is identified by its field name and not by its caption.
QList<TVedomColumn> MakeColumns()
{
    return {
        I("№", "Nomer", false, 3),
        S("Име", "Ime"),
        S("ЕГН", "EGN"),
        S("Длъжност", "Dlujnost"),
        I("Отр.дни", "OtrDni", true, 4),
        I("Бр.дни-обезщ.чл.222,ал.1", "DniObez_ch222", true),
        I("Бр.дни-болнични(ФРЦ)", "BolnDni", true, 3),
        I("Бр.дни-болнични(р-л)", "BolnDniRL", true, 3),
        I("Бр.дни-плат.отп.", "PlatOtp_DniV", true),
        I("Бр.дни-болн.за раждане(ФРЦ)", "Mai4_DniV", true),
        I("Бр.дни-болн.за раждане(р-л)", "Mai4_DniVRL", true),
        I("Бр.дни-отгл.на дете", "BrDniDete", true),
        I("Бр.дни-бащинство", "Dni_Ba6t", true),
        I("Бр.дни-непл.отпуск(собст.)", "BrDniNepl", true),
        I("Бр.дни-непл.отпуск(служ.)", "BrDniNeplSluz", true),
        I("Бр.дни-непл.чл.165,167,167а", "Nepl_Ch167a", true),
        I("Бр.дни-самоотлъчка", "BrDniNeplBezZov", true),
        I("Бр.дни-непл.без тр.стаж", "BrDniNeplBezStaj", true),
        I("Отр.часове", "OtrChasa", true, 4),
        I("Часове-нощен труд", "No6ten_Chasa", true, 4),
        F("Заплата за 8 часа", "Vuznagr"),
        F("Осн.заплата", "OsnZap"),
        F("Обезщ.чл.222,ал.1", "Obez_ch222"),
        F("Клас", "Klas"),
        F("Сума от плат.отпуск", "PlatOtp_Suma"),
        F("Сума за соц.разходи", "SocRazhodi"),
        F("Сума нощен труд", "No6ten_Suma"),
        F("Общо допл.по КТ", "DoplPoKt"),
        F("Норм.приз.разх.", "NormPrizRazh"),
        F("Брутно тр.възнаграждение", "Vsitschko"),
        F("Осиг.доход", "OblDohod"),
        F("Обезщ.-неработоспособност(СО)", "Boln"),
        // The C and O of this caption are Latin letters.
        F("Болнични за раждане(CO)", "Mai4_Boln"),
        F("Помощ за раждане", "Mai4_Help"),
        F("Обезщ.за отгл.малко дете", "MalkoDete"),
        F("Обезщ. чл. 54", "Obez_ch54"),
        F("Детски надбавки", "Detski"),
        F("Други за с-ка на СО", "DrugiZaSo"),
        F("Общо за сметка на СО", "Obschto"),
        F("Обезщ.-неработоспособност(р-л)", "BolnRL"),
        F("Болнични за раждане(р-л)", "Mai4_BolnRL"),
        F("Брутна сума за получаване", "Vsitschko2"),
        F("Соц.ос.", "SocOs"),
        F("ДЗПО", "DopPens"),
        F("ЗОВ", "Zov1"),
        F("ЗОВ за непл.отп.", "ZOV_NeplSluz"),
        F("ПКБ", "PKB"),
        F("Други удръжки", "DrugiUdrujki"),
        F("Добр.пенс.осиг.", "DobrPens_PrediDOD"),
        F("Добр.здрав.осиг.", "DobrZdrav_PrediDOD"),
        F("Добр.осиг.за безраб.", "DobrBezrab_PrediDOD"),
        F("Застраховка \"Живот\"", "DobrZhivot_PrediDOD"),
        F("Обл.за ДОД", "OblZaDOD"),
        F("Изравняване за ДОД", "Izravn"),
        F("ДОД", "DOD"),
        F("Добр.пенс.осиг.", "DobrPens_SledDOD"),
        F("Добр.здрав.осиг.", "DobrZdrav_SledDOD"),
        F("Добр.осиг.за безраб.", "DobrBezrab_SledDOD"),
        F("Застраховка \"Живот\"", "DobrZhivot_SledDOD"),
        F("Аванс", "Avans"),
        F("Всичко удръжки", "VsiUdrujki"),
        F("По банков път", "BankPaySuma"),
        F("Нето", "Neto"),
        F("Чиста сума за получаване", "ChistaSuma"),
    };
}

// Turns the -1 of a failed search into an exception, so that a renamed field stops the report and
// does not yield a wrong split point.
int RequiredIndex(const char *field)
{
    const int index = VedomColumnIndex(QString::fromLatin1(field));
    if (index < 0)
        throw EQdException(QStringLiteral("Полето '%1' не е намерено.").arg(QString::fromLatin1(field)));
    return index;
}

} // namespace

const QList<TVedomColumn> &VedomColumns()
{
    // Built on the first call and kept until the program ends, so callers may hold the reference.
    static const QList<TVedomColumn> columns = MakeColumns();
    return columns;
}

// Counted from 1, the numbers select Nomer, Ime, Vsitschko2, VsiUdrujki and ChistaSuma. A column
// inserted before number 42 would shift the last three to other fields without any error.
const QList<TVedomColumnRef> &PodpisColumns()
{
    static const QList<TVedomColumnRef> columns = {
        {1, false}, {2, false}, {42, true}, {61, true}, {64, true}};
    return columns;
}

const QList<TVedomColumnRef> &AvansColumns()
{
    // Number 60 is Avans, the one column this variant adds up.
    static const QList<TVedomColumnRef> columns = {{1, false}, {2, false}, {3, false}, {60, true}};
    return columns;
}

// Gives the position counted from 0, or -1 when the field is not a column; case is ignored.
// "Vsitschko2" gives 41, which is number 42 in the variants' lists.
int VedomColumnIndex(const QString &FieldName)
{
    const QList<TVedomColumn> &columns = VedomColumns();
    for (int i = 0; i < columns.size(); ++i) {
        if (columns.at(i).FieldName.compare(FieldName, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

TVedomSplitPoints VedomSplitPoints()
{
    TVedomSplitPoints points;
    // The first three points are the positions of the named fields themselves: 19, 37 and 39 with
    // the present list.
    points.DayCells = RequiredIndex("No6ten_Chasa");
    points.FundSumCells = RequiredIndex("DrugiZaSo");
    points.EmployerSumCells = RequiredIndex("BolnRL");
    // The last two points are the column just before the named one: DrugiUdrujki at 47 gives 46
    // (PKB), and Avans at 59 gives 58 (DobrZhivot_SledDOD). A column added directly before either
    // of them moves the point onto the new column.
    points.Deductions = RequiredIndex("DrugiUdrujki") - 1;
    points.TaxDeductions = RequiredIndex("Avans") - 1;
    return points;
}

int VedomTextSize(const QString &FieldName)
{
    const TTableDecl *table = FindTableDecl(QStringLiteral("dolmVedom"));
    const TFieldDecl *field = table ? table->findField(FieldName) : nullptr;
    // An unknown table or field gives 0 and raises nothing, so the caller has to be ready for a
    // size of 0.
    return field ? field->size : 0;
}
