#pragma once

#include "TObezVid.h"

// A benefit whose daily base is evaluated from a chosen number of past months on
// every computation, with no cap and no minimum. No payroll columns of its own.
class TPastEvaluatedObezVid final : public TObezVid
{
public:
    TPastEvaluatedObezVid(const FolderDb &Db, const DataSet &Row) : TObezVid(Db, Row) {}

    int GetInternalVid() const override;
    const TObezVidArgs &GetArgDefs() const override;
    void Compute(IObez &Obez, TAutoGenInfo &Info, IDolmOperator &Engine) const override;
};
