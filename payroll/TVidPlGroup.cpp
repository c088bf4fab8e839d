/*
 * Converts a literal array of code and title pairs into a list of strings, and finds a title by
 * walking that list. The list is built on the first request and shared afterwards, so callers that
 * read it whole and callers that ask for one title see the same rows.
 */
#include "TVidPlGroup.h"

#include <iterator>

namespace {

struct GroupRow {
    const char *code;
    const char *title;
};

constexpr GroupRow s_groups[] = {
    {"550101", "ДОО за 3 кат. труд"},
    {"550102", "ДОО за 1,2 кат. труд"},
    {"550127", "ДОО към осиг.заетост"},
    {"550108", "ДОО по чл.4(2) КСО за 3 кат.труд"},
    {"550110", "ДОО-ГД"},
    {"550116", "ДОО обезщ.чл.222,ал.1"},
    {"550129", "ДОО върху соц.разходи"},
    {"550401", "Пълно ДОО за самоосиг."},
    {"550402", "ДОО за самоосиг."},
    {"550404", "Пълно ДОО за земед.пр."},
    {"550405", "ДОО за земед.пр."},
    {"560101", "ЗОВ"},
};

QList<TVidPlGroup> buildTable()
{
    QList<TVidPlGroup> table;
    table.reserve(std::size(s_groups));
    // The titles are Cyrillic, so the bytes are decoded as UTF-8.
    for (const GroupRow &row : s_groups)
        table.append({QString::fromUtf8(row.code), QString::fromUtf8(row.title)});
    return table;
}

} // namespace

const QList<TVidPlGroup> &VidPlGroupTable()
{
    static const QList<TVidPlGroup> table = buildTable();
    return table;
}

QString VidPlGroupTitle(const QString &Code)
{
    // Codes are compared exactly, so surrounding spaces make a code unknown.
    for (const TVidPlGroup &group : VidPlGroupTable()) {
        if (group.Code == Code)
            return group.Title;
    }
    return QString();
}
