/*
 * Moves the print settings between the ini file and a settings structure, and chooses the printer
 * to offer. Reading and writing share the section constants and key names, so a key renamed in one
 * must be renamed in the other. The printer choice works on plain names and touches no file.
 */
#include "PlatejniPrintSettings.h"

#include "TIniFile.h"

namespace {

const QString s_platejni = QStringLiteral("Platejni");
const QString s_text = QStringLiteral("PlatejniText");

} // namespace

TPlatejniPrintSettings ReadPlatejniPrintSettings(const QString &IniFileName)
{
    const TIniFile ini(IniFileName);
    TPlatejniPrintSettings settings;
    // The fallback is the field's own initial value, so the defaults are kept in one place, the
    // structure.
    settings.PrinterName = ini.ReadString(s_platejni, QStringLiteral("PrinterName"), settings.PrinterName);
    settings.NoHighlight = ini.ReadBool(s_platejni, QStringLiteral("NoHighlight"), settings.NoHighlight);
    settings.Init = ini.ReadString(s_text, QStringLiteral("Init"), settings.Init);
    settings.Finit = ini.ReadString(s_text, QStringLiteral("Finit"), settings.Finit);
    settings.Top = ini.ReadInteger(s_text, QStringLiteral("Top"), settings.Top);
    settings.Bottom = ini.ReadInteger(s_text, QStringLiteral("Bottom"), settings.Bottom);
    settings.Left = ini.ReadInteger(s_text, QStringLiteral("Left"), settings.Left);
    return settings;
}

void WritePlatejniPrintSettings(const QString &IniFileName, const TPlatejniPrintSettings &Settings)
{
    TIniFile ini(IniFileName);
    ini.WriteString(s_platejni, QStringLiteral("PrinterName"), Settings.PrinterName);
    // A constant that the reading function does not look at.
    ini.WriteString(s_platejni, QStringLiteral("Type"), QStringLiteral("Graphical"));
    ini.WriteBool(s_platejni, QStringLiteral("NoHighlight"), Settings.NoHighlight);
    ini.WriteString(s_text, QStringLiteral("Init"), Settings.Init);
    ini.WriteString(s_text, QStringLiteral("Finit"), Settings.Finit);
    ini.WriteInteger(s_text, QStringLiteral("Top"), Settings.Top);
    ini.WriteInteger(s_text, QStringLiteral("Bottom"), Settings.Bottom);
    ini.WriteInteger(s_text, QStringLiteral("Left"), Settings.Left);
}

// With printers A and B, a saved C and default B, the result is B.
QString PresetPlatPrinter(const QStringList &Printers, const QString &DefaultPrinter, const QString &Saved)
{
    if (Printers.contains(Saved))
        return Saved;
    if (Printers.contains(DefaultPrinter))
        return DefaultPrinter;
    // Unlike indexing, value(0) gives an empty string on an empty list.
    return Printers.value(0);
}
