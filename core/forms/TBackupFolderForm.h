#pragma once

#include <QDialog>
#include <QString>

#include "IBackupFolderPrompt.h"
#include "TChooseBackupDeviceForm.h"

class QLineEdit;
class QPushButton;

// "Папка за архивиране": asks for the folder that the backup command copies its
// archives to, when the stored destination names none on this computer. The path is
// typed or chosen with "..."; "Добре" closes only on an existing folder, otherwise
// the reason is shown and the dialog stays.
class TBackupFolderForm : public QDialog
{
    Q_OBJECT
public:
    explicit TBackupFolderForm(const QString &suggestion, QWidget *parent = nullptr);

    // Replaces the folder picker (the chooser's folder dialog unless set).
    void SetFolderPicker(TChooseBackupDeviceForm::TFolderPicker picker) { m_picker = std::move(picker); }

    // Shows the dialog modally; the chosen folder, empty after "Отказ".
    static QString Ask(QWidget *parent, const QString &suggestion);

    QString Folder() const;
    QLineEdit *FolderEdit() const { return edt_Folder; }
    QPushButton *BrowseButton() const { return btn_Browse; }
    QPushButton *OkButton() const { return btn_OK; }
    QPushButton *CancelButton() const { return btn_Cancel; }

    void accept() override;

private:
    QLineEdit *edt_Folder = nullptr;
    QPushButton *btn_Browse = nullptr;
    QPushButton *btn_OK = nullptr;
    QPushButton *btn_Cancel = nullptr;
    TChooseBackupDeviceForm::TFolderPicker m_picker;
};

// The folder prompt of the backup command in the program: the dialog above over the
// given window.
class TBackupFolderPrompt final : public IBackupFolderPrompt
{
public:
    explicit TBackupFolderPrompt(QWidget *parent) : m_parent(parent) {}
    QString AskBackupFolder(const QString &suggestion) override
    {
        return TBackupFolderForm::Ask(m_parent, suggestion);
    }

private:
    QWidget *m_parent;
};
