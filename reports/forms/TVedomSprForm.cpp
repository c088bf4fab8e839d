#include "TVedomSprForm.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "DataSet.h"
#include "MessageSink.h"
#include "PrintSobstVedomost.h"
#include "QdValues.h"
#include "ScopedDisableControls.h"
#include "TDataMod.h"
#include "TIniFile.h"
#include "TPeriodBoxCheck.h"

namespace {

const QString OptionsSection = QStringLiteral("Options");
const QString NoEGNKey = QStringLiteral("VedomNoEGN");


// A check box with its second line as a label under the box's text.
QLabel *secondLine(const QString &text, QCheckBox *box, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setBuddy(box);
    label->setIndent(box->style()->pixelMetric(QStyle::PM_IndicatorWidth) +
                     box->style()->pixelMetric(QStyle::PM_CheckBoxLabelSpacing));
    return label;
}

} // namespace

TVedomSprForm::TVedomSprForm(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Справка \"Ведомост\""));

    auto *periodLabel = new QLabel(QStringLiteral("Месец/Година:"), this);
    edt_Mesec = new QLineEdit(this);
    edt_Mesec->setObjectName(QStringLiteral("edt_Mesec"));
    edt_Mesec->setMaxLength(2);
    edt_Mesec->setAlignment(Qt::AlignRight);
    auto *slash = new QLabel(QStringLiteral("/"), this);
    edt_Godina = new QLineEdit(this);
    edt_Godina->setObjectName(QStringLiteral("edt_Godina"));
    edt_Godina->setMaxLength(4);
    edt_Godina->setAlignment(Qt::AlignRight);
    const int digitWidth = edt_Godina->fontMetrics().horizontalAdvance(QStringLiteral("00000"));
    edt_Mesec->setFixedWidth(digitWidth);
    edt_Godina->setFixedWidth(digitWidth + digitWidth / 2);
    periodLabel->setBuddy(edt_Mesec);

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

    auto *otdelLabel = new QLabel(QStringLiteral("За отдел:"), this);
    cb_Otdeli = new QComboBox(this);
    cb_Otdeli->setObjectName(QStringLiteral("cb_Otdeli"));
    cb_Otdeli->setMinimumContentsLength(25);
    cb_Otdeli->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    otdelLabel->setBuddy(cb_Otdeli);

    btn_OK = new QPushButton(QStringLiteral("Добре"), this);
    btn_OK->setObjectName(QStringLiteral("btn_OK"));
    btn_OK->setDefault(true);
    btn_Cancel = new QPushButton(QStringLiteral("Отказ"), this);
    btn_Cancel->setObjectName(QStringLiteral("btn_Cancel"));

    auto *period = new QHBoxLayout;
    period->addWidget(periodLabel);
    period->addWidget(edt_Mesec);
    period->addWidget(slash);
    period->addWidget(edt_Godina);
    period->addStretch();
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
    auto *otdel = new QHBoxLayout;
    otdel->addWidget(otdelLabel);
    otdel->addWidget(cb_Otdeli, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btn_OK);
    buttons->addWidget(btn_Cancel);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(period);
    layout->addLayout(choices);
    layout->addLayout(otdel);
    layout->addSpacing(8);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    m_boxCheck = new TPeriodBoxCheck(edt_Mesec, edt_Godina, {btn_OK, btn_Cancel},
                                     [this](QLineEdit *box) { return box == edt_Mesec ? checkMesec() : checkGodina(); },
                                     true, this);
    connect(btn_OK, &QPushButton::clicked, this, &QDialog::accept);
    connect(btn_Cancel, &QPushButton::clicked, this, &QDialog::reject);
}

TVedomSprForm::~TVedomSprForm() = default;

void TVedomSprForm::SetGodina(int Year)
{
    m_godina = Year;
    edt_Godina->setText(QString::number(Year));
}

void TVedomSprForm::SetMesec(int Month)
{
    m_mesec = Month;
    edt_Mesec->setText(QString::number(Month));
}

QStringList TVedomSprForm::Options() const
{
    QStringList options;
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
    if (!sobst)
        cb_VedSobst->setChecked(false);
    fillOtdeli();
    rb1->setChecked(true);
    cb_NoEGN->setChecked(TIniFile(TDataMod::IniFileName()).ReadBool(OptionsSection, NoEGNKey, false));
    QDialog::showEvent(event);
    edt_Mesec->setFocus();
    edt_Mesec->selectAll();
}

void TVedomSprForm::fillOtdeli()
{
    m_otdeli.clear();
    cb_Otdeli->clear();
    cb_Otdeli->addItem(QString());
    DataSet &table = DataMod().tblOtdeli;
    if (!table.active())
        table.open();
    else if (table.state() == TDataSetState::Browse)
        table.refresh();
    const ScopedDisableControls controls(table);
    const int at = table.recNo();
    for (table.first(); !table.eof(); table.next()) {
        const OtdelItem row{table.fieldByName(QStringLiteral("ID")).asInteger(),
                        table.fieldByName(QStringLiteral("Ime")).asString()};
        m_otdeli << row;
        cb_Otdeli->addItem(row.Ime);
    }
    if (at > 0)
        table.moveTo(at);
}

bool TVedomSprForm::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonRelease && (watched == lbl_ShowNulls || watched == lbl_VedSobst)) {
        QCheckBox *box = watched == lbl_ShowNulls ? cb_ShowNulls : cb_VedSobst;
        box->setFocus(Qt::MouseFocusReason);
        box->toggle();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

bool TVedomSprForm::checkMesec()
{
    int value = 0;
    if (TextToWholeNumberIn(edt_Mesec->text(), 1, 12, value)) {
        m_mesec = value;
        return true;
    }
    MessageDlg(QStringLiteral("Въведете валиден месец!"), TMsgDlgType::mtWarning, {mbOK});
    SetMesec(m_mesec);
    return false;
}

bool TVedomSprForm::checkGodina()
{
    int value = 0;
    if (TextToWholeNumberIn(edt_Godina->text(), 1990, 2050, value)) {
        m_godina = value;
        return true;
    }
    MessageDlg(QStringLiteral("Въведете валидна година!"), TMsgDlgType::mtWarning, {mbOK});
    SetGodina(m_godina);
    return false;
}

void TVedomSprForm::takeChoices()
{
    m_variant = rb3->isChecked() ? 3 : rb2->isChecked() ? 2 : 1;
    m_sumRows = cb_SumRows->isChecked();
    m_showNulls = cb_ShowNulls->isChecked();
    m_vedSobst = !cb_VedSobst->isHidden() && cb_VedSobst->isChecked();
    m_rowSpace = cb_RowSpace->isChecked();
    m_noEGN = cb_NoEGN->isChecked();
    // The first department of that name in key order; the empty item is all.
    m_otdel = 0;
    const QString chosen = cb_Otdeli->currentText();
    if (!chosen.isEmpty()) {
        for (const OtdelItem &row : std::as_const(m_otdeli)) {
            if (row.Ime == chosen) {
                m_otdel = row.ID;
                break;
            }
        }
    }
}

void TVedomSprForm::done(int result)
{
    if (result == QDialog::Accepted) {
        if (!m_boxCheck->CheckForOk())
            return;
        takeChoices();
    }
    TIniFile(TDataMod::IniFileName()).WriteBool(OptionsSection, NoEGNKey, cb_NoEGN->isChecked());
    QDialog::done(result);
}
