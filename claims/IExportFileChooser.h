#pragma once

#include <QString>

// Lets the user pick an export file ("ZUVO2007.txt"), starting in a folder. An
// empty text when the choice was cancelled.
class IExportFileChooser
{
public:
    virtual ~IExportFileChooser() = default;
    virtual QString chooseExportFile(const QString &startFolder) = 0;
};
