/*
 * Holds the one page output in use, with a built-in one while s_output is null.
 */
#include "IPrinterPageOutput.h"

#include "EQdException.h"

namespace {

class NoPageOutput final : public IPrinterPageOutput
{
public:
    void Print(const TPrintJob &job) override
    {
        // Only a job with pages raises, so a print is not lost unnoticed; an empty job passes
        // silently.
        if (!job.pages.empty())
            throw EQdException(QStringLiteral("Няма инсталиран принтер."));
    }
};

NoPageOutput s_noOutput;
IPrinterPageOutput *s_output = nullptr;

} // namespace

IPrinterPageOutput *SetPrinterPageOutput(IPrinterPageOutput *output)
{
    IPrinterPageOutput *previous = s_output;
    s_output = output;
    return previous;
}

IPrinterPageOutput &PrinterPageOutput()
{
    return s_output ? *s_output : s_noOutput;
}
