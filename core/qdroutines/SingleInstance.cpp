/*
 * Lets one copy of the program run at a time by holding a lock file. Startup code calls
 * acquireOrNotify, which tries the lock once and shows a notice on failure; the object must then
 * outlive the program's work, since destroying it releases the lock.
 */
#include "SingleInstance.h"

#include <QDir>
#include <QFileInfo>
#include <QLockFile>
#include <QStandardPaths>

#include "QdMessages.h"

QString SingleInstance::DefaultLockFile()
{
    QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (folder.isEmpty())
        folder = QDir::tempPath();
    return QDir(folder).filePath(QStringLiteral("dolm_bde.lock"));
}

SingleInstance::SingleInstance(const QString &lockFile) : m_fileName(lockFile) {}

// Defined here because destroying the unique_ptr needs the complete QLockFile, which the header
// only declares.
SingleInstance::~SingleInstance() = default;

bool SingleInstance::tryAcquire()
{
    if (isHeld())
        return true;
    // QLockFile does not create missing folders.
    QDir().mkpath(QFileInfo(m_fileName).absolutePath());
    auto lock = std::make_unique<QLockFile>(m_fileName);
    // Never stale by age: only a lock whose process is gone is taken over.
    lock->setStaleLockTime(0);
    if (!lock->tryLock(0))
        return false;
    // Stored only once locked, so a failed attempt leaves m_lock as it was.
    m_lock = std::move(lock);
    return true;
}

bool SingleInstance::isHeld() const
{
    return m_lock && m_lock->isLocked();
}

bool SingleInstance::acquireOrNotify()
{
    if (tryAcquire())
        return true;
    ShowMessageDialog(QStringLiteral("Вече има стартирано копие на програмата."),
                      TMsgDlgType::mtInformation, {mbAbort});
    return false;
}
