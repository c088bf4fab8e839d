#pragma once

#include <vector>

#include <QPicture>
#include <QSize>
#include <QString>

#include "IPrinterCatalogue.h"
#include "TOrientation.h"
#include "TPaperSize.h"

// One page of a print job: a picture recorded at 96 dpi of the given size, and the
// margins in millimetres that the printer keeps free around it (0 for text pages,
// which carry their margins in the picture).
struct TPrintedPage
{
    QPicture picture;
    QSize size;
    int leftMm = 0;
    int topMm = 0;
    int rightMm = 0;
    int bottomMm = 0;
};

// One job for a printer: the printer, its paper (a custom paper in tenths of a
// millimetre), the orientation and the document title. A job prints one copy.
struct TPrintJob
{
    TPrinterInfo printer;
    TPaperSize paperSize = TPaperSize::A4;
    int paperWidth = 0;
    int paperLength = 0;
    TOrientation orientation = TOrientation::poPortrait;
    QString title;
    std::vector<TPrintedPage> pages;
};

// Sends finished jobs to a printer. The program installs the one that prints
// through the system's printers, one copy per job: each page is stretched over
// the printable page less the page's margins, a new sheet between pages. The
// margins become printer dots once per distance, round(dpi × mm / 25.4) of left,
// top, left + right and top + bottom, so that no dot is lost to rounding. A
// failure raises EQdException; a job without pages sends nothing.
class IPrinterPageOutput
{
public:
    virtual ~IPrinterPageOutput() = default;
    virtual void Print(const TPrintJob &job) = 0;
};

// Installs the output (not owned); nullptr restores the one that refuses every
// job. Returns the previous one.
IPrinterPageOutput *SetPrinterPageOutput(IPrinterPageOutput *output);
IPrinterPageOutput &PrinterPageOutput();
