#pragma once

#include "TObezVid.h"

// The labour accident: the daily base from the person's past months without the
// comparison with the net; only the employer's days are paid here. No payroll
// columns of its own. The occupational disease (TProfBolObezVid) is computed the
// same way.
class TTrZloObezVid : public TObezVid
{
public:
    TTrZloObezVid(const FolderDb &Db, const DataSet &Row) : TObezVid(Db, Row) {}

    int GetInternalVid() const override;
    const TObezVidArgs &GetArgDefs() const override;
    TObezOptionsWindow GetOptionsFormClass() const override;
    QString GetOptionsCaption() const override;
    void Compute(IObez &Obez, TAutoGenInfo &Info, IDolmOperator &Engine) const override;
};
