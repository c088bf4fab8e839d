/*
 * Loads and stores the settings of the accounting link in one ini section. Read and Write use the
 * same key constants, and the link itself is a flag in memory but one of two words in the file.
 */
#include "TMvkSettings.h"

#include "TIniFile.h"

namespace {

const QString s_section = QStringLiteral("Mirvek");
const QString s_exportType = QStringLiteral("ExportType");
const QString s_danni = QStringLiteral("MvkDanni");
const QString s_user = QStringLiteral("MvkUser");
const QString s_direct = QStringLiteral("mirvek");
const QString s_exportFile = QStringLiteral("vhodmvk");

} // namespace

TMvkSettings TMvkSettings::Read(const QString &IniFileName)
{
    const TIniFile ini(IniFileName);
    TMvkSettings settings;
    // Any word other than "mirvek" counts as the export file, including a misspelt one, while
    // "MIRVEK" gives the direct link. The default covers an absent key.
    settings.DirectLink =
        ini.ReadString(s_section, s_exportType, s_exportFile).compare(s_direct, Qt::CaseInsensitive) == 0;
    settings.DatabasePath = ini.ReadString(s_section, s_danni, QString());
    settings.User = ini.ReadString(s_section, s_user, QString());
    return settings;
}

void TMvkSettings::Write(const QString &IniFileName) const
{
    TIniFile ini(IniFileName);
    ini.WriteString(s_section, s_exportType, DirectLink ? s_direct : s_exportFile);
    ini.WriteString(s_section, s_danni, DatabasePath);
    ini.WriteString(s_section, s_user, User);
}
