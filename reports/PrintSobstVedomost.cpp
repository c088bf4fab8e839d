#include "PrintSobstVedomost.h"

#include "SobstVedomostLayout.h"
#include "SobstVedomostReader.h"
#include "TVedomostWriter.h"

namespace {
TPrintSobstVedomost s_hook;
}

const TPrintSobstVedomost &PrintSobstVedomost()
{
    return s_hook;
}

void SetPrintSobstVedomost(TPrintSobstVedomost Hook)
{
    s_hook = std::move(Hook);
}

void PrintSobstVedomost(const FolderDb &Db, TDolmOperator &Engine, TVedomostWriter &Writer, int Godina, int Mesec)
{
    Writer.WriteLines(LayoutSobstVedomost(ReadSobstVedomost(Db, Engine, Godina, Mesec)));
}
