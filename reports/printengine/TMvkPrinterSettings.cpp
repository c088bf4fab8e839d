// The print settings of a report family in the ini file's "Printer Settings".
#include "TMvkPrinter.h"

#include <cmath>

#include "QdFiles.h"
#include "TIniFile.h"
#include "TPrwConstraints.h"

namespace {

// Loads and saves the settings in one ini section; without an ini file name both do nothing. Paper
// size, orientation and margins imposed by m_constraints win over the file when loading and are
// left out when saving, so the file keeps its own values for reports without such limits.
// LoadSettings works under the update lock, so its many changes end in a single layout at
// EndUpdate. The kind of report must be set beforehand, because it decides whether the output
// choice is read and written.
const QString Section = QStringLiteral("Printer Settings");

// Ties a margin to its ini key; loading and saving walk the same table, so the keys cannot drift
// apart.
struct MarginKey {
    TMargins::Side side;
    const char *key;
};

const MarginKey marginKeys[] = {
    {TMargins::Side::Left, "Left margin"},
    {TMargins::Side::Right, "Right margin"},
    {TMargins::Side::Top, "Top margin"},
    {TMargins::Side::Bottom, "Bottom margin"},
};

// Guards against ordinals the file should not hold: with a count of 2, the values 0 and 1 are
// taken, while -1 or 5 give the fallback.
template<typename Enum>
Enum enumOf(int ordinal, int count, Enum fallback)
{
    return ordinal >= 0 && ordinal < count ? Enum(ordinal) : fallback;
}

} // namespace

bool TMvkPrinter::fixedMargin(TMargins::Side side) const
{
    // A margin of 0 in the constraints means that this side is free.
    return m_constraints && m_constraints->Margins.Value(side) != 0;
}

void TMvkPrinter::LoadSettings()
{
    if (m_iniFileName.trimmed().isEmpty())
        return;
    const TIniFile ini(AddStartupFolder(m_iniFileName));
    BeginUpdate();
    // If a read or a setter throws, the lock is released without a layout; otherwise later layout
    // updates would stay blocked.
    struct Unlock {
        TMvkPrinter *printer;
        ~Unlock()
        {
            if (printer)
                printer->CancelUpdate();
        }
    } unlock{this};

    for (const MarginKey &m : marginKeys) {
        const int value = fixedMargin(m.side)
            ? m_constraints->Margins.Value(m.side)
            : ini.ReadInteger(Section, QLatin1String(m.key), m_margins.Value(m.side));
        m_margins.Set(m.side, value);
    }

    const QString fontName = ini.ReadString(Section, QStringLiteral("Font name"), m_fontName);
    int points = m_fontSize;
    // The height is in pixels at 96 dpi and may have either sign: -16 gives 16 * 72 / 96 = 12
    // points. It only serves as the default for "Font size", which wins when present.
    const int height = ini.ReadInteger(Section, QStringLiteral("Font height"), 0);
    if (height != 0)
        points = std::max(1, int(std::lround(std::abs(height) * 72.0 / 96.0)));
    points = ini.ReadInteger(Section, QStringLiteral("Font size"), points);
    // A style that is already on stays on; the file can add bold or italic but not take them away.
    const bool bold = m_fontBold || ini.ReadBool(Section, QStringLiteral("Font-bold"), false);
    const bool italic = m_fontItalic || ini.ReadBool(Section, QStringLiteral("Font-italic"), false);
    SetFont(fontName.isEmpty() ? m_fontName : fontName, points, bold, italic);

    if (!m_settings.NoPrinter())
        m_settings.SetPrinter(ini.ReadString(Section, QStringLiteral("Printer Name"), QString()));
    // The custom width and length are stored while the size is switched to Custom, then the former
    // size is put back; the size to use is chosen further down. Missing values default to 2000
    // tenths of a millimetre, which is 200 mm.
    const TPaperSize current = m_settings.PaperSize();
    m_settings.SetPaperSize(TPaperSize::Custom);
    m_settings.SetCustomWidth(ini.ReadInteger(Section, QStringLiteral("PaperWidth"), 2000));
    m_settings.SetCustomLength(ini.ReadInteger(Section, QStringLiteral("PaperLength"), 2000));
    m_settings.SetPaperSize(current);
    // The custom paper was written straight into m_settings, so a full layout is requested here;
    // under the lock it waits for EndUpdate.
    UpdateLayout(true, true, true);

    // Default in the constraints means no fixed paper, just as poNone below means no fixed
    // orientation.
    if (m_constraints && m_constraints->PaperSize != TPaperSize::Default)
        SetPaperSize(m_constraints->PaperSize);
    else
        SetPaperSize(PaperSizes::fromOrdinal(
            ini.ReadInteger(Section, QStringLiteral("Paper size"), int(PaperSize())), PaperSize()));

    if (m_constraints && m_constraints->Orientation != TOrientation::poNone)
        SetOrientation(m_constraints->Orientation);
    else
        SetOrientation(enumOf(ini.ReadInteger(Section, QStringLiteral("Orientation"), int(m_orientation)), 2,
                              m_orientation));

    m_title = ini.ReadString(Section, QStringLiteral("Title"), m_title);
    m_widePrinter = ini.ReadBool(Section, QStringLiteral("Wide Printer"), m_widePrinter);
    // Only a text file may choose its output; the other kinds are set to windprn whatever the file
    // says.
    if (m_sprVid == TSprVid::svTextFile)
        m_output = enumOf(ini.ReadInteger(Section, QStringLiteral("Output"), int(m_output)), 2, m_output);
    else
        m_output = TOutput::windprn;
    m_dosRowCount = ini.ReadInteger(Section, QStringLiteral("DosRowCount"), 64);
    // A row length of 0 stays unset until DosRowLength() replaces it with the default for the
    // printer.
    m_dosRowLength = ini.ReadInteger(Section, QStringLiteral("DosRowLength"), 0);
    SetDosPrintFile(ini.ReadString(Section, QStringLiteral("DosPrintFile"), QStringLiteral("PRN")));
    m_outputCodePage = enumOf(ini.ReadInteger(Section, QStringLiteral("Output Code Page"), int(m_outputCodePage)),
                              3, m_outputCodePage);
    m_narrowPrint = ini.ReadBool(Section, QStringLiteral("Narrow Print"), m_narrowPrint);
    applyRawPaper();
    // Disarmed first, so that the lock taken above is not released a second time when the guard
    // goes out of scope.
    unlock.printer = nullptr;
    EndUpdate();
}

