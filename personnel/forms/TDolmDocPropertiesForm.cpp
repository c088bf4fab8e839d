/*
 * Edits one dolmDocs3 row in a modal dialog. The constructor binds each control to a field and
 * opens the row; from then on m_binder carries values between the controls and m_row. Saving
 * closes the dialog only if the row could be posted, and done drops pending edits on any other way
 * out, so the result of Execute tells whether the row was saved.
 */
#include "TDolmDocPropertiesForm.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "DialogButtons.h"
#include "HrDocuments.h"
#include "QdControls.h"
#include "TDataMod.h"
#include "TKeyFilterInstaller.h"
#include "TQdDateEdit.h"

TDolmDocPropertiesForm::TDolmDocPropertiesForm(const FolderDb &Db, int DocId, QWidget *Parent)
    : QDialog(Parent)
    , m_row(Db)
    , m_binder(m_row, this)
{
    setWindowTitle(QStringLiteral("Свойства на документа"));
    auto *layout = new QVBoxLayout(this);
    auto *form = new QFormLayout;
    edt_Title = NewNamedControl<QLineEdit>(this, "edt_Title");
    edt_Filename = NewNamedControl<QLineEdit>(this, "edt_Filename");
    edt_Filename->setReadOnly(true);
    edt_DocDate = NewNamedControl<TQdDateEdit>(this, "edt_DocDate");
    edt_DocNomer = NewNamedControl<QLineEdit>(this, "edt_DocNomer");
    edt_EGN = NewNamedControl<QLineEdit>(this, "edt_EGN");
    edt_SlujIme = NewNamedControl<QLineEdit>(this, "edt_SlujIme");
    cmb_DocType = NewNamedControl<QComboBox>(this, "cmb_DocType");
    // The box shows one text and keeps another as the item's data. A type with no stored text gets
    // a null QVariant, which stays distinct from an empty string.
    for (const TDocTypeText &type : DocTypeTexts())
        cmb_DocType->addItem(type.Shown, type.Stored.isEmpty() ? QVariant() : QVariant(type.Stored));
    form->addRow(QStringLiteral("Заглавие:"), edt_Title);
    form->addRow(QStringLiteral("Име на файла:"), edt_Filename);
    form->addRow(QStringLiteral("Дата на документа:"), edt_DocDate);
    form->addRow(QStringLiteral("Номер на документа:"), edt_DocNomer);
    form->addRow(QStringLiteral("ЕГН на служителя:"), edt_EGN);
    form->addRow(QStringLiteral("Име на служителя:"), edt_SlujIme);
    form->addRow(QStringLiteral("Вид номерация:"), cmb_DocType);
    layout->addLayout(form);
    DialogButtonsOptions buttons;
    buttons.okCaption = QStringLiteral("Запис");
    // The button must not accept by itself: its handler below posts first, and when post fails the
    // dialog stays open with the entries.
    buttons.okAccepts = false;
    const DialogButtons row = NewDialogButtons(this, buttons);
    layout->addLayout(row.row);
    connect(row.ok, &QPushButton::clicked, this, [this] {
        if (m_binder.post())
            accept();
    });
    setMinimumWidth(460);

    m_binder.bindText(edt_Title, QStringLiteral("Title"));
    m_binder.bindText(edt_Filename, QStringLiteral("Filename"));
    m_binder.bindDate(edt_DocDate, QStringLiteral("DocDate"));
    m_binder.bindNumber(edt_DocNomer, QStringLiteral("DocNomer"), 0);
    m_binder.bindText(edt_EGN, QStringLiteral("EGN"));
    m_binder.bindText(edt_SlujIme, QStringLiteral("SlujIme"));
    m_binder.bindCode(cmb_DocType, QStringLiteral("DocType"));
    // Limits typing to ten digits.
    new TKeyFilterInstaller(edt_EGN, 10, DigitKeyFilter);
    // The ID is passed as a parameter and selects the single document being edited; the query is
    // live because its row is written back.
    m_row.setLiveQuery(QStringLiteral("dolmDocs3"), QStringLiteral("ID = ?"), {DocId});
    m_row.open();
}

bool TDolmDocPropertiesForm::Execute(int DocId, QWidget *Parent)
{
    return Execute(DataMod().Db(), DocId, Parent);
}

bool TDolmDocPropertiesForm::Execute(const FolderDb &Db, int DocId, QWidget *Parent)
{
    TDolmDocPropertiesForm form(Db, DocId, Parent);
    return form.exec() == Accepted;
}

void TDolmDocPropertiesForm::done(int Result)
{
    // Rejecting, Esc and the close button come here with a result other than Accepted. After a
    // successful save the result is Accepted, so nothing is cancelled; an untouched row is still
    // in Browse and needs no cancel either.
    if (Result != Accepted && m_row.active() && m_row.state() != TDataSetState::Browse)
        m_binder.cancel();
    QDialog::done(Result);
}
