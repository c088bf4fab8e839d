/*
 * Builds the text of one payslip from the current payroll row and from the records in
 * TFishSources. FishLines runs the sections in print order; each section reads fields through the
 * shared FishText and appends its lines there, and take() hands over the result at the end. Most
 * amounts and day counts come from the table in FishRows, picked by kind, while the remaining
 * lines are coded here. Lines with a zero value are mostly left out, and the accruals and
 * deductions have a text for the case that nothing was printed.
 */
#include "FishLines.h"

#include "DataField.h"
#include "DataSet.h"
#include "FishLayout.h"
#include "FishRows.h"
#include "QdNumbers.h"
#include "QdText.h"
#include "ReportFormat.h"
#include "SmallLists.h"
#include "VedomField.h"

namespace {

// The lines of one payslip being built; labels are padded or cut on the right,
// values right-aligned or cut.
class FishText
{
public:
    // Row and NullField are kept as references, so both must outlive this object, and the dataset
    // must stay on the same record until the payslip is finished.
    FishText(const DataSet &Row, const DataField &NullField) : m_row(Row), m_null(NullField) {}

    const DataField &field(const char *Name) const { return field(QString::fromLatin1(Name)); }
    const DataField &field(const QString &Name) const { return VedomField(m_row, Name, m_null); }
    Currency amount(const char *Name) const { return field(Name).asCurrency(); }
    bool isZero(const char *Name) const { return field(Name).asFloat() == 0; }

    void add(const QString &Line) { m_lines << Line; }
    void rule() { m_lines << RepeatChar(QLatin1Char('-'), FishWidth); }
    // The two widths of a call add up to FishWidth: 32 + 8, 31 + 9 or 36 + 4. A new call has to
    // keep that sum, or the right edge of the payslip becomes uneven.
    void pair(const QString &Label, int LabelWidth, const QString &Value, int ValueWidth)
    {
        m_lines << PadRight(Label, LabelWidth) + PadLeft(Value, ValueWidth);
    }
    // A label in 32 and the field's value in 8.
    void income(const QString &Label, const char *Name) { pair(Label, 32, FormatFishValue(field(Name)), 8); }
    // A label in 31 and the field's value in 9.
    void amountLine(const QString &Label, const char *Name) { pair(Label, 31, FormatFishValue(field(Name)), 9); }
    // A label in 31 and a sum "%8.2f" in 9.
    void sumLine(const QString &Label, Currency Sum) { pair(Label, 31, FormatFixed(Sum, 8), 9); }
    // The payslip lines of the kind whose field has a value: caption and ":" with the
    // value; true when one was written.
    bool fishRows(int Kind)
    {
        bool any = false;
        for (const TFishRow &row : FishRows()) {
            if (row.Kind != Kind)
                continue;
            const DataField &value = field(row.Field);
            // Day counts are judged and printed as text: just a blank text or exactly "0" is
            // dropped. The other kinds are judged by their number.
            if (Kind == FishRowKind::Days) {
                const QString text = value.asString();
                if (text.trimmed().isEmpty() || text == QLatin1String("0"))
                    continue;
                pair(row.Caption + QLatin1Char(':'), 36, text, 4);
            } else {
                if (value.isNull() || value.asFloat() == 0)
                    continue;
                pair(row.Caption + QLatin1Char(':'), 31, FormatFishValue(value), 9);
            }
            any = true;
        }
        return any;
    }

