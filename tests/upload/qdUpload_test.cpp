/*
 * Starts the built uploader as a separate process and judges it from outside, by its exit code,
 * its output and the connections the fixture's service counted.
 */
#include <QProcess>
#include <QProcessEnvironment>

#include <gtest/gtest.h>

#include "UploadFixture.h"

namespace {

using QdUploadProgramTest = UploadFixture;

// Runs the built uploader offscreen; returns its exit code, -1 when it did not end.
int RunProgram(const QStringList &arguments, QByteArray *output = nullptr)
{
    QProcess process;
    // A set environment replaces the inherited one, so it starts as a copy of the system's.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    process.setProcessEnvironment(environment);
    // Error output is merged in, so the silence test covers it too.
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(QStringLiteral(QDUPLOAD_PATH), arguments);
    // Also false when the program could not be started; output is then left untouched.
    if (!process.waitForFinished(20000)) {
        process.kill();
        process.waitForFinished();
        return -1;
    }
    if (output)
        *output = process.readAll();
    // A crash has no meaningful exit code and counts as -1.
    return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
}

TEST_F(QdUploadProgramTest, WithoutAnArgumentEndsAtOnceSilently)
{
    QByteArray output;
    EXPECT_EQ(RunProgram({}, &output), 0);
    EXPECT_TRUE(output.isEmpty()) << output.toStdString();
}

TEST_F(QdUploadProgramTest, UnusableExchangeFileEndsWithoutARequest)
{
    QByteArray output;
    EXPECT_EQ(RunProgram({Folder() + QStringLiteral("missing.ini")}, &output), 0);
    EXPECT_EQ(m_service.Connections(), 0);
}

} // namespace
