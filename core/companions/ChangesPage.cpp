/*
 * Builds the address of the page of changes from the updater's settings or the built-in service
 * address, and passes it to the opener. An empty QUrl stands for "no usable address" at each step.
 */
#include "ChangesPage.h"

#include <QDir>
#include <QUrlQuery>

#include "IUrlOpener.h"
#include "QdMessages.h"
#include "QdUpdateService.h"
#include "TIniFile.h"

namespace ChangesPage {

namespace {

// The address when the text is a valid absolute one with a host.
QUrl serviceAddress(const QString &text)
{
    const QUrl url(text.trimmed(), QUrl::StrictMode);
    // A text without a scheme can still parse as a valid relative address, so validity alone is
    // not enough.
    if (!url.isValid() || url.isRelative() || url.host().isEmpty())
        return QUrl();
    return url;
}

} // namespace

QString UpdaterIniFileName()
{
    return QStringLiteral("qdUpdate.ini");
}

QString CustomUrl(const QString &programFolder)
{
    const TIniFile ini(QDir(programFolder).filePath(UpdaterIniFileName()));
    return ini.ReadString(QStringLiteral("server"), QStringLiteral("CustomURL"), QString());
}

QUrl Address(const QString &programFolder)
{
    QUrl service = serviceAddress(CustomUrl(programFolder));
    // The built-in address also replaces a CustomURL that is present but malformed.
    if (service.isEmpty())
        service = serviceAddress(DefaultUpdateServiceAddress());
    if (service.isEmpty())
        return QUrl();
    // Starting from an empty address drops any path, query or user name of the service address.
    QUrl page;
    page.setScheme(service.scheme());
    page.setHost(service.host());
    // port() is -1 when none was given, and setPort(-1) keeps it that way.
    page.setPort(service.port());
    page.setPath(QStringLiteral("/changes.php"));
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("exe"), QStringLiteral("dolm.exe"));
    page.setQuery(query);
    return page;
}

bool Open(IUrlOpener &opener, const QString &programFolder)
{
    const QUrl page = Address(programFolder);
    if (page.isEmpty()) {
        ShowWarning(QStringLiteral("Не е зададен адрес на услугата за актуализация на програмата."));
        return false;
    }
    return opener.OpenUrl(page);
}

} // namespace ChangesPage
