/*
 * Builds the program's classifier loader from its folders, the ini file name and one shared
 * cabinet access. That access starts empty and is passed on as it stands at the call, so it must
 * be set before ProgramClassifierLoader is called.
 */
#include "ClassifierFiles.h"

#include "EQdException.h"
#include "ICabArchiver.h"
#include "ProgramFolder.h"
#include "QdFiles.h"
#include "TDataMod.h"

namespace {

TClassifierLoader::TCabinetAccess &cabinetAccess()
{
    static TClassifierLoader::TCabinetAccess s_access;
    return s_access;
}

} // namespace

void SetClassifierCabinetAccess(TClassifierLoader::TCabinetAccess Access)
{
    cabinetAccess() = std::move(Access);
}

TClassifierLoader::TCabinetAccess ArchiverCabinetAccess()
{
    TClassifierLoader::TCabinetAccess access;
    // CabArchiver() is asked at each use, not when the access is built. Here a failure raises,
    // while extract hands back the archiver's own result.
    access.members = [](const QString &Cabinet) {
        QStringList names;
        if (!CabArchiver().ListMembers(Cabinet, names))
            throw EQdException(QStringLiteral("Cannot read ") + Cabinet);
        return names;
    };
    access.extract = [](const QString &Cabinet, const QString &Member, const QString &Folder) {
        return CabArchiver().ExtractMember(Cabinet, Member, Folder);
    };
    return access;
}

TClassifierLoader ProgramClassifierLoader()
{
    return TClassifierLoader(cabinetAccess(),
                             {ProgramFolder(), ProgramDataFolder(), TempFolder(), TDataMod::IniFileName()});
}
