#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QUrl>

#include <gtest/gtest.h>

#include "BrowserLaunchers.h"
#include "CompanionTestSupport.h"
#include "QdFiles.h"
#include "TIniFile.h"

// What the HTML reports hand to a browser, recorded: a recording starter and opener
// installed as the browser launchers, and a PATH of one empty folder of its own, into
// which a test puts the browser programs it wants found. No browser ever starts.
class BrowserRecorder
{
public:
    BrowserRecorder()
        : m_savedPath(qgetenv("PATH"))
    {
        EXPECT_TRUE(m_bin.isValid());
        qputenv("PATH", QFile::encodeName(m_bin.path()));
    }
    ~BrowserRecorder() { qputenv("PATH", m_savedPath); }
    BrowserRecorder(const BrowserRecorder &) = delete;
    BrowserRecorder &operator=(const BrowserRecorder &) = delete;

    // An executable of the name on the PATH; returns its path.
    QString addProgram(const QString &name) { return WritePlainFile(m_bin.path(), name, "#!/bin/sh\n"); }

    // [Options] Browser of "dolm.ini" in the current folder.
    static void setBrowser(const QString &value)
    {
        TIniFile ini(QDir::current().absoluteFilePath(QStringLiteral("dolm.ini")));
        ini.WriteString(QStringLiteral("Options"), QStringLiteral("Browser"), value);
    }

    // The report files "dlm*.htm" of the private temporary folder.
    static QStringList reportFiles()
    {
        return QDir(TempFolder()).entryList({QStringLiteral("dlm*.htm")}, QDir::Files, QDir::Name);
    }

    // The one file handed over, through the opener or the starter; empty (and a
    // failure) when none or more than one was.
    QString openedFile() const
    {
        const std::size_t count = opener.opened.size() + starter.starts.size();
        if (count != 1) {
            ADD_FAILURE() << "handed over " << count << " times";
            return {};
        }
        if (!opener.opened.empty())
            return opener.opened.front().toLocalFile();
        const QStringList &arguments = starter.starts.front().arguments;
        return arguments.size() == 2 ? arguments.at(1) : QString();
    }

    static QByteArray bytesOf(const QString &fileName)
    {
        QFile file(fileName);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << fileName.toStdString();
        return file.readAll();
    }

    RecordingProcessStarter starter;
    RecordingUrlOpener opener;

private:
    QTemporaryDir m_bin;
    QByteArray m_savedPath;
    ScopedBrowserLaunchers m_installed{&starter, &opener};
};
