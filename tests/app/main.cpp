/*
 * Runs the tests inside a real application object, with the user folders isolated before it is
 * built and deleted after the last test.
 */
#include <QDir>

#include <gtest/gtest.h>

#include "TQdApplication.h"
#include "TestEnvironment.h"

int main(int argc, char **argv)
{
    // A platform chosen in the environment wins; otherwise no display is needed.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    IsolateUserFolders();
    testing::InitGoogleTest(&argc, argv);
    TQdApplication app(argc, argv, QStringLiteral("dolm"), TQdApplication::DolmTitle());
    const int result = RUN_ALL_TESTS();
    QDir(IsolatedRoot()).removeRecursively();
    return result;
}
