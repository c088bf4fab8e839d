#include "ClassifierFiles.h"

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

TClassifierLoader ProgramClassifierLoader()
{
    return TClassifierLoader(cabinetAccess(),
                             {ProgramFolder(), ProgramDataFolder(), TempFolder(), TDataMod::IniFileName()});
}
