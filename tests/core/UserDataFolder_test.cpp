/*
 * Checks that the user data folder stays the same under different application names, lies in the
 * generic data location, ends with a slash and exists once asked for.
 */
#include <QCoreApplication>
#include <QDir>
#include <QStandardPaths>

#include <gtest/gtest.h>

#include "ProgramFolder.h"

TEST(UserDataFolder, IsOneFolderOfTheSuiteWhateverTheProgramsName)
{
    const QString saved = QCoreApplication::applicationName();
    const QString dolm = UserDataFolder();
    QStringList others;
    for (const char *name : {"qdUpdate", "qdUpload", "Dravimor"}) {
        QCoreApplication::setApplicationName(QLatin1String(name));
        others << UserDataFolder();
    }
    // The application name is global to the process, so it is restored before the checks.
    QCoreApplication::setApplicationName(saved);
    EXPECT_EQ(others, QStringList(3, dolm));
    EXPECT_EQ(dolm, QDir(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation))
                            .filePath(QStringLiteral("qdsuite")) + QLatin1Char('/'));
    EXPECT_TRUE(QDir(dolm).exists());
}
