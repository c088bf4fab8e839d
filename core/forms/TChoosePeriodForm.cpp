/*
 * Asks for a month and a year and offers the latest month entered as a link-like label. The base
 * dialog holds the two boxes and their checks; this class adds the label, looks the month up each
 * time the window is shown, and copies it into the boxes on a click. ChoosePeriod wraps it all in
 * one modal call.
 */
#include "TChoosePeriodForm.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

#include "TDataMod.h"

TPeriodRules ChoosePeriodRules()
{
    // Fields not named here keep the defaults of TPeriodRules.
    return {.firstYear = 1980,
            .badMonth = QStringLiteral("Не сте въвели валиден месец."),
            .badYear = QStringLiteral("Не сте въвели валидна година."),
            .selectRefused = false};
}

TChoosePeriodForm::TChoosePeriodForm(QWidget *parent) : TChoosePeriodForm(parent, {}) {}

TChoosePeriodForm::TChoosePeriodForm(QWidget *parent, const QList<QLayout *> &ownRows)
    : TPeriodDialog(ChoosePeriodRules(), parent)
{
    setWindowTitle(QStringLiteral("Изберете период"));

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
    // QLabel has no click signal, so the form watches the label's mouse events itself.
    lbl_LastMonth->installEventFilter(this);

    auto *last = new QHBoxLayout;
    last->addWidget(lastLabel);
    last->addWidget(lbl_LastMonth);
    last->addStretch();
    finishLayout(QList<QLayout *>{last} + ownRows);
}

TChoosePeriodForm::~TChoosePeriodForm() = default;

bool TChoosePeriodForm::ChoosePeriod(QWidget *parent, int &year, int &month, TPeriodSource source)
{
    TChoosePeriodForm form(parent);
    form.SetSource(source);
    form.SetYear(year);
    form.SetMonth(month);
    if (form.exec() != QDialog::Accepted)
        return false;
    // Reached only after OK: on a cancel the caller's year and month keep their values.
    year = form.Year();
    month = form.Month();
    return true;
}

void TChoosePeriodForm::showEvent(QShowEvent *event)
{
    TPeriodDialog::showEvent(event);
    // Looked up at showing time, so SetSource has to be called before the window is shown.
    m_lastMonth = LastEnteredMonth(DataMod().Db(), m_source);
    // The month has no leading zero: March 2024 reads "3/2024". An invalid date means that no
    // month was found.
    lbl_LastMonth->setText(m_lastMonth.isValid() ? QStringLiteral("%1/%2").arg(m_lastMonth.month()).arg(m_lastMonth.year())
                                                 : QStringLiteral("няма"));
}

bool TChoosePeriodForm::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == lbl_LastMonth && event->type() == QEvent::MouseButtonRelease) {
        takeLastMonth();
        return true;
    }
    return TPeriodDialog::eventFilter(watched, event);
}

void TChoosePeriodForm::takeLastMonth()
{
    if (!m_lastMonth.isValid())
        return;
    // Only fills the boxes; the dialog stays open and the user still confirms with OK.
    SetMonth(m_lastMonth.month());
    SetYear(m_lastMonth.year());
}

void TChoosePeriodForm::closing(int result)
{
    if (result == QDialog::Accepted)
        btn_OK->setFocus(Qt::OtherFocusReason);
}
