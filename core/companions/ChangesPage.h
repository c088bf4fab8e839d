#pragma once

#include <QString>
#include <QUrl>

class IUrlOpener;

// The update service's page of the changes in the new versions.
namespace ChangesPage {

// "qdUpdate.ini", the updater's settings in the program folder.
QString UpdaterIniFileName();
// [server] CustomURL of "qdUpdate.ini" in the program folder; empty when missing.
QString CustomUrl(const QString &programFolder);

// The page's address: the scheme, host and port of CustomURL when it is a valid
// absolute address, else of the built-in address of the update service; path
// "/changes.php", query "exe=dolm.exe". An empty address when neither names a host.
QUrl Address(const QString &programFolder);

// Opens the page in the browser; without an address a warning says so and nothing
// opens. False when nothing was opened.
bool Open(IUrlOpener &opener, const QString &programFolder);

} // namespace ChangesPage
