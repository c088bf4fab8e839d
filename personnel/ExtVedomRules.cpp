/*
 * Converts, completes and filters the personal data typed for a payroll row. The region travels as
 * a 1-based position in RegionList while its box is edited and as a name in the field, so the
 * order of that list decides what a typed number means. The two Apply functions write through
 * SetFieldIfChanged, which leaves equal values alone. The key filters share one test for letters,
 * based on code page 1251.
 */
#include "ExtVedomRules.h"

#include "Cp1251.h"
#include "DataSet.h"
#include "DataSetRoutines.h"
#include "PersonNames.h"
#include "Regions.h"

namespace {

const QChar s_backspace(8);

// The code page 1251 code of the character; 0 outside the code page.
int codeOf(QChar key)
{
    // The 0 for a character outside the code page lies below 192, so isCyrillicLetter refuses it.
    unsigned char byte = 0;
    return Cp1251::byteOf(key, byte) ? int(byte) : 0;
}

bool isCyrillicLetter(QChar key)
{
    // Codes 192 to 255 hold А to я; Ё (168) and ё (184) lie below and are refused.
    return codeOf(key) >= 192;
}

} // namespace

QString OblastToNumberText(const QString &Name)
{
    // The list counts from 0, so index 15 gives "16".
    const qsizetype index = RegionList().indexOf(Name.toUpper());
    return index < 0 ? QString() : QString::number(index + 1);
}

bool OblastFromNumberText(const QString &Text, QString &Name)
{
    Name.clear();
    const QString digits = Text.trimmed();
    if (digits.isEmpty())
        return false;
    // Checked by hand because toInt would also take a sign, as in "+5".
    for (const QChar ch : digits) {
        if (ch < QLatin1Char('0') || ch > QLatin1Char('9'))
            return false;
    }
    bool ok = false;
    const int number = digits.toInt(&ok);
    // A number too long for an int clears ok and is refused like one out of range.
    if (!ok || number < 1 || number > RegionList().size())
        return false;
    Name = RegionList().at(number - 1);
    return true;
}

bool ApplyOblastNumberText(DataSet &Sheet, const QString &Text)
{
    QString name;
    const bool isRegion = OblastFromNumberText(Text, name);
    bool changed = false;
    SetFieldIfChanged(Sheet.fieldByName(QStringLiteral("Oblast")), isRegion ? QVariant(name) : QVariant(),
                      changed);
    if (isRegion) {
        DataField &naseleno = Sheet.fieldByName(QStringLiteral("Naseleno"));
        // A settlement already entered is kept; only an empty one takes the region's name.
        if (naseleno.asString().isEmpty())
            SetFieldIfChanged(naseleno, name, changed);
    }
    return isRegion;
}

bool ApplyExtVedomDefaults(DataSet &Sheet, bool MonthOpen)
{
    if (!MonthOpen || !Sheet.active() || Sheet.isEmpty())
        return false;
    // Showing a row never starts its edit: only a row the clerk is already changing
    // takes the defaults.
    if (Sheet.state() != TDataSetState::Edit && Sheet.state() != TDataSetState::Insert)
        return false;
    bool changed = false;
    DataField &isLn4 = Sheet.fieldByName(QStringLiteral("LN4_IsLN4"));
    if (isLn4.isNull())
        SetFieldIfChanged(isLn4, false, changed);
    const QString ime = Sheet.fieldByName(QStringLiteral("Ime")).asString();
    DataField &familia = Sheet.fieldByName(QStringLiteral("Familia"));
    if (familia.asString().isEmpty())
        SetFieldIfChanged(familia, ExtractFamilia(ime).toUpper(), changed);
    DataField &iniciali = Sheet.fieldByName(QStringLiteral("Iniciali"));
    if (iniciali.asString().isEmpty())
        SetFieldIfChanged(iniciali, ExtractIniciali(ime), changed);
    return changed;
}

bool FamiliaKeyAllowed(QChar Key)
{
    return Key == s_backspace || Key == QLatin1Char(' ') || Key == QLatin1Char('-') || Key == QLatin1Char('.')
           || isCyrillicLetter(Key);
}

bool InicialiKeyAllowed(QChar Key)
{
    return Key == s_backspace || isCyrillicLetter(Key);
}

bool AdresKeyAllowed(QChar Key)
{
    // "№" has code 185 in the code page, below the letters, so it needs its own test.
    if (Key == s_backspace || Key == QLatin1Char(' ') || Key == QLatin1Char('\'') || Key == QLatin1Char(';')
        || Key == QLatin1Char('`') || Key == QChar(0x2116) || isCyrillicLetter(Key))
        return true;
    return Key >= QLatin1Char(',') && Key <= QLatin1Char('9');
}
