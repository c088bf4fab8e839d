// The backup commands of the main window.

#include "TMainForm.h"

#include "BackupCommands.h"
#include "MessageSink.h"
#include "TBackupFolderForm.h"
#include "TChooseBackupDeviceForm.h"

void TMainForm::AddBackupCommands()
{
    AddMenuCommand({QStringLiteral("&Сервиз"), QStringLiteral("&Архивиране"), QStringLiteral("AHMMenuItem6"), 502,
                    mkClosed, {}, [this] {
                        // The click handler returns nothing, so the menu gets true even when the
                        // question was answered with No.
                        AHMMenuItem6Click();
                        return true;
                    }});
    AddMenuCommand({QStringLiteral("&Сервиз"), QStringLiteral("Смяна на устройството за архивиране и запис на декларации"),
                    QStringLiteral("N102"), 507, 0, {},
                    [this] {
                        N102Click();
                        return true;
                    },
                    QStringLiteral("Служебни &корекции")});
}

void TMainForm::AHMMenuItem6Click()
{
    // An answer other than Yes leaves before the folder prompt is created, so a declined question
    // starts nothing.
    if (MessageDlg(QStringLiteral("Желаете ли да архивирате данните?"), TMsgDlgType::mtConfirmation, {mbYes, mbNo})
        != mrYes)
        return;
    // The prompt lives on this stack frame and is lent by address, so BackupData may use it just
    // until this method returns.
    TBackupFolderPrompt folderPrompt(this);
    BackupData(QDate::currentDate(), &folderPrompt);
}

void TMainForm::N102Click()
{
    TChooseBackupDeviceForm::Execute(this);
}
