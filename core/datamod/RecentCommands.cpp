/*
 * Counts command uses in an ini section and lists the commands by that count. CountRecentUse
 * stores the new count first and then calls the notifier, so a reload started from it already sees
 * the new value.
 */
#include "RecentCommands.h"

#include <algorithm>

#include <QStringList>

#include "ProgramFolder.h"
#include "TIniFile.h"

namespace {

const QString s_section = QStringLiteral("Recent");
constexpr int MaxRecentKeys = 15;

std::function<void()> &recentUseNotifier()
{
    static std::function<void()> notifier;
    return notifier;
}

} // namespace

QString RecentIniFileName()
{
    return ProgramDataFolder() + QStringLiteral("dolm.ini");
}

std::vector<TDolmFunc> LoadRecentCommands(const QString &iniFile)
{
    const TIniFile ini(iniFile);
    QStringList keys;
    ini.ReadSection(s_section, keys);
    std::vector<TDolmFunc> commands;
    // The limit applies before the sort: a sixteenth key is left out however high its count.
    for (qsizetype i = 0; i < keys.size() && i < MaxRecentKeys; ++i)
        commands.push_back({ini.ReadInteger(s_section, keys[i], 0), keys[i]});
    // A stable sort keeps file order among equals: counts A 2, B 5, C 2 give B, A, C.
    std::stable_sort(commands.begin(), commands.end(),
                     [](const TDolmFunc &a, const TDolmFunc &b) { return a.Count > b.Count; });
    return commands;
}

void CountRecentUse(const QString &commandName)
{
    TIniFile ini(RecentIniFileName());
    ini.WriteInteger(s_section, commandName, ini.ReadInteger(s_section, commandName, 0) + 1);
    // The notifier is called through a copy, so it may replace or remove itself while it runs.
    if (const std::function<void()> notifier = recentUseNotifier())
        notifier();
}

void SetRecentUseNotifier(std::function<void()> notifier)
{
    recentUseNotifier() = std::move(notifier);
}
