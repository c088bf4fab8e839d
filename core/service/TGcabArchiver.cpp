/*
 * Drives the gcab command line tool to make, list and unpack cabinet archives. Listing and
 * extracting go through runTool, which blocks up to a time limit, while CreateArchive runs its own
 * process with an event loop and without a limit. Extraction builds on listing: a member must
 * appear in the list before anything is unpacked. Only CreateArchive sets the text that LastError
 * returns.
 */
#include "TGcabArchiver.h"

#include <cstdio>

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace {

// Runs the tool without a shell and waits at most the time limit; true on exit
// status 0. The output is kept when asked for.
bool runTool(const QStringList &arguments, QByteArray *output = nullptr)
{
    const QString program = TGcabArchiver::ProgramPath();
    if (program.isEmpty())
        return false;
    QProcess process;
    // Error output goes to the program's own error stream, so warnings cannot mix with the member
    // names read from the standard output.
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    if (!output)
        process.setStandardOutputFile(QProcess::nullDevice());
    process.start(program, arguments);
    if (!process.waitForStarted())
        return false;
    if (!process.waitForFinished(TGcabArchiver::TimeLimitMs)) {
        // The killed process is waited for, so that the QProcess object is not destroyed while its
        // child still runs.
        process.kill();
        process.waitForFinished();
        return false;
    }
    if (output)
        *output = process.readAllStandardOutput();
    // The exit code means something only after a normal exit, so both are checked.
    return process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

} // namespace

QString TGcabArchiver::ProgramPath()
{
    // The PATH is searched at each call, so a tool installed while the program runs is found.
    return QStandardPaths::findExecutable(QStringLiteral("gcab"));
}

bool TGcabArchiver::IsAvailable() const
{
    return !ProgramPath().isEmpty();
}

bool TGcabArchiver::CreateArchive(const QString &workingFolder, const QStringList &relativeNames,
                                  const QString &archiveFile)
{
    m_lastError.clear();
    const QString program = ProgramPath();
    if (program.isEmpty()) {
        m_lastError = QStringLiteral("Програмата gcab не е инсталирана.");
        return false;
    }
    // "--" ends the options, so that no name can be read as one.
    QStringList arguments{QStringLiteral("-c"), QStringLiteral("-z"), QStringLiteral("--"),
                          QFileInfo(archiveFile).absoluteFilePath()};
    // The names are resolved against the working folder set below, which is why the archive itself
    // is passed as an absolute path.
    arguments += relativeNames;

    QProcess process;
    process.setWorkingDirectory(workingFolder);
    process.setStandardOutputFile(QProcess::nullDevice());
    // The windows stay painted while the archiver works.
    QEventLoop loop;
    // Either signal ends the loop, since a process error need not be followed by finished.
    QObject::connect(&process, &QProcess::finished, &loop, &QEventLoop::quit);
    QObject::connect(&process, &QProcess::errorOccurred, &loop, [&loop](QProcess::ProcessError) {
        loop.quit();
    });
    process.start(program, arguments);
    if (!process.waitForStarted()) {
        m_lastError = process.errorString();
        return false;
    }
    // A quick run may already be over after waitForStarted; its signal would then have come before
    // the loop began, and the loop would never end. User input is held back so that no other
    // command starts during the archiving.
    if (process.state() != QProcess::NotRunning)
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    // An error signal can end the loop while the tool still runs; its exit status is valid only
    // after this wait.
    if (process.state() != QProcess::NotRunning)
        process.waitForFinished(-1);
    const QString said = ToolMessages(process.readAllStandardError());
    if (process.exitStatus() != QProcess::NormalExit) {
        m_lastError = said.isEmpty() ? QStringLiteral("Програмата gcab прекъсна аварийно.") : said;
        return false;
    }
    if (process.exitCode() != 0) {
        m_lastError = said.isEmpty()
            ? QStringLiteral("Програмата gcab завърши с код %1.").arg(process.exitCode())
            : said;
        return false;
    }
    // Exit status 0 is not enough here: the archive must also exist and hold data.
    const QFileInfo archive(archiveFile);
    if (!archive.isFile() || archive.size() <= 0) {
        m_lastError = QStringLiteral("Програмата gcab не записа архив.");
        return false;
    }
    return true;
}

QString TGcabArchiver::ToolMessages(const QByteArray &errorOutput)
{
    // GLib's warnings begin with "(gcab:<pid>): gcab-WARNING **: <time>: ".
    static const QRegularExpression glibPrefix(QStringLiteral("^\\(\\S+:\\d+\\): \\S+ \\*\\*: [\\d:.]+: "));
    // "(gcab:4312): gcab-WARNING **: 10:15:02.123: cannot open" becomes "cannot open"; a line
    // without the prefix is only trimmed.
    QStringList lines;
    for (QString line : QString::fromLocal8Bit(errorOutput).split(u'\n')) {
        line.remove(glibPrefix);
        line = line.trimmed();
        if (!line.isEmpty())
            lines << line;
    }
    return lines.join(u'\n');
}

bool TGcabArchiver::ListMembers(const QString &archiveFile, QStringList &names)
{
    // The list is emptied before the tool runs, so a failure leaves no names from an earlier call.
    names.clear();
    QByteArray output;
    if (!runTool({QStringLiteral("-t"), QStringLiteral("--"), QFileInfo(archiveFile).absoluteFilePath()}, &output))
        return false;
    const QStringList lines = QString::fromUtf8(output).split(u'\n');
    for (QString line : lines) {
        // Only a final carriage return is cut; spaces stay, because ExtractMember compares whole
        // names exactly.
        if (line.endsWith(u'\r'))
            line.chop(1);
        if (!line.isEmpty())
            names << line;
    }
    return true;
}

bool TGcabArchiver::ExtractMember(const QString &archiveFile, const QString &member, const QString &folder)
{
    // The name is checked before any process starts, since it later becomes part of a path in both
    // the scratch and the target folder.
    if (!IsPlainMemberName(member) || !QFileInfo(folder).isDir())
        return false;
    QStringList names;
    if (!ListMembers(archiveFile, names) || !names.contains(member, Qt::CaseSensitive))
        return false;
    // The tool unpacks every member: into a scratch folder beside the target, so that
    // nothing else reaches the folder and the rename stays on one file system.
    const QTemporaryDir scratch(QDir(folder).filePath(QStringLiteral(".gcab-XXXXXX")));
    if (!scratch.isValid())
        return false;
    if (!runTool({QStringLiteral("-x"), QStringLiteral("-C"), scratch.path(), QStringLiteral("--"),
                  QFileInfo(archiveFile).absoluteFilePath()}))
        return false;
    const QFileInfo unpacked(scratch.filePath(member));
    // isFile follows symbolic links, so a link has to be ruled out separately.
    if (unpacked.isSymLink() || !unpacked.isFile())
        return false;
    // An existing file of that name in the folder is replaced.
    return std::rename(QFile::encodeName(unpacked.filePath()).constData(),
                       QFile::encodeName(QDir(folder).filePath(member)).constData())
        == 0;
}
