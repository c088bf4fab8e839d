/*
 * Reads the settings into a TConfigRec and replaces an address that contains a retired host. Load
 * handles the first host and MigrateRetiredServerUrl the second, both through rewriteRetired. Load
 * also returns the new address in the record, while the migration changes the file alone, so it
 * has to run before a Load that should see its result.
 */
#include "TQdUpdateConfig.h"

#include "TCustomWebUpdater.h"
#include "TIniFile.h"

namespace {

const QString Server = QStringLiteral("server");
const QString CustomUrl = QStringLiteral("CustomURL");

} // namespace

QString TQdUpdateConfig::RetiredHost1()
{
    return QStringLiteral(QD_RETIRED_UPDATE_HOST_1);
}

QString TQdUpdateConfig::RetiredHost2()
{
    return QStringLiteral(QD_RETIRED_UPDATE_HOST_2);
}

void TQdUpdateConfig::Load(const QString &iniPath, TConfigRec &config)
{
    Load(iniPath, config, RetiredHost1());
}

void TQdUpdateConfig::Load(const QString &iniPath, TConfigRec &config, const QString &retiredHost)
{
    const TIniFile ini(iniPath);
    config.listName = ini.ReadString(QStringLiteral("config"), QStringLiteral("KlientID"), QString());
    // An empty KlientID counts like a missing one: "filename" is read next, and "config-all.txt"
    // serves when that key is missing.
    if (config.listName.isEmpty())
        config.listName =
            ini.ReadString(QStringLiteral("config"), QStringLiteral("filename"), QStringLiteral("config-all.txt"));
    config.customUrl = ini.ReadString(Server, CustomUrl, QString());
    config.proxyServer = ini.ReadString(QStringLiteral("proxy"), QStringLiteral("server"), QString());
    config.proxyPort = ini.ReadInteger(QStringLiteral("proxy"), QStringLiteral("port"), 8080);
    config.customUrl = rewriteRetired(iniPath, config.customUrl, retiredHost);
}

void TQdUpdateConfig::MigrateRetiredServerUrl(const QString &iniPath)
{
    MigrateRetiredServerUrl(iniPath, RetiredHost2());
}

void TQdUpdateConfig::MigrateRetiredServerUrl(const QString &iniPath, const QString &retiredHost)
{
    rewriteRetired(iniPath, TIniFile(iniPath).ReadString(Server, CustomUrl, QString()), retiredHost);
}

QString TQdUpdateConfig::rewriteRetired(const QString &iniPath, const QString &address, const QString &host)
{
    const QString wanted = host.trimmed().toLower();
    // Every string contains the empty one, so without the first test an unset host would rewrite
    // every address. The host is sought anywhere in the address, ignoring letter case.
    if (wanted.isEmpty() || !address.toLower().contains(wanted))
        return address;
    const QString replacement = TCustomWebUpdater::DefaultServiceUrl();
    // Written to the file as well, so that later runs read the replacement.
    TIniFile(iniPath).WriteString(Server, CustomUrl, replacement);
    return replacement;
}
