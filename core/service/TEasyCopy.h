#pragma once

#include <functional>

#include <QByteArrayView>
#include <QString>
#include <QtGlobal>

class IWaitingForm;
class QFileDevice;

// Copies one file in blocks, typically onto a removable medium, moving a progress
// bar, asking again when the medium has too little room or the target cannot be
// created. An existing destination is replaced only by a complete copy: the data
// goes into a new temporary file in the destination's folder, which is synced to
// the disk and then renamed over the destination.
class TEasyCopy
{
public:
    // The free bytes of the volume that holds the folder; 0 when unknown.
    using FreeSpaceQuery = std::function<qint64(const QString &folder)>;
    // Writes the block to the file and flushes it; true when all of it was written.
    using BlockWriter = std::function<bool(QFileDevice &file, QByteArrayView block)>;

    static constexpr qint64 BlockSize = 64000;
    // How many times one block is written before the copy gives up.
    static constexpr int WriteAttempts = 3;

    explicit TEasyCopy(FreeSpaceQuery freeSpace = FreeSpaceOf, BlockWriter writer = WriteBlock);

    void SetSource(const QString &path) { m_source = path; }
    void SetDestination(const QString &path) { m_destination = path; }
    void SetOverwrite(bool overwrite) { m_overwrite = overwrite; }
    // The bar to move (not owned); nullptr for none.
    void SetProgressBar(IWaitingForm *bar) { m_bar = bar; }

    // True when the file was copied.
    bool Execute();

    // The real free-space query (QStorageInfo).
    static qint64 FreeSpaceOf(const QString &folder);
    // The real block writer.
    static bool WriteBlock(QFileDevice &file, QByteArrayView block);

private:
    bool copy();

    FreeSpaceQuery m_freeSpace;
    BlockWriter m_writer;
    QString m_source;
    QString m_destination;
    IWaitingForm *m_bar = nullptr;
    bool m_overwrite = false;
};
