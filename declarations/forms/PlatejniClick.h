#pragma once

#include <functional>

#include <QDate>
#include <QString>
#include <QStringList>

#include "FolderDb.h"

class QWidget;
class TDolmOperator;
class TPlatejni;

// What the payer dialog gives the payment-orders command.
struct TPodatelChoice {
    QString Place;
    QDate Date;  // null: none
    bool PerDepartment = false;
};

// The dialogs of the payment-orders command; each gives false when it was cancelled.
struct TPlatejniDialogs {
    std::function<bool(int &Year, int &Month)> ChoosePeriod;
    std::function<bool(TPodatelChoice &Choice)> Podatel;
    std::function<bool()> Poluch;
    std::function<bool(QStringList &Codes)> SelectPars;
    // Shows the orders form (installed as the orders' editor and printer).
    std::function<void(TPlatejni &Platejni)> Edit;
};

// The payment-orders command over the dialogs: the month; when it has orders, the
// question whether to generate them again (No opens the stored ones); the payer
// dialog (an empty place ends it), the recipients and the paragraphs (none chosen
// ends it); generation; the orders form. True once the orders form was shown.
bool RunPlatejni(const FolderDb &Db, TDolmOperator &Operator, int Year, int Month, const TPlatejniDialogs &Dialogs);

// "П&латежни" of the main menu, with the program's dialogs.
bool PlatejniClick(QWidget *Parent, int Year, int Month);