    // Moves the lines out instead of copying them, so it is the last call on the object.
    QStringList take() { return std::move(m_lines); }

private:
    const DataSet &m_row;
    const DataField &m_null;
    QStringList m_lines;
};

// Steps 2 to 10: the heading with the name, the EGN, the month and the basic amounts.
void heading(FishText &Fish, const TFishSources &Sources)
{
    Fish.rule();
    Fish.add(CenterText(Sources.Firm, FishWidth));
    Fish.add(CenterText(QStringLiteral("<<<  ФИШ  >>>"), FishWidth));
    // Cutting or padding to 35, the "на " included, leaves 32 characters for the name and puts the
    // number sign in the same column on each payslip.
    const QString name = PadRight(QStringLiteral("на ") + Fish.field("ime").asString().trimmed(), 35);
    Fish.add(PadRight(name + QStringLiteral(" №") + Fish.field("nomer").asString(), FishWidth));
    if (Sources.WithEGN) {
        // Both kinds of personal number come from the field EGN; the flag changes just the label.
        const QString kind = Fish.field("LN4_IsLN4").asBoolean() ? QStringLiteral("ЛНЧ: ") : QStringLiteral("ЕГН: ");
        Fish.add(PadRight(kind + Fish.field("EGN").asString(), FishWidth));
    }
    Fish.add(PadRight(QStringLiteral("за месец ") + MonthNames().value(Sources.Mesec) + QStringLiteral(", ")
                          + QString::number(Sources.Godina) + QStringLiteral("г. - ") + QString::number(Sources.BrDni)
                          + QStringLiteral(" дни"),
                      FishWidth));
    Fish.rule();
    if (!Fish.isZero("Obez_Ch222"))
        Fish.income(QStringLiteral("Обезщ. чл.222,ал.1:"), "Obez_Ch222");
    if (!Fish.isZero("OsnZap"))
        Fish.income(QStringLiteral("Осн. заплата:"), "OsnZap");
    Fish.rule();
}

// Step 13: the accruals, the benefits and the supplementary payments.
void accruals(FishText &Fish, const TFishSources &Sources)
{
    bool any = Fish.fishRows(FishRowKind::Accrual);
    for (const TFishObez &obez : Sources.Obezs) {
        if (obez.Suma != Currency()) {
            Fish.sumLine(obez.TextSuma + QStringLiteral("(СО):"), obez.Suma);
            any = true;
        }
        // One record can give two lines, the fund's sum and the employer's, each left out on its
        // own when it is zero.
        if (obez.SumaRL != Currency()) {
            Fish.sumLine(obez.TextSuma + QStringLiteral("(р-л):"), obez.SumaRL);
            any = true;
        }
    }
    for (const TDoplKt &dopl : Sources.DoplKt) {
        // The cut to 26 leaves room for the ending: with "-8ч.:" the label is 26 + 5 = 31
        // characters, the width of the label column.
        const QString name = dopl.Ime.left(26);
        const QString label = dopl.Chasa != 0
                                  ? name + QLatin1Char('-') + QString::number(dopl.Chasa) + QStringLiteral("ч.:")
                                  : name + QLatin1Char(':');
        Fish.pair(label, 31, FormatPicture(Currency::fromStorage(dopl.Suma), 9), 9);
        any = true;
    }
    // A person with benefit records gets no such text even when all their sums are zero; the
    // section then stays empty.
    if (!any && Sources.Obezs.isEmpty())
        Fish.add(QStringLiteral("Няма начисления"));
}

// Step 15: the incomes, from 2003 on.
void incomes(FishText &Fish)
{
    if (!Fish.isZero("NormPrizRazh"))
        Fish.income(QStringLiteral("Норм.приз.разх.:"), "NormPrizRazh");
    Fish.income(QStringLiteral("Брутно тр.възнаграждение:"), "Vsitschko");
    Fish.income(QStringLiteral("Осиг.доход:"), "OblDohod");
    const long double dohod = Fish.field("OblDohod").asFloat();
    // An insurance base is printed when it differs from OblDohod, already shown above. With
    // OblDohod 1000, OblZaSocOs 1000 and OblZaZOV 800, just the line for OblZaZOV is added.
    const auto differs = [&](const char *Name) { return !FloatsEqual(Fish.field(Name).asFloat(), dohod); };
    if (differs("OblZaSocOs"))
        Fish.income(QStringLiteral("Осиг.доход за ДОО:"), "OblZaSocOs");
    if (differs("OblZaZOV"))
        Fish.income(QStringLiteral("Осиг.доход за ЗО:"), "OblZaZOV");
    if (differs("OblZaDZPO"))
        Fish.income(QStringLiteral("Осиг.доход за ДЗПО:"), "OblZaDZPO");
    Fish.income(QStringLiteral("Облаг.доход:"), "OblZaDOD");
    Fish.rule();
    if (!Fish.isZero("DrugiOblDohod")) {
        Fish.income(QStringLiteral("Обл.доход по II и/или III тр.дог.:"), "DrugiOblDohod");
        Fish.income(QStringLiteral("ДОД платен по II и/или III тр.дог.:"), "DrugiDOD");
        Fish.rule();
    }
}

// Step 16: the deduction records outside the tax, the row's deductions, the
// deduction records within it.
void deductions(FishText &Fish, const TFishSources &Sources)
{
    bool any = false;
    // Called twice, so that the row's own deductions stand between the two groups of records. Each
    // record with a sum falls into exactly one group by its OblSDOD.
    const auto records = [&](bool OblSDOD) {
        for (const TFishObez &udrujka : Sources.Udrujki) {
            if (udrujka.Suma == Currency() || udrujka.OblSDOD != OblSDOD)
                continue;
            Fish.sumLine(udrujka.TextSuma + QLatin1Char(':'), udrujka.Suma);
            any = true;
        }
    };
    records(false);
    // fishRows has to stand before the ||: with the operands swapped, a record printed earlier
    // would end the evaluation and the row's deductions would not be printed.
    any = Fish.fishRows(FishRowKind::Deduction) || any;
    records(true);
    if (!any)
        Fish.add(QStringLiteral("Няма удръжки"));
}

} // namespace

