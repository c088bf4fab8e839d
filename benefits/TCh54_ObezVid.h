#pragma once

#include "TObezVid.h"

// The benefit of art. 54 (the unused additional paid leave for raising a small
// child): half the statutory small-child benefit of the year, mirrored into the
// payroll row's column Obez_ch54. No arguments.
class TCh54_ObezVid final : public TObezVid
{
public:
    TCh54_ObezVid(const FolderDb &Db, const DataSet &Row) : TObezVid(Db, Row) {}

    int GetInternalVid() const override;
    void Compute(IObez &Obez, TAutoGenInfo &Info, IDolmOperator &Engine) const override;
    QString GetFieldSuma() const override;
};
