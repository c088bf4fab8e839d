#pragma once

#include <memory>

#include <QString>

class QLockFile;

// The guard against a second copy of the program: a lock file "dolm_bde.lock" in the
// per-user runtime folder, held while the object lives (the program keeps it until
// the process ends). A lock left by a copy that died does not block (its process id
// is checked); a running copy never loses its lock through age.
class SingleInstance
{
public:
    // The lock file of the program.
    static QString DefaultLockFile();

    explicit SingleInstance(const QString &lockFile = DefaultLockFile());
    ~SingleInstance();
    SingleInstance(const SingleInstance &) = delete;
    SingleInstance &operator=(const SingleInstance &) = delete;

    // Takes the lock without waiting; true when this object holds it now.
    bool tryAcquire();
    bool isHeld() const;
    const QString &lockFile() const { return m_fileName; }

    // Takes the lock or, when another copy holds it (or the lock cannot be made),
    // shows the second-copy notice; true when the program may go on.
    bool acquireOrNotify();

private:
    QString m_fileName;
    std::unique_ptr<QLockFile> m_lock;
};
