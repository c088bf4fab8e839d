#pragma once

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "Cp1251.h"
#include "FakePrinterCatalogue.h"
#include "RecordingMessageSink.h"
#include "RecordingWaitingForm.h"

// A temporary folder for report files, the recording message sink and progress
// windows, the fake printer catalogue (with its PDF printer as the default) and a
// recording printer page output.
class ReportFixture : public testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(m_dir.isValid()); }

    QString path(const QString &name) const { return m_dir.filePath(name); }

    // Writes the lines in code page 1251, each ended by CR LF.
    QString writeReport(const QString &name, const QStringList &lines)
    {
        QByteArray bytes;
        for (const QString &line : lines)
            bytes += Cp1251::fromUnicode(line) + "\r\n";
        return writeBytes(name, bytes);
    }

    QString writeBytes(const QString &name, const QByteArray &bytes)
    {
        const QString file = path(name);
        QFile out(file);
        EXPECT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        out.write(bytes);
        out.close();
        return file;
    }

    // Gives the file the modification time of the report macros.
    static void stamp(const QString &file, const QDateTime &time)
    {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.setFileTime(time, QFileDevice::FileModificationTime));
    }

    static QByteArray readAll(const QString &file)
    {
        QFile in(file);
        if (!in.open(QIODevice::ReadOnly))
            return {};
        return in.readAll();
    }

    // Lines "Ред 1" .. "Ред n".
    static QStringList numbered(int n, const QString &prefix = QStringLiteral("Ред "))
    {
        QStringList lines;
        for (int i = 1; i <= n; ++i)
            lines << prefix + QString::number(i);
        return lines;
    }

    QTemporaryDir m_dir;
    RecordingMessageSink sink;
    RecordingWaitingFormFactory progress;
    FakePrinterCatalogue catalogue;
    RecordingPageOutput output;
};