// The result is not yet fitted to a column; pair() aligns or cuts it. The field's type picks the
// format, so a change of a column's type also changes how its line looks.
QString FormatFishValue(const DataField &Field)
{
    switch (Field.kind()) {
    case TFieldKind::Number:
        return FormatFixed(Field.asCurrency(), 8);
    case TFieldKind::Integer:
    case TFieldKind::AutoInc:
    case TFieldKind::Logical:
        return FormatInteger(Field.asInteger(), 2);
    default:
        return Field.asString().leftJustified(Field.size());
    }
}

QStringList FishLines(const DataSet &Row, const DataField &NullField, const TFishSources &Sources)
{
    FishText fish(Row, NullField);
    heading(fish, Sources);

    // Step 11: the days.
    fish.fishRows(FishRowKind::Days);
    for (const TFishObez &obez : Sources.Obezs) {
        // The fund's days and the employer's days are separate lines, each printed when it is not
        // 0.
        if (obez.BrDni != 0)
            fish.pair(obez.TextBrDni + QStringLiteral("(СО):"), 36, QString::number(obez.BrDni), 4);
        if (obez.BrDniRL != 0)
            fish.pair(obez.TextBrDni + QStringLiteral("(раб.):"), 36, QString::number(obez.BrDniRL), 4);
    }
    fish.rule();

    accruals(fish, Sources);
    fish.rule();

    // The section ends with its own rule, so the deductions are set off by one rule whether or not
    // the incomes are printed.
    if (Sources.Godina > 2002)
        incomes(fish);

    deductions(fish, Sources);

    // Step 17: the tax equalisation.
    const DataField &imaIzravn = fish.field("ImaIzravn");
    // A filled ImaIzravn decides alone; Izravn is asked just when the flag is null. With Izravn
    // 12.50 the block is printed for null or true, and left out for false.
    if ((!imaIzravn.isNull() && imaIzravn.asBoolean()) || (imaIzravn.isNull() && !fish.isZero("Izravn"))) {
        fish.rule();
        fish.amountLine(QStringLiteral("ДОД преди изр.:"), "DODprediIzr");
        fish.amountLine(QStringLiteral("Годишна разлика:"), "Izravn");
        fish.amountLine(QStringLiteral("ДОД след изр.:"), "DOD");
    }

    // Step 18: the amount to be paid and the signature.
    fish.rule();
    const Currency neto = fish.amount("Neto");
    const Currency chistaSuma = fish.amount("ChistaSuma");
    // The larger minus the smaller gives the absolute difference. 100 units are one cent, so
    // 850.00 against 849.995 (50 units) hides the net line, while 850.00 against 800.00 shows it.
    const Currency difference = neto > chistaSuma ? neto - chistaSuma : chistaSuma - neto;
    if (difference >= Currency::fromUnits(100) && neto > Currency())
        fish.amountLine(QStringLiteral("Нето:"), "Neto");
    fish.amountLine(QStringLiteral("За получаване:"), "ChistaSuma");
    fish.rule();
    fish.add(QString());
    fish.add(CenterText(QStringLiteral("Подпис получател:................."), FishWidth));
    return fish.take();
}
