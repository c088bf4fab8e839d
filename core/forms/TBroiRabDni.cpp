/*
 * Shows the working days of one month on a calendar and keeps their number beside it. The
 * constructor gives the calendar its controller and the controller its data folder; showEvent
 * loads the month, each change in the calendar refreshes the count, and done saves the month
 * before the dialog closes. SetYear and SetMonth have to be called before the window is shown,
 * because they only store the value and set its label.
 */
#include "TBroiRabDni.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "DialogButtons.h"
#include "EQdException.h"
#include "QdMessages.h"
#include "TDataMod.h"
#include "TQdCalendar.h"
#include "TRabDniCalendarController.h"

TBroiRabDni::TBroiRabDni(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Работни дни"));

    auto *question = new QLabel(QStringLiteral("Брой работни дни?"), this);
    lbl_Year = new QLabel(QStringLiteral("Година: "), this);
    lbl_Year->setObjectName(QStringLiteral("lbl_Year"));
    lbl_Month = new QLabel(QStringLiteral("Месец: "), this);
    lbl_Month->setObjectName(QStringLiteral("lbl_Month"));
    lbl_Count = new QLabel(this);
    lbl_Count->setObjectName(QStringLiteral("lbl_Count"));
    QFont bold = lbl_Count->font();
    bold.setBold(true);
    bold.setPointSizeF(bold.pointSizeF() * 1.5);
    lbl_Count->setFont(bold);

    m_calendar = new TQdCalendar(this);
    m_calendar->setObjectName(QStringLiteral("cal_RabDni"));
    m_calendar->SetLanguage(lanBulgarian);
    m_controller = new TRabDniCalendarController(this);
    m_calendar->SetController(m_controller);

    const DialogButtons buttons = NewDialogButtons(this, {.okAccepts = false});
    btn_OK = buttons.ok;
    btn_Cancel = buttons.cancel;
    btn_Cancel->hide();

    auto *labels = new QVBoxLayout;
    labels->addWidget(lbl_Year);
    labels->addWidget(lbl_Month);
    auto *head = new QHBoxLayout;
    head->addWidget(question);
    head->addStretch();
    head->addWidget(lbl_Count);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(head);
    layout->addLayout(labels);
    layout->addWidget(m_calendar, 1);
    layout->addLayout(buttons.row);

    // The button helper was told not to accept by itself, so this handler does it. Focus goes to
    // OK first, so whatever held it has lost it before accept runs.
    connect(btn_OK, &QPushButton::clicked, this, [this] {
        btn_OK->setFocus();
        accept();
    });
    connect(m_calendar, &TQdCalendar::OnChange, this, &TBroiRabDni::showCount);

    // The folder is checked now; the month is loaded when the window is shown.
    m_controller->SetDatabaseName(DataMod().DataFolder());
    m_controller->CloseMonth();
    SetWorkDayCount(1);
}

TBroiRabDni::~TBroiRabDni() = default;

void TBroiRabDni::SetYear(int year)
{
    m_year = year;
    lbl_Year->setText(QStringLiteral("Година: ") + QString::number(year));
}

void TBroiRabDni::SetMonth(int month)
{
    m_month = month;
    lbl_Month->setText(QStringLiteral("Месец: ") + QString::number(month));
}

void TBroiRabDni::SetWorkDayCount(int count)
{
    lbl_Count->setText(QString::number(count));
}

void TBroiRabDni::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Applied at each showing, so SetCancelVisible has no effect on a window that is already open
    // until it is shown again.
    btn_Cancel->setVisible(m_cancelVisible);
    const QDate first(m_year, m_month, 1);
    // Year and month start at 0, which is no valid date: nothing is loaded then and the count
    // stays as it was.
    if (!first.isValid())
        return;
    // LoadMonth takes no month as an argument, so the calendar is put on the right one first.
    m_calendar->SetDate(first);
    m_controller->LoadMonth();
    showCount();
    m_calendar->update();
}

void TBroiRabDni::showCount()
{
    if (m_controller->IsOpen())
        SetWorkDayCount(m_controller->WorkDayCount());
}

void TBroiRabDni::done(int result)
{
    try {
        // OK, Cancel, Esc and the window's close button all come through done, so each of them
        // saves. A failed save is reported and the dialog still closes.
        m_controller->SaveAndClose();
    } catch (const EQdException &e) {
        ShowError(e.message());
    }
    QDialog::done(result);
}
