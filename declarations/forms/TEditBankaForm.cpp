/*
 * Edits one bank row through four boxes that share a single field binder. The constructor binds
 * each box to its field and then loads them all. Confirming commits the boxes to the row, checks
 * name, branch and BIC, and either closes the dialog or keeps it open.
 */
#include "TEditBankaForm.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "DataSet.h"
#include "PlatBankRules.h"
#include "PlatDialogParts.h"
#include "QdMessages.h"
#include "UpperCaseValidator.h"

TEditBankaForm::TEditBankaForm(DataSet &Bank, QWidget *parent) : QDialog(parent), m_binder(Bank)
{
    setWindowTitle(QStringLiteral("Банка"));
    auto *form = new QFormLayout;
    edt_Ime = AddBoundLine(this, form, m_binder, "edt_Ime", "Наименование:", "Ime", 260);
    edt_Klon = AddBoundLine(this, form, m_binder, "edt_Klon", "Клон:", "Klon");
    edt_Adres = AddBoundLine(this, form, m_binder, "edt_Adres", "Адрес:", "Adres");
    edt_BIC = AddBoundLine(this, form, m_binder, "edt_BIC", "BIC:", "BIC");
    edt_BIC->setValidator(new UpperCaseValidator(edt_BIC));
    QDialogButtonBox *buttons = AddOkCancel(this, [this] { okClicked(); }, btn_OK);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);
    // The load must follow the binding calls, because it fills the boxes registered with the
    // binder.
    m_binder.load();
}

TEditBankaForm::~TEditBankaForm() = default;

void TEditBankaForm::okClicked()
{
    m_binder.commit();
    const TBankaRefusal refusal = CheckBanka(edt_Ime->text(), edt_Klon->text(), edt_BIC->text());
    if (refusal.Field == TBankaField::None) {
        accept();
        return;
    }
    ShowWarning(refusal.Message);
    // Indexed by the numeric value of the refused field, so the order here must follow
    // TBankaField: value 2, for instance, puts the focus on edt_Klon. A new refusable field needs
    // its own slot.
    QLineEdit *const boxes[] = {nullptr, edt_Ime, edt_Klon, edt_BIC};
    boxes[static_cast<int>(refusal.Field)]->setFocus();
}
