/*
 * Runs the GoogleTest suite in isolated user folders, which are set up before the application
 * object exists and deleted after the last test.
 */
#include <QCoreApplication>
#include <QDir>

#include <gtest/gtest.h>

#include "QdNumbers.h"
#include "TestEnvironment.h"

int main(int argc, char **argv)
{
    IsolateUserFolders();
    testing::InitGoogleTest(&argc, argv);
    QCoreApplication app(argc, argv);
    KeepNumbersLocaleFree();
    QCoreApplication::setApplicationName(QStringLiteral("dolm"));
    const int result = RUN_ALL_TESTS();
    QDir(IsolatedRoot()).removeRecursively();
    return result;
}
