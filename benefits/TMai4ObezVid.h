#pragma once

#include "TObezVid.h"

// Pregnancy and childbirth: the working days of the leave in the month, from its
// start or as a continuation up to its end, the daily base from the person's past
// months with the minimum wage per working day as its floor; mirrored into the
// payroll row's maternity columns. A new record needs the start of the leave.
class TMai4ObezVid final : public TObezVid
{
public:
    TMai4ObezVid(const FolderDb &Db, const DataSet &Row) : TObezVid(Db, Row) {}

    int GetInternalVid() const override;
    const TObezVidArgs &GetArgDefs() const override;
    TObezOptionsWindow GetOptionsFormClass() const override;
    QString GetOptionsCaption() const override;
    void Compute(IObez &Obez, TAutoGenInfo &Info, IDolmOperator &Engine) const override;
    bool CanUseLastMonth() const override;
    QString GetFieldBrDni() const override;
    QString GetFieldBrDniRL() const override;
    QString GetFieldSuma() const override;
    QString GetFieldSumaRL() const override;
    // The leave ends after the last day of the record's month.
    bool ContinuesNextMonth(const IObez &Obez) const override;
    // Refuses a record without the start of the leave.
    void CheckNewRecord(const IObez &Obez) const override;
};
