/*
 * Offers the towns from ListNapTowns and, on confirmation, passes the chosen one to
 * WriteNapAccounts. The caller's town is merely a preselection; the text of the current item is
 * what gets written. EnterNapAccounts runs the dialog modally and ignores its result, as failures
 * are reported inside btn_OKClick().
 */
#include "TUtilSmqnaSmetkiForm.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "DataSet.h"
#include "DialogButtons.h"
#include "EQdException.h"
#include "NapAccounts.h"
#include "QdControls.h"
#include "QdMessages.h"
#include "TDataMod.h"

namespace {

const QString s_notice = QStringLiteral(
    "Внимание!!! Тази процедура ще въведе автоматично\r\nданните за  банковите сметки на НАП, в които се \r\n"
    "внасят осигуровките. \r\n\r\nНе се въвеждат автоматично само данните за \r\nсметките за ДОД и авансов данък.");

} // namespace

TUtilSmqnaSmetkiForm::TUtilSmqnaSmetkiForm(const QString &Town, QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("UtilSmqnaSmetkiForm"));
    setWindowTitle(QStringLiteral("Въвеждане на IBAN сметки"));

    cb_Grad = NewNamedControl<QComboBox>(this, "cb_Grad");
    QStringList towns;
    ListNapTowns(towns);
    cb_Grad->addItems(towns);
    // The town is matched trimmed and without regard to case, and the first match ends the loop.
    // Without a match the index stays -1, and setting it clears the first item that the box
    // selects by itself when filled, so a wrong town cannot be confirmed unnoticed.
    int selected = -1;
    for (int i = 0; i < towns.size() && selected < 0; ++i) {
        if (towns[i].compare(Town.trimmed(), Qt::CaseInsensitive) == 0)
            selected = i;
    }
    cb_Grad->setCurrentIndex(selected);

    auto *frame = new QGroupBox(this);
    auto *notice = new QLabel(s_notice, frame);
    notice->setObjectName(QStringLiteral("lbl_Notice"));
    auto *frameLayout = new QVBoxLayout(frame);
    frameLayout->addWidget(notice);

    // The button must not accept by itself: btn_OKClick() closes the dialog after a successful
    // write.
    const DialogButtons buttons =
        NewDialogButtons(this, {.okCaption = QStringLiteral("Промяна"), .okAccepts = false});
    btn_OK = buttons.ok;
    btn_Cancel = buttons.cancel;
    connect(btn_OK, &QPushButton::clicked, this, [this] { btn_OKClick(); });

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Град:"), this));
    layout->addWidget(cb_Grad);
    layout->addWidget(frame);
    layout->addLayout(buttons.row);
}

void TUtilSmqnaSmetkiForm::EnterNapAccounts(int Year, const QString &Town, QWidget *parent)
{
    Q_UNUSED(Year);
    TUtilSmqnaSmetkiForm form(Town, parent);
    form.exec();
}

// The banks' table is refreshed just in Browse state, so a closed table is not touched and an edit
// in progress is not disturbed.
void TUtilSmqnaSmetkiForm::btn_OKClick()
{
    if (cb_Grad->currentIndex() < 0) {
        ShowWarning(QStringLiteral("Изберете град"));
        return;
    }
    try {
        WriteNapAccounts(DataMod().Db(), cb_Grad->currentText());
    } catch (const EQdException &e) {
        ShowError(e.message());
        return;
    }
    // The shared banks' table shows what was written.
    if (DataMod().tblBanki.state() == TDataSetState::Browse)
        DataMod().tblBanki.refresh();
    accept();
}
