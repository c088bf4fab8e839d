#pragma once

class IMainWindowHost;

// Adds the rows of the month's dialogs and of the sheet's row dialogs: "Промяна на
// &МРЗ" and "Промяна на начина за пресмятане на &класа" of "&Опции за месеца", with
// the top panel's labels of the minimum wage and of the class base bound to them,
// and the grid menu's "&Трудов стаж, процент за клас, клас", "Вноски за &доброволно
// осигуряване или застраховка" and "Доплащания по КТ", with page "Default"'s buttons
// "Доброволно\r\nосигуряване" and "Трудов стаж" bound to the first two.
void AddMonthDialogsCommands(IMainWindowHost &host);
