/*
 * Builds a small form over the dataset's current row, a tick box and an amount, and keeps the
 * amount hidden while the box is unticked. The binder links fields and controls; showRemaining()
 * derives the visibility from the box alone, so it runs after a load, after a click and whenever
 * the binder reports a change of the dataset.
 */
#include "TInfoPageBank.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

#include "DataSet.h"
#include "TFieldBinder.h"

TInfoPageBank::TInfoPageBank(DataSet &vedom, QWidget *parent) : QWidget(parent), m_vedom(vedom)
{
    m_binder = new TFieldBinder(vedom, this);
    cb_BankPay = new QCheckBox(QStringLiteral("Плащане по банков път"), this);
    cb_BankPay->setObjectName(QStringLiteral("cb_BankPay"));
    lbl_Remaining = new QLabel(QStringLiteral("Сума, която не се плаща по банков път:"), this);
    edt_Remaining = new QLineEdit(this);
    edt_Remaining->setObjectName(QStringLiteral("edt_BankPayRemaining"));
    edt_Remaining->setAlignment(Qt::AlignRight);
    // Room for ten digits, the point and two decimals in the current font, with 12 pixels over for
    // the frame.
    edt_Remaining->setMaximumWidth(edt_Remaining->fontMetrics().horizontalAdvance(QStringLiteral("0000000000.00")) + 12);
    lbl_Remaining->setBuddy(edt_Remaining);
    m_binder->bindCheck(cb_BankPay, QStringLiteral("BankPay"));
    m_binder->bindNumber(edt_Remaining, QStringLiteral("BankPayRemaining"), 2);

    auto *layout = new QGridLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->addWidget(cb_BankPay, 0, 0, 1, 2);
    layout->addWidget(lbl_Remaining, 1, 0);
    layout->addWidget(edt_Remaining, 1, 1);
    layout->setColumnStretch(2, 1);
    layout->setRowStretch(2, 1);

    // QCheckBox::clicked comes from the user and not from setCheckState(), so showRemaining() may
    // correct the box without calling itself again.
    connect(cb_BankPay, &QCheckBox::clicked, this, [this] { showRemaining(); });
    connect(m_binder, &TFieldBinder::dataSetChanged, this, [this] { showRemaining(); });
    showRemaining();
}

TInfoPageBank::~TInfoPageBank() = default;

void TInfoPageBank::ShowBankInfo()
{
    m_binder->load();
    // An empty value shows as unticked.
    if (cb_BankPay->checkState() == Qt::PartiallyChecked)
        cb_BankPay->setCheckState(Qt::Unchecked);
    showRemaining();
}

void TInfoPageBank::showRemaining()
{
    if (cb_BankPay->checkState() == Qt::PartiallyChecked)
        cb_BankPay->setCheckState(Qt::Unchecked);
    const bool byBank = cb_BankPay->isChecked();
    lbl_Remaining->setVisible(byBank);
    edt_Remaining->setVisible(byBank);
}
