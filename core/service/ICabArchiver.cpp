#include "ICabArchiver.h"

#include "TGcabArchiver.h"

namespace {

TGcabArchiver s_gcab;
ICabArchiver *s_archiver = nullptr;

} // namespace

ICabArchiver &CabArchiver()
{
    return s_archiver ? *s_archiver : s_gcab;
}

ICabArchiver *SetCabArchiver(ICabArchiver *archiver)
{
    ICabArchiver *previous = s_archiver;
    s_archiver = archiver;
    return previous;
}
