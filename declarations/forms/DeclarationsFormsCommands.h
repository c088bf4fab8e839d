#pragma once

class IMainWindowHost;

// Adds the commands of the declarations' windows to the main window.
void AddDeclarationsFormsCommands(IMainWindowHost &host);
