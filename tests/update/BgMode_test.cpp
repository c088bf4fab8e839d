/*
 * Checks the updater's background mode, its command line and its settings file. A background run
 * takes the client id and the service address from the ini file in the program folder, asks the
 * scripted service for the file list and leaves one status line in the log folder, showing no
 * message. The command-line tests need no service and compare returned values. The settings tests
 * write an ini file, load or migrate it, and then look at both the filled record and what the file
 * holds afterwards.
 */
#include <gtest/gtest.h>

#include "TIniFile.h"
#include "TQdUpdateConfig.h"
#include "TUpdateBgMode.h"
#include "UpdateFixture.h"
#include "UpdaterCommandLine.h"

namespace {

class BgMode : public UpdateFixture
{
protected:
    // The base SetUp comes first because the lines after it use its folder and service. The
    // KlientID written here comes back as the "exe" field of the list request.
    void SetUp() override
    {
        UpdateFixture::SetUp();
        TIniFile ini(m_folder + TQdUpdateConfig::IniFileName());
        ini.WriteString(QStringLiteral("config"), QStringLiteral("KlientID"), QStringLiteral("firm-12"));
        ini.WriteString(QStringLiteral("server"), QStringLiteral("CustomURL"), m_service.url().toString());
        writeFile(QStringLiteral("data.txt"), "data");
    }

