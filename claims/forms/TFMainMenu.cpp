/*
 * Builds the menu bar and runs the two print commands. Menu actions call the window's own commands
 * or open a modal dialog over the shared settings. The print commands pass the program folder, the
 * file chooser and the preview to a document object, which does the work, and they turn its
 * EQdException into an error message. Both services must be set before a print command runs,
 * because their pointers are dereferenced unchecked.
 */
#include "TFMain.h"

#include <QAction>
#include <QMenuBar>

#include "AccompanyingLetter.h"
#include "ClaimsSettings.h"
#include "EQdException.h"
#include "IClaimsClock.h"
#include "Inventories.h"
#include "MessageSink.h"
#include "RecordExport.h"
#include "TFAbout.h"
#include "TFBearer.h"
#include "TFCompany.h"
#include "TFDate1.h"
#include "TfrmNos.h"

void TFMain::buildMenu()
{
    QMenu *file = menuBar()->addMenu(QStringLiteral("Файл"));
    // The lambdas capture the window, not its members, so m_export is looked up when the command
    // runs and need not exist while the menu is being built.
    connect(file->addAction(QStringLiteral("Експорт на данни")), &QAction::triggered, this,
            [this] { m_export->ExportRecords(); });
    connect(file->addAction(QStringLiteral("Изход")), &QAction::triggered, this, &QWidget::close);
    QMenu *edit = menuBar()->addMenu(QStringLiteral("Редакция"));
    connect(edit->addAction(QStringLiteral("Нов запис")), &QAction::triggered, this,
            [this] { MenuNewRecord(); });
    connect(edit->addAction(QStringLiteral("Изтриване на запис")), &QAction::triggered, this,
            [this] { DeleteRecord(); });
    connect(edit->addAction(QStringLiteral("Данни на работодателя")), &QAction::triggered, this,
            [this] { EmployerData(); });
    connect(edit->addAction(QStringLiteral("Данни за приносителя")), &QAction::triggered, this,
            [this] {
                TFBearer dialog(*m_settings, m_clock, this);
                dialog.exec();
            });
    connect(edit->addAction(QStringLiteral("Избор на устройство")), &QAction::triggered, this,
            [this] {
                TfrmNos dialog(*m_settings, this);
                dialog.exec();
            });
    QMenu *print = menuBar()->addMenu(QStringLiteral("Печат"));
    QAction *letter = print->addAction(QStringLiteral("Печат на придружително писмо"));
    // The object name lets findChild reach this action without relying on its caption.
    letter->setObjectName(QStringLiteral("N12"));
    connect(letter, &QAction::triggered, this, [this] { N12Click(); });
    QAction *inventories = print->addAction(QStringLiteral("Справка - опис на документите (не се предоставят в ФРЦ)"));
    inventories->setObjectName(QStringLiteral("OpisTest1"));
    connect(inventories, &QAction::triggered, this, [this] { OpisTest1Click(); });
    QMenu *help = menuBar()->addMenu(QStringLiteral("Помощ"));
    connect(help->addAction(QStringLiteral("За нас")), &QAction::triggered, this, [this] {
        TFAbout about(this);
        about.exec();
    });
}

// Asks for the bearer and then for the dates before the letter is made. Cancelling either dialog
// ends the command, so the letter runs only after both were accepted.
void TFMain::N12Click()
{
    MessageDlg(QStringLiteral("Моля попълнете данните за приносителя"), TMsgDlgType::mtInformation, {mbOK});
    {
        // The inner block destroys the dialog before the next message appears.
        TFBearer bearer(*m_settings, m_clock, this);
        if (bearer.exec() != QDialog::Accepted)
            return;
    }
    MessageDlg(QStringLiteral("Моля, попълнете дата на изплащане на възнагражденията,\r\nмесец и година, за които се отнасят и дата на подаване\r\nна данните в ТД на НАП."),
               TMsgDlgType::mtInformation, {mbOK});
    {
        TFDate1 dates(*m_settings, m_clock, this);
        if (dates.exec() != QDialog::Accepted)
            return;
    }
    AccompanyingLetter letter(m_folder, *m_settings, m_clock, *m_chooser, *m_preview);
    try {
        // The letter gets the employer dialog as a callback and so decides itself whether and when
        // to open it. The dialog's result is not passed back.
        letter.run([this] {
            TFCompany dialog(*m_export, *m_settings, m_clock, this);
            dialog.exec();
        });
    } catch (const EQdException &e) {
        // Caught here because Qt does not support exceptions that leave a slot. Only EQdException
        // is handled; other types pass through.
        MessageDlg(e.message(), TMsgDlgType::mtError, {mbOK});
    }
}

// Needs no dialogs beforehand, unlike the letter; errors are reported in the same way.
void TFMain::OpisTest1Click()
{
    Inventories inventories(m_folder, *m_chooser, *m_preview);
    try {
        inventories.run();
    } catch (const EQdException &e) {
        MessageDlg(e.message(), TMsgDlgType::mtError, {mbOK});
    }
}
