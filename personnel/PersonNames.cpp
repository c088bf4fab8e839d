/*
 * Looks up a region and cuts the family name and the initials out of a full name, working on plain
 * strings without state.
 */
#include "PersonNames.h"

#include "Regions.h"

bool IsValidOblast(const QString &Name)
{
    return RegionList().contains(Name.toUpper());
}

QString ExtractFamilia(const QString &Ime)
{
    const QString name = Ime.trimmed();
    qsizetype blank = name.indexOf(QLatin1Char(' '));
    if (blank < 0)
        return QString();
    QString rest = name.mid(blank + 1);
    // "ИВАН ПЕТРОВ ИВАНОВ" leaves "ПЕТРОВ ИВАНОВ" here, and the second blank, at index 6, leaves
    // "ИВАНОВ". With two words no blank is found and the rest is kept.
    blank = rest.indexOf(QLatin1Char(' '));
    if (blank >= 0)
        rest = rest.mid(blank + 1);
    return rest.trimmed();
}

QString ExtractIniciali(const QString &Ime)
{
    const QString name = Ime.trimmed();
    if (name.isEmpty())
        return QString();
    qsizetype next = name.indexOf(QLatin1Char(' '));
    if (next < 0)
        return QString(2, name.at(0));
    // A trimmed name ends with a letter, so one follows the blanks.
    while (name.at(next) == QLatin1Char(' '))
        ++next;
    return QString(name.at(0)) + name.at(next);
}
