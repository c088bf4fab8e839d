#pragma once

class QWidget;

// "УП-3 (Удостоверение за осигурителен/трудов стаж)": a person and a period, then
// the service derived from the payroll shown as the certificate in the preview.
// False when the chooser was cancelled or the period gave nothing.
bool UP3Click(QWidget *Parent);
