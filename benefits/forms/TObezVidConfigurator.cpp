/*
 * Runs the creation, editing and deletion of benefit and deduction kinds: it opens the dialogs,
 * translates between their controls and a kind's row, and leaves the storage to TObezVidRows. The
 * Udrujka flag picks the deduction dialog or the benefit dialog. Before a change or deletion it
 * asks whether the kind is in use; a used kind can be viewed but not saved or deleted. After a
 * kind is created, its defaults are offered for editing if it has any.
 */
#include "TObezVidConfigurator.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "EQdException.h"
#include "InternalObezTable.h"
#include "QdMessages.h"
#include "TDataMod.h"
#include "TEditObezVidsForm.h"
#include "TNewObezVidForm.h"
#include "TNewUdruzkaVidForm.h"
#include "TObezDefaultsForm.h"
#include "TObezVid.h"
#include "TObezVidRows.h"

namespace {

unsigned char benefitFlags(const TNewObezVidForm &Form)
{
    unsigned char flags = 0;
    if (Form.cb_ObSocOs->isChecked())
        flags |= TObezVid::FlagSocOs;
    if (Form.cb_ObZOV->isChecked())
        flags |= TObezVid::FlagZOV;
    if (Form.cb_ObDZPO->isChecked())
        flags |= TObezVid::FlagDZPO;
    if (Form.cb_ObDOD->isChecked())
        flags |= TObezVid::FlagDOD;
    return flags;
}

// The stored model is masked first, since it may carry bits outside the table index, and then
// range-checked before the table is read. A value out of range counts as having no fields of its
// own.
bool ownsVedomFields(int InternalVid)
{
    const int model = InternalVid & ObezInternal::Mask;
    return model >= 0 && model < ObezInternal::Count && InternalObezTable()[model].HasVedomFields != 0;
}

} // namespace

void TObezVidConfigurator::ShowVidList(bool Udrujka)
{
    TEditObezVidsForm form;
    form.SetUdrujka(Udrujka);
    form.exec();
}

// Returns the new id, or 0 when the user cancels. A creation that yields 0 is raised as an
// exception, so a caller can take 0 to mean cancelled.
int TObezVidConfigurator::NewVid(bool Udrujka)
{
    int id = 0;
    if (Udrujka) {
        TNewUdruzkaVidForm form;
        if (form.exec() != QDialog::Accepted)
            return 0;
        const bool personal = form.rb_Li4Udruj->isChecked();
        // A personal deduction always gets FlagDOD, although rb_DOD is then unchecked. Only the
        // "Не се облага" choice gives 0.
        const unsigned char flags = form.rb_DOD->isChecked() || personal ? TObezVid::FlagDOD : 0;
        id = CreateVid(form.edt_Name->text(), QString(), personal, TTegPar(), true, flags, form.InternalVid(),
                       QString());
        if (id == 0)
            throw EQdException(QStringLiteral("По някаква причина удръжката не може да бъде създадена"));
    } else {
        TNewObezVidForm form;
        if (form.exec() != QDialog::Accepted)
            return 0;
        id = CreateVid(form.edt_Name->text(), form.edt_TextBrDni->text(), false,
                       {form.edt_TegPar->text(), form.edt_TegParIme->text()}, false, benefitFlags(form),
                       form.InternalVid(), form.edt_TextSuma->text());
        if (id == 0)
            throw EQdException(QStringLiteral("По някаква причина обещетението не може да бъде създадено"));
    }
    // The kind is read back by its new id, because whether it has defaults is known from the kind
    // object and not from the dialog.
    if (TObezVid::GetVidObj(DataMod().Db(), id)->HasDefaults())
        EditDefaults(id, Udrujka);
    return id;
}

int TObezVidConfigurator::CreateVid(const QString &Name, const QString &TextBrDni, bool Personal,
                                    const TTegPar &TegPar, bool Udrujka, unsigned char Flags, int InternalVid,
                                    const QString &TextSuma)
{
    return TObezVidRows::CreateVid(DataMod().Db(), Name, TextBrDni, Personal, TegPar, Udrujka, Flags, InternalVid,
                                   TextSuma);
}

