#pragma once

#include <QDate>
#include <QString>

class IBackupFolderPrompt;

// The backups of the open data folder (DataMod()) that the main window and the upload
// run. Each closes what reads the folder first and opens the data module's tables
// again afterwards, on every path, errors included; errors other than a failed
// archive reach the caller.

// Closes the payroll sheet of the main window, when one is installed (its children
// list closes with it), and the tables of the data module.
void CloseDataForBackup();

// Makes the dated archive of the data folder, its name "-", today as yymmdd and
// ".cab" in the folder's "arhiv", without copying it anywhere. Gives the archive's
// full name; when it could not be made, shows "Архивирането завърши неуспешно!
// Данните нe могат да бъдат изпратени" and gives an empty name.
QString MakeUploadArchive(QDate today = QDate::currentDate());

// The dated archive left when the program closes or the data folder is changed:
// MakeUploadArchive, then, also after a failure, all but the 20 newest dated archives
// of the folder are deleted. Does nothing while no data folder is open.
void AutoBackup(QDate today = QDate::currentDate());

// The backup command: the archive "<folder name>-<n>.cab" with n the rotating number
// 1 to 3, copied to the backup destination. A destination that names no existing
// folder here (a drive letter such as "a:\", or a folder that is not there) is no
// diskette: the folder prompt asks for a folder first, which becomes the destination
// in the ini file; no prompt, or a cancelled one, ends the command without a
// backup. Asks for a diskette first when the destination is one. Success advances the
// rotating number, records the backup day in the firm row and tells where the copy
// was written and its size; failure shows "Архивирането завърши неуспешно!" followed
// by the reason and changes neither.
// True on success.
bool BackupData(QDate today = QDate::currentDate(), IBackupFolderPrompt *folderPrompt = nullptr);
