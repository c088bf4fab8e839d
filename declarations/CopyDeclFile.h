#pragma once

#include <QString>

#include "TEasyCopy.h"

class IDeclFolderChooser;
struct TDeclRunState;

// The file types of the declaration files: declaration 1, declaration 6 and the
// notifications.
namespace DeclFileType {
constexpr int Dekl1 = 1;
constexpr int Dekl6 = 6;
constexpr int Notifications = 100;
} // namespace DeclFileType

// The name of the file of a type in the data folder ("EMPL2000.TXT", "NRA62007.TXT",
// "UTD2003.txt"); EAssertionFailed for another type.
QString DeclBaseName(int FileType);
// The name of its copy: the base name up to its last ".", the suffix, then the base
// name's extension with its point.
QString DeclTargetName(int FileType, const QString &Suffix);

// Copies the data folder's file of the type under its target name into the
// declaration folder ([Dekl] Dir of the program's ini file, read at every call).
// The clerk picks the folder and may change the name through the chooser; the copy
// window shows the progress. Every failure is an exception, the file in the data
// folder stays as it was and no partial copy is left:
// - no folder configured (Dir empty or in drive form): "Поставете дискета с
//   достатъчно свободно място";
// - the configured folder reports no free space: "Няма достатъчно свободно място";
// - the chooser cancelled: the warning "Не сте избрали изходен файл!", then the
//   silent EAbort;
// - the copy failed: EAssertionFailed "Грешка при копиране".
// On success the chosen path becomes the run state's last copy path; returns true.
bool CopyDeclFile(int FileType, const QString &Suffix, const QString &DataFolder,
                  IDeclFolderChooser &Chooser, TDeclRunState &State,
                  TEasyCopy::FreeSpaceQuery FreeSpace = TEasyCopy::FreeSpaceOf,
                  TEasyCopy::BlockWriter Writer = TEasyCopy::WriteBlock);
