#include "TChoosePeriodForm.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "MessageSink.h"
#include "QdValues.h"
#include "TDataMod.h"
#include "TPeriodBoxCheck.h"

TChoosePeriodForm::TChoosePeriodForm(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Изберете период"));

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

    auto *lastLabel = new QLabel(QStringLiteral("Последен въведен месец:"), this);
    lbl_LastMonth = new QLabel(this);
    lbl_LastMonth->setObjectName(QStringLiteral("lbl_LastMonth"));
    QFont underlined = lbl_LastMonth->font();
    underlined.setUnderline(true);
    lbl_LastMonth->setFont(underlined);
    lbl_LastMonth->setCursor(Qt::PointingHandCursor);
    QPalette linkColour = lbl_LastMonth->palette();
    linkColour.setColor(QPalette::WindowText, linkColour.color(QPalette::Link));
    lbl_LastMonth->setPalette(linkColour);
    lbl_LastMonth->installEventFilter(this);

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
    auto *last = new QHBoxLayout;
    last->addWidget(lastLabel);
    last->addWidget(lbl_LastMonth);
    last->addStretch();
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btn_OK);
    buttons->addWidget(btn_Cancel);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(period);
    layout->addLayout(last);
    layout->addSpacing(8);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    m_boxCheck = new TPeriodBoxCheck(edt_Mesec, edt_Godina, {btn_OK, btn_Cancel},
                                     [this](QLineEdit *box) { return box == edt_Mesec ? checkMonth() : checkYear(); },
                                     false, this);
    connect(btn_OK, &QPushButton::clicked, this, &QDialog::accept);
    connect(btn_Cancel, &QPushButton::clicked, this, &QDialog::reject);
}

TChoosePeriodForm::~TChoosePeriodForm() = default;

void TChoosePeriodForm::SetYear(int year)
{
    m_year = year;
    edt_Godina->setText(QString::number(year));
}

void TChoosePeriodForm::SetMonth(int month)
{
    m_month = month;
    edt_Mesec->setText(QString::number(month));
}

bool TChoosePeriodForm::ChoosePeriod(QWidget *parent, int &year, int &month, TPeriodSource source)
{
    TChoosePeriodForm form(parent);
    form.SetSource(source);
    form.SetYear(year);
    form.SetMonth(month);
    if (form.exec() != QDialog::Accepted)
        return false;
    year = form.Year();
    month = form.Month();
    return true;
}

void TChoosePeriodForm::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    m_lastMonth = LastEnteredMonth(DataMod().Db(), m_source);
    lbl_LastMonth->setText(m_lastMonth.isValid() ? QStringLiteral("%1/%2").arg(m_lastMonth.month()).arg(m_lastMonth.year())
                                                 : QStringLiteral("няма"));
    edt_Mesec->setFocus();
    edt_Mesec->selectAll();
}

bool TChoosePeriodForm::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == lbl_LastMonth && event->type() == QEvent::MouseButtonRelease) {
        takeLastMonth();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void TChoosePeriodForm::takeLastMonth()
{
    if (!m_lastMonth.isValid())
        return;
    SetMonth(m_lastMonth.month());
    SetYear(m_lastMonth.year());
}

bool TChoosePeriodForm::checkMonth()
{
    int value = 0;
    if (TextToWholeNumberIn(edt_Mesec->text(), 1, 12, value)) {
        m_month = value;
        return true;
    }
    MessageDlg(QStringLiteral("Не сте въвели валиден месец."), TMsgDlgType::mtWarning, {mbOK});
    SetMonth(m_month);
    return false;
}

bool TChoosePeriodForm::checkYear()
{
    int value = 0;
    if (TextToWholeNumberIn(edt_Godina->text(), 1980, 2050, value)) {
        m_year = value;
        return true;
    }
    MessageDlg(QStringLiteral("Не сте въвели валидна година."), TMsgDlgType::mtWarning, {mbOK});
    SetYear(m_year);
    return false;
}

void TChoosePeriodForm::done(int result)
{
    if (result == QDialog::Accepted) {
        if (!m_boxCheck->CheckForOk())
            return;
        btn_OK->setFocus(Qt::OtherFocusReason);
    }
    QDialog::done(result);
}
