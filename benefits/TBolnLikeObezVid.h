#pragma once

#include "TObezVid.h"

// A benefit of the sick-leave group: computed like the sick leave, the record's days
// split into the employer's and the fund's against the days the employer pays per
// case and per year. No payroll columns of its own.
class TBolnLikeObezVid final : public TObezVid
{
public:
    TBolnLikeObezVid(const FolderDb &Db, const DataSet &Row) : TObezVid(Db, Row) {}

    int GetInternalVid() const override;
    const TObezVidArgs &GetArgDefs() const override;
    TObezOptionsWindow GetOptionsFormClass() const override;
    QString GetOptionsCaption() const override;
    void Compute(IObez &Obez, TAutoGenInfo &Info, IDolmOperator &Engine) const override;
};
