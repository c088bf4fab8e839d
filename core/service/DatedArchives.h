#pragma once

#include <QString>
#include <QStringList>

// The dated archives that closing the program leaves in a data folder's "arhiv":
// the data folder's name, "-", the date as yymmdd and ".cab".

// The names of the dated archives of the data folder's name in the folder, oldest first.
QStringList DatedArchives(const QString &archiveFolder, const QString &folderName);

// Deletes all but the newest (by name) of the dated archives of the data folder's
// name. Rotating copies, temporary files and other files are never touched.
void PruneDatedArchives(const QString &archiveFolder, const QString &folderName, int keep = 20);
