#pragma once

#include <QString>
#include <QStringList>

#include "TPaperSize.h"

// What the system tells of one installed printer. Sizes and offsets are in tenths
// of a millimetre; 0 where the printer does not tell.
struct TPrinterInfo
{
    QString name;
    int dpiX = 0;
    int dpiY = 0;
    int offsetX = 0;
    int offsetY = 0;
    int physWidth = 0;
    int physLength = 0;
    // The printer's current paper as a driver paper code; 0 for none.
    int paperCode = 0;
    // The sizes from Letter to Custom that the printer offers.
    TPaperSizes supported = 0;
    bool keepsOrientation = true;
    bool acceptsCustomSize = true;
    // A file that receives the pages as PDF in place of a printer (tests only).
    QString pdfOutputFile;
};

// The installed printers. The program installs the one of the operating system;
// without one installed the system has no printer.
class IPrinterCatalogue
{
public:
    virtual ~IPrinterCatalogue() = default;

    virtual QStringList PrinterNames() const = 0;
    // The system's default printer; empty without printers.
    virtual QString DefaultPrinter() const = 0;
    // The printer of that name; an empty name for an unknown one.
    virtual TPrinterInfo Printer(const QString &name) const = 0;
};

// Installs the catalogue (not owned); nullptr restores the empty one. Returns the
// previous one.
IPrinterCatalogue *SetPrinterCatalogue(IPrinterCatalogue *catalogue);
IPrinterCatalogue &PrinterCatalogue();
