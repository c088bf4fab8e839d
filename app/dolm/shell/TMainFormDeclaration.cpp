// The main window's part in the declarations: the checks before a declaration over
// the shown sheet and the re-assignment of the current person.
#include "TMainForm.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

#include "IPreCheckView.h"
#include "TDeclarationPreCheck.h"
#include "TDolmOperator.h"
#include "TInfoBar.h"
#include "TInfoPageExtVedom.h"
#include "TQdDateEdit.h"
#include "TReassignment.h"
#include "TSideBar.h"
#include "TVedomGrid.h"
#include "TVedomSheet.h"

namespace {

const QString s_btnDisketa = QStringLiteral("btn_Disketa");

// The window as the checks see it: the page "ExtVedom" with its edits and the grid.
class TMainFormPreCheckView final : public IPreCheckView
{
public:
    explicit TMainFormPreCheckView(TMainForm &form) : m_form(form) {}

    void SetSuppressInfoRefresh(bool Suppress) override { m_form.SetSuppressInfoRefresh(Suppress); }

    void ShowExtVedomPage() override
    {
        if (!m_form.SideBar()->IsDown(s_btnDisketa))
            m_form.N72Click();
        else
            m_form.InfoBar()->ShowPage(ipExtVedom);
        // The walk is over: the page shows the row the cursor stopped on.
        m_form.RefreshInfoPane();
    }

    void FocusExtVedomControl(const QString &FieldName) override
    {
        if (QWidget *control = controlOf(FieldName))
            control->setFocus(Qt::OtherFocusReason);
    }

    void FocusGridColumn(const QString &FieldName) override
    {
        TVedomGrid *grid = m_form.Grid();
        grid->FocusField(FieldName);
        grid->setFocus(Qt::OtherFocusReason);
    }

private:
    QWidget *controlOf(const QString &field) const
    {
        const TInfoPageExtVedom *page = m_form.ExtVedomPage();
        const std::pair<const char *, QWidget *> controls[] = {
            {"Familia", page->edt_Familia},        {"Iniciali", page->edt_Iniciali},
            {"PostCode", page->edt_PostCode},      {"LN4_DataRazdane", page->dtp_DataRazdane},
            {"LN4_Pol", page->cb_Pol},             {"Oblast", page->edt_Oblast},
            {"Naseleno", page->edt_Naseleno},      {"Adres", page->edt_Adres},
        };
        for (const auto &[name, control] : controls) {
            if (field.compare(QLatin1String(name), Qt::CaseInsensitive) == 0)
                return control;
        }
        return nullptr;
    }

    TMainForm &m_form;
};

} // namespace

bool TMainForm::CheckBeforeDeclaration()
{
    if (!qryVedom.active() || !MonthDate().isValid())
        return false;
    TMainFormPreCheckView view(*this);
    TDeclarationPreCheck preCheck(Engine(), view, m_createPrisForm);
    return preCheck.CheckBeforeDeclaration(qryVedom, MonthDate());
}

bool TMainForm::Reassign()
{
    if (!m_newUved62DopSpor || !qryVedom.active() || !MonthDate().isValid())
        return false;
    if (IsEditLocked())
        return false;
    // What the window shows follows the rows as they are afterwards, also when a
    // refused post rolled the re-assignment back.
    const auto showRows = [this] {
        RefreshInfoPane();
        RefreshObezList();
    };
    bool ended = false;
    try {
        TReassignment reassignment(*m_sheet, Engine(), m_newUved62DopSpor);
        ended = reassignment.Execute(MonthDate());
    } catch (...) {
        showRows();
        throw;
    }
    showRows();
    return ended;
}