    // Builds a new updater for each check, since an updater keeps a list it has loaded and would
    // not ask the service again. "<missing>" tells an absent status file from an empty one.
    QByteArray runCheck()
    {
        TWebUpdater updater;
        updater.SetLogFolder(m_logFolder);
        TUpdateBgMode::Check(updater, m_folder, m_logFolder);
        QFile status(m_logFolder + QLatin1Char('/') + TUpdateBgMode::StatusFileName());
        return status.open(QIODevice::ReadOnly) ? status.readAll() : QByteArray("<missing>");
    }
};

TEST_F(BgMode, WritesTheStatusLineWithoutAnyMessage)
{
    m_service.fileList = "data.txt [lastmd5=" + FakeUpdateService::Md5Hex("data") + "]\n";
    EXPECT_EQ(runCheck(), QByteArray("no_new\n"));
    ASSERT_EQ(m_service.requests().size(), 1);
    EXPECT_EQ(m_service.requests()[0].field(QStringLiteral("exe")), QStringLiteral("firm-12"));

    // The local file holds "data", so the listed MD5 of "other" makes it outdated and the line
    // changes from "no_new" to "newer".
    m_service.fileList = "data.txt [lastmd5=" + FakeUpdateService::Md5Hex("other") + "]\n";
    EXPECT_EQ(runCheck(), QByteArray("newer\n"));

    m_service.status = 500;
    const QByteArray line = runCheck();
    EXPECT_TRUE(line.startsWith("Error: Зададен е грешен сървър за актуализации.")) << line.constData();
    // The status file must stay a single line even when it carries an error text, so exactly one
    // line break is expected.
    EXPECT_EQ(line.count('\n'), 1);

    EXPECT_TRUE(m_sink.messages().empty());
    EXPECT_FALSE(QFileInfo::exists(m_folder + QStringLiteral("update")));
}

// "bG" counts and "bg" in second place does not. A refused RunBgMode returns false and leaves no
// status file.
TEST_F(BgMode, OnlyTheFirstArgumentBgInAnyCaseRunsIt)
{
    EXPECT_TRUE(UpdaterCommandLine::IsBgMode({QStringLiteral("bG")}));
    EXPECT_TRUE(UpdaterCommandLine::IsBgMode({QStringLiteral("BG"), QStringLiteral("x")}));
    EXPECT_FALSE(UpdaterCommandLine::IsBgMode({}));
    EXPECT_FALSE(UpdaterCommandLine::IsBgMode({QStringLiteral("x"), QStringLiteral("bg")}));
    EXPECT_FALSE(TUpdateBgMode::RunBgMode({QStringLiteral("debug")}, m_folder, m_logFolder));
    EXPECT_FALSE(QFileInfo::exists(m_logFolder + QStringLiteral("/qdUpdate.status")));
}

// A mode word as first argument is not taken for a folder, so the program's own folder is used.
// The result ends in exactly one slash, whether or not the argument had one.
TEST(UpdaterCommandLine, ProgramFolderOfTheRun)
{
    const QString own = QStringLiteral("/opt/q");
    EXPECT_EQ(UpdaterCommandLine::GetProgramDir({}, own), QStringLiteral("/opt/q/"));
    EXPECT_EQ(UpdaterCommandLine::GetProgramDir({QStringLiteral("Debug")}, own), QStringLiteral("/opt/q/"));
    EXPECT_EQ(UpdaterCommandLine::GetProgramDir({QStringLiteral("bg")}, own), QStringLiteral("/opt/q/"));
    EXPECT_EQ(UpdaterCommandLine::GetProgramDir({QStringLiteral("/srv/firm")}, own), QStringLiteral("/srv/firm/"));
    EXPECT_EQ(UpdaterCommandLine::GetProgramDir({QStringLiteral("/srv/firm/")}, own), QStringLiteral("/srv/firm/"));
}

class UpdaterSettings : public UpdateFixture
{
protected:
    QString ini() const { return m_folder + TQdUpdateConfig::IniFileName(); }
};

TEST_F(UpdaterSettings, DefaultsForAMissingFileAndBadValues)
{
    TConfigRec config;
    TQdUpdateConfig::Load(ini(), config);
    EXPECT_EQ(config.listName, QStringLiteral("config-all.txt"));
    EXPECT_EQ(config.customUrl, QString());
    EXPECT_EQ(config.proxyServer, QString());
    EXPECT_EQ(config.proxyPort, 8080);
    EXPECT_FALSE(QFileInfo::exists(ini()));

    TIniFile file(ini());
    file.WriteString(QStringLiteral("config"), QStringLiteral("KlientID"), QString());
    file.WriteString(QStringLiteral("config"), QStringLiteral("filename"), QStringLiteral("list-b.txt"));
    file.WriteString(QStringLiteral("proxy"), QStringLiteral("server"), QStringLiteral("proxy.local"));
    // "80a" is not a whole number, so the port falls back to 8080 instead of becoming 80.
    file.WriteString(QStringLiteral("proxy"), QStringLiteral("port"), QStringLiteral("80a"));
    TQdUpdateConfig::Load(ini(), config);
    EXPECT_EQ(config.listName, QStringLiteral("list-b.txt"));
    EXPECT_EQ(config.proxyServer, QStringLiteral("proxy.local"));
    EXPECT_EQ(config.proxyPort, 8080);
}

TEST_F(UpdaterSettings, RetiredHostsAreRewrittenAndAnEmptyHostNeverMatches)
{
    const QString old = QStringLiteral("https://OLD.example.com/upclients.php");
    TIniFile(ini()).WriteString(QStringLiteral("server"), QStringLiteral("CustomURL"), old);
    TConfigRec config;
    TQdUpdateConfig::Load(ini(), config, QString());
    EXPECT_EQ(config.customUrl, old);
    // A blank retired host must match nothing; otherwise a working address would be replaced by
    // the default.
    TQdUpdateConfig::MigrateRetiredServerUrl(ini(), QStringLiteral("  "));
    EXPECT_EQ(TIniFile(ini()).ReadString(QStringLiteral("server"), QStringLiteral("CustomURL"), QString()), old);

    // The host is compared without regard to case, and the default goes into both the loaded
    // record and the file.
    TQdUpdateConfig::Load(ini(), config, QStringLiteral("old.example.com"));
    EXPECT_EQ(config.customUrl, TCustomWebUpdater::DefaultServiceUrl());
    EXPECT_EQ(TIniFile(ini()).ReadString(QStringLiteral("server"), QStringLiteral("CustomURL"), QStringLiteral("?")),
              TCustomWebUpdater::DefaultServiceUrl());

    // A retired domain covers its subdomains too: "retired.org" matches the host "u.retired.org".
    TIniFile(ini()).WriteString(QStringLiteral("server"), QStringLiteral("CustomURL"), QStringLiteral("https://u.retired.org/x"));
    TQdUpdateConfig::MigrateRetiredServerUrl(ini(), QStringLiteral("retired.org"));
    EXPECT_EQ(TIniFile(ini()).ReadString(QStringLiteral("server"), QStringLiteral("CustomURL"), QStringLiteral("?")),
              TCustomWebUpdater::DefaultServiceUrl());
}

} // namespace
