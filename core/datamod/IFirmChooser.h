#pragma once

#include <QString>

// The firm folder chooser that the data module offers when a data folder cannot be
// opened. The program installs the window; tests install a scripted one.
class IFirmChooser
{
public:
    virtual ~IFirmChooser() = default;

    // Shows the chooser; true on OK with the chosen folder in path (as typed or
    // picked, unchanged), false when cancelled.
    virtual bool choose(QString &path) = 0;
};
