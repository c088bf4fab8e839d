#pragma once

#include "EQdException.h"

// A benefit kind ID without a dolmObezVid row:
// "TObezVid.GetVidObj: Вид обезщетение с ID=<ID> не е открит". Logged as the general
// exception class.
class EObezVidNotFound : public EQdException
{
public:
    explicit EObezVidNotFound(int ID);
};
