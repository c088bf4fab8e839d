/*
 * Turns a file type into its fixed base name, derives the copy's name from that, and runs one copy
 * from the data folder to the path returned by the chooser. Both names are worked out before the
 * copy window is created, so an unknown type throws with no window shown. Folder, free space,
 * choice and copy are then checked in that order, each failure ending the call, and the run state
 * changes only after the copy has succeeded.
 */
#include "CopyDeclFile.h"

#include "EQdException.h"
#include "FixedTexts.h"
#include "ICopyWindow.h"
#include "IDeclFolderChooser.h"
#include "IWaitingForm.h"
#include "QdMessages.h"
#include "TBackup.h"
#include "TDataMod.h"
#include "TDeclRunState.h"
#include "TIniFile.h"

namespace {

// The declaration folder as configured, one trailing separator dropped.
QString ConfiguredDir()
{
    QString dir = TIniFile(TDataMod::IniFileName())
                      .ReadString(QStringLiteral("Dekl"), QStringLiteral("Dir"), QString());
    if (dir.endsWith(QLatin1Char('/')) || dir.endsWith(QLatin1Char('\\')))
        dir.chop(1);
    return dir;
}

} // namespace

QString DeclBaseName(int FileType)
{
    switch (FileType) {
    case DeclFileType::Dekl1:
        return Empl2000FileName();
    case DeclFileType::Dekl6:
        return Nra62007FileName();
    case DeclFileType::Notifications:
        return Utd2003FileName();
    default:
        throw EAssertionFailed(QStringLiteral("Unknown declaration file type %1").arg(FileType));
    }
}

QString DeclTargetName(int FileType, const QString &Suffix)
{
    const QString base = DeclBaseName(FileType);
    // With the suffix "_123_202403" the name "EMPL2000.TXT" is split at index 8, which gives
    // "EMPL2000_123_202403.TXT".
    const qsizetype point = base.lastIndexOf(QLatin1Char('.'));
    return base.left(point) + Suffix + base.mid(point);
}

bool CopyDeclFile(int FileType, const QString &Suffix, const QString &DataFolder,
                  IDeclFolderChooser &Chooser, TDeclRunState &State,
                  TEasyCopy::FreeSpaceQuery FreeSpace, TEasyCopy::BlockWriter Writer)
{
    const QString base = DeclBaseName(FileType);
    const QString target = DeclTargetName(FileType, Suffix);
    // The window is owned here, so it is destroyed on every way out, the exceptions below
    // included.
    const std::unique_ptr<ICopyWindow> window = CreateCopyWindow(true);
    window->pb_all().SetMax(1);
    window->Show();

    // A value that names no folder here (empty, a drive) is a diskette with no room.
    const QString root = TBackup::FolderNamed(ConfiguredDir());
    if (root.isEmpty())
        throw EQdException(QStringLiteral("Поставете дискета с достатъчно свободно място"));
    if (FreeSpace(root) <= 0)
        throw EQdException(QStringLiteral("Няма достатъчно свободно място"));

    const QString path = Chooser.ChooseSubdir(root + QLatin1Char('/'), target);
    if (path.isEmpty()) {
        ShowWarning(QStringLiteral("Не сте избрали изходен файл!"));
        Abort();
    }

    // FreeSpace has been called above and is given away here: a further check of the room must
    // stand before this move.
    TEasyCopy copy(std::move(FreeSpace), std::move(Writer));
    copy.SetSource(DataFolder + base);
    copy.SetDestination(path);
    copy.SetOverwrite(true);
    copy.SetProgressBar(&window->pb_file());
    if (!copy.Execute())
        throw EAssertionFailed(QStringLiteral("Грешка при копиране"));
    window->pb_all().StepBy(1);
    State.LastCopyPath = path;
    return true;
}
