#pragma once

#include <vector>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStringList>
#include <QUrl>

#include <gtest/gtest.h>

#include "EQdException.h"
#include "IProcessStarter.h"
#include "IUrlOpener.h"

// A starter that records every start and answers with the scripted outcome.
class RecordingProcessStarter final : public IProcessStarter
{
public:
    struct Start {
        QString program;
        QStringList arguments;
        QString workingFolder;
    };

    bool StartDetached(const QString &program, const QStringList &arguments, const QString &workingFolder,
                       QString &reason) override
    {
        starts.push_back({program, arguments, workingFolder});
        if (!failure.isEmpty())
            reason = failure;
        return failure.isEmpty();
    }

    std::vector<Start> starts;
    // Not empty: every start fails with this reason.
    QString failure;
};

// An opener that records the addresses; it raises the error when one is set.
class RecordingUrlOpener final : public IUrlOpener
{
public:
    bool OpenUrl(const QUrl &url) override
    {
        if (!error.isEmpty())
            throw EQdException(error);
        opened.push_back(url);
        return true;
    }

    std::vector<QUrl> opened;
    QString error;
};

// The test stand-in of the companion programs, built with the tests.
inline QString StandInProgram()
{
    return QStringLiteral(QD_STANDIN_PROGRAM);
}

// Copies the stand-in into the folder under the name, executable by its owner.
inline QString InstallStandIn(const QString &folder, const QString &name)
{
    const QString target = QDir(folder).filePath(name);
    QFile::remove(target);
    EXPECT_TRUE(QFile::copy(StandInProgram(), target)) << target.toStdString();
    QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return target;
}

// A plain file under the name, marked executable.
inline QString WritePlainFile(const QString &folder, const QString &name, const QByteArray &bytes)
{
    const QString target = QDir(folder).filePath(name);
    QFile out(target);
    EXPECT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
    out.write(bytes);
    out.close();
    QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return target;
}

// The records the stand-ins appended to the log file, waiting up to the time for
// the count to be reached.
inline std::vector<QJsonObject> StandInRecords(const QString &log, std::size_t count = 0, int timeoutMs = 5000)
{
    const QDeadlineTimer deadline(timeoutMs);
    std::vector<QJsonObject> records;
    do {
        records.clear();
        QFile file(log);
        if (file.open(QIODevice::ReadOnly)) {
            for (const QByteArray &line : file.readAll().split('\n')) {
                if (!line.isEmpty())
                    records.push_back(QJsonDocument::fromJson(line).object());
            }
        }
        if (records.size() >= count)
            break;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    } while (!deadline.hasExpired());
    return records;
}

inline QStringList RecordArguments(const QJsonObject &record)
{
    QStringList arguments;
    for (const QJsonValue &value : record.value(QStringLiteral("arguments")).toArray())
        arguments << value.toString();
    return arguments;
}

// The descriptors the stand-in found open, by number.
inline std::vector<int> RecordDescriptors(const QJsonObject &record)
{
    std::vector<int> fds;
    for (const QJsonValue &value : record.value(QStringLiteral("descriptors")).toArray())
        fds.push_back(value.toObject().value(QStringLiteral("fd")).toInt());
    return fds;
}
