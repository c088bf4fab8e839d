/*
 * Holds the one printer catalogue in use and answers with an empty one while none is set.
 */
#include "IPrinterCatalogue.h"

namespace {

class NoPrinters final : public IPrinterCatalogue
{
public:
    QStringList PrinterNames() const override { return {}; }
    QString DefaultPrinter() const override { return {}; }
    TPrinterInfo Printer(const QString &) const override { return {}; }
};

NoPrinters s_noPrinters;
IPrinterCatalogue *s_catalogue = nullptr;

} // namespace

IPrinterCatalogue *SetPrinterCatalogue(IPrinterCatalogue *catalogue)
{
    // May be null; handing it back to SetPrinterCatalogue later brings the earlier state back.
    IPrinterCatalogue *previous = s_catalogue;
    s_catalogue = catalogue;
    return previous;
}

IPrinterCatalogue &PrinterCatalogue()
{
    return s_catalogue ? *s_catalogue : s_noPrinters;
}
