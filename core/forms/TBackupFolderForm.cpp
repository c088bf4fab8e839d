/*
 * Asks the user for a folder in a modal dialog and returns the path as text. Ask() runs the form
 * and reads Folder() only after acceptance; accept() stands between the two and lets the dialog
 * close only when TBackup finds no problem with the folder. The path lives in the line edit alone,
 * whether suggested, typed or picked by browsing.
 */
#include "TBackupFolderForm.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "DialogButtons.h"
#include "QdMessages.h"
#include "TBackup.h"

TBackupFolderForm::TBackupFolderForm(const QString &suggestion, QWidget *parent)
    : QDialog(parent), m_picker(&TChooseBackupDeviceForm::PickFolder)
{
    setObjectName(QStringLiteral("BackupFolderForm"));
    setWindowTitle(QStringLiteral("Папка за архивиране"));

    auto *note = new QLabel(QStringLiteral("Устройството за архивиране не е папка на този компютър.\n"
                                           "Изберете папката, в която да се записват копията на архива:"),
                            this);
    edt_Folder = new QLineEdit(suggestion, this);
    edt_Folder->setObjectName(QStringLiteral("edt_Folder"));
    edt_Folder->setMinimumWidth(fontMetrics().horizontalAdvance(QLatin1Char('x')) * 50);
    btn_Browse = new QPushButton(QStringLiteral("..."), this);
    // Without this, Enter could press the browse button, since push buttons in a QDialog are
    // auto-default.
    btn_Browse->setAutoDefault(false);
    btn_Browse->setFixedWidth(btn_Browse->fontMetrics().horizontalAdvance(QStringLiteral("...")) + 16);
    // An empty answer from the picker, or no picker at all, leaves the text already entered
    // untouched.
    connect(btn_Browse, &QPushButton::clicked, this, [this] {
        const QString chosen = m_picker ? m_picker(this, edt_Folder->text()) : QString();
        if (!chosen.isEmpty())
            edt_Folder->setText(chosen);
    });

    auto *row = new QHBoxLayout;
    row->addWidget(edt_Folder, 1);
    row->addWidget(btn_Browse);

    const DialogButtons buttons = NewDialogButtons(this);
    btn_OK = buttons.ok;
    btn_Cancel = buttons.cancel;

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(note);
    layout->addLayout(row);
    layout->addSpacing(8);
    layout->addLayout(buttons.row);
}

QString TBackupFolderForm::Ask(QWidget *parent, const QString &suggestion)
{
    TBackupFolderForm form(suggestion, parent);
    return form.exec() == QDialog::Accepted ? form.Folder() : QString();
}

QString TBackupFolderForm::Folder() const
{
    return edt_Folder->text().trimmed();
}

void TBackupFolderForm::accept()
{
    const QString problem = TBackup::FolderProblem(edt_Folder->text());
    // Returning without calling QDialog::accept() keeps the dialog open with the text intact, so
    // the user can correct it.
    if (!problem.isEmpty()) {
        ShowWarning(problem);
        edt_Folder->setFocus();
        return;
    }
    QDialog::accept();
}
