#pragma once

#include "IPrinterPageOutput.h"

// Prints finished jobs through Qt's print support: a high-resolution QPrinter on
// the job's printer (or, for a printer that names a PDF file, into that file),
// the printable page with the printer's least margins as origin, the job's paper
// and orientation, one copy, the title as document name.
class QtPrinterPageOutput final : public IPrinterPageOutput
{
public:
    void Print(const TPrintJob &job) override;
};
