/*
 * Copies a file block by block into a hidden temporary file beside the destination and renames it
 * into place at the end. Execute applies the overwrite rule and copy does the work, with free
 * space and block writing supplied as replaceable functions. Any early return leaves the old
 * destination alone, and the temporary file is removed by its own destructor.
 */
#include "TEasyCopy.h"

#include <cerrno>
#include <cstdio>
#include <limits>

#include <unistd.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStorageInfo>
#include <QTemporaryFile>

#include "IWaitingForm.h"
#include "MessageSink.h"
#include "QdMessages.h"

namespace {

// The bar counts in units of this many bytes, so that a size above the int range
// still fits its maximum.
qint64 bytesPerStep(qint64 size)
{
    // A file of 3,000,000,000 bytes gives 3,000,000,000 / 2,147,483,647 + 1 = 2 bytes a step, so
    // the bar's maximum is 1,500,000,000.
    const qint64 limit = std::numeric_limits<int>::max();
    return size > limit ? size / limit + 1 : 1;
}

bool askAgain(const QString &question)
{
    return MessageDlg(question, TMsgDlgType::mtWarning, {mbYes, mbNo}) == mrYes;
}

void processEvents()
{
    // Without an application object there are no events to handle, and the copy still works.
    if (QCoreApplication::instance())
        QCoreApplication::processEvents();
}

} // namespace

TEasyCopy::TEasyCopy(FreeSpaceQuery freeSpace, BlockWriter writer)
    : m_freeSpace(std::move(freeSpace)), m_writer(std::move(writer))
{
}

qint64 TEasyCopy::FreeSpaceOf(const QString &folder)
{
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        return 0;
    const QStorageInfo storage(folder);
    if (!storage.isValid() || !storage.isReady())
        return 0;
    // A negative answer for an unknown size is raised to 0, which lets only an empty file pass.
    return std::max<qint64>(storage.bytesAvailable(), 0);
}

bool TEasyCopy::WriteBlock(QFileDevice &file, QByteArrayView block)
{
    // The flush brings a full disk to light at this block, while it can still be repeated.
    return file.write(block.data(), block.size()) == block.size() && file.flush();
}

bool TEasyCopy::Execute()
{
    if (QFileInfo::exists(m_destination) && !m_overwrite)
        return false;
    processEvents();
    return copy();
}

bool TEasyCopy::copy()
{
    QFile source(m_source);
    if (!source.open(QIODevice::ReadOnly))
        return false;
    const qint64 size = source.size();

    const QFileInfo target(m_destination);
    const QString folder = target.absolutePath();
    // The old destination stays until the new copy is complete, so only the free
    // space counts.
    while (m_freeSpace(folder) < size) {
        if (!askAgain(QStringLiteral("Не достига място на диска! Да опитам ли пак?")))
            return false;
    }

    QTemporaryFile temporary(folder + QLatin1Char('/') + QLatin1Char('.') + target.fileName()
                             + QStringLiteral(".XXXXXX"));
    while (!temporary.open()) {
        if (!askAgain(QStringLiteral("Не мога да създам ") + m_destination
                      + QStringLiteral("! Да опитам ли пак?")))
            return false;
    }

    const qint64 step = bytesPerStep(size);
    qint64 copied = 0;
    if (m_bar) {
        m_bar->SetMax(static_cast<int>(size / step));
        m_bar->SetPosition(0);
    }

    QByteArray block = source.read(BlockSize);
    while (!block.isEmpty()) {
        copied += block.size();
        if (m_bar)
            m_bar->SetPosition(static_cast<int>(copied / step));
        // Three failed writes show three errors and then end the copy. The count already includes
        // the current block, so a retry of the second full block seeks to 128000 - 64000 = 64000.
        int attempt = 1;
        while (!m_writer(temporary, block)) {
            ShowError(QStringLiteral("Грешка при запис в ") + m_destination);
            if (++attempt > WriteAttempts)
                return false;
            // The failed attempt may have written part of the block.
            if (!temporary.seek(copied - block.size()))
                return false;
        }
        block = source.read(BlockSize);
        processEvents();
    }

    // An empty block ends the loop both at the end of the file and on a read error; how far the
    // position got tells them apart.
    if (source.pos() < size - 1) {
        ShowError(QStringLiteral("Грешка в ") + m_source + QStringLiteral("!"));
        return false;
    }

    // The data must reach the disk before the rename, or a crash could leave the final name on
    // incomplete contents.
    if (!temporary.flush() || ::fsync(temporary.handle()) != 0)
        return false;
    const QString temporaryName = temporary.fileName();
    temporary.close();
    if (std::rename(QFile::encodeName(temporaryName).constData(),
                    QFile::encodeName(target.absoluteFilePath()).constData())
        != 0)
        return false; // QTemporaryFile removes the temporary file
    temporary.setAutoRemove(false);
    return true;
}
