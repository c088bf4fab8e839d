/*
 * InstallFiles runs TUpdateInstaller over m_downloadList with two callbacks: StopRunningProgram
 * before a file is touched, and installedVersion for the manifest text once it is copied. It needs
 * the digests that DownloadFile left in m_stagedSha256, so the downloads come first.
 * StopRunningProgram polls until no process runs the program, asking at first and ending processes
 * after the ask period. ShowReadme reads from the program folder, so it shows a new text only
 * after the installation.
 */
#include "TCustomWebUpdater.h"

#include <QElapsedTimer>
#include <QFile>
#include <QStringDecoder>

#include "Cp1251.h"
#include "IUpdateView.h"
#include "QdMessages.h"
#include "QdVersion.h"
#include "TProgramStopper.h"
#include "TUpdateInstaller.h"
#include "TVersionManifest.h"
#include "UpdateRoutines.h"

// Replacing the installed files with the verified ones: the programs that run them
// are stopped first, a failure restores the whole folder; then the readme is shown.

namespace {

// A version of up to four components as the manifest's four.
QString fourComponents(const QString &version)
{
    QStringList parts = version.split(QLatin1Char('.'));
    while (parts.size() < 4)
        parts << QStringLiteral("0");
    const QString text = parts.join(QLatin1Char('.'));
    return TVersionManifest::ParseVersion(text) ? text : QString();
}

} // namespace

// Takes the version from "lastver", then from the line after the file's header in the change list,
// and falls back to "-".
QString TCustomWebUpdater::installedVersion(const TFileWithAttrs &entry) const
{
    const QString listed = fourComponents(entry.Value(QStringLiteral("lastver")));
    if (!listed.isEmpty())
        return listed;
    const QString header = QLatin1Char('<') + entry.Name() + QLatin1Char('>');
    const qsizetype at = m_changeList.indexOf(header);
    // A following line that starts with "<" is the next header, which means that this file has no
    // text.
    if (at >= 0 && at + 1 < m_changeList.size() && !m_changeList[at + 1].startsWith(QLatin1Char('<'))) {
        const QString fromText = fourComponents(LeadingVersion(m_changeList[at + 1]));
        if (!fromText.isEmpty())
            return fromText;
    }
    return QStringLiteral("-");
}

bool TCustomWebUpdater::InstallFiles()
{
    m_updateSucceeded = true;
    TUpdateInstaller installer(m_programDir, *m_operations, m_silent);
    const bool installed = installer.Install(
        m_downloadList, m_stagedSha256, [this](const TFileWithAttrs &entry) { StopRunningProgram(entry); },
        [this](const TFileWithAttrs &entry) { return installedVersion(entry); });
    // The text can be empty although the installation failed: the installer clears it when the
    // user declines another attempt.
    m_installError = installer.Error();
    m_updateSucceeded = installed;
    return installed;
}

void TCustomWebUpdater::StopRunningProgram(const TFileWithAttrs &entry)
{
    if (!entry.HasKey(QStringLiteral("window")))
        return;
    const QString window = entry.Value(QStringLiteral("window"));
    QString program;
    // The window value is matched in any letter case, but the suite's own spelling is kept, since
    // the path built from it is compared exactly.
    for (const QString &name : SuiteProgramNames())
        if (name.compare(window, Qt::CaseInsensitive) == 0)
            program = name;
    // A window name outside the suite stops nothing, so the list cannot choose an arbitrary
    // program to end.
    if (program.isEmpty())
        return;
    const QString appName =
        entry.HasKey(QStringLiteral("app_name")) ? entry.Value(QStringLiteral("app_name")) : entry.Name();
    const QString path = m_programDir + program;
    QElapsedTimer started;
    started.start();
    for (;;) {
        const QList<qint64> running = TProgramStopper::ProcessesRunning(path);
        if (running.isEmpty())
            return;
        // During the ask period a silent run just waits; after it, a silent run ends the processes
        // without a question.
        if (started.elapsed() < m_askPeriodMs) {
            if (!m_silent)
                ShowInfo(QStringLiteral("Моля спрете ") + appName + QStringLiteral(", за да подновите програмата"));
        } else {
            const bool confirmed =
                m_silent
                || ShowMessageDialog(QStringLiteral("Изпълнението на ") + appName
                                         + QStringLiteral(" ще бъде прекратено\n\r")
                                         + QStringLiteral("Запишете работата си и натиснете \"Добре\""),
                                     TMsgDlgType::mtInformation, {mbOK})
                       == mrOk;
            if (confirmed)
                TProgramStopper::EndProcesses(running, m_killWaitMs);
        }
        // The loop looks the processes up again after the pause, so the method returns only once
        // none is found, whether the user closed the program or it was ended here.
        wait(m_pollMs);
    }
}

void TCustomWebUpdater::ShowReadme()
{
    if (!m_view || !m_view->has(IUpdateView::Part::Readme))
        return;
    for (int i = 0; i < m_serverList.Count(); ++i) {
        const TFileWithAttrs &entry = m_serverList.Item(i);
        if (!entry.HasKey(QStringLiteral("readme")))
            continue;
        QFile file(m_programDir + entry.Name());
        if (!file.open(QIODevice::ReadOnly))
            return;
        const QByteArray bytes = file.readAll();
        QStringDecoder utf8(QStringDecoder::Utf8);
        QString text = utf8.decode(bytes);
        // UTF-8 is tried first because it can be recognised as invalid. The Cp1251 bytes CF F0
        // ("Пр") are not valid UTF-8 and so take this branch.
        if (utf8.hasError())
            text = Cp1251::toUnicode(bytes);
        m_view->setReadmeVisible(true);
        m_view->setReadmeText(text);
        return;
    }
}
