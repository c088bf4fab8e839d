#pragma once

class IMainWindowHost;

// Adds the main menu's rows of the firm's lists: "&Категории служители" and "Отдели"
// of "&Настройки" (with the sheet closed; the sheet's pick lists are read again
// afterwards) and "Служебни &корекции" → "Автоматично въвеждане на сметките на НАП"
// of "&Сервиз".
void AddPersonnelListsCommands(IMainWindowHost &host);
