/*
 * Offers the banks as radio buttons in two columns and shows the BIC of the chosen one. A button's
 * id is its index in BicBanks, which ties the selection to the label, and the label's text is what
 * Bic returns.
 */
#include "TFBIC.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "BicBanks.h"
#include "ClaimsDialogButtons.h"

TFBIC::TFBIC(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("BIC"));
    auto *layout = new QVBoxLayout(this);
    auto *box = new QGroupBox(QStringLiteral("BIC"), this);
    auto *grid = new QGridLayout(box);
    m_banks = new QButtonGroup(this);
    const auto &banks = BicBanks();
    // Rounding up puts the extra bank of an odd count in the first column: 5 banks give 3 per
    // column, and index 3 lands in row 0, column 1.
    const int perColumn = (int(banks.size()) + 1) / 2;
    for (int i = 0; i < int(banks.size()); ++i) {
        auto *button = new QRadioButton(banks[size_t(i)].name, box);
        m_banks->addButton(button, i);
        grid->addWidget(button, i % perColumn, i / perColumn);
    }
    layout->addWidget(box);
    auto *line = new QHBoxLayout;
    line->addWidget(new QLabel(QStringLiteral("Банка :"), this));
    m_bic = new QLabel(this);
    m_bic->setObjectName(QStringLiteral("bic"));
    QFont font = m_bic->font();
    font.setBold(true);
    m_bic->setFont(font);
    QPalette palette = m_bic->palette();
    palette.setColor(QPalette::WindowText, Qt::red);
    m_bic->setPalette(palette);
    line->addWidget(m_bic);
    line->addStretch(1);
    layout->addLayout(line);
    layout->addLayout(NewDialogButtons(this, ClaimsDialogButtons()).row);
    // The signal comes for the button switched off as well as the one switched on; only the latter
    // may set the text.
    connect(m_banks, &QButtonGroup::idToggled, this, [this](int id, bool checked) {
        if (checked)
            m_bic->setText(BicBanks()[size_t(id)].bic);
    });
    // This has to follow the connection, since checking the button is what fills the label. It
    // needs at least one bank in the list.
    m_banks->button(0)->setChecked(true);
}

QString TFBIC::Bic() const
{
    return m_bic->text();
}
