/*
 * Lists the kinds of one group, benefits or deductions, and passes the button commands to
 * TObezVidConfigurator. The flag m_udrujka picks the group for the list, the caption and the
 * questions asked. Each show and each new, edit or delete command rebuilds the list from the
 * database, with m_ids kept in step so that a row number leads to an ID.
 */
#include "TEditObezVidsForm.h"

#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "MessageSink.h"
#include "TDataMod.h"
#include "TObezVidConfigurator.h"
#include "TObezVidRows.h"

TEditObezVidsForm::TEditObezVidsForm(QWidget *parent) : QDialog(parent)
{
    auto *layout = new QHBoxLayout(this);
    cb_ObezVid = new QListWidget(this);
    cb_ObezVid->setObjectName(QStringLiteral("cb_ObezVid"));
    cb_ObezVid->setMinimumSize(280, 220);
    layout->addWidget(cb_ObezVid, 1);
    auto *buttons = new QVBoxLayout;
    const auto button = [this, buttons](const QString &text, const char *name) {
        auto *b = new QPushButton(text, this);
        b->setObjectName(QString::fromLatin1(name));
        buttons->addWidget(b);
        return b;
    };
    BitBtn1 = button(QStringLiteral("Нов вид"), "BitBtn1");
    BitBtn2 = button(QStringLiteral("Редактиране"), "BitBtn2");
    BitBtn3 = button(QStringLiteral("Триене"), "BitBtn3");
    BitBtn4 = button(QStringLiteral("Стойности по\nподразбиране"), "BitBtn4");
    buttons->addStretch(1);
    BitBtn5 = button(QStringLiteral("Затвори"), "BitBtn5");
    layout->addLayout(buttons);
    SetUdrujka(false);

    connect(BitBtn1, &QPushButton::clicked, this, &TEditObezVidsForm::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &TEditObezVidsForm::BitBtn2Click);
    connect(BitBtn3, &QPushButton::clicked, this, &TEditObezVidsForm::BitBtn3Click);
    connect(BitBtn4, &QPushButton::clicked, this, &TEditObezVidsForm::BitBtn4Click);
    connect(BitBtn5, &QPushButton::clicked, this, &QDialog::reject);
}

void TEditObezVidsForm::SetUdrujka(bool Udrujka)
{
    // Only the flag and the caption change here; a window already shown keeps its old list until
    // the next reload.
    m_udrujka = Udrujka;
    setWindowTitle(Udrujka ? QStringLiteral("Видове удръжки") : QStringLiteral("Видове обезщетения"));
}

void TEditObezVidsForm::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    reload();
}

void TEditObezVidsForm::reload()
{
    // Names and IDs are cleared and refilled together, because selectedID uses the list's row as
    // an index into m_ids.
    cb_ObezVid->clear();
    m_ids.clear();
    for (const TObezVidListItem &item : TObezVidRows::VidList(DataMod().Db(), m_udrujka)) {
        cb_ObezVid->addItem(item.Ime);
        m_ids << item.ID;
    }
    // A reload always returns to the first row: after editing the third kind, the first one is
    // selected.
    if (!m_ids.isEmpty())
        cb_ObezVid->setCurrentRow(0);
}

int TEditObezVidsForm::selectedID() const
{
    const int row = cb_ObezVid->currentRow();
    // With no current row, currentRow gives -1 and the result is 0.
    return row >= 0 && row < m_ids.size() ? m_ids[row] : 0;
}

void TEditObezVidsForm::BitBtn1Click()
{
    TObezVidConfigurator::NewVid(m_udrujka);
    reload();
}

void TEditObezVidsForm::BitBtn2Click()
{
    // An empty list has nothing to act on, so the button does nothing.
    if (m_ids.isEmpty())
        return;
    TObezVidConfigurator::EditVid(selectedID(), m_udrujka);
    reload();
}

void TEditObezVidsForm::BitBtn3Click()
{
    if (m_ids.isEmpty())
        return;
    const QString question = m_udrujka ? QStringLiteral("Да изтрия ли този вид удръжка?")
                                       : QStringLiteral("Да изтрия ли този вид обезщетение?");
    // Any answer other than Yes, closing the question included, leaves the kind in place.
    if (MessageDlg(question, TMsgDlgType::mtConfirmation, {mbYes, mbNo}) != mrYes)
        return;
    TObezVidConfigurator::DeleteVid(selectedID());
    reload();
}

void TEditObezVidsForm::BitBtn4Click()
{
    if (m_ids.isEmpty())
        return;
    // Unlike the other three commands, this one does not rebuild the list, so the selection stays
    // where it was.
    TObezVidConfigurator::EditDefaults(selectedID(), m_udrujka);
}
