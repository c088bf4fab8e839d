/*
 * Asks which records go into the file and whether the transfer is regular or corrective. The
 * constructor turns the given lines into checkable list rows, accept() refuses to close while none
 * is checked, and Options() reads the answer from the widgets after the dialog has ended. Row i of
 * the list stands for element i of m_lines throughout, so the two must keep the same order and
 * length.
 */
#include "TDekl1ChoiceForm.h"

#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "DeclCaption.h"
#include "QdMessages.h"

TDekl1ChoiceForm::TDekl1ChoiceForm(std::vector<TDekl1ChoiceLine> lines, QWidget *parent)
    : QDialog(parent), m_lines(std::move(lines))
{
    setWindowTitle(QStringLiteral("Избор на типа дискета"));
    m_regular = new QRadioButton(QStringLiteral("Редовно прехвърляне (на всички записи)"), this);
    m_corrective = new QRadioButton(QStringLiteral("Коригиращо прехвърляне (на избраните записи)"), this);
    // Radio buttons with the same parent exclude one another, so reading m_corrective alone is
    // enough to tell the two kinds of transfer apart.
    m_regular->setChecked(true);
    m_list = new QListWidget(this);
    m_list->setObjectName(QStringLiteral("clb_Records"));
    for (const TDekl1ChoiceLine &line : m_lines) {
        auto *item = new QListWidgetItem(line.F4 + QStringLiteral("     ") + line.F6, m_list);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        // Qt draws a check box for an item once it has a check state; the user-checkable flag
        // alone does not show one.
        item->setCheckState(Qt::Checked);
    }
    m_checkAll = new QPushButton(QStringLiteral("Включване на всички"), this);
    m_uncheckAll = new QPushButton(QStringLiteral("Изключване на всички"), this);
    m_write = new QPushButton(DeclCaption(QStringLiteral("Запис на\r\nдискета")), this);
    m_write->setDefault(true);
    auto *cancel = new QPushButton(QStringLiteral("Отказ"), this);

    auto *buttons = new QVBoxLayout;
    buttons->addWidget(m_checkAll);
    buttons->addWidget(m_uncheckAll);
    buttons->addStretch();
    buttons->addWidget(m_write);
    buttons->addWidget(cancel);
    auto *body = new QHBoxLayout;
    body->addWidget(m_list, 1);
    body->addLayout(buttons);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_regular);
    layout->addWidget(m_corrective);
    layout->addLayout(body, 1);
    resize(520, 420);

    connect(m_checkAll, &QPushButton::clicked, this, [this] { checkAll(true); });
    connect(m_uncheckAll, &QPushButton::clicked, this, [this] { checkAll(false); });
    // accept() is virtual, so this connection runs the override below with its test for a checked
    // line.
    connect(m_write, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void TDekl1ChoiceForm::checkAll(bool checked)
{
    for (int i = 0; i < m_list->count(); ++i)
        m_list->item(i)->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
}

TSaveOptions TDekl1ChoiceForm::Options() const
{
    TSaveOptions options;
    // result() becomes Accepted when the dialog is accepted, so calling this before exec() has
    // returned gives the default options.
    if (result() != QDialog::Accepted)
        return options;
    options.Accepted = true;
    options.Corrective = m_corrective->isChecked();
    for (int i = 0; i < m_list->count(); ++i) {
        // The row number picks the key out of m_lines: with rows 0 and 2 checked, the keys of
        // m_lines[0] and m_lines[2] are returned.
        if (m_list->item(i)->checkState() == Qt::Checked)
            options.Records.push_back(m_lines[std::size_t(i)].Key);
    }
    return options;
}

void TDekl1ChoiceForm::accept()
{
    // The first checked row is enough to close; an empty list falls through to the warning, so it
    // can only be cancelled.
    for (int i = 0; i < m_list->count(); ++i) {
        if (m_list->item(i)->checkState() == Qt::Checked) {
            QDialog::accept();
            return;
        }
    }
    ShowWarning(QStringLiteral("Изберете поне един запис за прехвърляне"));
    m_list->setFocus(Qt::OtherFocusReason);
}
