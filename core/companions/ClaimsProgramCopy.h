#pragma once

#include <QString>

// The benefit-claims program works on the folder of its own executable, so each
// firm runs its own copy in its data folder. The copy is refreshed from the program
// folder before every start and started only once it was checked.
namespace ClaimsProgramCopy {

// The copy's path in the data folder.
QString CopyPath(const QString &dataFolder);

// Copies the program folder's claims program into a new temporary file of the data
// folder, checks that it equals the original (size and SHA-256), makes it readable,
// writable and executable by its owner and renames it over the earlier copy.
// Returns the copy's path; a data folder that is the program folder keeps the
// program as it is. Any failure raises EQdException with the reason; the
// earlier copy then stays as it was and no temporary file is left behind.
QString Refresh(const QString &programFolder, const QString &dataFolder);

} // namespace ClaimsProgramCopy
