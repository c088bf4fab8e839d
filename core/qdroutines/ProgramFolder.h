#pragma once

#include <QString>

// The folder of the running executable, with a final separator.
QString ProgramFolder();
// The folder for the files that the program keeps beside itself ("error.log",
// "upload.ini", "PROT.INI", the classifier files): the program folder when it is
// writable, else the per-user application data folder, created on demand. Ends
// with a separator.
QString ProgramDataFolder();
// The per-user data folder of the whole suite ("qdsuite" in the user's data
// folder), the same for every program of the suite; created on demand, with a
// final separator.
QString UserDataFolder();
// Replaces the program folder (tests and tools); an empty text restores the real one.
void SetProgramFolder(const QString &folder);
// True when a file can be created in the folder.
bool IsFolderWritable(const QString &folder);
