#pragma once

#include <QString>
#include <QStringList>

// The printing settings of the payment orders in "dolm.ini": [Platejni] keeps the
// printer's name, the no-shading flag and the mode ("Graphical"); [PlatejniText]
// keeps the settings of the text mode, which is no longer offered, and is written
// back as it was read.
struct TPlatejniPrintSettings
{
    QString PrinterName;
    bool NoHighlight = false;
    QString Init = QStringLiteral("#18");
    QString Finit = QStringLiteral("#15");
    int Top = 1;
    int Bottom = 3;
    int Left = 2;

    bool operator==(const TPlatejniPrintSettings &) const = default;
};

// The settings of the file, each missing key at its default.
TPlatejniPrintSettings ReadPlatejniPrintSettings(const QString &IniFileName);
// Writes every key, Type as "Graphical".
void WritePlatejniPrintSettings(const QString &IniFileName, const TPlatejniPrintSettings &Settings);

// The entry of the printer list preset for the saved printer: the saved one when
// it is installed, else the default printer; empty without printers.
QString PresetPlatPrinter(const QStringList &Printers, const QString &DefaultPrinter, const QString &Saved);
