/*
 * Edits two folder settings kept in the program's INI file. The constructor reads both and
 * remembers, for each, the text it read and whether the key existed; browse may replace a box's
 * text with a picked folder. On OK, accept compares the boxes with the remembered texts to decide
 * what to check and what to write. Cancelling writes nothing.
 */
#include "TChooseBackupDeviceForm.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "DialogButtons.h"
#include "QdMessages.h"
#include "TBackup.h"
#include "TDataMod.h"
#include "TIniFile.h"

namespace {

const QString kBackupSection = QStringLiteral("Backup");
const QString kBackupKey = QStringLiteral("Destination");
const QString kDeklSection = QStringLiteral("Dekl");
const QString kDeklKey = QStringLiteral("Dir");
const QString kDefault = QStringLiteral("a:\\");

} // namespace

TChooseBackupDeviceForm::TChooseBackupDeviceForm(QWidget *parent)
    : QDialog(parent), m_picker(&TChooseBackupDeviceForm::PickFolder)
{
    setObjectName(QStringLiteral("ChooseBackupDeviceForm"));
    setWindowTitle(QStringLiteral("Устройство за архивиране"));

    // Both pointers are passed by reference, so the members are set here. The click handler copies
    // the edit pointer after it is set, so each button fills its own box.
    auto makeRow = [this](QLineEdit *&edit, QPushButton *&button, const char *name) {
        edit = new QLineEdit(this);
        edit->setObjectName(QString::fromLatin1(name));
        edit->setMinimumWidth(fontMetrics().horizontalAdvance(QLatin1Char('x')) * 40);
        button = new QPushButton(QStringLiteral("..."), this);
        // Push buttons in a dialog are auto-default; left so, Enter could open the folder picker
        // instead of pressing OK.
        button->setAutoDefault(false);
        button->setFixedWidth(button->fontMetrics().horizontalAdvance(QStringLiteral("...")) + 16);
        connect(button, &QPushButton::clicked, this, [this, edit] { browse(edit); });
    };
    makeRow(edt_Backup, btn_Backup, "edt_Backup");
    makeRow(edt_Dekl, btn_Dekl, "edt_Dekl");

    auto *grid = new QGridLayout;
    grid->addWidget(new QLabel(QStringLiteral("Устройство за архивиране:"), this), 0, 0, 1, 2);
    grid->addWidget(edt_Backup, 1, 0);
    grid->addWidget(btn_Backup, 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("Устройство за запис на декларации:"), this), 2, 0, 1, 2);
    grid->addWidget(edt_Dekl, 3, 0);
    grid->addWidget(btn_Dekl, 3, 1);

    const DialogButtons buttons = NewDialogButtons(this, {.okName = nullptr, .cancelName = nullptr});
    btn_OK = buttons.ok;
    btn_Cancel = buttons.cancel;

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addSpacing(8);
    layout->addLayout(buttons.row);

    const TIniFile ini(TDataMod::IniFileName());
    m_backupExisted = ini.ValueExists(kBackupSection, kBackupKey);
    m_deklExisted = ini.ValueExists(kDeklSection, kDeklKey);
    // For a missing key the default itself is remembered as the text read, so an untouched default
    // counts as unchanged in accept.
    m_backupRead = ini.ReadString(kBackupSection, kBackupKey, kDefault);
    m_deklRead = ini.ReadString(kDeklSection, kDeklKey, kDefault);
    edt_Backup->setText(m_backupRead);
    edt_Dekl->setText(m_deklRead);
}

TChooseBackupDeviceForm::~TChooseBackupDeviceForm() = default;

bool TChooseBackupDeviceForm::Execute(QWidget *parent)
{
    TChooseBackupDeviceForm form(parent);
    return form.exec() == QDialog::Accepted;
}

QString TChooseBackupDeviceForm::PickFolder(QWidget *parent, const QString &start)
{
    QFileDialog dialog(parent);
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly, true);
    dialog.setOption(QFileDialog::DontUseNativeDialog, true);
    dialog.setLabelText(QFileDialog::LookIn, QStringLiteral("Текуща директория:"));
    // Qt's Bulgarian texts lack this button's.
    dialog.setLabelText(QFileDialog::Accept, QStringLiteral("Избор"));
    const QFileInfo startFolder(QDir::fromNativeSeparators(start));
    // A start text that names no reachable folder is ignored, and the dialog opens where it would
    // by itself.
    if (startFolder.isDir())
        dialog.setDirectory(startFolder.absoluteFilePath());
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    return QDir::toNativeSeparators(dialog.selectedFiles().constFirst());
}

void TChooseBackupDeviceForm::browse(QLineEdit *edit)
{
    // Calling an empty std::function throws, so an unset picker is treated like a cancelled one.
    const QString chosen = m_picker ? m_picker(this, edit->text()) : QString();
    if (!chosen.isEmpty())
        edit->setText(chosen);
}

void TChooseBackupDeviceForm::accept()
{
    // A changed box must name an existing folder; nothing is written until both do.
    for (const auto &[edit, read] : {std::pair{edt_Backup, m_backupRead}, std::pair{edt_Dekl, m_deklRead}}) {
        // An unchanged text is not checked, so a stored folder on a drive that is absent now does
        // not keep the user from changing the other box.
        if (edit->text() == read)
            continue;
        const QString problem = TBackup::FolderProblem(edit->text());
        if (!problem.isEmpty()) {
            ShowWarning(problem);
            edit->setFocus();
            edit->selectAll();
            // Leaves before QDialog::accept, so the dialog stays open; the boxes are checked in
            // order and the first problem is the one shown.
            return;
        }
    }
    TIniFile ini(TDataMod::IniFileName());
    // With the key missing and the box still at "a:\", nothing is written. With the key missing
    // and the box changed to "D:\arch", the key is created. An existing key is written back even
    // when its text is the same.
    if (m_backupExisted || edt_Backup->text() != m_backupRead)
        ini.WriteString(kBackupSection, kBackupKey, edt_Backup->text());
    if (m_deklExisted || edt_Dekl->text() != m_deklRead)
        ini.WriteString(kDeklSection, kDeklKey, edt_Dekl->text());
    QDialog::accept();
}
