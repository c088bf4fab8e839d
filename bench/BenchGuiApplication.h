#pragma once

#include <QCoreApplication>
#include <QGuiApplication>

#include "QdNumbers.h"

// The application of the benchmarks that draw pages or write reports through the
// print engine, made once for the run: a QGuiApplication on the offscreen platform
// unless one was chosen, with the numbers kept free of the locale.
inline void EnsureGuiApplication()
{
    static int argc = 1;
    static char name[] = "bench";
    static char *argv[] = {name, nullptr};
    if (QCoreApplication::instance())
        return;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication *app = new QGuiApplication(argc, argv); // lives for the run
    KeepNumbersLocaleFree();
    (void)app;
}
