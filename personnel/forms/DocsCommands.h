#pragma once

class IMainWindowHost;

// The HR documents of the main window, offered only with the "debug" switch: the
// register from "Документи" (input menu and side bar) and "Досие" (grid menu), and
// the notification form's "Тр. договор".
void AddDocsCommands(IMainWindowHost &host);
