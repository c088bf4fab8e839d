/*
 * Keeps one program-wide flag in a file-local variable; reading the ini file overwrites whatever
 * SetKoopMode stored before.
 */
#include "KoopMode.h"

#include "TIniFile.h"

namespace {

bool s_koopMode = false;

} // namespace

bool KoopMode()
{
    return s_koopMode;
}

void SetKoopMode(bool On)
{
    s_koopMode = On;
}

void ReadKoopMode(const QString &IniFileName)
{
    s_koopMode = TIniFile(IniFileName).ReadBool(QStringLiteral("Options"),
                                                 QStringLiteral("Koop"), false);
}
