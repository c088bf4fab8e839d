#pragma once

#include <QString>

// Asks the clerk for the folder that the backup command copies its archives to. The
// program's windows provide the dialog; tests script the answer.
class IBackupFolderPrompt
{
public:
    virtual ~IBackupFolderPrompt() = default;
    // The folder chosen, starting from the suggestion; empty when the clerk cancelled.
    virtual QString AskBackupFolder(const QString &suggestion) = 0;
};
