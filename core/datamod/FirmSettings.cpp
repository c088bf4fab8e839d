/*
 * Both functions supply the data module's database to the overloads that take one.
 */
#include "FirmSettings.h"

#include "TDataMod.h"

QString ReadConfigValue(const QString &Key)
{
    return ReadConfigValue(DataMod().Db(), Key);
}

void WriteConfigValue(const QString &Key, const QString &Value)
{
    WriteConfigValue(DataMod().Db(), Key, Value);
}
