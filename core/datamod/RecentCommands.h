#pragma once

#include <functional>
#include <vector>

#include <QString>

// The counts of the menu commands the user runs, kept per installation in the
// section [Recent] of "dolm.ini" in the program folder: one key per command (the
// component name of its menu item), its use count as the value, the keys in the
// order of first use. The link strip of the main window shows the most used ones.

// A command of the link row: its use count and component name.
struct TDolmFunc {
    int Count = 0;
    QString Name;
};

// "dolm.ini" of the program folder (ProgramDataFolder()), not of the current folder.
QString RecentIniFileName();

// The commands of [Recent]: the first 15 keys in file order (the rest of a longer
// section is not read), each with its count (0 when the value is no number),
// ordered by count, highest first; equal counts keep their file order.
std::vector<TDolmFunc> LoadRecentCommands(const QString &iniFile);

// Adds 1 to the command's count in RecentIniFileName() (a new key starts from 0),
// then calls the installed notifier. Raises EQdException when the file cannot be
// written.
void CountRecentUse(const QString &commandName);

// The notifier called after every count (the link strip starts its rebuild timer);
// an empty function removes it.
void SetRecentUseNotifier(std::function<void()> notifier);
