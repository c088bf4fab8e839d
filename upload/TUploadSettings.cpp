/*
 * Reads the proxy and the service address from the ini file and lets only an accepted address
 * through. Load either returns settings with a usable Address or throws, so later code need not
 * handle an empty one.
 */
#include "TUploadSettings.h"

#include "EQdException.h"
#include "TIniFile.h"
#include "ServiceAddress.h"

QString TUploadSettings::BuiltInAddress()
{
    return QStringLiteral(QD_UPLOAD_SERVICE_URL);
}

TUploadSettings TUploadSettings::Load(const QString &iniFileName)
{
    const TIniFile ini(iniFileName);
    TUploadSettings settings;
    settings.ProxyServer = ini.ReadString(QStringLiteral("proxy"), QStringLiteral("server"), {}).trimmed();
    settings.ProxyPort = ini.ReadInteger(QStringLiteral("proxy"), QStringLiteral("port"), DefaultProxyPort);
    QString address = ini.ReadString(QStringLiteral("server"), QStringLiteral("UploadURL"), {}).trimmed();
    // A value of blanks counts as empty after trimming. The built-in address passes through the
    // same check as a configured one.
    if (address.isEmpty())
        address = BuiltInAddress();
    const std::optional<QUrl> accepted = ServiceAddress::Accepted(address);
    if (!accepted)
        throw EQdException(
            QStringLiteral("Адресът „%1“ не може да се използва: разрешени са само https "
                           "и http към този компютър.")
                .arg(address));
    settings.Address = *accepted;
    return settings;
}
