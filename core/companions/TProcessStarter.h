#pragma once

#include "IProcessStarter.h"

// The starter of the running program: a detached process started from an argument
// list, never through a shell. The new process inherits only the three standard
// descriptors: every other descriptor of the program is opened close-on-exec.
class TProcessStarter final : public IProcessStarter
{
public:
    bool StartDetached(const QString &program, const QStringList &arguments,
                       const QString &workingFolder, QString &reason) override;
};
