#pragma once

class IMainWindowHost;

// Adds the rows of "&Настройки" for the firm itself: the first-run wizard
// ("&Помощник за първоначално настройване", only when the main window has one) and
// the firm settings ("Данни за &фирмата"); after either the caption shows the firm's
// name and town as stored.
void AddFirmFormsCommands(IMainWindowHost &host);
