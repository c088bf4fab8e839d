#include "TMainForm.h"

#include "TMainFormCompanions.h"
#include "TVedomSheet.h"

void TMainForm::N80Click()
{
    // The update ends the program without the closing question: a pending edit is
    // settled first.
    if (qryVedom.active()
        && (qryVedom.state() == TDataSetState::Edit || qryVedom.state() == TDataSetState::Insert)
        && !m_sheet->SettlePending(QStringLiteral("Желаете ли да запаметите последните промени?"), true, true))
        return;
    m_companions->InteractiveUpdate();
}

void TMainForm::N81Click()
{
    m_companions->Upload();
}

void TMainForm::N_FRCClick()
{
    m_companions->ClaimsProgram();
}

void TMainForm::N108Click()
{
    m_companions->OpenChangesPage();
}

void TMainForm::UpdateStatusChanged(TUpdateCheckState state)
{
    m_companions->UpdateStatusChanged(state);
}
