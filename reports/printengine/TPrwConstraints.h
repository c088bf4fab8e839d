#pragma once

#include "TMargins.h"
#include "TOrientation.h"
#include "TPaperSize.h"

// The fixed layout of one report, owned by the report that makes it. A non-zero
// margin, an orientation other than poNone and a paper other than Default are
// fixed: the saved settings do not override them and they are not saved.
struct TPrwConstraints
{
    bool NoPrint = false;
    TMargins Margins;
    TOrientation Orientation = TOrientation::poNone;
    // Empty: every size the printer offers; bit 0 allows the printer's default paper.
    TPaperSizes PaperSizes = 0;
    TPaperSize PaperSize = TPaperSize::Default;
};
