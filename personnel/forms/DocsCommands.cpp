/*
 * Puts the personnel documents window into the main window: two menu rows and a side bar button
 * share one handler, and the contract editor is registered through SetTrDogEditor first.
 */
#include "DocsCommands.h"

#include "IMainWindowHost.h"
#include "QdFiles.h"
#include "TDocsIzborForm.h"
#include "TEnterTrDogForm.h"
#include "TMainMenu.h"
#include "TrDogEditor.h"

void AddDocsCommands(IMainWindowHost &host)
{
    SetTrDogEditor(EditTrDog);
    // The handler keeps a reference to host, so host must outlive the commands.
    const auto showDocs = [&host] {
        TDocsIzborForm::ShowDocs(host.Window());
        return true;
    };
    host.AddMenuCommand({QStringLiteral("&Въвеждане"), QStringLiteral("Документи"), QStringLiteral("N_TrDog"), 103, 0,
                         IsDebugMode, showDocs});
    host.AddMenuCommand({TMainMenu::GridPopup(), QStringLiteral("Досие"), QStringLiteral("N104"), 9, 0, IsDebugMode,
                         showDocs});
    // The menu rows receive the debug test as a function; the button is decided once, at this
    // call.
    if (IsDebugMode())
        host.AddSideBarButton(QStringLiteral("btn_Docs"), QStringLiteral("Документи"), [showDocs] { showDocs(); });
}
