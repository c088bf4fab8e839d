#pragma once

#include <QString>

#include "TUpdateCheckState.h"

// The updater's status file and the test whether the installed updater can run
// the silent check.
namespace UpdateStatus {

// "qdUpdate.status", which the updater writes into the exchange folder.
QString StatusFileName();
QString StatusFilePath(const QString &exchangeFolder);

// The state of the status file's first line: exactly "newer" gives ucsNewer,
// exactly "no_new" ucsNoNew, anything else (the updater's "Error: " line, a line
// with trailing blanks, an empty file) ucsUnknown. A missing file is ucsUnknown;
// a file that exists but cannot be read raises EQdException.
TUpdateCheckState ReadUpdateStatus(const QString &exchangeFolder);

// The oldest updater that writes the status file.
QString MinimumUpdaterVersion();
// True when the updater lies in the program folder and its version (without the
// build) is not below MinimumUpdaterVersion(), compared as numbers. An updater
// without a readable version is not usable.
bool IsUpdaterUsable(const QString &programFolder);

} // namespace UpdateStatus
