#pragma once

#include "IPrinterCatalogue.h"

// The printers of the system as Qt's print support sees them (the CUPS queues).
// A printer's offsets are its least margins; its paper is its default page size.
class SystemPrinterCatalogue final : public IPrinterCatalogue
{
public:
    QStringList PrinterNames() const override;
    QString DefaultPrinter() const override;
    TPrinterInfo Printer(const QString &name) const override;
};
