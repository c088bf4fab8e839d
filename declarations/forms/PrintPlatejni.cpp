#include "PrintPlatejni.h"

bool PrintPlatejni(QWidget *Parent, TDolmOperator &Operator, const QList<int> &OrderIds)
{
    (void)Parent;
    (void)Operator;
    (void)OrderIds;
    return false;
}
