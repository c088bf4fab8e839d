#pragma once

#include "TObezVid.h"

// The occupational disease: computed as the labour accident. No payroll columns of
// its own.
class TProfBolObezVid final : public TObezVid
{
public:
    TProfBolObezVid(const FolderDb &Db, const DataSet &Row) : TObezVid(Db, Row) {}

    int GetInternalVid() const override;
    const TObezVidArgs &GetArgDefs() const override;
    TObezOptionsWindow GetOptionsFormClass() const override;
    QString GetOptionsCaption() const override;
    void Compute(IObez &Obez, TAutoGenInfo &Info, IDolmOperator &Engine) const override;
};
