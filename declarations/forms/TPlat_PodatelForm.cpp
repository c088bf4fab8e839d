/*
 * Lets the clerk edit the firm's own bank row together with a date and place of submission. The
 * constructor opens the flagged row or starts a new one, and the row stays in an edit state while
 * the dialog is open. OK then works in a fixed order: boxes to fields, check, results for the
 * caller, "x" marks, post. Closing without OK goes through reject, which cancels the row.
 */
#include "TPlat_PodatelForm.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "PlatBankRules.h"
#include "PlatDialogParts.h"
#include "QdMessages.h"
#include "UpperCaseValidator.h"

TPlat_PodatelForm::TPlat_PodatelForm(const FolderDb &Db, const QDate &Today, QWidget *parent)
    : QDialog(parent), m_bank(Db), m_binder(m_bank), m_today(Today)
{
    setWindowTitle(QStringLiteral("Наредител"));
    m_bank.setLiveQuery(QStringLiteral("dolmBanki"), QStringLiteral("Nareditel = 1"), {}, QStringLiteral("ID"));
    m_bank.open();
    if (m_bank.isEmpty()) {
        m_bank.append();
        // Without the flag the query above would not find the new row next time.
        m_bank.fieldByName(QStringLiteral("Nareditel")).setAsBoolean(true);
    } else {
        m_bank.edit();
        ShowPayerWithoutX(m_bank);
    }

    auto *form = new QFormLayout;
    edt_Ime = AddBoundLine(this, form, m_binder, "edt_Ime", "Име на банката:", "Ime");
    edt_Klon = AddBoundLine(this, form, m_binder, "edt_Klon", "Клон на банката:", "Klon");
    edt_Adres = AddBoundLine(this, form, m_binder, "edt_Adres", "Адрес на банката:", "Adres");
    // No field name is given, so this box is not tied to the row; its text is set and read by
    // hand.
    edt_Date = AddBoundLine(this, form, m_binder, "edt_Date", "Дата на подаване:", nullptr);
    edt_Date->setText(m_today.toString(QStringLiteral("dd.MM.yyyy")));
    edt_Place = AddBoundLine(this, form, m_binder, "edt_Place", "Място на подаване:", "rez1");
    edt_BIC = AddBoundLine(this, form, m_binder, "edt_BIC", "BIC на банката на наредителя:", "BIC");
    edt_BIC->setValidator(new UpperCaseValidator(edt_BIC));
    edt_IBAN = AddBoundLine(this, form, m_binder, "edt_IBAN", "IBAN сметка на наредителя:", "IBAN");
    edt_IBAN->setValidator(new UpperCaseValidator(edt_IBAN));
    chk_Otdeli = new QCheckBox(QStringLiteral("Платежни по отдели"), this);
    chk_Otdeli->setObjectName(QStringLiteral("chk_Otdeli"));
    form->addRow(QString(), chk_Otdeli);

    QDialogButtonBox *buttons = AddOkCancel(this, [this] { okClicked(); }, btn_OK);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);
    m_binder.load();
}

TPlat_PodatelForm::~TPlat_PodatelForm() = default;

bool TPlat_PodatelForm::PerDepartment() const
{
    return chk_Otdeli->isChecked();
}

void TPlat_PodatelForm::okClicked()
{
    m_binder.commit();
    auto text = [this](const char *field) { return m_bank.fieldByName(QString::fromLatin1(field)).asString(); };
    const TPodatelInput input{text("Ime"), text("Klon"), text("Adres"), edt_Date->text(),
                              text("rez1"), text("BIC"),  text("IBAN")};
    const TPodatelRefusal refusal = CheckPodatel(input);
    if (refusal.Field != TPodatelField::None) {
        ShowWarning(refusal.Message);
        // Indexed by the numeric value of TPodatelField, so the order must follow that
        // enumeration. Slot 0 stands for None, which the test above rules out.
        QLineEdit *const boxes[] = {nullptr, edt_Klon, edt_Adres, edt_BIC, edt_IBAN, edt_Date, edt_Place};
        if (refusal.Field == TPodatelField::Date)
            edt_Date->setText(m_today.toString(QStringLiteral("dd.MM.yyyy")));
        boxes[static_cast<int>(refusal.Field)]->setFocus();
        return;
    }
    ParseSubmissionDate(edt_Date->text(), m_date);
    // Taken from the input read before StorePayerX, so the caller gets the place as entered and
    // not an "x" put in for an empty one.
    m_place = input.Place;
    StorePayerX(m_bank);
    m_bank.post();
    accept();
}

void TPlat_PodatelForm::reject()
{
    // Also reached by Escape and the window's close button. Cancelling drops a newly appended row,
    // or the removal of the "x" marks from an existing one.
    if (m_bank.state() != TDataSetState::Browse)
        m_bank.cancel();
    QDialog::reject();
}
