#include "TEditBankaForm.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "DataSet.h"
#include "PlatBankRules.h"
#include "QdMessages.h"
#include "SlotGuard.h"
#include "UpperCaseValidator.h"

TEditBankaForm::TEditBankaForm(DataSet &Bank, QWidget *parent) : QDialog(parent), m_binder(Bank)
{
    setWindowTitle(QStringLiteral("Банка"));
    auto *form = new QFormLayout;
    auto line = [this, form](const char *name, const char *label, const char *field) {
        auto *edit = new QLineEdit(this);
        edit->setObjectName(QString::fromLatin1(name));
        edit->setMinimumWidth(260);
        form->addRow(QString::fromUtf8(label), edit);
        m_binder.bindText(edit, QString::fromLatin1(field));
        return edit;
    };
    edt_Ime = line("edt_Ime", "Наименование:", "Ime");
    edt_Klon = line("edt_Klon", "Клон:", "Klon");
    edt_Adres = line("edt_Adres", "Адрес:", "Adres");
    edt_BIC = line("edt_BIC", "BIC:", "BIC");
    edt_BIC->setValidator(new UpperCaseValidator(edt_BIC));
    auto *buttons = new QDialogButtonBox(this);
    btn_OK = buttons->addButton(QStringLiteral("Добре"), QDialogButtonBox::AcceptRole);
    btn_OK->setObjectName(QStringLiteral("btn_OK"));
    buttons->addButton(QStringLiteral("Отказ"), QDialogButtonBox::RejectRole)->setObjectName(QStringLiteral("btn_Cancel"));
    connect(btn_OK, &QPushButton::clicked, this, [this] { RunGuarded([this] { okClicked(); }); });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);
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
    QLineEdit *const boxes[] = {nullptr, edt_Ime, edt_Klon, edt_BIC};
    boxes[static_cast<int>(refusal.Field)]->setFocus();
}
