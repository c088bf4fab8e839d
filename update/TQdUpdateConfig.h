#pragma once

#include <QString>

#include "TConfigRec.h"

// Loading the updater's settings from "qdUpdate.ini" of the program folder, and the
// rewrites of addresses of retired update hosts.
class TQdUpdateConfig
{
public:
    static QString IniFileName() { return QStringLiteral("qdUpdate.ini"); }

    // Fills the record from the settings file (defaults for a missing file or key);
    // then an address naming the first retired host is rewritten.
    static void Load(const QString &iniPath, TConfigRec &config);
    static void Load(const QString &iniPath, TConfigRec &config, const QString &retiredHost);
    // An address naming the second retired host is rewritten.
    static void MigrateRetiredServerUrl(const QString &iniPath);
    static void MigrateRetiredServerUrl(const QString &iniPath, const QString &retiredHost);

    // The hosts given when the build was configured (empty: none).
    static QString RetiredHost1();
    static QString RetiredHost2();

private:
    // Writes the built-in address into [server] CustomURL when the address names the
    // host; returns the address to use. An empty host never matches.
    static QString rewriteRetired(const QString &iniPath, const QString &address, const QString &host);
};
