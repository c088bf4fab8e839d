#pragma once

#include "TWebUpdaterByList.h"

// The updater that the window and the background check create.
class TWebUpdater : public TWebUpdaterByList
{
};
