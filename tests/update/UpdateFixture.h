/*
 * Gives each update test its own folders, fake service and ready updater, and offers helpers to
 * write, read and compare program files and to count requests by kind. SetUp makes the folders
 * first because makeUpdater hands their paths to the updater. Tests that need another address or
 * setting can change the updater or make a second one.
 */
#pragma once

#include <memory>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QTcpServer>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "FakeUpdateService.h"
#include "RecordingMessageSink.h"
#include "TWebUpdater.h"
#include "WaitUntil.h"

// A temporary program folder, the fake service and an updater pointed at both, with
// immediate retry waits (recorded), a fixed clock and a recording message sink.
class UpdateFixture : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        m_folder = QDir(m_dir.path()).filePath(QStringLiteral("prog"));
        ASSERT_TRUE(QDir().mkpath(m_folder));
        // The closing slash lets the helpers and tests build a path as m_folder + name.
        m_folder += QLatin1Char('/');
        m_logFolder = QDir(m_dir.path()).filePath(QStringLiteral("data"));
        ASSERT_TRUE(QDir().mkpath(m_logFolder));
        m_updater = makeUpdater();
    }

    // The service address on a loopback port that was just closed: connecting is refused.
    static QUrl ClosedPortUrl()
    {
        // Listening without a port number makes the system pick a free one, which is then released
        // again.
        QTcpServer server;
        EXPECT_TRUE(server.listen(QHostAddress::LocalHost));
        const quint16 port = server.serverPort();
        server.close();
        return QUrl(QStringLiteral("http://127.0.0.1:%1/upclients.php").arg(port));
    }

    static QString NoInternetText()
    {
        return QStringLiteral("Програмата не може да се свърже с Интернет. Проверете дали имате Интернет "
                              "връзка и опитайте пак.\n\r\n\rАко имате firewall проверете настройките му.");
    }

    std::unique_ptr<TWebUpdater> makeUpdater()
    {
        auto updater = std::make_unique<TWebUpdater>();
        updater->SetProgramDir(m_folder);
        updater->SetCustomUrl(m_service.url().toString());
        updater->SetListName(QStringLiteral("client-7"));
        updater->SetLogFolder(m_logFolder);
        updater->SetClock([] { return QDateTime(QDate(2026, 3, 5), QTime(9, 7)); });
        updater->SetRetryBaseWait(10);
        // The waiter returns at once and only notes the time asked for, so retries cost no real
        // time. It captures the fixture, so the updater must not be used after the fixture is
        // gone.
        updater->SetWaiter([this](int ms) { m_waits << ms; });
        updater->SetTransferTimeout(s_conditionWaitMs);
        return updater;
    }

    void writeFile(const QString &name, const QByteArray &bytes)
    {
        const QString path = m_folder + name;
        // Creates the parent folder too, so a name such as "sub/x.txt" can be written.
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    QByteArray readFile(const QString &name) const
    {
        QFile file(m_folder + name);
        // The marker text tells a missing file from an empty one.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }

    // Every file of the program folder outside "update", with its content.
    QMap<QString, QByteArray> snapshot() const
    {
        QMap<QString, QByteArray> files;
        QDir root(m_folder);
        // The listing does not go into subfolders, so a file such as "sub/extra.txt" needs a check
        // of its own. Hidden files and backups ending in "~" at the top level are included.
        const QStringList names = root.entryList(QDir::Files | QDir::Hidden);
        for (const QString &name : names)
            files.insert(name, readFile(name));
        return files;
    }

    int countRequests(const QString &kind) const
    {
        int n = 0;
        // The comparison gives 0 or 1, so the sum is the number of requests of that kind.
        for (const auto &request : m_service.requests())
            n += FakeUpdateService::kindOf(request) == kind;
        return n;
    }

    QTemporaryDir m_dir;
    QString m_folder;
    QString m_logFolder;
    FakeUpdateService m_service;
    RecordingMessageSink m_sink;
    QList<int> m_waits;
    // Declared last and therefore destroyed first, while the service and the recorded waits that
    // it uses still exist.
    std::unique_ptr<TWebUpdater> m_updater;
};
