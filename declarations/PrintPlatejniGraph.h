#pragma once

#include <QList>
#include <QString>

#include "TGraphFaktur.h"

// Shows the orders in a preview of their own titled "Платежни" (A4, margins of 4 mm
// top and bottom and 5 mm left and right, landscape unless one form per page), as
// budget orders when the last order's date of submission calls for them, else as
// IBAN orders; returns when the preview closes. The preview keeps its page
// settings in the settings file named.
bool PrintPlatejniGraph(const QList<TPlatOrder> &Orders, const TPlatFirmaInfo &Payer, int Flags,
                        TPlatLayout Layout, const QString &IniFileName);
