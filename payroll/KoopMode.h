#pragma once

#include <QString>

// The cooperative mode: while it is on, the insurable-income limits are the
// cooperative (80 %) figures. Program-wide; the shell reads it once at start-up,
// before the data module is created, and the firm-data form sets it when it
// saves the key. Tests set it and restore it.
bool KoopMode();
void SetKoopMode(bool On);

// Sets KoopMode from the ini file (section "Options", key "Koop", false when
// missing): by default "dolm.ini" in the current directory.
void ReadKoopMode(const QString &IniFileName = QStringLiteral("dolm.ini"));
