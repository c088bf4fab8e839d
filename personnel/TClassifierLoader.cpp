/*
 * Supplies classifier trees from .dat files in the data folder, unpacking them from .cab files in
 * the program folder when they are absent or out of date. Occupations compare the cabinet's size
 * with the one recorded in the ini file, activities compare modification times. Both go through
 * unpack, which parses the extracted bytes before replacing the file, and readFile, which parses
 * the stored one. A failed load returns a tree built from the kind alone.
 */
#include "TClassifierLoader.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QTemporaryDir>

#include "ClassifierFile.h"
#include "EClassifierError.h"
#include "QdMessages.h"
#include "TIniFile.h"
#include "TWaitCursor.h"

namespace {

const QString UnpackFailed = QStringLiteral("Разархивирането неуспешно!");
const QString IniSection = QStringLiteral("Serviz");
const QString IniKey = QStringLiteral("NKP_size");

void showNotFound(const QString &Cabinet)
{
    ShowError(QStringLiteral("Файлът ") + QDir::toNativeSeparators(Cabinet) + QStringLiteral(" не е намерен!"));
}

QString joined(const QString &Folder, const QString &Name)
{
    return QDir(Folder).filePath(Name);
}

} // namespace

TClassifierLoader::TClassifierLoader(TCabinetAccess Access, TFolders Folders)
    : m_access(std::move(Access)), m_folders(std::move(Folders))
{
}

QString TClassifierLoader::cabinetPath(const QString &Base) const
{
    return joined(m_folders.program, Base + QStringLiteral(".cab"));
}

QString TClassifierLoader::filePath(const QString &Base) const
{
    return joined(m_folders.data, Base + QStringLiteral(".dat"));
}

// Ok must not be null: it alone tells a failed read from a real tree, as both return the requested
// kind. A file that parses but holds another kind also fails.
TClassifierTree TClassifierLoader::readFile(const QString &Path, TClassifierKind Kind, bool *Ok)
{
    *Ok = false;
    QFile file(Path);
    if (!file.open(QIODevice::ReadOnly))
        return TClassifierTree(Kind);
    try {
        TClassifierTree tree = ClassifierFile::read(file.readAll());
        if (tree.kind() != Kind)
            return TClassifierTree(Kind);
        *Ok = true;
        return tree;
    } catch (const EClassifierError &) {
        return TClassifierTree(Kind);
    }
}

bool TClassifierLoader::unpack(const QString &Base)
{
    const QString member = Base + QStringLiteral(".dat");
    const QString target = filePath(Base);
    bool done = false;
    try {
        // The cabinet must hold exactly the one expected member; an extra or differently named one
        // fails the unpacking. An unset members function gives an empty list and fails the same
        // way.
        const QStringList members = m_access.members ? m_access.members(cabinetPath(Base)) : QStringList();
        // The directory gets a unique name and is removed with its contents when the try block
        // ends, whatever the result.
        QTemporaryDir folder(joined(m_folders.temp, QStringLiteral("cab-XXXXXX")));
        if (members == QStringList{member} && folder.isValid() && m_access.extract
            && m_access.extract(cabinetPath(Base), member, folder.path())) {
            QFile extracted(folder.filePath(member));
            if (extracted.open(QIODevice::ReadOnly)) {
                const QByteArray bytes = extracted.readAll();
                // The tree is dropped, since only the check matters; an exception here leaves
                // before the target file is opened.
                ClassifierFile::read(bytes); // a damaged or partial file goes no further
                QDir().mkpath(m_folders.data);
                QSaveFile save(target);
                // QSaveFile writes to a temporary file and replaces the target on commit, so a
                // short write or failed commit leaves the previous file in place.
                done = save.open(QIODevice::WriteOnly) && save.write(bytes) == bytes.size() && save.commit();
            }
        }
    } catch (const EQdException &) {
        done = false;
    }
    if (!done)
        ShowError(UnpackFailed);
    return done;
}

TClassifierTree TClassifierLoader::loadOccupations()
{
    const QString base = QString::fromLatin1(OccupationsBase);
    const QFileInfo cabinet(cabinetPath(base));
    // A missing cabinet counts as size 0, which equals the default of a missing ini entry. An
    // existing file with neither cabinet nor record is therefore still used.
    const qint64 cabinetSize = cabinet.exists() ? cabinet.size() : 0;
    TIniFile ini(m_folders.iniFile);
    const qint64 recorded = ini.ReadInteger(IniSection, IniKey, 0);
    bool ok = false;
    // Any difference in size, smaller as well as larger, leads to unpacking again.
    if (QFileInfo::exists(filePath(base)) && cabinetSize == recorded) {
        TClassifierTree tree = readFile(filePath(base), TClassifierKind::Occupations, &ok);
        if (!ok)
            ShowError(UnpackFailed);
        return tree;
    }
    if (!cabinet.exists()) {
        showNotFound(cabinet.filePath());
        return TClassifierTree(TClassifierKind::Occupations);
    }
    // The outdated list goes first, so a failed unpacking cannot leave it behind as if it were
    // current.
    QFile::remove(filePath(base));
    if (!unpack(base))
        return TClassifierTree(TClassifierKind::Occupations);
    TClassifierTree tree = readFile(filePath(base), TClassifierKind::Occupations, &ok);
    if (!ok) {
        QFile::remove(filePath(base));
        ShowError(UnpackFailed);
        return tree;
    }
    // The size is recorded last, once the new file has been read. Recorded earlier, it could mark
    // a failed unpacking as up to date.
    ini.WriteInteger(IniSection, IniKey, int(cabinetSize));
    return tree;
}

TClassifierTree TClassifierLoader::loadActivities(bool Use2008)
{
    TWaitCursor wait;
    const QString base = QString::fromLatin1(Use2008 ? Activities2008Base : Activities2003Base);
    const QFileInfo cabinet(cabinetPath(base));
    const QFileInfo file(filePath(base));
    bool ok = false;
    // A cabinet newer than the file brings a newer list.
    const bool stale = file.exists() && cabinet.exists() && cabinet.lastModified() > file.lastModified();
    // Equal times count as current, and without a cabinet the existing file is used as it is.
    if (file.exists() && !stale) {
        TClassifierTree tree = readFile(file.filePath(), TClassifierKind::Activities, &ok);
        if (!ok)
            ShowError(UnpackFailed);
        return tree;
    }
    if (!cabinet.exists()) {
        showNotFound(cabinet.filePath());
        return TClassifierTree(TClassifierKind::Activities);
    }
    if (!unpack(base))
        return TClassifierTree(TClassifierKind::Activities);
    // The QFileInfo was made before unpacking and may hold outdated details, but only its path is
    // used here.
    return readFile(file.filePath(), TClassifierKind::Activities, &ok);
}
