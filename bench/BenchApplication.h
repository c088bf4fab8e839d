#pragma once

#include <QCoreApplication>

#include "QdNumbers.h"

// The application object that the storage layer needs, made once for the run of a
// benchmark program and kept until it ends.
inline void ensureApplication()
{
    static int argc = 1;
    static char name[] = "bench";
    static char *argv[] = {name, nullptr};
    static QCoreApplication *app = QCoreApplication::instance()
                                       ? QCoreApplication::instance()
                                       : new QCoreApplication(argc, argv); // lives for the run
    (void)app;
    KeepNumbersLocaleFree();
}
