#pragma once

#include "TClassifierLoader.h"

// The program's classifier files: the cabinets in ProgramFolder(), the files in
// ProgramDataFolder(), extraction under TempFolder(), NKP_size in "dolm.ini" of the
// current directory. The cabinet archiver is installed by the program at start-up;
// until it is, a needed unpacking fails with its message.
void SetClassifierCabinetAccess(TClassifierLoader::TCabinetAccess Access);
// The cabinet access through the installed archiver (CabArchiver()): the member list
// (an unreadable cabinet raises) and the extraction of one member.
TClassifierLoader::TCabinetAccess ArchiverCabinetAccess();
TClassifierLoader ProgramClassifierLoader();
