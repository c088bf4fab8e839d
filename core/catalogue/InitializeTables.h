#pragma once

#include <QString>

// Creates every missing table of the catalogue in a data folder, in creation
// order, recording the upgrade steps, and then upgrades the folder. A failure is
// shown ("Приложението не може инициализира базата данни ...") and passed on; the
// silent cancellation passes on without a message. The upgrade's migrations get the
// payroll engine's services from engine (see RestructureTables).
class IUpgradeEngine;
void InitializeTables(const QString &folder, IUpgradeEngine *engine = nullptr);

// Whether the built-in paragraphs were added during the current pass; cleared at
// the start of each InitializeTables.
bool ParagraphsDone();
void SetParagraphsDone(bool done);
