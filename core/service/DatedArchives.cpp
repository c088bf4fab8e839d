/*
 * Picks out a data folder's dated archives by file name and prunes from the front of that sorted
 * list.
 */
#include "DatedArchives.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

QStringList DatedArchives(const QString &archiveFolder, const QString &folderName)
{
    // Escaping makes a dot in the folder name match only itself. "Firma-240305.cab" fits, the
    // rotating "Firma-2.cab" does not.
    const QRegularExpression dated(QStringLiteral("^") + QRegularExpression::escape(folderName)
                                   + QStringLiteral("-\\d{6}\\.cab$"));
    QStringList names;
    const QStringList files = QDir(archiveFolder).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    for (const QString &name : files)
        if (dated.match(name).hasMatch())
            names << name;
    return names;
}

void PruneDatedArchives(const QString &archiveFolder, const QString &folderName, int keep)
{
    const QStringList names = DatedArchives(archiveFolder, folderName);
    // With 23 names and keep 20, entries 0 to 2 go.
    for (qsizetype i = 0; i + keep < names.size(); ++i)
        QFile::remove(QDir(archiveFolder).filePath(names.at(i)));
}
