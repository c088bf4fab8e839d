#pragma once

#include "TFishActiveText.h"

class IPrintPreview;

// What the payslips add to each payslip: the employer's part and the EGN line.
struct TFishOptions {
    bool WithSobst = false;
    bool WithEGN = false;
};

// Shows the payslips of the month (Nomer 0: every employee, else that employee's row)
// in the preview, which must be the report engine (TMvkPrintPrw): the report is
// prepared when the preview opens, and an error of its preparation reaches the caller
// before anything is shown.
void PrintFishove(const TFishServices &Services, IPrintPreview &Preview, int Godina, int Mesec, int Nomer,
                  TFishOptions Options);