void TMvkPrinter::SaveSettings()
{
    if (m_iniFileName.trimmed().isEmpty())
        return;
    TIniFile ini(AddStartupFolder(m_iniFileName));
    ini.WriteString(Section, QStringLiteral("Font name"), m_fontName);
    // Written as a negative pixel height; LoadSettings takes the absolute value and prefers the
    // size in points.
    ini.WriteInteger(Section, QStringLiteral("Font height"), -ReportPixelSize(m_fontSize));
    ini.WriteInteger(Section, QStringLiteral("Font size"), m_fontSize);
    ini.WriteBool(Section, QStringLiteral("Font-bold"), m_fontBold);
    ini.WriteBool(Section, QStringLiteral("Font-italic"), m_fontItalic);
    ini.WriteInteger(Section, QStringLiteral("PaperWidth"), m_settings.PaperWidth());
    ini.WriteInteger(Section, QStringLiteral("PaperLength"), m_settings.PaperLength());
    if (!m_settings.NoPrinter())
        ini.WriteString(Section, QStringLiteral("Printer Name"), m_settings.PrinterName());
    if (!(m_constraints && m_constraints->PaperSize != TPaperSize::Default))
        ini.WriteInteger(Section, QStringLiteral("Paper size"), int(PaperSize()));
    if (!(m_constraints && m_constraints->Orientation != TOrientation::poNone))
        ini.WriteInteger(Section, QStringLiteral("Orientation"), int(m_orientation));
    for (const MarginKey &m : marginKeys)
        if (!fixedMargin(m.side))
            ini.WriteInteger(Section, QLatin1String(m.key), m_margins.Value(m.side));
    // The getters are used instead of the fields, so unset values are written as the defaults they
    // resolve to.
    ini.WriteInteger(Section, QStringLiteral("DosRowCount"), DosRowCount());
    ini.WriteInteger(Section, QStringLiteral("DosRowLength"), DosRowLength());
    ini.WriteString(Section, QStringLiteral("DosPrintFile"), DosPrintFile());
    ini.WriteBool(Section, QStringLiteral("Wide Printer"), m_widePrinter);
    ini.WriteBool(Section, QStringLiteral("Narrow Print"), m_narrowPrint);
    // Other kinds always have windprn here after loading; writing that would overwrite the choice
    // made for text files.
    if (m_sprVid == TSprVid::svTextFile)
        ini.WriteInteger(Section, QStringLiteral("Output"), int(m_output));
    ini.WriteInteger(Section, QStringLiteral("Output Code Page"), int(m_outputCodePage));
}
