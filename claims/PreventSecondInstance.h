#pragma once

#include <QString>

class SingleInstance;

// The lock file of the claims program: "Dravimor.exe.lock" in the per-user runtime
// folder, the same for every copy whatever its folder.
QString DravimorLockFile();

// Takes the single-instance lock; when another copy holds it, shows the plain box
// "Неможе да стартирате втора инстанция на продукта!" and returns false (the
// program then ends without a window).
bool PreventSecondInstance(SingleInstance &instance);
