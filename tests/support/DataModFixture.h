#pragma once

#include <deque>
#include <memory>
#include <optional>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "FolderDb.h"
#include "IFirmChooser.h"
#include "ProgramFolder.h"
#include "RecordingMessageSink.h"
#include "TDataMod.h"
#include "TIniFile.h"

// A chooser answering from a script: each entry is the path chosen, or nothing for
// Cancel; a call past the script cancels and fails the test. It records the Path of
// "dolm.ini" seen at each call.
class ScriptedChooser final : public IFirmChooser
{
public:
    void choosePath(const QString &path) { m_script.push_back(path); }
    void cancel() { m_script.push_back(std::nullopt); }
    int calls() const { return m_calls; }

    bool choose(QString &path) override
    {
        ++m_calls;
        if (m_script.empty()) {
            ADD_FAILURE() << "the chooser was not expected";
            return false;
        }
        const std::optional<QString> next = m_script.front();
        m_script.pop_front();
        if (!next)
            return false;
        path = *next;
        return true;
    }

    ~ScriptedChooser() override { EXPECT_TRUE(m_script.empty()) << "chooser script not used up"; }

private:
    std::deque<std::optional<QString>> m_script;
    int m_calls = 0;
};

// A temporary program folder ("prog/") and current directory ("work/") with a data
// module installed as DataMod(), the recording message sink and a scripted chooser.
class DataModFixture : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_root.isValid());
        program = m_root.filePath(QStringLiteral("prog")) + QLatin1Char('/');
        work = m_root.filePath(QStringLiteral("work"));
        ASSERT_TRUE(QDir().mkpath(program));
        ASSERT_TRUE(QDir().mkpath(work));
        m_savedCurrent = QDir::currentPath();
        ASSERT_TRUE(QDir::setCurrent(work));
        SetProgramFolder(program);
        dataMod = std::make_unique<TDataMod>();
        dataMod->SetFirmChooser(&chooser);
        SetDataMod(dataMod.get());
    }

    void TearDown() override
    {
        dataMod.reset();
        SetDataMod(nullptr);
        SetProgramFolder(QString());
        QDir::setCurrent(m_savedCurrent);
    }

    QString path(const QString &relative) const { return m_root.filePath(relative); }

    QString iniPath() const
    {
        return TIniFile(work + QStringLiteral("/dolm.ini"))
            .ReadString(QStringLiteral("Database"), QStringLiteral("Path"), QStringLiteral("<none>"));
    }
    void setIniPath(const QString &value)
    {
        TIniFile(work + QStringLiteral("/dolm.ini"))
            .WriteString(QStringLiteral("Database"), QStringLiteral("Path"), value);
    }

    // A folder whose "dolm.db" is no database.
    QString makeBrokenFolder(const QString &relative)
    {
        const QString folder = path(relative);
        QDir().mkpath(folder);
        QFile file(folder + QStringLiteral("/dolm.db"));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QByteArray(4096, 'x'));
        return folder;
    }

    // A firm folder with a settings table holding the firm's name and town.
    static void makeFirmFolder(const QString &folder, const QString &name, const QString &town = {})
    {
        QDir().mkpath(folder);
        {
            const FolderDb db(folder);
            db.exec(QStringLiteral("create table \"dolmConfig\" (\"ID\" integer, \"Content\" text)"));
            if (!name.isNull())
                db.exec(QStringLiteral("insert into \"dolmConfig\" values (15, ?)"), {name});
            if (!town.isNull())
                db.exec(QStringLiteral("insert into \"dolmConfig\" values (16, ?)"), {town});
        }
        FolderDb::close(folder);
    }

    QTemporaryDir m_root;
    QString m_savedCurrent;
    QString program;
    QString work;
    RecordingMessageSink sink;
    ScriptedChooser chooser;
    std::unique_ptr<TDataMod> dataMod;
};
