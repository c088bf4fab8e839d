/*
 * Converts a region field between name and 1-based list number; both directions share regionIndex,
 * which gives -1 for blank or unknown text.
 */
#include "RegionField.h"

#include <QStringList>

#include "Regions.h"

namespace {

int regionIndex(const QString &text)
{
    const QString name = text.trimmed();
    if (name.isEmpty())
        return -1;
    return RegionList().indexOf(name.toUpper());
}

} // namespace

QString RegionEnteringText(const QString &Text)
{
    const int index = regionIndex(Text);
    return index < 0 ? QString() : QString::number(index + 1);
}

QString RegionLeavingText(const QString &Text)
{
    const QString text = Text.trimmed();
    bool isNumber = false;
    const int number = text.toInt(&isNumber);
    // Text that parses as a number never reaches the name lookup: "007" gives the entry at index
    // 6, while 0 or a number beyond the list gives empty text.
    if (isNumber)
        return number >= 1 && number <= RegionList().size() ? RegionList().at(number - 1) : QString();
    const int index = regionIndex(text);
    return index < 0 ? QString() : RegionList().at(index);
}

bool IsRegionName(const QString &Text)
{
    return regionIndex(Text) >= 0;
}
