#pragma once

#include "TObezVid.h"

// Sick leave (temporary incapacity): the daily base from the person's past months,
// the days paid by the fund and by the employer, mirrored into the payroll row's
// sick-leave columns.
class TBolnObezVid final : public TObezVid
{
public:
    TBolnObezVid(const FolderDb &Db, const DataSet &Row) : TObezVid(Db, Row) {}

    int GetInternalVid() const override;
    const TObezVidArgs &GetArgDefs() const override;
    TObezOptionsWindow GetOptionsFormClass() const override;
    QString GetOptionsCaption() const override;
    void Compute(IObez &Obez, TAutoGenInfo &Info, IDolmOperator &Engine) const override;
    QString GetFieldBrDni() const override;
    QString GetFieldBrDniRL() const override;
    QString GetFieldSuma() const override;
    QString GetFieldSumaRL() const override;
};
