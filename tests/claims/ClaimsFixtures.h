/*
 * Supplies the claims tests with a throwaway program folder and a clock under their control.
 * QTemporaryDir deletes the folder along with the fixture, so each test starts with no settings
 * file.
 */
#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "Cp1251.h"
#include "IClaimsClock.h"

// A clock that stands still.
class FixedClock final : public IClaimsClock
{
public:
    explicit FixedClock(QDateTime now) : m_now(std::move(now)) {}
    QDateTime now() const override { return m_now; }
    void set(QDateTime now) { m_now = std::move(now); }

private:
    QDateTime m_now;
};

// A temporary program folder with its "Data" folder.
class ProgramFolderFixture : public testing::Test
{
protected:
    // A derived fixture that overrides SetUp must call this first, since writeIni needs "Data" to
    // exist.
    void SetUp() override { ASSERT_TRUE(QDir(m_dir.path()).mkdir(QStringLiteral("Data"))); }

    QString folder() const { return m_dir.path(); }
    QString dataFile(const QString &name) const { return m_dir.filePath(QStringLiteral("Data/") + name); }

    void writeFile(const QString &path, const QByteArray &bytes)
    {
        QFile file(path);
        // A failed assertion leaves only this helper; the calling test goes on.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_EQ(file.write(bytes), bytes.size());
    }
    QByteArray readFile(const QString &path) const
    {
        QFile file(path);
        // The marker keeps a missing file distinct from an empty one.
        if (!file.open(QIODevice::ReadOnly))
            return QByteArray("<missing>");
        return file.readAll();
    }
    QByteArray iniBytes() const { return readFile(dataFile(QStringLiteral("iniConfig.ini"))); }
    void writeIni(const QString &text)
    {
        // Settings are stored in code page 1251, so Cyrillic text takes one byte per letter.
        writeFile(dataFile(QStringLiteral("iniConfig.ini")), Cp1251::fromUnicode(text));
    }

    QTemporaryDir m_dir;
};
