#pragma once

#include <QList>

class QWidget;
class TDolmOperator;

// Prints the payment orders whose dolmPlatejni IDs are given, in that order: the
// clerk chooses the printer, the form layout and the printing settings, then the
// orders are shown in the print preview. Nothing for an empty list. True when the
// preview was shown.
bool PrintPlatejni(QWidget *Parent, TDolmOperator &Operator, const QList<int> &OrderIds);
