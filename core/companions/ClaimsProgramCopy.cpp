/*
 * Brings the claims program into a firm's data folder by writing a temporary file, comparing it
 * with the source and renaming it over the target. The target is touched only by that last step,
 * so each earlier failure, raised through fail(), leaves it alone.
 */
#include "ClaimsProgramCopy.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include "CompanionPrograms.h"
#include "EQdException.h"

namespace ClaimsProgramCopy {

namespace {

[[noreturn]] void fail(const QString &dataFolder, const QString &reason)
{
    throw EQdException(QStringLiteral("Програмата \"%1\" не може да се копира в папката на фирмата \"%2\":\n%3")
                           .arg(CompanionPrograms::ClaimsProgramName(), QDir::toNativeSeparators(dataFolder),
                                reason));
}

// Size and SHA-256 of the open file, read from its start.
QByteArray digestOf(QFile &file, qint64 &size)
{
    QCryptographicHash hash(QCryptographicHash::Sha256);
    // Leaves the file positioned at its end. An empty result can only mean failure, as even an
    // empty file has a 32-byte digest.
    if (!file.seek(0) || !hash.addData(&file))
        return {};
    size = file.size();
    return hash.result();
}

} // namespace

QString CopyPath(const QString &dataFolder)
{
    return QDir(dataFolder).filePath(CompanionPrograms::ClaimsProgramName());
}

QString Refresh(const QString &programFolder, const QString &dataFolder)
{
    const QString sourcePath = CompanionPrograms::ProgramPath(programFolder, CompanionPrograms::ClaimsProgramName());
    const QString target = CopyPath(dataFolder);
    // A data folder that is the program folder runs the program itself.
    const QString sourceFile = QFileInfo(sourcePath).canonicalFilePath();
    // canonicalFilePath() resolves symbolic links and is empty for a missing file; without the
    // first test two missing files would count as the same one.
    if (!sourceFile.isEmpty() && sourceFile == QFileInfo(target).canonicalFilePath())
        return target;

    QFile source(sourcePath);
    if (!source.open(QIODevice::ReadOnly))
        fail(dataFolder, source.errorString());
    qint64 sourceSize = -1;
    const QByteArray sourceDigest = digestOf(source, sourceSize);
    if (sourceDigest.isEmpty())
        fail(dataFolder, source.errorString());

    // Created in the data folder itself because rename() cannot move a file between file systems.
    QTemporaryFile copy(QDir(dataFolder).filePath(CompanionPrograms::ClaimsProgramName() + QStringLiteral(".XXXXXX")));
    if (!copy.open())
        fail(dataFolder, copy.errorString());
    // The digest above has read the source to its end.
    if (!source.seek(0))
        fail(dataFolder, source.errorString());
    while (!source.atEnd()) {
        const QByteArray block = source.read(1 << 16);
        if (block.isEmpty() && source.error() != QFileDevice::NoError)
            fail(dataFolder, source.errorString());
        if (copy.write(block) != block.size())
            fail(dataFolder, copy.errorString());
    }
    // Buffered bytes are written out here, so a full disk is reported before the comparison.
    if (!copy.flush())
        fail(dataFolder, copy.errorString());

    qint64 copySize = -1;
    const QByteArray copyDigest = digestOf(copy, copySize);
    if (copyDigest.isEmpty() || copySize != sourceSize || copyDigest != sourceDigest)
        fail(dataFolder, QStringLiteral("копието се различава от оригинала"));
    // Set before the rename, so the target name never shows a copy that cannot be executed.
    if (!copy.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner))
        fail(dataFolder, copy.errorString());
    copy.close();

    // rename() replaces the earlier copy in one step; QFile::rename would refuse.
    const QByteArray from = QFile::encodeName(copy.fileName());
    const QByteArray to = QFile::encodeName(target);
    if (std::rename(from.constData(), to.constData()) != 0)
        fail(dataFolder, QString::fromLocal8Bit(std::strerror(errno)));
    // The temporary name no longer exists after the rename. Until here automatic removal stays on
    // and deletes the temporary file on every failure.
    copy.setAutoRemove(false);
    return target;
}

} // namespace ClaimsProgramCopy
