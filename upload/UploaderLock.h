#pragma once

#include <QString>

class SingleInstance;

// The uploader's lock file, "qdUpload.lock" in the per-user runtime folder: one
// upload at a time for the user, whatever the program folder.
QString UploaderLockFile();

// Takes the lock; when another upload holds it, shows the notice with its single
// Abort button and returns false.
bool AcquireUploaderLock(SingleInstance &instance);
