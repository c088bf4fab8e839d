/*
 * Keeps the paper, orientation and printer data in step with the selected printer, and restores
 * them from an ini file. SetPrinter copies the catalogue's entry into m_info and ReadFromPrinter
 * derives the paper fields from it, so choosing a printer discards an earlier paper choice but
 * leaves the orientation. Whether there is a printer at all is decided once, in the constructor,
 * and the other methods follow that flag.
 */
#include "TPrinterSettings.h"

#include "QdFiles.h"
#include "QdNumbers.h"
#include "TIniFile.h"

namespace {

const QString Section = QStringLiteral("Printer Settings");

TPaperSizes withoutPrinterSizes()
{
    using namespace PaperSizes;
    return bitOf(TPaperSize::Letter) | bitOf(TPaperSize::A4) | bitOf(TPaperSize::A5)
        | bitOf(TPaperSize::B5) | bitOf(TPaperSize::Env10) | bitOf(TPaperSize::Custom);
}

} // namespace

TPrinterSettings::TPrinterSettings() : m_noPrinter(PrinterCatalogue().PrinterNames().isEmpty())
{
    if (!m_noPrinter)
        SetPrinter(PrinterCatalogue().DefaultPrinter());
    else
        ReadFromPrinter();
}

void TPrinterSettings::SetPrinter(const QString &name)
{
    if (m_noPrinter)
        return;
    const IPrinterCatalogue &catalogue = PrinterCatalogue();
    // The choice falls from the asked name to the default printer, and to the first one listed if
    // the default is not among the installed printers.
    QString chosen = catalogue.PrinterNames().contains(name) ? name : catalogue.DefaultPrinter();
    if (!catalogue.PrinterNames().contains(chosen))
        chosen = catalogue.PrinterNames().value(0);
    m_info = catalogue.Printer(chosen);
    ReadFromPrinter();
}

void TPrinterSettings::ReadFromPrinter()
{
    // Sets every paper field to A4, 2100 by 2970 tenths, since there is no catalogue entry to
    // read.
    if (m_noPrinter) {
        m_info = TPrinterInfo();
        m_paperSize = TPaperSize::A4;
        m_physWidth = 2100;
        m_physLength = 2970;
        m_supported = withoutPrinterSizes();
        return;
    }
    m_paperSize = PaperSizes::fromWindowsCode(m_info.paperCode);
    m_physWidth = m_info.physWidth;
    m_physLength = m_info.physLength;
    m_supported = m_info.supported;
}

bool TPrinterSettings::Supported(TPaperSize size) const
{
    return PaperSizes::contains(m_supported, size);
}

bool TPrinterSettings::SetPaperSize(TPaperSize size)
{
    const bool supported = Supported(size);
    // Default and Custom are stored even when the result is false, so false does not mean that the
    // paper stayed as it was. Another size that is not offered leaves the old one in place.
    if (supported || size == TPaperSize::Default || size == TPaperSize::Custom)
        m_paperSize = size;
    return supported;
}

void TPrinterSettings::SetOrientation(TOrientation orientation)
{
    if (orientation == TOrientation::poNone)
        return;
    // A printer that does not keep the orientation makes the call a no-op.
    if (m_noPrinter || m_info.keepsOrientation)
        m_orientation = orientation;
}

void TPrinterSettings::SetCustomWidth(int tenths)
{
    if (m_paperSize == TPaperSize::Custom || m_paperSize == TPaperSize::Default)
        m_physWidth = tenths;
}

void TPrinterSettings::SetCustomLength(int tenths)
{
    if (m_paperSize == TPaperSize::Custom || m_paperSize == TPaperSize::Default)
        m_physLength = tenths;
}

int TPrinterSettings::PaperWidth() const
{
    if (m_paperSize == TPaperSize::Default || m_paperSize == TPaperSize::Custom)
        return m_physWidth;
    return PaperSizes::widthOf(m_paperSize);
}

int TPrinterSettings::PaperLength() const
{
    if (m_paperSize == TPaperSize::Default || m_paperSize == TPaperSize::Custom)
        return m_physLength;
    return PaperSizes::lengthOf(m_paperSize);
}

int TPrinterSettings::LeastMarginX() const
{
    // The 20 combines the halving with the step from tenths to millimetres: an offset of 45 gives
    // 2.25, so 3.
    return int(CeilToInt(m_info.offsetX / 20.0L));
}

int TPrinterSettings::LeastMarginY() const
{
    return int(CeilToInt(m_info.offsetY / 20.0L));
}

void TPrinterSettings::SetIniFileName(const QString &name)
{
    // Tested before the name is replaced; later names are stored without loading anything.
    const bool first = m_iniFileName.trimmed().isEmpty();
    m_iniFileName = name;
    if (first)
        LoadFromIni();
}

void TPrinterSettings::LoadFromIni()
{
    if (m_iniFileName.trimmed().isEmpty())
        return;
    const TIniFile ini(AddStartupFolder(m_iniFileName));
    // The printer comes first, because selecting it overwrites the paper size and the physical
    // dimensions.
    if (!m_noPrinter)
        SetPrinter(ini.ReadString(Section, QStringLiteral("Printer Name"), QString()));
    // A missing or out-of-range ordinal falls back to the current paper, and SetPaperSize still
    // refuses one that the printer lacks.
    SetPaperSize(PaperSizes::fromOrdinal(
        ini.ReadInteger(Section, QStringLiteral("Paper size"), int(m_paperSize)), m_paperSize));
    // Must follow the paper size, since both setters ignore the value unless the paper is Custom
    // or Default.
    SetCustomWidth(ini.ReadInteger(Section, QStringLiteral("PaperWidth"), 2000));
    SetCustomLength(ini.ReadInteger(Section, QStringLiteral("PaperLength"), 2000));
    const int orientation = ini.ReadInteger(Section, QStringLiteral("Orientation"), int(m_orientation));
    // Only these two ordinals are cast, so poNone and stray numbers leave the orientation alone.
    if (orientation == int(TOrientation::poPortrait) || orientation == int(TOrientation::poLandscape))
        SetOrientation(TOrientation(orientation));
}
