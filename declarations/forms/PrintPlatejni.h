#pragma once

#include <QList>

class QWidget;
class TDolmOperator;

// Prints the payment orders whose dolmPlatejni IDs are given, in that order: the
// clerk chooses the layout in "Изберете принтер" (the printer, the mode and the
// no-shading flag are written back to "dolm.ini"), then the orders are shown in a
// preview of their own, as budget or IBAN orders by the date of submission of the
// last one. Nothing for an empty list or when the clerk cancels. True when the
// preview was shown.
bool PrintPlatejni(QWidget *Parent, TDolmOperator &Operator, const QList<int> &OrderIds);
