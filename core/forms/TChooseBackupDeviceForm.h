#pragma once

#include <functional>

#include <QDialog>
#include <QString>

class QLineEdit;
class QPushButton;

// "Устройство за архивиране": the backup destination ([Backup] Destination) and the
// declaration folder ([Dekl] Dir) of "dolm.ini" in the current directory, each in an
// editable box with a "..." button that picks a folder. A missing key shows "a:\";
// "Добре" writes a key back only when it existed or its text was changed, so the
// shown default never lands in a missing key. A changed text must name an existing
// folder: otherwise "Добре" shows why, writes nothing and leaves the dialog open.
class TChooseBackupDeviceForm : public QDialog
{
    Q_OBJECT
public:
    // Picks a folder, starting at the given text; empty when cancelled.
    using TFolderPicker = std::function<QString(QWidget *parent, const QString &start)>;

    explicit TChooseBackupDeviceForm(QWidget *parent = nullptr);
    ~TChooseBackupDeviceForm() override;

    // Replaces the folder picker (a QFileDialog unless set).
    void SetFolderPicker(TFolderPicker picker) { m_picker = std::move(picker); }

    // Shows the window modally; true after "Добре".
    static bool Execute(QWidget *parent);

    // The picker of the program: a folder dialog that can create folders.
    static QString PickFolder(QWidget *parent, const QString &start);

    QLineEdit *BackupEdit() const { return edt_Backup; }
    QLineEdit *DeklEdit() const { return edt_Dekl; }
    QPushButton *BackupBrowseButton() const { return btn_Backup; }
    QPushButton *DeklBrowseButton() const { return btn_Dekl; }
    QPushButton *OkButton() const { return btn_OK; }
    QPushButton *CancelButton() const { return btn_Cancel; }

    // "Добре": checks the changed values, writes the values back, then closes with OK.
    void accept() override;

private:
    void browse(QLineEdit *edit);

    QLineEdit *edt_Backup = nullptr;
    QLineEdit *edt_Dekl = nullptr;
    QPushButton *btn_Backup = nullptr;
    QPushButton *btn_Dekl = nullptr;
    QPushButton *btn_OK = nullptr;
    QPushButton *btn_Cancel = nullptr;
    QString m_backupRead;
    QString m_deklRead;
    bool m_backupExisted = false;
    bool m_deklExisted = false;
    TFolderPicker m_picker;
};
