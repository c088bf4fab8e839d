#pragma once

#include <QString>

// Raises EQdException for a file that could not be read or written: the file's path
// (with "/") and the system's error text.
[[noreturn]] void ThrowFileError(const QString &path, const QString &systemError);
