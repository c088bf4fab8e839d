/*
 * Holds the four record files and does the work that spans them. The uniqueness checks read the
 * file on disk afresh, whereas the person lookup searches the lists in memory, so the files must
 * have been opened or reloaded before it sees the saved records. Stamping treats several files as
 * one change: it prepares all of them, then replaces all of them, and only then updates the lists.
 */
#include "RecordFiles.h"

#include <memory>

#include <QDir>
#include <QSaveFile>

#include "ClaimsFileError.h"

namespace {

QString dataPath(const QString &programFolder, RecordFileKind kind)
{
    return QDir(programFolder).filePath(QStringLiteral("Data/") + RecordFileName(kind));
}

} // namespace

// The order must match the numeric values of RecordFileKind, because file() uses the kind as an
// index into this array.
RecordFiles::RecordFiles(const QString &programFolder)
    : m_files{RecordFile(dataPath(programFolder, RecordFileKind::Certificates),
                         RecordFileKind::Certificates),
              RecordFile(dataPath(programFolder, RecordFileKind::Applications),
                         RecordFileKind::Applications),
              RecordFile(dataPath(programFolder, RecordFileKind::Declarations),
                         RecordFileKind::Declarations),
              RecordFile(dataPath(programFolder, RecordFileKind::Attachments),
                         RecordFileKind::Attachments)}
{
}

void RecordFiles::openAll()
{
    for (RecordFile &f : m_files)
        f.open();
}

void RecordFiles::reloadAll()
{
    for (RecordFile &f : m_files)
        f.reload();
}

void RecordFiles::stampRecords(const std::map<RecordFileKind, std::vector<int>> &positions,
                               const QString &stamp)
{
    struct Pending {
        RecordFile *file;
        std::vector<RecordFile::Entry> entries;
        // QSaveFile cannot be moved, so the pointer is what allows Pending to be stored in a
        // vector.
        std::unique_ptr<QSaveFile> saver;
    };
    std::vector<Pending> pending;
    for (const auto &[kind, list] : positions) {
        if (list.empty())
            continue;
        RecordFile &f = file(kind);
        // The new content goes to the saver's temporary file. A throw in this loop destroys the
        // savers before any commit, which discards their output and leaves every record file as it
        // was.
        Pending p{&f, f.stampedEntries(list, stamp), std::make_unique<QSaveFile>(f.path())};
        const QByteArray bytes = RecordFile::encode(p.entries);
        if (!p.saver->open(QIODevice::WriteOnly))
            ThrowFileError(f.path(), p.saver->errorString());
        if (p.saver->write(bytes) != bytes.size())
            ThrowFileError(f.path(), p.saver->errorString());
        pending.push_back(std::move(p));
    }
    // Every new content is on the disk; now each replaces its file. Should a later
    // replacement fail, the files already replaced get their old contents back.
    for (size_t i = 0; i < pending.size(); ++i) {
        if (!pending[i].saver->commit()) {
            const QString error = pending[i].saver->errorString();
            // entries() still returns the old list, because replaceEntries runs only after the
            // last commit. If the third commit fails, i is 2 and the files at indexes 0 and 1 are
            // written back.
            for (size_t k = 0; k < i; ++k) {
                QSaveFile restore(pending[k].file->path());
                const QByteArray old = RecordFile::encode(pending[k].file->entries());
                if (restore.open(QIODevice::WriteOnly) && restore.write(old) == old.size())
                    restore.commit();
            }
            ThrowFileError(pending[i].file->path(), error);
        }
    }
    // Stamping neither adds nor removes records, so the current position of each file still fits
    // its new list.
    for (Pending &p : pending)
        p.file->replaceEntries(std::move(p.entries));
}

bool RecordFiles::noUnexported(RecordFileKind kind, const QString &id, const QString &idKind,
                               RecordField other, const QString &otherValue) const
{
    // Exported records do not count, so the same values may be entered again after an export. A
    // missing file reads as empty and gives true.
    for (const RecordFile::Entry &e : RecordFile::readFile(file(kind).path())) {
        const TInfoRecord &r = e.record;
        if (!r.isExported() && r[RecordField::PersonId] == id
            && r[RecordField::PersonKind] == idKind && r[other] == otherValue)
            return false;
    }
    return true;
}

bool RecordFiles::IsCertificateUnique(const QString &id, const QString &idKind,
                                      const QString &key) const
{
    return noUnexported(RecordFileKind::Certificates, id, idKind, RecordField::CertificateKey, key);
}

bool RecordFiles::IsApplicationUnique(const QString &id, const QString &idKind,
                                      const QString &benefitKind) const
{
    return noUnexported(RecordFileKind::Applications, id, idKind, RecordField::DocumentKind,
                        benefitKind);
}

bool RecordFiles::IsDeclarationUnique(const QString &id, const QString &idKind) const
{
    // A declaration has no third value to compare, so the person's kind is passed twice and the
    // last condition adds nothing.
    return noUnexported(RecordFileKind::Declarations, id, idKind, RecordField::PersonKind, idKind);
}

std::optional<TInfoRecord> RecordFiles::FindPerson(const QString &id) const
{
    // Exported records count here too. The first match wins even if a later record holds other
    // data for the same identifier, and the caller gets a copy.
    for (const RecordFile &f : m_files) {
        for (int p = 1; p <= f.count(); ++p) {
            if (f.record(p)[RecordField::PersonId] == id)
                return f.record(p);
        }
    }
    return std::nullopt;
}
