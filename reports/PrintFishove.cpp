#include "PrintFishove.h"

#include "TMvkPrintPrw.h"

void PrintFishove(const TFishServices &Services, IPrintPreview &Preview, int Godina, int Mesec, int Nomer,
                  TFishOptions Options)
{
    TFishActiveText report(Services, Godina, Mesec, Nomer, Options.WithSobst, Options.WithEGN);
    PrintEngineOf(Preview).ShowActiveTextSpr(&report);
}
