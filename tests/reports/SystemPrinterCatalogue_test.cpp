#include <QPrinterInfo>

#include <gtest/gtest.h>

#include "SystemPrinterCatalogue.h"
#include "TPrinterSettings.h"

// The system's queues as Qt sees them; without a CUPS server there are none and the
// settings work without a printer.
TEST(SystemPrinterCatalogue, ListsTheQueuesOfTheSystem)
{
    SystemPrinterCatalogue catalogue;
    IPrinterCatalogue *previous = SetPrinterCatalogue(&catalogue);
    const QStringList names = QPrinterInfo::availablePrinterNames();
    EXPECT_EQ(catalogue.PrinterNames(), names);
    EXPECT_EQ(TPrinterSettings().NoPrinter(), names.isEmpty());
    for (const QString &name : names) {
        const TPrinterInfo info = catalogue.Printer(name);
        EXPECT_EQ(info.name, name);
        EXPECT_GT(info.dpiX, 0);
        EXPECT_GE(info.offsetX, 0);
    }
    EXPECT_TRUE(catalogue.Printer(QStringLiteral("no such queue 7f3a")).name.isEmpty());
    SetPrinterCatalogue(previous);
}
