/*
 * Collects the name, model and taxation of a deduction kind in a modal dialog. The offered models
 * are loaded once into m_models and the combo box lists them in the same order, so a combo index
 * is also an index into m_models. Choosing a model refreshes its description, and saving stores
 * the chosen model before accepting. Callers read the name and the radio buttons directly from the
 * public controls.
 */
#include "TNewUdruzkaVidForm.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "DialogButtons.h"
#include "InternalObezTable.h"
#include "QdControls.h"
#include "QdMessages.h"
#include "TKeyFilterInstaller.h"
#include "TObezVidRows.h"

TNewUdruzkaVidForm::TNewUdruzkaVidForm(QWidget *parent) : QDialog(parent), m_models(TObezVidRows::ModelList(true))
{
    setWindowTitle(QStringLiteral("Нов вид удръжка"));
    auto *layout = new QVBoxLayout(this);
    auto *fields = new QFormLayout;
    edt_InternalVid = new QComboBox(this);
    edt_InternalVid->setObjectName(QStringLiteral("edt_InternalVid"));
    // The position in the combo box must stay equal to the position in m_models, because
    // modelChosen and btn_SaveClick look the model up by that index.
    for (const int model : m_models)
        edt_InternalVid->addItem(InternalObezTable()[model].Name);
    fields->addRow(QStringLiteral("Модел:"), edt_InternalVid);
    lbl_Desc = new QLabel(this);
    lbl_Desc->setObjectName(QStringLiteral("lbl_Desc"));
    lbl_Desc->setWordWrap(true);
    fields->addRow(QString(), lbl_Desc);
    edt_Name = new QLineEdit(this);
    edt_Name->setObjectName(QStringLiteral("edt_Name"));
    fields->addRow(QStringLiteral("Наименование:"), edt_Name);
    layout->addLayout(fields);
    rb_DOD = new QRadioButton(QStringLiteral("Облага се с ДОД"), this);
    rb_DOD->setObjectName(QStringLiteral("rb_DOD"));
    rb_DOD->setChecked(true);
    rb_NotDOD = new QRadioButton(QStringLiteral("Не се облага с ДОД"), this);
    rb_NotDOD->setObjectName(QStringLiteral("rb_NotDOD"));
    rb_Li4Udruj = new QRadioButton(QStringLiteral("Лична удръжка"), this);
    rb_Li4Udruj->setObjectName(QStringLiteral("rb_Li4Udruj"));
    for (QRadioButton *button : {rb_DOD, rb_NotDOD, rb_Li4Udruj})
        layout->addWidget(button);
    new TKeyFilterInstaller(edt_Name, 30, &LengthKeyFilter);

    const DialogButtons buttons = NewDialogButtons(
        this, {.okCaption = QStringLiteral("Запис"), .okName = "btn_Save", .cancelName = "BitBtn2", .okAccepts = false});
    btn_Save = buttons.ok;
    BitBtn2 = buttons.cancel;
    layout->addLayout(buttons.row);

    // Connected after the items are added: the first addItem already changes the current index
    // from -1 to 0, at a time when lbl_Desc does not exist yet.
    connect(edt_InternalVid, &QComboBox::currentIndexChanged, this, &TNewUdruzkaVidForm::modelChosen);
    connect(btn_Save, &QPushButton::clicked, this, &TNewUdruzkaVidForm::btn_SaveClick);
    SetInternalVid(0);
}

// m_internalVid keeps the given value even when the combo box falls back to its first item; only a
// successful save replaces it with the model shown. With no models at all the index is -1 and the
// description is blank.
void TNewUdruzkaVidForm::SetInternalVid(int InternalVid)
{
    m_internalVid = InternalVid;
    const int index = int(m_models.indexOf(InternalVid));
    const int shown = index >= 0 ? index : (m_models.isEmpty() ? -1 : 0);
    edt_InternalVid->setCurrentIndex(shown);
    // Called directly because setCurrentIndex emits nothing when the index stays the same. In the
    // constructor the box may already stand at 0, and the description would otherwise stay blank.
    modelChosen(shown);
}

void TNewUdruzkaVidForm::modelChosen(int Index)
{
    lbl_Desc->setText(Index >= 0 && Index < m_models.size() ? InternalObezTable()[m_models[Index]].Description
                                                             : QString());
}

void TNewUdruzkaVidForm::btn_SaveClick()
{
    // A name made only of spaces counts as missing, but the text itself is not trimmed for the
    // caller.
    if (edt_Name->text().trimmed().isEmpty()) {
        ShowWarning(QStringLiteral("Не сте задали име на вида удръжка"));
        edt_Name->setFocus();
        return;
    }
    const int index = edt_InternalVid->currentIndex();
    if (index < 0 || index >= m_models.size()) {
        ShowWarning(QStringLiteral("Не сте задали модел на удръжката"));
        edt_InternalVid->setFocus();
        return;
    }
    m_internalVid = m_models[index];
    accept();
}
