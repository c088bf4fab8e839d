/*
 * Holds the steps that document dialogs share, from reading a date to opening the finished
 * document. A true from RefuseDocInput means the dialog must stop, while a true from
 * ShowNewDocument means it may go on.
 */
#include "DocFormChecks.h"

#include <QWidget>

#include "DocFormServices.h"
#include "DocValueList.h"
#include "EQdException.h"
#include "QdMessages.h"
#include "TQdDateEdit.h"

QDate DocDateOf(const TQdDateEdit *Edit)
{
    return Edit->isEmpty() ? QDate() : Edit->date();
}

DialogButtons NewCreateButtons(QDialog *Form, bool AsDefault)
{
    DialogButtonsOptions options;
    options.okCaption = QStringLiteral("Създаване");
    options.okName = "btn_Create";
    // A press does not close the dialog, so a refused input can still be corrected.
    options.okAccepts = false;
    options.okDefault = AsDefault;
    return NewDialogButtons(Form, options);
}

bool RefuseDocInput(QWidget *Form, const std::optional<TDocCheck> &Refused)
{
    if (!Refused)
        return false;
    ShowWarning(Refused->Message);
    // Focus moves only after the warning is shown. A control that is not named or not found
    // changes nothing else: the input still counts as refused.
    if (!Refused->Focus.isEmpty())
        if (QWidget *control = Form->findChild<QWidget *>(Refused->Focus))
            control->setFocus();
    return true;
}

bool ShowNewDocument(QWidget *Form, const TDocFormServices &Services, const std::function<TDocValueList()> &Values,
                     const QString &TemplateName, const TDolmDocAddInfo &Info)
{
    try {
        int docId = 0;
        // Values() runs inside the try, so when it throws the editor is never called.
        Services.ShowDocument(Values(), TemplateName, true, Info, docId, Form);
    } catch (const EQdException &e) {
        ShowError(e.message());
        return false;
    }
    return true;
}
