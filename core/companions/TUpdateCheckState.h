#pragma once

#include <QMetaType>

// What the updater's last silent check found.
enum TUpdateCheckState {
    ucsNewer = 0,
    ucsNoNew = 1,
    ucsUnknown = 2,
};

Q_DECLARE_METATYPE(TUpdateCheckState)
