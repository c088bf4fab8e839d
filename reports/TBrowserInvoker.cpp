/*
 * Picks a browser once, at construction, from the "Browser" setting and what is installed, and
 * later opens files with it. FindBrowser leaves the program's path in m_path and ChooseBrowser the
 * matching kind in m_kind; OpenFile relies on the two agreeing, as any kind but bkDefault comes
 * with a path that was found.
 */
#include "TBrowserInvoker.h"

#include <QDir>
#include <QStandardPaths>
#include <QStringList>
#include <QUrl>

#include "BrowserLaunchers.h"
#include "IProcessStarter.h"
#include "IUrlOpener.h"
#include "QdMessages.h"
#include "TDataMod.h"
#include "TIniFile.h"

TBrowserInvoker::TBrowserInvoker()
{
    ChooseBrowser();
}

TBrowserKind TBrowserInvoker::KindOfSetting(const QString &Setting)
{
    const QString name = Setting.toUpper();
    if (name == QLatin1String("MOZILLAFIREFOX") || name == QLatin1String("FIREFOX"))
        return bkFirefox;
    if (name == QLatin1String("MOZILLA"))
        return bkMozilla;
    if (name == QLatin1String("IE") || name == QLatin1String("EXPLORER") || name == QLatin1String("INTERNET EXPLORER"))
        return bkExplorer;
    if (name == QLatin1String("OPERA"))
        return bkOpera;
    if (name == QLatin1String("DEFAULT"))
        return bkDefault;
    // Any other name means Firefox, including "MozillaFirebird", the value ChooseBrowser assumes
    // when the setting is absent.
    return bkFirefox;
}

void TBrowserInvoker::ChooseBrowser()
{
    const TIniFile ini(TDataMod::IniFileName());
    const TBrowserKind wanted =
        KindOfSetting(ini.ReadString(QStringLiteral("Options"), QStringLiteral("Browser"),
                                     QStringLiteral("MozillaFirebird")));
    // With "OPERA" set, the search for it fails, Firefox is tried next, then Mozilla, and the
    // system's default is the last resort.
    for (const TBrowserKind kind : {wanted, bkFirefox, bkMozilla}) {
        if (FindBrowser(kind)) {
            m_kind = kind;
            return;
        }
    }
    FindBrowser(bkDefault);
    m_kind = bkDefault;
}

bool TBrowserInvoker::FindBrowser(TBrowserKind Kind)
{
    // Cleared first, so a failed search leaves no path of an earlier candidate behind.
    m_path.clear();
    switch (Kind) {
    case bkDefault:
        return true;
    case bkFirefox:
        // The first name found wins, so firefox-esr is preferred when both are installed.
        for (const char *program : {"firefox-esr", "firefox"}) {
            m_path = QStandardPaths::findExecutable(QString::fromLatin1(program));
            if (!m_path.isEmpty())
                return true;
        }
        return false;
    case bkExplorer:
    case bkMozilla:
    case bkOpera:
        return false;
    }
    return false;
}

void TBrowserInvoker::OpenFile(const QString &FileName)
{
    if (m_kind == bkDefault) {
        if (!BrowserOpener().OpenUrl(QUrl::fromLocalFile(FileName)))
            ShowError(QStringLiteral("Файлът \"%1\" не може да се отвори:\nняма приложение, което да го покаже.")
                          .arg(QDir::toNativeSeparators(FileName)));
        return;
    }
    QString reason;
    // The two-argument arg fills both markers in one step, so a "%2" inside the path is not
    // replaced by the reason.
    if (!BrowserStarter().StartDetached(m_path, {QStringLiteral("-url"), FileName}, QString(), reason))
        ShowError(QStringLiteral("Браузърът \"%1\" не може да се стартира:\n%2")
                      .arg(QDir::toNativeSeparators(m_path), reason));
}
