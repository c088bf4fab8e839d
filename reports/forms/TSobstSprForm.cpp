/*
 * Collects the choices for a report of sums by payment type on top of the period handling of
 * TPeriodDialog. The department box is filled on each showing and resolved to an ID on acceptance,
 * while Options and Split read the buttons directly.
 */
#include "TSobstSprForm.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QRadioButton>
#include <QVBoxLayout>

TSobstSprForm::TSobstSprForm(QWidget *parent)
    : TPeriodDialog({.firstYear = 1980,
                     .badMonth = QStringLiteral("Не сте въвели валиден месец."),
                     .badYear = QStringLiteral("Не сте въвели валидна година."),
                     .selectRefused = false},
                    parent)
{
    setWindowTitle(QStringLiteral("Суми по вид плащане"));
    rb_Trud = new QRadioButton(QStringLiteral("Трудови договори"), this);
    rb_Trud->setObjectName(QStringLiteral("rb_Trud"));
    rb_Trud->setChecked(true);
    rb_Graz = new QRadioButton(QStringLiteral("Граждански договори"), this);
    rb_Graz->setObjectName(QStringLiteral("rb_Graz"));
    cb_Obez = new QCheckBox(QStringLiteral("Обезщетения"), this);
    cb_Obez->setObjectName(QStringLiteral("cb_Obez"));
    cb_Obez->setChecked(true);
    cb_SplitMode = new QCheckBox(QStringLiteral("Отделено за самоосигуряващи се"), this);
    cb_SplitMode->setObjectName(QStringLiteral("cb_SplitMode"));
    cb_SplitMode->setChecked(true);
    // Only the enabled state follows; the check mark survives a switch to civil contracts and
    // back.
    connect(rb_Trud, &QRadioButton::toggled, cb_Obez, &QCheckBox::setEnabled);


    auto *kinds = new QVBoxLayout;
    kinds->addWidget(rb_Trud);
    auto *obez = new QHBoxLayout;
    obez->addSpacing(20);
    obez->addWidget(cb_Obez);
    kinds->addLayout(obez);
    kinds->addWidget(rb_Graz);
    kinds->addSpacing(6);
    kinds->addWidget(cb_SplitMode);
    QHBoxLayout *otdel = TOtdelChoices::NewRow(this, cb_Otdeli);
    finishLayout({kinds, otdel});
}

TSobstSprForm::~TSobstSprForm() = default;

// The civil choice is tested first, because cb_Obez may still be checked while disabled. Labour
// contracts give 3 with the box checked and 1 without.
int TSobstSprForm::Options() const
{
    if (rb_Graz->isChecked())
        return 4;
    return cb_Obez->isChecked() ? 3 : 1;
}

bool TSobstSprForm::Split() const
{
    return !rb_Graz->isChecked() && cb_SplitMode->isChecked();
}

// Refilling clears the box, so each showing starts at the empty item.
void TSobstSprForm::showEvent(QShowEvent *event)
{
    m_otdelChoices.Fill(cb_Otdeli);
    TPeriodDialog::showEvent(event);
}

void TSobstSprForm::closing(int result)
{
    // A cancelled dialog keeps the ID from the last acceptance.
    if (result == QDialog::Accepted)
        m_otdel = m_otdelChoices.IdOf(cb_Otdeli->currentText());
}
