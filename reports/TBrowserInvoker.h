#pragma once

#include <QString>

// The browsers a report can be opened in, by the numbers of the "Browser" setting's
// kinds.
enum TBrowserKind { bkDefault = 0, bkExplorer = 1, bkMozilla = 2, bkFirefox = 3, bkOpera = 4 };

// Hands an HTML report to the browser the user prefers. The setting [Options] Browser
// of the program's "dolm.ini" names the kind (default "MozillaFirebird", which means
// Firefox); a kind that is not found here falls back to Firefox, then Mozilla, then
// the desktop's default application. Firefox is the program "firefox-esr" or
// "firefox" on the PATH, started through BrowserStarter() with "-url" and the file;
// the default application gets the file's URL through BrowserOpener(). Mozilla,
// Internet Explorer and Opera have no program here and are never found.
class TBrowserInvoker
{
public:
    // Chooses the browser (ChooseBrowser).
    TBrowserInvoker();

    // Reads the setting and finds the browser, falling back as above.
    void ChooseBrowser();
    // The kind of a setting's value (compared in upper case): "MOZILLAFIREFOX" and
    // "FIREFOX" Firefox, "MOZILLA" Mozilla, "IE", "EXPLORER" and "INTERNET EXPLORER"
    // Internet Explorer, "OPERA" Opera, "DEFAULT" the default application, anything
    // else Firefox.
    static TBrowserKind KindOfSetting(const QString &Setting);
    // True when the kind can be used here; sets the program's path for a program.
    bool FindBrowser(TBrowserKind Kind);
    // Opens the file in the chosen browser without waiting for it. A start that fails
    // shows an error naming the browser and the reason.
    void OpenFile(const QString &FileName);

    TBrowserKind Kind() const { return m_kind; }
    // The chosen program; empty for the default application.
    const QString &BrowserPath() const { return m_path; }

private:
    TBrowserKind m_kind = bkDefault;
    QString m_path;
};