void TObezVidConfigurator::EditVid(int ID, bool Udrujka)
{
    // Asked once and used twice: the user is warned, and the dialog still opens for viewing with
    // its save button disabled.
    const bool used = IsVidUsed(ID);
    if (used)
        ShowWarning(Udrujka
                        ? QStringLiteral("Не можете да редактирате този вид удръжка, защото той се използва")
                        : QStringLiteral("Не можете да редактирате този вид обезщетение, защото той се използва"));
    std::optional<TObezVidRow> row = TObezVidRows::ReadVid(DataMod().Db(), ID);
    // Without a row for the id there is nothing to show, so no dialog opens.
    if (!row)
        return;
    if (Udrujka) {
        TNewUdruzkaVidForm form;
        form.edt_Name->setText(row->Ime);
        const bool dod = (row->Flags & TObezVid::FlagDOD) != 0;
        form.rb_DOD->setChecked(dod);
        // The form starts with rb_DOD checked, and Qt ignores unchecking the selected button of an
        // exclusive group. For an untaxed kind it is checking rb_NotDOD that moves the selection.
        form.rb_NotDOD->setChecked(!dod);
        // Comes after the two taxation buttons so that it wins: a personal deduction also carries
        // FlagDOD and would otherwise appear as an ordinary taxed one.
        if (row->Li4Udrujka)
            form.rb_Li4Udruj->setChecked(true);
        form.SetInternalVid(row->InternalVid);
        form.btn_Save->setEnabled(!used);
        if (form.exec() != QDialog::Accepted)
            return;
        row->Ime = form.edt_Name->text();
        // The deduction dialog has no boxes for the sheet texts, so both follow the name.
        row->TextBrDni = row->Ime;
        row->TextSuma = row->Ime;
        row->InternalVid = form.InternalVid();
        row->Li4Udrujka = form.rb_Li4Udruj->isChecked();
        // Clears just the DOD bit before setting it again, so flags this dialog does not show
        // survive. A row with FlagSocOs and FlagDOD switched to untaxed keeps FlagSocOs.
        row->Flags = static_cast<unsigned char>(row->Flags & ~TObezVid::FlagDOD);
        if (form.rb_DOD->isChecked() || row->Li4Udrujka)
            row->Flags |= TObezVid::FlagDOD;
        TObezVidRows::UpdateVid(DataMod().Db(), *row, true);
        return;
    }
    TNewObezVidForm form;
    form.edt_Name->setText(row->Ime);
    form.edt_TextBrDni->setText(row->TextBrDni);
    form.edt_TextSuma->setText(row->TextSuma);
    form.edt_TegPar->setText(row->TegPar.TegPar);
    form.edt_TegParIme->setText(row->TegPar.TegParIme);
    const bool ownColumns = ownsVedomFields(row->InternalVid);
    // A model with sheet fields of its own hides the tax boxes and the budget paragraph. The boxes
    // then do not reflect the row's flags, so they must not be read back on saving.
    if (ownColumns) {
        for (QWidget *w : {static_cast<QWidget *>(form.cb_ObSocOs), static_cast<QWidget *>(form.cb_ObZOV),
                           static_cast<QWidget *>(form.cb_ObDZPO), static_cast<QWidget *>(form.cb_ObDOD),
                           static_cast<QWidget *>(form.gb_TegPar)})
            w->hide();
    } else {
        form.cb_ObSocOs->setChecked((row->Flags & TObezVid::FlagSocOs) != 0);
        form.cb_ObZOV->setChecked((row->Flags & TObezVid::FlagZOV) != 0);
        form.cb_ObDZPO->setChecked((row->Flags & TObezVid::FlagDZPO) != 0);
        form.cb_ObDOD->setChecked((row->Flags & TObezVid::FlagDOD) != 0);
    }
    form.SetInternalVid(row->InternalVid);
    form.btn_save->setEnabled(!used);
    if (form.exec() != QDialog::Accepted)
        return;
    row->Ime = form.edt_Name->text();
    row->TextBrDni = form.edt_TextBrDni->text();
    row->TextSuma = form.edt_TextSuma->text();
    row->InternalVid = form.InternalVid();
    row->TegPar = {form.edt_TegPar->text(), form.edt_TegParIme->text()};
    // With the boxes hidden, benefitFlags would return their unloaded state and overwrite the
    // row's flags, so the flags are left as read. The last argument of UpdateVid follows the same
    // condition.
    if (!ownColumns)
        row->Flags = benefitFlags(form);
    TObezVidRows::UpdateVid(DataMod().Db(), *row, !ownColumns);
}

void TObezVidConfigurator::DeleteVid(int ID)
{
    // The check has to come before the row is deleted; a used kind is reported and kept.
    if (IsVidUsed(ID)) {
        ShowWarning(QStringLiteral("Не можете да изтриете този вид обезщетение, защото той се използва"));
        return;
    }
    TObezVidRows::DeleteVid(DataMod().Db(), ID);
}

void TObezVidConfigurator::EditDefaults(int ID, bool Udrujka)
{
    TObezDefaultsForm::Execute(ID, Udrujka);
}

bool TObezVidConfigurator::IsVidUsed(int ID)
{
    return TObezVidRows::IsVidUsed(DataMod().Db(), ID);
}
