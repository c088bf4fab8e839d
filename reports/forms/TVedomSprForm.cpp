/*
 * Puts the choices of the payroll sheet on top of the period dialog and turns them into plain
 * values. The constructor builds the boxes, showEvent sets them up before a showing, and closing
 * copies them into members, which Options() and the getters of the choices read. These therefore
 * give the last accepted choices and not the present state of the boxes. The ini file carries one
 * box over to later showings.
 */
#include "TVedomSprForm.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

#include "PrintSobstVedomost.h"
#include "TDataMod.h"
#include "TIniFile.h"

namespace {

const QString OptionsSection = QStringLiteral("Options");
const QString NoEGNKey = QStringLiteral("VedomNoEGN");


// A check box with its second line as a label under the box's text.
QLabel *secondLine(const QString &text, QCheckBox *box, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setBuddy(box);
    // The indent is the indicator's width plus its gap to the text: with 16 and 6 pixels the
    // label's text starts 22 pixels in, right under the text of the box.
    label->setIndent(box->style()->pixelMetric(QStyle::PM_IndicatorWidth) +
                     box->style()->pixelMetric(QStyle::PM_CheckBoxLabelSpacing));
    return label;
}

} // namespace

TVedomSprForm::TVedomSprForm(QWidget *parent)
    : TPeriodDialog({.firstYear = 1990,
                     .badMonth = QStringLiteral("Въведете валиден месец!"),
                     .badYear = QStringLiteral("Въведете валидна година!"),
                     .selectRefused = true},
                    parent)
{
    setWindowTitle(QStringLiteral("Справка \"Ведомост\""));

    // Radio buttons with the same parent exclude each other, so sharing the group box is what
    // keeps a single variant chosen.
    auto *variants = new QGroupBox(this);
    rb1 = new QRadioButton(QStringLiteral("Пълен"), variants);
    rb1->setObjectName(QStringLiteral("rb1"));
    rb2 = new QRadioButton(QStringLiteral("За подписи"), variants);
    rb2->setObjectName(QStringLiteral("rb2"));
    rb3 = new QRadioButton(QStringLiteral("За аванси"), variants);
    rb3->setObjectName(QStringLiteral("rb3"));
    rb1->setChecked(true);
    auto *variantLayout = new QVBoxLayout(variants);
    variantLayout->addWidget(rb1);
    variantLayout->addWidget(rb2);
    variantLayout->addWidget(rb3);

    cb_ShowNulls = new QCheckBox(QStringLiteral("Показване на колони с"), this);
    cb_ShowNulls->setObjectName(QStringLiteral("cb_ShowNulls"));
    lbl_ShowNulls = secondLine(QStringLiteral("нулеви сборове"), cb_ShowNulls, this);
    cb_VedSobst = new QCheckBox(QStringLiteral("Да включва ведомост за"), this);
    cb_VedSobst->setObjectName(QStringLiteral("cb_VedSobst"));
    lbl_VedSobst = secondLine(QStringLiteral("самоосигуряващите се"), cb_VedSobst, this);
    cb_NoEGN = new QCheckBox(QStringLiteral("Без ЕГН-та"), this);
    cb_NoEGN->setObjectName(QStringLiteral("cb_NoEGN"));
    cb_RowSpace = new QCheckBox(QStringLiteral("По-голямо междуредие"), this);
    cb_RowSpace->setObjectName(QStringLiteral("cb_RowSpace"));
    cb_SumRows = new QCheckBox(QStringLiteral("Сумиране по отдели"), this);
    cb_SumRows->setObjectName(QStringLiteral("cb_SumRows"));
    // A click on the second line toggles its box as a click on the box would.
    lbl_ShowNulls->installEventFilter(this);
    lbl_VedSobst->installEventFilter(this);


    auto *boxes = new QVBoxLayout;
    boxes->setSpacing(2);
    boxes->addWidget(cb_ShowNulls);
    boxes->addWidget(lbl_ShowNulls);
    boxes->addSpacing(4);
    boxes->addWidget(cb_VedSobst);
    boxes->addWidget(lbl_VedSobst);
    boxes->addSpacing(4);
    boxes->addWidget(cb_NoEGN);
    boxes->addWidget(cb_RowSpace);
    boxes->addWidget(cb_SumRows);
    boxes->addStretch();
    auto *choices = new QHBoxLayout;
    choices->addWidget(variants, 0, Qt::AlignTop);
    choices->addSpacing(8);
    choices->addLayout(boxes);
    QHBoxLayout *otdel = TOtdelChoices::NewRow(this, cb_Otdeli);
    finishLayout({choices, otdel});
}

