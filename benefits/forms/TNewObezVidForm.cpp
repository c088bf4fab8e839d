/*
 * Collects the model, name, texts, tax flags and paragraph of a new benefit kind, and accepts only
 * when the required fields are filled. The combo box and m_models run in parallel: a position in
 * one is the same position in the other, and the number found there indexes InternalObezTable. Of
 * the entries, only the model is copied into a member on saving; the rest stay in their widgets.
 */
#include "TNewObezVidForm.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "DialogButtons.h"
#include "InternalObezTable.h"
#include "QdControls.h"
#include "QdMessages.h"
#include "TKeyFilterInstaller.h"
#include "TObezVidRows.h"

TNewObezVidForm::TNewObezVidForm(QWidget *parent) : QDialog(parent), m_models(TObezVidRows::ModelList(false))
{
    setWindowTitle(QStringLiteral("Нов вид обезщетение"));
    auto *layout = new QVBoxLayout(this);
    auto *fields = new QFormLayout;
    edt_InternalVid = new QComboBox(this);
    edt_InternalVid->setObjectName(QStringLiteral("edt_InternalVid"));
    // The names are added in the order of m_models, which must not change afterwards, or the
    // combo's index would point at another model.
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
    edt_TextBrDni = new QLineEdit(QStringLiteral("Бр.дни-"), this);
    edt_TextBrDni->setObjectName(QStringLiteral("edt_TextBrDni"));
    fields->addRow(QStringLiteral("Текст за бр.дни:"), edt_TextBrDni);
    edt_TextSuma = new QLineEdit(QStringLiteral("Обезщетение за"), this);
    edt_TextSuma->setObjectName(QStringLiteral("edt_TextSuma"));
    fields->addRow(QStringLiteral("Текст за сума:"), edt_TextSuma);
    layout->addLayout(fields);

    cb_ObSocOs = new QCheckBox(QStringLiteral("Облагане със соц.осиг."), this);
    cb_ObSocOs->setObjectName(QStringLiteral("cb_ObSocOs"));
    cb_ObDZPO = new QCheckBox(QStringLiteral("Облагане с ДЗПО"), this);
    cb_ObDZPO->setObjectName(QStringLiteral("cb_ObDZPO"));
    cb_ObZOV = new QCheckBox(QStringLiteral("Облагане със здравни осиг."), this);
    cb_ObZOV->setObjectName(QStringLiteral("cb_ObZOV"));
    cb_ObDOD = new QCheckBox(QStringLiteral("Облагане с ДОД"), this);
    cb_ObDOD->setObjectName(QStringLiteral("cb_ObDOD"));
    // Three of the four flags start ticked; cb_ObDOD starts clear.
    for (QCheckBox *box : {cb_ObSocOs, cb_ObDZPO, cb_ObZOV})
        box->setChecked(true);
    for (QCheckBox *box : {cb_ObSocOs, cb_ObDZPO, cb_ObZOV, cb_ObDOD})
        layout->addWidget(box);

    gb_TegPar = new QGroupBox(QStringLiteral("Параграф за теглене на пари от ФРЦ (въвежда се при нужда)"), this);
    gb_TegPar->setObjectName(QStringLiteral("gb_TegPar"));
    auto *paragraph = new QFormLayout(gb_TegPar);
    edt_TegPar = new QLineEdit(gb_TegPar);
    edt_TegPar->setObjectName(QStringLiteral("edt_TegPar"));
    paragraph->addRow(QStringLiteral("Параграф:"), edt_TegPar);
    edt_TegParIme = new QLineEdit(gb_TegPar);
    edt_TegParIme->setObjectName(QStringLiteral("edt_TegParIme"));
    paragraph->addRow(QStringLiteral("Описание на параграфа:"), edt_TegParIme);
    layout->addWidget(gb_TegPar);

    new TKeyFilterInstaller(edt_Name, 30, &LengthKeyFilter);
    new TKeyFilterInstaller(edt_TextBrDni, 30, &LengthKeyFilter);
    new TKeyFilterInstaller(edt_TextSuma, 30, &LengthKeyFilter);
    new TKeyFilterInstaller(edt_TegPar, 6, &LengthKeyFilter);
    new TKeyFilterInstaller(edt_TegParIme, 40, &LengthKeyFilter);

    // The save button must not close the window by itself, since btn_saveClick may still refuse
    // the entry.
    const DialogButtons buttons = NewDialogButtons(
        this, {.okCaption = QStringLiteral("Запис"), .okName = "btn_save", .cancelName = "BitBtn2", .okAccepts = false});
    btn_save = buttons.ok;
    BitBtn2 = buttons.cancel;
    layout->addLayout(buttons.row);

    connect(edt_InternalVid, &QComboBox::currentIndexChanged, this, &TNewObezVidForm::modelChosen);
    connect(btn_save, &QPushButton::clicked, this, &TNewObezVidForm::btn_saveClick);
    // This comes last because it needs the filled combo box and the description label.
    SetInternalVid(0);
}

void TNewObezVidForm::SetInternalVid(int InternalVid)
{
    m_internalVid = InternalVid;
    const int index = int(m_models.indexOf(InternalVid));
    // With models {2, 5}, asking for 5 shows position 1. Asking for 7 finds nothing and shows
    // position 0, though m_internalVid still holds 7 until a save. With no models at all the
    // result is -1, meaning no selection.
    const int shown = index >= 0 ? index : (m_models.isEmpty() ? -1 : 0);
    edt_InternalVid->setCurrentIndex(shown);
    // The combo signals only a change of index. Its first item was selected as it was added, so
    // setting position 0 at construction emits nothing and the description would stay blank
    // without this direct call.
    modelChosen(shown);
}

void TNewObezVidForm::modelChosen(int Index)
{
    // A position of -1 clears the description instead of indexing the list.
    lbl_Desc->setText(Index >= 0 && Index < m_models.size() ? InternalObezTable()[m_models[Index]].Description
                                                             : QString());
}

void TNewObezVidForm::btn_saveClick()
{
    // Shows the warning and puts the focus on the field to correct. It returns nothing, which lets
    // the checks below leave the handler and refuse in one statement.
    const auto refuse = [](const QString &text, QWidget *field) {
        ShowWarning(text);
        field->setFocus();
    };
    // Text made only of spaces counts as empty. The checks stop at the first failure, so the user
    // sees one warning at a time.
    if (edt_Name->text().trimmed().isEmpty())
        return refuse(QStringLiteral("Не сте задали име на вида обезщетение"), edt_Name);
    if (edt_TextBrDni->text().trimmed().isEmpty())
        return refuse(QStringLiteral("Не сте задали текст за бр.дни"), edt_TextBrDni);
    if (edt_TextSuma->text().trimmed().isEmpty())
        return refuse(QStringLiteral("Не сте задали текст за сумата"), edt_TextSuma);
    const int index = edt_InternalVid->currentIndex();
    if (index < 0 || index >= m_models.size())
        return refuse(QStringLiteral("Не сте задали модел на обезщетението"), edt_InternalVid);
    // Browsing the models changes only the description; the choice reaches m_internalVid here, so
    // cancelling keeps the value set before.
    m_internalVid = m_models[index];
    accept();
}
