/*
 * Connects each entry of TDocFormServices to the program's real windows and data. The lambdas
 * capture nothing and reach the data module and the operator only when called, so the structure
 * can be made early and copied freely.
 */
#include "DocFormServices.h"

#include "DataModOperator.h"
#include "TChooseUved62Form.h"
#include "TDataMod.h"
#include "TDolmOperator.h"
#include "TDolmRtfEditForm.h"
#include "TEnterDopSporForm.h"
#include "TEnterTrDogForm.h"
#include "TEnterZapPrekrForm.h"
#include "Tform_Dlj.h"
#include "Uv62List.h"

TDocFormServices TDocFormServices::Real()
{
    TDocFormServices services;
    // DocId must stay a reference: taken by value it would still compile, but the caller would not
    // get the document's number. The same holds for Code, Name and SubNumber of ChooseNKPD.
    services.ShowDocument = [](const TDocValueList &Values, const QString &TemplateName, bool Regenerate,
                               const TDolmDocAddInfo &Info, int &DocId, QWidget *Parent) {
        return TDolmRtfEditForm::ShowDocument(Values, TemplateName, Regenerate, Info, DocId, Parent);
    };
    services.OpenDocument = [](int DocId, QWidget *Parent) { return TDolmRtfEditForm::OpenDocument(DocId, Parent); };
    // The firm is gathered anew on each call, so a change of its name or town shows in the next
    // document.
    services.Firm = [] {
        TDocFirm firm;
        firm.Name = DataMod().FirmName();
        firm.Town = DataMod().FirmTown();
        Operator().GetFirmaInfo(firm.Info);
        return firm;
    };
    services.ChooseNKPD = [](int Year, qint32 &Code, QString &Name, qint32 &SubNumber, QWidget *Parent) {
        return Tform_Dlj::ChooseNKPD(Year, Code, Name, SubNumber, Parent);
    };
    services.ChooseContractUv62 = [](DataSet &Rows, QWidget *Parent) {
        // Combining the flags gives a plain integer, here 2 + 4 + 32 = 38, hence the explicit
        // conversion. With 8 and 16 clear, Uv62ListFilter limits such a list to types 0 and 1.
        return TChooseUved62Form::ChooseUv62(Rows, Uv62ListFlags(uvNoLink | uvContractsOnly | uvHideFilter), Parent);
    };
    services.EditTrDog = [](const QString &EGN, int UvedID, QWidget *Parent) {
        return TEnterTrDogForm::EditTrDog(EGN, UvedID, Parent);
    };
    services.MakeDopSpor = [](const QString &EGN, const QString &Name, QWidget *Parent) {
        return TEnterDopSporForm::Execute(EGN, Name, Parent);
    };
    services.MakeZapPrekr = [](const QString &EGN, const QString &Name, QWidget *Parent) {
        return TEnterZapPrekrForm::Execute(EGN, Name, Parent);
    };
    return services;
}
