/*
 * Runs the GoogleTest suite inside a QApplication, offscreen unless a platform is already set,
 * with user folders isolated beforehand and their root deleted after the run.
 */
#include <QApplication>
#include <QDir>

#include <gtest/gtest.h>

#include "QdNumbers.h"
#include "TestEnvironment.h"

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    IsolateUserFolders();
    testing::InitGoogleTest(&argc, argv);
    QApplication app(argc, argv);
    KeepNumbersLocaleFree();
    QApplication::setApplicationName(QStringLiteral("dolm"));
    const int result = RUN_ALL_TESTS();
    QDir(IsolatedRoot()).removeRecursively();
    return result;
}
