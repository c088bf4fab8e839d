/*
 * Lets the user choose the drive letter and folder of the export medium and stores both in the
 * settings. The letter leads: choosing one loads the folder kept for it, and the browse button may
 * then replace that folder on screen. Nothing is written until OK, which first checks that the
 * settings can hold the path.
 */
#include "TfrmNos.h"

#include <QComboBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "ClaimsDialogButtons.h"
#include "ClaimsSettings.h"
#include "Cp1251.h"
#include "QdMessages.h"

TfrmNos::TfrmNos(ClaimsSettings &settings, QWidget *parent)
    : QDialog(parent)
    , m_settings(settings)
{
    setWindowTitle(QStringLiteral("Носител"));
    auto *layout = new QVBoxLayout(this);
    auto *note = new QLabel(
        QStringLiteral("Устройството, което се използва по подразбиране за запис на данните "
                       "за ФРЦ, е A:\\ .\nМожете да изберете друго устройство и папката, "
                       "която го представя."),
        this);
    note->setWordWrap(true);
    layout->addWidget(note);
    auto *form = new QFormLayout;
    m_letter = new QComboBox(this);
    m_letter->setObjectName(QStringLiteral("letter"));
    m_letter->addItems(Letters());
    form->addRow(QStringLiteral("Устройство"), m_letter);
    auto *folderRow = new QHBoxLayout;
    m_folder = new QLineEdit(this);
    m_folder->setObjectName(QStringLiteral("folder"));
    // The path can change only through the letter or the browse button, not by typing.
    m_folder->setReadOnly(true);
    auto *browse = new QPushButton(QStringLiteral("..."), this);
    browse->setObjectName(QStringLiteral("browse"));
    browse->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // Limits the button to three times the width of its caption.
    browse->setMaximumWidth(browse->fontMetrics().horizontalAdvance(browse->text()) * 3);
    folderRow->addWidget(m_folder);
    folderRow->addWidget(browse);
    form->addRow(QStringLiteral("Папка"), folderRow);
    layout->addLayout(form);
    DialogButtonsOptions options = ClaimsDialogButtons(false);
    options.cancelCaption.clear();
    const DialogButtons buttons = NewDialogButtons(this, options);
    QPushButton *ok = buttons.ok;
    layout->addLayout(buttons.row);

    // Trimmed and put in upper case to match the list, so a stored " c" finds "C".
    const int stored = m_letter->findText(m_settings.MediumLetter().trimmed().toUpper());
    // findText returns -1 for an unknown letter; the first entry, "A", is then chosen.
    m_letter->setCurrentIndex(stored >= 0 ? stored : 0);
    // Called by hand because the signal is connected only afterwards; without it the folder would
    // start out empty.
    onLetterChanged();
    connect(m_letter, &QComboBox::currentTextChanged, this, &TfrmNos::onLetterChanged);
    connect(browse, &QPushButton::clicked, this, &TfrmNos::onBrowse);
    connect(ok, &QPushButton::clicked, this, &TfrmNos::onOk);
    setMinimumWidth(420);
}

// The first entry is the constructor's fallback, so "A" has to stay in front.
QStringList TfrmNos::Letters()
{
    return QStringList{QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"),
                       QStringLiteral("D"), QStringLiteral("E"), QStringLiteral("F"),
                       QStringLiteral("G"), QStringLiteral("H"), QStringLiteral("I"),
                       QStringLiteral("J"), QStringLiteral("K"), QStringLiteral("L"),
                       QStringLiteral("M"), QStringLiteral("N"), QStringLiteral("O"),
                       QStringLiteral("P"), QStringLiteral("Q"), QStringLiteral("R"),
                       QStringLiteral("S"), QStringLiteral("T"), QStringLiteral("U"),
                       QStringLiteral("W"), QStringLiteral("V"), QStringLiteral("Y"),
                       QStringLiteral("Z")};
}

QString TfrmNos::FolderRefusal()
{
    return QStringLiteral("Пътят до избраната папка съдържа знаци, които не могат да бъдат "
                          "записани в настройките. Моля изберете друга папка!");
}

// Overwrites the shown folder, so one browsed to but not yet confirmed with OK is dropped when the
// letter changes.
void TfrmNos::onLetterChanged()
{
    m_folder->setText(m_settings.MediumFolderOf(m_letter->currentText()));
}

void TfrmNos::onBrowse()
{
    const QString folder = QFileDialog::getExistingDirectory(this, QStringLiteral("Носител"),
                                                             m_folder->text());
    // A cancelled chooser returns an empty string, and the shown folder is kept.
    if (!folder.isEmpty())
        m_folder->setText(folder);
}

void TfrmNos::onOk()
{
    const QString folder = m_folder->text();
    // The path is converted to code page 1251 and back. Latin and Bulgarian letters come through
    // unchanged, while a Chinese character, for example, has no place in that page and makes the
    // two strings differ.
    if (Cp1251::toUnicode(Cp1251::fromUnicode(folder)) != folder) {
        MessageDlg(FolderRefusal(), TMsgDlgType::mtError, {mbOK});
        // The dialog stays open with nothing stored, so another folder can be picked.
        return;
    }
    const QString letter = m_letter->currentText();
    m_settings.SetMediumLetter(letter);
    // The folder is stored under its letter, which lets onLetterChanged find it again for that
    // drive.
    m_settings.SetMediumFolder(letter, folder);
    accept();
}
