#pragma once

#include <QString>

#include "IPrinterCatalogue.h"
#include "TOrientation.h"
#include "TPaperSize.h"

// The chosen printer's settings as the renderer uses them: paper, orientation,
// resolution, unprintable offsets and the papers it offers. Without an installed
// printer it works on A4 with a fixed set of papers.
class TPrinterSettings
{
public:
    // Reads the installed printers from the catalogue; selects the default printer.
    TPrinterSettings();

    bool NoPrinter() const { return m_noPrinter; }
    QString PrinterName() const { return m_info.name; }
    const TPrinterInfo &Info() const { return m_info; }

    // Selects the printer of that name (the default printer for an unknown name)
    // and reads its settings.
    void SetPrinter(const QString &name);
    void ReadFromPrinter();

    TPaperSize PaperSize() const { return m_paperSize; }
    // Stores the size when the printer offers it, or it is Default or Custom;
    // gives whether the printer offers it.
    bool SetPaperSize(TPaperSize size);
    bool Supported(TPaperSize size) const;

    TOrientation Orientation() const { return m_orientation; }
    void SetOrientation(TOrientation orientation);

    int PrinterDpiX() const { return m_info.dpiX; }
    int PrinterDpiY() const { return m_info.dpiY; }
    int OffsetX() const { return m_info.offsetX; }
    int OffsetY() const { return m_info.offsetY; }
    int PhysWidth() const { return m_physWidth; }
    int PhysLength() const { return m_physLength; }
    // Stored only while the paper is Custom or Default.
    void SetCustomWidth(int tenths);
    void SetCustomLength(int tenths);

    // The paper in tenths of a millimetre: the table's size, or the physical size
    // for Default and Custom.
    int PaperWidth() const;
    int PaperLength() const;

    // The least margins in millimetres: half the unprintable offset, rounded up.
    int LeastMarginX() const;
    int LeastMarginY() const;

    QString IniFileName() const { return m_iniFileName; }
    // Stores the name; the first name given loads the settings from that file.
    void SetIniFileName(const QString &name);
    void LoadFromIni();

private:
    bool m_noPrinter;
    TPrinterInfo m_info;
    TPaperSize m_paperSize = TPaperSize::A4;
    TOrientation m_orientation = TOrientation::poPortrait;
    int m_physWidth = 2100;
    int m_physLength = 2970;
    TPaperSizes m_supported = 0;
    QString m_iniFileName;
};
