/*
 * Gives the upload tests a complete setting of their own: a temporary program folder with archive
 * and ini files, a listening loopback service, a message sink and a view that records calls.
 * SetUp() writes a default set that leads to a successful upload; a test then rewrites the one
 * file it is about before it starts the uploader. m_archive keeps the bytes last written by
 * WriteArchive(), to compare with what the service receives.
 */
#pragma once

#include <memory>
#include <vector>

#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include "IUploadView.h"
#include "RecordingMessageSink.h"
#include "TIniFile.h"
#include "TLoopbackUploadService.h"

// A view that records what it is told and on which thread.
class RecordingUploadView final : public IUploadView
{
public:
    QString Status;
    QString Speed;
    // -1 tells "not set yet" from a real maximum of 0.
    qint64 Maximum = -1;
    std::vector<qint64> Positions;
    int CallsOffMainThread = 0;

    void setStatusText(const QString &text) override { note(); Status = text; }
    void setProgressMaximum(qint64 maximum) override { note(); Maximum = maximum; }
    void setProgressPosition(qint64 position) override { note(); Positions.push_back(position); }
    void setSpeedText(const QString &text) override { note(); Speed = text; }

private:
    // Called first in each setter, so a call from a worker thread is counted even if a later one
    // overwrites its value.
    void note()
    {
        if (QThread::currentThread() != QCoreApplication::instance()->thread())
            ++CallsOffMainThread;
    }
};

// A temporary program folder with an archive, "upload.ini" and "qdUpdate.ini" that
// points the uploader at a loopback upload service; a recording message sink.
class UploadFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_folder.isValid());
        // Has to come before WriteSettings(): the address holds a port that the system picks here.
        ASSERT_TRUE(m_service.Listen());
        // The length is given because the bytes contain a zero, where a plain C string would end:
        // 18 characters and 3 bytes make 21.
        WriteArchive(QByteArray("MSCF archive bytes\x00\x01\x02", 21));
        WriteSettings(m_service.Address().toString());
        WriteUploadIni(ArchivePath(), "#200#232", QStringLiteral("Фирма ООД - София"));
    }

    // Ends with a slash, so relative names can be appended directly.
    QString Folder() const { return m_folder.path() + QLatin1Char('/'); }
    QString ArchivePath() const { return Folder() + QStringLiteral("data/firm 2026.cab"); }
    QString UploadIniPath() const { return Folder() + QStringLiteral("upload.ini"); }

    void WriteArchive(const QByteArray &bytes)
    {
        QDir(Folder()).mkpath(QStringLiteral("data"));
        QFile file(ArchivePath());
        // A failed ASSERT leaves just this helper; the calling test goes on, with m_archive
        // unchanged.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
        m_archive = bytes;
    }

    void WriteSettings(const QString &uploadUrl, const QString &proxyServer = {}, int proxyPort = 0)
    {
        // Starting from no file keeps proxy keys of an earlier call from surviving a call without
        // a proxy.
        QFile::remove(Folder() + QStringLiteral("qdUpdate.ini"));
        TIniFile ini(Folder() + QStringLiteral("qdUpdate.ini"));
        ini.WriteString(QStringLiteral("server"), QStringLiteral("UploadURL"), uploadUrl);
        if (!proxyServer.isEmpty()) {
            ini.WriteString(QStringLiteral("proxy"), QStringLiteral("server"), proxyServer);
            ini.WriteInteger(QStringLiteral("proxy"), QStringLiteral("port"), proxyPort);
        }
    }

    // Writes the exchange file as the payroll program does, in its key order.
    void WriteUploadIni(const QString &archive, const QString &description, const QString &firma,
                        const QString &section = QStringLiteral("UPLOAD"))
    {
        // Otherwise a file written under another section would still hold the old UPLOAD section
        // and count as usable.
        QFile::remove(UploadIniPath());
        TIniFile ini(UploadIniPath());
        ini.WriteString(section, QStringLiteral("filename"), archive);
        ini.WriteString(section, QStringLiteral("description"), description);
        ini.WriteString(section, QStringLiteral("firma"), firma);
        ini.WriteString(section, QStringLiteral("podatel"), QStringLiteral("Счетоводна къща \"Иван\""));
        ini.WriteString(section, QStringLiteral("telefon"), QStringLiteral("02 123 456"));
        ini.WriteString(section, QStringLiteral("email"), QStringLiteral("office@example.org"));
    }

    // Declared first and so destroyed last: the folder is deleted after the service and the sink
    // are gone.
    QTemporaryDir m_folder;
    TLoopbackUploadService m_service;
    RecordingMessageSink m_sink;
    QByteArray m_archive;
};
