#pragma once

class IMainWindowHost;

// The art. 62 notifications in the main window: the seams of the appointment
// dialog's list and of the re-assignment, the side-bar button "Уведомления" with its
// row of the month's options, the buttons of the page "Uved", the grid menu's
// "Преназначаване" and the top panel's "Назначаване на служител".
void AddUv62Commands(IMainWindowHost &host);
