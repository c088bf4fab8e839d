/*
 * Runs the three certificate actions in one pattern: check that there is a current record, let the
 * user act, then recompute the sheet's current row. An action returns true only after the
 * certificate was stored or deleted and the row computed; a missing record, a cancelled dialog or
 * a refused question returns false and leaves the row alone.
 */
#include "TBolnListActions.h"

#include "DataField.h"
#include "DataSet.h"
#include "IMainFormView.h"
#include "QdMessages.h"
#include "TDolmOperator.h"

TBolnListActions::TBolnListActions(DataSet &List, IMainFormView &View, TDolmOperator &Engine,
                                   BolnListDialog NewDialog, BolnListDialog EditDialog)
    : m_list(List), m_view(View), m_engine(Engine), m_newDialog(std::move(NewDialog)),
      m_editDialog(std::move(EditDialog))
{
}

// The text is a function static, so the returned reference stays valid after the call.
const QString &TBolnListActions::DeleteQuestion()
{
    static const QString text = QStringLiteral("Наистина ли желаете да истриете болничния лист?");
    return text;
}

bool TBolnListActions::hasPerson() const
{
    const DataSet &rows = m_view.VedomDataset();
    return rows.active() && !rows.isEmpty();
}

bool TBolnListActions::hasCertificate() const
{
    // The list follows the sheet's current row, so the person is checked before the list is.
    return hasPerson() && m_list.active() && !m_list.isEmpty();
}

void TBolnListActions::recalcRow()
{
    DataSet &rows = m_view.VedomDataset();
    // A row already being edited or inserted is computed in its present state, without another
    // edit call.
    if (rows.state() == TDataSetState::Browse)
        rows.edit();
    m_engine.CalcVedomRow(rows, false);
}

bool TBolnListActions::runDialog(const BolnListDialog &Dialog)
{
    DataSet &rows = m_view.VedomDataset();
    // Calling an empty std::function would throw, so an unset dialog is tested first and counts as
    // cancelled.
    if (!Dialog || !Dialog(rows.fieldByName(QStringLiteral("Ime")).asString(),
                           rows.fieldByName(QStringLiteral("EGN")).asString(), m_list))
        return false;
    recalcRow();
    return true;
}

bool TBolnListActions::NewBolnList()
{
    return hasPerson() && runDialog(m_newDialog);
}

bool TBolnListActions::EditBolnList()
{
    return hasCertificate() && runDialog(m_editDialog);
}

bool TBolnListActions::DeleteBolnList()
{
    if (!hasCertificate())
        return false;
    // Only an explicit Yes deletes; any other way of closing the question keeps the certificate.
    if (MessageDlg(DeleteQuestion(), TMsgDlgType::mtConfirmation, {mbYes, mbNo}) != mrYes)
        return false;
    m_list.deleteRecord();
    recalcRow();
    return true;
}
