/*
 * Splits a list of codes between two list boxes and returns those on the chosen side. A move
 * transfers the item itself, so an item is in one list at a time and is not copied. The result
 * follows the order on screen, which moves can change.
 */
#include "TPlat_SelectParsForm.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "PlatBankRules.h"

TPlat_SelectParsForm::TPlat_SelectParsForm(const QStringList &Items, QWidget *parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Изберете параграфи"));
    lst_Available = new QListWidget(this);
    lst_Available->setObjectName(QStringLiteral("lst_Available"));
    lst_Chosen = new QListWidget(this);
    lst_Chosen->setObjectName(QStringLiteral("lst_Chosen"));
    lst_Chosen->addItems(Items);
    for (QListWidget *list : {lst_Available, lst_Chosen})
        list->setMinimumSize(220, 360);
    // A current item lets "<" work at once.
    if (lst_Chosen->count() > 0)
        lst_Chosen->setCurrentRow(0);

    const char *captions[] = {">", ">>", "<", "<<"};
    auto *middle = new QVBoxLayout;
    middle->addStretch();
    for (int i = 0; i < 4; ++i) {
        m_move[i] = new QPushButton(QString::fromLatin1(captions[i]), this);
        m_move[i]->setObjectName(QStringLiteral("btn_Move%1").arg(i));
        middle->addWidget(m_move[i]);
        // The index encodes both choices: 0 and 1 move towards the chosen list, odd ones move
        // everything. For i = 3, 3 < 2 is false and 3 % 2 is 1, so "<<" empties the chosen list.
        const bool toChosen = i < 2;
        const bool all = i % 2 == 1;
        connect(m_move[i], &QPushButton::clicked, this, [this, toChosen, all] {
            if (toChosen)
                move(lst_Available, lst_Chosen, all);
            else
                move(lst_Chosen, lst_Available, all);
        });
    }
    middle->addStretch();

    auto *lists = new QGridLayout;
    lists->addWidget(new QLabel(QStringLiteral("Налични параграфи:"), this), 0, 0);
    lists->addWidget(new QLabel(QStringLiteral("Избрани параграфи:"), this), 0, 2);
    lists->addWidget(lst_Available, 1, 0);
    lists->addLayout(middle, 1, 1);
    lists->addWidget(lst_Chosen, 1, 2);

    btn_OK = new QPushButton(QStringLiteral("Добре"), this);
    btn_OK->setObjectName(QStringLiteral("btn_OK"));
    btn_OK->setDefault(true);
    auto *cancel = new QPushButton(QStringLiteral("Отказ"), this);
    cancel->setObjectName(QStringLiteral("btn_Cancel"));
    connect(btn_OK, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btn_OK);
    buttons->addWidget(cancel);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(lists);
    layout->addLayout(buttons);
}

TPlat_SelectParsForm::~TPlat_SelectParsForm() = default;

// takeItem releases the item from its list and addItem gives it to the other, so ownership passes
// with it. Taking row 0 until none is left keeps the order. Moved items go to the end: with A, B,
// C, sending B away and back gives A, C, B.
void TPlat_SelectParsForm::move(QListWidget *from, QListWidget *to, bool all)
{
    if (all) {
        while (from->count() > 0)
            to->addItem(from->takeItem(0));
    } else if (from->currentRow() >= 0) {
        to->addItem(from->takeItem(from->currentRow()));
    }
    if (to->count() > 0)
        to->setCurrentRow(to->count() - 1);
}

// Reads the list as it stands, whichever button closed the dialog, so the caller has to test the
// result first.
QStringList TPlat_SelectParsForm::Chosen() const
{
    QStringList codes;
    for (int i = 0; i < lst_Chosen->count(); ++i)
        codes << ParagraphOfListItem(lst_Chosen->item(i)->text());
    return codes;
}
