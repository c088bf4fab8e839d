/*
 * Lets the user pick a kind for a new record and hands its ID back through m_vidId. Each show
 * reloads the kinds of the group set by SetIsUdrujka and preselects the first, so that setter must
 * run before the show. A value given to SetVidID earlier is replaced then, unless the list is
 * empty.
 */
#include "TNewObezForm.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "DialogButtons.h"
#include "TDataMod.h"
#include "TObezVidConfigurator.h"
#include "TObezVidRows.h"

TNewObezForm::TNewObezForm(QWidget *parent) : QDialog(parent)
{
    auto *layout = new QVBoxLayout(this);
    auto *kind = new QGridLayout;
    Label1 = new QLabel(this);
    Label1->setObjectName(QStringLiteral("Label1"));
    kind->addWidget(Label1, 0, 0, 1, 2);
    cb_ObezVid = new QComboBox(this);
    cb_ObezVid->setObjectName(QStringLiteral("cb_ObezVid"));
    cb_ObezVid->setMinimumWidth(260);
    kind->addWidget(cb_ObezVid, 1, 0);
    SpeedButton1 = new QPushButton(QStringLiteral("Нов вид"), this);
    SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
    // Keeps Enter from pressing this button in place of the dialog's default one.
    SpeedButton1->setAutoDefault(false);
    kind->addWidget(SpeedButton1, 1, 1);
    layout->addLayout(kind);
    // The OK button does not accept by itself; BitBtn1Click does so once a kind is selected.
    const DialogButtons buttons = NewDialogButtons(
        this, {.okCaption = QStringLiteral("Създай"), .okName = "BitBtn1", .cancelName = "BitBtn2", .okAccepts = false});
    BitBtn1 = buttons.ok;
    BitBtn2 = buttons.cancel;
    layout->addLayout(buttons.row);
    SetIsUdrujka(false);

    connect(cb_ObezVid, &QComboBox::currentIndexChanged, this, &TNewObezForm::chosen);
    connect(BitBtn1, &QPushButton::clicked, this, &TNewObezForm::BitBtn1Click);
    connect(SpeedButton1, &QPushButton::clicked, this, &TNewObezForm::SpeedButton1Click);
}

void TNewObezForm::SetIsUdrujka(bool Udrujka)
{
    m_udrujka = Udrujka;
    setWindowTitle(Udrujka ? QStringLiteral("Нова удръжка") : QStringLiteral("Ново обезщетение"));
    Label1->setText(Udrujka ? QStringLiteral("Вид удръжка:") : QStringLiteral("Вид обезщетение:"));
}

void TNewObezForm::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    reload();
}

void TNewObezForm::reload()
{
    // The first addItem moves the current index to 0 while m_ids is still empty. With the signals
    // blocked, chosen is called by hand below, when both lists are complete.
    const QSignalBlocker blocker(cb_ObezVid);
    cb_ObezVid->clear();
    m_ids.clear();
    for (const TObezVidListItem &item : TObezVidRows::VidList(DataMod().Db(), m_udrujka)) {
        cb_ObezVid->addItem(item.Ime);
        m_ids << item.ID;
    }
    if (!m_ids.isEmpty()) {
        cb_ObezVid->setCurrentIndex(0);
        chosen(0);
    }
}

void TNewObezForm::chosen(int Index)
{
    // An index outside the list, such as -1, leaves the last chosen ID in place.
    if (Index >= 0 && Index < m_ids.size())
        m_vidId = m_ids[Index];
}

void TNewObezForm::BitBtn1Click()
{
    const int index = cb_ObezVid->currentIndex();
    // Without a selected kind the window stays open and m_vidId is unchanged.
    if (m_ids.isEmpty() || index < 0 || index >= m_ids.size())
        return;
    m_vidId = m_ids[index];
    accept();
}

void TNewObezForm::SpeedButton1Click()
{
    TObezVidConfigurator::NewVid(m_udrujka);
    // The rebuilt list preselects its first kind, which need not be the one just defined.
    reload();
}
