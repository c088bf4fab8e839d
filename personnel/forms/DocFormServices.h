#pragma once

#include <functional>

#include <QString>
#include <QtGlobal>

#include "HrDocuments.h"

class DataSet;
class QWidget;
class TDocValueList;

// What the HR-document windows call outside themselves: the document editor, the
// firm as the documents name it, the occupation picker and the notification chooser.
// Tests replace the editor so that no editor window opens.
struct TDocFormServices {
    std::function<bool(const TDocValueList &Values, const QString &TemplateName, bool Regenerate,
                       const TDolmDocAddInfo &Info, int &DocId, QWidget *Parent)>
        ShowDocument;
    std::function<bool(int DocId, QWidget *Parent)> OpenDocument;
    std::function<TDocFirm()> Firm;
    std::function<bool(int Year, qint32 &Code, QString &Name, qint32 &SubNumber, QWidget *Parent)> ChooseNKPD;
    // The notification chosen over the payroll rows (uvNoLink, uvContractsOnly,
    // uvHideFilter); 0 when cancelled.
    std::function<int(DataSet &Rows, QWidget *Parent)> ChooseContractUv62;
    // The contract details, the agreement and the order of the register.
    std::function<bool(const QString &EGN, int UvedID, QWidget *Parent)> EditTrDog;
    std::function<bool(const QString &EGN, const QString &Name, QWidget *Parent)> MakeDopSpor;
    std::function<bool(const QString &EGN, const QString &Name, QWidget *Parent)> MakeZapPrekr;

    // The program's own.
    static TDocFormServices Real();
};
