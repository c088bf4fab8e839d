#pragma once

class QWidget;

// "УП-2 (Удостоверение за осигурителен доход)": the certificates' window of the
// firm, printing through the data module's preview. Always true.
bool UP2Click(QWidget *Parent);