TVedomSprForm::~TVedomSprForm() = default;

QStringList TVedomSprForm::Options() const
{
    QStringList options;
    // The members are read, not the boxes. With both options off and all departments chosen the
    // list is just "otdel=0".
    if (m_noEGN)
        options << QStringLiteral("NoEGN");
    if (m_rowSpace)
        options << QStringLiteral("RowSpace");
    options << QStringLiteral("otdel=") + QString::number(m_otdel);
    return options;
}

void TVedomSprForm::showEvent(QShowEvent *event)
{
    // The self-insured part can be asked for only while it exists.
    const bool sobst = static_cast<bool>(PrintSobstVedomost());
    cb_VedSobst->setVisible(sobst);
    lbl_VedSobst->setVisible(sobst);
    // Hiding a box does not uncheck it, so a check left from an earlier showing is dropped here.
    if (!sobst)
        cb_VedSobst->setChecked(false);
    m_otdelChoices.Fill(cb_Otdeli);
    // The variant goes back to the first one at each showing, while cb_ShowNulls, cb_RowSpace and
    // cb_SumRows are left as they were.
    rb1->setChecked(true);
    cb_NoEGN->setChecked(TIniFile(TDataMod::IniFileName()).ReadBool(OptionsSection, NoEGNKey, false));
    TPeriodDialog::showEvent(event);
}

bool TVedomSprForm::eventFilter(QObject *watched, QEvent *event)
{
    // A buddy label passes on its shortcut key but no clicks, so the release of a mouse button
    // over the label is turned into a toggle here. Returning true keeps the event from the label
    // itself.
    if (event->type() == QEvent::MouseButtonRelease && (watched == lbl_ShowNulls || watched == lbl_VedSobst)) {
        QCheckBox *box = watched == lbl_ShowNulls ? cb_ShowNulls : cb_VedSobst;
        box->setFocus(Qt::MouseFocusReason);
        box->toggle();
        return true;
    }
    return TPeriodDialog::eventFilter(watched, event);
}

void TVedomSprForm::takeChoices()
{
    // Tried from the last button to the first, so 1 is also the result when neither rb2 nor rb3 is
    // checked.
    m_variant = rb3->isChecked() ? 3 : rb2->isChecked() ? 2 : 1;
    m_sumRows = cb_SumRows->isChecked();
    m_showNulls = cb_ShowNulls->isChecked();
    // isHidden() looks at the box's own state. isVisible() would also be false when only the
    // dialog around it is hidden, and the choice would be lost.
    m_vedSobst = !cb_VedSobst->isHidden() && cb_VedSobst->isChecked();
    m_rowSpace = cb_RowSpace->isChecked();
    m_noEGN = cb_NoEGN->isChecked();
    // The ID is looked up by the shown text in the same m_otdelChoices that filled the list in
    // showEvent.
    m_otdel = m_otdelChoices.IdOf(cb_Otdeli->currentText());
}

void TVedomSprForm::closing(int result)
{
    if (result == QDialog::Accepted)
        takeChoices();
    // Written from the box and not from m_noEGN: after a check and a cancel, NoEGN() still gives
    // the older choice, but the ini file has the new one and the next showing starts with it.
    TIniFile(TDataMod::IniFileName()).WriteBool(OptionsSection, NoEGNKey, cb_NoEGN->isChecked());
}
