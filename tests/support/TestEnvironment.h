#pragma once

#include <QString>

// Points the per-user folders (XDG data, config, cache, runtime) and the system
// temporary folder at a private folder of the test run, so that no test touches
// the user's own files. Call before the application object is created.
void IsolateUserFolders();
// The private root folder made by IsolateUserFolders().
QString IsolatedRoot();
